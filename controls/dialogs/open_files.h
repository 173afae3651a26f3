#pragma once
// The open-file dialog of the pages that take several files at once. Once a file is
// selected in its list, Qt's own dialog answers the selection alone and leaves out the
// names typed (or pasted) into its name field, and a file its filter hides cannot be
// selected: a video named beside a picture would be dropped without a word. These
// answer every file the user chose, so that the page takes it or refuses it by name.

#include <QString>
#include <QStringList>

class QFileDialog;
class QWidget;

// The files chosen in the dialog, each once: those it answers, then each name of its
// name field (a.png, or "a.png" "b.mp4" for several, relative to its folder).
QStringList ChosenFiles(const QFileDialog& dialog);

// Shows a multi-select open-file dialog over parent with the filter ("Name (*.x);;...")
// and answers its ChosenFiles; empty for Cancel.
QStringList ChooseFilesToOpen(QWidget* parent, const QString& filter);
