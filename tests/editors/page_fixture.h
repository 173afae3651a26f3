#pragma once
// What the property page tests share: the project page over a project of one screen
// with one program and one area, and a canvas that records what it is sent.

#include <QTreeWidget>

#include <memory>
#include <tuple>
#include <utility>
#include <vector>

#include "app/tree/main_dialog.h"
#include "controls/shell/window_globals.h"
#include "model/common/bounded_text.h"
#include "model/project/project_editing.h"
#include "model/project/project_globals.h"
#include "model/settings/lang_text.h"
#include "model/settings/ui/dlg_lang_text.h"
#include "tests/app/app_fixture.h"
#include "tests/support/project_building.h"
#include "tests/support/recording_window.h"

namespace editortest {

using testsupport::Message;
using testsupport::RecordingWindow;

// An area's rectangle, its right and bottom excluded.
inline QRect RectOf(const AreaRecord& area) {
  return QRect(QPoint(area.AreaRect_Left, area.AreaRect_Top),
               QPoint(area.AreaRect_Right - 1, area.AreaRect_Bottom - 1));
}

// Shows a page in its window, then hides it, as leaving its area does.
inline void ShowThenHide(QWidget& page) {
  page.window()->show();
  page.show();
  EXPECT_TRUE(page.isVisible());
  page.hide();
}

class PageTest : public apptest::AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    SelectLanguageFile(2);
    ClearProjectModel();
    PreviewCanvasWindow = canvas.Handle();
  }
  void TearDown() override {
    page.reset();
    PreviewCanvasWindow = nullptr;
    ClearProjectModel();
    AppTest::TearDown();
  }

  // A screen of width x height pixels, a program with that border width, one area
  // at (left, top) of width x height; the page built over it.
  void Open(int screenWidth, int screenHeight, int border, QRect rect = QRect(4, 4, 20, 10)) {
    ScreenRecord& screen = testsupport::AddScreen(screenWidth, screenHeight);
    CopyBoundedText(screen.LedName, u"Screen");
    program = &AddProgram(screen);
    CopyBoundedText(program->ProgramName, u"Show");
    program->BorderWidth = border;
    area = &testsupport::PlaceArea(*program, kSingleLineArea, rect.left(), rect.top(),
                                   rect.left() + rect.width(), rect.top() + rect.height());
    CopyBoundedText(area->AreaName, u"Sign");
    page = std::make_unique<CMainDialog>();
    page->resize(793, 552);
    page->BuildTreeFromModel();
  }
  QTreeWidgetItem* ProgramItem() { return page->Tree().topLevelItem(0)->child(0); }
  QTreeWidgetItem* AreaItem() { return ProgramItem()->child(0); }
  void Select(QTreeWidgetItem* item) {
    page->Tree().setCurrentItem(item);
    canvas.Take();
  }
  template <typename Page>
  Page& PageAt(PageSlot slot) {
    return static_cast<Page&>(page->Page(slot));
  }

  RecordingWindow canvas;
  std::unique_ptr<CMainDialog> page;
  ProgramRecord* program = nullptr;
  AreaRecord* area = nullptr;
};

}  // namespace editortest
