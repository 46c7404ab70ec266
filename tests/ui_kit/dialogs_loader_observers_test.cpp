// The loader graphic as the host's loader (counted over nested shows and hides, passing taps
// through), and the two route observers.
#include "app/custom_widgets/dialogs/dialog_observers.h"
#include "app/custom_widgets/dialogs/loader_overlay.h"
#include "app/shell/root_window.h"
#include "app/theme/app_colors.h"
#include "framework/feedback.h"
#include "framework/navigator.h"
#include "app/theme/theme_state.h"
#include "support/screen_fixture.h"
#include "support/overlay_host_probe.h"

#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>
#include <gtest/gtest.h>

#include <algorithm>

namespace loader_observers_test {

class LoaderOverlay : public testsupport::ScreenTest {
protected:
    void SetUp() override
    {
        installLoaderOverlay(host());
        // A page whose button lies under the loader.
        showPage([this] {
            auto* page = new QWidget;
            auto* column = new QVBoxLayout(page);
            auto* button = new QPushButton(QStringLiteral("Charge table 4"));
            button->setObjectName(QStringLiteral("chargeButton"));
            button->setMinimumHeight(400);
            QObject::connect(button, &QPushButton::clicked, page, [this] { ++charges; });
            column->addWidget(button);
            return page;
        });
    }
    QWidget* graphic() { return find(QStringLiteral("loaderGraphic")); }

    int charges = 0;
};

TEST_F(LoaderOverlay, NestedShowsKeepItUpUntilTheLastHide)
{
    ASSERT_NE(graphic(), nullptr);
    // Each row: a step, then whether the graphic shows and the count after it.
    struct Step {
        char op; // s show, h hide, r reset
        bool shown;
        int count;
    };
    const Step steps[] = {
        {'h', false, 0},                                  // a hide with nothing shown does nothing
        {'s', true, 1},  {'s', true, 2}, {'s', true, 3},  // three nested shows
        {'h', true, 2},  {'h', true, 1}, {'h', false, 0}, // the third hide takes it down
        {'s', true, 1},  {'s', true, 2}, {'s', true, 3},
        {'s', true, 4},  {'s', true, 5}, {'r', false, 0}, // a reset clears whatever was left
        {'h', false, 0},                                  // and a later hide is harmless
        {'s', true, 1},
    };
    for (const Step& step : steps) {
        switch (step.op) {
        case 's': fw::showLoader(); break;
        case 'h': fw::hideLoader(); break;
        default: fw::resetLoader();
        }
        settle();
        EXPECT_EQ(graphic()->isVisible(), step.shown) << step.op << " to count " << step.count;
        EXPECT_EQ(host().loaderCount(), step.count);
    }
    fw::resetLoader();
}

TEST_F(LoaderOverlay, ScopesNestAndTurnTheGraphicOnlyWhileShown)
{
    auto* loader = dynamic_cast<LoaderGraphic*>(graphic());
    ASSERT_NE(loader, nullptr);
    {
        fw::LoaderScope outer;
        {
            fw::LoaderScope inner;
            settle();
            EXPECT_TRUE(loader->isVisible());
        }
        settle();
        EXPECT_TRUE(loader->isVisible()) << "the outer call is still running";
        const int before = loader->angle();
        settle(std::chrono::milliseconds(100));
        EXPECT_NE(loader->angle(), before) << "it turns while shown";
    }
    settle();
    EXPECT_FALSE(loader->isVisible());
    const int stopped = loader->angle();
    settle(std::chrono::milliseconds(100));
    EXPECT_EQ(loader->angle(), stopped) << "and stands still while hidden";
}

TEST_F(LoaderOverlay, TapsReachTheScreenBeneath)
{
    fw::showLoader();
    settle();
    ASSERT_TRUE(graphic()->isVisible());
    // The click lands in the middle of the button, which the loader covers.
    QWidget* button = find(QStringLiteral("chargeButton"));
    const QRect loaderArea(graphic()->mapTo(window(), QPoint(0, 0)), graphic()->size());
    ASSERT_TRUE(loaderArea.contains(button->mapTo(window(), button->rect().center())));
    click(QStringLiteral("chargeButton"));
    EXPECT_EQ(charges, 1);
    fw::hideLoader();
}

TEST_F(LoaderOverlay, PicturesInLightAndDark)
{
    for (const bool dark : {false, true}) {
        ThemeState::instance().setMode(dark ? ThemeMode::Dark : ThemeMode::Light);
        AppColors::clear();
        fw::showLoader();
        settle(std::chrono::milliseconds(200));
        screenshot(dark ? QStringLiteral("dialogs_loader_dark") : QStringLiteral("dialogs_loader_light"));
        fw::hideLoader();
        settle();
    }
}

// A show made before any overlay can draw it still counts: the next show after the overlay
// exists shows the loader, and both want their hide.
TEST(LoaderBeforeTheOverlay, AnEarlyShowCountsOnceTheOverlayIsThere)
{
    const fw::FeedbackSink before = fw::setFeedbackSink({});
    fw::showLoader(); // no overlay yet: nothing to show it
    int count = 0;
    bool shown = false;
    fw::FeedbackSink sink;
    sink.showLoader = [&] {
        ++count;
        shown = true;
    };
    sink.hideLoader = [&] {
        count = std::max(0, count - 1);
        shown = count > 0;
    };
    sink.resetLoader = [&] {
        count = 0;
        shown = false;
    };
    fw::setFeedbackSink(sink);
    EXPECT_FALSE(shown) << "installing the overlay shows nothing by itself";
    fw::showLoader();
    EXPECT_TRUE(shown);
    fw::hideLoader();
    EXPECT_TRUE(shown) << "the early request is still outstanding";
    fw::hideLoader();
    EXPECT_FALSE(shown);
    // Before the overlay, a hide takes an early request back, and a reset clears them all.
    fw::setFeedbackSink({});
    fw::showLoader();
    fw::showLoader();
    fw::resetLoader();
    fw::setFeedbackSink(sink);
    fw::showLoader();
    fw::hideLoader();
    EXPECT_FALSE(shown);
    fw::setFeedbackSink(before);
}

TEST(LoaderInTheRootWindow, IsTheProgramsLoaderAndRouteChangesEndTheBusyCursor)
{
    RootWindow window;
    window.show();
    auto* graphic = window.findChild<QWidget*>(QStringLiteral("loaderGraphic"));
    ASSERT_NE(graphic, nullptr);
    {
        fw::LoaderScope busy;
        EXPECT_TRUE(graphic->isVisible());
    }
    EXPECT_FALSE(graphic->isVisible());

    window.overlayHost().setBusyCursor(true);
    const fw::DialogHandle handle = window.navigator().openDialog([](const fw::RouteContext&) { return new QWidget; });
    EXPECT_FALSE(fw::OverlayHostProbe::busyCursor(window.overlayHost()));
    handle.close();
}

class RouteObservers : public testsupport::ScreenTest {
protected:
    void SetUp() override
    {
        for (const char* path : {"/a", "/b"})
            navigator().routes().add({.path = QString::fromLatin1(path),
                                      .title = QString::fromLatin1(path),
                                      .page = [](const fw::RouteInfo&) { return new QWidget; }});
        navigator().toNamed(QStringLiteral("/a"));
        settle();
    }
    fw::DialogHandle popup()
    {
        auto handle = navigator().openDialog([](const fw::RouteContext&) { return new QLabel(QStringLiteral("pop-up")); });
        settle();
        return handle;
    }
};

// One flag, not a count: a pop-up's push sets it, any pop-up's closing clears it, even while
// another pop-up stays open; page routes leave it alone.
TEST_F(RouteObservers, DialogObserverHoldsOneFlagThatAnyPopUpsClosingClears)
{
    DialogObserver observer(navigator());
    EXPECT_FALSE(observer.popupOpen());
    navigator().toNamed(QStringLiteral("/b"));
    EXPECT_FALSE(observer.popupOpen()) << "a page is not a pop-up";

    const fw::DialogHandle first = popup();
    EXPECT_TRUE(observer.popupOpen());
    const fw::DialogHandle second = popup();
    EXPECT_TRUE(observer.popupOpen());
    second.close(); // the top one
    settle();
    EXPECT_FALSE(observer.popupOpen()) << "two pushes and one pop leave the flag off";
    EXPECT_TRUE(first.isOpen());
    EXPECT_EQ(DialogObserver::barrierColor().rgba(), qRgba(0, 0, 0, 77)) << "so the next dialog dims again";

    const fw::DialogHandle third = popup();
    EXPECT_TRUE(observer.popupOpen());
    navigator().toNamed(QStringLiteral("/a")); // a page pushed over the pop-ups leaves the flag alone
    EXPECT_TRUE(observer.popupOpen());
    first.close(); // closed by its handle from below the top
    settle();
    EXPECT_FALSE(observer.popupOpen());
    third.close();
    settle();
    EXPECT_FALSE(observer.popupOpen());
    // In dark mode the barrier is the foreground, white, at 30 %.
    ThemeState::instance().setMode(ThemeMode::Dark);
    EXPECT_EQ(DialogObserver::barrierColor().rgba(), qRgba(255, 255, 255, 77));
}

TEST_F(RouteObservers, EveryKindOfRouteChangeRestoresTheNormalCursor)
{
    NavigationObserver observer(navigator(), host());
    fw::DialogHandle below;
    const std::pair<const char*, std::function<void()>> changes[] = {
        {"push", [&] { navigator().toNamed(QStringLiteral("/b")); }},
        {"pop", [&] { navigator().back(); }},
        {"replace", [&] { navigator().offNamed(QStringLiteral("/b")); }},
        {"remove",
         [&] {
             below = popup();
             popup();
             host().setBusyCursor(true);
             below.close(); // removed from under the top pop-up
         }},
    };
    for (const auto& [name, change] : changes) {
        host().setBusyCursor(true);
        change();
        EXPECT_FALSE(fw::OverlayHostProbe::busyCursor(host())) << name;
    }
}

} // namespace loader_observers_test
