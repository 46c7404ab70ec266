// The sign-out confirmation the sidebars' logout entries ask for: its texts, and that only the
// confirming button signs out.
#include "app/core/session/session.h"
#include "app/custom_widgets/dialogs/dialog_parts.h"
#include "app/custom_widgets/dialogs/pop_dialog.h"
#include "app/shell/frame/sidebar_action_prompts.h"
#include "app/theme/app_colors.h"
#include "framework/navigator.h"
#include "app/theme/theme_state.h"
#include "framework/translations.h"
#include "l10n/english.h"
#include "support/screen_fixture.h"

#include <QtWidgets/QVBoxLayout>

#include <gtest/gtest.h>

namespace sidebar_logout_prompt_test {

// Opens the sign-out question over a bare page with a signed-in user and dismisses it in different
// ways. A dismissal that counts must run the caller's callback once, bring the navigator back to
// one entry and leave the login flag true. The fixture sets the flag and the translations that the
// texts depend on before each test and takes both back afterwards.
class SidebarLogoutPromptTest : public testsupport::ScreenTest {
protected:
    void SetUp() override
    {
        l10n::installTranslations();
        showPage([] {
            auto* page = new QWidget;
            new QVBoxLayout(page);
            return page;
        });
        // Signed in beforehand, so that a flag still true after a dismissal shows the prompt left
        // it alone.
        Session::userLoginInState().set(true);
    }
    void TearDown() override
    {
        // The login flag and the translations are shared by the whole process, so a later test
        // would otherwise start with them.
        Session::userLoginInState().set(false);
        fw::Translations::instance().clear();
    }
    template <typename T>
    T* widget(const QString& objectName)
    {
        // Gives null when the widget of that name has another type, so T must be the real class of
        // the widget.
        return dynamic_cast<T*>(find(objectName));
    }
};

TEST_F(SidebarLogoutPromptTest, AsksLoggingOutAndCancellingKeepsTheUserSignedIn)
{
    SidebarLogoutPrompt prompt;
    int kept = 0;
    prompt.confirmLogout([&kept] { ++kept; });
    settle();
    ASSERT_NE(find(QStringLiteral("logoutDialog")), nullptr);
    // Asking alone must not run the callback; it waits for the user's answer.
    EXPECT_EQ(kept, 0);
    EXPECT_EQ(widget<dialog_parts::TextBlock>(QStringLiteral("dialogTitle"))->text(), QStringLiteral("Logging out?"));
    EXPECT_EQ(widget<dialog_parts::TextBlock>(QStringLiteral("dialogMessage"))->text(),
              QStringLiteral("Are you sure you want to Logout?"));
    EXPECT_EQ(widget<pop_dialog::ActionButton>(QStringLiteral("dialogPrimaryButton"))->text(), QStringLiteral("Yes, Logout"));
    EXPECT_EQ(widget<pop_dialog::ActionButton>(QStringLiteral("dialogSecondaryButton"))->text(), QStringLiteral("Cancel"));
    screenshot(QStringLiteral("sidebar_logout_prompt_light"));
    ThemeState::instance().setMode(ThemeMode::Dark);
    AppColors::clear();
    settle();
    screenshot(QStringLiteral("sidebar_logout_prompt_dark"));

    click(QStringLiteral("dialogSecondaryButton"));
    settle();
    EXPECT_EQ(navigator().stack().size(), 1u); // the dialog closed, the page under it stays
    EXPECT_TRUE(Session::userLoginInState()());
    EXPECT_EQ(kept, 1); // the caller hears that the user stayed

    // Escape leaves the question up; its close icon closes it the same way as Cancel.
    prompt.confirmLogout([&kept] { ++kept; });
    settle();
    ASSERT_NE(find(QStringLiteral("logoutDialog")), nullptr);
    // Taken while the question is open, so the Escape check compares with the real depth and not
    // with a fixed number.
    const std::size_t withQuestion = navigator().stack().size();
    EXPECT_GT(withQuestion, 1u);
    press(Qt::Key_Escape);
    settle();
    EXPECT_EQ(navigator().stack().size(), withQuestion) << "Escape does not close the question";
    EXPECT_EQ(kept, 1);
    click(QStringLiteral("dialogCloseButton"));
    settle();
    EXPECT_EQ(navigator().stack().size(), 1u);
    // One call came from Cancel and one from the close icon; Escape added none.
    EXPECT_EQ(kept, 2);
    EXPECT_TRUE(Session::userLoginInState()());
}

} // namespace sidebar_logout_prompt_test
