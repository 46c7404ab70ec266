// The print copy of a TrueType face: the same outlines, metrics and characters without the
// hinting programs, under a family of its own.
//
// Hinting fits outlines to a screen's pixel grid; a PDF keeps outlines as vectors, so it has no
// use for them. Yet Qt's PDF writer reads every glyph it embeds through FreeType's hinter, at the
// face's full design size, for every document: on a receipt that was the largest single cost of
// writing it. The copy has a family of its own so that the screens, which use the bundled face
// with its hinting, never pick the print copy in its place.
#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QString>

namespace printing {

// `face` with every glyph's instructions and the font and control value programs left out, and
// each family name it gives replaced by `family`. Empty when `face` is not a TrueType face this
// can read (a collection, a CFF face, a damaged file).
QByteArray printFaceCopy(const QByteArray& face, const QString& family);

} // namespace printing
