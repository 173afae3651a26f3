#pragma once
// The program's one look: Qt's Fusion style, whose toolbar extension arrows are read
// as PNG pictures by name. Fusion reads them, at the first toolbar, through the icon
// loader, which first loads every image-format plugin installed to ask which reads a
// PNG; here no picture before the first window does.

#include <QIcon>
#include <QProxyStyle>

class ProgramStyle : public QProxyStyle {
 public:
  ProgramStyle();

  QIcon standardIcon(StandardPixmap standardIcon, const QStyleOption* option = nullptr,
                     const QWidget* widget = nullptr) const override;

 private:
  QIcon horizontal_;     // the horizontal toolbar's arrows, left to right
  QIcon horizontalRtl_;  // right to left
  QIcon vertical_;
};
