#pragma once
// Widths of push buttons from their texts, so that a text never fills its button to the
// edges, in whichever language it is shown.

#include <QRect>

#include <vector>

class QAbstractButton;

// The width the button's text needs with a margin on either side (its mnemonic mark
// not counted).
int ButtonWidthForText(const QAbstractButton& button);

// Lays the buttons out left to right across row, spacing apart: each as wide as its
// text needs plus an equal share of the room left over; when the texts need more than
// the row holds, the row is shared in proportion to what each needs.
void FillButtonRow(const std::vector<QAbstractButton*>& buttons, const QRect& row, int spacing);
