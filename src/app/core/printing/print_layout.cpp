/*
 * Turns a document of nested blocks into sheets of positioned text, lines, rectangles and images.
 * Each block is measured into a chunk whose items are relative to its own corner, and the
 * enclosing box, column or sheet shifts them into place, so coordinates become absolute only in
 * the last step. One measurer serves the whole document and keeps the font metrics and text
 * advances it has worked out. Roll formats stack everything on a single sheet that grows with its
 * content; other formats break between top-level blocks, repeat the header, and add footers once
 * the number of sheets is known.
 */
#include "app/core/printing/print_layout.h"

#include "app/core/printing/pdf_font_theme.h"

#include <QtCore/QHash>
#include <QtGui/QFontMetricsF>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <map>
#include <optional>
#include <tuple>

namespace printing {

// Blocks hold a box by shared pointer, so copying a block shares the box and its contents instead
// of duplicating them.
std::shared_ptr<Box> makeBox(Box box)
{
    return std::make_shared<Box>(std::move(box));
}

namespace {

// A measured block: its height and its items relative to its own top-left corner.
struct Chunk {
    double height = 0;
    std::vector<Item> items;
    // Set for a Stretch block, which has no height of its own; only the layout of fixed-height
    // sheets acts on it.
    bool stretch = false;
};

} // namespace

// Measures character by character, so kerning between characters does not count, and adds the
// spacing after the last one too: three characters at 0.5 gain 1.5. Going through UCS-4 keeps a
// surrogate pair as one character with one spacing.
double spacedAdvance(const QFontMetricsF& metrics, double spacing, const QString& text)
{
    double sum = 0;
    for (const char32_t c : text.toUcs4())
        sum += metrics.horizontalAdvance(QString::fromUcs4(&c, 1)) + spacing;
    return sum;
}

namespace {

// Moves the items out of the source list, which is not usable afterwards. Whoever needs a chunk
// again, such as a repeated header, has to pass a copy.
void shift(std::vector<Item>& items, QPointF by, std::vector<Item>& into)
{
    for (Item& item : items) {
        std::visit(
            [&](auto& it) {
                using T = std::decay_t<decltype(it)>;
                // A text carries both a baseline point and the box of its line, and the two must
                // move together. The last branch serves the items that are placed by a rectangle.
                if constexpr (std::is_same_v<T, TextItem>) {
                    it.baseline += by;
                    it.box.translate(by);
                } else if constexpr (std::is_same_v<T, LineItem>) {
                    it.from += by;
                    it.to += by;
                } else {
                    it.rect.translate(by);
                }
            },
            item);
        into.push_back(std::move(item));
    }
}

// Measures and lays out blocks, with a cache of faces that lives as long as the object. Methods
// keep references to cached faces while they ask for others, so the cache must be a container
// whose entries stay put on insertion.
class Measurer {
public:
    const QFontMetricsF& metrics(const TextStyle& style) { return faceOf(style).metrics; }

    // A text's advance in a style. The same text is measured to wrap it, to size its line and to
    // place the run after it, and a document repeats its labels and figures: each measure would
    // shape the text afresh, so each is shaped once per document.
    double advance(const TextStyle& style, const QString& text)
    {
        MeasuredFace& face = faceOf(style);
        // Letter-spaced text bypasses both shortcuts below, since the cached advances hold no
        // spacing and the key of a face does not include it.
        if (style.letterSpacing != 0)
            return spacedAdvance(face.metrics, style.letterSpacing, text);
        if (const auto figures = figuresAdvance(face, text))
            return *figures;
        auto found = face.advances.constFind(text);
        if (found == face.advances.cend())
            found = face.advances.insert(text, face.metrics.horizontalAdvance(text));
        return found.value();
    }

    // One visual line of a cell: runs side by side.
    struct Line {
        std::vector<Run> runs;
        double width = 0;
        double ascent = 0;
        double height = 0;
    };

    // Ascent and height are each the largest of the runs, so runs of different sizes share one
    // baseline. A line without runs has no width and no height.
    Line makeLine(std::vector<Run> runs)
    {
        Line line;
        for (const Run& run : runs) {
            const MeasuredFace& face = faceOf(run.style);
            line.width += advance(run.style, run.text);
            double ascent = face.ascent;
            double height = face.ascent + face.descent;
            // A set line height shares what it adds or takes evenly above and below the text.
            if (run.style.lineHeight > 0) {
                // With a natural ascent of 9 and descent of 3, size 10 and line height 1.5, the
                // height goes from 12 to 15 and the ascent from 9 to 10.5. A set height below the
                // natural one gives a negative share and pulls the lines together.
                const double set = run.style.size * run.style.lineHeight;
                ascent += (set - height) / 2;
                height = set;
            }
            line.ascent = std::max(line.ascent, ascent);
            line.height = std::max(line.height, height);
        }
        // Moved only after the loop, which still reads the runs.
        line.runs = std::move(runs);
        return line;
    }

    // Greedy word wrap that keeps a paragraph's leading blanks (the kitchen detail indent); a word
    // wider than the whole width is cut between characters.
    QStringList wrap(const QString& paragraph, const TextStyle& style, double width)
    {
        // Most paragraphs fit whole; each word added would only be measured to learn as much.
        if (advance(style, paragraph) <= width)
            return {paragraph};
        QStringList lines;
        QString current;
        bool started = false;
        // Splitting at single blanks turns a run of blanks into empty words, and joining them
        // again restores the blanks.
        for (const QString& word : paragraph.split(QLatin1Char(' '))) {
            QString candidate = started ? current + QLatin1Char(' ') + word : word;
            // As long as the line holds only blanks, the next word is added even when it is too
            // wide, so an indent does not end up on a line of its own. The cutting loop below then
            // deals with the excess.
            if (!started || advance(style, candidate) <= width || current.trimmed().isEmpty()) {
                current = candidate;
                started = true;
            } else {
                lines.append(current);
                // The blank at the break is dropped, so a continued line starts with its word.
                current = word;
            }
            // Each pass cuts off at least one character and stops when one is left, so the loop
            // ends even at width 0. The remainder stays the current line, and the next words may
            // still join it.
            while (advance(style, current) > width && current.size() > 1) {
                int cut = current.size() - 1;
                while (cut > 1 && advance(style, current.left(cut)) > width)
                    --cut;
                lines.append(current.left(cut));
                current = current.mid(cut);
            }
        }
        lines.append(current);
        return lines;
    }

    // Splits a cell into visual lines. The overflow mode applies to a cell of a single run;
    // several runs are set side by side on one line, whatever the width.
    std::vector<Line> layoutCell(const Cell& cell, double width)
    {
        std::vector<Line> lines;
        if (cell.runs.size() != 1) {
            lines.push_back(makeLine(cell.runs));
            return lines;
        }
        const Run& run = cell.runs.front();
        const QFontMetricsF& fm = metrics(run.style);
        // Most cells hold one paragraph; splitting them would only copy the text into a list.
        const QStringList paragraphs =
            run.text.contains(QLatin1Char('\n')) ? run.text.split(QLatin1Char('\n')) : QStringList{run.text};
        for (const QString& paragraph : paragraphs) {
            if (cell.overflow == Overflow::Elide) {
                // Elision works per paragraph, so a text with line breaks keeps its number of
                // lines.
                lines.push_back(makeLine({Run{fm.elidedText(paragraph, Qt::ElideRight, width), run.style}}));
                continue;
            }
            if (cell.overflow == Overflow::Shrink) {
                TextStyle style = run.style;
                const double natural = advance(run.style, paragraph);
                // A width of zero or less leaves the size as it is, as no size would fit.
                if (natural > width && width > 0) {
                    // Advances scale with the size; a hundredth of a point less absorbs rounding.
                    style.size = std::floor(style.size * width / natural * 100) / 100 - 0.01;
                    // Advances may not scale exactly, so the new size is measured again and
                    // lowered in tenths until the text fits or the size is down to 1. For size 10,
                    // a natural width of 80 and a room of 60, the first try is 7.49.
                    while (style.size > 1 && advance(style, paragraph) > width)
                        style.size -= 0.1;
                }
                lines.push_back(makeLine({Run{paragraph, style}}));
                continue;
            }
            for (const QString& piece : wrap(paragraph, run.style, width))
                lines.push_back(makeLine({Run{piece, run.style}}));
        }
        return lines;
    }

    // The huge width keeps text from being wrapped, elided or shrunk, so only its own line breaks
    // count.
    double naturalWidth(const Cell& cell)
    {
        double widest = 0;
        for (const Line& line : layoutCell(cell, 1e9))
            widest = std::max(widest, line.width);
        return widest;
    }

    // The width a block would take if it had the room, used to fit a box to its content. Rules,
    // gaps, columns and stretches count as 0 and so do not widen such a box.
    double naturalWidth(const Block& block)
    {
        if (const Row* row = std::get_if<Row>(&block)) {
            double sum = row->padLeft + row->padRight + row->columnRule * std::max<int>(0, int(row->cells.size()) - 1);
            for (const Cell& cell : row->cells)
                sum += naturalWidth(cell) + 2 * row->cellPadX;
            return sum;
        }
        if (const auto* box = std::get_if<std::shared_ptr<Box>>(&block)) {
            double widest = 0;
            for (const Block& inner : (*box)->blocks)
                widest = std::max(widest, naturalWidth(inner));
            const Insets in = insetsOf(**box);
            return widest + in.left + in.right;
        }
        if (const Picture* picture = std::get_if<Picture>(&block))
            return picture->box.width();
        return 0;
    }

    // Works in three steps: column widths and positions, then the lines of each cell, then the
    // items. The height depends on the tallest cell, so no item can be placed before every cell is
    // laid out.
    Chunk measureRow(const Row& row, double width)
    {
        Chunk chunk;
        const int count = int(row.cells.size());
        const double rules = row.columnRule * std::max(0, count - 1);
        const double inner = std::max(0.0, width - row.padLeft - row.padRight - rules);
        std::vector<double> widths(count, 0);
        int parts = 0;
        for (const Cell& cell : row.cells)
            parts += std::max(1, cell.parts);
        // A cell counts for at least one part, here and in the sum above, so the shares add up to
        // the inner width. Parts of 2, 1 and 1 over 200 give 100, 50 and 50.
        for (int i = 0; i < count; ++i)
            widths[i] = parts > 0 ? inner * std::max(1, row.cells[i].parts) / parts : 0;
        std::vector<double> xs(count, row.padLeft);
        bool spread = false;
        if (row.spread && count >= 2) {
            double natural = 0;
            std::vector<double> naturals;
            for (const Cell& cell : row.cells) {
                // Capped at the inner width, so a single long cell cannot ask for more than the
                // row has.
                naturals.push_back(std::min(naturalWidth(cell) + 2 * row.cellPadX, inner));
                natural += naturals.back();
            }
            // Cells that do not fit side by side at their natural widths fall back to the shares
            // worked out above. If they fit, the free room goes between them: 50 and 60 in 200
            // leave 90, and the second cell starts 140 after the first.
            if (natural <= inner) {
                widths = naturals;
                const double free = (inner - natural) / (count - 1);
                double x = row.padLeft;
                for (int i = 0; i < count; ++i) {
                    xs[i] = x;
                    x += widths[i] + free;
                }
                spread = true;
            }
        }
        if (!spread) {
            double x = row.padLeft;
            for (int i = 0; i < count; ++i) {
                xs[i] = x;
                // The column rule has its own room between two cells, taken off the inner width
                // beforehand.
                x += widths[i] + row.columnRule;
            }
        }

        std::vector<std::vector<Line>> cells;
        double content = 0;
        const double pad = row.cellPadX;
        for (int i = 0; i < count; ++i) {
            // The text width must be worked out the same way here as for the alignment below, or
            // lines would be aligned to another width than they were wrapped to.
            cells.push_back(layoutCell(row.cells[i], std::max(0.0, widths[i] - 2 * pad)));
            double h = 0;
            for (const Line& line : cells.back())
                h += line.height;
            content = std::max(content, h);
        }
        // The minimum height includes the vertical padding; taller content overrides it.
        const double height = std::max(row.minHeight, content + 2 * row.cellPadY);
        const double top = row.spaceAbove;
        const QRectF frame(0, top, width, height);
        // Added before the texts, so the fill is painted beneath them.
        if (row.fill.isValid() || row.border > 0)
            chunk.items.push_back(RectItem{frame, row.border, row.borderColor, row.fill});
        if (row.columnRule > 0)
            for (int i = 1; i < count; ++i) {
                // Each cell starts just after the rule's room, so half a thickness back is the
                // rule's middle, where a line is centred.
                const double x = xs[i] - row.columnRule / 2;
                chunk.items.push_back(LineItem{{x, top}, {x, top + height}, row.columnRule, row.columnRuleColor});
            }
        for (int i = 0; i < count; ++i) {
            double h = 0;
            for (const Line& line : cells[i])
                h += line.height;
            double y = top + (height - h) / 2; // centred in a row taller than its text
            const double textLeft = xs[i] + pad;
            const double textWidth = std::max(0.0, widths[i] - 2 * pad);
            for (const Line& line : cells[i]) {
                double x = textLeft;
                if (row.cells[i].align == Align::Right)
                    x += textWidth - line.width;
                else if (row.cells[i].align == Align::Center)
                    x += (textWidth - line.width) / 2;
                for (const Run& run : line.runs) {
                    const QRectF box(textLeft, y, textWidth, line.height);
                    // The runs of a line share its ascent, which puts small and large text on one
                    // baseline. The box spans the cell's whole text width, not only the run.
                    chunk.items.push_back(TextItem{{x, y + line.ascent}, run.text, run.style, box});
                    x += advance(run.style, run.text);
                }
                y += line.height;
            }
        }
        // The space above and below lies outside the frame but counts in the height, so the next
        // block starts after it.
        chunk.height = top + height + row.spaceBelow;
        return chunk;
    }

    // The room between a box's edge and what it holds, each side: its frame and its padding.
    struct Insets {
        double left = 0;
        double top = 0;
        double right = 0;
        double bottom = 0;
    };
    // Individual sides replace the common padding entirely, and the border is added to either.
    static Insets insetsOf(const Box& box)
    {
        const Box::Sides pad = box.sides.value_or(Box::Sides{box.padding, box.padding, box.padding, box.padding});
        return {pad.left + box.border, pad.top + box.border, pad.right + box.border, pad.bottom + box.border};
    }

    // Lays out the blocks one below the other inside the frame and padding, all from the left
    // edge; a fitted box is moved to its alignment at the end.
    Chunk measureBox(const Box& box, double width)
    {
        Chunk chunk;
        const Insets in = insetsOf(box);
        double outer = width;
        if (box.fitContent) {
            double widest = 0;
            for (const Block& inner : box.blocks)
                widest = std::max(widest, naturalWidth(inner));
            // A fitted box does not grow past the width it is given; wider content is then wrapped
            // or shortened like in a full-width box.
            outer = std::min(width, widest + in.left + in.right);
        }
        const double innerWidth = std::max(0.0, outer - in.left - in.right);
        // The frame is painted first but sized last: its place is kept at the front, so the
        // blocks' items go straight behind it instead of being gathered and moved again.
        const bool framed = box.fill.isValid() || box.border > 0;
        if (framed)
            chunk.items.push_back(RectItem{});
        double y = 0;
        for (const Block& block : box.blocks) {
            Chunk part = measureBlock(block, innerWidth);
            // The offset takes in the heights so far, so the items land relative to the box's
            // corner.
            shift(part.items, {in.left, in.top + y}, chunk.items);
            y += part.height;
        }
        const double height = y + in.top + in.bottom;
        if (framed) {
            // The frame's line is centred on the box's edge less half its width, so it stays inside.
            const double half = box.border / 2;
            // For a border of 2 and an outer width of 100, the rectangle starts at 1 and is 98
            // wide; its line reaches one to each side, and so covers exactly 0 to 100.
            chunk.items.front() = RectItem{QRectF(half, half, outer - box.border, height - box.border), box.border,
                                           box.borderColor, box.fill, box.radius};
        }
        chunk.height = height + box.spaceBelow;
        // Everything was placed from 0, so the frame and the content move together. At full width
        // there is nothing to move.
        if (box.fitContent && box.align != Align::Left && outer < width) {
            const double dx = box.align == Align::Right ? width - outer : (width - outer) / 2;
            std::vector<Item> placed;
            shift(chunk.items, {dx, 0}, placed);
            chunk.items = std::move(placed);
        }
        return chunk;
    }

    // Boxes and columns call back here for what they hold, so blocks can be nested; the result is
    // relative to the block's own corner at each level.
    Chunk measureBlock(const Block& block, double width)
    {
        return std::visit(
            [&](const auto& b) -> Chunk {
                using T = std::decay_t<decltype(b)>;
                if constexpr (std::is_same_v<T, Row>) {
                    return measureRow(b, width);
                } else if constexpr (std::is_same_v<T, Rule>) {
                    Chunk chunk;
                    // The height is the room the rule takes, with the line in its middle; a
                    // thickness of 0 leaves only the room. A start fraction of 0.25 at width 200
                    // draws from 50 to 200.
                    chunk.height = b.height;
                    if (b.thickness > 0) {
                        const double y = b.height / 2;
                        chunk.items.push_back(LineItem{{width * b.startFraction, y}, {width, y}, b.thickness, b.color});
                    }
                    return chunk;
                } else if constexpr (std::is_same_v<T, Gap>) {
                    return Chunk{b.height, {}};
                } else if constexpr (std::is_same_v<T, Picture>) {
                    Chunk chunk;
                    // The height is kept for a missing image too, so the rest of the document does
                    // not move up.
                    chunk.height = b.box.height();
                    if (!b.image.isNull()) {
                        // The image keeps its proportions and is centred in its box, and the box
                        // is then aligned in the width. A 200 by 100 image in a 50 by 50 box
                        // becomes 50 by 25, starting 12.5 down.
                        const QSizeF size = QSizeF(b.image.size()).scaled(b.box, Qt::KeepAspectRatio);
                        double x = (b.box.width() - size.width()) / 2;
                        if (b.align == Align::Right)
                            x += width - b.box.width();
                        else if (b.align == Align::Center)
                            x += (width - b.box.width()) / 2;
                        const double y = (b.box.height() - size.height()) / 2;
                        chunk.items.push_back(ImageItem{QRectF(QPointF(x, y), size), b.image});
                    }
                    return chunk;
                } else if constexpr (std::is_same_v<T, Columns>) {
                    Chunk chunk;
                    int parts = 0;
                    for (const Column& column : b.columns)
                        parts += std::max(1, column.parts);
                    double x = 0;
                    for (const Column& column : b.columns) {
                        // As with row cells, a column counts for at least one part.
                        const double columnWidth = parts > 0 ? width * std::max(1, column.parts) / parts : 0;
                        double y = 0;
                        for (const Block& inner : column.blocks) {
                            Chunk part = measureBlock(inner, columnWidth);
                            shift(part.items, {x, y}, chunk.items);
                            y += part.height;
                        }
                        // The columns stand side by side, so the tallest one sets the height.
                        chunk.height = std::max(chunk.height, y);
                        x += columnWidth;
                    }
                    return chunk;
                } else if constexpr (std::is_same_v<T, Stretch>) {
                    Chunk chunk;
                    // Boxes and columns use only the height and items of what they hold, so the
                    // mark has an effect only on a page's own blocks.
                    chunk.stretch = true;
                    return chunk;
                } else {
                    // A null box takes no room.
                    return b ? measureBox(*b, width) : Chunk{};
                }
            },
            block);
    }

private:
    // Font metrics with the figures drawn from them, shared by the styles that have the same size
    // and face.
    struct MeasuredFace {
        QFontMetricsF metrics;
        // Asked of every line; the metrics look the font up again for each answer.
        double ascent = 0;
        double descent = 0;
        QHash<QString, double> advances;
        std::array<double, 10> digits{}; // each digit's advance; negative until measured
        // The ascent and descent are read from the member, not from the parameter, which has been
        // moved away by then. This relies on metrics being declared first, as members are
        // initialised in that order.
        MeasuredFace(QFontMetricsF fm) : metrics(std::move(fm)), ascent(metrics.ascent()), descent(metrics.descent())
        {
            digits.fill(-1);
        }
    };

    // Figures (rates, quantities, amounts, numbers) are most of a receipt's texts, and shaping
    // each one costs far more than adding up its digits: a row of digits shapes to its digits'
    // own advances, one after another, as no face joins or replaces digits without kerning
    // (which the print fonts turn off). Nothing for a text that is not digits alone.
    std::optional<double> figuresAdvance(MeasuredFace& face, const QString& text)
    {
        // Texts over 32 characters take the ordinary way through the cache. Signs, points and
        // separators do so too, since they are not digits.
        if (text.isEmpty() || text.size() > 32)
            return std::nullopt;
        for (const QChar c : text)
            if (c < u'0' || c > u'9')
                return std::nullopt;
        double sum = 0;
        for (const QChar c : text) {
            // A reference, so the first measurement is stored for later texts.
            double& digit = face.digits[size_t(c.unicode() - u'0')];
            if (digit < 0)
                digit = face.metrics.horizontalAdvance(c);
            sum += digit;
        }
        return sum;
    }

    MeasuredFace& faceOf(const TextStyle& style)
    {
        // The size is rounded to thousandths, so 7.49 becomes 7490 and tiny floating-point
        // differences do not create new faces. Other style properties, such as line height, are
        // left out, as they do not change the metrics kept here.
        const auto key = std::tuple{qRound64(style.size * 1000), int(style.face)};
        auto found = m_faces.find(key);
        if (found == m_faces.end())
            found =
                m_faces.emplace(key, MeasuredFace(QFontMetricsF(PdfFontTheme::font(style), &PdfFontTheme::pointDevice()))).first;
        return found->second;
    }

    // A map rather than a hash with moving entries: references handed out by faceOf stay valid
    // when further faces are added.
    std::map<std::tuple<qint64, int>, MeasuredFace> m_faces;
};

std::vector<Chunk> measureAll(Measurer& m, const std::vector<Block>& blocks, double width)
{
    std::vector<Chunk> chunks;
    for (const Block& block : blocks)
        chunks.push_back(m.measureBlock(block, width));
    return chunks;
}

// Starting from an index gives the height of what follows a block, which a stretch needs.
double totalHeight(const std::vector<Chunk>& chunks, size_t from = 0)
{
    double sum = 0;
    for (size_t i = from; i < chunks.size(); ++i)
        sum += chunks[i].height;
    return sum;
}

// Placeholders replaced in footers. Neither is part of the other because of the closing brace, so
// the order of replacement does not matter.
const QString kPageToken = QStringLiteral("{page}");
const QString kPagesToken = QStringLiteral("{pages}");

// Looks only at rows placed directly in the list, not inside boxes or columns. The replacement
// below covers the same places, and the two have to stay in step.
bool hasPageNumbers(const std::vector<Block>& blocks)
{
    for (const Block& block : blocks)
        if (const Row* row = std::get_if<Row>(&block))
            for (const Cell& cell : row->cells)
                for (const Run& run : cell.runs)
                    if (run.text.contains(kPageToken) || run.text.contains(kPagesToken))
                        return true;
    return false;
}

// Works on its own copy, so the page's footer keeps its placeholders for the next sheet.
std::vector<Block> withPageNumbers(std::vector<Block> blocks, int page, int pages)
{
    for (Block& block : blocks)
        if (Row* row = std::get_if<Row>(&block))
            for (Cell& cell : row->cells)
                for (Run& run : cell.runs)
                    run.text.replace(kPageToken, QString::number(page)).replace(kPagesToken, QString::number(pages));
    return blocks;
}

} // namespace

// Produces the sheets of a document, with item positions counted from the sheet's corner, margins
// included.
MeasuredDocument measure(const Document& document)
{
    const PageFormat& format = document.format;
    Measurer m;
    MeasuredDocument out;
    out.title = document.title;
    const double width = format.contentWidth();
    const double left = format.margin;

    if (format.isRoll()) {
        // One sheet exactly as tall as everything on it.
        MeasuredPage sheet;
        double y = format.top();
        // On a roll the document's pages run on one after another, each with its header, blocks
        // and footer. Stretches add nothing, and page placeholders are not replaced.
        for (const Page& page : document.pages) {
            for (const auto* list : {&page.repeatedHeader, &page.blocks, &page.footer})
                for (Chunk& chunk : measureAll(m, *list, width)) {
                    shift(chunk.items, {left, y}, sheet.items);
                    y += chunk.height;
                }
        }
        // The height is known only now, so the page size is set after the loop.
        out.pageSize = QSizeF(format.width, y + format.bottom());
        out.pages.push_back(std::move(sheet));
        return out;
    }

    out.pageSize = QSizeF(format.width, format.height);
    for (const Page& page : document.pages) {
        std::vector<Chunk> header = measureAll(m, page.repeatedHeader, width);
        std::vector<Chunk> footer = measureAll(m, page.footer, width);
        std::vector<Chunk> body = measureAll(m, page.blocks, width);
        // The lower limit for body blocks, with the footer's height already taken off.
        const double bottom = format.height - format.bottom() - totalHeight(footer);

        // Sheets are laid out first and get their footers once their count is known.
        std::vector<MeasuredPage> sheets;
        MeasuredPage sheet;
        double y = format.top();
        bool hasBody = false;
        auto startSheet = [&] {
            y = format.top();
            hasBody = false;
            // Iterates over copies, because shift empties the items and the header is needed again
            // for the next sheet.
            for (Chunk chunk : header) {
                shift(chunk.items, {left, y}, sheet.items);
                y += chunk.height;
            }
        };
        auto endSheet = [&] {
            sheets.push_back(std::move(sheet));
            // A moved-from sheet has no guaranteed content, so a new one is put in its place.
            sheet = MeasuredPage{};
        };
        startSheet();
        for (size_t i = 0; i < body.size(); ++i) {
            Chunk& chunk = body[i];
            if (chunk.stretch) {
                // What follows goes to the bottom of this sheet when it fits there.
                const double rest = totalHeight(body, i + 1);
                if (y + rest <= bottom)
                    y = bottom - rest;
                continue;
            }
            // A block is not split. One that is taller than a sheet is placed on a sheet without
            // body content and runs past the limit, since moving it on would only leave a sheet
            // with a header behind.
            if (hasBody && y + chunk.height > bottom) {
                endSheet();
                startSheet();
            }
            shift(chunk.items, {left, y}, sheet.items);
            y += chunk.height;
            hasBody = true;
        }
        // Also runs without body blocks, so each page of the document gives at least one sheet.
        endSheet();
        const int count = int(sheets.size());
        for (int k = 0; k < count; ++k) {
            double fy = bottom;
            // Numbers count within one page of the document: two pages of three sheets each are
            // numbered 1 to 3 twice. A footer without placeholders reuses its first measurement,
            // and others are measured again for each sheet, as the numbers change the texts'
            // widths.
            const std::vector<Chunk> numbered =
                hasPageNumbers(page.footer) ? measureAll(m, withPageNumbers(page.footer, k + 1, count), width) : footer;
            for (Chunk chunk : numbered) {
                shift(chunk.items, {left, fy}, sheets[size_t(k)].items);
                fy += chunk.height;
            }
            out.pages.push_back(std::move(sheets[size_t(k)]));
        }
    }
    return out;
}

} // namespace printing
