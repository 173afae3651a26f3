#pragma once
// Ipv4Edit: an IPv4 address in four fields of 0-255 with dots between. The address is
// exchanged in host order, the first field in the most significant byte. Only the
// user's edits are reported; setting the address reports nothing.
//
// A dotted address typed or pasted into the fields lands whole: a typed "." moves on to
// the next field, three digits move on by themselves (the dot that follows them only
// confirms the move), and a pasted text of four parts fills all four fields. A field
// entered by a click or Tab has its text selected, so typing replaces it.

#include <QLineEdit>
#include <QWidget>

#include <array>
#include <cstdint>
#include <functional>

class Ipv4Edit : public QWidget {
 public:
  explicit Ipv4Edit(QWidget* parent = nullptr);

  void SetAddress(std::uint32_t address);
  // Empty fields count as 0.
  std::uint32_t Address() const;
  QLineEdit& Field(int index) { return *fields_[static_cast<std::size_t>(index)]; }

  // Called after the user changed a field.
  std::function<void()> onEdited;

 private:
  void OnFieldEdited(std::size_t index);
  // Shows a part's first three digits, at most 255; an empty part empties the field
  // when `mayEmpty`, else leaves it.
  void ShowPart(std::size_t index, const QString& part, bool mayEmpty);
  void MoveTo(std::size_t index, bool select);

  std::array<QLineEdit*, 4> fields_{};
  std::array<QString, 4> shown_;  // each field's text before the user's edit
};

// The dotted text of a host-order address ("10.0.0.1").
QString Ipv4Text(std::uint32_t address);
