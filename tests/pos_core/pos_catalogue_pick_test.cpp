// What a catalogue pass sells and the tabs it files them under are the same whether the pass is
// picked on the UI thread (a few products) or on a worker (a large catalogue): unavailable
// products, raw materials not sold on their own and closed time deals are left out, an open time
// deal is judged at the virtual clock's moment on the business's clock (not the device's zone,
// set far from it here), and a business that stores no tabs gets its own
// tabs in their order, for the products it has. A large pass still being picked never lands over
// a later pass.
#include "pos_catalogue_test_support.h"

#include "app/core/compute/background_compute.h"
#include "app/core/utils/business_date_time.h"
#include "support/device_zone.h"
#include "support/pool_gate.h"

#include <algorithm>

using namespace poscatalogue_test;

namespace {

// A time deal open every day from `from` to `to` on the business's clock.
Product timeDealOpen(const QString& id, const char* from, const char* to)
{
    Product p = product(id, QStringLiteral("Deal ") + id, 150);
    p.isTimeDealProduct = true;
    boost::json::array days;
    for (const char* day : {"monday", "tuesday", "wednesday", "thursday", "friday", "saturday", "sunday"})
        days.push_back(boost::json::object{{"day", day}, {"enabled", true}, {"fromTime", from}, {"toTime", to}});
    p.timeDealSchedule = TimeDealSchedule::fromMap(
        boost::json::object{{"startDate", "2026-01-01"}, {"endDate", "2026-12-31"}, {"days", std::move(days)}});
    return p;
}

SubCategory businessTab(const QString& id, int64_t showOrder, bool available = true)
{
    SubCategory s = subCategory(id, showOrder);
    s.isAvailable = available;
    return s;
}

struct PickRow {
    const char* name;
    int fillers; // products added so the pass reaches the worker's size, or not
};

class CataloguePick : public CatalogueBench, public testing::WithParamInterface<PickRow> {};

TEST_P(CataloguePick, SellsAndFilesTheSameProductsOnEitherThread)
{
    const testsupport::DeviceZone device("America/Los_Angeles");
    clock->setNow(QDateTime(QDate(2026, 3, 2), QTime(8, 58, 30), BusinessDateTime::defaultBusinessZone()).toUTC());
    ASSERT_NE(clock->now().toLocalTime().time().hour(), 8) << "the device's hour differs from the business's";
    session->business->businessSubCategories = {businessTab(QStringLiteral("s1"), 2), businessTab(QStringLiteral("s2"), 1),
                                                businessTab(QStringLiteral("s3"), 0, false)};
    Product off = product(QStringLiteral("off"), QStringLiteral("Sold out"), 100);
    off.isCurrentlyAvailable = false;
    Product rawHidden = product(QStringLiteral("rawHidden"), QStringLiteral("Flour"), 40);
    rawHidden.productType = QStringLiteral("RM");
    Product rawSold = product(QStringLiteral("rawSold"), QStringLiteral("Ice"), 20);
    rawSold.productType = QStringLiteral("RM");
    rawSold.sellRawProductAsIndividual = true;
    source->cached = {product(QStringLiteral("p1"), QStringLiteral("Coffee"), 300),
                      product(QStringLiteral("p2"), QStringLiteral("Cake"), 500, QStringLiteral("s2")),
                      product(QStringLiteral("p3"), QStringLiteral("Soup"), 250, QStringLiteral("s3")),
                      off,
                      rawHidden,
                      rawSold,
                      timeDealOpen(QStringLiteral("tdOpen"), "08:58", "08:59"),
                      timeDealOpen(QStringLiteral("tdClosed"), "10:00", "10:01")};
    for (int i = 0; i < GetParam().fillers; ++i)
        source->cached.push_back(product(QStringLiteral("f%1").arg(i), QStringLiteral("Filler"), 10));
    ASSERT_EQ(compute::runsOnWorker(int(source->cached.size())), GetParam().fillers > 0);
    source->fresh = source->cached;
    open();
    ASSERT_EQ(load(), 1);

    for (const char* id : {"p1", "p2", "p3", "rawSold", "tdOpen"})
        EXPECT_TRUE(tile(QString::fromLatin1(id))) << id << " is sold";
    for (const char* id : {"off", "rawHidden", "tdClosed"})
        EXPECT_FALSE(tile(QString::fromLatin1(id))) << id << " is not sold";
    // The business's own tabs by their order (an unavailable one left out), then one made from
    // the product filed under it, the raw items last.
    QStringList tabs;
    for (const SubCategory& tab : controller->subCategoryTabs)
        tabs << tab.id;
    EXPECT_EQ(tabs,
              (QStringList{OfflineOrderUtilTest::kAllSubCategories, QStringLiteral("s2"), QStringLiteral("s1"),
                           QStringLiteral("s3"), OfflineOrderUtilTest::kRawItemsSubCategory}));
    EXPECT_FALSE(controller->isLoading.value());
    EXPECT_FALSE(controller->showsOpeningRows.value());
}

INSTANTIATE_TEST_SUITE_P(Threads, CataloguePick,
                         testing::Values(PickRow{"OnTheUiThread", 0}, PickRow{"OnAWorker", compute::kBackgroundThreshold}),
                         [](const testing::TestParamInfo<PickRow>& info) { return std::string(info.param.name); });

} // namespace

namespace {

// A large pass still being picked on a worker when a later, small pass is applied never lands
// over it, and both loads still hear that they ended.
TEST_F(CatalogueBench, ALargePassPickedLateNeverReplacesALaterSmallOne)
{
    for (int i = 0; i < compute::kBackgroundThreshold; ++i)
        source->cached.push_back(product(QStringLiteral("old%1").arg(i), QStringLiteral("Old"), 100));
    source->fresh = {product(QStringLiteral("new0"), QStringLiteral("New"), 120)};
    open();
    std::vector<bool> everShowsOld; // per change of the shown rows, after the small pass landed
    bool smallLanded = false;
    const fw::Subscription shown = controller->visibleRows.subscribe([&](const std::vector<PosCatalogueRowPtr>& rows) {
        const bool old = std::any_of(rows.begin(), rows.end(), [](const auto& r) { return r->front().id.startsWith("old"); });
        smallLanded = smallLanded || std::any_of(rows.begin(), rows.end(), [](const auto& r) { return r->front().id == "new0"; });
        if (smallLanded)
            everShowsOld.push_back(old);
    });
    int firstLoads = 0;
    int forcedLoads = 0;
    {
        testsupport::PoolGate gate; // the large pass's pick waits in the pool
        fw::spawn(controller->fetchDataFromServer([&firstLoads](bool) { ++firstLoads; }), QStringLiteral("test.first"));
        // The store holds the small catalogue by the time the second load reads it.
        source->cached = source->fresh;
        fw::spawn(controller->fetchDataFromServer([&forcedLoads](bool) { ++forcedLoads; }, true), QStringLiteral("test.forced"));
        QCoreApplication::processEvents();
        ASSERT_TRUE(smallLanded) << "the small pass is applied at once";
    }
    ASSERT_TRUE(testsupport::waitUntil([&] { return firstLoads == 1 && forcedLoads == 1 && !controller->isLoading.value(); }));
    QCoreApplication::processEvents();
    EXPECT_EQ(std::count(everShowsOld.begin(), everShowsOld.end(), true), 0) << "the large pass landed over the later one";
    EXPECT_EQ(visibleIds(), QStringList{QStringLiteral("new0")});
    EXPECT_EQ(firstLoads, 1);
    EXPECT_EQ(forcedLoads, 1);
}

} // namespace
