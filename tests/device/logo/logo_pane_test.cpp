// The boot-logo pane through the main window, against the real controller library and
// renderer: logos listed, rendered and sent to an emulated card and into a folder that
// stands for a USB disk, the rectangle and stay-time rules, and the pane's opening and
// closing around the canvas.
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "controls/shell/pane_ids.h"
#include "controls/shell/program_messages.h"
#include "controls/shell/rtf_editor_opener.h"
#include "controls/shell/window_globals.h"
#include "controls/support/digit_spin_edit.h"
#include "device/common/job_program.h"
#include "device/logo/logo_ids.h"
#include "device/logo/logo_set_dialog.h"
#include "model/common/file_system.h"
#include "model/common/guid_text.h"
#include "model/project/project_globals.h"
#include "model/settings/lang_sections.h"
#include "model/settings/lang_text.h"
#include "model/settings/ui/dlg_lang_text.h"
#include "tests/app/main_window/send_fixture.h"
#include "tests/model/project/project_file_test_support.h"
#include "tests/support/card_settings_codec.h"
#include "tests/support/cut_texts.h"
#include "tests/support/eventually.h"
#include "tests/support/poke_controls.h"
#include "tests/support/recording_window.h"
#include "tests/support/screenshot.h"
#include "tests/support/settings_card.h"

namespace {

using testsupport::Message;
using testsupport::RecordingWindow;

std::vector<std::uint8_t> Bytes(const QString& path) {
  const QByteArray bytes = ReadBytes(path);
  return {bytes.begin(), bytes.end()};
}

class LogoPane : public apptest::SendTest {
 protected:
  void SetUp() override {
    SendTest::SetUp();
    ASSERT_TRUE(drive.isValid());
    qputenv("QUENDRA_REMOVABLE_DRIVES", drive.path().toLocal8Bit());
    ShowWindow();
    RunRtfEditor = [this](const RtfEditRequest& request) {
      edited.push_back(ReadBoundedText(request.item->FileName));
      editedSize = QSize(request.width, request.height);
    };
    Pane().SetPictureChooser([this](QWidget*) { return chosen; });
    // The statuses reach a recorder in place of the main window.
    MainWindowHandle = main.Handle();
    screen = &ScreenList.front();
    screen->LedWidth = 64, screen->LedHeight = 32, screen->LedColor = 1;
    screen->IsShowLogoStart = 0, screen->IsShowLogoNoProgram = 0;
    screen->LogoLeft = 0, screen->LogoTop = 0, screen->LogoRight = 32, screen->LogoBottom = 16;
    screen->LogoFiles.clear();
  }
  void TearDown() override {
    MainWindowHandle = window_->Handle();
    qunsetenv("QUENDRA_REMOVABLE_DRIVES");
    SendTest::TearDown();
  }

  CLogoSetDialog& Pane() { return static_cast<CLogoSetDialog&>(window_->Pane(kLogoPane)); }
  // The access-code pane accepted the code for the boot logo.
  void Open() { SendMessage(window_->Handle(), UM_PANE_BACK, kAccessCodePane, 3); }
  void Close() { SendMessage(window_->Handle(), UM_PANE_BACK, kLogoPane, 0); }
  void Type(int editId, const QString& text) {
    auto* edit = qobject_cast<QLineEdit*>(FindControl(&Pane(), editId));
    ASSERT_NE(edit, nullptr);
    edit->selectAll();
    QTest::keyClicks(edit, text);
  }
  QString EditText(int editId) {
    return qobject_cast<QLineEdit*>(FindControl(&Pane(), editId))->text();
  }
  QCheckBox& Box(int id) { return *qobject_cast<QCheckBox*>(FindControl(&Pane(), id)); }
  void Reach(emu::TcpCard& tcp) {
    for (const QString& octet : QString::fromStdString(tcp.Address()).split('.'))
      screen->LedIp = screen->LedIp << 8 | octet.toUInt();
  }
  // The pane open on a screen that reaches the card, with one picture logo.
  void OpenWithPicture(emu::TcpCard& tcp) {
    Reach(tcp);
    chosen = {Picture("a.png")};
    Open();
    Pane().OnAddPicture();
  }
  std::vector<int> TakeStatuses() {
    std::vector<int> codes;
    for (const Message& message : main.Take()) {
      if (message.msg != UM_STATUS_CODE) continue;
      codes.push_back(static_cast<int>(message.wParam));
      lastResult = static_cast<int>(message.lParam);
    }
    return codes;
  }
  QStringList ListTexts() {
    QStringList texts;
    for (int i = 0; i < Pane().LogoList().count(); ++i) texts << Pane().LogoList().item(i)->text();
    return texts;
  }
  // A picture file of the program folder.
  QString Picture(const QString& name) {
    const QString path = QDir(AppFolderPath(AppFolder::Temp)).filePath(name);
    QImage image(16, 8, QImage::Format_RGB32);
    image.fill(Qt::red);
    EXPECT_TRUE(image.save(path));
    return path;
  }

  QTemporaryDir drive;
  RecordingWindow main;
  ScreenRecord* screen = nullptr;
  QStringList chosen;
  QStringList edited;
  QSize editedSize;  // of the last logo opened in the editor
  int lastResult = 0;
};

TEST_F(LogoPane, NetworkSetSendsTheFlagsThenEveryLogoRenderedAtTheRectangle) {
  emu::Card card(1);
  emu::SettingsCard settingsCard(card, emu::CardState{});
  emu::TcpCard tcp(card);
  ASSERT_TRUE(tcp.Listening());
  Reach(tcp);
  Open();
  EXPECT_EQ(Pane().Caption(), QStringLiteral("Boot logo - ") + ReadBoundedText(screen->LedName));
  EXPECT_FALSE(Pane().Drives().isVisibleTo(&Pane()));  // a USB-disk screen's only

  // Without a logo the box is only remembered for the set, and the set refuses.
  Box(IDC_LOGO_AT_START).click();
  EXPECT_EQ(screen->IsShowLogoStart, 0);
  // Enter on the set button or a tool is no click.
  for (const int id : {IDC_LOGO_SET, IDC_LOGO_ADD_TEXT}) {
    QTest::keyClick(FindControl(&Pane(), id), Qt::Key_Return);
  }
  EXPECT_TRUE(asked.isEmpty() && Pane().LogoList().count() == 0);
  qobject_cast<QPushButton*>(FindControl(&Pane(), IDC_LOGO_SET))->click();
  EXPECT_EQ(asked, QStringList{ReadLangText(lang_section::IDD_LOGOSET_DIALOG, 1001)});
  EXPECT_TRUE(card.Payloads().empty());
  EXPECT_TRUE(TakeStatuses().empty());

  // Two rich-text logos, each opened in the editor, then the first made wider: only the
  // selected one renders, the set renders the other.
  Pane().OnAddRtfLogo();
  Pane().OnAddRtfLogo();
  EXPECT_EQ(edited, (QStringList{"Logo 1", "Logo 2"}));
  Box(IDC_LOGO_NO_PROGRAM).click();
  EXPECT_EQ(screen->IsShowLogoNoProgram, 1);
  Pane().LogoList().setCurrentRow(0);
  // Off the edges: a width is right less left, a height bottom less top.
  Type(IDC_LOGO_X, QStringLiteral("8"));
  Type(IDC_LOGO_HEIGHT, QStringLiteral("16"));
  Type(IDC_LOGO_Y, QStringLiteral("8"));
  const auto frameSize = [](const FileItem& logo) {
    const std::vector<QImage> frames = apptest::FrameFileFrames(ReadBoundedText(logo.guid));
    return frames.empty() ? QSize() : frames[0].size();
  };
  const auto frameWidth = [&frameSize](const FileItem& logo) { return frameSize(logo).width(); };
  Type(IDC_LOGO_WIDTH, QStringLiteral("1"));  // renders once the size timer fires
  EXPECT_EVENTUALLY_EQ_WITHIN(frameSize(screen->LogoFiles[0]), QSize(1, 16),
                              2 * int{CLogoSetDialog::kSizeTimerMs});
  Type(IDC_LOGO_WIDTH, QStringLiteral("48"));
  EXPECT_EVENTUALLY_EQ_WITHIN(frameSize(screen->LogoFiles[0]), QSize(48, 16),
                              2 * int{CLogoSetDialog::kSizeTimerMs});
  EXPECT_EQ(frameWidth(screen->LogoFiles[1]), 32);
  // A step of the width renders the selected logo again once the size timer fires.
  dynamic_cast<DigitSpinEdit&>(*FindControl(&Pane(), IDC_LOGO_WIDTH_SPIN)).onStepped(1);
  EXPECT_EVENTUALLY_EQ_WITHIN(frameWidth(screen->LogoFiles[0]), 49,
                              2 * int{CLogoSetDialog::kSizeTimerMs});
  dynamic_cast<DigitSpinEdit&>(*FindControl(&Pane(), IDC_LOGO_WIDTH_SPIN)).onStepped(-1);
  SendMessage(Pane().Handle(), WM_TIMER, CLogoSetDialog::kSizeTimerId, 0);
  // Its frames now fit: the timer again renders nothing.
  const QString frames = PakFramePath(ReadBoundedText(screen->LogoFiles[0].guid));
  const QDateTime old(QDate(2001, 1, 1), QTime(0, 0));
  QFile frameFile(frames);
  ASSERT_TRUE(frameFile.open(QIODevice::ReadWrite) &&
              frameFile.setFileTime(old, QFileDevice::FileModificationTime));
  frameFile.close();
  SendMessage(Pane().Handle(), WM_TIMER, CLogoSetDialog::kSizeTimerId, 0);
  EXPECT_EQ(QFileInfo(frames).lastModified(), old);
  EXPECT_EQ(ControlsOffPanel(Pane(), QRect(120, 40, 560, 500)), QStringList());
  SaveScreenshot(*window_, QStringLiteral("logo_pane_network"));
  // The texts and tips of the pane: control, section and key.
  EXPECT_EQ(WrongTexts(Pane(), {{IDC_LOGO_WIDTH_LABEL, "IDD_AREASET_DIALOG", 1001},
                                {IDC_LOGO_HEIGHT_LABEL, "IDD_AREASET_DIALOG", 1002},
                                {IDC_LOGO_LIST_LABEL, "IDD_LOGOSET_DIALOG", 1002},
                                {IDC_LOGO_STAY_LABEL, "IDD_FILE_DIALOG", 1002},
                                {IDC_LOGO_DRIVE_LABEL, "IDD_UPDATECPU_DIALOG", 1007},
                                {IDC_LOGO_AT_START, "IDD_LOGOSET_DIALOG", 1005},
                                {IDC_LOGO_NO_PROGRAM, "IDD_LOGOSET_DIALOG", 1006},
                                {IDC_LOGO_USB_WARNING, "IDD_LOGOSET_DIALOG", 1007},
                                {IDC_LOGO_SET, "IDD_BRIGHTNESS_DIALOG", 1002}}),
            "");
  EXPECT_EQ(WrongTips(Pane(), {{IDC_LOGO_ADD_PICTURES, "IDD_LOGOSET_DIALOG", 1003},
                               {IDC_LOGO_ADD_TEXT, "IDD_LOGOSET_DIALOG", 1004},
                               {IDC_LOGO_DELETE, "IDD_BACK_DIALOG", 1004}}),
            "");
  EXPECT_EQ(WrongIds(Pane(), {{IDC_LOGO_DRIVES, &Pane().Drives()}}), "");
  EXPECT_EQ(CutTextsInTranslations(
                Pane(), [this] { Pane().ApplyLanguage(); }, QStringLiteral("logo_pane")),
            "");

  // The program the set builds is freed once sent.
  ProgramHandle built = nullptr;
  const auto build = BuildJobProgram;
  BuildJobProgram = [&](const ScreenSendJob& job, std::int32_t mode) {
    return built = build(job, mode);
  };
  Pane().OnSend();
  BuildJobProgram = build;
  EXPECT_EQ(KQ_GenerateProgramData(built), KQ_ERR_BAD_HANDLE);
  EXPECT_EQ(TakeStatuses(), (std::vector<int>{-3, -2}));
  ASSERT_EQ(settingsCard.SettingsCommands().size(), 1u);
  const emu::SettingsCommand sent = settingsCard.SettingsCommands()[0];
  EXPECT_EQ(sent.mask, 0x800);
  EXPECT_EQ(std::vector<int>(sent.logo, sent.logo + 2), (std::vector<int>{1, 1}));
  ASSERT_EQ(card.Payloads().size(), 2u);
  emu::DisplayData data;
  ASSERT_EQ(emu::DecodeDisplayData(card.Payloads()[1], data), "");
  EXPECT_EQ(data.modeByte, 0xF1);  // header mode 2, a boot logo
  ASSERT_EQ(data.programs.size(), 1u);
  ASSERT_EQ(data.programs[0].areas.size(), 1u);
  const emu::DisplayArea& shown = data.programs[0].areas[0];
  std::size_t next = 0;
  for (const FileItem& logo : screen->LogoFiles) {
    EXPECT_EQ(frameSize(logo), QSize(48, 16));
    for (const QImage& picture : apptest::FrameFileFrames(ReadBoundedText(logo.guid))) {
      ASSERT_LT(next, shown.frames.size());
      EXPECT_EQ(apptest::WrongPixels(shown.frames[next++], picture), 0);
    }
  }
  EXPECT_EQ(next, shown.frames.size());
}

TEST_F(LogoPane, RefusedSettingStopsTheSetWithItsCode) {
  emu::Card card(1);
  card.ReactAlways({emu::Reaction::kAck, 7, 0});
  emu::TcpCard tcp(card);
  ASSERT_TRUE(tcp.Listening());
  OpenWithPicture(tcp);
  Pane().OnSend();
  EXPECT_EQ(TakeStatuses(), (std::vector<int>{-3, -1}));
  EXPECT_EQ(lastResult, 7);
  EXPECT_EQ(card.Payloads().size(), 1u);  // the settings alone
}

TEST_F(LogoPane, PaneIsDisabledWhileTheSetWaitsForTheCard) {
  emu::Card card(1);
  card.ReactAlways({emu::Reaction::kAck, 0, 200});
  emu::TcpCard tcp(card);
  ASSERT_TRUE(tcp.Listening());
  OpenWithPicture(tcp);
  bool enabledDuringSet = true;
  QTimer::singleShot(50, [&] { enabledDuringSet = Pane().isEnabled(); });
  Pane().OnSend();
  EXPECT_FALSE(enabledDuringSet);
  EXPECT_TRUE(Pane().isEnabled());
  EXPECT_EQ(TakeStatuses(), (std::vector<int>{-3, -2}));
}

TEST_F(LogoPane, UsbDiskSetWritesSettingsAndLogosIntoTheDrive) {
  screen->SendType = kSendByUsbDisk;
  chosen = {Picture("a.png")};
  Open();
  Pane().OnAddPicture();
  SendMessage(Pane().Handle(), WM_TIMER, kDriveTimerId, 0);
  ASSERT_EQ(Pane().Drives().count(), 1);
  EXPECT_TRUE(Pane().Drives().isVisibleTo(&Pane()));
  Box(IDC_LOGO_AT_START).click();
  SaveScreenshot(*window_, QStringLiteral("logo_pane_usb"));
  Pane().OnSend();
  EXPECT_EQ(TakeStatuses(), (std::vector<int>{6, 7}));
  const QString folder = drive.path() + QStringLiteral("/marvane/KQ-P/");
  emu::SettingsCommand settings;
  ASSERT_EQ(emu::DecodeSettingsCommand(Bytes(folder + "kq_disp_cfg.usb"), settings), "");
  EXPECT_EQ(settings.mask, 0x801);
  EXPECT_EQ(std::tuple(settings.width, settings.height, settings.colorType), std::tuple(64, 32, 2));
  EXPECT_EQ(std::vector<int>(settings.logo, settings.logo + 2), (std::vector<int>{1, 0}));
  emu::DisplayData data;
  ASSERT_EQ(emu::DecodeDisplayData(Bytes(folder + "kq_disp_dat.usb"), data), "");
  EXPECT_EQ(data.modeByte, 0xF1);  // header mode 2, a boot logo

  // Another drive in the entry's place replaces it at the drive timer's next tick.
  QTemporaryDir other;
  qputenv("QUENDRA_REMOVABLE_DRIVES", other.path().toLocal8Bit());
  EXPECT_EVENTUALLY_EQ_WITHIN(Pane().Drives().itemText(0), other.path() + u'/',
                              2 * int{kDriveTimerMs});
  EXPECT_EQ(Pane().Drives().count(), 1);

  // With the drive gone the set asks for one and writes nothing.
  qunsetenv("QUENDRA_REMOVABLE_DRIVES");
  SendMessage(Pane().Handle(), WM_TIMER, kDriveTimerId, 0);
  ASSERT_TRUE(QFile::remove(folder + "kq_disp_dat.usb"));
  Pane().OnSend();
  EXPECT_EQ(asked.back(), ReadLangText(lang_section::IDD_UPDATECPU_DIALOG, 1008));
  EXPECT_EQ(styles.back(), 0x40);
  EXPECT_TRUE(TakeStatuses().empty());
  EXPECT_FALSE(QFile::exists(folder + "kq_disp_dat.usb"));
}

TEST_F(LogoPane, RectangleAndStayTimeStayInRange) {
  screen->LedWidth = 128;
  screen->LogoLeft = 10, screen->LogoRight = 74;  // width 64
  Open();
  Type(IDC_LOGO_X, QStringLiteral("100"));
  EXPECT_EQ(EditText(IDC_LOGO_X), QStringLiteral("64"));
  EXPECT_EQ(Pane().LogoArea()->AreaRect_Right, 128);
  Close();

  screen->LedWidth = 256;
  screen->LogoLeft = 10, screen->LogoRight = 74;
  Open();
  Type(IDC_LOGO_WIDTH, QStringLiteral("300"));
  EXPECT_EQ(EditText(IDC_LOGO_X), QStringLiteral("0"));
  EXPECT_EQ(EditText(IDC_LOGO_WIDTH), QStringLiteral("256"));
  EXPECT_EQ(Pane().LogoArea()->AreaRect_Right, 256);
  Type(IDC_LOGO_X, QStringLiteral("1"));  // one past the edge: at least 0
  EXPECT_EQ(EditText(IDC_LOGO_X), QStringLiteral("0"));
  Type(IDC_LOGO_HEIGHT, QStringLiteral("0"));
  EXPECT_EQ(EditText(IDC_LOGO_HEIGHT), QStringLiteral("1"));
  // The up arrow raises; a step the edge holds back shows a position selected, a size not.
  const auto step = [this](int spinId) {
    static_cast<DigitSpinEdit*>(FindControl(&Pane(), spinId))->UpButton().click();
  };
  step(IDC_LOGO_HEIGHT_SPIN);
  EXPECT_EQ(EditText(IDC_LOGO_HEIGHT), QStringLiteral("2"));
  const auto selected = [this](int editId) {
    return qobject_cast<QLineEdit*>(FindControl(&Pane(), editId))->selectedText();
  };
  step(IDC_LOGO_X_SPIN);
  EXPECT_EQ(selected(IDC_LOGO_X), QStringLiteral("0"));
  step(IDC_LOGO_WIDTH_SPIN);
  EXPECT_EQ(std::pair(selected(IDC_LOGO_WIDTH), EditText(IDC_LOGO_WIDTH)),
            std::pair(QString(), QStringLiteral("256")));

  // No logo: the stay time is empty and takes nothing, in every language; with one it
  // shows the logo's and keeps 1-255.
  auto& stay = *static_cast<DigitSpinEdit*>(FindControl(&Pane(), IDC_LOGO_STAY_SPIN));
  for (int language = 0; language < kLanguageCount; ++language) {
    SelectLanguageFile(language);
    Pane().ApplyLanguage();
    SaveScreenshot(*window_, QStringLiteral("logo_pane_no_logo_%1").arg(language));
    EXPECT_EQ(std::pair(EditText(IDC_LOGO_STAY), stay.isEnabled()), std::pair(QString(), false))
        << language;
    EXPECT_EQ(Pane().Caption(), ReadLangText(QStringLiteral("IDD_LOGOSET_DIALOG"), 1000) +
                                    QStringLiteral(" - ") + ReadBoundedText(screen->LedName))
        << language;
  }
  SelectLanguageFile(2);
  Pane().ApplyLanguage();
  chosen = {Picture("a.png")};
  Pane().OnAddPicture();
  EXPECT_EQ(std::pair(EditText(IDC_LOGO_STAY), stay.isEnabled()),
            std::pair(QStringLiteral("3"), true));
  Type(IDC_LOGO_STAY, QStringLiteral("0"));
  EXPECT_EQ(screen->LogoFiles[0].DelayTime, 1);
  static_cast<DigitSpinEdit*>(FindControl(&Pane(), IDC_LOGO_STAY_SPIN))->DownButton().click();
  EXPECT_EQ(screen->LogoFiles[0].DelayTime, 1);
  Type(IDC_LOGO_STAY, QStringLiteral("256"));
  EXPECT_EQ(EditText(IDC_LOGO_STAY), QStringLiteral("255"));
  static_cast<DigitSpinEdit*>(FindControl(&Pane(), IDC_LOGO_STAY_SPIN))->UpButton().click();
  EXPECT_EQ(screen->LogoFiles[0].DelayTime, 255);
  Close();

  // A rectangle stored past a screen that has shrunk since loads inside it.
  screen->LedWidth = 64, screen->LedHeight = 16;
  screen->LogoLeft = 100, screen->LogoTop = 8, screen->LogoRight = 200, screen->LogoBottom = 40;
  Open();
  const AreaRecord& area = *Pane().LogoArea();
  EXPECT_EQ(
      std::tuple(area.AreaRect_Left, area.AreaRect_Top, area.AreaRect_Right, area.AreaRect_Bottom),
      std::tuple(0, 0, 64, 16));
}

TEST_F(LogoPane, ListAddsAndDeletesLogosWithTheirFiles) {
  // Opened with no current screen: no drive shows, and no control adds, deletes or
  // changes a logo anywhere.
  const int current = CurrentScreenNo;
  CurrentScreenNo = -1;
  Open();
  chosen = {Picture("a.png")};
  EXPECT_FALSE(Pane().Drives().isVisibleTo(&Pane()));
  EXPECT_GT(testsupport::PokeEveryControl(Pane()), 15);
  EXPECT_EQ(Pane().LogoList().count(), 0);
  EXPECT_TRUE(screen->LogoFiles.empty());
  Close();
  CurrentScreenNo = current;

  screen->LogoTop = 4, screen->LogoBottom = 20;  // the editor gets the rectangle's size
  chosen = {Picture("a.png"), Picture("b.jpg"), Picture("c.bmp")};
  Open();
  Pane().OnAddPicture();
  EXPECT_EQ(ListTexts(), chosen);
  EXPECT_EQ(Pane().LogoList().currentRow(), 2);
  // A picture: kind 0, media kind 4, its path, a GUID of its own, speed 3 and 3 s.
  for (int i = 0; i < 3; ++i) {
    const FileItem& logo = screen->LogoFiles[static_cast<std::size_t>(i)];
    EXPECT_EQ(std::tuple(logo.AddType, logo.FileType, logo.InSpeed, logo.DelayTime),
              std::tuple(0, 4, 3, 3));
    EXPECT_EQ(ReadBoundedText(logo.FileName), chosen[i]);
    EXPECT_TRUE(IsGuidText(ReadBoundedText(logo.guid))) << i;
  }

  // A picture opens in no text editor.
  emit Pane().LogoList().itemDoubleClicked(Pane().LogoList().item(2));
  EXPECT_TRUE(edited.isEmpty());
  // Deleting a picture keeps its file; the entry before it is selected.
  Pane().OnDeleteLogo();
  EXPECT_TRUE(QFile::exists(chosen[2]));
  EXPECT_EQ(Pane().LogoList().currentRow(), 1);
  Pane().LogoList().setCurrentRow(0);
  chosen.clear();  // the file dialog cancelled: nothing changes
  Pane().OnAddPicture();
  EXPECT_EQ(std::tuple(Pane().LogoList().count(), Pane().LogoList().currentRow()),
            std::tuple(2, 0));
  Pane().OnDeleteLogo();
  Pane().OnDeleteLogo();
  EXPECT_EQ(Pane().LogoList().count(), 0);

  // Names count the logos before; a deleted rich-text logo takes its two files along.
  Pane().OnAddRtfLogo();
  Pane().OnAddRtfLogo();
  EXPECT_EQ(editedSize, QSize(32, 16));
  // A row chosen shows its logo's stay; a rich-text logo double-clicked opens the editor.
  screen->LogoFiles[0].DelayTime = 7;
  Pane().LogoList().setCurrentRow(0);
  EXPECT_EQ(EditText(IDC_LOGO_STAY), QStringLiteral("7"));
  emit Pane().LogoList().itemDoubleClicked(Pane().LogoList().item(0));
  EXPECT_EQ(edited, (QStringList{"Logo 1", "Logo 2", "Logo 1"}));
  Pane().LogoList().setCurrentRow(1);
  const FileItem& second = screen->LogoFiles[1];
  EXPECT_EQ(std::tuple(second.AddType, second.FileType, second.InSpeed, second.DelayTime),
            std::tuple(1, 6, 3, 3));
  const QString guid = ReadBoundedText(second.guid);
  const QString rtf = AppFilePath(AppFolder::UserData, QString(guid + ".rtf"));
  ASSERT_TRUE(QFile::exists(rtf));
  ASSERT_TRUE(QFile::exists(PakFramePath(guid)));
  Pane().OnDeleteLogo();
  EXPECT_FALSE(QFile::exists(rtf));
  EXPECT_FALSE(QFile::exists(PakFramePath(guid)));
  Pane().OnAddRtfLogo();
  EXPECT_EQ(ListTexts(), (QStringList{"Logo 1", "Logo 2"}));
  // Opened again: image 1 for rich text, image 2 for any other kind.
  screen->LogoFiles[1].AddType = 2;
  Close();
  Open();
  EXPECT_EQ(std::tuple(Pane().LogoList().GetItemRecord(0)->image,
                       Pane().LogoList().GetItemRecord(1)->image),
            std::tuple(1, 2));
  EXPECT_EQ(Pane().LogoList().currentRow(), 0);  // the first is chosen on opening
  Pane().OnDeleteLogo();
  EXPECT_EQ(Pane().LogoList().currentRow(), 0);  // the new first
  // Only a rich-text logo's GUID names files of its own.
  const QString otherGuid = ReadBoundedText(screen->LogoFiles[0].guid);
  Pane().OnDeleteLogo();
  EXPECT_EQ(Pane().LogoList().currentRow(), -1);
  EXPECT_TRUE(QFile::exists(AppFilePath(AppFolder::UserData, QString(otherGuid + ".rtf"))));
  // Nor does a rich-text logo's name that is no GUID (a project file's).
  const QString kept = AppFilePath(AppFolder::UserData, QStringLiteral("kept.rtf"));
  ASSERT_TRUE(QFile(kept).open(QIODevice::WriteOnly));
  Pane().OnAddRtfLogo();
  ASSERT_TRUE(CopyBoundedText(screen->LogoFiles[0].guid, u"kept"));
  Pane().OnDeleteLogo();
  EXPECT_TRUE(QFile::exists(kept));
  EXPECT_TRUE(screen->LogoFiles.empty());
}

TEST_F(LogoPane, HidingGivesTheCanvasBackAndKeepsTheRectangle) {
  RecordingWindow canvas;
  const HWND realCanvas = PreviewCanvasWindow;
  PreviewCanvasWindow = canvas.Handle();
  AreaRecord other{};
  CanvasAreaList = {&other};
  Open();
  EXPECT_EQ(canvas.Take().front(), (Message{UM_CANVAS_COMMAND, 7, -3}));
  chosen = {Picture("a.png")};  // the canvas stops playing the list before it grows
  Pane().OnAddPicture();
  EXPECT_EQ(canvas.Take().front(), (Message{UM_CANVAS_COMMAND, 7, -2}));
  ASSERT_NE(Pane().LogoArea(), nullptr);
  EXPECT_EQ(CanvasAreaList, std::vector<AreaRecord*>{Pane().LogoArea()});
  Type(IDC_LOGO_Y, QStringLiteral("5"));
  Type(IDC_LOGO_WIDTH, QStringLiteral("20"));  // starts the size timer
  // The canvas moved and sized the area: the edits take its rectangle as it is.
  AreaRecord& area = *Pane().LogoArea();
  std::tie(area.AreaRect_Left, area.AreaRect_Top, area.AreaRect_Right, area.AreaRect_Bottom) =
      std::tuple(3, 4, 30, 14);
  SendMessage(Pane().Handle(), UM_LOAD_SELECTION, 0, 0);
  EXPECT_EQ((QStringList{EditText(IDC_LOGO_X), EditText(IDC_LOGO_Y), EditText(IDC_LOGO_WIDTH),
                         EditText(IDC_LOGO_HEIGHT)}),
            (QStringList{"3", "4", "27", "10"}));

  Close();
  EXPECT_EQ(Pane().LogoArea(), nullptr);
  EXPECT_EQ(std::tuple(screen->LogoLeft, screen->LogoTop, screen->LogoRight, screen->LogoBottom),
            std::tuple(3, 4, 30, 14));
  EXPECT_EQ(CanvasAreaList, std::vector<AreaRecord*>{&other});
  EXPECT_EQ(canvas.Take().back(), (Message{UM_CANVAS_COMMAND, 8, 0}));
  // A late tick of the size timer finds no area and does nothing.
  SendMessage(Pane().Handle(), WM_TIMER, CLogoSetDialog::kSizeTimerId, 0);
  EXPECT_TRUE(canvas.Take().empty());
  CanvasAreaList.clear();
  PreviewCanvasWindow = realCanvas;
}

}  // namespace
