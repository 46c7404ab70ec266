// Catalogue passes large enough to be grouped on a worker: the opening shows the stored rows
// while they are grouped, a pass that a newer one superseded while it was being grouped never
// replaces it on the screen, and every load still hears once that it ended.
#include "pos_catalogue_test_support.h"

#include "app/core/compute/background_compute.h"
#include "support/pool_gate.h"

using namespace poscatalogue_test;

namespace {

std::vector<Product> namedProducts(const QString& prefix, int count)
{
    std::vector<Product> out;
    for (int i = 0; i < count; ++i)
        out.push_back(product(prefix + QString::number(i), prefix + QStringLiteral(" item"), 100 + i));
    return out;
}

TEST_F(CatalogueBench, OpeningShowsStoredRowsAndASupersededPassNeverReplacesTheFreshOne)
{
    constexpr int kCount = compute::kBackgroundThreshold; // grouped on a worker
    source->cached = namedProducts(QStringLiteral("old"), kCount);
    source->fresh = namedProducts(QStringLiteral("new"), kCount);
    open();
    std::vector<QStringList> everShown;
    const fw::Subscription shown = controller->visibleRows.subscribe([&everShown](const std::vector<PosCatalogueRowPtr>& rows) {
        QStringList ids;
        for (const auto& row : rows)
            ids << row->front().id;
        everShown.push_back(ids);
    });
    QStringList stored;
    for (const Product& p : source->cached)
        stored << p.id;

    int firstLoads = 0;
    int forcedLoads = 0;
    {
        testsupport::PoolGate gate; // both passes wait in the pool until the gate opens
        fw::spawn(controller->fetchDataFromServer([&firstLoads](bool) { ++firstLoads; }), QStringLiteral("test.first"));
        // A full sync asked for while the cached pass is still being grouped: its fresh pass supersedes it.
        fw::spawn(controller->fetchDataFromServer([&forcedLoads](bool) { ++forcedLoads; }, true), QStringLiteral("test.forced"));
        QCoreApplication::processEvents();
        // The opening shows the stored rows while they are grouped; the load has not ended.
        EXPECT_EQ(visibleIds(), stored);
        EXPECT_TRUE(controller->showsOpeningRows.value());
        EXPECT_TRUE(controller->isLoading.value());
        EXPECT_EQ(firstLoads + forcedLoads, 0);
    }

    ASSERT_TRUE(testsupport::waitUntil([&] { return firstLoads == 1 && forcedLoads == 1 && !controller->isLoading.value(); }));
    QCoreApplication::processEvents();
    EXPECT_EQ(firstLoads, 1);
    EXPECT_EQ(forcedLoads, 1);
    EXPECT_FALSE(controller->showsOpeningRows.value());
    // Once the fresh pass is shown, the superseded cached pass never comes back over it.
    const auto fresh = std::find_if(everShown.begin(), everShown.end(),
                                    [](const QStringList& ids) { return ids.contains(QStringLiteral("new0")); });
    ASSERT_NE(fresh, everShown.end());
    for (auto later = fresh; later != everShown.end(); ++later)
        EXPECT_FALSE(later->contains(QStringLiteral("old0"))) << "the superseded cached pass reached the screen";
    QStringList expected;
    for (const Product& p : source->fresh)
        expected << p.id;
    EXPECT_EQ(visibleIds(), expected);
}

} // namespace
