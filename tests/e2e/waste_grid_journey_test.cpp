// The owner records waste from the catalogue's cards: "Manage Waste" opens as cards, a tap on a
// card's add button counts one and opens its pill, the pill's plus counts on, the pill closes to
// the count's circle two seconds after the last tap (on the program's clock), a tap on the circle
// opens it again. Saved with a reason, the back end books the counted units, lowers the stock by
// them and keeps the card form for the owner next time.
#include "app/core/constants/routes.h"
#include "app/modules/waste/web/widgets/waste_card_grid.h"
#include "e2e/kit_picker_clicks.h"
#include "e2e/program_journey.h"
#include "e2e/second_till.h"

#include <QtTest/QTest>

#include <boost/json.hpp>

namespace {

using namespace std::chrono_literals;

const QString kMedium = QStringLiteral("prd-008_prd-008-M");

class WasteGridJourney : public journey::ProgramJourney {
protected:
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
};

TEST_F(WasteGridJourney, CardsCountThroughTheirPillWhichClosesOnTheClockAndTheSaveBooksTheUnits)
{
    ASSERT_NO_FATAL_FAILURE(openDay());
    ASSERT_NO_FATAL_FAILURE(signInAsDemo(QStringLiteral("owner")));
    const int64_t before = onHand(kMedium);
    ASSERT_NO_FATAL_FAILURE(openFromSideMenu(QStringLiteral("ID_BD_PARENT_INVENTORY_AND_PRODUCT_MANAGEMENT"),
                                             QStringLiteral("ID_BD_MANAGE_WASTE"),
                                             [&] { return route() == Routes::MANAGE_WASTE_WEB && grid() != nullptr; }));
    typeInto(QStringLiteral("wasteSearchField"), QStringLiteral("margherita"));
    ASSERT_TRUE(settleUntil([&] { return cardOf(kMedium).isValid(); }));
    EXPECT_EQ(shownOn(kMedium), kit::quantity::Shown::addButton);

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
        if (s.part)
            ASSERT_NO_FATAL_FAILURE(tapControl(kMedium, s.part)) << s.what;
        if (s.wait.count() > 0)
            settle(s.wait);
        EXPECT_EQ(shownOn(kMedium), s.shown) << s.what;
        auto* count = shown<QLabel>(QStringLiteral("wasteBundleCount_simple_") + kMedium);
        EXPECT_EQ(count ? count->text() : QString(), QString::fromLatin1(s.count)) << s.what;
    }
    screenshot(QStringLiteral("waste_cards_desktop"));

    Hands h{this};
    click(QStringLiteral("wasteSaveButton"));
    ASSERT_TRUE(e2e::clickPickerRow(h, QStringLiteral("wasteReasonPicker"), QStringLiteral("002")));
    ASSERT_TRUE(e2e::clickInPicker(h, QStringLiteral("wasteReasonPicker"), QStringLiteral("pickSelect")));
    QAbstractButton* ok = nullptr;
    ASSERT_TRUE(settleUntil([&] { return (ok = buttonWithText(QStringLiteral("OK"))) != nullptr; })) << toastText().toStdString();
    click(ok);

    // The back end booked the two units at the size's price and took them off its stock.
    EXPECT_EQ(onHand(kMedium), before - 2);
    const auto recorded = ask(QStringLiteral("wastes?businessId=biz-demo-001&limit=100"));
    const auto& entries = recorded.at("data").at("Wastes").as_array();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].at("productId").as_string(), kMedium.toStdString());
    EXPECT_EQ(entries[0].at("wasteQuantity").as_int64(), 2);
    EXPECT_EQ(entries[0].at("wasteAmount").as_int64(), 1400);
    EXPECT_EQ(entries[0].at("reasonCode").as_string(), "002");

    // The table is one switch away, and the choice stays for the owner's next visit.
    click(QStringLiteral("wasteDisplayList"));
    ASSERT_TRUE(settleUntil([&] { return grid() == nullptr && shown(QStringLiteral("wasteCatalogueTable")) != nullptr; }));
    (void)navigator().toNamed(Routes::MANAGE_WASTE_WEB);
    ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("wasteCatalogueTable")) != nullptr; }));
    EXPECT_EQ(grid(), nullptr);
}

} // namespace
