// The cashier on the phone opens Refund from the phone's menu: a sale the owner rang up and
// delivered at another till is on the refund home, as the back end lists every sale of the
// business to whoever may refund it.
#include "app/core/constants/routes.h"
#include "e2e/refund_journey.h"

namespace {

class RefundOtherTillJourney : public journey::RefundJourneyBase {
protected:
    RefundOtherTillJourney() { m_phoneLayout = true; }
};

TEST_F(RefundOtherTillJourney, TheCashierSeesASaleOfAnotherTill)
{
    const auto [id, number] = deliveredSale();
    ASSERT_FALSE(id.isEmpty());
    m_window->usePhoneFrame();
    ASSERT_NO_FATAL_FAILURE(signInAsDemo(QStringLiteral("cashier")));
    ASSERT_NO_FATAL_FAILURE(openRefundHome(QStringLiteral("IN_STORE")));
    const QString card = refundHomeCard(number);
    ASSERT_TRUE(settleUntil([&] { return shown(card) != nullptr; })) << toastText().toStdString();
    screenshot(QStringLiteral("journey_refund_phone_cashier_other_till"));
}

} // namespace
