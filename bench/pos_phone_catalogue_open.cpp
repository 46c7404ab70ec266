// The phone layout's point-of-sale catalogue over 50,000 products in the local store (half simple,
// half with variations and options), beside the desktop catalogue grid in the same run, each
// opening alternately so a busy machine slows both alike. Milliseconds, from the start of the
// opening to the first paint of the catalogue with its first page of products:
//   phone_list_ms: the phone's list of cards in a 412 × 860 window;
//   phone_grid_ms: the phone's grid of tiles in the same window;
//   desk_grid_ms:  the desktop catalogue (categories beside the grid) in a 1280 × 800 window;
//   ratio:         the slower phone form over the desktop grid (the phone must stay within 2).
// Both sit over the catalogue controller the screens share, reading both passes from the store.
#include <boost/json.hpp>

#include "app/models/offline_order_util.h"
#include "app/modules/pos/item_listings/widgets/pos_catalogue_body.h"
#include "app/modules/pos/item_listings/widgets/pos_catalogue_grid.h"
#include "app/modules/pos/mobile/widgets/pos_mob_catalogue_list.h"
#include "app/modules/pos/shared/controllers/point_of_sale_select_items_listing_base_controller.h"
#include "app/modules/pos/shared/controllers/pos_catalogue_tile_model.h"
#include "framework/async.h"
#include "framework/registry.h"

#include "bench_app.h"
#include "pos_catalogue_bench_support.h"

#include <benchmark/benchmark.h>

#include <QtCore/QElapsedTimer>
#include <QtWidgets/QVBoxLayout>

#include <functional>
#include <optional>

namespace {

using benchpos::kBusiness;
using benchpos::spinUntil;

benchfixture::CatalogueDb& mixedCatalogue()
{
    static benchfixture::CatalogueDb db = [] {
        benchfixture::CatalogueDb fresh;
        const std::string reply = "{\"items\":[" + benchfixture::catalogueProductRows(benchpos::kProducts) + "]}";
        auto delta = PosCatalogPayload::decodeCatalog(boost::json::parse(reply));
        std::vector<Product> products = delta.value ? delta.value->products : std::vector<Product>{};
        for (size_t i = 0; i < products.size(); i += 2) {
            products[i].variations = {};
            products[i].optionGroups.clear();
        }
        benchfixture::storeOver(*fresh.db)->ensurePayloadVersion(kBusiness);
        benchfixture::storeOver(*fresh.db)->mergeDelta(kBusiness, {}, products, true, {},
                                                       QStringLiteral("2026-03-01T10:00:00.000Z"));
        return fresh;
    }();
    return db;
}

// Records when a widget was first sent a paint while `ready` held.
class FirstPaint final : public QObject {
public:
    FirstPaint(QWidget* watched, const QElapsedTimer& since, std::function<bool()> ready)
        : m_since(since),
          m_ready(std::move(ready))
    {
        watched->installEventFilter(this);
    }
    std::optional<double> ms;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && !ms && m_ready())
            ms = double(m_since.nsecsElapsed()) / 1e6;
        return false;
    }

private:
    const QElapsedTimer& m_since;
    std::function<bool()> m_ready;
};

enum class Form { phoneList, phoneGrid, deskGrid };

// One opening of a form, to its first painted page.
double openToFirstPaint(const std::shared_ptr<PosCatalogueSource>& source, Form form, size_t& shownRows)
{
    QElapsedTimer timer;
    timer.start();
    OfflineOrderUtilTest::getInstance()->clear();
    auto controller = std::make_shared<PointOfSaleSelectItemsListingBaseController>(source, nullptr);
    controller->start();
    controller->initValues();
    fw::Rx<QString> mode{pos_catalogue::kGridMode};
    fw::Rx<int> currentPage{0};
    fw::Rx<int> rowsPerPage{10};
    pos_catalogue::Actions actions;
    actions.plusClick = [c = controller.get()](const PosCatalogueRowPtr& row) { c->addToCart(row); };
    actions.pillPlusClick = [c = controller.get()](const Product& line) { c->increaseLine(line.id); };
    auto window = std::make_unique<QWidget>();
    auto* layout = new QVBoxLayout(window.get());
    std::unique_ptr<PosCatalogueTileModel> tiles;
    QAbstractItemView* view = nullptr;
    if (form == Form::deskGrid) {
        window->resize(1280, 800);
        PosCatalogueBody::Wiring wiring;
        wiring.controller = controller;
        wiring.displayMode = &mode;
        wiring.categoryClick = [c = controller.get()](const QString& id) { c->selectSubCategory(id); };
        wiring.actions = actions;
        auto* body = new PosCatalogueBody(std::move(wiring), {currentPage, rowsPerPage}, window.get());
        layout->addWidget(body);
        view = body->grid()->view();
    } else {
        window->resize(412, 860);
        tiles = std::make_unique<PosCatalogueTileModel>(controller);
        if (form == Form::phoneList) {
            auto* list = new PosMobCatalogueList(controller, tiles.get(), {currentPage, rowsPerPage}, actions, window.get());
            layout->addWidget(list);
            view = list->view();
        } else {
            auto* grid =
                new PosCatalogueGrid(controller, tiles.get(), {currentPage, rowsPerPage}, actions, nullptr, window.get());
            layout->addWidget(grid);
            view = grid->view();
        }
    }
    window->show();
    QAbstractItemModel* shown = view->model();
    FirstPaint painted(view->viewport(), timer, [shown] { return shown->rowCount() > 0; });
    bool loaded = false;
    fw::spawn(controller->fetchDataFromServer([&loaded](bool) { loaded = true; }), QStringLiteral("bench.open"));
    spinUntil([&] { return loaded && painted.ms.has_value(); });
    shownRows = size_t(shown->rowCount());
    const double ms = *painted.ms;
    window.reset();
    tiles.reset();
    controller->close();
    return ms;
}

void BM_PhoneCatalogueOpenToFirstPaintedPage(benchmark::State& state)
{
    fw::Registry::instance().put<SessionView>(benchpos::cashierSession());
    auto source = std::make_shared<benchpos::StoreSource>(benchfixture::storeOver(*mixedCatalogue().db));
    // A later opening: an earlier one has read the store (nothing reads it before the first opening;
    // bench_pos_catalogue_open times that one).
    (void)source->openCached(kBusiness);
    double phoneList = 0, phoneGrid = 0, desk = 0;
    size_t listRows = 0, gridRows = 0, deskRows = 0;
    for (auto _ : state) {
        desk += openToFirstPaint(source, Form::deskGrid, deskRows);
        phoneList += openToFirstPaint(source, Form::phoneList, listRows);
        phoneGrid += openToFirstPaint(source, Form::phoneGrid, gridRows);
    }
    fw::Registry::instance().remove<SessionView>({}, fw::Registry::RemoveMode::Force);
    if (listRows == 0 || gridRows == 0 || deskRows == 0) {
        state.SkipWithError("a form painted no product");
        return;
    }
    const auto n = double(state.iterations());
    state.counters["phone_list_ms"] = phoneList / n;
    state.counters["phone_grid_ms"] = phoneGrid / n;
    state.counters["desk_grid_ms"] = desk / n;
    state.counters["ratio"] = std::max(phoneList, phoneGrid) / desk;
    state.counters["page_rows"] = double(listRows);
}

} // namespace

BENCHMARK(BM_PhoneCatalogueOpenToFirstPaintedPage)->Unit(benchmark::kMillisecond)->Iterations(3);

MORVESSA_WIDGET_BENCHMARK_MAIN()
