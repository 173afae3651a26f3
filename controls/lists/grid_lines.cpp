#include "controls/lists/grid_lines.h"

#include <QTreeView>

void ShowGridLines(QTreeView& view, const QString& borders) {
  view.setStyleSheet(QStringLiteral("QTreeView::item { %1 }"
                                    " QTreeView::item:selected { background: palette(highlight);"
                                    " color: palette(highlighted-text); }")
                         .arg(borders));
}
