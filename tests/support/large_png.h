#pragma once
// PNG files that are small on disk and large once decoded: a black RGB picture of the
// size asked, its rows compressed to about a thousandth, with a text chunk that makes
// each tag's file different from every other (so that no reader can share them).

#include <QByteArray>

QByteArray LargePng(int width, int height, int tag);
