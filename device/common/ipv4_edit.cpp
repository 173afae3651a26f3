#include "device/common/ipv4_edit.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QRegularExpressionValidator>

#include <algorithm>

namespace {

constexpr int kFieldDigits = 3;
constexpr int kFieldMax = 255;
// Room for a whole pasted address ("255.255.255.255") and spaces around it.
constexpr int kFieldTextMax = 24;

// A field whose text is selected when a click gives it the focus, so that typing
// replaces it, and into which a dotted address from the clipboard is pasted whole.
class AddressField : public QLineEdit {
 public:
  using QLineEdit::QLineEdit;

 protected:
  void focusInEvent(QFocusEvent* event) override {
    QLineEdit::focusInEvent(event);
    // The press that gave the focus places the cursor on its release: select then.
    selectOnRelease_ = event->reason() == Qt::MouseFocusReason;
  }
  void mouseReleaseEvent(QMouseEvent* event) override {
    QLineEdit::mouseReleaseEvent(event);
    if (selectOnRelease_) selectAll();
    selectOnRelease_ = false;
  }
  void keyPressEvent(QKeyEvent* event) override {
    if (event->matches(QKeySequence::Paste) &&
        QGuiApplication::clipboard()->text().contains(QLatin1Char('.'))) {
      selectAll();
    }
    QLineEdit::keyPressEvent(event);
  }

 private:
  bool selectOnRelease_ = false;
};

}  // namespace

Ipv4Edit::Ipv4Edit(QWidget* parent) : QWidget(parent) {
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  const QRegularExpression allowed(QStringLiteral("\\s*[0-9.]*\\s*"));
  for (std::size_t index = 0; index < fields_.size(); ++index) {
    if (index > 0) layout->addWidget(new QLabel(QStringLiteral("."), this));
    auto* field = new AddressField(this);
    field->setObjectName(QStringLiteral("field%1").arg(index));
    field->setValidator(new QRegularExpressionValidator(allowed, field));
    field->setMaxLength(kFieldTextMax);
    field->setAlignment(Qt::AlignCenter);
    connect(field, &QLineEdit::textEdited, this, [this, index] { OnFieldEdited(index); });
    layout->addWidget(field, 1);
    fields_[index] = field;
  }
  SetAddress(0);
}

void Ipv4Edit::SetAddress(std::uint32_t address) {
  for (std::size_t index = 0; index < fields_.size(); ++index) {
    const int shift = 24 - 8 * static_cast<int>(index);
    shown_[index] = QString::number((address >> shift) & 0xFF);
    fields_[index]->setText(shown_[index]);
  }
}

std::uint32_t Ipv4Edit::Address() const {
  std::uint32_t address = 0;
  for (const QLineEdit* field : fields_) {
    address = (address << 8) | static_cast<std::uint32_t>(field->text().toInt());
  }
  return address;
}

void Ipv4Edit::OnFieldEdited(std::size_t index) {
  const QString text = fields_[index]->text().trimmed();
  QStringList parts = text.split(QLatin1Char('.'));
  const bool last = index + 1 == fields_.size();
  // Digits typed past a full field go on into the next one.
  if (parts.size() == 1 && text.size() > kFieldDigits && !last) {
    parts = {text.left(kFieldDigits), text.mid(kFieldDigits)};
  }
  const auto count = static_cast<std::size_t>(parts.size());
  if (count > 1 && count != fields_.size() && parts.front().isEmpty()) {
    // A dot with no digit before it, as after three digits that already moved on:
    // the field stays as it was.
    fields_[index]->setText(shown_[index]);
    fields_[index]->selectAll();
    return;
  }
  // Four parts are a whole address, wherever it was pasted.
  const std::size_t first = count == fields_.size() ? 0 : index;
  const std::size_t reached = std::min(first + count, fields_.size()) - 1;
  for (std::size_t field = first; field <= reached; ++field) {
    // The edited field alone may be emptied; an empty part elsewhere leaves its field.
    ShowPart(field, parts[static_cast<qsizetype>(field - first)], count == 1);
  }
  if (reached != index) {
    // Moved on by a dot: typing replaces what the next field holds.
    MoveTo(reached, parts[static_cast<qsizetype>(reached - first)].isEmpty());
  } else if (count == 1 && !last && text.size() == kFieldDigits &&
             fields_[index]->cursorPosition() == fields_[index]->text().size()) {
    MoveTo(index + 1, true);
  }
  if (onEdited) onEdited();
}

void Ipv4Edit::ShowPart(std::size_t index, const QString& part, bool mayEmpty) {
  const QString digits = part.left(kFieldDigits);
  if (!digits.isEmpty()) {
    shown_[index] = QString::number(std::min(digits.toInt(), kFieldMax));
  } else if (mayEmpty) {
    shown_[index].clear();
  }
  // The field keeps its cursor when its text is already the one shown.
  if (fields_[index]->text() != shown_[index]) fields_[index]->setText(shown_[index]);
}

void Ipv4Edit::MoveTo(std::size_t index, bool select) {
  QLineEdit* field = fields_[index];
  field->setFocus(Qt::OtherFocusReason);
  if (select) {
    field->selectAll();
  } else {
    field->end(false);
  }
}

QString Ipv4Text(std::uint32_t address) {
  return QStringLiteral("%1.%2.%3.%4")
      .arg(address >> 24)
      .arg((address >> 16) & 0xFF)
      .arg((address >> 8) & 0xFF)
      .arg(address & 0xFF);
}
