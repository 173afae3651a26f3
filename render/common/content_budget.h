#pragma once
// The memory the preview gives the content pictures that the players of one program
// (or of the program being edited) hold at once: the sum over its areas, each with
// what the video it plays holds. An area whose pictures do not fit in what is left is
// refused, so it draws nothing, and a video that does not fit is not played; the
// area's name is kept for the owner to tell the user. The program never grows past
// the budget.

#include <QString>
#include <QStringList>

#include <cstdint>

// A quarter of the 4 GiB an ordinary desktop has: with the preview's picture of the
// screen (at most one picture of the largest screen, 341 MiB), the renderers' frame
// files, Qt and the rest of the program, the process stays well inside it. It holds
// one full-screen area of the largest screen with its working pictures, and a few
// hundred areas of an ordinary one.
constexpr std::int64_t kPreviewContentBudget = std::int64_t{1} << 30;

class ContentBudget {
 public:
  explicit ContentBudget(std::int64_t limit = kPreviewContentBudget) : left_(limit) {}

  // Takes bytes for the area named name when they fit in what is left; otherwise
  // takes nothing, keeps the name and returns false.
  [[nodiscard]] bool Take(std::int64_t bytes, const QString& name);
  // Gives back bytes taken.
  void Give(std::int64_t bytes) { left_ += bytes; }
  std::int64_t Left() const { return left_; }
  // The names of the areas refused since the last call, in order.
  QStringList TakeRefused();

 private:
  std::int64_t left_;
  QStringList refused_;
};
