#include "app/core/printing/pdf_writer.h"

#include "app/core/compute/background_compute.h"
#include "app/core/printing/pdf_font_theme.h"

#include <QtCore/QBuffer>
#include <QtGui/QGlyphRun>
#include <QtGui/QPageSize>
#include <QtGui/QPaintEngine>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtGui/QPdfWriter>
#include <QtGui/QRawFont>

#include <array>
#include <cmath>
#include <map>
#include <optional>
#include <tuple>

namespace printing {
namespace {

constexpr qsizetype kMaxFigures = 32;

bool isFigures(const QString& text)
{
    if (text.isEmpty() || text.size() > kMaxFigures)
        return false;
    for (const QChar c : text)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

// Figures (rates, quantities, amounts) are most of a receipt's texts, and drawing a string
// shapes it again on the way to the page. A row of digits shapes to the face's own glyph of each
// digit at that glyph's advance (the measurer counts on the same, print_layout.cpp), so a figure
// is written to the page as those glyphs at those advances: the same glyphs at the same points
// as drawing the string, without shaping it.
class FigurePainter {
public:
    // Whether `text` was drawn; a face without a glyph for some digit is left to drawText.
    bool draw(QPainter& painter, const TextStyle& style, QPointF baseline, const QString& text)
    {
        if (!isFigures(text))
            return false;
        const Digits& digits = digitsOf(painter, style);
        if (!digits.complete)
            return false;
        // The text engine keeps positions in 64ths of a unit and cuts the start down to them
        // before adding the advances; the same sums give the same points.
        int x = int(baseline.x() * 64.0);
        const qsizetype count = text.size();
        for (qsizetype i = 0; i < count; ++i) {
            const size_t digit = size_t(text[i].unicode() - u'0');
            m_glyphs[size_t(i)] = digits.glyphs[digit];
            m_positions[size_t(i)] = QPointF(x / 64.0, baseline.y());
            x += digits.advances[digit];
        }
        m_run.setRawFont(digits.font);
        m_run.setRawData(m_glyphs.data(), m_positions.data(), int(count));
        painter.drawGlyphRun(QPointF(0, 0), m_run);
        return true;
    }

private:
    struct Digits {
        QRawFont font;
        std::array<quint32, 10> glyphs{};
        std::array<int, 10> advances{}; // in 64ths of a unit
        bool complete = false;
    };

    // The painter holds the style's font (paintPage sets it before any text of the style).
    const Digits& digitsOf(QPainter& painter, const TextStyle& style)
    {
        const auto key = std::tuple{qRound64(style.size * 1000), int(style.face)};
        auto found = m_digits.find(key);
        if (found != m_digits.end())
            return found->second;
        Digits digits;
        digits.font = QRawFont::fromFont(painter.font());
        const QList<quint32> glyphs = digits.font.glyphIndexesForString(QStringLiteral("0123456789"));
        const QList<QPointF> advances = digits.font.advancesForGlyphIndexes(glyphs);
        digits.complete = digits.font.isValid() && glyphs.size() == 10 && advances.size() == 10;
        for (qsizetype i = 0; digits.complete && i < 10; ++i) {
            digits.glyphs[size_t(i)] = glyphs[i];
            digits.advances[size_t(i)] = int(advances[i].x() * 64.0);
            digits.complete = glyphs[i] != 0;
        }
        return m_digits.emplace(key, std::move(digits)).first->second;
    }

    std::map<std::tuple<qint64, int>, Digits> m_digits;
    std::array<quint32, kMaxFigures> m_glyphs{};
    std::array<QPointF, kMaxFigures> m_positions{};
    QGlyphRun m_run;
};

// One pen for the lines and the frames: a line is a single open segment, which has no joins,
// and a frame a closed rectangle, which has no caps, so flat caps and mitred corners draw both
// as they are meant, and a table's frames and column rules share the pen instead of switching
// between two.
void setRulePen(QPainter& painter, const QColor& color, double width)
{
    const QPen& pen = painter.pen();
    if (pen.style() == Qt::SolidLine && pen.capStyle() == Qt::FlatCap && pen.joinStyle() == Qt::MiterJoin && pen.widthF() == width
        && pen.brush().style() == Qt::SolidPattern && pen.color() == color)
        return;
    painter.setPen(QPen(color, width, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
}

} // namespace

void paintPage(const MeasuredPage& page, QPainter& painter, double dpi)
{
    painter.save();
    painter.scale(dpi / 72.0, dpi / 72.0);
    painter.setRenderHint(QPainter::Antialiasing, true);
    // The painter is given a font only when the style changes: every font set anew is looked up
    // again for the device, and a page's texts run in few styles.
    std::optional<std::tuple<double, Face>> fontStyle;
    // Only the PDF writer is known to write a glyph run as it writes the shaped string.
    const QPaintEngine* engine = painter.paintEngine();
    std::optional<FigurePainter> figures;
    if (engine && engine->type() == QPaintEngine::Pdf)
        figures.emplace();
    for (const Item& item : page.items) {
        std::visit(
            [&](const auto& it) {
                using T = std::decay_t<decltype(it)>;
                if constexpr (std::is_same_v<T, TextItem>) {
                    if (it.text.isEmpty())
                        return;
                    if (const auto style = std::tuple{it.style.size, it.style.face}; fontStyle != style) {
                        painter.setFont(PdfFontTheme::font(it.style, dpi));
                        fontStyle = style;
                    }
                    // Text is filled with the pen's colour and nothing else of the pen; the
                    // pen of the rules just drawn serves when it has the text's colour, and the
                    // rules that follow need not set theirs again.
                    if (const QPen& pen = painter.pen();
                        pen.style() != Qt::SolidLine || pen.brush().style() != Qt::SolidPattern || pen.color() != it.style.color)
                        painter.setPen(it.style.color);
                    if (it.style.letterSpacing != 0) {
                        // Each character where the layout measured it.
                        const QFontMetricsF metrics(PdfFontTheme::font(it.style), &PdfFontTheme::pointDevice());
                        QPointF at = it.baseline;
                        for (const char32_t c : it.text.toUcs4()) {
                            const QString one = QString::fromUcs4(&c, 1);
                            painter.drawText(at, one);
                            at.rx() += spacedAdvance(metrics, it.style.letterSpacing, one);
                        }
                    } else if (!figures || !figures->draw(painter, it.style, it.baseline, it.text)) {
                        painter.drawText(it.baseline, it.text);
                    }
                } else if constexpr (std::is_same_v<T, LineItem>) {
                    setRulePen(painter, it.color, it.width);
                    painter.drawLine(it.from, it.to);
                } else if constexpr (std::is_same_v<T, RectItem>) {
                    if (it.radius > 0) {
                        QPainterPath shape;
                        shape.addRoundedRect(it.rect, it.radius, it.radius);
                        if (it.fill.isValid())
                            painter.fillPath(shape, it.fill);
                        if (it.border > 0) {
                            setRulePen(painter, it.borderColor, it.border);
                            painter.setBrush(Qt::NoBrush);
                            painter.drawPath(shape);
                        }
                        return;
                    }
                    if (it.fill.isValid())
                        painter.fillRect(it.rect, it.fill);
                    if (it.border > 0) {
                        setRulePen(painter, it.borderColor, it.border);
                        painter.setBrush(Qt::NoBrush);
                        painter.drawRect(it.rect);
                    }
                } else {
                    painter.drawImage(it.rect, it.image);
                }
            },
            item);
    }
    painter.restore();
}

namespace {

// Qt's PDF writer keeps page sizes in whole points, but a roll receipt is 226.77 points wide and
// exactly as tall as its content. The writer is given the sizes rounded up, the content is moved
// down by the rounding so it keeps its distance from the top edge, and the page boxes are then
// set to the exact sizes, written to the same number of bytes so no object offset moves.
QByteArray sameLengthNumber(double value, qsizetype length)
{
    QByteArray text = QByteArray::number(value, 'f', 6);
    while (text.size() < length)
        text.prepend('0');
    return text.size() == length ? text : QByteArray();
}

void setExactMediaBoxes(QByteArray& pdf, QSize whole, QSizeF exact)
{
    const QByteArray w = QByteArray::number(double(whole.width()), 'f', 6);
    const QByteArray h = QByteArray::number(double(whole.height()), 'f', 6);
    const QByteArray written = "/MediaBox [0 0 " + w + ' ' + h + ']';
    const QByteArray ew = sameLengthNumber(exact.width(), w.size());
    const QByteArray eh = sameLengthNumber(exact.height(), h.size());
    if (ew.isEmpty() || eh.isEmpty())
        return;
    pdf.replace(written, "/MediaBox [0 0 " + ew + ' ' + eh + ']');
}

} // namespace

QByteArray writePdf(const MeasuredDocument& document)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::WriteOnly) || document.pages.empty())
        return {};
    QPdfWriter writer(&buffer);
    writer.setResolution(72);
    writer.setCreator(QStringLiteral("Morvessa"));
    writer.setTitle(document.title);
    const QSizeF exact = document.pageSize;
    const QSize whole(int(std::ceil(exact.width() - 1e-9)), int(std::ceil(exact.height() - 1e-9)));
    writer.setPageSize(QPageSize(whole, QPageSize::Point, QString(), QPageSize::ExactMatch));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Point);
    QPainter painter;
    if (!painter.begin(&writer))
        return {};
    for (size_t i = 0; i < document.pages.size(); ++i) {
        if (i > 0 && !writer.newPage()) {
            painter.end();
            return {};
        }
        painter.save();
        painter.translate(0, whole.height() - exact.height());
        paintPage(document.pages[i], painter, writer.resolution());
        painter.restore();
    }
    if (!painter.end())
        return {};
    buffer.close();
    setExactMediaBoxes(bytes, whole, exact);
    return bytes;
}

QCoro::Task<QByteArray> renderPdfInBackground(Document document)
{
    auto work = [](Document doc) { return writePdf(measure(doc)); };
    auto running = compute::runOnWorker(std::move(work), std::move(document));
    QByteArray bytes = co_await std::move(running);
    co_return bytes;
}

} // namespace printing
