#pragma once
// The folders of this clone that tests read and write: its source tree and its build
// tree, and the programs built beside the running test program. Only tree_paths.cpp
// holds the clone's own paths, so every other source of a test program compiles alike
// in every clone, and a compiler cache filled by one clone serves the next.

#include <QString>

// The file or folder at relative ("/"-separated) in the source tree.
QString SourceTreePath(const QString& relative);
// The file or folder at relative in the build tree.
QString BuildTreePath(const QString& relative);
// The program name built beside the running test program.
QString TestProgramPath(const QString& name);
