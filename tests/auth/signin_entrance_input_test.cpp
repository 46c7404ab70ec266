// The desktop sign-in page takes typing while its entrance still plays: the card fades in and
// slides up, the rails slide in, and a user who clicks into the login ID at once and types loses
// no key press. The entrance runs on the virtual clock here, with the framework's animations on.
#include "app/core/constants/routes.h"
#include "app/custom_widgets/layout/screen_layout_widgets.h"
#include "auth/auth_screen_fixture.h"
#include "framework/animation.h"

#include <QtGui/QWindow>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QGraphicsEffect>
#include <QtWidgets/QLineEdit>

namespace signin_entrance_test {

class SignInWhileItEnters : public authtest::AuthScreenTest {
protected:
    void SetUp() override
    {
        authtest::AuthScreenTest::SetUp();
        fw::setAnimationsEnabled(true);
    }
    void TearDown() override
    {
        fw::setAnimationsEnabled(false);
        authtest::AuthScreenTest::TearDown();
    }

    // Opens the page and lets its first frame be painted, with no time passing on the clock.
    AuthGlassCard* openSignIn()
    {
        window()->setFixedSize({1280, 800});
        setDark(false);
        navigator().offAllNamed(Routes::LOGNIN_STEP0_OPTIONS_WEB);
        QCoreApplication::processEvents();
        return dynamic_cast<AuthGlassCard*>(find<QWidget>(QStringLiteral("authGlassCard")));
    }
    // As the window system delivers typing: to the window, which hands each key to its focused
    // widget.
    void typeIntoWindow(const QString& text)
    {
        QWindow* handle = window()->windowHandle();
        ASSERT_NE(handle, nullptr);
        for (const QChar c : text)
            QTest::keyClick(handle, c.toLatin1());
    }
};

TEST_F(SignInWhileItEnters, KeysTypedFromTheFirstFrameLandInTheLoginIdAsTheCardFadesIn)
{
    AuthGlassCard* card = openSignIn();
    ASSERT_NE(card, nullptr);
    auto* loginId = find<QLineEdit>(QStringLiteral("loginIdFieldInput"));
    ASSERT_NE(loginId, nullptr);
    ASSERT_TRUE(loginId->isVisible());
    EXPECT_LT(card->entrance(), 0.1) << "the entrance has only begun";
    // The page puts the cursor nowhere of its own: the user clicks into "User ID or email".
    EXPECT_NE(QApplication::focusWidget(), loginId);
    QTest::mouseClick(loginId, Qt::LeftButton, Qt::NoModifier, loginId->rect().center());
    EXPECT_EQ(QApplication::focusWidget(), loginId);
    EXPECT_LT(card->entrance(), 0.1) << "clicked in the first frame";

    typeIntoWindow(QStringLiteral("ay"));
    EXPECT_EQ(loginId->text(), QStringLiteral("ay"));

    // Part-way through, still faded and still moving: the next keys land as well.
    settle(std::chrono::milliseconds(150));
    EXPECT_GT(card->entrance(), 0.1);
    EXPECT_LT(card->entrance(), 1.0);
    auto* fade = qobject_cast<QGraphicsOpacityEffect*>(card->graphicsEffect());
    ASSERT_NE(fade, nullptr) << "the card still fades in";
    EXPECT_GT(fade->opacity(), 0.0);
    EXPECT_LT(fade->opacity(), 1.0);
    typeIntoWindow(QStringLiteral("la.n"));
    EXPECT_EQ(loginId->text(), QStringLiteral("ayla.n"));

    // The entrance ends in place, fully shown, with what was typed kept.
    settle(std::chrono::milliseconds(450));
    EXPECT_EQ(card->entrance(), 1.0);
    EXPECT_EQ(card->graphicsEffect(), nullptr) << "no effect is left on the card once it is in";
    auto* shownLoginId = find<QLineEdit>(QStringLiteral("loginIdFieldInput"));
    ASSERT_NE(shownLoginId, nullptr);
    EXPECT_EQ(shownLoginId->text(), QStringLiteral("ayla.n"));
    EXPECT_EQ(QApplication::focusWidget(), shownLoginId);
}

TEST_F(SignInWhileItEnters, TheCardSlidesUpIntoPlaceOnTheClock)
{
    AuthGlassCard* card = openSignIn();
    ASSERT_NE(card, nullptr);
    settle();
    const QWidget* form = find<QWidget>(QStringLiteral("signInForm"));
    ASSERT_NE(form, nullptr);
    const int early = form->mapTo(card, QPoint()).y();
    settle(std::chrono::milliseconds(200));
    const int later = form->mapTo(card, QPoint()).y();
    settle(std::chrono::milliseconds(400));
    const int inPlace = form->mapTo(card, QPoint()).y();
    EXPECT_GT(early, later) << "the body moves up as the entrance runs";
    EXPECT_GT(later, inPlace);
    settle(std::chrono::milliseconds(400));
    EXPECT_EQ(form->mapTo(card, QPoint()).y(), inPlace) << "and stays once in place";
}

} // namespace signin_entrance_test
