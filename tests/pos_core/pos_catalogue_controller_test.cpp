// The catalogue controller: the sale survives every catalogue pass, loads fall back as they
// should, taps respect stock and time deals, and pills follow the virtual clock.
#include "pos_catalogue_test_support.h"
#include "app/core/constants/translation_keys.h"
#include "app/core/utils/business_date_time.h"

#include "app/modules/pos/shared/controllers/pos_catalogue_tile_model.h"
#include "framework/work_pool.h"

#include <QtCore/QThreadPool>
#include <QtTest/QAbstractItemModelTester>

#include <functional>
#include <map>

using namespace poscatalogue_test;

namespace {

// A time deal open from 08:58 to 08:59 every day of the year, in local time.
Product timeDeal()
{
    Product p = product(QStringLiteral("td"), QStringLiteral("Happy hour"), 150);
    p.isTimeDealProduct = true;
    boost::json::array days;
    for (const char* day : {"monday", "tuesday", "wednesday", "thursday", "friday", "saturday", "sunday"})
        days.push_back(boost::json::object{{"day", day}, {"enabled", true}, {"fromTime", "08:58"}, {"toTime", "08:59"}});
    // The window is one minute long, so a test chooses open or closed by its clock: 08:58:30 is
    // inside, 12:00 is outside.
    p.timeDealSchedule = TimeDealSchedule::fromMap(
        boost::json::object{{"startDate", "2026-01-01"}, {"endDate", "2026-12-31"}, {"days", std::move(days)}});
    return p;
}

// An order on hold with two lines that differ from the catalogue: coffee at 280 where the
// catalogue asks 300 or more, and a product it does not have. The tests use it to see that
// resuming takes the order's values.
Order resumedOrder()
{
    Order order = Order::empty();
    order.id = QStringLiteral("ord-7");
    Product coffee = product(QStringLiteral("p1"), QStringLiteral("Coffee"), 280);
    coffee.selectedQuantity.set(1);
    Product gone; // a thin line of a product the catalogue no longer has
    gone.id = QStringLiteral("gone");
    gone.productName = QStringLiteral("Old special");
    gone.status = QStringLiteral("02");
    gone.sellingPrice = 90;
    gone.selectedQuantity.set(2);
    order.cart.productsList = {coffee, gone};
    return order;
}

// One way to start the sale, resumed or empty, the taps made before the fresh pass, and the
// quantities that must be left at the end.
struct PassRow {
    const char* name;
    bool resumed;
    int tapsOnCoffee;
    std::map<QString, int64_t> expected;
};

class SaleAcrossPasses : public CatalogueBench, public testing::WithParamInterface<PassRow> {};

// The workers idle and what they handed back taken in (the index of a list lands a turn after).
bool workersSettled()
{
    // One wait is not enough: handling the events of a finished job may start another job. Each
    // turn waits for an idle pool and then delivers what came back; a pool that stays busy gives
    // false.
    for (int turn = 0; turn < 3; ++turn) {
        if (!testsupport::waitUntil([] { return fw::workPool().activeThreadCount() == 0; }))
            return false;
        QCoreApplication::processEvents();
    }
    return true;
}

TEST_P(SaleAcrossPasses, SurvivesTheFreshPassAndThreeTimeDealTicks)
{
    const PassRow& row = GetParam();
    // The time deals' windows are the business's hours.
    clock->setNow(QDateTime(QDate(2026, 3, 2), QTime(8, 58, 30), BusinessDateTime::defaultBusinessZone()).toUTC());
    source->subCategories = {subCategory(QStringLiteral("s1"), 1), subCategory(QStringLiteral("s2"), 2)};
    source->cached = {product(QStringLiteral("p1"), QStringLiteral("Coffee"), 300),
                      product(QStringLiteral("p2"), QStringLiteral("Tea"), 200),
                      product(QStringLiteral("p3"), QStringLiteral("Cake"), 500, QStringLiteral("s2")), timeDeal()};
    source->fresh = source->cached;
    // The first entry is coffee. The price change makes the fresh pass differ from the cached one,
    // so it has a reason to touch a product already in the sale.
    source->fresh[0].sellingPrice = 320; // the fresh catalogue changed a price meanwhile
    // Holds back the fresh answer until the test completes the gate, which leaves time to tap on
    // the cached catalogue.
    source->freshGate = std::make_shared<fw::Completer<bool>>();
    PosCatalogueRouteArguments arguments;
    if (row.resumed) {
        arguments.isResumeOrderData = true;
        arguments.order = resumedOrder();
    }
    open(arguments);

    int loaded = 0;
    // Started without waiting, since the load cannot finish before the gate opens further down.
    fw::spawn(controller->fetchDataFromServer([&loaded](bool) { ++loaded; }), QStringLiteral("test.load"));
    // The fresh request has been made and is now held at the gate, so the tiles below come from
    // the cached pass.
    ASSERT_TRUE(testsupport::waitUntil([&] { return source->freshCalls == 1; }));
    ASSERT_TRUE(tile(QStringLiteral("td"))) << "the time deal is open at the cached pass";
    for (int i = 0; i < row.tapsOnCoffee; ++i)
        ASSERT_TRUE(controller->addToCart(tile(QStringLiteral("p1"))));
    // Kept to compare later: the sale must still hold this same field object after the passes, as
    // a new one would cut off the field on the screen. Both rows have coffee in the sale by now,
    // so the lookup finds it.
    const auto coffeeField = *sale()->quantityControllers.find(QStringLiteral("p1"));
    controller->selectSubCategory(QStringLiteral("s2")); // the cashier's tab outlives the passes

    source->freshGate->complete(true);
    ASSERT_TRUE(testsupport::waitUntil([&] { return loaded == 1; }));
    // The ticks carry the clock from 08:58:30 beyond the end of the deal's window, which the check
    // of its tile below depends on.
    for (int tick = 0; tick < 3; ++tick) {
        clock->advance(PointOfSaleSelectItemsListingBaseController::kTimeDealRefresh);
        QCoreApplication::processEvents();
    }

    EXPECT_EQ(saleQuantities(), row.expected);
    // The field must show what the line holds, also for the resumed product that was never tapped.
    for (const auto& [id, quantity] : row.expected)
        EXPECT_EQ(fieldText(id), QString::number(quantity)) << id.toStdString();
    EXPECT_EQ(*sale()->quantityControllers.find(QStringLiteral("p1")), coffeeField) << "the screen's field stays the line's";
    EXPECT_FALSE(coffeeField->isDisposed());
    EXPECT_EQ(controller->selectedSubCategoryId.value(), QStringLiteral("s2"));
    // The s2 tab chosen above holds only its own products, so the tiles are looked for under the
    // tab of all products.
    controller->selectSubCategory(OfflineOrderUtilTest::kAllSubCategories);
    EXPECT_FALSE(tile(QStringLiteral("td"))) << "the time deal left once its window closed";
    EXPECT_EQ(controller->getItemCartCount(tile(QStringLiteral("p1"))->front()), row.expected.at(QStringLiteral("p1")));
    if (row.resumed) {
        EXPECT_TRUE(tile(QStringLiteral("gone"))) << "a resumed line the catalogue lacks keeps its tile";
    }

    // One more tap after the passes: the subtotal is the sum of the lines as they stand.
    ASSERT_TRUE(controller->addToCart(tile(QStringLiteral("p2"))));
    // Added up from the lines themselves and not from fixed prices, so the check holds whether
    // coffee stands at 280, 300 or 320. What matters is that subtotal and lines agree.
    int64_t lines = 0;
    for (const auto& [id, line] : sale()->selectedProducts)
        lines += line.selectedQuantity.value() * line.sellingPrice;
    EXPECT_EQ(sale()->currentOrder.value().cart.productsTotalAmount, lines);
}

// Two taps on an empty sale give 2 coffees. The resumed order brings 1 and one tap adds 1, again
// 2, while its other line stays at 2 through every pass.
INSTANTIATE_TEST_SUITE_P(
    Rows, SaleAcrossPasses,
    testing::Values(PassRow{"TappedSale", false, 2, {{QStringLiteral("p1"), 2}}},
                    PassRow{"ResumedSaleEditedOnce", true, 1, {{QStringLiteral("p1"), 2}, {QStringLiteral("gone"), 2}}}),
    [](const testing::TestParamInfo<PassRow>& info) { return std::string(info.param.name); });

// The state of the cache and the server, and what the cashier must see from them. The two sources
// use different ids, c1 and f1, so the ids shown tell which one won.
struct LoadRow {
    const char* name;
    bool cached;
    bool freshFails;
    bool freshEmpty;
    bool forceFullSync;
    int loadedCalls;
    int cachedPassesBeforeFresh; // 1 when the cached rows were shown before the fresh request
    QStringList shownIds;
    int noProductDialogs;
};

class CatalogueLoad : public CatalogueBench, public testing::WithParamInterface<LoadRow> {};

TEST_P(CatalogueLoad, FallsBackToTheCacheAndCallsOnLoadedOnce)
{
    const LoadRow& row = GetParam();
    if (row.cached)
        source->cached = {product(QStringLiteral("c1"), QStringLiteral("Cached"), 100)};
    if (!row.freshEmpty)
        source->fresh = {product(QStringLiteral("f1"), QStringLiteral("Fresh"), 100)};
    // The gate below is used for failures too: the fresh request fails only after the cached rows
    // could be checked.
    source->freshFails = row.freshFails;
    source->freshGate = std::make_shared<fw::Completer<bool>>();
    open();
    int loaded = 0;
    fw::spawn(controller->fetchDataFromServer([&loaded](bool) { ++loaded; }, row.forceFullSync), QStringLiteral("test.load"));
    ASSERT_TRUE(testsupport::waitUntil([&] { return source->freshCalls == 1; }));
    // Works as a count of passes because the cache holds a single product: one row if it was
    // shown, none if there was nothing to show.
    EXPECT_EQ(controller->visibleRows.size(), static_cast<size_t>(row.cachedPassesBeforeFresh));
    source->freshGate->complete(true);
    // Waits for the loading flag and not for the callback, because two of the rows expect the
    // callback never to come.
    ASSERT_TRUE(testsupport::waitUntil([&] { return !controller->isLoading.value(); }));
    QCoreApplication::processEvents();
    EXPECT_EQ(loaded, row.loadedCalls);
    EXPECT_EQ(visibleIds(), row.shownIds);
    EXPECT_EQ(host->noProductDialogs, row.noProductDialogs);
}

// The callback is expected once if something could be shown, even when the cache and then the
// fresh list were both shown, and not at all otherwise. A failed request without a cache opens no
// dialog, as it says nothing about the catalogue; only a successful empty answer offers the first
// product.
INSTANTIATE_TEST_SUITE_P(
    Rows, CatalogueLoad,
    testing::Values(LoadRow{"CachedThenFresh", true, false, false, false, 1, 1, {QStringLiteral("f1")}, 0},
                    LoadRow{"FailedFreshKeepsTheCache", true, true, false, false, 1, 1, {QStringLiteral("c1")}, 0},
                    LoadRow{"FailedFreshWithoutCacheStopsLoading", false, true, false, false, 0, 0, {}, 0},
                    LoadRow{"ForcedFullSyncShowsTheCacheFirst", true, false, false, true, 1, 1, {QStringLiteral("f1")}, 0},
                    LoadRow{"FailedFullSyncKeepsTheCache", true, true, false, true, 1, 1, {QStringLiteral("c1")}, 0},
                    LoadRow{"EmptyCatalogueOffersTheFirstProduct", false, false, true, false, 0, 0, {}, 1}),
    [](const testing::TestParamInfo<LoadRow>& info) { return std::string(info.param.name); });

// One tap on coffee: its stock and kind, the lines already in the sale, and the lines, toasts and
// popups afterwards. A refusal leaves the lines as they were.
struct TapRow {
    const char* name;
    int64_t stock;
    bool timeDealClosed;
    bool withOptionGroups;
    std::map<QString, int64_t> before; // lines already in the sale
    std::map<QString, int64_t> after;
    QStringList toasts;
    size_t popups;
};

class TapOnCoffee : public CatalogueBench, public testing::WithParamInterface<TapRow> {};

TEST_P(TapOnCoffee, AddsOneUnitOrRefusesWithTheRightText)
{
    const TapRow& row = GetParam();
    // Switches the stock check on for the bench; the rows that expect a refusal for stock rely on
    // it.
    enforceStock();
    clock->setNow(QDateTime(QDate(2026, 3, 2), QTime(12, 0), Qt::LocalTime).toUTC());
    Product coffee = product(QStringLiteral("p1"), QStringLiteral("Coffee"), 300);
    coffee.stock = row.stock;
    // One empty group is enough to make this a product with options; the tap must then open the
    // popup and add nothing.
    if (row.withOptionGroups)
        coffee.optionGroups.push_back(OptionGroup{});
    // The second id, p12, begins with p1, so a lookup that compared only the start of an id would
    // mix up the two products.
    source->fresh = {coffee, product(QStringLiteral("p12"), QStringLiteral("Coffee beans"), 900)};
    open();
    ASSERT_EQ(load(), 1);
    PosCatalogueRowPtr tapped = tile(QStringLiteral("p1"));
    ASSERT_TRUE(tapped);
    if (row.timeDealClosed) {
        // The tile was shown while the deal was open; the tap comes after its window closed.
        Product closed = timeDeal();
        // Takes the coffee's id and keeps the tile's own flags, so the tapped row differs from the
        // shown one only in the product it carries.
        closed.id = QStringLiteral("p1");
        tapped = std::make_shared<const PosCatalogueRow>(std::vector<Product>{closed}, tapped->isList, tapped->baseId);
    }
    // Lines are put in directly and not by tapping, which allows a full stock or an options line
    // without passing the checks under test. Each is a copy of coffee under another id and
    // quantity.
    for (const auto& [id, quantity] : row.before) {
        Product line = coffee;
        line.id = id;
        line.selectedQuantity.set(quantity);
        sale()->selectedProducts.insert(id, line);
    }
    // The answer is not looked at: sale, toasts and popups together show what the tap did.
    controller->addToCart(tapped);
    EXPECT_EQ(saleQuantities(), row.after);
    EXPECT_EQ(toasts, row.toasts);
    EXPECT_EQ(host->popups.size(), row.popups);
}

// The id of a line of coffee with options chosen: the product's id, _opt_ and a suffix. It is a
// separate line in the sale but draws on the stock of p1.
const QString kOptionsLine = QStringLiteral("p1_opt_0a1b2c3d");

// With 4 in stock, 2 plain and 2 with options leave nothing, so the fifth is refused although
// neither line alone reaches 4. With 9 in stock, a plain tap beside an options line starts its own
// p1 line at 1 and leaves the options line at 1.
INSTANTIATE_TEST_SUITE_P(
    Rows, TapOnCoffee,
    testing::Values(TapRow{"FirstUnit", 5, false, false, {}, {{QStringLiteral("p1"), 1}}, {}, 0},
                    TapRow{"NoStockRefusesTheFirstTap", 0, false, false, {}, {}, {QStringLiteral("Coffee is out of stock.")}, 0},
                    TapRow{"SixthOfFiveRefused",
                           5,
                           false,
                           false,
                           {{QStringLiteral("p1"), 5}},
                           {{QStringLiteral("p1"), 5}},
                           {QStringLiteral("Only 5 in stock for Coffee.")},
                           0},
                    TapRow{"PlainAndOptionsLinesDrawOnOneStock",
                           4,
                           false,
                           false,
                           {{QStringLiteral("p1"), 2}, {kOptionsLine, 2}},
                           {{QStringLiteral("p1"), 2}, {kOptionsLine, 2}},
                           {QStringLiteral("Only 4 in stock for Coffee.")},
                           0},
                    TapRow{"OptionsLineStaysOnItsOwnLine",
                           9,
                           false,
                           false,
                           {{kOptionsLine, 1}, {QStringLiteral("p12"), 3}},
                           {{QStringLiteral("p1"), 1}, {kOptionsLine, 1}, {QStringLiteral("p12"), 3}},
                           {},
                           0},
                    TapRow{"ClosedTimeDealRefused",
                           5,
                           true,
                           false,
                           {},
                           {},
                           {PointOfSaleSelectItemsListingBaseController::kTimeDealClosedText},
                           0},
                    TapRow{"ProductWithOptionsOpensThePopup", 5, false, true, {}, {}, {}, 1}),
    [](const testing::TestParamInfo<TapRow>& info) { return std::string(info.param.name); });

TEST_F(CatalogueBench, PillStaysTwoSecondsAfterTheLastTap)
{
    source->fresh = {product(QStringLiteral("p1"), QStringLiteral("Coffee"), 300)};
    open();
    ASSERT_EQ(load(), 1);
    QStringList changed;
    auto subscription = controller->cartChanged.connect([&changed](const QString& id) { changed << id; });
    // An id without an entry counts as not shown, the same as an entry that is false.
    auto visible = [&] {
        const bool* shown = controller->pillVisible.find(QStringLiteral("p1"));
        return shown && *shown;
    };
    ASSERT_TRUE(controller->addToCart(tile(QStringLiteral("p1"))));
    // The second tap comes at 1.5 s and starts the two seconds again, so the pill must last until
    // 3.5 s. With the first tap's timer still in force it would be gone at 2 s.
    clock->advance(fw::Millis(1500));
    ASSERT_TRUE(controller->addToCart(tile(QStringLiteral("p1"))));
    clock->advance(fw::Millis(1900));
    EXPECT_TRUE(visible()) << "3.4 s after the first tap, 1.9 s after the second";
    clock->advance(fw::Millis(100));
    EXPECT_FALSE(visible());
    EXPECT_EQ(changed, (QStringList{QStringLiteral("p1"), QStringLiteral("p1")}));
    // Two units at 300, and below one recalculation for each of the two taps.
    EXPECT_EQ(controller->cartTotalText.value(), QStringLiteral("600"));
    EXPECT_EQ(host->recalculations, 2);
}

TEST_F(CatalogueBench, ALaterProductOfAnIdIsTheOneSoldInThePlaceTheIdWasFirstMet)
{
    // The two products with id p1 differ in name and price, so the checks can tell which one was
    // kept and which place it took.
    source->fresh = {product(QStringLiteral("p1"), QStringLiteral("Coffee"), 280),
                     product(QStringLiteral("p2"), QStringLiteral("Tea"), 200),
                     product(QStringLiteral("p1"), QStringLiteral("Coffee large"), 300)};
    open();
    ASSERT_EQ(load(), 1);
    EXPECT_EQ(visibleIds(), (QStringList{QStringLiteral("p1"), QStringLiteral("p2")}));
    ASSERT_TRUE(controller->addToCart(tile(QStringLiteral("p1"))));
    const Product* line = sale()->selectedProducts.find(QStringLiteral("p1"));
    ASSERT_TRUE(line);
    EXPECT_EQ(line->productName, QStringLiteral("Coffee large"));
    // 300 is the later product's price; 280 would mean the first one was sold.
    EXPECT_EQ(controller->cartTotalText.value(), QStringLiteral("300"));
}

TEST_F(CatalogueBench, ResumedLineKeepsItsOwnPriceAndThinLinesAreNormalised)
{
    source->fresh = {product(QStringLiteral("p1"), QStringLiteral("Coffee"), 300)};
    PosCatalogueRouteArguments arguments;
    arguments.isResumeOrderData = true;
    arguments.order = resumedOrder();
    open(arguments);
    ASSERT_EQ(load(), 1);
    const Product* coffee = sale()->selectedProducts.find(QStringLiteral("p1"));
    const Product* gone = sale()->selectedProducts.find(QStringLiteral("gone"));
    ASSERT_TRUE(coffee && gone);
    // The order's price, not the catalogue's 300: loading the catalogue must not change what the
    // customer was already quoted.
    EXPECT_EQ(coffee->sellingPrice, 280);
    // The resumed line had no product type and the status 02. Both are filled or replaced on
    // resuming, so the line can be treated like a catalogue product.
    EXPECT_EQ(gone->productType, QStringLiteral("G"));
    EXPECT_EQ(gone->status, QStringLiteral("01"));
    EXPECT_EQ(sale()->currentOrder.value().id, QStringLiteral("ord-7"));
    EXPECT_TRUE(sale()->orderBeforeModification.id.isEmpty()) << "resumed from hold, not modified";
}

} // namespace

namespace {

TEST_F(CatalogueBench, TileModelRepaintsOnlyTheTappedProductsTile)
{
    // p12 is placed between the two tapped products and shares the beginning of p1, so a repaint
    // by the start of the id would show up as row 1.
    source->fresh = {product(QStringLiteral("p1"), QStringLiteral("Coffee"), 300),
                     product(QStringLiteral("p12"), QStringLiteral("Beans"), 900),
                     product(QStringLiteral("p2"), QStringLiteral("Tea"), 200)};
    open();
    ASSERT_EQ(load(), 1);
    PosCatalogueTileModel model(controller);
    // Watches the model through the whole test and aborts on a signal or index that breaks the
    // rules of Qt's item models.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    ASSERT_EQ(model.rowCount(), 3);
    QList<int> repainted;
    QObject::connect(&model, &QAbstractItemModel::dataChanged,
                     [&repainted](const QModelIndex& from, const QModelIndex&) { repainted << from.row(); });
    // A line with options, put into the sale directly at 1. It has no tile of its own, so a change
    // to it has to repaint the tile of its base product.
    Product optionsLine = tile(QStringLiteral("p1"))->front();
    optionsLine.id = QStringLiteral("p1_opt_0a1b2c3d");
    optionsLine.selectedQuantity.set(1);
    sale()->selectedProducts.insert(optionsLine.id, optionsLine);
    ASSERT_TRUE(controller->increaseLine(optionsLine.id));
    ASSERT_TRUE(controller->addToCart(tile(QStringLiteral("p2"))));
    // Row 0 for the options line of p1 and row 2 for Tea, once each; row 1 must not appear.
    EXPECT_EQ(repainted, (QList<int>{0, 2}));
    // One unit put in and one added by increaseLine: the tile counts the product's lines with
    // options too.
    EXPECT_EQ(model.data(model.index(0), PosCatalogueTileModel::QuantityRole).toLongLong(), 2);
    EXPECT_EQ(model.data(model.index(1), PosCatalogueTileModel::QuantityRole).toLongLong(), 0);
    EXPECT_EQ(model.data(model.index(2), PosCatalogueTileModel::QuantityRole).toLongLong(), 1);
    controller->filterList(QStringLiteral("tea"));
    // The search may finish on a worker, so the new row count is waited for before the next tap.
    ASSERT_TRUE(testsupport::waitUntil([&] { return model.rowCount() == 1; }));
    // The rows moved: a tap after the new list finds the tile at its new place.
    repainted.clear();
    ASSERT_TRUE(controller->addToCart(tile(QStringLiteral("p2"))));
    EXPECT_EQ(repainted, (QList<int>{0}));
    // Tea was tapped once before the search and once after it; moving the tile from row 2 to row 0
    // loses no units.
    EXPECT_EQ(model.data(model.index(0), PosCatalogueTileModel::QuantityRole).toLongLong(), 2);
}

// The tab's index of rows is kept while a search's results are shown and taken up again when the
// search is cleared; a tab chosen or a new pass gives rows of their own, whose index is their own.
// After each step a tap repaints exactly the tapped product's tile.
// The rows a tile model shows, in its order.
std::vector<PosCatalogueRowPtr> modelRows(const PosCatalogueTileModel& model)
{
    // Collects the shared pointers themselves, so comparing with the controller's list asks for
    // the same row objects in the same order, not just equal products.
    std::vector<PosCatalogueRowPtr> rows;
    for (int i = 0; i < model.rowCount(); ++i)
        rows.push_back(model.rowAt(i));
    return rows;
}

TEST_F(CatalogueBench, TileModelRepaintsTheTappedTileAfterSearchesTabsAndPasses)
{
    source->subCategories = {subCategory(QStringLiteral("s1"), 1), subCategory(QStringLiteral("s2"), 2)};
    source->cached = {product(QStringLiteral("a1"), QStringLiteral("Apple"), 100),
                      product(QStringLiteral("a2"), QStringLiteral("Apricot"), 110),
                      product(QStringLiteral("a3"), QStringLiteral("Banana"), 120),
                      product(QStringLiteral("b1"), QStringLiteral("Bread"), 200, QStringLiteral("s2")),
                      product(QStringLiteral("b2"), QStringLiteral("Bun"), 210, QStringLiteral("s2"))};
    source->fresh = source->cached;
    open();
    ASSERT_EQ(load(), 1);
    PosCatalogueTileModel model(controller);
    QList<int> repainted;
    QObject::connect(&model, &QAbstractItemModel::dataChanged,
                     [&repainted](const QModelIndex& from, const QModelIndex&) { repainted << from.row(); });
    const auto settle = [] { return workersSettled(); };
    // Sets the field's text as well as calling the filter, so the two agree when a later pass
    // comes. Gives false if the search or the workers do not finish in time.
    const auto search = [&](const QString& text) {
        controller->productSearchField.text.set(text);
        controller->filterList(text);
        return testsupport::waitUntil([&] { return controller->localSearchesRunning() == 0; }) && settle();
    };
    // Matches any product of a tile, so a product inside a group is found as well. -1 means no
    // tile shows the product.
    const auto placeOf = [&model](const QString& id) {
        for (int i = 0; i < model.rowCount(); ++i)
            if (model.rowAt(i)->anyProductId([&id](QStringView p) { return p == id; }))
                return i;
        return -1;
    };
    // The steps build on each other: each starts from the tab, search and sale left by the one
    // before, so their order is part of the test. The tapped product must be one that the step
    // leaves visible.
    const struct Step {
        const char* name;
        std::function<bool()> act;
        QString tapped;
    } steps[] = {
        {"the tab's list", [&] { controller->selectSubCategory(OfflineOrderUtilTest::kAllSubCategories); return settle(); },
         QStringLiteral("a3")},
        {"a search's results", [&] { return search(QStringLiteral("ap")); }, QStringLiteral("a2")},
        {"the search cleared", [&] { return search({}); }, QStringLiteral("b1")},
        {"another tab", [&] { controller->selectSubCategory(QStringLiteral("s2")); return settle(); }, QStringLiteral("b2")},
        {"a search in it, cleared", [&] { return search(QStringLiteral("bun")) && search({}); }, QStringLiteral("b1")},
        {"the first tab again", [&] { controller->selectSubCategory(QStringLiteral("s1")); return settle(); },
         QStringLiteral("a3")},
        {"a new pass with a product before the others, after a search",
         [&] {
             if (!search(QStringLiteral("ban")))
                 return false;
             // Put in front, so the places of the others move by one: a3 goes from place 2 to 3 in
             // its tab, and an index kept from the earlier pass would repaint the wrong tile.
             source->fresh.insert(source->fresh.begin(), product(QStringLiteral("a0"), QStringLiteral("Almond"), 90));
             // The pass is loaded while the search is still on and the search is cleared only
             // afterwards, so what comes back must be the new rows and not those from before the
             // search.
             return load() == 1 && search({});
         },
         QStringLiteral("a3")},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        ASSERT_TRUE(step.act());
        EXPECT_EQ(modelRows(model), controller->visibleRows.value()); // the tiles show the controller's rows
        const int place = placeOf(step.tapped);
        ASSERT_GE(place, 0);
        // Forgets the repaints caused by the step itself; only those of the tap below count.
        repainted.clear();
        ASSERT_TRUE(controller->addToCart(tile(step.tapped)));
        EXPECT_EQ(repainted, QList<int>{place});
    }
    // Rows set on the controller's list directly (the sale's screen cleared after an order) are the
    // ones shown, not the last search's.
    ASSERT_TRUE(search(QStringLiteral("ap")));
    ASSERT_EQ(model.rowCount(), 2);
    // Set without going through the filter. The model has to follow at once, as nothing is waited
    // for before the count is read.
    controller->visibleRows.set({});
    EXPECT_EQ(model.rowCount(), 0);
}

} // namespace

namespace {

// A catalogue large enough to be grouped, indexed and tiled in slices of the worker pool reads as
// a small one does: each tab holds its products in the catalogue's order (a later product of an
// id in the place the id was first met), the search finds a product past the first slices, and a
// tap there repaints that product's tile.
TEST_F(CatalogueBench, ALargeCatalogueReadInSlicesListsSearchesAndTapsAsASmallOne)
{
    // Products are dealt to the three subcategories in turn, 3000 each, and every seventh is also
    // a raw item, which gives 1286 of those.
    constexpr int kProducts = 9000;
    const QString tabs[] = {QStringLiteral("s1"), QStringLiteral("s2"), QStringLiteral("s3")}; // s3: no tab of its own
    source->subCategories = {subCategory(QStringLiteral("s1"), 1), subCategory(QStringLiteral("s2"), 2)};
    // What each tab must hold, in order, built beside the catalogue. It also has s3, which gets no
    // tab but still has its products grouped.
    std::map<QString, QStringList> expected;
    for (int i = 0; i < kProducts; ++i) {
        const QString id = QStringLiteral("p%1").arg(i);
        Product p = product(id, QStringLiteral("Item %1").arg(i), 100 + i, tabs[i % 3]);
        if (i % 7 == 0) {
            p.productType = QStringLiteral("RM");
            p.sellRawProductAsIndividual = true;
            expected[OfflineOrderUtilTest::kRawItemsSubCategory] << id;
        }
        expected[OfflineOrderUtilTest::kAllSubCategories] << id;
        // p5 would fall to s3, as 5 % 3 is 2, but its later product belongs to s1. It is expected
        // there between p3 and p6, at the place where its id was first met and not at the end.
        expected[i == 5 ? tabs[0] : tabs[i % 3]] << id; // p5's later product is filed under s1
        source->fresh.push_back(std::move(p));
    }
    // Product number 9001 but no new id, so 9000 rows remain. It sits at the far end of the list
    // from the first p5, so the two have to be brought together across the whole catalogue.
    source->fresh.push_back(product(QStringLiteral("p5"), QStringLiteral("Item 5 renamed"), 999, QStringLiteral("s1")));
    source->cached = source->fresh;
    open();
    ASSERT_EQ(load(), 1);
    const auto settle = [] { return workersSettled(); };
    ASSERT_TRUE(settle());

    QStringList tabIds;
    for (const SubCategory& tab : controller->subCategoryTabs)
        tabIds << tab.id;
    // s3 is missing here because no subcategory was given for it; its bucket is still checked in
    // the loop below.
    EXPECT_EQ(tabIds, (QStringList{OfflineOrderUtilTest::kAllSubCategories, QStringLiteral("s1"), QStringLiteral("s2"),
                                   OfflineOrderUtilTest::kRawItemsSubCategory}));
    // The raw-items tab comes last, named and marked as the shared raw-items entry.
    const SubCategory& rawTab = controller->subCategoryTabs.at(controller->subCategoryTabs.size() - 1);
    EXPECT_EQ(rawTab.name, TranslationKeys::textRawItemsTab()); // no language installed here: the key
    EXPECT_EQ(rawTab.emoji, QStringLiteral("\U0001F9EA"));
    EXPECT_TRUE(rawTab.isAvailable);
    for (const auto& [tab, ids] : expected) {
        SCOPED_TRACE(tab.toStdString());
        const auto* bucket = sale()->catalogueBuckets.find(tab);
        ASSERT_TRUE(bucket);
        QStringList held;
        // No row may be a group: the two products with id p5 become one plain row and not a tile
        // with two entries.
        for (const PosCatalogueRowPtr& row : *bucket) {
            EXPECT_FALSE(row->isList);
            held << row->frontId();
        }
        EXPECT_EQ(held, ids);
    }
    const PosCatalogueRowPtr renamed = tile(QStringLiteral("p5"));
    ASSERT_TRUE(renamed);
    EXPECT_EQ(renamed->front().productName, QStringLiteral("Item 5 renamed"));

    PosCatalogueTileModel model(controller);
    ASSERT_TRUE(settle());
    // A search that finds thousands of rows is answered in slices: the rows keep the tab's order,
    // and the tiles show the same rows as the controller.
    controller->productSearchField.text.set(QStringLiteral("item 1"));
    controller->filterList(QStringLiteral("item 1"));
    ASSERT_TRUE(testsupport::waitUntil([&] { return controller->localSearchesRunning() == 0; }));
    // The expected rows are found from the ids, without the search: cut off the p and keep numbers
    // starting with 1. These are 1, 10 to 19, 100 to 199 and 1000 to 1999, together 1111.
    QStringList withOne;
    for (const QString& id : expected[OfflineOrderUtilTest::kAllSubCategories])
        if (id.mid(1).startsWith(QLatin1Char('1')))
            withOne << id;
    // Guards the test itself: with a smaller catalogue the search could find too few rows to be a
    // large result.
    ASSERT_GT(withOne.size(), 1000);
    EXPECT_EQ(visibleIds(), withOne);
    EXPECT_EQ(modelRows(model), controller->visibleRows.value());
    // Capitals against names written as Item, so the match must ignore case, and a product close
    // to the end of the list.
    controller->productSearchField.text.set(QStringLiteral("ITEM 8998"));
    controller->filterList(QStringLiteral("ITEM 8998"));
    ASSERT_TRUE(testsupport::waitUntil([&] { return controller->localSearchesRunning() == 0; }));
    EXPECT_EQ(visibleIds(), QStringList{QStringLiteral("p8998")});
    controller->productSearchField.text.set({});
    controller->filterList({});
    ASSERT_TRUE(settle());
    // 9000 and not 9001, since the renamed p5 shares a row. Each product's row is therefore its
    // number, which the row 8998 below relies on.
    ASSERT_EQ(model.rowCount(), kProducts);

    // Connected only now, so the repaints of the searches above are not counted.
    QList<int> repainted;
    QObject::connect(&model, &QAbstractItemModel::dataChanged,
                     [&repainted](const QModelIndex& from, const QModelIndex&) { repainted << from.row(); });
    ASSERT_TRUE(controller->addToCart(tile(QStringLiteral("p8998"))));
    EXPECT_EQ(repainted, QList<int>{8998});
    EXPECT_EQ(model.data(model.index(8998), PosCatalogueTileModel::QuantityRole).toLongLong(), 1);
    // One unit of p8998, priced at 100 + 8998.
    EXPECT_EQ(controller->cartTotalText.value(), QStringLiteral("9098"));
}

} // namespace
