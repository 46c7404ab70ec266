// The large screen's customer list, opened from the side menu: the table's columns and what each
// row shows in them at the window widths an owner uses, the row's menu, and the same page as
// cards once the display switch says Grid.
#include "e2e/customers_journey.h"

#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QLabel>
#include <gtest/gtest.h>

namespace customers_columns_journey_test {

using CustomersJourney = journey::CustomersJourney;

QString labelIn(QWidget* root, const QString& name)
{
    auto* l = root ? root->findChild<QLabel*>(name) : nullptr;
    return l ? l->text() : QStringLiteral("<none>");
}

TEST_F(CustomersJourney, TheTableAndTheCardsShowEachCustomerAsTheirColumnsSay)
{
    openDay();
    signInAsDemo(QStringLiteral("owner"));
    openFromSideMenu();
    const QString walkIn = QStringLiteral("Walk-in Customer");
    auto modeText = [&] {
        auto* b = find<QAbstractButton>(QStringLiteral("customersDisplayMode"));
        return b ? b->text() : QString();
    };

    for (const int width : {1280, 1440, 1920}) {
        m_window->resize(width, 800);
        settle(std::chrono::milliseconds(50));
        grid::DataTableView* t = customersTable();
        ASSERT_NE(t, nullptr) << width;
        QStringList headers;
        for (int col = 0; col < t->model()->columnCount(); ++col)
            headers << t->model()->headerData(col, Qt::Horizontal).toString();
        EXPECT_EQ(headers, (QStringList{"Image", "Name", "Phone No", "Pos", ""})) << width;
        struct Row {
            QString name;
            QString phone;
            QString tags;
        };
        for (const Row& r : {Row{kAyeshaName, QStringLiteral("+923001112233"), QString()},
                             Row{walkIn, QString(), QStringLiteral("Walk-in · Default POS")}}) {
            EXPECT_EQ(customerCell(r.name, 2), r.phone) << r.name.toStdString() << " at " << width;
            EXPECT_EQ(customerCell(r.name, 3), r.tags) << r.name.toStdString() << " at " << width;
        }
    }
    m_window->resize(1280, 800);
    settle(std::chrono::milliseconds(50));
    screenshot(QStringLiteral("journey_customers_columns"));
    EXPECT_EQ(customerRowMenu(kAyeshaName), (QStringList{"View Details", "Delete"}));
    // A tap on the actions column opens nothing in the form.
    EXPECT_TRUE(find<QLineEdit>(QStringLiteral("customerNameInput"))->text().isEmpty());

    // The switch reads what is shown; Grid shows the same page as cards.
    EXPECT_EQ(modeText(), QStringLiteral("☰ List"));
    click(QStringLiteral("customersDisplayMode"));
    ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("customersGrid")) != nullptr; }));
    EXPECT_EQ(modeText(), QStringLiteral("▦ Grid"));
    EXPECT_EQ(customersTable(), nullptr);
    QWidget* grid = shown(QStringLiteral("customersGrid"));
    const QString ayesha = QStringLiteral("cus-ayesha-002");
    const QString walkInId = QStringLiteral("walk-in-biz-demo-001");
    EXPECT_EQ(labelIn(grid, QStringLiteral("customerCardName_") + ayesha), kAyeshaName);
    EXPECT_EQ(labelIn(grid, QStringLiteral("customerCardPhone_") + ayesha), QStringLiteral("+923001112233"));
    EXPECT_EQ(labelIn(grid, QStringLiteral("customerCardTags_") + ayesha), QStringLiteral("<none>"));
    EXPECT_EQ(labelIn(grid, QStringLiteral("customerCardPhone_") + walkInId), QStringLiteral("-")) << "a blank phone";
    EXPECT_EQ(labelIn(grid, QStringLiteral("customerCardTags_") + walkInId), QStringLiteral("Walk-in - Default POS"));
    screenshot(QStringLiteral("journey_customers_grid"));

    // A card opens its customer in the form.
    click(QStringLiteral("customerCard_") + ayesha);
    ASSERT_TRUE(settleUntil([&] { return find<QLineEdit>(QStringLiteral("customerNameInput"))->text() == kAyeshaName; }));
    click(QStringLiteral("customersDisplayMode"));
    ASSERT_TRUE(settleUntil([&] { return customersTable() != nullptr; }));

    // The default walk-in customer's detail names both flags, a chip each.
    ASSERT_NO_FATAL_FAILURE(chooseFromCustomerRowMenu(walkIn, QStringLiteral("View Details")));
    ASSERT_TRUE(settleUntil([&] {
        return route() == Routes::CUSTOMER_DETAIL_WEB && shown(QStringLiteral("customerDetailTagWalkIn")) != nullptr;
    })) << route().toStdString();
    EXPECT_EQ(labelIn(m_window.get(), QStringLiteral("customerDetailTagWalkIn")), QStringLiteral("Walk-in Customer"));
    EXPECT_EQ(labelIn(m_window.get(), QStringLiteral("customerDetailTagDefault")), QStringLiteral("Default Walk-in"));
    screenshot(QStringLiteral("journey_customer_detail_walk_in"));
}

} // namespace customers_columns_journey_test
