#pragma once

#include <QColor>
#include <QIcon>
#include <QImage>
#include <QString>

// The tray's glyph pictures: characters filling the whole square at full
// height, each filled with the set's colour and ringed by an outline in the
// other colour, so they read on dark and light panels alike. The shipped
// pictures are drawn by the same code.
namespace TrayGlyph {

// Set 0 black glyphs with a white outline, set 1 white with a black one.
QColor inkOf(int set);
QColor outlineOf(int set);

// The picture at size x size pixels; slash puts the month's slash at the
// right edge.
QImage draw(const QString& text, int size, const QColor& ink, const QColor& outline, bool slash = false);

// An icon drawn afresh at each size and device pixel ratio asked of it, for
// texts no shipped picture holds.
QIcon icon(const QString& text, int set);

} // namespace TrayGlyph
