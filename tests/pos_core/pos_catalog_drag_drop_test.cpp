// Dragging products onto the order panel: the drag's label, a drop taken through the catalogue's
// own tap path (stock and time-deal checks included), nothing taken once the switch is off, the
// switch remembered per user, and the drop target's acceptance as the window would deliver it.
#include "pos_catalogue_test_support.h"

#include "app/core/secure/secure_store.h"
#include "app/core/session/session.h"
#include "app/core/storage/app_shared_preferences.h"
#include "app/core/storage/hive_service.h"
#include "app/modules/pos/shared/controllers/pos_catalog_drag_drop.h"
#include "app/modules/pos/shared/widgets/pos_drag_drop_widgets.h"
#include "support/program_probes.h"

#include <QtCore/QTemporaryDir>
#include <QtGui/QDropEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>

using namespace poscatalogue_test;

namespace posdrag_test {

PosCatalogueRowPtr entry(std::vector<Product> products, bool isList)
{
    return std::make_shared<const PosCatalogueRow>(std::move(products), isList);
}

// Id and price are fixed because the label cases differ only in the two names.
Product named(const char* catalogueName, const char* productName)
{
    Product p = product(QStringLiteral("x"), QString::fromUtf8(productName), 100);
    p.baseCatalogProductName = QString::fromUtf8(catalogueName);
    return p;
}

TEST(DragLabel, FirstProductsCatalogueNameThenItsNameThenProduct)
{
    struct Row {
        const char* name;
        PosCatalogueRowPtr item;
        const char* label;
    };
    // The spaces around the names test trimming, and a name of spaces alone counts as missing. In
    // the nameless-first case the second product does have a name, yet the label is the general
    // word: only the first product is asked.
    const Row rows[] = {
        {"CatalogueNameTrimmed", entry({named("  Latte ", "Latte 12oz")}, false), "Latte"},
        {"ProductNameWhenNoCatalogueName", entry({named("  ", " Mocha ")}, false), "Mocha"},
        {"GroupedTileUsesItsFirstProduct", entry({named("", "Small tea"), named("Tea", "Large tea")}, true), "Small tea"},
        {"GroupedTileWithNamelessFirst", entry({named("", ""), named("Tea", "Large tea")}, true), "Product"},
        {"EmptyGroup", entry({}, true), "Product"},
        {"Nothing", nullptr, "Product"},
    };
    for (const Row& row : rows)
        EXPECT_EQ(posCatalogDragLabelFor(row.item), QString::fromUtf8(row.label)) << row.name;
}

// A time deal open from 08:58 to 08:59 every day of 2026, in local time.
Product closedAtNoonDeal()
{
    Product p = product(QStringLiteral("td"), QStringLiteral("Happy hour"), 150);
    p.isTimeDealProduct = true;
    boost::json::array days;
    for (const char* day : {"monday", "tuesday", "wednesday", "thursday", "friday", "saturday", "sunday"})
        days.push_back(boost::json::object{{"day", day}, {"enabled", true}, {"fromTime", "08:58"}, {"toTime", "08:59"}});
    // The schedule covers 2026 alone, so a test using this deal must also set its clock within
    // that year.
    p.timeDealSchedule = TimeDealSchedule::fromMap(
        boost::json::object{{"startDate", "2026-01-01"}, {"endDate", "2026-12-31"}, {"days", std::move(days)}});
    return p;
}

// Opens a loaded catalogue at noon with coffee, one in stock, and a closed time deal, for a
// signed-in cashier, with dragging switched on.
class DragDrop : public CatalogueBench {
public:
    void SetUp() override
    {
        CatalogueBench::SetUp();
        // The storage service is shared by the whole process, so it is reset here as well as in
        // TearDown; otherwise a preference from another test could decide this one.
        HiveServiceProbe::reset();
        ASSERT_TRUE(dir.isValid());
        // A fatal assertion leaves only SetUp, but GoogleTest then skips the test body and still
        // runs TearDown.
        auto opened = testsupport::await(HiveService::init({&secure, dir.path(), nullptr}));
        ASSERT_TRUE(opened && opened->ok);
        Session::resetForTests();
        User cashier;
        cashier.id = QStringLiteral("u1");
        // The user's id becomes the prefix of the preference's key, u1@, which the test of the
        // remembered switch reads directly.
        Session::storeLoggedInUser(cashier);

        enforceStock();
        // Set before the load, so that the pass over the products already sees noon, hours after
        // the deal's window closed.
        clock->setNow(QDateTime(QDate(2026, 3, 2), QTime(12, 0), Qt::LocalTime).toUTC());
        Product coffee = product(QStringLiteral("p1"), QStringLiteral("Coffee"), 300);
        coffee.stock = 1;
        source->fresh = {coffee, closedAtNoonDeal()};
        open();
        ASSERT_EQ(load(), 1);
        // Needs the controller, so it can be made only after open().
        dragDrop = std::make_unique<PosCatalogDragDrop>(*controller);
        dragDrop->setDragDropEnabled(true);
    }
    void TearDown() override
    {
        // Built on the controller, so it goes before the bench takes its own parts down.
        dragDrop.reset();
        CatalogueBench::TearDown();
        HiveServiceProbe::reset();
    }

    // Deletes its directory when the fixture is destroyed, which is after TearDown has reset the
    // storage.
    QTemporaryDir dir;
    InMemorySecureStore secure;
    std::unique_ptr<PosCatalogDragDrop> dragDrop;
};

TEST_F(DragDrop, ADropDoesWhatATapDoesWithTheSameRefusals)
{
    // Each row drops one entry and then taps the same entry on a fresh sale: both give the same.
    struct Row {
        const char* name;
        PosCatalogueRowPtr tapped;
        std::map<QString, int64_t> sale;
        QStringList toasts;
    };
    // The catalogue hides a closed time deal, so its tile is the one shown before its window closed.
    const PosCatalogueRowPtr closedDeal = entry({closedAtNoonDeal()}, false);
    const Row rows[] = {
        {"Coffee", tile(QStringLiteral("p1")), {{QStringLiteral("p1"), 1}}, {}},
        {"ClosedTimeDeal", closedDeal, {}, {PointOfSaleSelectItemsListingBaseController::kTimeDealClosedText}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        for (const bool byDrop : {true, false}) {
            // Both are cleared before each action: with one coffee in stock, a line left by the
            // drop would make the tap after it a refusal.
            sale()->selectedProducts.clear();
            toasts.clear();
            ASSERT_TRUE(row.tapped);
            if (byDrop)
                dragDrop->dropOnOrderPanel({row.tapped});
            else
                controller->addToCart(row.tapped);
            EXPECT_EQ(saleQuantities(), row.sale) << (byDrop ? "drop" : "tap");
            EXPECT_EQ(toasts, row.toasts) << (byDrop ? "drop" : "tap");
        }
    }
}

TEST_F(DragDrop, ASecondDropCountsTheStockOfTheLineAlreadyInTheSale)
{
    ASSERT_TRUE(dragDrop->dropOnOrderPanel({tile(QStringLiteral("p1"))}));
    // The first drop took the single unit, so this one would make two of one. It returns false,
    // leaves the line at 1 and shows the toast once.
    EXPECT_FALSE(dragDrop->dropOnOrderPanel({tile(QStringLiteral("p1"))}));
    EXPECT_EQ(saleQuantities(), (std::map<QString, int64_t>{{QStringLiteral("p1"), 1}}));
    EXPECT_EQ(toasts, QStringList{QStringLiteral("Only 1 in stock for Coffee.")});
}

TEST_F(DragDrop, AGroupedTileDropsItsFirstProduct)
{
    Product small = product(QStringLiteral("p1"), QStringLiteral("Coffee"), 300);
    Product large = product(QStringLiteral("p7"), QStringLiteral("Coffee large"), 400);
    EXPECT_TRUE(dragDrop->handleProductDrop(entry({small, large}, true)));
    EXPECT_EQ(saleQuantities(), (std::map<QString, int64_t>{{QStringLiteral("p1"), 1}}));
    // No popup: the first product of the group goes straight into the sale without a question
    // about which size was meant.
    EXPECT_TRUE(host->popups.empty());
}

TEST_F(DragDrop, SwitchedOffWhileADragIsInTheAirTheDropIsNotTaken)
{
    // Made while the switch is still on, like a drag already started. The drop has to look at the
    // switch itself, since the payload stays valid.
    const PosCatalogDragPayload inFlight{tile(QStringLiteral("p1"))};
    dragDrop->setDragDropEnabled(false);
    EXPECT_FALSE(dragDrop->acceptsDrop());
    EXPECT_FALSE(dragDrop->dropOnOrderPanel(inFlight));
    EXPECT_TRUE(saleQuantities().empty());
}

TEST_F(DragDrop, TheSwitchIsRememberedForTheCashierAndAnEqualValueWritesNothing)
{
    const QString key = QStringLiteral("u1@pos_drag_drop_enabled");
    // SetUp switched dragging on, and that change alone stored this value.
    EXPECT_TRUE(AppSharedPreferences::getBool(key));
    AppSharedPreferences::putBool(key, false); // changed behind the switch's back
    dragDrop->setDragDropEnabled(true);        // equal to what it shows: nothing happens
    // The fallback is true, so a false here can only be the stored value put there two lines
    // above. A write by the switch would have turned it back.
    EXPECT_FALSE(AppSharedPreferences::getBool(key, true));
    dragDrop->setDragDropEnabled(false);
    dragDrop->setDragDropEnabled(true);
    // A second object over the same controller stands for the screen opened again; it knows the
    // switch only through loadPreference.
    PosCatalogDragDrop reopened(*controller);
    reopened.loadPreference();
    EXPECT_TRUE(reopened.dragDropEnabled.value());
}

TEST_F(DragDrop, TheDropTargetTakesOnlyCatalogueDragsWhileSwitchedOn)
{
    PosCatalogDropTarget target(*dragDrop, new QLabel(QStringLiteral("order panel")));
    target.resize(300, 200);
    const QPoint middle(150, 100);
    struct Row {
        const char* name;
        bool enabled;
        bool catalogueDrag;
        bool entered;
        std::map<QString, int64_t> sale;
    };
    // The foreign drag carries the text p1, a real product's id, so it must be refused for its
    // kind and not for its content.
    const Row rows[] = {{"CatalogueDragWhileOn", true, true, true, {{QStringLiteral("p1"), 1}}},
                        {"ForeignDragRefused", true, false, false, {}},
                        {"SwitchedOff", false, true, false, {}}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        sale()->selectedProducts.clear();
        dragDrop->setDragDropEnabled(row.enabled);
        EXPECT_EQ(target.acceptDrops(), row.enabled);
        QMimeData* data = row.catalogueDrag ? new PosCatalogDragMime({tile(QStringLiteral("p1"))}) : new QMimeData;
        if (!row.catalogueDrag)
            data->setText(QStringLiteral("p1"));
        // Enter is sent before drop, as in a real drag, and sendEvent returns only once the event
        // was handled, so the results can be read directly.
        QDragEnterEvent enter(middle, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&target, &enter);
        EXPECT_EQ(enter.isAccepted(), row.entered);
        // Sent after a refused enter too; the sale must then stay empty.
        QDropEvent drop(QPointF(middle), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&target, &drop);
        EXPECT_EQ(saleQuantities(), row.sale);
        // The events only point at the data and do not own it, so it must live until the drop was
        // handled and is freed here.
        delete data;
    }
}

} // namespace posdrag_test
