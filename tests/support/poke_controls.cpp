#include "tests/support/poke_controls.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTest>
#include <QTextEdit>
#include <QTimer>

#include <algorithm>
#include <vector>

namespace testsupport {

namespace {

// Works one control; false for a kind of control that takes no input here.
bool Poke(QWidget& control) {
  if (auto* button = qobject_cast<QAbstractButton*>(&control)) {
    button->click();
  } else if (auto* list = qobject_cast<QComboBox*>(&control)) {
    for (int i = 0; i < list->count(); ++i) {
      list->setCurrentIndex(i);
      emit list->activated(i);
    }
  } else if (auto* edit = qobject_cast<QLineEdit*>(&control)) {
    if (edit->isReadOnly()) return false;
    edit->selectAll();
    QTest::keyClicks(edit, QStringLiteral("7"));
    emit edit->editingFinished();
  } else if (qobject_cast<QTextEdit*>(&control) || qobject_cast<QPlainTextEdit*>(&control)) {
    QTest::keyClicks(&control, QStringLiteral("7"));
  } else if (auto* spin = qobject_cast<QAbstractSpinBox*>(&control)) {
    spin->stepUp();
    spin->stepDown();
    emit spin->editingFinished();
  } else if (auto* view = qobject_cast<QAbstractItemView*>(&control); view && view->model()) {
    for (int row = 0; row < view->model()->rowCount(); ++row) {
      view->setCurrentIndex(view->model()->index(row, 0));
    }
  } else if (auto* slider = qobject_cast<QAbstractSlider*>(&control)) {
    slider->setValue(slider->maximum());
  } else {
    return false;
  }
  return true;
}

// Enables the control and its disabled parents up to the window; answers those it
// enabled, to be disabled again.
std::vector<QPointer<QWidget>> EnableFor(QWidget& control, const QWidget& window) {
  std::vector<QPointer<QWidget>> enabled;
  for (QWidget* widget = &control; widget != nullptr && widget != window.parentWidget();
       widget = widget->parentWidget()) {
    if (widget->testAttribute(Qt::WA_Disabled)) {
      widget->setEnabled(true);
      enabled.emplace_back(widget);
    }
  }
  return enabled;
}

}  // namespace

int PokeEveryControl(QWidget& window, std::initializer_list<const QWidget*> leftAlone) {
  // Modal windows run their own loop, in which this timer still fires.
  QTimer dismiss;
  QObject::connect(&dismiss, &QTimer::timeout, [] {
    if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
    if (auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget())) modal->reject();
  });
  dismiss.start(0);
  std::vector<QPointer<QWidget>> controls;
  for (QWidget* control : window.findChildren<QWidget*>()) controls.emplace_back(control);
  int worked = 0;
  for (const QPointer<QWidget>& control : controls) {
    if (!control || std::ranges::count(leftAlone, control) != 0) continue;
    const std::vector<QPointer<QWidget>> disabled = EnableFor(*control, window);
    if (Poke(*control)) ++worked;
    for (const QPointer<QWidget>& widget : disabled) {
      if (widget) widget->setEnabled(false);
    }
  }
  QCoreApplication::processEvents();
  return worked;
}

}  // namespace testsupport
