#include "tests/support/test_font_set.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>

using namespace Qt::StringLiterals;

namespace {

constexpr char kExtraFontVariable[] = "QUENDRA_TEST_EXTRA_FONT";

// The files of the Debian packages fonts-dejavu-core, fonts-dejavu-extra and
// fonts-wqy-microhei.
constexpr const char* kFontFiles[] = {
    "dejavu/DejaVuSans.ttf",
    "dejavu/DejaVuSans-Bold.ttf",
    "dejavu/DejaVuSans-BoldOblique.ttf",
    "dejavu/DejaVuSans-ExtraLight.ttf",
    "dejavu/DejaVuSans-Oblique.ttf",
    "dejavu/DejaVuSansCondensed.ttf",
    "dejavu/DejaVuSansCondensed-Bold.ttf",
    "dejavu/DejaVuSansCondensed-BoldOblique.ttf",
    "dejavu/DejaVuSansCondensed-Oblique.ttf",
    "dejavu/DejaVuSansMono.ttf",
    "dejavu/DejaVuSansMono-Bold.ttf",
    "dejavu/DejaVuSansMono-BoldOblique.ttf",
    "dejavu/DejaVuSansMono-Oblique.ttf",
    "dejavu/DejaVuSerif.ttf",
    "dejavu/DejaVuSerif-Bold.ttf",
    "dejavu/DejaVuSerif-BoldItalic.ttf",
    "dejavu/DejaVuSerif-Italic.ttf",
    "dejavu/DejaVuSerifCondensed.ttf",
    "dejavu/DejaVuSerifCondensed-Bold.ttf",
    "dejavu/DejaVuSerifCondensed-BoldItalic.ttf",
    "dejavu/DejaVuSerifCondensed-Italic.ttf",
    "dejavu/DejaVuMathTeXGyre.ttf",
    "wqy/wqy-microhei.ttc",
};

// The rules fontconfig itself and those two packages install (hinting, generic
// names, fallbacks); the machine's other packages and the user's own rules stay out.
constexpr const char* kRuleFiles[] = {
    "/usr/share/fontconfig/conf.avail/10-hinting-slight.conf",
    "/usr/share/fontconfig/conf.avail/10-scale-bitmap-fonts.conf",
    "/usr/share/fontconfig/conf.avail/10-yes-antialias.conf",
    "/usr/share/fontconfig/conf.avail/11-lcdfilter-default.conf",
    "/etc/fonts/conf.avail/20-unhint-small-dejavu-sans.conf",
    "/etc/fonts/conf.avail/20-unhint-small-dejavu-sans-mono.conf",
    "/etc/fonts/conf.avail/20-unhint-small-dejavu-serif.conf",
    "/usr/share/fontconfig/conf.avail/30-metric-aliases.conf",
    "/usr/share/fontconfig/conf.avail/40-nonlatin.conf",
    "/usr/share/fontconfig/conf.avail/45-generic.conf",
    "/usr/share/fontconfig/conf.avail/45-latin.conf",
    "/usr/share/fontconfig/conf.avail/48-spacing.conf",
    "/usr/share/fontconfig/conf.avail/49-sansserif.conf",
    "/etc/fonts/conf.avail/57-dejavu-sans.conf",
    "/etc/fonts/conf.avail/57-dejavu-sans-mono.conf",
    "/etc/fonts/conf.avail/57-dejavu-serif.conf",
    "/usr/share/fontconfig/conf.avail/60-generic.conf",
    "/usr/share/fontconfig/conf.avail/60-latin.conf",
    "/usr/share/fontconfig/conf.avail/65-nonlatin.conf",
    "/etc/fonts/conf.avail/65-wqy-microhei.conf",
    "/usr/share/fontconfig/conf.avail/90-synthetic.conf",
};

// What the symbol font packages say of the name "Symbol", for the tests that add
// such a font: a document's Symbol face then finds it, as on a desktop.
constexpr char kSymbolAlias[] =
    "  <alias binding=\"same\"><family>Symbol</family>"
    "<accept><family>Standard Symbols PS</family><family>OpenSymbol</family></accept></alias>\n";

QByteArray Configuration(const QString& fonts, const QString& cache) {
  QByteArray text =
      "<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"urn:fontconfig:fonts.dtd\">\n"
      "<fontconfig>\n";
  text += "  <dir>" + fonts.toUtf8() + "</dir>\n";
  text += "  <cachedir>" + cache.toUtf8() + "</cachedir>\n";
  for (const char* rules : kRuleFiles) {
    text += QByteArray("  <include ignore_missing=\"yes\">") + rules + "</include>\n";
  }
  text += kSymbolAlias;
  return text + "</fontconfig>\n";
}

// A temporary folder removed by the process that made it only: a forked child that
// ends through exit() (a death test) leaves its parent's fonts in place.
class OwnFolder {
 public:
  OwnFolder() { folder_.setAutoRemove(false); }
  ~OwnFolder() {
    if (::getpid() == owner_) QDir(folder_.path()).removeRecursively();
  }
  bool isValid() const { return folder_.isValid(); }
  QString filePath(const QString& name) const { return folder_.filePath(name); }

 private:
  QTemporaryDir folder_;
  pid_t owner_ = ::getpid();
};

}  // namespace

bool UseTestFontSet() {
  // The folder lives as long as the process; fontconfig reads it when Qt starts.
  static OwnFolder folder;
  const QString fonts = folder.filePath(QStringLiteral("fonts"));
  if (!folder.isValid() || !QDir().mkpath(fonts)) {
    std::fprintf(stderr, "cannot make the test font folder\n");
    return false;
  }
  QStringList files;
  for (const char* file : kFontFiles)
    files << u"/usr/share/fonts/truetype/"_s + QString::fromUtf8(file);
  if (!ExtraTestFont().isEmpty()) files << ExtraTestFont();
  for (const QString& path : files) {
    if (!QFileInfo::exists(path) || !QFile::link(path, fonts + u'/' + QFileInfo(path).fileName())) {
      std::fprintf(stderr, "the test font set needs %s\n", qPrintable(path));
      return false;
    }
  }
  const QString conf = folder.filePath(QStringLiteral("fonts.conf"));
  QFile out(conf);
  if (!out.open(QIODevice::WriteOnly) ||
      out.write(Configuration(fonts, folder.filePath(QStringLiteral("cache")))) < 0 ||
      !out.flush()) {
    std::fprintf(stderr, "cannot write %s\n", qPrintable(conf));
    return false;
  }
  ::setenv("FONTCONFIG_FILE", conf.toLocal8Bit().constData(), 1);
  return true;
}

QString ExtraTestFont() { return qEnvironmentVariable(kExtraFontVariable); }

QString RunTestAgainWithFont(const QString& fontFile) {
  const testing::TestInfo& test = *testing::UnitTest::GetInstance()->current_test_info();
  QProcess child;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QString::fromLatin1(kExtraFontVariable), fontFile);
  child.setProcessEnvironment(environment);
  child.setProcessChannelMode(QProcess::MergedChannels);
  child.start(QCoreApplication::applicationFilePath(),
              {u"--gtest_filter="_s + QString::fromUtf8(test.test_suite_name()) + u'.' +
               QString::fromUtf8(test.name())});
  // A loaded machine may take long to start it; a hung child is killed.
  constexpr int kChildLimitMs = 240'000;
  if (!child.waitForFinished(kChildLimitMs)) {
    child.kill();
    child.waitForFinished();
    return u"the child test did not end"_s;
  }
  if (child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0) return {};
  return QString::fromUtf8(child.readAll());
}
