// Creating 1,000 list rows through the kit's delegates, against plain QListView text rows: from
// construction to the first shown frame, then teardown. The kit rows are an fw::ListModel painted
// by a row delegate with a picture from the image cache (through RowImagePainter), a name and a
// price; the skeleton rows are the same view painted by ShimmerRowDelegate. Each step times the
// plain rows and the kit rows side by side, and reports both and their ratio.
#include "app/core/ui/image_cache.h"
#include "app/custom_widgets/images/row_image_painter.h"
#include "app/custom_widgets/visuals/shimmer.h"
#include "framework/animation.h"
#include "framework/list_model.h"
#include "framework/row_delegate.h"

#include <QtCore/QBuffer>
#include <QtCore/QElapsedTimer>
#include <QtCore/QStringListModel>
#include <QtGui/QPainter>
#include <QtWidgets/QApplication>
#include <QtWidgets/QListView>

#include "bench_app.h"
#include "support/row_image_painter_probe.h"

#include <benchmark/benchmark.h>
#include <qcoro/qcorotask.h>

#include <memory>

namespace {

constexpr int kKitRows = 1000;
constexpr int kKitPictures = 24;
constexpr QSize kKitThumb(40, 40);

struct KitBenchRow {
    QString id;
    QString name;
    QString picture;
    qint64 priceMinor = 0;
    bool operator==(const KitBenchRow&) const = default;
};

// Inline pictures (as records carry them), decoded once into the image cache at the thumbnail size.
std::vector<QString> kitBenchPictures()
{
    static const std::vector<QString> pictures = [] {
        std::vector<QString> out;
        for (int i = 0; i < kKitPictures; ++i) {
            QImage image(120, 120, QImage::Format_RGB32);
            image.fill(QColor::fromHsv(i * 15, 160, 200));
            QByteArray png;
            QBuffer buffer(&png);
            buffer.open(QIODevice::WriteOnly);
            image.save(&buffer, "PNG");
            out.push_back(QStringLiteral("data:image/png;base64,") + QString::fromLatin1(png.toBase64()));
            const ImageSource source = ImageStorageUtils::resolveDisplaySource(out.back());
            QCoro::waitFor(ImageCache::instance().load(source, kKitThumb));
        }
        return out;
    }();
    return pictures;
}

std::vector<KitBenchRow> kitBenchRows()
{
    const std::vector<QString> pictures = kitBenchPictures();
    std::vector<KitBenchRow> rows;
    rows.reserve(kKitRows);
    for (int i = 0; i < kKitRows; ++i)
        rows.push_back({QStringLiteral("id-%1").arg(i), QStringLiteral("Dish number %1").arg(i),
                        pictures[size_t(i % kKitPictures)], qint64(100 + i % 900)});
    return rows;
}

class KitBenchDelegate : public fw::RowDelegate<KitBenchRow> {
public:
    explicit KitBenchDelegate(QListView* view) : fw::RowDelegate<KitBenchRow>(56), m_images(view, kKitThumb) {}

    // Pictures still loading (none when every row found its picture in the cache).
    int loadsPending() const { return RowImagePainterProbe::loadsPending(m_images); }

protected:
    void paintRow(QPainter* painter, const QStyleOptionViewItem& option, const KitBenchRow& row) const override
    {
        const QRect r = option.rect.adjusted(8, 0, -8, 0);
        const QRectF thumb(r.left(), r.center().y() - 20, 40, 40);
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        m_images.paint(*painter, thumb, row.picture, 6);
        painter->restore();
        const QRect text = r.adjusted(52, 0, 0, 0);
        drawElided(painter, text.adjusted(0, 0, -64, 0), row.name);
        drawElided(painter, text, QString::number(row.priceMinor), Qt::AlignRight | Qt::AlignVCenter);
    }

private:
    RowImagePainter m_images;
};

// Plain text rows: a string list model in a list view, shown.
qint64 kitBenchPlainNs(const QStringList& names)
{
    QElapsedTimer timer;
    timer.start();
    {
        QStringListModel model(names);
        QListView view;
        view.setUniformItemSizes(true);
        view.setModel(&model);
        view.resize(400, 600);
        view.show();
        view.repaint();
        QApplication::processEvents();
    }
    return timer.nsecsElapsed();
}

template <typename Build>
void kitBenchCompare(benchmark::State& state, Build build)
{
    benchApp();
    fw::setAnimationsEnabled(false);
    const std::vector<KitBenchRow> rows = kitBenchRows();
    QStringList names;
    for (const KitBenchRow& r : rows)
        names.append(r.name);
    qint64 plainTotal = 0;
    qint64 kitTotal = 0;
    for (auto _ : state) {
        plainTotal += kitBenchPlainNs(names);
        QElapsedTimer timer;
        timer.start();
        const bool ok = build(rows);
        const qint64 kit = timer.nsecsElapsed();
        if (!ok) {
            state.SkipWithError("the rows did not paint what they should");
            return;
        }
        kitTotal += kit;
        state.SetIterationTime(double(kit) / 1e9);
    }
    const double n = double(state.iterations());
    state.counters["plain_ms"] = plainTotal / n / 1e6;
    state.counters["kit_ms"] = kitTotal / n / 1e6;
    state.counters["ratio"] = plainTotal > 0 ? double(kitTotal) / double(plainTotal) : 0.0;
}

// Shows 1,000 kit rows painted by `Delegate` in one list view, to the first frame; returns what
// `done` says of the shown rows.
template <typename Delegate, typename Done>
bool kitShowRows(const std::vector<KitBenchRow>& rows, Done done)
{
    fw::ListModel<KitBenchRow> model([](const KitBenchRow& r) { return QVariant(r.name); });
    QListView view;
    Delegate delegate(&view);
    model.assign(rows);
    fw::setUpRowView(&view, &model, &delegate);
    view.resize(400, 600);
    view.show();
    view.repaint();
    QApplication::processEvents();
    return done(view, delegate);
}

void BM_KitRowsWithPictures1000(benchmark::State& state)
{
    kitBenchCompare(state, [](const std::vector<KitBenchRow>& rows) {
        return kitShowRows<KitBenchDelegate>(rows,
                                             [](QListView&, KitBenchDelegate& delegate) { return delegate.loadsPending() == 0; });
    });
}
BENCHMARK(BM_KitRowsWithPictures1000)->Unit(benchmark::kMillisecond)->UseManualTime();

void BM_KitSkeletonRows1000(benchmark::State& state)
{
    kitBenchCompare(state, [](const std::vector<KitBenchRow>& rows) {
        return kitShowRows<ShimmerRowDelegate>(
            rows, [](QListView& view, ShimmerRowDelegate&) { return view.model()->rowCount() == kKitRows; });
    });
}
BENCHMARK(BM_KitSkeletonRows1000)->Unit(benchmark::kMillisecond)->UseManualTime();

} // namespace

MORVESSA_WIDGET_BENCHMARK_MAIN()
