#include "controls/dialogs/open_files.h"

#include <QDir>
#include <QFileDialog>
#include <QLineEdit>

namespace {

// The name field of Qt's own dialog; a native dialog has none.
const QLineEdit* NameField(const QFileDialog& dialog) {
  return dialog.findChild<const QLineEdit*>(QStringLiteral("fileNameEdit"));
}

// The names of the field: the whole text, or each quoted name when it quotes several.
QStringList TypedNames(const QString& text) {
  if (!text.contains(u'"')) return text.isEmpty() ? QStringList() : QStringList{text};
  const QStringList parts = text.split(u'"');
  QStringList names;
  // "a" "b": the names stand between the quotes, at every odd place.
  for (qsizetype i = 1; i < parts.size(); i += 2) {
    if (!parts[i].isEmpty()) names << parts[i];
  }
  return names;
}

}  // namespace

QStringList ChosenFiles(const QFileDialog& dialog) {
  QStringList paths = dialog.selectedFiles();
  if (const QLineEdit* field = NameField(dialog)) {
    const QDir folder = dialog.directory();
    for (const QString& name : TypedNames(field->text())) {
      paths << QDir::cleanPath(folder.absoluteFilePath(name));
    }
  }
  paths.removeDuplicates();  // keeps the first of each
  return paths;
}

QStringList ChooseFilesToOpen(QWidget* parent, const QString& filter) {
  QFileDialog dialog(parent, QString(), QString(), filter);
  dialog.setFileMode(QFileDialog::ExistingFiles);
  if (dialog.exec() != QDialog::Accepted) return {};
  return ChosenFiles(dialog);
}
