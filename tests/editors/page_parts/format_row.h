#pragma once
// The check that a rich-text host lays out its character format row as one line.

#include <QStringList>

#include "editors/page_parts/char_format_controls.h"
#include "tests/support/screenshot.h"

// The controls of the row (face, size, bold, italic, underline, colour) that do not
// stand on one line, left to right.
inline QStringList FormatRowOutOfRow(CharFormatControls& formats) {
  return OutOfRow({&formats.FaceCombo(), &formats.SizeCombo(),
                   &formats.EffectButton(CharFormatControls::kBold),
                   &formats.EffectButton(CharFormatControls::kItalic),
                   &formats.EffectButton(CharFormatControls::kUnderline), &formats.ColorPicker()});
}
