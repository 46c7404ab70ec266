// A large restaurant menu opening on the storefront: 2,000 products in 50 categories filed from
// the menu reply, the All tab selected with its first groups at once, the menu screen built and
// its first list painted; then the list scrolled through from top to bottom, one painted frame
// per step. Beside it, its anchor: the same 2,000 products as plain text rows in a plain list
// view (no filing, no groups, no cart counts, no painted cards), built, painted and scrolled the
// same way. Both run in one process, interleaved:
//   bench_storefront_menu_open --benchmark_enable_random_interleaving=true --benchmark_repetitions=5
// Counters, in milliseconds: first_paint_ms (from the reply's products to the first painted
// list), worst_frame_ms (the slowest scroll step, painted), ratio (first paint against the
// anchor's).
#include <boost/json.hpp>

#include "app/models/order_holders.h"
#include "app/modules/storefront/shared/controllers/storefront_source.h"
#include "app/modules/storefront/shared/controllers/vk_sfr_restaurants_items_listing_mob_controller.h"
#include "app/modules/storefront/web/views/storefront_menu_view.h"

#include "bench_app.h"

#include <benchmark/benchmark.h>

#include <QtCore/QElapsedTimer>
#include <QtCore/QStringListModel>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtWidgets/QListView>
#include <QtWidgets/QScrollBar>

namespace {

constexpr int kProducts = 2000;
constexpr int kCategories = 50;

const std::vector<Product>& menuProducts()
{
    static const std::vector<Product> products = [] {
        std::vector<Product> out;
        for (int i = 0; i < kProducts; ++i) {
            Product p = Product::empty();
            p.id = QStringLiteral("prd-%1").arg(i);
            p.productName = QStringLiteral("Menu item %1").arg(i);
            p.description = QStringLiteral("House special number %1 with a side").arg(i);
            p.sellingPrice = 200 + (i * 37) % 1500;
            p.categoryId = QStringLiteral("cat-%1").arg(i % kCategories);
            p.status = QStringLiteral("01");
            p.productType = QStringLiteral("G");
            p.approvalStatus = QStringLiteral("01");
            p.sellOnline = true;
            p.orderIndex = i;
            if (i % 5 == 0) {
                OptionGroup g;
                g.id = QStringLiteral("g%1").arg(i);
                g.title = QStringLiteral("Size");
                g.isRequired = true;
                OptionItem o;
                o.id = QStringLiteral("o%1").arg(i);
                o.name = QStringLiteral("Regular");
                g.options = {o};
                p.optionGroups = {g};
            }
            out.push_back(std::move(p));
        }
        return out;
    }();
    return products;
}

QHash<QString, QString> categoryNames()
{
    QHash<QString, QString> names;
    for (int c = 0; c < kCategories; ++c)
        names.insert(QStringLiteral("cat-%1").arg(c), QStringLiteral("Category %1").arg(c));
    return names;
}

void paint(QWidget* w)
{
    QImage image(w->size(), QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    w->render(&painter);
}

// Scrolls through the list one page at a time, painting each step; the slowest step.
double worstScrollFrame(QWidget* window, QListView* list)
{
    QScrollBar* bar = list->verticalScrollBar();
    double worst = 0;
    for (int at = 0; at <= bar->maximum(); at += std::max(1, bar->pageStep())) {
        QElapsedTimer frame;
        frame.start();
        bar->setValue(at);
        paint(window);
        worst = std::max(worst, double(frame.nsecsElapsed()) / 1e6);
    }
    return worst;
}

void BM_StorefrontMenuOpen(benchmark::State& state)
{
    auto source = std::make_shared<RestStorefrontSource>();
    Business business = Business::empty(BusinessConfigDefaults::builtIn());
    business.id = QStringLiteral("biz-bench");
    business.name = QStringLiteral("Bench Kitchen");
    double firstPaint = 0;
    double worstFrame = 0;
    int64_t groups = 0;
    for (auto _ : state) {
        OnlineOrderUtil::reset();
        QElapsedTimer wall;
        wall.start();
        auto controller = std::make_shared<VkSfrRestaurantsItemsListingMobController>(source, business, AreaInfo{});
        controller->updateProductList(menuProducts(), categoryNames());
        controller->onSubCategoryClick(ShopFromRestaurantBaseController::kAll, true);
        VkSfrRestaurantsItemsListingMobView view(controller);
        view.resize(1280, 800);
        view.show();
        paint(&view);
        firstPaint = double(wall.nsecsElapsed()) / 1e6;
        // The rest of the groups as the background append brings them, before scrolling.
        controller->groupProductsByCategory();
        groups = int64_t(controller->categoryGroups.value().size());
        worstFrame = worstScrollFrame(&view, view.findChild<QListView*>(QStringLiteral("menuList")));
        benchmark::DoNotOptimize(groups);
    }
    state.counters["first_paint_ms"] = firstPaint;
    state.counters["worst_frame_ms"] = worstFrame;
    state.counters["groups"] = double(groups);
}

void BM_StorefrontMenuOpenAnchor(benchmark::State& state)
{
    double firstPaint = 0;
    double worstFrame = 0;
    for (auto _ : state) {
        QElapsedTimer wall;
        wall.start();
        QStringList rows;
        rows.reserve(kProducts);
        for (const Product& p : menuProducts())
            rows << p.productName + QStringLiteral("  Rs. ") + QString::number(p.sellingPrice);
        QStringListModel model(rows);
        QListView view;
        view.setUniformItemSizes(true);
        view.setModel(&model);
        view.resize(1280, 800);
        view.show();
        paint(&view);
        firstPaint = double(wall.nsecsElapsed()) / 1e6;
        worstFrame = worstScrollFrame(&view, &view);
    }
    state.counters["first_paint_ms"] = firstPaint;
    state.counters["worst_frame_ms"] = worstFrame;
}

BENCHMARK(BM_StorefrontMenuOpen)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_StorefrontMenuOpenAnchor)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

MORVESSA_WIDGET_BENCHMARK_MAIN();
