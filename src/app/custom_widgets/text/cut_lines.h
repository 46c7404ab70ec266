// Text wrapped into a few lines for painting: at word boundaries (anywhere inside a word longer
// than the line), each line trimmed, and the last allowed line taking the rest of the text cut
// with an ellipsis to the width. For labels a widget paints itself (chart axes, table cells).
#pragma once

#include <QtCore/QStringList>

#include <functional>

class QFont;
class QLabel;
class QTextLine;

namespace kit {

// Lays `text` out at `width`, wrapping at word boundaries (anywhere inside a word longer than the
// line), and hands each line to `take` in turn until it returns false.
void forEachWrappedLine(const QString& text, const QFont& font, double width, const std::function<bool(const QTextLine&)>& take);

// `text` wrapped at `width` into at most `maxLines` lines (every line when `maxLines` is 0 or
// below).
QStringList cutToLines(const QString& text, const QFont& font, double width, int maxLines);

// Shows `text` in the word-wrapping `label` in at most `maxLines` lines at the label's width, the
// last one cut with an ellipsis, and cuts it again whenever the label's width or font changes. A
// text that fits is shown as given; a cut one stays whole in the label's tooltip.
void showCutToLines(QLabel* label, const QString& text, int maxLines);

} // namespace kit
