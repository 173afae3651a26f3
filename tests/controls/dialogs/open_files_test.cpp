// The open-file dialog of several files, on the offscreen platform: every name the
// user chose is answered, also one the filter hides typed beside a shown one.
#include <gtest/gtest.h>

#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QListView>
#include <QTemporaryDir>
#include <QTest>

#include "controls/dialogs/open_files.h"

namespace {

TEST(OpenFiles, NamesTheFilterHidesAreAnsweredBesideSelectedOnes) {
  QTemporaryDir folder;
  for (const char* name : {"a.png", "b.png", "clip.mp4"}) {
    QFile file(folder.filePath(QString::fromLatin1(name)));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  }
  const QString a = folder.filePath(QStringLiteral("a.png"));
  const QString b = folder.filePath(QStringLiteral("b.png"));
  const QString clip = folder.filePath(QStringLiteral("clip.mp4"));
  QFileDialog dialog(nullptr, QString(), folder.path(), QStringLiteral("Pictures (*.png)"));
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setFileMode(QFileDialog::ExistingFiles);
  dialog.show();
  const auto* list = dialog.findChild<QListView*>(QStringLiteral("listView"));
  auto* field = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
  ASSERT_TRUE(list != nullptr && field != nullptr);
  ASSERT_TRUE(QTest::qWaitFor([&] { return list->model()->rowCount(list->rootIndex()) == 2; }));

  const auto type = [&](const QString& text) {
    field->clear();
    QTest::keyClicks(field, text);
  };
  // Names typed, then the picture among them picked in the list as well: Qt answers
  // the list's selection alone.
  type(QStringLiteral("\"a.png\" \"clip.mp4\""));
  list->selectionModel()->select(list->model()->index(0, 0, list->rootIndex()),
                                 QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  ASSERT_EQ(dialog.selectedFiles(), QStringList{a}) << "Qt's own answer leaves the video out";
  EXPECT_EQ(ChosenFiles(dialog), (QStringList{a, clip}));
  // Each file once: the video alone, and a name typed twice.
  list->selectionModel()->clear();
  type(QStringLiteral("clip.mp4"));
  EXPECT_EQ(ChosenFiles(dialog), QStringList{clip});
  type(QStringLiteral("\"b.png\" \"clip.mp4\" \"b.png\""));
  EXPECT_EQ(ChosenFiles(dialog), (QStringList{b, clip}));
}

}  // namespace
