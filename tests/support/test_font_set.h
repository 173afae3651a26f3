#pragma once
// The fonts a test sees: only those the project installs, whatever else the machine
// has, so that a face a test names, a fallback and a text's height are the same on
// every machine.

#include <QString>

// Points fontconfig, for this process and the programs it starts, at a configuration
// of its own: a private folder of links to the project's font files (and to the extra
// font of a child below), with the rules the system's font packages give those fonts.
// Call before Qt starts. False, with a message, when a font file is missing.
bool UseTestFontSet();

// The file of a symbol face most desktops have and the set has not, where the machine
// has it (fonts-urw-base35), for the tests of what such a face changes.
inline constexpr char kStandardSymbolsFile[] =
    "/usr/share/fonts/opentype/urw-base35/StandardSymbolsPS.otf";

// Runs the running test again in a child test program whose font set also holds
// fontFile (Qt keeps what it resolved, so a font added later changes nothing). The
// child's output when it failed, else empty.
QString RunTestAgainWithFont(const QString& fontFile);

// The extra font file of such a child, else empty.
QString ExtraTestFont();
