// Feeds arbitrary bytes to the RTF reader, holds what it read to what a text keeps
// (units, paragraphs, height at a width the input chooses) and lays out its tables and
// lines as the renderers do: nothing may read out of bounds, overflow or run away, and
// the lines cover the text in order within its length.

#include <QByteArrayView>
#include <QGuiApplication>
#include <QTextDocument>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

#include "render/text/char_cell.h"
#include "render/text/line_layout.h"
#include "render/text/rich_paragraph.h"
#include "render/text/rtf_reader.h"
#include "render/text/text_bounds.h"

// Fontconfig keeps what it matched for the life of the process, by design, as
// scripts/lsan.supp says for the tests; fonts are matched here for the faces the input
// names.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig\n"; }

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  static const auto app = std::make_unique<QGuiApplication>(*argc, *argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  // The first two bytes: the width in pixels, 1 to 65536, from cell widths to screens.
  const int width = (data[0] | data[1] << 8) + 1;
  RichParagraphs read = ReadRtf(
      QByteArrayView(reinterpret_cast<const char*>(data + 2), static_cast<qsizetype>(size - 2)));
  static CharMeasure measure;
  BoundParagraphs(read);
  BoundHeight(read, width, measure);
  QTextDocument document;
  SetDocumentParagraphs(document, read);
  const int length = document.characterCount() - 1;
  int start = 0;
  for (const TextLine& line : LayOutLines(document, width, measure)) {
    if (line.start < start || line.length < 0 || line.start + line.length > length) std::abort();
    for (const PlacedLine& placed : line.placed) {
      if (placed.start < line.start || placed.start + placed.length > length || placed.width < 1) {
        std::abort();
      }
    }
    start = line.start;
  }
  return 0;
}
