// The layout model every printed document is built from: a document is a list of blocks (rows of
// cells, rules, gaps, boxes that hold blocks), measured once into placed items in points and
// then painted, the same placed items, to a PDF or to any paint device. Measuring first is what
// gives a roll receipt its height and an A4 document its page breaks before anything is drawn,
// and it lets tests compare the measured model instead of pixels.
#pragma once

#include <QtCore/QPointF>
#include <QtCore/QRectF>
#include <QtCore/QSizeF>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtGui/QColor>
#include <QtGui/QFontMetricsF>
#include <QtGui/QImage>

#include <memory>
#include <optional>
#include <variant>
#include <vector>

namespace printing {

inline constexpr double kPointsPerMm = 72.0 / 25.4;

struct PageFormat {
    double width = 0;
    double height = 0; // 0: the one page is as tall as its content (a roll)
    double margin = 0; // the same on all four sides, unless the top or the bottom has its own
    std::optional<double> marginTop;
    std::optional<double> marginBottom;

    bool isRoll() const { return height <= 0; }
    double top() const { return marginTop.value_or(margin); }
    double bottom() const { return marginBottom.value_or(margin); }
    double contentWidth() const { return width - 2 * margin; }

    static PageFormat roll80mm() { return {80 * kPointsPerMm, 0, 5 * kPointsPerMm}; }
    static PageFormat a4() { return {595.28, 841.89, 20 * kPointsPerMm}; }
};

enum class Face { Regular, Bold, Italic, BoldItalic };
enum class Align { Left, Center, Right };
// What a text that does not fit its width does: continue on further lines, end in "…", or get a
// smaller font until it fits on one line (an amount must never be split or cut short).
enum class Overflow { Wrap, Elide, Shrink };

struct TextStyle {
    double size = 10;
    Face face = Face::Regular;
    QColor color = Qt::black;
    double letterSpacing = 0; // points added after each character
    double lineHeight = 0;    // each line this many times the size high; 0: the face's own height
};

// One piece of a cell's line; several runs sit side by side ("INVOICE NO: " bold, then the number).
struct Run {
    QString text;
    TextStyle style;
};

struct Cell {
    std::vector<Run> runs; // a "\n" inside a run's text starts a new line
    int parts = 1;         // share of the row's width
    Align align = Align::Left;
    Overflow overflow = Overflow::Wrap;

    static Cell text(QString text, TextStyle style, int parts = 1, Align align = Align::Left)
    {
        return Cell{{Run{std::move(text), style}}, parts, align};
    }
};

struct Row {
    std::vector<Cell> cells;
    double spaceAbove = 0;
    double spaceBelow = 0;
    double minHeight = 0; // the row grows past it when a cell wraps
    double padLeft = 0;   // inside the row, before the first cell
    double padRight = 0;  // inside the row, after the last cell
    // Inside every cell, left and right (`cellPadX`) and above and below (`cellPadY`): a table
    // whose text keeps off its rules.
    double cellPadX = 0;
    double cellPadY = 0;
    double columnRule = 0; // width of the vertical rules between cells; 0 for none
    QColor columnRuleColor = Qt::black;
    double border = 0; // a frame around the row; 0 for none
    QColor borderColor = Qt::black;
    QColor fill;         // invalid: no fill
    bool spread = false; // two cells pushed to the edges, each as wide as its text
};

struct Rule {
    double height = 1;    // vertical space the rule takes; the line sits in its middle
    double thickness = 1; // 0 draws nothing (a gap)
    QColor color = Qt::black;
    double startFraction = 0; // where the line starts, as a share of the width (a column's rule)
};

struct Column;
// Blocks side by side, top-aligned, each column taking its share of the width; as tall as the
// tallest column.
struct Columns {
    std::vector<Column> columns;
};

struct Gap {
    double height = 0;
};

struct Picture {
    QImage image;
    QSizeF box; // scaled to fit, centred in it
    Align align = Align::Left;
};

struct Box;
// A gap that takes the page's free space, so that what follows sits at the bottom.
struct Stretch {};

using Block = std::variant<Row, Rule, Gap, Picture, Stretch, std::shared_ptr<Box>, Columns>;

struct Column {
    int parts = 1;
    std::vector<Block> blocks;
};

struct Box {
    std::vector<Block> blocks;
    double padding = 0;
    double border = 0;
    QColor borderColor = Qt::black;
    QColor fill;
    double spaceBelow = 0;
    bool fitContent = false; // as wide as its widest row and placed at the left
    Align align = Align::Left; // with fitContent: where the box sits in the width it is given
    double radius = 0; // the corners of its fill and frame
    // Set: the padding of each side in place of `padding`.
    struct Sides {
        double left = 0;
        double top = 0;
        double right = 0;
        double bottom = 0;
    };
    std::optional<Sides> sides;
};

std::shared_ptr<Box> makeBox(Box box);

// The width of a text whose characters are each followed by `spacing` points, in the font of
// `metrics`. The toolkit leaves a font's own spacing out where it measures for the layout's
// device, so a spaced text is measured, and drawn, one character after another.
double spacedAdvance(const QFontMetricsF& metrics, double spacing, const QString& text);

// A page of the document. On a paged format the blocks that do not fit flow onto further sheets;
// `repeatedHeader` starts each of them and `footer` ends each at the bottom margin. In the
// footer's rows "{page}" reads as the sheet's number (from 1) and "{pages}" as the page's count
// of sheets.
struct Page {
    std::vector<Block> repeatedHeader;
    std::vector<Block> blocks;
    std::vector<Block> footer;
};

struct Document {
    PageFormat format;
    QString title; // the PDF's title; empty for none
    std::vector<Page> pages;
};

// ---- measured form ----

struct TextItem {
    QPointF baseline; // the start of the text on its baseline
    QString text;
    TextStyle style;
    QRectF box; // where the line sits (its cell's width, one line high)
};

struct LineItem {
    QPointF from;
    QPointF to;
    double width = 1;
    QColor color = Qt::black;
};

struct RectItem {
    QRectF rect;
    double border = 0;
    QColor borderColor = Qt::black;
    QColor fill; // invalid: none
    double radius = 0;
};

struct ImageItem {
    QRectF rect;
    QImage image;
};

using Item = std::variant<TextItem, LineItem, RectItem, ImageItem>;

struct MeasuredPage {
    std::vector<Item> items; // in painting order: fills and frames before the text above them
};

struct MeasuredDocument {
    QSizeF pageSize;
    QString title;
    std::vector<MeasuredPage> pages;
};

// Lays the document out in points. Pure apart from font metrics: safe on a worker thread.
MeasuredDocument measure(const Document& document);

} // namespace printing
