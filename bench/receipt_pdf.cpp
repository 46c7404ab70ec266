// A 40-line customer receipt to PDF (layout built, measured, painted, fonts embedded) against the
// anchor: the same 40 rows of text drawn with a bare QPainter on a QPdfWriter of the same size.
// Each iteration runs both, interleaved, so a busy machine slows them alike; the ratio is the
// figure to read. Beside them, the same receipt laid out once before the loop and only painted
// to PDF in each iteration (paint_ms, paint_ratio against the anchor): what painting and Qt's
// PDF writer cost without building and laying out the receipt. The receipt prints its heading
// and totals in the bold face, so its PDF embeds two faces where the anchor's embeds one.
#include <boost/json.hpp>

#include "app/core/printing/pdf_font_theme.h"
#include "app/core/printing/pdf_writer.h"
#include "app/core/printing/print_data_util.h"

#include <QtCore/QBuffer>
#include <QtCore/QElapsedTimer>
#include <QtGui/QPageSize>
#include <QtGui/QPainter>
#include <QtGui/QPdfWriter>

#include "bench_app.h"

#include <benchmark/benchmark.h>

namespace {

Order fortyLineOrder()
{
    Order order;
    order.id = QStringLiteral("bench");
    order.serialNo = 42;
    order.senderInfo.name = QStringLiteral("Saffron House");
    for (int i = 0; i < 40; ++i) {
        Product p;
        p.productName = QStringLiteral("Menu item number %1").arg(i);
        p.sellingPrice = 100 + i;
        p.selectedQuantity.set(1 + i % 3);
        order.cart.productsList.push_back(p);
    }
    return order;
}

QByteArray bareQPainter(const std::vector<printing::ReceiptLine>& lines, QSizeF size)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setResolution(72);
    writer.setPageSize(QPageSize(size.toSize(), QPageSize::Point, QString(), QPageSize::ExactMatch));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Point);
    QPainter painter(&writer);
    painter.setFont(printing::PdfFontTheme::font(printing::TextStyle{9}));
    double y = 20;
    for (const printing::ReceiptLine& line : lines) {
        painter.drawText(QPointF(14, y), line.name);
        painter.drawText(QPointF(110, y), QString::number(line.rate));
        painter.drawText(QPointF(150, y), QString::number(line.qty));
        painter.drawText(QPointF(190, y), QString::number(line.amount));
        y += 22;
    }
    painter.end();
    return bytes;
}

void BM_CustomerReceipt40LinesToPdf(benchmark::State& state)
{
    printing::PdfFontTheme::load();
    const Order order = fortyLineOrder();
    const printing::ReceiptBusiness business = printing::ReceiptBusiness::fromOrder(order, {});
    const std::vector<printing::ReceiptLine> lines = printing::PrintDataUtil::receiptLines(order);
    const printing::MeasuredDocument laidOut = printing::measure(printing::PrintDataUtil::customerReceipt(order, business));
    const QSizeF size = laidOut.pageSize;
    qint64 anchorTotal = 0;
    qint64 receiptTotal = 0;
    qint64 paintTotal = 0;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        benchmark::DoNotOptimize(bareQPainter(lines, size));
        const qint64 anchor = timer.nsecsElapsed();
        timer.restart();
        benchmark::DoNotOptimize(
            printing::writePdf(printing::measure(printing::PrintDataUtil::customerReceipt(order, business))));
        const qint64 receipt = timer.nsecsElapsed();
        timer.restart();
        benchmark::DoNotOptimize(printing::writePdf(laidOut));
        paintTotal += timer.nsecsElapsed();
        anchorTotal += anchor;
        receiptTotal += receipt;
        state.SetIterationTime(double(receipt) / 1e9);
    }
    const double n = double(state.iterations());
    state.counters["bare_qpainter_ms"] = anchorTotal / n / 1e6;
    state.counters["receipt_ms"] = receiptTotal / n / 1e6;
    state.counters["ratio"] = anchorTotal > 0 ? double(receiptTotal) / double(anchorTotal) : 0.0;
    state.counters["paint_ms"] = paintTotal / n / 1e6;
    state.counters["paint_ratio"] = anchorTotal > 0 ? double(paintTotal) / double(anchorTotal) : 0.0;
}

} // namespace

BENCHMARK(BM_CustomerReceipt40LinesToPdf)->Unit(benchmark::kMillisecond)->UseManualTime();

MORVESSA_WIDGET_BENCHMARK_MAIN();
