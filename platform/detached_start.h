#pragma once
// Starts a program that lives on by itself, as a desktop's launcher does.

#include <QString>
#include <QStringList>

// Starts program with arguments in folder, in a session of its own; true when it
// started. The caller's memory is not copied to start it (posix_spawn), so the start
// costs the same however large the caller is. A thread of this process reaps the
// program when it ends, so none is left behind as a zombie.
[[nodiscard]] bool StartDetachedProgram(const QString& program, const QStringList& arguments,
                                        const QString& folder);
