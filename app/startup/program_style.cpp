#include "app/startup/program_style.h"

#include <QGuiApplication>
#include <QPixmap>
#include <QStyleFactory>
#include <QStyleOption>

#include "model/painting/painting_helpers.h"

namespace {

// Fusion's pictures of an extension arrow, one a size.
QIcon ArrowIcon(const char* name, std::initializer_list<int> sizes) {
  QIcon icon;
  for (const int size : sizes) {
    const QImage picture =
        ReadPngPicture(QStringLiteral(":/qt-project.org/styles/commonstyle/images/%1-%2.png")
                           .arg(QLatin1String(name))
                           .arg(size));
    if (!picture.isNull()) icon.addPixmap(QPixmap::fromImage(picture));
  }
  return icon;
}

}  // namespace

ProgramStyle::ProgramStyle()
    : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))),
      horizontal_(ArrowIcon("toolbar-ext-h", {8, 16, 32})),
      horizontalRtl_(ArrowIcon("toolbar-ext-h-rtl", {8, 16, 32})),
      vertical_(ArrowIcon("toolbar-ext-v", {5, 10, 20})) {}

QIcon ProgramStyle::standardIcon(StandardPixmap standardIcon, const QStyleOption* option,
                                 const QWidget* widget) const {
  const bool rtl =
      (option ? option->direction : QGuiApplication::layoutDirection()) == Qt::RightToLeft;
  const QIcon* arrows = nullptr;
  if (standardIcon == SP_ToolBarHorizontalExtensionButton) {
    arrows = rtl ? &horizontalRtl_ : &horizontal_;
  } else if (standardIcon == SP_ToolBarVerticalExtensionButton) {
    arrows = &vertical_;
  }
  if (arrows != nullptr && !arrows->isNull()) return *arrows;
  return QProxyStyle::standardIcon(standardIcon, option, widget);
}
