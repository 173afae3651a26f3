#pragma once
// Finds the labels and buttons of a window whose text does not fit them, the check a
// window gets in each of its longer translations; the controls that show another text
// or tip than the language file's, or carry another id; and the texts a window paints.

#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <initializer_list>
#include <string>
#include <tuple>
#include <utility>

// The width of a control's text: plain, without its accelerator mark, or laid out as
// rich text.
int TextWidth(const QWidget& control, const QString& text);

// The visible labels and buttons under root (root included) whose text does not fit
// them, each as "text (needed/has px)".
QStringList CutTexts(const QWidget& root);

// Shows window in Russian, Turkish and Persian in turn (retext applies the language
// file chosen), keeps a picture "<name>_<language>" of each and answers the cut texts
// as "language: text|...", empty when all fit; English is the language
// file again afterwards.
std::string CutTextsInTranslations(QWidget& window, const std::function<void()>& retext,
                                   const QString& name);
// The visible push buttons under root whose text comes nearer than a few pixels to
// their edges, each as "crowded: text (needed/has px)".
QStringList CrowdedButtons(const QWidget& root);

// As CutTextsInTranslations, in every language the program offers: Chinese, English,
// traditional Chinese, Russian, Turkish and Persian (the automatic choice is one of
// them), with the crowded buttons too.
std::string CutTextsInEveryLanguage(QWidget& window, const std::function<void()>& retext,
                                    const QString& name);

// A control's id under a window, and the language file's section and key of its text.
using ControlText = std::tuple<int, const char*, int>;

// The controls of texts whose label, button or group box text is not the language
// file's (of tips, whose tip's plain text is not), as "id: shown|wanted" joined by
// "; "; empty when all are as the file says.
std::string WrongTexts(QWidget& root, std::initializer_list<ControlText> texts);
std::string WrongTips(QWidget& root, std::initializer_list<ControlText> tips);

// The ids of the pairs whose id names another control under root than the pair's, as
// "id, id"; empty when each names its own. WrongNames checks the object names the
// ids are written in instead.
std::string WrongIds(QWidget& root, std::initializer_list<std::pair<int, const QWidget*>> ids);
std::string WrongNames(QWidget& root, std::initializer_list<std::pair<int, const QWidget*>> ids);

// The toolbar buttons whose text or tip is not the language file's, the buttons taking
// the section's keys from firstKey on (separators skipped), as "key: shown|wanted";
// empty when all are as the file says.
std::string WrongToolTexts(const QWidget& toolbar, const QString& section, int firstKey);

// The texts root and its children draw when painted: captions painted on a window.
QStringList PaintedTexts(QWidget& root);

// The texts of the labels under root, in the order they were made: for labels without
// an id.
QStringList LabelTexts(const QWidget& root);
