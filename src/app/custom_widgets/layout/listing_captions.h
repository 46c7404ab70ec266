// The column captions over a listing's cards when the cards' rows are laid out as a table's:
// fixed-width cells, and a caption row inset and spaced as the cards' rows so that each caption
// stands over its column.
#pragma once

#include "app/theme/theme_tokens.h"

#include <QtCore/QString>

#include <vector>

class QLabel;
class QWidget;

namespace kit::listing_card {

// A label in a text role, `width` wide, as a table-like row lines up its columns.
QLabel* fixedCell(const QString& text, int width, QWidget* parent, theme::TextRole role = theme::TextRole::Body);

// One caption: its text, its column's width and the share of spare width the column takes.
struct ColumnCaption {
    QString text;
    int width = 0;
    int stretch = 0;
};
// The caption row named `objectName`; with `trailingStretch` the spare width is left after the
// last caption, so the columns stay at the left.
QWidget* captionRow(const QString& objectName, const std::vector<ColumnCaption>& captions, QWidget* holder,
                    bool trailingStretch = false);

} // namespace kit::listing_card
