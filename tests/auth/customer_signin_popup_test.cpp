// The customer sign-in the profile menu's "ID_CDSM_LOGIN" entry opens: the mobile sign-in screen
// over the current page in a pop-up, with a fresh form each time, ending when the pop-up closes.
#include "app/core/constants/routes.h"
#include "app/modules/login/mobile/controllers/login_options_mob_controller.h"
#include "app/modules/login/mobile/views/login_options_mob_popup.h"
#include "app/shell/feature.h"
#include "auth/auth_screen_fixture.h"
#include "framework/async.h"

#include <QtWidgets/QLineEdit>

namespace customer_signin_popup_test {

class CustomerSignInPopupTest : public authtest::AuthScreenTest {};

TEST_F(CustomerSignInPopupTest, OpensTheSignInOverThePageWithAFreshFormEachTime)
{
    window()->setFixedSize(1280, 800);
    navigator().offAllNamed(Routes::PAGE_NOT_FOUND);
    settle();
    // The sign-in part provides the pop-up the profile menu opens, as the start-up wires it.
    wireFeatureServices(programFeatures());
    const auto popup = fw::Registry::instance().find<CustomerSignInPopup>();
    ASSERT_NE(popup, nullptr);
    ASSERT_NE(dynamic_cast<LoginOptionsMobPopup*>(popup.get()), nullptr);

    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        auto opening = popup->open();
        bool ended = false;
        fw::spawn(
            [&ended, opening = std::move(opening)]() mutable -> QCoro::Task<void> {
                co_await std::move(opening);
                ended = true;
            },
            QStringLiteral("test.signInPopup"));
        settle();
        settle(std::chrono::milliseconds(600));
        ASSERT_TRUE(shown(QStringLiteral("loginOptionsMobView"))) << "the sign-in screen shows";
        EXPECT_EQ(navigator().stack().size(), 2u) << "over the page, not in its place";
        auto* loginId = find<QLineEdit>(QStringLiteral("loginIdFieldInput"));
        ASSERT_NE(loginId, nullptr);
        EXPECT_TRUE(loginId->text().isEmpty()) << "a fresh form";
        type(QStringLiteral("loginIdFieldInput"), QStringLiteral("guest.one"));
        if (round == 0)
            screenshot(QStringLiteral("customer_signin_popup_1280x800"));
        EXPECT_FALSE(ended);
        press(Qt::Key_Escape);
        settle();
        settle(std::chrono::milliseconds(600));
        EXPECT_TRUE(ended) << "opening ends when the pop-up closes";
        EXPECT_EQ(navigator().currentRoute(), Routes::PAGE_NOT_FOUND);
    }
}

} // namespace customer_signin_popup_test
