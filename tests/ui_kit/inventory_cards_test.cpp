/*
 * Checks the stock status rule by direct calls, then the two inventory cards as real widgets. The
 * card tests parse JSON into records, build a card inside a shown page and find its parts by
 * object name or type to compare text, colours and geometry. Configuration, translations and theme
 * live outside the fixture, so it sets up what the cards need before each test and resets it
 * afterwards.
 */
#include "app/base/json/json_read.h"
#include "app/core/inventory/inventory_stock_status_util.h"
#include "app/core/session/app_config_store.h"
#include "app/core/session/app_config_sync.h"
#include "app/custom_widgets/cards/card_parts.h"
#include "app/custom_widgets/cards/inventory_cards.h"
#include "app/custom_widgets/visuals/app_icon_well.h"
#include "app/models/inventory.h"
#include "app/shell/theme_applier.h"
#include "app/theme/app_theme.h"
#include "app/theme/theme_state.h"
#include "l10n/english.h"
#include "support/screen_fixture.h"

#include <boost/json.hpp>
#include <QtWidgets/QVBoxLayout>
#include <gtest/gtest.h>

namespace inventory_cards_test {

TEST(InventoryStockStatus, LabelsAndPercentFollowStockAndThreshold)
{
    struct Row {
        int64_t stock, threshold;
        InventoryStockStatus status;
        const char* label;
    };
    // Stock of zero or less is out of stock whatever the threshold, stock up to and including the
    // threshold is low, and anything above it is available. The percentage is stock over
    // threshold: 1 of 3 gives 33. A zero threshold shows 100%, a negative one shows no percentage,
    // and the figure stops at 9999. The INT64_MAX row also catches a stock times 100 done in
    // 64-bit integers, which would overflow.
    const Row rows[] = {
        {5, 10, InventoryStockStatus::lowStock, "Low Stock \u00b7 50%"},
        {10, 10, InventoryStockStatus::lowStock, "Low Stock \u00b7 100%"},
        {11, 10, InventoryStockStatus::available, "Available \u00b7 110%"},
        {3, 0, InventoryStockStatus::available, "Available \u00b7 100%"},
        {3, -1, InventoryStockStatus::available, "Available"},
        {0, 10, InventoryStockStatus::outOfStock, "Out of Stock"},
        {-2, 10, InventoryStockStatus::outOfStock, "Out of Stock"},
        {1, 3, InventoryStockStatus::lowStock, "Low Stock \u00b7 33%"},
        {1, 8, InventoryStockStatus::lowStock, "Low Stock \u00b7 13%"}, // 12.5 rounds up
        {1000000, 1, InventoryStockStatus::available, "Available \u00b7 9999%"},
        {INT64_MAX, 3, InventoryStockStatus::available, "Available \u00b7 9999%"},
    };
    for (const Row& row : rows) {
        const InventoryStockStatusView view = InventoryStockStatusUtil::viewFor(row.stock, row.threshold);
        EXPECT_EQ(view.status, row.status) << row.stock << "/" << row.threshold;
        EXPECT_EQ(view.label, QString::fromUtf8(row.label)) << row.stock << "/" << row.threshold;
    }
    // 5 of 10 is low stock and 50 of 10 is available. QColor built from an RGB number ignores its
    // alpha byte, so both expected colours are opaque.
    EXPECT_EQ(InventoryStockStatusUtil::viewFor(5, 10).dot, QColor(0xF59E0B));
    EXPECT_EQ(InventoryStockStatusUtil::viewFor(50, 10).text, QColor(0x15803D));
}

// Gives each card test a known unit list and helpers that turn JSON into records, put a card on a
// page and read its labels.
class InventoryCards : public testsupport::ScreenTest {
protected:
    void SetUp() override
    {
        l10n::installTranslations();
        // Must come before adopt below, or TearDown would put the test's own configuration back
        // instead of the earlier one.
        m_savedConfig = AppConfigStore::current();
        jsonio::ReadStatus status;
        // One unit group with a single sub-unit is enough for the cards: UNIT_GRAM with a quantity
        // of 12 has to read as 12 Gram.
        AppConfigSync::adopt(AppConfig::fromMap(boost::json::parse(R"json({"appUnits": [
            {"id": "UNIT_WEIGHT", "name": "Weight", "showOrder": 1, "subUnits": [
                {"id": "UNIT_GRAM", "name": "Gram", "showOrder": 0}]}]})json")
                                                    .as_object(),
                                                status));
        // A fatal failure here skips the test body, but TearDown still runs and brings the saved
        // configuration back.
        ASSERT_TRUE(status.ok());
    }
    void TearDown() override
    {
        AppConfigSync::adopt(m_savedConfig);
        fw::Translations::instance().clear();
        // Runs even when an assertion ended the test early, so a test that switched to dark does
        // not pass dark colours on to the next one.
        applyAppTheme(true, false);
        ThemeState::instance().setMode(ThemeMode::Light);
    }

    static InventoryHistory history(const char* json)
    {
        jsonio::ReadStatus status;
        InventoryHistory entry = InventoryHistory::fromMap(boost::json::parse(json).as_object(), status);
        // EXPECT rather than ASSERT, because ASSERT cannot be used in a function that returns a
        // value. A record that failed to read is therefore still returned, with the failure
        // already recorded.
        EXPECT_TRUE(status.ok()) << status.message().toStdString();
        return entry;
    }
    static InventoryInfoData item(const char* json)
    {
        jsonio::ReadStatus status;
        InventoryInfoData data = InventoryInfoData::fromMap(boost::json::parse(json).as_object(), status);
        EXPECT_TRUE(status.ok()) << status.message().toStdString();
        return data;
    }
    // The builder fills card through a captured reference, so the pointer is set once showPage has
    // run it. The page's layout makes the page the card's parent, and callers must not delete it.
    // The stretch below takes the spare height, so the card is not pulled to the full height of
    // the page.
    QWidget* place(std::function<QWidget*(QWidget*)> build)
    {
        QWidget* card = nullptr;
        showPage([&] {
            auto* page = new QWidget;
            auto* column = new QVBoxLayout(page);
            card = build(page);
            column->addWidget(card);
            column->addStretch(1);
            return page;
        });
        return card;
    }
    QString textOf(QWidget* card, const char* name)
    {
        auto* label = kitcards::childOfType<kitcards::CardText>(card, QLatin1String(name));
        EXPECT_NE(label, nullptr) << name;
        // The empty string only avoids using a null pointer. A missing label still fails through
        // the EXPECT above, even where the expected text is empty.
        return label ? label->text() : QString();
    }

private:
    AppConfig m_savedConfig;
};

TEST_F(InventoryCards, IngredientCardShowsTheStockInRecord)
{
    struct Row {
        const char* name;
        const char* json;
        bool dated;
        const char *stock, *type, *date;
    };
    // 22:30 UTC on 5 March is 03:30 on 6 March at UTC+5, so a card that printed the UTC day would
    // show Mar 5. For the unknown type XX the label must exist but stay empty rather than show the
    // raw code.
    const Row rows[] = {
        {"known unit and type",
         R"({"productName":"Basmati rice","vendorInfo":{"name":"Karachi Grains"},"quantity":12,
             "productUnitCode":"UNIT_GRAM","productType":"RM","createdDate":"2024-03-05T22:30:00Z"})",
         true, "12 Gram", "Raw Material", "Mar 6, 2024"}, // the business runs at UTC+5
        {"unknown type, no date",
         R"({"productName":"Saffron","vendorInfo":{"name":"Spice Co"},"quantity":3,
             "productUnitCode":"UNIT_GRAM","productType":"XX","createdDate":"2024-03-05T22:30:00Z"})",
         false, "3 Gram", "", ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        InventoryHistory entry = history(row.json);
        if (!row.dated)
            entry.createdDate = QDateTime(); // a record without its date
        QWidget* card = place([&](QWidget* page) { return customInventoryIngredientButton(entry, 5, page); });
        ASSERT_NE(card, nullptr);
        EXPECT_EQ(textOf(card, "inventoryCardName"), entry.productName);
        EXPECT_EQ(textOf(card, "inventoryCardSupplier"), entry.vendorInfo.name);
        EXPECT_EQ(textOf(card, "inventoryCardStock"), QString::fromUtf8(row.stock));
        EXPECT_EQ(textOf(card, "inventoryCardType"), QString::fromUtf8(row.type));
        EXPECT_EQ(textOf(card, "inventoryCardDate"), QString::fromUtf8(row.date));
    }
}

TEST_F(InventoryCards, ItemCardPillFollowsStockAndTheThemeLive)
{
    const InventoryInfoData low = item(R"({"productName":"Chicken karahi cut","totalQuantity":4,"lowInventoryAlert":10,
                                            "productUnitCode":"UNIT_GRAM","productType":"G"})");
    QWidget* card = place([&](QWidget* page) { return customInventoryItemButton(low, page); });
    ASSERT_NE(card, nullptr);
    auto* pill = kitcards::childOfType<kitcards::StatusPill>(card, QStringLiteral("inventoryCardStatus"));
    ASSERT_NE(pill, nullptr);
    // 4 of an alert level of 10 is 40 percent, and being at or below that level makes it low
    // stock.
    EXPECT_EQ(pill->label(), QStringLiteral("Low Stock \u00b7 40%"));
    EXPECT_EQ(textOf(card, "inventoryCardStock"), QStringLiteral("4 Gram"));
    // This pointer and pill are read again after the switch to dark, so the existing widgets have
    // to change colour; rebuilding the card would not satisfy the test.
    auto* name = kitcards::childOfType<kitcards::CardText>(card, QStringLiteral("inventoryCardName"));
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->palette().color(QPalette::WindowText), QColor(0x020617));
    EXPECT_EQ(std::get<0>(pill->colorsNow()), QColor(0xFFF4E5));
    screenshot(QStringLiteral("inventory_item_card_light"));

    // Built in light mode, the card must read right after a switch to dark.
    ThemeState::instance().setMode(ThemeMode::Dark);
    applyAppTheme(true, true);
    settle();
    EXPECT_EQ(name->palette().color(QPalette::WindowText), QColor(0xFFFFFF));
    // The dark pill pairs amber at 18 percent opacity with the same amber in full. QColor equality
    // includes alpha, so the expected tint is made with setAlphaF instead of a rounded byte value.
    QColor tint(0xF59E0B);
    tint.setAlphaF(0.18);
    EXPECT_EQ(std::get<0>(pill->colorsNow()), tint);
    EXPECT_EQ(std::get<1>(pill->colorsNow()), QColor(0xF59E0B));
    screenshot(QStringLiteral("inventory_item_card_switched_dark"));

    // Dark mode is still on, so this card is built in dark rather than switched to it. The stock
    // of -3 must read as out of stock, with no negative percentage.
    const InventoryInfoData empty = item(R"({"productName":"Mint","totalQuantity":-3,"lowInventoryAlert":5,"productType":"G"})");
    QWidget* outCard = place([&](QWidget* page) { return customInventoryItemButton(empty, page); });
    auto* outPill = kitcards::childOfType<kitcards::StatusPill>(outCard, QStringLiteral("inventoryCardStatus"));
    ASSERT_NE(outPill, nullptr);
    EXPECT_EQ(outPill->label(), QStringLiteral("Out of Stock"));
    // Dark greys, readable on the dark page.
    EXPECT_EQ(std::get<1>(outPill->colorsNow()), QColor(0xCBD5E1));
}

TEST_F(InventoryCards, EachCardShowsTheWellOfItsOwnAsset)
{
    const InventoryHistory entry = history(R"({"productName":"Basmati rice","vendorInfo":{"name":"Karachi Grains"},
                                               "quantity":12,"productUnitCode":"UNIT_GRAM","productType":"RM"})");
    const InventoryInfoData stocked =
        item(R"({"productName":"Chicken karahi cut","totalQuantity":40,"lowInventoryAlert":10,"productType":"G"})");
    struct Row {
        const char* name;
        // The lambdas capture entry and stocked by reference, which holds because both outlive the
        // loop that calls them.
        std::function<QWidget*(QWidget*)> build;
        MaterialIcon icon;
    };
    const Row rows[] = {
        {"ingredient: the ingredients asset, an egg",
         [&](QWidget* page) { return customInventoryIngredientButton(entry, 5, page); }, MaterialIcon::egg},
        {"item: the inventory-item asset, the location pin",
         [&](QWidget* page) { return customInventoryItemButton(stocked, page); }, MaterialIcon::locationOn},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        QWidget* card = place(row.build);
        ASSERT_NE(card, nullptr);
        std::vector<AppIconWell*> wells;
        // The cast picks the wells by their C++ type, so the search works whether or not
        // AppIconWell has a Qt meta-object of its own.
        for (QWidget* w : card->findChildren<QWidget*>())
            if (auto* well = dynamic_cast<AppIconWell*>(w))
                wells.push_back(well);
        // Has to stop the test on a mismatch, since calling front() on an empty vector is
        // undefined.
        ASSERT_EQ(wells.size(), 1u);
        EXPECT_EQ(wells.front()->icon(), row.icon);
        EXPECT_EQ(wells.front()->width(), qRound(customSizeScaler(44)));
        // The padding lies inside the 1-wide border: the well starts after border and padding.
        const int inset = 1 + qRound(customSizeScaler(10));
        // geometry() is relative to the parent widget, so this measures from the card's corner
        // only while the well's parent starts at that corner.
        EXPECT_EQ(wells.front()->geometry().topLeft(), QPoint(inset, inset));
    }
    // The chevron keeps the same room on the far side.
    QWidget* card = place([&](QWidget* page) { return customInventoryItemButton(stocked, page); });
    auto* chevron = card->findChild<QWidget*>(QStringLiteral("inventoryCardChevron"));
    ASSERT_NE(chevron, nullptr);
    // QRect::right() is the last column inside the rectangle, hence the extra 1. In a card 300
    // wide with the chevron ending at column 288, 300 - 1 - 288 leaves 11 free columns: 1 for the
    // border and 10 for unscaled padding.
    EXPECT_EQ(card->width() - 1 - chevron->geometry().right(), 1 + qRound(customSizeScaler(10)));
}

} // namespace inventory_cards_test
