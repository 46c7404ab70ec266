// The desktop sign-in and sign-up pages in windows too short for their card: the card scrolls
// above the frame's tagline and never covers it, in both palettes, whether the page is scrolled
// to its top or its end.
#include "app/core/constants/routes.h"
#include "app/custom_widgets/layout/screen_layout_widgets.h"
#include "app/modules/signup/web/controllers/signup_step0_options_web_controller.h"
#include "app/modules/signup/web/views/signup_step0_options_web_view.h"
#include "app/theme/custom_font_style.h"
#include "auth/auth_screen_fixture.h"

#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>

namespace {

class AuthFrameFit : public authtest::AuthScreenTest {
protected:
    // A widget's rectangle in the window's coordinates.
    QRectF inWindow(QWidget* w, const QRectF& local) { return local.translated(w->mapTo(window(), QPoint())); }

    // What shows of the card's body: the body clipped by the scrolling area around it.
    QRectF visibleCard()
    {
        auto* card = dynamic_cast<AuthGlassCard*>(find<QWidget>(QStringLiteral("authGlassCard")));
        auto* scroll = find<QScrollArea>(QStringLiteral("authScrollArea"));
        if (!card || !scroll)
            return {};
        return inWindow(card, card->cardRect()).intersected(inWindow(scroll->viewport(), QRectF(scroll->viewport()->rect())));
    }
};

TEST_F(AuthFrameFit, TheTaglineStaysClearOfTheCardAtEveryScrollPosition)
{
    enum class Page { signIn, signUpOptions, signUpDetails, signUpCode };
    struct Row {
        const char* name;
        Page page;
        QSize size;
        bool dark;
    };
    const Row rows[] = {
        {"signin_1280x800_light", Page::signIn, {1280, 800}, false},
        {"signin_1280x800_dark", Page::signIn, {1280, 800}, true},
        {"signin_1000x700_light", Page::signIn, {1000, 700}, false},
        {"signin_1000x700_dark", Page::signIn, {1000, 700}, true},
        {"signin_1440x900_dark", Page::signIn, {1440, 900}, true},
        {"signup_options_1280x800_dark", Page::signUpOptions, {1280, 800}, true},
        {"signup_details_1280x800_light", Page::signUpDetails, {1280, 800}, false},
        {"signup_details_1000x700_dark", Page::signUpDetails, {1000, 700}, true},
        {"signup_code_1280x800_dark", Page::signUpCode, {1280, 800}, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        window()->setFixedSize(row.size);
        setDark(row.dark);
        if (row.page == Page::signIn) {
            navigator().offAllNamed(Routes::LOGNIN_STEP0_OPTIONS_WEB);
        } else {
            // Not made ready, so the sign-up page stays instead of handing over to sign-in.
            auto c = std::make_shared<SignupStep0OptionsWebController>();
            c->currentStep.set(row.page == Page::signUpOptions ? 0 : row.page == Page::signUpDetails ? 1 : 2);
            showPage([c] { return new SignupStep0OptionsWebView(c); });
        }
        settle();
        settle(std::chrono::milliseconds(600)); // the card's entrance

        auto* tagline = dynamic_cast<AuthTagline*>(find<QWidget>(QStringLiteral("authTagline")));
        auto* scroll = find<QScrollArea>(QStringLiteral("authScrollArea"));
        ASSERT_NE(tagline, nullptr);
        ASSERT_NE(scroll, nullptr);
        const QRectF line = inWindow(tagline, tagline->lineRect());
        EXPECT_TRUE(tagline->isVisible());
        EXPECT_TRUE(QRectF(window()->rect()).contains(line)) << "the tagline is on the page";

        QScrollBar* bar = scroll->verticalScrollBar();
        for (int position : {bar->minimum(), bar->maximum()}) {
            SCOPED_TRACE(position == bar->minimum() ? "scrolled to the top" : "scrolled to the end");
            bar->setValue(position);
            settle();
            const QRectF card = visibleCard();
            EXPECT_GT(card.height(), 200) << "the card shows";
            EXPECT_FALSE(card.intersects(line))
                << "card " << card.top() << ".." << card.bottom() << ", tagline " << line.top() << ".." << line.bottom();
        }
        // At the end of the scroll the last line of the card, its trust badge, is in full view.
        QWidget* badge = find<QWidget>(QStringLiteral("authTrustBadge"));
        ASSERT_NE(badge, nullptr);
        const QRectF badgeRect = inWindow(badge, QRectF(badge->rect()));
        EXPECT_TRUE(visibleCard().contains(badgeRect));
        EXPECT_FALSE(badgeRect.intersects(line));
        bar->setValue(bar->minimum());
        settle();
        screenshot(QStringLiteral("auth_frame_fit_") + QString::fromLatin1(row.name));
    }
}

TEST_F(AuthFrameFit, TheSuccessPageKeepsTheTaglineCentredUnderItsPanel)
{
    // The frame's tagline stays where it is on every page; the page's own content lies in front.
    for (const QSize size : {QSize(1000, 700), QSize(1280, 800), QSize(1440, 900)}) {
        SCOPED_TRACE(size.width());
        window()->setFixedSize(size);
        setDark(size.width() == 1280);
        navigator().offAllNamed(Routes::SIGNUP_SUCCESS_WEB);
        settle();
        auto* tagline = dynamic_cast<AuthTagline*>(find<QWidget>(QStringLiteral("authTagline")));
        QWidget* panel = find<QWidget>(QStringLiteral("signupSuccessPanel"));
        ASSERT_NE(tagline, nullptr);
        ASSERT_NE(panel, nullptr);
        const QRectF line = inWindow(tagline, tagline->lineRect());
        EXPECT_FALSE(line.isEmpty());
        EXPECT_NEAR(line.center().x(), size.width() / 2.0, 1);
        EXPECT_NEAR(line.bottom(), size.height() - customSizeScaler(22), 1);
        // The panel is in front of the tagline: its layer comes later in the frame's stacking order.
        QWidget* frame = tagline->parentWidget();
        QWidget* layer = panel;
        while (layer && layer->parentWidget() != frame)
            layer = layer->parentWidget();
        ASSERT_NE(layer, nullptr);
        const QObjectList& stack = frame->children();
        EXPECT_GT(stack.indexOf(layer), stack.indexOf(tagline));
        screenshot(QStringLiteral("auth_frame_fit_success_%1x%2").arg(size.width()).arg(size.height()));
    }
}

} // namespace
