// The project page's property pages before anything is chosen: every control of each,
// worked as a user could, and a late reload or render act on no record.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "controls/shell/program_messages.h"
#include "model/project/project_file.h"
#include "model/project/project_globals.h"
#include "model/settings/ui/dlg_lang_text.h"
#include "platform/message_window.h"
#include "tests/editors/page_fixture.h"
#include "tests/support/poke_controls.h"

namespace {

using EmptyPages = editortest::PageTest;

QByteArray SavedProject() {
  const QString path = QDir::temp().filePath(QStringLiteral("empty_pages.xml"));
  QFile file(path);
  const bool saved = SaveProjectXml(path) == 1 && file.open(QIODevice::ReadOnly);
  const QByteArray bytes = saved ? file.readAll() : QByteArray();
  file.remove();
  return bytes;
}

TEST_F(EmptyPages, NoControlActsWithoutItsRecord) {
  Open(64, 32, 0);
  const QByteArray before = SavedProject();
  ASSERT_FALSE(before.isEmpty());
  // First with the screen chosen, then with nothing at all (as after its branch went).
  for (const bool screenChosen : {true, false}) {
    if (!screenChosen) CurrentSelection = nullptr;
    for (int slot = static_cast<int>(PageSlot::Program); slot < kPageCount; ++slot) {
      QWidget& shown = page->Page(static_cast<PageSlot>(slot));
      EXPECT_GT(testsupport::PokeEveryControl(shown), 7) << slot;
      // Nor does a late reload, render or command of any of its controls.
      const HWND handle = dynamic_cast<MessageWindow&>(shown).Handle();
      SendMessage(handle, UM_LOAD_SELECTION, 0, 0);
      SendMessage(handle, UM_RERENDER_ITEM, 0, 0);
      for (const QWidget* control : shown.findChildren<QWidget*>()) {
        if (const int id = GetControlId(control); id > 0) SendMessage(handle, WM_COMMAND, id, 0);
      }
      EXPECT_EQ(SavedProject(), before) << slot << screenChosen;
    }
  }
}

}  // namespace
