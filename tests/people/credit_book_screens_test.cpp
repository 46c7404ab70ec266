// The credit book's screens on one controller: the phone's summary screen shows its summary from
// the first frame, and a settlement is offered only to the seller, on an open balance, and never
// on a summary opened from the history: the seller is the signed-in business, the one owed.
#include "app/modules/credit_book/credit_book_controller.h"
#include "app/models/user.h"
#include "remote/area_test_support.h"
#include "support/fake_session_view.h"
#include "support/registered.h"

#include <gtest/gtest.h>

namespace {

class CreditBookScreens : public areatest::AreaTest {};

TEST_F(CreditBookScreens, ASettlementIsOfferedOnlyToTheSellerOnAnOpenBalanceAndNotFromTheHistory)
{
    Business business;
    business.id = QStringLiteral("biz-1");
    // The signed-in profile the summary's direction is read for: the business, or a person.
    testsupport::Registered<SessionView, testsupport::FakeSessionView> session;
    session->business = business;
    session->user = User::empty();
    session->user->id = QStringLiteral("usr-1");
    struct Case {
        const char* name;
        QString profile;
        QString seller;
        QString buyer;
        int64_t remaining;
        bool fromHistory;
        bool offered;
    };
    const Case cases[] = {
        {"the seller, owed money", QStringLiteral("business"), QStringLiteral("biz-1"), QStringLiteral("cus-1"), 500, false, true},
        {"the same, opened from the history", QStringLiteral("business"), QStringLiteral("biz-1"), QStringLiteral("cus-1"), 500,
         true, false},
        {"nothing owed", QStringLiteral("business"), QStringLiteral("biz-1"), QStringLiteral("cus-1"), 0, false, false},
        {"another seller", QStringLiteral("business"), QStringLiteral("biz-2"), QStringLiteral("cus-1"), 500, false, false},
        {"the business is the buyer: it pays, it does not receive", QStringLiteral("business"), QStringLiteral("biz-2"),
         QStringLiteral("biz-1"), 500, false, false},
        {"a person signed in, owing the money", QStringLiteral("user"), QStringLiteral("biz-1"), QStringLiteral("usr-1"), 500,
         false, false},
        {"no profile chosen", QString(), QStringLiteral("biz-1"), QStringLiteral("cus-1"), 500, false, false},
    };
    for (const Case& c : cases) {
        session->profileState = c.profile;
        CustomerOrders summary;
        summary.id = QStringLiteral("cb-1");
        summary.senderInfo.id = c.seller;
        summary.receiverInfo.id = c.buyer;
        summary.receiverInfo.name = QStringLiteral("Ayesha Khan");
        summary.remainingAmount = c.remaining;
        CreditBookOpening opening{.screen = CreditBookScreen::clientOrders, .leaveOnRefusal = true};
        opening.summary = summary;
        opening.fromHistory = c.fromHistory;
        CreditBookController controller(business, opening);
        ASSERT_TRUE(controller.selected.value().has_value()) << c.name;
        EXPECT_EQ(controller.selected.value()->receiverInfo.name, QStringLiteral("Ayesha Khan")) << c.name;
        EXPECT_EQ(controller.canRecordSettlement(), c.offered) << c.name;
    }
}

TEST_F(CreditBookScreens, TheHistoryListsSettledSummariesAndTheBookOpenOnes)
{
    Business business;
    business.id = QStringLiteral("biz-1");
    CreditBookController book(business);
    CreditBookController history(business, CreditBookOpening{.screen = CreditBookScreen::history});
    EXPECT_EQ(book.summaries.tab.value(), QStringLiteral("DUE_PAYMENT"));
    EXPECT_EQ(history.summaries.tab.value(), QStringLiteral("ZERO_PAYMENT"));
    EXPECT_FALSE(book.selected.value().has_value());
}

} // namespace
