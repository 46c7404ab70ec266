// The page layout the mobile account screens share, through the two screen families that use it:
// sign-in's phone screens keep a long subtitle whole, the sign-up steps cut their description
// after three lines; both run the back action from the pointer and the keyboard and hide the back
// button only where a flag says so.
#include "app/custom_widgets/text/custom_text.h"
#include "app/modules/login/mobile/widgets/common_login_layout.h"
#include "app/modules/signup/mobile/widgets/common_signup_layout.h"
#include "support/screen_fixture.h"

#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QLabel>

namespace {

class MobileAccountPage : public testsupport::ScreenTest {};

// Four lines on a phone: more than the sign-up description holds.
const QString kLongText = QStringLiteral(
    "Enter the code we sent to your phone number. It may take a minute to arrive, so keep this screen open while you wait.");

TEST_F(MobileAccountPage, EachFamilyKeepsItsTextRuleAndBothGoBackByPointerAndKeyboard)
{
    window()->setFixedSize(390, 844);
    enum class Family { signIn, signUp };
    struct Row {
        const char* name;
        Family family;
        QString back;
        QString description;
    };
    for (const Row& row :
         {Row{"sign-in", Family::signIn, QStringLiteral("commonLoginBackButton"), QStringLiteral("commonLoginSubtitle")},
          Row{"sign-up", Family::signUp, QStringLiteral("signupBackButton"), QStringLiteral("signupDescription")}}) {
        SCOPED_TRACE(row.name);
        int backs = 0;
        auto onBack = [&backs] { ++backs; };
        showPage([&]() -> QWidget* {
            if (row.family == Family::signIn)
                return new CommonLoginLayout(QStringLiteral("Verification"), kLongText, new QWidget, onBack);
            return new CommonSignupLayout(QStringLiteral("Verification"), kLongText, new QWidget, onBack);
        });
        settle();
        if (row.family == Family::signIn) {
            auto* subtitle = find<QLabel>(row.description);
            ASSERT_NE(subtitle, nullptr);
            EXPECT_EQ(subtitle->text(), kLongText);
            EXPECT_GE(subtitle->height(), subtitle->heightForWidth(subtitle->width())) << "never cut off";
            EXPECT_GT(subtitle->height(), 3 * subtitle->fontMetrics().lineSpacing()) << "four lines here";
        } else {
            auto* description = dynamic_cast<CustomText*>(find<QWidget>(row.description));
            ASSERT_NE(description, nullptr);
            EXPECT_EQ(description->shownLineCount(), 3);
            EXPECT_TRUE(description->isTruncated());
        }

        click(row.back);
        press(Qt::Key_Return, row.back);
        press(Qt::Key_Space, row.back);
        EXPECT_EQ(backs, 3) << "a click, Return and Space";
        screenshot(QStringLiteral("mobile_account_page_") + QString::fromLatin1(row.name));
    }
}

TEST_F(MobileAccountPage, TheBackButtonFollowsTheFlagWhenOneIsGiven)
{
    fw::Rx<bool> flag{false};
    showPage([&flag] {
        return new CommonSignupLayout(
            QStringLiteral("Sign up"), QString(), new QWidget, [] {}, &flag);
    });
    settle();
    auto* back = find<QAbstractButton>(QStringLiteral("signupBackButton"));
    ASSERT_NE(back, nullptr);
    for (bool shown : {false, true, false}) {
        flag.set(shown);
        settle();
        EXPECT_EQ(back->isVisible(), shown);
    }
    // Sign-in's phone screens have no flag: the button is always there.
    showPage([] { return new CommonLoginLayout(QStringLiteral("Add Phone Number"), QString(), new QWidget, [] {}); });
    settle();
    QWidget* always = find<QWidget>(QStringLiteral("commonLoginBackButton"));
    ASSERT_NE(always, nullptr);
    EXPECT_TRUE(always->isVisible());
}

} // namespace
