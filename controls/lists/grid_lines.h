#pragma once
// Grid lines between the cells of a report list (a tree view of rows). A style sheet
// rule for the items takes their painting over from the style, the background of the
// selected row with it: the rule here also paints a selected row in the palette's
// highlight with its text in the highlighted-text colour, so that it stays readable.

#include <QString>

class QTreeView;

// Draws the items' borders as `borders` says ("border: 1px solid #d8d8d8;").
void ShowGridLines(QTreeView& view, const QString& borders);
