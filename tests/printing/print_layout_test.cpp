// The layout model and the PDF writer: what is measured is what the PDF holds.
#include "app/core/printing/pdf_font_theme.h"
#include "app/core/printing/pdf_writer.h"
#include "app/core/printing/print_layout.h"
#include "app/core/printing/private_file_writer.h"
#include "poppler_tools.h"
#include "support/async.h"
#include "support/measured_text.h"

#include <QtCore/QBuffer>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QRegularExpression>
#include <QtGui/QPageSize>
#include <QtGui/QPainter>
#include <QtGui/QPdfWriter>

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

// The printing names are taken in here only: the area's files share one compilation unit.
namespace print_layout_cases {
using namespace printing;
// Ours, not the port of the same name that the coordinator calls.
using printing::PrintDataUtil;

namespace {

// The one style behind the rows built here. Tests that work out widths or line heights themselves
// must take their metrics from this style too, or their expectations drift from what was laid out.
TextStyle style9()
{
    return TextStyle{9, Face::Regular, Qt::black};
}

// Builds a row of two cells that share the width 2 to 1, the right one aligned to its outer edge.
// The space below is added to the row's height, also after the last row of a page.
Row textRow(const QString& left, const QString& right, double spaceBelow = 0)
{
    Row row;
    row.cells = {Cell::text(left, style9(), 2), Cell::text(right, style9(), 1, Align::Right)};
    row.spaceBelow = spaceBelow;
    return row;
}

} // namespace

// Works out the expected height by hand and compares it first with the measured document, then
// with the size the PDF reports, so an error in measuring and one in writing can be told apart.
TEST(PrintLayout, RollPageIsAsTallAsItsContentAndTheWrittenPdfSaysSo)
{
    for (int rows : {1, 7, 60}) {
        Document doc = PdfFontTheme::newDocument(PageFormat::roll80mm(), QStringLiteral("roll"));
        Page page;
        for (int i = 0; i < rows; ++i)
            page.blocks.push_back(textRow(QStringLiteral("Item %1").arg(i), QString::number(i * 10), 2));
        doc.pages.push_back(page);
        const MeasuredDocument measured = measure(doc);
        ASSERT_EQ(measured.pages.size(), 1u);
        // A line is ascent plus descent, without the font's leading. Using lineSpacing() here
        // would bring the leading in.
        const double lineHeight = [] {
            const QFontMetricsF fm(PdfFontTheme::font(style9()), &PdfFontTheme::pointDevice());
            return fm.ascent() + fm.descent();
        }();
        // Two margins of 5 mm (about 28.35 points together) plus a line and its 2 points of space
        // for each row. With 7 rows that is 28.35 + 7 * (lineHeight + 2).
        EXPECT_NEAR(measured.pageSize.height(), 2 * 5 * kPointsPerMm + rows * (lineHeight + 2), 1e-6) << rows;
        // 80 mm in points: 80 * 72 / 25.4 = 226.7716...
        EXPECT_NEAR(measured.pageSize.width(), 226.7716535433071, 1e-9);

        popplertest::PdfFile file(writePdf(measured));
        const QSizeF size = popplertest::pageSize(file.path);
        EXPECT_NEAR(size.width(), 226.77, 0.01);
        EXPECT_NEAR(size.height(), measured.pageSize.height(), 0.01) << rows;
        EXPECT_EQ(popplertest::infoField(file.path, QStringLiteral("Title")), QStringLiteral("roll"));
    }
}

// Figures are measured without shaping them; they must still sit exactly where their shaped
// width puts them: right-aligned against the cell's edge, and the run after them right behind.
TEST(PrintLayout, FiguresAndTheRunsAfterThemSitWhereTheirShapedWidthPutsThem)
{
    const TextStyle styles[] = {{8, Face::Regular}, {9, Face::Regular}, {9, Face::Bold},
                                {10, Face::Bold},   {16, Face::Bold},   {11, Face::Italic}};
    // Plain digit strings of several lengths stand beside texts with a point, a space, a minus
    // sign or letters, so that both figures and mixed texts are held to the shaped width.
    const QString texts[] = {
        QStringLiteral("0"),           QStringLiteral("7"),       QStringLiteral("42"),
        QStringLiteral("100"),         QStringLiteral("000042"),  QStringLiteral("1234567890"),
        QStringLiteral("99999999999"), QStringLiteral("12.50"),   QStringLiteral("1 000"),
        QStringLiteral("-15"),         QStringLiteral("Rs 1200"), QStringLiteral("111111111111111111111111111111111")};
    // Wide enough for the longest figure on one line in the largest style.
    const PageFormat format = PageFormat::a4();
    for (const TextStyle& style : styles) {
        const QFontMetricsF fm(PdfFontTheme::font(style), &PdfFontTheme::pointDevice());
        for (const QString& text : texts) {
            SCOPED_TRACE((QString::number(style.size) + u' ' + QString::number(int(style.face)) + u' ' + text).toStdString());
            Document doc = PdfFontTheme::newDocument(format);
            Page page;
            Row right;
            right.cells = {Cell::text(text, style, 1, Align::Right)};
            // The figure and the "x" are two runs of one cell, so the place of the "x" shows how
            // wide the layout took the figure to be.
            Row runs;
            runs.cells = {Cell{{printing::Run{text, style}, printing::Run{QStringLiteral("x"), style}}}};
            page.blocks = {right, runs};
            doc.pages.push_back(page);
            const MeasuredDocument measured = measure(doc);
            std::vector<TextItem> lines;
            for (const Item& item : measured.pages.at(0).items)
                if (const auto* text = std::get_if<TextItem>(&item))
                    lines.push_back(*text);
            // One item for the right-aligned figure, one for the figure as a run and one for the
            // "x". More would mean that something wrapped, and the indexes below would point at
            // the wrong texts.
            ASSERT_EQ(lines.size(), 3u);
            const double shaped = fm.horizontalAdvance(text);
            // EXPECT_DOUBLE_EQ allows only a few units in the last place, so the sum is grouped
            // deliberately: offset within the content first, margin last. Regrouping the terms can
            // change the last bits.
            EXPECT_DOUBLE_EQ(lines[0].baseline.x(), (0 + (format.contentWidth() - shaped)) + format.margin);
            EXPECT_DOUBLE_EQ(lines[1].baseline.x(), format.margin);
            EXPECT_DOUBLE_EQ(lines[2].baseline.x(), (0 + shaped) + format.margin);
        }
    }
}

namespace {

// A one-page PDF of `size` points painted by `paint`, its creation date left out (it is the one
// part of the file that differs from one run to the next).
template <typename Paint>
QByteArray pdfOf(QSizeF size, Paint paint)
{
    // The buffer writes into this array, so it must outlive the writer and the painter.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        // The inner scope matters: at its end the painter is destroyed first and then the writer,
        // which completes the PDF. Reading the bytes any earlier would give a truncated file.
        QPdfWriter writer(&buffer);
        // At 72 dots per inch one painter unit is one point, so the coordinates of the items can
        // be used as they are.
        writer.setResolution(72);
        // The size is rounded to whole points. ExactMatch keeps Qt from replacing it with a
        // standard paper size that is nearly the same.
        writer.setPageSize(QPageSize(size.toSize(), QPageSize::Point, QString(), QPageSize::ExactMatch));
        writer.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Point);
        QPainter painter(&writer);
        paint(painter);
    }
    static const QRegularExpression date(QStringLiteral("/CreationDate \\(D:[0-9Z]*\\)"));
    // Latin-1 maps each byte to one character and back, so the binary streams in the PDF survive
    // the trip through QString unchanged.
    return QString::fromLatin1(bytes).remove(date).toLatin1();
}

} // namespace

// Figures are painted without shaping them; the page must hold what drawing each string writes:
// the same glyphs at the same points, wherever the figure starts (the points are kept in 64ths,
// so starts between them are where a rounding slip would show).
TEST(PrintLayout, FiguresArePaintedAsTheGlyphsAndPointsTheirDrawnStringsGive)
{
    const TextStyle styles[] = {{8, Face::Regular}, {9, Face::Regular}, {9, Face::Bold},
                                {10, Face::Bold},   {16, Face::Bold},   {11, Face::Italic}};
    QStringList texts;
    // Gives "00" to "99", zero-padded to two places, so each digit is seen once behind each of the
    // ten digits.
    for (int i = 0; i < 100; ++i)
        texts << QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0'));
    texts << QStringLiteral("0") << QStringLiteral("7") << QStringLiteral("000042") << QStringLiteral("1234567890")
          << QString(32, QLatin1Char('9'));
    // 21.671875 lies exactly on a 64th (21 + 43/64). 105.171874999 and 73.984374999 lie just below
    // one, and 189.67188 just above one, where rounding up, down or to the nearest would give
    // different points.
    const QPointF starts[] = {{14, 20},          {21.671875, 33.25},        {105.171874999, 47.0129183},
                              {0.0129183, 60.5}, {189.67188, 73.984374999}, {148.3333333, 86.6666667}};
    for (const TextStyle& style : styles) {
        SCOPED_TRACE((QString::number(style.size) + u' ' + QString::number(int(style.face))).toStdString());
        MeasuredPage page;
        for (qsizetype i = 0; i < texts.size(); ++i) {
            // The six starts are used in turn, and each further group of six moves 80 points down.
            // Text 7 takes start 1 and lands at (21.671875, 113.25). The shift is a whole number,
            // so the fraction under test is kept.
            const QPointF start = starts[size_t(i) % std::size(starts)] + QPointF(0, 80.0 * double(i / 6));
            page.items.push_back(TextItem{start, texts[i], style, {}});
        }
        // Room for the last group and a spare one: 105 texts give 105 / 6 + 2 = 19 bands of 80
        // points, a height of 1520.
        const QSizeF size(400, 80.0 * double(texts.size() / 6 + 2));
        const QByteArray painted = pdfOf(size, [&](QPainter& painter) { paintPage(page, painter, 72); });
        const QByteArray drawn = pdfOf(size, [&](QPainter& painter) {
            // The state paintPage puts the painter in, so that only the texts can differ.
            painter.save();
            painter.scale(1, 1);
            painter.setRenderHint(QPainter::Antialiasing, true);
            painter.setFont(PdfFontTheme::font(style, 72));
            painter.setPen(style.color);
            for (const Item& item : page.items) {
                // std::get throws on any other kind of item, which is fine here because the page
                // was filled with texts alone.
                const TextItem& text = std::get<TextItem>(item);
                painter.drawText(text.baseline, text.text);
            }
            painter.restore();
        });
        // Two empty results would compare equal, so make sure first that something was drawn.
        ASSERT_FALSE(drawn.isEmpty());
        // Compared as a plain bool so that a failure does not print two whole PDFs.
        EXPECT_TRUE(painted == drawn);
    }
}

// Frames, rules and texts share pens where they can; the page must look as it does with each
// item drawn with a pen of its own: flat ends on the rules, mitred corners on the frames, and
// each text in its colour whatever was drawn before it.
TEST(PrintLayout, FramesRulesAndTextsLookAsWhenEachIsDrawnWithItsOwnPen)
{
    const QColor grey(0x80, 0x80, 0x80);
    const QColor red(0xC0, 0x10, 0x10);
    const TextStyle black9{9, Face::Regular, Qt::black};
    MeasuredPage page;
    // The order is part of the test. Neighbours share a colour or width but need different pens,
    // such as a black frame followed by black rules of the same width, and a black text follows a
    // red frame, so a pen wrongly carried over changes the picture.
    page.items = {
        RectItem{QRectF(10, 10, 120, 40), 3, Qt::black, QColor(0xEE, 0xEE, 0xEE)},
        LineItem{{50, 10}, {50, 50}, 3, Qt::black},
        LineItem{{90, 10}, {90, 50}, 3, Qt::black},
        TextItem{{14, 30}, QStringLiteral("Frame and rules"), black9, {}},
        LineItem{{10, 60}, {130, 60}, 0.5, grey},
        TextItem{{14, 75}, QStringLiteral("Grey after a grey rule"), TextStyle{9, Face::Bold, grey}, {}},
        TextItem{{14, 90}, QStringLiteral("1200"), black9, {}},
        LineItem{{20, 100}, {120, 130}, 4, red},
        TextItem{{14, 145}, QStringLiteral("Red after a red rule"), TextStyle{10, Face::Regular, red}, {}},
        RectItem{QRectF(20, 150, 60, 20), 1, red, {}},
        TextItem{{24, 164}, QStringLiteral("Black in a red frame"), black9, {}},
        RectItem{QRectF(90, 150, 30, 20), 0, Qt::black, grey},
        LineItem{{140, 10}, {140, 170}, 2, Qt::black},
    };
    const QSizeF size(160, 180);
    // The two PDFs may set their pens in different places, so their bytes need not agree. They are
    // compared further down as rendered pictures.
    const QByteArray painted = pdfOf(size, [&](QPainter& painter) { paintPage(page, painter, 72); });
    const QByteArray ownPens = pdfOf(size, [&](QPainter& painter) {
        painter.save();
        painter.scale(1, 1);
        painter.setRenderHint(QPainter::Antialiasing, true);
        for (const Item& item : page.items) {
            if (const auto* text = std::get_if<TextItem>(&item)) {
                painter.setFont(PdfFontTheme::font(text->style, 72));
                painter.setPen(text->style.color);
                painter.drawText(text->baseline, text->text);
            } else if (const auto* line = std::get_if<LineItem>(&item)) {
                // With square caps a rule would run half its width past both ends: the slanted red
                // one, 4 wide, would grow by 2 points at each end.
                painter.setPen(QPen(line->color, line->width, Qt::SolidLine, Qt::FlatCap));
                painter.drawLine(line->from, line->to);
            } else if (const auto* rect = std::get_if<RectItem>(&item)) {
                // A default QColor is invalid and stands for no fill, as in the red frame around
                // the black text.
                if (rect->fill.isValid())
                    painter.fillRect(rect->rect, rect->fill);
                // A QPen of width 0 still draws a hairline in Qt, so a rectangle without a border
                // must skip the pen altogether.
                if (rect->border > 0) {
                    painter.setPen(QPen(rect->borderColor, rect->border, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
                    // drawRect would also fill the inside with the current brush. The fill has
                    // already been painted above.
                    painter.setBrush(Qt::NoBrush);
                    painter.drawRect(rect->rect);
                }
            }
        }
        painter.restore();
    });
    popplertest::PdfFile paintedFile(painted);
    popplertest::PdfFile ownPensFile(ownPens);
    for (int dpi : {96, 300}) {
        const QByteArray expected = popplertest::renderedPage(ownPensFile.path, dpi);
        // If rendering failed for both files, two empty pictures would match. A floor on the size
        // rules that out.
        ASSERT_GT(expected.size(), 1000) << dpi;
        EXPECT_TRUE(popplertest::renderedPage(paintedFile.path, dpi) == expected) << dpi;
    }
}

// Sets one row in each face and reads the font list of the PDF back. A face that fell back to
// another font would appear under a wrong name.
TEST(PrintLayout, EveryFontIsEmbeddedAndEachFaceIsNotoSans)
{
    ASSERT_TRUE(PdfFontTheme::load());
    Document doc = PdfFontTheme::newDocument(PageFormat::roll80mm());
    Page page;
    for (Face face : {Face::Regular, Face::Bold, Face::Italic, Face::BoldItalic})
        page.blocks.push_back(Row{{Cell::text(QStringLiteral("Face %1").arg(int(face)), TextStyle{10, face})}});
    doc.pages.push_back(page);
    popplertest::PdfFile file(writePdf(measure(doc)));
    const auto fonts = popplertest::fonts(file.path);
    // Four faces must give four font entries: fewer would mean that two faces ended up sharing a
    // font.
    ASSERT_EQ(fonts.size(), 4u);
    QStringList names;
    for (const auto& font : fonts) {
        EXPECT_TRUE(font.embedded) << font.name.toStdString();
        // A subset font carries a tag before its name, as in "ABCDEF+NotoSans-Bold". The part
        // after the plus sign is kept, and a name without a tag stays as it is.
        names << (font.name.contains(QLatin1Char('+')) ? font.name.section(QLatin1Char('+'), 1) : font.name);
    }
    // Sorted because the order in which the PDF lists its fonts is of no interest here.
    names.sort();
    EXPECT_EQ(names,
              (QStringList{QStringLiteral("NotoSans-Bold"), QStringLiteral("NotoSans-BoldItalic"),
                           QStringLiteral("NotoSans-Italic"), QStringLiteral("NotoSans-Regular")}));
}

// Lays out the same row twice, changing only what happens to the text that is too long, and holds
// both results to the edge of the cell.
TEST(PrintLayout, LongTextWrapsInsideItsCellOrElidesWhenAskedAndNeverOverlapsTheNextCell)
{
    const QString longName = QStringLiteral("Chicken tikka masala with extra garlic naan and raita on the side");
    struct Case {
        Overflow overflow;
        bool expectMoreLines;
    };
    for (const Case& c : {Case{Overflow::Wrap, true}, Case{Overflow::Elide, false}}) {
        Document doc = PdfFontTheme::newDocument(PageFormat::roll80mm());
        Row row = textRow(longName, QStringLiteral("750"));
        row.cells[0].overflow = c.overflow;
        // A minimum of 22 points is more than one line of this style needs, so the height check
        // for the wrapped text below shows that a row grows past its minimum.
        row.minHeight = 22;
        doc.pages.push_back(Page{{}, {row}, {}});
        const MeasuredDocument measured = measure(doc);
        const QStringList lines = testsupport::textLines(measured.pages[0]);
        EXPECT_EQ(lines.size() > 1, c.expectMoreLines) << lines.join(QLatin1Char('|')).toStdString();
        const QFontMetricsF fm(PdfFontTheme::font(style9()), &PdfFontTheme::pointDevice());
        for (const Item& item : measured.pages[0].items) {
            if (const auto* text = std::get_if<TextItem>(&item)) {
                // The reach of a text is its start plus its shaped width, which must end before
                // the box does. The box alone would not reveal text that spills out of it.
                EXPECT_LE(text->baseline.x() + fm.horizontalAdvance(text->text), text->box.right() + 1e-6)
                    << text->text.toStdString();
            }
        }
        if (c.overflow == Overflow::Wrap) {
            // The amount is read at the end of one of the wrapped lines. With it taken out, the
            // joined lines must give back the full name, so no word was lost, repeated or split.
            EXPECT_EQ(lines.join(QLatin1Char(' ')).remove(QStringLiteral(" 750")), longName);
            EXPECT_GT(measured.pageSize.height(), 22 + 2 * 5 * kPointsPerMm);
        } else {
            // U+2026 is the ellipsis character, which marks the place where the text was cut.
            EXPECT_TRUE(lines.first().contains(QChar(0x2026))) << lines.first().toStdString();
        }
    }
}

TEST(PrintLayout, CellPaddingKeepsEveryTextClearOfTheRulesOnBothSides)
{
    // A right-aligned cell beside a left-aligned one: without padding inside each cell the two
    // texts meet at the rule between them.
    constexpr double kPad = 6;
    Document doc = PdfFontTheme::newDocument(PageFormat::a4());
    Row row;
    // Equal shares, so the edges of the three columns can be worked out below. The first two cells
    // are the critical pair, since their texts are pushed towards the same rule.
    row.cells = {Cell::text(QStringLiteral("Refund"), style9(), 1, Align::Right),
                 Cell::text(QStringLiteral("Customer"), style9(), 1),
                 Cell::text(QStringLiteral("Long words wrap inside the padding of their cell"), style9(), 1)};
    row.columnRule = 0.5;
    row.cellPadX = kPad;
    doc.pages.push_back(Page{{}, {row}, {}});
    const MeasuredDocument measured = measure(doc);
    const double content = PageFormat::a4().contentWidth();
    // Three cells have two rules between them. The rules take their width from the content before
    // the rest is divided by three.
    const double cell = (content - 2 * row.columnRule) / 3;
    const QFontMetricsF fm(PdfFontTheme::font(style9()), &PdfFontTheme::pointDevice());
    int texts = 0;
    for (const Item& item : measured.pages[0].items) {
        const auto* text = std::get_if<TextItem>(&item);
        if (!text)
            continue;
        ++texts;
        // Measured from the left edge of the content, so that the first column starts at 0.
        const double left = text->baseline.x() - PageFormat::a4().margin;
        const double right = left + fm.horizontalAdvance(text->text);
        // One step is a cell and the rule after it. A text that starts 1.4 steps in belongs to
        // column 1, and the fraction is dropped.
        const int column = int(left / (cell + row.columnRule));
        const double cellLeft = column * (cell + row.columnRule);
        EXPECT_GE(left, cellLeft + kPad - 1e-6) << text->text.toStdString();
        EXPECT_LE(right, cellLeft + cell - kPad + 1e-6) << text->text.toStdString();
    }
    // The count also keeps the test from passing when the loop finds no text at all.
    EXPECT_GE(texts, 4); // the third cell wraps onto at least two lines
}

// Compares three views of the sheets: the rows put in, the measured pages and the text read from
// the PDF. All must agree on the content and on its order.
TEST(PrintLayout, PagedDocumentFlowsOntoNewSheetsWithHeaderAndFooterOnEachAndPdftotextReadsRowsInOrder)
{
    Document doc = PdfFontTheme::newDocument(PageFormat::a4());
    Page page;
    page.repeatedHeader = {Row{{Cell::text(QStringLiteral("HEADER"), TextStyle{12, Face::Bold})}}};
    page.footer = {Row{{Cell::text(QStringLiteral("FOOTER"), TextStyle{8}, 1, Align::Center)}}};
    // Enough rows to overflow a sheet: with more than 9 points of text and 4 of space each, 80 of
    // them need over 1040 points, while A4 is 841.89 high.
    for (int i = 0; i < 80; ++i)
        page.blocks.push_back(textRow(QStringLiteral("Row %1").arg(i), QString::number(1000 + i), 4));
    doc.pages.push_back(page);
    const MeasuredDocument measured = measure(doc);
    ASSERT_GE(measured.pages.size(), 2u);
    popplertest::PdfFile file(writePdf(measured));
    ASSERT_EQ(popplertest::pageCount(file.path), int(measured.pages.size()));
    // Counts rows across all sheets and is not reset at a new one, so a row lost or repeated at a
    // page break throws off the rows after it.
    int next = 0;
    for (int p = 1; p <= int(measured.pages.size()); ++p) {
        // Poppler counts pages from 1, the measured pages from 0, hence p here and p - 1 below.
        const QStringList lines = popplertest::textLines(file.path, p, p);
        // A header, at least one row and a footer. A sheet without rows is refused.
        ASSERT_GE(lines.size(), 3);
        EXPECT_EQ(lines.first(), QStringLiteral("HEADER"));
        EXPECT_EQ(lines.last(), QStringLiteral("FOOTER"));
        EXPECT_EQ(lines, testsupport::textLines(measured.pages[p - 1]));
        for (int i = 1; i < lines.size() - 1; ++i, ++next)
            EXPECT_EQ(lines[i], QStringLiteral("Row %1 %2").arg(next).arg(1000 + next));
    }
    // Every row was seen, the last being "Row 79 1079". Without this, rows missing at the end
    // would go unnoticed.
    EXPECT_EQ(next, 80);
}

// A page may keep more room above its content than at its sides and foot: the first line of every
// sheet starts at the top margin, the footer still ends at the bottom margin, and a roll grows by it.
TEST(PrintLayout, ATopMarginOfItsOwnMovesOnlyTheStartOfEachSheet)
{
    // Gives the top of the first item with exactly this text, or -1 if there is none. The expected
    // tops are all positive, so a missing text fails the comparison.
    const auto firstTop = [](const MeasuredPage& sheet, const QString& text) {
        for (const Item& item : sheet.items)
            if (const auto* t = std::get_if<TextItem>(&item); t && t->text == text)
                return t->box.top();
        return -1.0;
    };
    // Takes the lowest bottom edge among the matches, again -1 when nothing matches.
    const auto lastBottom = [](const MeasuredPage& sheet, const QString& text) {
        double bottom = -1;
        for (const Item& item : sheet.items)
            if (const auto* t = std::get_if<TextItem>(&item); t && t->text == text)
                bottom = std::max(bottom, t->box.bottom());
        return bottom;
    };
    const struct {
        const char* name;
        std::optional<double> top;
        double expectedTop;
    } cases[] = {{"the margin all round", std::nullopt, 36}, {"a top margin of its own", 40, 40}, {"a smaller one", 12, 12}};
    // Set from the first sheet of the first case and then kept, so the footers are compared across
    // sheets and also across the different top margins. A negative value means not set yet.
    double footerBottom = -1;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PageFormat format = PageFormat::a4();
        format.margin = 36;
        format.marginTop = c.top;
        // 595.28 less 36 on either side is 523.28, whatever the top margin is.
        EXPECT_DOUBLE_EQ(format.contentWidth(), 595.28 - 72) << "the sides keep their margin";
        Document doc = PdfFontTheme::newDocument(format);
        Page page;
        page.repeatedHeader = {Row{{Cell::text(QStringLiteral("HEADER"), TextStyle{12, Face::Bold})}}};
        page.footer = {Row{{Cell::text(QStringLiteral("FOOTER"), TextStyle{8}, 1, Align::Center)}}};
        for (int i = 0; i < 80; ++i)
            page.blocks.push_back(textRow(QStringLiteral("Row %1").arg(i), QString::number(1000 + i), 4));
        doc.pages.push_back(page);
        const MeasuredDocument measured = measure(doc);
        ASSERT_GE(measured.pages.size(), 2u);
        for (size_t p = 0; p < measured.pages.size(); ++p) {
            SCOPED_TRACE(p);
            EXPECT_NEAR(firstTop(measured.pages[p], QStringLiteral("HEADER")), c.expectedTop, 1e-9);
            const double bottom = lastBottom(measured.pages[p], QStringLiteral("FOOTER"));
            // The footer may reach down to 841.89 - 36 = 805.89 points and no further.
            EXPECT_LE(bottom, 841.89 - 36 + 1e-9);
            if (footerBottom < 0)
                footerBottom = bottom;
            EXPECT_NEAR(bottom, footerBottom, 1e-9) << "the foot does not move with the top";
        }

        PageFormat roll = PageFormat::roll80mm();
        roll.marginTop = c.top;
        Document slip = PdfFontTheme::newDocument(roll);
        Page one;
        one.blocks.push_back(textRow(QStringLiteral("Tea"), QStringLiteral("120")));
        slip.pages.push_back(one);
        const MeasuredDocument printed = measure(slip);
        ASSERT_EQ(printed.pages.size(), 1u);
        // Without a top margin of its own the roll falls back on its general margin, and the
        // expected growth is then 0.
        const double top = c.top.value_or(roll.margin);
        const double rowTop = firstTop(printed.pages[0], QStringLiteral("Tea"));
        EXPECT_NEAR(rowTop, top, 1e-9);
        // The same slip is measured again without its own top margin. This has to come after the
        // first measurement, which needs the value still set.
        slip.format.marginTop.reset();
        const double plainHeight = measure(slip).pageSize.height();
        // The roll's margin is 5 mm, about 14.17 points. A top of 40 makes it about 25.83 longer,
        // and a top of 12 about 2.17 shorter, so the difference may be negative.
        EXPECT_NEAR(printed.pageSize.height() - plainHeight, top - roll.margin, 1e-6) << "the roll grows by the difference";
    }
}

// A box's padding may differ per side and its corners be rounded; a text may be spaced out and
// its lines given a height of their own. What is measured follows each, and a rounded frame
// leaves its corners unpainted.
TEST(PrintLayout, ABoxsSidesAndCornersAndASpacedOrTallLineAreMeasuredAndDrawnAsGiven)
{
    // Lays the blocks out without margins, so positions on the page are offsets within the blocks.
    // The page is returned as a copy, since the measured document is gone once the lambda ends.
    const auto onePage = [](std::vector<Block> blocks) {
        Document doc = PdfFontTheme::newDocument(PageFormat{300, 0, 0});
        Page page;
        page.blocks = std::move(blocks);
        doc.pages.push_back(std::move(page));
        return measure(doc).pages.at(0);
    };
    const auto textsOf = [](const MeasuredPage& page) {
        std::vector<TextItem> out;
        for (const Item& item : page.items)
            if (const auto* t = std::get_if<TextItem>(&item))
                out.push_back(*t);
        return out;
    };
    const TextStyle plain{10, Face::Regular, Qt::black};

    // Sides of 20, 6, 18 and 9 inside a frame of 1, as wide as what it holds.
    Box box;
    // The values go left, top, right, bottom, as the checks below show: the text starts at 20 + 1
    // across and 6 + 1 down.
    box.sides = Box::Sides{20, 6, 18, 9};
    box.border = 1;
    box.fill = QColor(0x33, 0x66, 0x99);
    box.radius = 6;
    box.fitContent = true;
    box.blocks = {Row{{Cell::text(QStringLiteral("Hello"), plain)}}};
    const MeasuredPage boxed = onePage({makeBox(box)});
    const TextItem hello = textsOf(boxed).at(0);
    // The frame must be the first item, because later items are painted over earlier ones and its
    // fill would otherwise cover the text. The pointer refers into boxed, which has to stay alive
    // while it is used.
    const auto* frame = std::get_if<RectItem>(&boxed.items.front());
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->radius, 6);
    EXPECT_NEAR(hello.box.left(), 21, 1e-9);
    EXPECT_NEAR(hello.box.top(), 7, 1e-9);
    const double lineHeight = hello.box.height();
    // The rectangle runs along the middle of its border, so half the border, 0.5, is added to
    // reach the outer edge. A line of 12 points would put that edge at 7 + 12 + 9 + 1 = 29.
    EXPECT_NEAR(frame->rect.bottom() + 0.5, 7 + lineHeight + 9 + 1, 1e-6) << "the top, the line, the bottom and the frame";
    // The two sides alone take 38 points, so a wider frame leaves room for the word.
    EXPECT_GT(frame->rect.width(), 20 + 18);

    // Each character of a spaced text, digits too, is followed by its spacing: the run after it
    // starts that much later.
    for (const QString& word : {QStringLiteral("ABCD"), QStringLiteral("1234")}) {
        SCOPED_TRACE(word.toStdString());
        // The distance from the start of the word to the start of the "X" behind it, which is the
        // width the layout gave the word.
        const auto after = [&](double spacing) {
            TextStyle spaced = plain;
            spaced.letterSpacing = spacing;
            Cell cell{{printing::Run{word, spaced}, printing::Run{QStringLiteral("X"), plain}}};
            const auto texts = textsOf(onePage({Row{{cell}}}));
            return texts.at(1).baseline.x() - texts.at(0).baseline.x();
        };
        // Subtracting the unspaced distance cancels the width of the glyphs. What is left is the
        // spacing: four characters at 2 points make 8, the last character's share included.
        EXPECT_NEAR(after(2) - after(0), 4 * 2, 0.05);
    }

    // Lines 1.5 times the size high, however many the text wraps to.
    TextStyle tall = plain;
    tall.lineHeight = 1.5;
    const auto tallTexts =
        textsOf(onePage({Row{{Cell::text(QStringLiteral("a long line of words that wraps at least once here, and then goes on for a good while longer"), tall)}}}));
    // The second line is read by index below, so stop here if the text did not wrap.
    ASSERT_GE(tallTexts.size(), 2u);
    // A size of 10 times 1.5 gives 15 points. The tops of two lines must be the same 15 apart, so
    // nothing is added between them.
    EXPECT_NEAR(tallTexts[0].box.height(), 15, 1e-9);
    EXPECT_NEAR(tallTexts[1].box.top() - tallTexts[0].box.top(), 15, 1e-9);

    // Painted: a rounded frame leaves its corner as the page was, a square one fills it.
    for (const double radius : {0.0, 8.0}) {
        SCOPED_TRACE(radius);
        MeasuredPage page;
        page.items = {RectItem{QRectF(0, 0, 40, 40), 0, Qt::black, QColor(0x33, 0x66, 0x99), radius}};
        QImage image(40, 40, QImage::Format_ARGB32_Premultiplied);
        // A new QImage holds undefined pixels. White stands for the bare page.
        image.fill(Qt::white);
        QPainter painter(&image);
        paintPage(page, painter, 72);
        // Painting has to be finished before the pixels are read from the image.
        painter.end();
        EXPECT_EQ(image.pixelColor(20, 20), QColor(0x33, 0x66, 0x99));
        // The middle of pixel (0, 0) is about 10.6 points from the centre of an 8-point corner at
        // (8, 8), well outside the curve, so not even antialiasing tints it. With radius 0 the
        // fill reaches it.
        EXPECT_EQ(image.pixelColor(0, 0) == QColor(Qt::white), radius > 0);
    }
}

TEST(PrintLayout, RenderingOnAWorkerGivesAReadablePdf)
{
    Document doc = PdfFontTheme::newDocument(PageFormat::roll80mm(), QStringLiteral("bg"));
    doc.pages.push_back(Page{{}, {textRow(QStringLiteral("Tea"), QStringLiteral("120"))}, {}});
    // A render that gives no result becomes an empty array, which the next line reports instead of
    // a crash on a missing value.
    const QByteArray bytes = testsupport::await(renderPdfInBackground(doc)).value_or(QByteArray());
    ASSERT_FALSE(bytes.isEmpty());
    popplertest::PdfFile file(bytes);
    // Both cells stand on one line, so they are read back as a single text with a space between
    // them.
    EXPECT_EQ(popplertest::textLines(file.path), QStringList{QStringLiteral("Tea 120")});
}

TEST(PrivateFileWriter, NamesAreReducedToSafeCharactersAndStayInTheFolder)
{
    struct Case {
        QString stem;
        QString expectedName;
    };
    // A character that is not allowed becomes one underscore and runs are not merged: "../../"
    // turns into six, which follow the one already in the stem. The accented letters and the space
    // are replaced too, and an empty stem becomes "document".
    const Case cases[] = {
        {QStringLiteral("payslip_42"), QStringLiteral("payslip_42.pdf")},
        {QStringLiteral("payslip_../../etc/passwd"), QStringLiteral("payslip_______etc_passwd.pdf")},
        {QStringLiteral("/abs/path"), QStringLiteral("_abs_path.pdf")},
        {QStringLiteral("r\u00e9sum\u00e9 x"), QStringLiteral("r_sum__x.pdf")},
        {QString(), QStringLiteral("document.pdf")},
    };
    QTemporaryDir dir;
    for (const Case& c : cases) {
        const FileWriteResult result = writePdfFile(dir.path(), c.stem, QByteArrayLiteral("%PDF-1.4 x"));
        ASSERT_TRUE(result.ok()) << result.error.toStdString();
        EXPECT_EQ(QFileInfo(result.path).fileName(), c.expectedName);
        // The name alone does not show where the file went, so its folder is compared as well.
        EXPECT_EQ(QFileInfo(result.path).absolutePath(), QDir(dir.path()).absolutePath());
    }
    // Five stems with five different names must leave five files, so none replaced another.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 5);
}

TEST(PrivateFileWriter, AWriteThatCannotHappenIsReportedAndLeavesNoFileBehind)
{
    // Permissions do not stop root, so the failures are made by the file system's shape.
    QTemporaryDir dir;
    const QString notAFolder = dir.filePath(QStringLiteral("plain"));
    QFile plain(notAFolder);
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    // A folder already has the name the second case would write to, so no file can take its place.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("taken.pdf")));
    struct Case {
        QString folder;
        QString stem;
    };
    // In turn: a folder path that is really a file, a target name held by a folder, and an empty
    // folder path.
    for (const Case& c : {Case{notAFolder, QStringLiteral("a")}, Case{dir.path(), QStringLiteral("taken")},
                          Case{QString(), QStringLiteral("a")}}) {
        const FileWriteResult failed = writePdfFile(c.folder, c.stem, QByteArrayLiteral("bytes"));
        EXPECT_FALSE(failed.ok()) << c.folder.toStdString();
        EXPECT_FALSE(failed.error.isEmpty()) << c.folder.toStdString();
    }
    // Just the two entries made above may remain. A partly written file in this folder would show
    // up as a third.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              (QStringList{QStringLiteral("plain"), QStringLiteral("taken.pdf")}));
}

TEST(PrivateFileWriter, TemporaryFolderIsPrivateToTheUser)
{
    const QString folder = privateTemporaryFolder();
    ASSERT_FALSE(folder.isEmpty());
    // Only the bits for group and others are kept, and none may be set. Owner-only access (0700)
    // leaves nothing, whereas 0750 would leave read and execute for the group.
    EXPECT_EQ(QFileInfo(folder).permissions()
                  & (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteGroup | QFileDevice::WriteOther
                     | QFileDevice::ExeGroup | QFileDevice::ExeOther),
              QFileDevice::Permissions{});
    // Asking again must give the same folder, not a new one for each call.
    EXPECT_EQ(privateTemporaryFolder(), folder);
}

} // namespace print_layout_cases
