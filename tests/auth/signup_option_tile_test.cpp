// The sign-up option cards of both screen sizes: what makes them run their action and what does
// not, and how they follow the pointer. Each card is made as its screen makes it.
#include "app/modules/signup/mobile/views/signup_options_mob_view.h"
#include "app/modules/signup/mobile/widgets/signup_mob_controls.h"
#include "app/modules/signup/web/widgets/signup_web_widgets.h"

#include <gtest/gtest.h>

#include <QtGui/QEnterEvent>
#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QApplication>

#include <functional>
#include <memory>

namespace {

// Pairs a factory with the matching way to read hover, so the tests can loop over both cards as
// plain QWidget pointers. The hover reader casts without a check, so it may only be given a widget
// that came from the same entry's factory.
struct Card {
    const char* size;
    std::function<QWidget*(std::function<void()> onTap)> make;
    std::function<bool(QWidget*)> hovered;
};

// Built on the first call and shared by both tests. What is shared is the recipe and not a widget:
// the callers run the factory for each case and own what it returns.
const std::vector<Card>& cards()
{
    static const std::vector<Card> all = {
        {"phone",
         [](std::function<void()> onTap) {
             return SignupOptionsMobView::buildSignUpButton(SignupArt::authGoogle, QStringLiteral("Sign up with Google"),
                                                            std::move(onTap));
         },
         [](QWidget* w) { return static_cast<SignupOptionCard*>(w)->isHovered(); }},
        {"desktop",
         [](std::function<void()> onTap) -> QWidget* {
             return buildSignUpButton(AuthScreenTheme{false}, SignupGlyphKind::google, QStringLiteral("Sign up with Google"),
                                      std::move(onTap));
         },
         [](QWidget* w) { return static_cast<SignupOptionButton*>(w)->isHovered(); }},
    };
    return all;
}

// Sends a release with no press before it, so the card has to decide on the release alone. The
// held-buttons argument is empty because nothing is down once the button is up. Delivery is
// synchronous, so the tap count can be read straight after.
void release(QWidget* w, Qt::MouseButton button, QPointF at)
{
    QMouseEvent event(QEvent::MouseButtonRelease, at, w->mapToGlobal(at), button, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &event);
}

void press(QWidget* w, int key)
{
    QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(w, &event);
}

} // namespace

TEST(SignupOptionCards, ALeftReleaseInsideOrAnActivationKeyRunsTheActionAndNothingElseDoes)
{
    struct Input {
        const char* what;
        std::function<void(QWidget*)> send;
        int taps;
    };
    // The positions are worked out when an input is sent, after the resize. For a 300 by 60 card
    // the inside point is (149, 29) and the outside point is (305, 65), past both edges.
    const std::vector<Input> inputs = {
        {"left release inside", [](QWidget* w) { release(w, Qt::LeftButton, QPointF(w->rect().center())); }, 1},
        {"left release outside", [](QWidget* w) { release(w, Qt::LeftButton, QPointF(w->width() + 5, w->height() + 5)); }, 0},
        {"right release inside", [](QWidget* w) { release(w, Qt::RightButton, QPointF(w->rect().center())); }, 0},
        {"Space", [](QWidget* w) { press(w, Qt::Key_Space); }, 1},
        {"Return", [](QWidget* w) { press(w, Qt::Key_Return); }, 1},
        {"Enter", [](QWidget* w) { press(w, Qt::Key_Enter); }, 1},
        {"a letter", [](QWidget* w) { press(w, Qt::Key_A); }, 0},
        {"Escape", [](QWidget* w) { press(w, Qt::Key_Escape); }, 0},
    };
    for (const Card& card : cards()) {
        for (const Input& input : inputs) {
            SCOPED_TRACE(std::string(card.size) + ": " + input.what);
            int taps = 0;
            // Each input gets a new card, so no tap or state carries over from the input before.
            // The counter is captured by reference and declared first, which makes it outlive the
            // card.
            std::unique_ptr<QWidget> w(card.make([&taps] { ++taps; }));
            w->resize(300, 60);
            input.send(w.get());
            EXPECT_EQ(taps, input.taps);
        }
    }
}

TEST(SignupOptionCards, TakeTheFocusNameThemselvesByTheirLabelAndFollowThePointer)
{
    for (const Card& card : cards()) {
        SCOPED_TRACE(card.size);
        std::unique_ptr<QWidget> w(card.make([] {}));
        w->resize(300, 60);
        EXPECT_EQ(w->focusPolicy(), Qt::StrongFocus);
        EXPECT_EQ(w->accessibleName(), QStringLiteral("Sign up with Google"));
        EXPECT_EQ(w->cursor().shape(), Qt::PointingHandCursor);
        // Checked before the enter event: a card that began as hovered would otherwise pass the
        // next check without reacting to anything.
        EXPECT_FALSE(card.hovered(w.get()));
        QEnterEvent enter(QPointF(10, 10), QPointF(10, 10), w->mapToGlobal(QPointF(10, 10)));
        QApplication::sendEvent(w.get(), &enter);
        EXPECT_TRUE(card.hovered(w.get()));
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(w.get(), &leave);
        EXPECT_FALSE(card.hovered(w.get()));
    }
}
