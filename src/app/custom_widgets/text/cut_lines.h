// Text wrapped into a few lines for painting: at word boundaries (anywhere inside a word longer
// than the line), each line trimmed, and the last allowed line taking the rest of the text cut
// with an ellipsis to the width. For labels a widget paints itself (chart axes, table cells).
#pragma once

#include <QtCore/QStringList>

#include <functional>

class QFont;
class QTextLine;

namespace kit {

// Lays `text` out at `width`, wrapping at word boundaries (anywhere inside a word longer than the
// line), and hands each line to `take` in turn until it returns false.
void forEachWrappedLine(const QString& text, const QFont& font, double width, const std::function<bool(const QTextLine&)>& take);

// `text` wrapped at `width` into at most `maxLines` lines (every line when `maxLines` is 0 or
// below).
QStringList cutToLines(const QString& text, const QFont& font, double width, int maxLines);

} // namespace kit
