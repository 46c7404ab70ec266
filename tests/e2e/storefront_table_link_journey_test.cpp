// A guest's table link given to the program at its start, as `--open-link=…/t/demo-table-t1`:
// once the splash has handed over, the program shows that table's ordering page instead of the
// sign-in page; the guest taps two drinks and sends them, and the order the back end recorded
// is the table's, with those lines at the menu's price.
#include "app/modules/storefront/storefront_feature.h"
#include "e2e/journey_recorded.h"
#include "e2e/program_journey.h"
#include "e2e/second_till.h"

#include <QtWidgets/QLabel>
#include <QtWidgets/QListView>

#include <gtest/gtest.h>

namespace storefront_table_link_journey_test {

using namespace std::chrono_literals;

class TableLinkAtStartJourney : public journey::ProgramJourney {
protected:
    TableLinkAtStartJourney()
    {
        m_phoneLayout = true;
        // What the program's entry does with its command line before the start.
        storefront_links::openAfterStart(storefront_links::tableLinkFromArguments(
            {QStringLiteral("morvessa"), QStringLiteral("--open-link=https://order.example.com/t/demo-table-t1")}));
    }
    void TearDown() override
    {
        storefront_links::openAfterStart(QString());
        journey::ProgramJourney::TearDown();
    }
    // A tap on the row of the guest menu that shows `name`.
    void tapMenuRow(const QString& name)
    {
        auto* list = find<QListView>(QStringLiteral("guestMenu"));
        ASSERT_TRUE(list);
        for (int row = 0; row < list->model()->rowCount(); ++row) {
            const QModelIndex index = list->model()->index(row, 0);
            if (index.data().toString() != name)
                continue;
            list->scrollTo(index);
            settle();
            QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, list->visualRect(index).center());
            settle();
            return;
        }
        FAIL() << "no row " << name.toStdString();
    }
};

TEST_F(TableLinkAtStartJourney, TheGuestPageOpensInsteadOfTheSignInAndItsOrderReachesTheBackEnd)
{
    ASSERT_TRUE(settleUntil([&] { return route() == QStringLiteral("/t/demo-table-t1"); })) << route().toStdString();
    for (int i = 0; i < 20; ++i)
        settle(500ms);
    EXPECT_EQ(route(), QStringLiteral("/t/demo-table-t1")) << "no later step takes the page away";
    ASSERT_TRUE(settleUntil([&] {
        auto* title = shown<QLabel>(QStringLiteral("guestTitle"));
        return title && title->text() == QStringLiteral("Demo Grill House · T1");
    }));
    screenshot(QStringLiteral("journey_table_link_at_start"));
    // The day is opened only now: the page stands on its own, and the order needs an open day.
    ASSERT_TRUE(e2e::openDemoDay(m_backend.apiRoot()));
    ASSERT_TRUE(settleUntil([&] {
        auto* list = find<QListView>(QStringLiteral("guestMenu"));
        return list && list->model()->rowCount() > 0;
    }));
    ASSERT_NO_FATAL_FAILURE(tapMenuRow(QStringLiteral("Mint Margarita")));
    ASSERT_NO_FATAL_FAILURE(tapMenuRow(QStringLiteral("Mint Margarita")));
    EXPECT_EQ(shown<QLabel>(QStringLiteral("guestCartSummary"))->text(), QStringLiteral("2 items"));
    EXPECT_EQ(shown<QLabel>(QStringLiteral("guestCartTotal"))->text(), QStringLiteral("Rs. 360.00"));
    screenshot(QStringLiteral("journey_table_link_cart"));
    click(QStringLiteral("guestSend"));
    ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("guestSuccess")) != nullptr; })) << toastText().toStdString();
    screenshot(QStringLiteral("journey_table_link_sent"));

    e2e::SecondTill owner(m_backend.apiRoot());
    ASSERT_TRUE(owner.signIn(QStringLiteral("owner")));
    const auto [status, reply] = owner.call("GET", QStringLiteral("workflow/orders?businessId=biz-demo-001"));
    ASSERT_EQ(status, 200);
    const auto& orders = reply.at("data").at("Orders").as_array();
    ASSERT_EQ(orders.size(), 1u) << "the guest's order, and only it";
    const journey::Recorded order{orders.front()};
    EXPECT_EQ(order.whole("/cart/cartGrandTotalAmount"), 360);
    const auto& lines = orders.front().at("cart").at("productsList").as_array();
    ASSERT_EQ(lines.size(), 1u);
    const journey::Recorded line{lines.front()};
    EXPECT_EQ(line.text("/productName"), "Mint Margarita");
    EXPECT_EQ(line.whole("/selectedQuantity"), 2);
}

} // namespace storefront_table_link_journey_test
