#include "app/builder/send_checks.h"

#include <QFileInfo>
#include <QStringList>

#include <algorithm>
#include <variant>
#include <vector>

#include "model/common/app_dir.h"
#include "model/common/app_paths.h"
#include "model/common/bounded_text.h"
#include "model/common/media_kind.h"
#include "model/project/content_size.h"
#include "model/settings/lang_sections.h"
#include "model/settings/lang_text.h"
#include "render/flash/flash_background.h"
#include "render/raster/picture_check.h"

namespace {

constexpr int kFirstFileCheckKey = 4101;  // -5 to -8 in this order
constexpr int kWhereKey = 4105;           // screen, program and area names
constexpr int kNotRecordedKey = 4106;

// Whether the rectangles share a pixel; an empty or inverted rectangle shares none.
bool Overlap(const AreaRecord& a, const AreaRecord& b) {
  return std::max(a.AreaRect_Left, b.AreaRect_Left) <
             std::min(a.AreaRect_Right, b.AreaRect_Right) &&
         std::max(a.AreaRect_Top, b.AreaRect_Top) < std::min(a.AreaRect_Bottom, b.AreaRect_Bottom);
}

template <typename Item>
bool NoItems(const AreaKindRecord& kind) {
  const auto* items = std::get_if<std::vector<Item>>(&kind);
  return !items || items->empty();
}

// An image-text, flash-word or files area without pages, words or files.
bool LacksItems(const AreaRecord& area) {
  switch (area.AreaType) {
    case kImageTextArea: {
      const auto* pages = ImageTextPages(area.Kind);
      return !pages || pages->empty();
    }
    case kFlashWordArea: return NoItems<FlashWordItem>(area.Kind);
    case kFilesArea: return NoItems<FileAreaItem>(area.Kind);
    default: return false;
  }
}

template <std::size_t N>
QString StoredPath(const char16_t (&field)[N]) {
  return FromStoredPath(ReadBoundedText(field));
}

// A failed page file; its program and area are filled in by the caller.
SendCheckResult FileFailure(std::int32_t code, const QString& path) {
  return {code, nullptr, nullptr, path, {}};
}

// The size the card's generators draw area's pages at.
QSize ContentSizeOf(const AreaRecord& area) {
  const ContentSize size = AreaContentSize(area);
  return {size.width, size.height};
}

// The code of a picture or GIF page's file in area, with the file. A picture past the
// generators' bounds is one the card cannot decode.
SendCheckResult PictureResult(const QString& path, const AreaRecord& area) {
  switch (CheckPictureFile(path, ContentSizeOf(area))) {
    case PictureCheck::Ok: return {};
    case PictureCheck::UnsupportedKind: return FileFailure(kSendCheckUnsupportedKind, path);
    case PictureCheck::Unreadable: return FileFailure(kSendCheckFileUnreadable, path);
    case PictureCheck::WrongContent:
    case PictureCheck::TooLarge: return FileFailure(kSendCheckWrongContent, path);
  }
  return {};
}

bool IsReadableFile(const QString& path) {
  const QFileInfo info(path);
  return info.isFile() && info.isReadable();
}

bool IsPictureKind(std::int32_t fileType) {
  return fileType == kMediaGif || fileType == kMediaPicture;
}

// A background that is no picture or GIF file: a built-in background's movie and
// parameters, or a kind the card cannot show.
SendCheckResult BackgroundResult(const BackgroundItem& item) {
  if (item.FileType != kFlashBackground) {
    return FileFailure(kSendCheckUnsupportedKind, StoredPath(item.FilePath));
  }
  const QString movie = FlashBackgroundSourcePath(item.BackVaule);
  if (item.BackVaule < 0 || !IsReadableFile(movie)) return FileFailure(kSendCheckNoMovie, movie);
  // The parameters the movie reads are made from this template.
  const QString parameters = FlashBackgroundTemplatePath();
  if (!IsReadableFile(parameters)) return FileFailure(kSendCheckNoMovie, parameters);
  return {};
}

// The files of area that the card's generators read as pictures or GIFs, in order:
// the picture pages of an image-text area, the files of a files area, the picture
// and GIF backgrounds in use.
QStringList PictureFiles(const AreaRecord& area) {
  QStringList paths;
  if (const auto* pages = area.AreaType == kImageTextArea ? ImageTextPages(area.Kind) : nullptr) {
    for (const FileItem& page : *pages) {
      // The others are rendered frame files.
      if (page.FileType == kMediaPicture) paths << StoredPath(page.FileName);
    }
  }
  const auto* files = std::get_if<std::vector<FileAreaItem>>(&area.Kind);
  if (files && area.AreaType == kFilesArea) {
    for (const FileAreaItem& file : *files) paths << StoredPath(file.FilePath);
  }
  if (area.IsUseBack) {
    for (const BackgroundItem& item : area.Backgrounds) {
      if (IsPictureKind(item.FileType)) paths << StoredPath(item.FilePath);
    }
  }
  return paths;
}

// The first page file of the area that the card's generators would refuse: its
// picture files, then its other backgrounds in use.
SendCheckResult CheckAreaFiles(const AreaRecord& area) {
  for (const QString& path : PictureFiles(area)) {
    if (SendCheckResult r = PictureResult(path, area); r.code != 0) return r;
  }
  if (area.IsUseBack) {
    for (const BackgroundItem& item : area.Backgrounds) {
      if (IsPictureKind(item.FileType)) continue;
      if (SendCheckResult r = BackgroundResult(item); r.code != 0) return r;
    }
  }
  return {};
}

SendCheckResult CheckProgram(const ProgramSendItem& item, bool filesOnly) {
  const std::vector<AreaRecord*>& areas = item.Areas;
  if (areas.empty() && !filesOnly) return {kSendCheckEmptyProgram, item.Program, nullptr, {}, {}};
  for (auto a = areas.begin(); a != areas.end(); ++a) {
    SendCheckResult result;
    const auto overlapped =
        filesOnly ? areas.end() : std::find_if(a + 1, areas.end(), [&](const AreaRecord* b) {
          return Overlap(**a, *b);
        });
    if (overlapped != areas.end()) {
      result.code = kSendCheckOverlap;
      result.overlapped = *overlapped;
    } else if (!filesOnly && LacksItems(**a)) {
      result.code = kSendCheckNoItems;
    } else {
      result = CheckAreaFiles(**a);
    }
    if (result.code != kSendCheckOk) {
      result.program = item.Program;
      result.area = *a;
      return result;
    }
  }
  return {};
}

SendCheckResult CheckJob(const ScreenSendJob& job, bool filesOnly) {
  if (job.Programs.empty() && !filesOnly) return {kSendCheckNoProgram, nullptr, nullptr, {}, {}};
  for (const ProgramSendItem& item : job.Programs) {
    if (SendCheckResult result = CheckProgram(item, filesOnly); result.code != kSendCheckOk) {
      return result;
    }
  }
  return {};
}

int CheckTextKey(std::int32_t check) {
  switch (check) {
    case kSendCheckOverlap: return 1063;
    case kSendCheckNoItems: return 1064;
    case kSendCheckNoProgram: return 1065;
    case kSendCheckEmptyProgram: return 1066;
    case kSendCheckNotRecorded: return kNotRecordedKey;
    default: return kFirstFileCheckKey + (kSendCheckFileUnreadable - check);
  }
}

// The file as the message names it, short enough for the message box: the path under
// the program folder for the program's own files, else the file's name (its folder
// is shown in the page's list).
QString ShownFileName(const QString& path) {
  const QString folder = GetAppDir();
  if (path.startsWith(folder)) return path.mid(folder.size());
  return QFileInfo(path).fileName();
}

}  // namespace

SendCheckResult CheckJobBeforeSend(const ScreenSendJob& job) { return CheckJob(job, false); }

std::int32_t CheckProgramsBeforeSend(const ScreenSendJob& job) {
  return CheckJobBeforeSend(job).code;
}

SendCheckResult CheckPageFiles(const ScreenSendJob& job) { return CheckJob(job, true); }

bool HasPictureFileOver(const ScreenSendJob& job, std::int64_t bytes) {
  for (const ProgramSendItem& item : job.Programs) {
    for (const AreaRecord* area : item.Areas) {
      for (const QString& path : PictureFiles(*area)) {
        if (QFileInfo(path).size() > bytes) return true;
      }
    }
  }
  return false;
}

QString SendCheckMessage(const ScreenSendJob& job, const SendCheckResult& result) {
  const QString text = ReadLangText(lang_section::IDD_QUENDRA_DIALOG, CheckTextKey(result.code));
  const QString screen = job.Screen ? ReadBoundedText(job.Screen->LedName) : QString();
  const QString program = result.program ? ReadBoundedText(result.program->ProgramName) : QString();
  const QString where = ReadLangText(lang_section::IDD_QUENDRA_DIALOG, kWhereKey);
  const auto whereLine = [&](const AreaRecord* area) {
    return u'\n' + FormatLangText(where, {screen, program,
                                          area ? ReadBoundedText(area->AreaName) : QString()});
  };
  if (result.code == kSendCheckOverlap) {
    return text + whereLine(result.area) + whereLine(result.overlapped);
  }
  // Not about a page file or an item.
  if (result.code > kSendCheckFileUnreadable && result.code != kSendCheckNotRecorded) return text;
  const QString what = result.file.isEmpty() ? result.words : ShownFileName(result.file);
  return text + whereLine(result.area) + u'\n' + what;
}
