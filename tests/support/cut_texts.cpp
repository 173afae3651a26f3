#include "tests/support/cut_texts.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QPaintEngine>
#include <QPushButton>
#include <QRadioButton>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QToolButton>
#include <QtMath>

#include "model/settings/lang_text.h"
#include "model/settings/ui/dlg_lang_text.h"
#include "tests/support/screenshot.h"

int TextWidth(const QWidget& control, const QString& text) {
  if (!Qt::mightBeRichText(text)) {
    return control.fontMetrics().horizontalAdvance(QString(text).remove(u'&'));
  }
  QTextDocument document;
  document.setDefaultFont(control.font());
  document.setDocumentMargin(0);
  document.setHtml(text);
  return qCeil(document.idealWidth());
}

namespace {

// The text with the width it needs and has, when cut; else empty.
QString Cut(const QString& text, int needed, int has) {
  return needed > has ? QStringLiteral("%1 (%2/%3 px)").arg(text).arg(needed).arg(has) : QString();
}

QString LabelCut(const QLabel& label) {
  if (!label.isVisible() || label.wordWrap() || label.text().isEmpty()) return {};
  return Cut(label.text(), TextWidth(label, label.text()), label.contentsRect().width());
}

QString ButtonCut(const QAbstractButton& button) {
  constexpr int kButtonFrame = 4;  // a push or tool button's frame
  // Signs ("<", "+") stand in narrow strips and are the same in every language.
  if (!button.isVisible() || button.text().size() < 2) return {};
  const auto* tool = qobject_cast<const QToolButton*>(&button);
  if (tool != nullptr && tool->toolButtonStyle() == Qt::ToolButtonIconOnly) return {};
  const bool indicator = qobject_cast<const QCheckBox*>(&button) != nullptr ||
                         qobject_cast<const QRadioButton*>(&button) != nullptr;
  const int needed =
      indicator ? button.sizeHint().width() : TextWidth(button, button.text()) + kButtonFrame;
  return Cut(button.text(), needed, button.width());
}

}  // namespace

QStringList CutTexts(const QWidget& root) {
  QStringList cut;
  QList<const QWidget*> controls{&root};
  for (const QWidget* child : root.findChildren<QWidget*>()) controls << child;
  for (const QWidget* control : controls) {
    QString text;
    if (const auto* label = qobject_cast<const QLabel*>(control)) {
      text = LabelCut(*label);
    } else if (const auto* button = qobject_cast<const QAbstractButton*>(control)) {
      text = ButtonCut(*button);
    }
    if (!text.isEmpty()) cut << text;
  }
  return cut;
}

QStringList CrowdedButtons(const QWidget& root) {
  constexpr int kMargin = 6;  // the least room between a push button's text and its edges
  QStringList crowded;
  for (const QPushButton* button : root.findChildren<QPushButton*>()) {
    if (!button->isVisible() || button->text().size() < 2) continue;
    const QString text =
        Cut(button->text(), TextWidth(*button, button->text()) + 2 * kMargin, button->width());
    if (!text.isEmpty()) crowded << QStringLiteral("crowded: ") + text;
  }
  return crowded;
}

namespace {

using Language = std::pair<int, const char*>;  // index of the language file, name

std::string CutTextsIn(std::initializer_list<Language> languages, QWidget& window,
                       const std::function<void()>& retext, const QString& name, bool crowdedToo) {
  constexpr int kEnglish = 2;
  QStringList cut;
  window.show();
  for (const auto& [index, languageName] : languages) {
    SelectLanguageFile(index);
    retext();
    QCoreApplication::processEvents();  // controls sized from their texts lay out again
    const QString language = QString::fromLatin1(languageName);
    QStringList faults = CutTexts(window);
    if (crowdedToo) faults << CrowdedButtons(window);
    for (const QString& text : faults) cut << language + QStringLiteral(": ") + text;
    static_cast<void>(SaveScreenshot(window, name + u'_' + language));
  }
  SelectLanguageFile(kEnglish);
  retext();
  return cut.join(u'|').toStdString();
}

}  // namespace

std::string CutTextsInTranslations(QWidget& window, const std::function<void()>& retext,
                                   const QString& name) {
  return CutTextsIn({{4, "russian"}, {5, "turkish"}, {6, "persian"}}, window, retext, name, false);
}

std::string CutTextsInEveryLanguage(QWidget& window, const std::function<void()>& retext,
                                    const QString& name) {
  return CutTextsIn({{1, "chinese"},
                     {2, "english"},
                     {3, "traditional_chinese"},
                     {4, "russian"},
                     {5, "turkish"},
                     {6, "persian"}},
                    window, retext, name, true);
}

namespace {

QString ShownText(const QWidget& control) {
  if (const auto* label = qobject_cast<const QLabel*>(&control)) return label->text();
  if (const auto* button = qobject_cast<const QAbstractButton*>(&control)) return button->text();
  if (const auto* box = qobject_cast<const QGroupBox*>(&control)) return box->title();
  return QStringLiteral("(no text)");
}

QString ShownTip(const QWidget& control) {
  return QTextDocumentFragment::fromHtml(control.toolTip()).toPlainText();
}

std::string Wrong(QWidget& root, std::initializer_list<ControlText> texts,
                  QString (*shown)(const QWidget&)) {
  QStringList wrong;
  for (const auto& [id, section, key] : texts) {
    // A control carries its id as its control id or, in the panes, as its name.
    const QWidget* control = FindControl(&root, id);
    if (control == nullptr) control = root.findChild<const QWidget*>(QString::number(id));
    const QString wanted = ReadLangText(QLatin1String(section), key);
    const QString got = control != nullptr ? shown(*control) : QStringLiteral("(no control)");
    if (got != wanted) wrong << QStringLiteral("%1: %2|%3").arg(id).arg(got, wanted);
  }
  return wrong.join(QStringLiteral("; ")).toStdString();
}

}  // namespace

std::string WrongTexts(QWidget& root, std::initializer_list<ControlText> texts) {
  return Wrong(root, texts, ShownText);
}

std::string WrongTips(QWidget& root, std::initializer_list<ControlText> tips) {
  return Wrong(root, tips, ShownTip);
}

namespace {

template <typename Find>
std::string WrongOf(std::initializer_list<std::pair<int, const QWidget*>> ids, Find find) {
  QStringList wrong;
  for (const auto& [id, control] : ids) {
    if (find(id) != control) wrong << QString::number(id);
  }
  return wrong.join(QStringLiteral(", ")).toStdString();
}

}  // namespace

std::string WrongIds(QWidget& root, std::initializer_list<std::pair<int, const QWidget*>> ids) {
  return WrongOf(ids, [&root](int id) { return FindControl(&root, id); });
}

std::string WrongNames(QWidget& root, std::initializer_list<std::pair<int, const QWidget*>> ids) {
  return WrongOf(ids, [&root](int id) { return root.findChild<QWidget*>(QString::number(id)); });
}

std::string WrongToolTexts(const QWidget& toolbar, const QString& section, int firstKey) {
  QStringList wrong;
  int key = firstKey;
  for (const QAction* action : toolbar.actions()) {
    if (action->isSeparator()) continue;
    const QString wanted = ReadLangText(section, key);
    if (action->text() != wanted || action->toolTip() != wanted) {
      wrong << QStringLiteral("%1: %2|%3").arg(key).arg(action->text(), wanted);
    }
    ++key;
  }
  return wrong.join(QStringLiteral("; ")).toStdString();
}

namespace {

// A paint engine that keeps the texts drawn on it and draws nothing.
class TextRecorder : public QPaintEngine {
 public:
  TextRecorder() : QPaintEngine(QPaintEngine::AllFeatures) {}
  bool begin(QPaintDevice*) override { return true; }
  bool end() override { return true; }
  void updateState(const QPaintEngineState&) override {}
  void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
  void drawPath(const QPainterPath&) override {}
  void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
  void drawTextItem(const QPointF&, const QTextItem& item) override { texts << item.text(); }
  Type type() const override { return QPaintEngine::User; }

  QStringList texts;
};

class TextDevice : public QPaintDevice {
 public:
  explicit TextDevice(QSize size) : size_(size) {}
  QPaintEngine* paintEngine() const override { return &engine_; }
  QStringList Texts() const { return engine_.texts; }

 protected:
  int metric(PaintDeviceMetric metric) const override {
    switch (metric) {
      case PdmWidth: return size_.width();
      case PdmHeight: return size_.height();
      case PdmDpiX:
      case PdmDpiY:
      case PdmPhysicalDpiX:
      case PdmPhysicalDpiY: return 96;
      case PdmDepth: return 32;
      case PdmDevicePixelRatio: return 1;
      case PdmDevicePixelRatioScaled: return static_cast<int>(devicePixelRatioFScale());
      default: return QPaintDevice::metric(metric);
    }
  }

 private:
  QSize size_;
  mutable TextRecorder engine_;
};

}  // namespace

QStringList PaintedTexts(QWidget& root) {
  TextDevice device(root.size());
  root.render(&device);
  return device.Texts();
}

QStringList LabelTexts(const QWidget& root) {
  QStringList texts;
  for (const QLabel* label : root.findChildren<const QLabel*>()) texts << label->text();
  return texts;
}
