// Catalogue passes large enough to be grouped on a worker: a pass that a newer one superseded
// while it was being grouped never reaches the screen, and every load still hears once that it
// ended.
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

TEST_F(CatalogueBench, PassSupersededWhileGroupedIsNeverShownAndEveryLoadEndsOnce)
{
    constexpr int kCount = compute::kBackgroundThreshold; // grouped on a worker
    source->cached = namedProducts(QStringLiteral("old"), kCount);
    source->fresh = namedProducts(QStringLiteral("new"), kCount);
    open();
    QStringList everShown;
    const fw::Subscription shown = controller->visibleRows.subscribe([&everShown](const std::vector<PosCatalogueRowPtr>& rows) {
        for (const auto& row : rows)
            everShown << row->front().id;
    });

    int firstLoads = 0;
    int forcedLoads = 0;
    {
        testsupport::PoolGate gate; // both passes wait in the pool until the gate opens
        fw::spawn(controller->fetchDataFromServer([&firstLoads](bool) { ++firstLoads; }), QStringLiteral("test.first"));
        // A full sync asked for while the cached pass is still being grouped: its fresh pass supersedes it.
        fw::spawn(controller->fetchDataFromServer([&forcedLoads](bool) { ++forcedLoads; }, true), QStringLiteral("test.forced"));
        QCoreApplication::processEvents();
        EXPECT_TRUE(controller->visibleRows.empty()) << "nothing is shown before a pass is grouped";
        EXPECT_EQ(firstLoads + forcedLoads, 0);
    }

    ASSERT_TRUE(testsupport::waitUntil([&] { return firstLoads == 1 && forcedLoads == 1 && !controller->isLoading.value(); }));
    QCoreApplication::processEvents();
    EXPECT_EQ(firstLoads, 1);
    EXPECT_EQ(forcedLoads, 1);
    EXPECT_FALSE(everShown.contains(QStringLiteral("old0"))) << "the superseded cached pass reached the screen";
    QStringList expected;
    for (const Product& p : source->fresh)
        expected << p.id;
    EXPECT_EQ(visibleIds(), expected);
}

} // namespace
