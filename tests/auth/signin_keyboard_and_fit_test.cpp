// The desktop sign-in page as a new user meets it: no field is focused until the user picks one,
// Tab walks through visible controls only (the fields show the focus on their border; the other
// controls draw no ring), the card fits the
// window or scrolls with the kit's scroll bar, a toast shows all of its text without covering the
// language selector, and an inline error goes once the field holds a value.
#include "app/core/constants/routes.h"
#include "app/custom_widgets/layout/screen_layout_widgets.h"
#include "app/custom_widgets/toasts/toast_card_view.h"
#include "app/modules/login/web/controllers/login_step0_options_web_controller.h"
#include "auth/auth_screen_fixture.h"
#include "support/overlay_host_probe.h"

#include <QtGui/QImage>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>

#include <algorithm>
#include <map>

namespace signin_keyboard_test {

class SignInAsANewUser : public authtest::AuthScreenTest {
protected:
    void openSignIn(QSize size = {1280, 800})
    {
        window()->setFixedSize(size);
        setDark(false); // also puts in the program's style, as the start-up does
        navigator().offAllNamed(Routes::LOGNIN_STEP0_OPTIONS_WEB);
        settle();
        settle(std::chrono::milliseconds(600)); // the card's entrance
    }
    QLineEdit* editor(const QString& field) { return find<QLineEdit>(field + QStringLiteral("Input")); }
    QRect inWindow(QWidget* w, const QRect& local) { return local.translated(w->mapTo(window(), QPoint())); }

    // The widget that draws a stop's focus ring: a field draws it on its frame, around the editor.
    QWidget* ringHolder(QWidget* stop)
    {
        if (auto* edit = qobject_cast<QLineEdit*>(stop)) {
            QString name = edit->objectName();
            name.chop(int(QStringLiteral("Input").size()));
            return find<QWidget>(name);
        }
        return stop;
    }
    // How many pixels of `holder` change clearly (in colour) when `stop` takes the focus; with
    // `edgeOnly`, of its outer band 3 pixels deep, where a ring would lie.
    int ringPixels(QWidget* stop, QWidget* elsewhere, bool edgeOnly = false)
    {
        QWidget* holder = ringHolder(stop);
        elsewhere->setFocus(Qt::TabFocusReason);
        settle();
        const QImage before = holder->grab().toImage().convertToFormat(QImage::Format_ARGB32);
        stop->setFocus(Qt::TabFocusReason);
        settle();
        const QImage after = holder->grab().toImage().convertToFormat(QImage::Format_ARGB32);
        int changed = 0;
        for (int y = 0; y < std::min(before.height(), after.height()); ++y)
            for (int x = 0; x < std::min(before.width(), after.width()); ++x) {
                const int depth = std::min({x, y, before.width() - 1 - x, before.height() - 1 - y});
                if (edgeOnly && depth >= 3 * int(before.devicePixelRatio()))
                    continue;
                const QColor a = before.pixelColor(x, y), b = after.pixelColor(x, y);
                const int distance = std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue())
                    + std::abs(a.alpha() - b.alpha());
                if (distance > 60)
                    ++changed;
            }
        return changed;
    }
    int edgePixels(QWidget* stop, QWidget* elsewhere) { return ringPixels(stop, elsewhere, true); }
};

TEST_F(SignInAsANewUser, NoFieldIsFocusedUntilPickedAndTabStopsOnlyAtVisibleControls)
{
    openSignIn();
    QLineEdit* loginId = editor(QStringLiteral("loginIdField"));
    QLineEdit* password = editor(QStringLiteral("passwordField"));
    ASSERT_NE(loginId, nullptr);
    ASSERT_NE(password, nullptr);
    EXPECT_FALSE(loginId->hasFocus()) << "the page opens without the cursor in \"User ID or email\"";
    EXPECT_FALSE(password->hasFocus());
    // A click into the field, then the typing lands there.
    QTest::mouseClick(loginId, Qt::LeftButton, Qt::NoModifier, loginId->rect().center());
    settle();
    ASSERT_EQ(QApplication::focusWidget(), loginId);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("ayla.n"));
    EXPECT_EQ(loginId->text(), QStringLiteral("ayla.n"));

    // A full round of Tab from the login ID back to it: every stop is a control the user can
    // see, never the window's own keyboard holder, which shows nothing when focused.
    QStringList stops;
    bool roundComplete = false;
    for (int i = 0; i < 20 && !roundComplete; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        settle();
        QWidget* focused = QApplication::focusWidget();
        ASSERT_NE(focused, nullptr);
        roundComplete = focused == loginId;
        if (roundComplete)
            break;
        EXPECT_NE(focused, &host()) << "a Tab stop that shows nothing";
        EXPECT_TRUE(focused->isVisible()) << focused->objectName().toStdString();
        EXPECT_EQ(qobject_cast<QAbstractScrollArea*>(focused), nullptr) << "a stop with nothing to show";
        // The privacy paragraph takes two Tabs (the paragraph, then its link).
        if (stops.isEmpty() || stops.back() != focused->objectName())
            stops << focused->objectName();
    }
    EXPECT_TRUE(roundComplete) << "Tab never came back to the login ID";
    EXPECT_EQ(stops,
              (QStringList{"passwordFieldInput", "logInButton", "continueWithGoogleButton", "authPrivacyLink",
                           "usePasswordSegment", "usePinSegment"}));
    // Backwards from the login ID: the password/PIN switch.
    loginId->setFocus(Qt::TabFocusReason);
    QTest::keyClick(loginId, Qt::Key_Backtab);
    settle();
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    EXPECT_EQ(QApplication::focusWidget()->objectName(), QStringLiteral("usePinSegment"));

    // The fields show the focus on their own border, clearly: at least as many changed pixels as
    // half the outline of the field. The switch, "Log in", the Google card and the privacy
    // paragraph draw no ring of their own: their edges stay as they were.
    for (const QString& name : QStringList{"loginIdFieldInput", "passwordFieldInput"}) {
        SCOPED_TRACE(name.toStdString());
        QWidget* stop = find<QWidget>(name);
        ASSERT_NE(stop, nullptr);
        QWidget* holder = ringHolder(stop);
        EXPECT_GE(ringPixels(stop, find<QWidget>(QStringLiteral("logInButton"))), holder->width() + holder->height());
    }
    for (const QString& name : QStringList{"logInButton", "continueWithGoogleButton", "authPrivacyLink",
                                           "usePasswordSegment", "usePinSegment"}) {
        SCOPED_TRACE(name.toStdString());
        QWidget* stop = find<QWidget>(name);
        ASSERT_NE(stop, nullptr);
        EXPECT_EQ(edgePixels(stop, loginId), 0) << "a ring around it";
    }
    loginId->setFocus(Qt::TabFocusReason);
    settle();

    // Choosing "PIN code" from the keyboard keeps the focus on the switch while the form changes.
    QWidget* pin = find<QWidget>(QStringLiteral("usePinSegment"));
    pin->setFocus(Qt::TabFocusReason);
    QTest::keyClick(pin, Qt::Key_Space);
    settle();
    settle();
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    EXPECT_EQ(QApplication::focusWidget()->objectName(), QStringLiteral("usePinSegment"));
    EXPECT_TRUE(shown(QStringLiteral("otpFieldInput")));
}

// The switch, "Log in" and the Google card look the same focused or not, whether the focus came
// from a click or from the keyboard, in both themes: none of them draws a focus ring.
TEST_F(SignInAsANewUser, TheSwitchLogInAndGoogleCardDrawNoFocusRing)
{
    openSignIn();
    struct Reach {
        QString name, from;
        Qt::Key key;
    };
    const std::vector<Reach> reaches{{"logInButton", "continueWithGoogleButton", Qt::Key_Backtab},
                                     {"continueWithGoogleButton", "logInButton", Qt::Key_Tab},
                                     {"usePinSegment", "usePasswordSegment", Qt::Key_Tab},
                                     {"usePasswordSegment", "usePinSegment", Qt::Key_Backtab}};
    // The control as drawn with the focus, then without it.
    const auto focusedAndNot = [&](const QString& name) {
        QWidget* control = find<QWidget>(name);
        const QImage focused = control->grab().toImage();
        control->clearFocus();
        settle();
        return std::make_pair(focused, control->grab().toImage());
    };
    for (const bool dark : {false, true}) {
        setDark(dark);
        settle();
        for (const Reach& reach : reaches) {
            SCOPED_TRACE(reach.name.toStdString() + (dark ? " dark" : " light"));
            QWidget* control = find<QWidget>(reach.name);
            ASSERT_NE(control, nullptr);
            QTest::mouseClick(control, Qt::LeftButton, Qt::NoModifier, control->rect().center());
            settle(std::chrono::milliseconds(300)); // the switch's move
            control = find<QWidget>(reach.name); // the form rebuilds on a change of the switch
            ASSERT_NE(control, nullptr);
            ASSERT_TRUE(control->hasFocus()) << "the click gave it the focus";
            const auto [clicked, clickedLeft] = focusedAndNot(reach.name);
            EXPECT_EQ(clicked, clickedLeft) << "a ring after a click";

            QWidget* from = find<QWidget>(reach.from);
            ASSERT_NE(from, nullptr);
            from->setFocus(Qt::OtherFocusReason);
            QTest::keyClick(from, reach.key);
            settle();
            ASSERT_EQ(QApplication::focusWidget(), find<QWidget>(reach.name));
            const auto [keyed, keyedLeft] = focusedAndNot(reach.name);
            EXPECT_EQ(keyed, keyedLeft) << "a ring after the keyboard";
        }
    }
}

TEST_F(SignInAsANewUser, TheCardFitsOrScrollsWithTheKitsScrollBar)
{
    struct Row {
        QSize size;
        bool mustFit; // the whole card in view without scrolling; otherwise it may scroll
    };
    // At 1280 x 720 the form with its full gaps is a little taller than the window leaves: there
    // the card scrolls with the kit's bar like any short window.
    for (const Row& row : {Row{{1024, 700}, false}, Row{{1280, 720}, false}, Row{{1280, 800}, true}, Row{{1920, 1080}, true}}) {
        SCOPED_TRACE(testing::Message() << row.size.width() << "x" << row.size.height());
        openSignIn(row.size);
        auto* card = dynamic_cast<AuthGlassCard*>(find<QWidget>(QStringLiteral("authGlassCard")));
        auto* scroll = find<QScrollArea>(QStringLiteral("authScrollArea"));
        QWidget* badge = find<QWidget>(QStringLiteral("authTrustBadge"));
        ASSERT_NE(card, nullptr);
        ASSERT_NE(scroll, nullptr);
        ASSERT_NE(badge, nullptr);
        const QRect view = inWindow(scroll->viewport(), scroll->viewport()->rect());
        const QRect body = inWindow(card, card->cardRect().toAlignedRect());
        QScrollBar* bar = scroll->verticalScrollBar();
        screenshot(QStringLiteral("signin_card_%1x%2").arg(row.size.width()).arg(row.size.height()));
        if (row.mustFit) {
            EXPECT_TRUE(view.contains(body))
                << "card " << body.top() << ".." << body.bottom() << " in " << view.top() << ".." << view.bottom();
            EXPECT_FALSE(bar->isVisible()) << "the page needs " << scroll->widget()->sizeHint().height() << " of "
                                           << view.height();
        }
        // Without a bar the whole card is in view.
        if (!bar->isVisible()) {
            EXPECT_TRUE(view.contains(body));
            continue;
        }
        // Too short: the kit's slim bar, drawn by the program's style, scrolls the card's end
        // into view. The style draws only its rounded handle, inset from the bar's edges; a
        // bar drawn by a style sheet is an outlined box from edge to edge.
        ASSERT_TRUE(bar->isVisible());
        QImage image(bar->size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        bar->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
        int opaque = 0, onEdges = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                if (qAlpha(image.pixel(x, y)) < 40)
                    continue;
                ++opaque;
                if (x == 0 || x == image.width() - 1)
                    ++onEdges;
            }
        EXPECT_GT(opaque, 20) << "the handle is drawn";
        EXPECT_EQ(onEdges, 0) << "nothing drawn along the bar's edges";
        // And the window shows it before any scrolling: nothing covers the handle, so a user
        // sees at once that the card goes on below.
        const QImage shown = window()->grab().toImage().convertToFormat(QImage::Format_ARGB32);
        const QPoint barAt = bar->mapTo(window(), QPoint());
        int seen = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QRgb drawn = image.pixel(x, y);
                if (qAlpha(drawn) < 250)
                    continue;
                const QRgb onScreen = shown.pixel(barAt + QPoint(x, y));
                if (std::abs(qRed(drawn) - qRed(onScreen)) + std::abs(qGreen(drawn) - qGreen(onScreen))
                        + std::abs(qBlue(drawn) - qBlue(onScreen))
                    < 24)
                    ++seen;
            }
        EXPECT_GT(seen, 20) << "the handle shows in the window before scrolling";
        EXPECT_LE(bar->width(), 12);
        bar->setValue(bar->maximum());
        settle();
        EXPECT_TRUE(inWindow(scroll->viewport(), scroll->viewport()->rect()).contains(inWindow(badge, badge->rect())))
            << "the last line of the card scrolls into view";
        screenshot(QStringLiteral("signin_card_%1x%2_scrolled").arg(row.size.width()).arg(row.size.height()));
    }
}

// A long refusal on the sign-in page: the toast keeps its place at the top right, 16 design units
// in, over whatever stands there, and draws two lines of the message, the second cut with an
// ellipsis; the message itself is still the whole text.
TEST_F(SignInAsANewUser, ALongToastDrawsTwoLinesAtTheTopRight)
{
    openSignIn();
    const QString message = QStringLiteral(
        "This account is locked after too many attempts. Wait fifteen minutes, then sign in with your user ID and password.");
    fw::toastInfo(message);
    settle();
    auto* card = dynamic_cast<ToastCardView*>(fw::OverlayHostProbe::toastWidget(host()));
    ASSERT_NE(card, nullptr);
    ASSERT_TRUE(fw::OverlayHostProbe::toastVisible(host()));
    EXPECT_EQ(card->message(), message);
    ASSERT_EQ(card->messageLines().size(), 2);
    EXPECT_TRUE(card->messageLines().last().endsWith(QChar(0x2026)));
    EXPECT_TRUE(message.startsWith(card->messageLines().first()));
    // The card itself, not the room its shadow takes around it, stands 16 in from the corner.
    const QRect placed = card->cardRect().toRect().translated(card->pos());
    EXPECT_EQ(placed.top(), qRound(16 * 0.86));
    EXPECT_EQ(placed.right(), host().width() - 1 - qRound(16 * 0.86));
    screenshot(QStringLiteral("signin_toast_1280x800"));
}

TEST_F(SignInAsANewUser, AnInlineErrorGoesOnceTheFieldHoldsAValue)
{
    openSignIn();
    click(QStringLiteral("logInButton")); // nothing typed: the login ID is required
    settle();
    auto* error = find<QLabel>(QStringLiteral("loginIdFieldError"));
    ASSERT_NE(error, nullptr);
    ASSERT_TRUE(error->isVisible());
    EXPECT_FALSE(error->text().isEmpty());
    type(QStringLiteral("loginIdFieldInput"), QStringLiteral("a"));
    settle();
    EXPECT_FALSE(error->isVisible() && !error->text().isEmpty()) << error->text().toStdString();
    EXPECT_TRUE(registry().find<LoginStep0OptionsWebController>()->loginIdField.error.value().isEmpty());
}

} // namespace signin_keyboard_test
