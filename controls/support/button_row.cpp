#include "controls/support/button_row.h"

#include <QAbstractButton>

#include <algorithm>
#include <numeric>

namespace {

// Pixels between the text and either edge of the button, its frame included.
constexpr int kTextMargin = 12;

}  // namespace

int ButtonWidthForText(const QAbstractButton& button) {
  return button.fontMetrics().horizontalAdvance(QString(button.text()).remove(u'&')) +
         2 * kTextMargin;
}

void FillButtonRow(const std::vector<QAbstractButton*>& buttons, const QRect& row, int spacing) {
  if (buttons.empty()) return;
  const int count = static_cast<int>(buttons.size());
  const int room = std::max(0, row.width() - spacing * (count - 1));
  std::vector<int> needs;
  for (const QAbstractButton* button : buttons) needs.push_back(ButtonWidthForText(*button));
  const int needed = std::accumulate(needs.begin(), needs.end(), 0);
  int x = row.left();
  for (int index = 0; index < count; ++index) {
    const int need = needs[static_cast<std::size_t>(index)];
    const int width = needed <= room
                          ? need + (room - needed) / count
                          : static_cast<int>(static_cast<long long>(room) * need / needed);
    buttons[static_cast<std::size_t>(index)]->setGeometry(x, row.top(), width, row.height());
    x += width + spacing;
  }
}
