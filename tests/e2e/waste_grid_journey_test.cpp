// The owner records waste from the catalogue's cards: "Manage Waste" opens as cards, a tap on a
// card's add button counts one and opens its pill, the pill's plus counts on, the pill closes to
// the count's circle two seconds after the last tap (on the program's clock), a tap on the circle
// opens it again. Saved with a reason, the back end books the counted units, lowers the stock by
// them and keeps the card form for the owner next time. The history then lists the save by
// product: a composite pack opens to the buns it was wasted as.
#include "app/core/constants/routes.h"
#include "app/core/utils/app_utils.h"
#include "app/theme/app_colors.h"
#include "app/modules/waste/web/widgets/waste_card_grid.h"
#include "e2e/kit_picker_clicks.h"
#include "e2e/waste_reason_steps.h"
#include "e2e/program_journey.h"
#include "e2e/second_till.h"

#include "app/custom_widgets/tables/data_table_view.h"

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtTest/QTest>

#include <boost/json.hpp>

namespace {

using namespace std::chrono_literals;

const QString kGridMedium = QStringLiteral("prd-015_prd-015-H");
const QString kGridPack = QStringLiteral("cp-001");
const QString kGridBun = QStringLiteral("rm-001");

// The demo restaurant with 200 burger buns in stock and a "Bun Pack" made of two of them.
QString seedWithABunPack()
{
    static QTemporaryDir folder;
    QFile in(testsupport::LocalBackend::folder() + QStringLiteral("/fixtures/demo_restaurant.json"));
    if (!folder.isValid() || !in.open(QIODevice::ReadOnly))
        return {};
    boost::json::value seed = boost::json::parse(in.readAll().toStdString());
    const auto item = [](const char* id, const char* name, const char* type, int64_t price, int64_t stock) {
        return boost::json::object{{"id", id},
                                   {"productName", name},
                                   {"displayName", name},
                                   {"businessId", "biz-demo-001"},
                                   {"productType", type},
                                   {"status", "01"},
                                   {"categoryId", "cat-burgers"},
                                   {"sellingPrice", price},
                                   {"originalPrice", price},
                                   {"stock", stock},
                                   {"unitCode", "PCS"},
                                   {"isCurrentlyAvailable", true},
                                   {"imageUrls", boost::json::array()},
                                   {"variations", boost::json::object{{"combinedVariants", boost::json::array()}}},
                                   {"optionGroups", boost::json::array()}};
    };
    auto& products = seed.at("products").as_array();
    products.push_back(item("rm-001", "Burger Bun", "RM", 40, 200));
    boost::json::object pack = item("cp-001", "Bun Pack", "CP", 90, 0);
    pack["compositeProducts"] = boost::json::array{
        boost::json::object{{"productId", "rm-001"}, {"productName", "Burger Bun"}, {"quantity", 2}, {"sellingPrice", 40}, {"unitCode", "PCS"}}};
    products.push_back(std::move(pack));
    const QString path = folder.path() + QStringLiteral("/seed.json");
    QFile out(path);
    if (!out.open(QIODevice::WriteOnly))
        return {};
    out.write(QByteArray::fromStdString(boost::json::serialize(seed)));
    return path;
}

class WasteGridJourney : public journey::ProgramJourney {
protected:
    WasteGridJourney() : journey::ProgramJourney(testsupport::LocalBackend::Options{.fixture = seedWithABunPack()}) {}
    struct Hands {
        WasteGridJourney* journey;
        void settle() { journey->settle(); }
    };
    boost::json::value ask(const QString& path)
    {
        e2e::SecondTill owner(m_backend.apiRoot());
        EXPECT_TRUE(owner.signIn(QStringLiteral("owner")));
        const auto [status, body] = owner.call("GET", path);
        EXPECT_EQ(status, 200) << path.toStdString();
        return body;
    }
    int64_t onHand(const QString& id)
    {
        const auto body = ask(QStringLiteral("inventory-reads/info?businessId=biz-demo-001&productIds=") + id);
        return body.at("data").at("InventoryInfo").at(id.toStdString()).at("totalQuantity").as_int64();
    }
    WasteCardGridView* grid() { return dynamic_cast<WasteCardGridView*>(shown(QStringLiteral("wasteCardGrid"))); }
    QModelIndex cardOf(const QString& productId)
    {
        WasteCardGridView* g = grid();
        for (int r = 0; g && r < g->model()->rowCount(); ++r)
            if (g->productIdAt(g->model()->index(r, 0)) == productId)
                return g->model()->index(r, 0);
        return {};
    }
    // A click on the part of a card's control, where it is drawn now.
    void tapControl(const QString& productId, const char* part)
    {
        WasteCardGridView* g = grid();
        ASSERT_NE(g, nullptr);
        const QModelIndex card = cardOf(productId);
        ASSERT_TRUE(card.isValid()) << productId.toStdString();
        const kit::quantity::Parts parts = g->controlParts(card);
        const QRectF box = std::string(part) == "minus" ? parts.minus : std::string(part) == "plus" ? parts.plus : parts.whole;
        ASSERT_FALSE(box.isEmpty()) << part;
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(card).topLeft() + box.center().toPoint());
        settle();
    }
    kit::quantity::Shown shownOn(const QString& productId) { return grid()->controlShown(cardOf(productId)); }
    // Pixels in the button colour in the left half of a card's lower part (under its picture and
    // name, away from the quantity control at the right).
    int chipInkUnderName(const QString& productId)
    {
        WasteCardGridView* g = grid();
        const QModelIndex card = cardOf(productId);
        if (!g || !card.isValid())
            return -1;
        settle();
        const QRect box = g->visualRect(card);
        const QImage image = g->viewport()->grab(QRect(box.left(), box.top() + box.height() * 3 / 5, box.width() / 2,
                                                       box.height() * 2 / 5))
                                 .toImage();
        const QColor ink = AppColors::colorButton();
        int near = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QColor c = image.pixelColor(x, y);
                if (std::abs(c.red() - ink.red()) + std::abs(c.green() - ink.green()) + std::abs(c.blue() - ink.blue()) < 24)
                    ++near;
            }
        return near;
    }
};

TEST_F(WasteGridJourney, CardsCountThroughTheirPillWhichClosesOnTheClockAndTheSaveBooksTheUnits)
{
    ASSERT_NO_FATAL_FAILURE(openDay());
    ASSERT_NO_FATAL_FAILURE(signInAsDemo(QStringLiteral("owner")));
    const int64_t before = onHand(kGridMedium);
    ASSERT_NO_FATAL_FAILURE(openFromSideMenu(QStringLiteral("ID_BD_PARENT_INVENTORY_AND_PRODUCT_MANAGEMENT"),
                                             QStringLiteral("ID_BD_MANAGE_WASTE"),
                                             [&] { return route() == Routes::MANAGE_WASTE_WEB && grid() != nullptr; }));
    // The booked product's card shows the "Book Now" chip where the others show their price: the
    // chip's outline colour stands under the name only on that card.
    typeInto(QStringLiteral("wasteSearchField"), QStringLiteral("bbq"));
    ASSERT_TRUE(settleUntil([&] { return cardOf(QStringLiteral("prd-rsv-001")).isValid(); }));
    EXPECT_GT(chipInkUnderName(QStringLiteral("prd-rsv-001")), 20);
    screenshot(QStringLiteral("waste_cards_booking_desktop"));
    typeInto(QStringLiteral("wasteSearchField"), QStringLiteral("karahi"));
    ASSERT_TRUE(settleUntil([&] { return cardOf(kGridMedium).isValid(); }));
    EXPECT_EQ(chipInkUnderName(kGridMedium), 0);
    EXPECT_EQ(shownOn(kGridMedium), kit::quantity::Shown::addButton);

    struct Step {
        const char* what;
        const char* part;
        std::chrono::milliseconds wait;
        kit::quantity::Shown shown;
        const char* count;
    };
    const Step steps[] = {
        {"the add button counts one and opens the pill", "whole", 0ms, kit::quantity::Shown::pill, "1"},
        {"plus", "plus", 1500ms, kit::quantity::Shown::pill, "2"},
        {"plus again gives the pill two more seconds", "plus", 1500ms, kit::quantity::Shown::pill, "3"},
        {"two seconds without a tap close it to the circle", nullptr, 600ms, kit::quantity::Shown::circle, "3"},
        {"a tap on the circle opens it again, counting nothing", "whole", 0ms, kit::quantity::Shown::pill, "3"},
        {"minus", "minus", 0ms, kit::quantity::Shown::pill, "2"},
    };
    for (const Step& s : steps) {
        if (s.part) {
            ASSERT_NO_FATAL_FAILURE(tapControl(kGridMedium, s.part)) << s.what;
        }
        if (s.wait.count() > 0)
            settle(s.wait);
        EXPECT_EQ(shownOn(kGridMedium), s.shown) << s.what;
        auto* count = shown<QLabel>(QStringLiteral("wasteBundleCount_simple_") + kGridMedium);
        EXPECT_EQ(count ? count->text() : QString(), QString::fromLatin1(s.count)) << s.what;
    }
    screenshot(QStringLiteral("waste_cards_desktop"));
    // The pack, wasted as the two buns it is made of.
    typeInto(QStringLiteral("wasteSearchField"), QStringLiteral("pack"));
    ASSERT_TRUE(settleUntil([&] { return cardOf(kGridPack).isValid(); }));
    ASSERT_NO_FATAL_FAILURE(tapControl(kGridPack, "whole"));
    const int64_t bunsBefore = onHand(kGridBun);

    Hands h{this};
    click(QStringLiteral("wasteSaveButton"));
    ASSERT_TRUE(e2e::chooseWasteReason(h, QStringLiteral("002")));
    QAbstractButton* ok = nullptr;
    ASSERT_TRUE(settleUntil([&] { return (ok = buttonWithText(QStringLiteral("OK"))) != nullptr; })) << toastText().toStdString();
    click(ok);

    // The back end booked the two units at the size's price and took them off its stock.
    EXPECT_EQ(onHand(kGridMedium), before - 2);
    EXPECT_EQ(onHand(kGridBun), bunsBefore - 2);
    const auto recorded = ask(QStringLiteral("wastes?businessId=biz-demo-001&limit=100"));
    const auto& entries = recorded.at("data").at("Wastes").as_array();
    ASSERT_EQ(entries.size(), 2u);
    std::map<std::string, std::tuple<int64_t, int64_t, std::string>> byItem;
    for (const auto& e : entries) {
        EXPECT_EQ(e.at("reasonCode").as_string(), "002");
        byItem[std::string(e.at("productId").as_string())] = {e.at("wasteQuantity").as_int64(), e.at("wasteAmount").as_int64(),
                                                             std::string(e.at("sourceProductId").as_string())};
    }
    EXPECT_EQ(byItem[kGridMedium.toStdString()], std::make_tuple(int64_t(2), int64_t(1400), kGridMedium.toStdString()));
    EXPECT_EQ(byItem[kGridBun.toStdString()], std::make_tuple(int64_t(2), int64_t(40), kGridPack.toStdString()));

    // The history lists the save by product: the pizza as itself, the pack with its line, which
    // opens on a tap; the value trend has the day.
    click(QStringLiteral("wasteReportButton"));
    grid::DataTableView* saves = nullptr;
    const auto cell = [&](int row, int column) { return saves->model()->index(row, column).data().toString(); };
    const auto rowOf = [&](const QString& name) {
        for (int r = 0; saves && r < saves->model()->rowCount(); ++r)
            if (cell(r, 1).endsWith(name))
                return r;
        return -1;
    };
    // The report opens on the totals; its entry log is the second detail tab.
    ASSERT_TRUE(settleUntil([&] { return route() == Routes::WASTE_HISTORY_WEB && shown(QStringLiteral("wasteHistoryDetailTab_1")); }))
        << route().toStdString() << " " << toastText().toStdString();
    click(QStringLiteral("wasteHistoryDetailTab_1"));
    ASSERT_TRUE(settleUntil([&] {
        QWidget* area = shown(QStringLiteral("wasteHistoryBatchTable"));
        saves = area ? area->findChild<grid::DataTableView*>() : nullptr;
        return saves && saves->model()->rowCount() == 2;
    })) << route().toStdString() << " " << toastText().toStdString();
    const int pizza = rowOf(QStringLiteral("Chicken Karahi - Half"));
    const int pack = rowOf(QStringLiteral("Bun Pack"));
    ASSERT_GE(pizza, 0);
    ASSERT_GE(pack, 0);
    EXPECT_EQ(cell(pizza, 3), QStringLiteral("2"));
    EXPECT_EQ(cell(pizza, 4), AppUtils::getAmountWithCurrency(QStringLiteral("2800")));
    EXPECT_EQ(cell(pack, 2), QStringLiteral("Composite"));
    EXPECT_EQ(cell(pack, 3), QStringLiteral("1 lines"));
    EXPECT_NE(shown(QStringLiteral("wasteHistoryTrendChart")), nullptr);
    QTest::mouseClick(saves->viewport(), Qt::LeftButton, {}, saves->visualRect(saves->model()->index(pack, 1)).center());
    ASSERT_TRUE(settleUntil([&] { return saves->model()->rowCount() == 3; }));
    EXPECT_EQ(cell(pack, 3), QStringLiteral("—"));
    EXPECT_EQ(cell(pack + 1, 1).trimmed(), QStringLiteral("• Burger Bun"));
    EXPECT_EQ(cell(pack + 1, 3), QStringLiteral("2"));
    EXPECT_EQ(cell(pack + 1, 4), AppUtils::getAmountWithCurrency(QStringLiteral("80")));
    screenshot(QStringLiteral("waste_history_saves_desktop"));
    QTest::mouseClick(saves->viewport(), Qt::LeftButton, {}, saves->visualRect(saves->model()->index(pack, 1)).center());
    ASSERT_TRUE(settleUntil([&] { return saves->model()->rowCount() == 2; }));
    click(QStringLiteral("backButton"));
    ASSERT_TRUE(settleUntil([&] { return route() == Routes::MANAGE_WASTE_WEB && grid() != nullptr; }));

    // The table is one switch away, and the choice stays for the owner's next visit.
    click(QStringLiteral("wasteDisplayList"));
    ASSERT_TRUE(settleUntil([&] { return grid() == nullptr && shown(QStringLiteral("wasteCatalogueTable")) != nullptr; }));
    (void)navigator().toNamed(Routes::MANAGE_WASTE_WEB);
    ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("wasteCatalogueTable")) != nullptr; }));
    EXPECT_EQ(grid(), nullptr);
}

} // namespace
