#include "app/core/printing/pdf_writer.h"

#include "app/core/compute/background_compute.h"
#include "app/core/printing/pdf_font_theme.h"

#include <QtCore/QBuffer>
#include <QtGui/QPageSize>
#include <QtGui/QPainter>
#include <QtGui/QPdfWriter>

#include <cmath>
#include <optional>
#include <tuple>

namespace printing {

void paintPage(const MeasuredPage& page, QPainter& painter, double dpi)
{
    painter.save();
    painter.scale(dpi / 72.0, dpi / 72.0);
    painter.setRenderHint(QPainter::Antialiasing, true);
    // The painter is given a font only when the style changes: every font set anew is looked up
    // again for the device, and a page's texts run in few styles.
    std::optional<std::tuple<double, Face>> fontStyle;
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
                    painter.setPen(it.style.color);
                    painter.drawText(it.baseline, it.text);
                } else if constexpr (std::is_same_v<T, LineItem>) {
                    painter.setPen(QPen(it.color, it.width, Qt::SolidLine, Qt::FlatCap));
                    painter.drawLine(it.from, it.to);
                } else if constexpr (std::is_same_v<T, RectItem>) {
                    if (it.fill.isValid())
                        painter.fillRect(it.rect, it.fill);
                    if (it.border > 0) {
                        painter.setPen(QPen(it.borderColor, it.border, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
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
    auto running = compute::runInBackgroundCompute(std::move(work), std::move(document), compute::kBackgroundThreshold);
    QByteArray bytes = co_await std::move(running);
    co_return bytes;
}

} // namespace printing
