#pragma once
// Whether a process has ended: it is gone, or a zombie its parent has yet to reap.

#include <QByteArray>
#include <QFile>
#include <QString>

#include <sys/types.h>

inline bool ProcessEnded(pid_t pid) {
  QFile status(QStringLiteral("/proc/%1/stat").arg(pid));
  if (!status.open(QIODevice::ReadOnly)) return true;
  const QByteArray line = status.readAll();
  return line.mid(line.lastIndexOf(')') + 2, 1) == "Z";
}
