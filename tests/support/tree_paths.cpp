#include "tests/support/tree_paths.h"

#include <QCoreApplication>

QString SourceTreePath(const QString& relative) {
  return QStringLiteral(QUENDRA_SOURCE_DIR "/") + relative;
}

QString BuildTreePath(const QString& relative) {
  return QStringLiteral(QUENDRA_BUILD_DIR "/") + relative;
}

QString TestProgramPath(const QString& name) {
  return QCoreApplication::applicationDirPath() + u'/' + name;
}
