// The connection frame (offline cover, "Back online" and "Slow connection" strips, manual
// re-check), the desktop sync bar and the system bar style, through the screen fixture on the
// virtual clock.
#include "app/core/services/connectivity_banner_controller.h"
#include "app/core/config/connectivity_flag.h"
#include "app/core/services/connectivity_service.h"
#include "app/core/utils/app_plateform.h"
#include "app/shell/frame/connectivity_page_frame.h"
#include "app/custom_widgets/bars/custom_status_bar_wrapper.h"
#include "app/custom_widgets/bars/desktop_sync_status_bar.h"
#include "app/shell/frame/connectivity_banner_view.h"
#include "app/custom_widgets/toasts/toast_card_view.h"
#include "app/theme/app_colors.h"
#include "framework/registry.h"
#include "app/theme/theme_state.h"
#include "support/screen_fixture.h"
#include "support/overlay_host_probe.h"

#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QLabel>

namespace bars_test {

using Kinds = std::vector<ConnectionKind>;

// Plays the system's side of connectivity. It starts on Wi-Fi, and a test changes the answer
// through report(). An empty list means that there is no connection, which is a different value
// from an empty optional.
struct BarsKinds final : ConnectionKindsSource {
    std::optional<Kinds> kinds = Kinds{ConnectionKind::Wifi};
    fw::Signal<> changed;
    // Nothing is awaited, so the answer is there as soon as the coroutine has run.
    QCoro::Task<std::optional<Kinds>> checkConnectivity() override { co_return kinds; }
    fw::Subscription onChanged(std::function<void()> listener) override { return changed.connect(std::move(listener)); }
    // The new kinds are stored before the signal goes out: a listener that reacts by calling
    // checkConnectivity() must get the new answer, not the previous one.
    void report(std::optional<Kinds> now)
    {
        kinds = std::move(now);
        changed.emit();
    }
};

// Replaces the latency measurement alone; the rest of the service runs as it is, over the source
// handed in. The latency stays empty until a test sets it.
struct BarsService final : ConnectivityService {
    explicit BarsService(std::shared_ptr<ConnectionKindsSource> source) : ConnectivityService(std::move(source)) {}
    std::optional<int> latency;
    QCoro::Task<std::optional<int>> checkLatencyMs() override { co_return latency; }
};

// The figures are reactive values that a test sets directly, and the getters return references to
// those same objects, so a bar that listens sees the changes. A retry is merely counted: it leaves
// the failed figure as it was, and the test has to move the queue on by itself.
struct FakeQueue final : OfflineQueueStatus {
    fw::Rx<int> pending{0};
    fw::Rx<int> failed{0};
    fw::Rx<bool> syncing{false};
    fw::Rx<QString> error;
    int retries = 0;
    const fw::Rx<QString>& lastError() const override { return error; }
    const fw::Rx<int>& pendingCount() const override { return pending; }
    const fw::Rx<int>& failedCount() const override { return failed; }
    const fw::Rx<bool>& isSyncing() const override { return syncing; }
    void retryFailedQueueNow() override { ++retries; }
};

class Bars : public testsupport::ScreenTest {
protected:
    // The desktop flag is a global that tests below overwrite, so its value is kept here and put
    // back by the destructor, which also runs when a fatal check leaves a test early. The toast
    // card gets a function instead of a value, so the platform is read when it is asked for.
    Bars() : m_wasDesktop(AppPlateform::isDesktopPlateform) { installToastCard(host(), [] { return AppPlateform::isWebOrDesktopPlateform; }); }
    ~Bars() override
    {
        AppPlateform::isDesktopPlateform = m_wasDesktop;
        ThemeState::instance().setMode(ThemeMode::Light);
        AppColors::clear();
    }
    // The order counts: first the mode, then the cleared colours, then settle(), so that widgets
    // have taken the new theme by the time the caller checks them.
    void setDark(bool dark)
    {
        ThemeState::instance().setMode(dark ? ThemeMode::Dark : ThemeMode::Light);
        AppColors::clear();
        settle();
    }
    QWidget* showFramedPage()
    {
        // The frame is chosen before the page is shown, so the page comes up inside it.
        host().setPageFrame(&connectivityPageFrame);
        return showPage([] {
            auto* page = new QLabel(QStringLiteral("Orders"));
            page->setAlignment(Qt::AlignCenter);
            return page;
        });
    }

private:
    bool m_wasDesktop;
};

TEST_F(Bars, TheFrameCoversTheWindowOfflineAndTellsWhenTheConnectionIsBackOrSlow)
{
    // The connection flag is reached through a global function; setting it makes the test start
    // online whatever ran before.
    isConnectionAvailable().set(true);
    auto os = std::make_shared<BarsKinds>();
    auto service = std::make_shared<BarsService>(os);
    // The service goes in before the frame is built. The controller is deliberately left out: the
    // pair of checks around showFramedPage() proves that the frame brings it.
    fw::Registry::instance().put<ConnectivityService>(service);
    settle();
    EXPECT_FALSE(fw::Registry::instance().isRegistered<ConnectivityBannerController>());
    showFramedPage();
    // A second page gives Escape something to go back to. The stack holds two pages, must still
    // hold two after Escape while offline, and drops to one after Escape once online.
    showPage([] { return new QLabel(QStringLiteral("Order #2052")); });
    ASSERT_TRUE(fw::Registry::instance().isRegistered<ConnectivityBannerController>())
        << "the frame registers the controller itself";
    auto* overlay = find(QStringLiteral("offlineOverlay"));
    auto* strip = find(QStringLiteral("connectionStrip"));
    EXPECT_TRUE(overlay->isHidden());
    EXPECT_TRUE(strip->isHidden());

    // Offline: the cover at once, no strip; a re-check that still finds nothing says so.
    os->report(Kinds{});
    // The empty list reported above reaches the frame through the service, and settle() lets that
    // run before the cover is checked.
    settle();
    EXPECT_TRUE(overlay->isVisible());
    EXPECT_EQ(overlay->geometry(), fw::OverlayHostProbe::pageFrame(host())->rect()) << "it covers the whole frame";
    EXPECT_TRUE(strip->isHidden());
    // The source still answers with an empty list, so the re-check ends in the error toast and the
    // cover stays.
    click(QStringLiteral("checkConnectionButton"));
    ASSERT_TRUE(fw::OverlayHostProbe::toastVisible(host()));
    // The cast also proves that the toast is drawn by the card installed in the fixture's
    // constructor; the null check guards the reads that follow.
    auto* toast = dynamic_cast<ToastCardView*>(fw::OverlayHostProbe::toastWidget(host()));
    ASSERT_NE(toast, nullptr);
    EXPECT_EQ(toast->kind(), fw::ToastKind::Error);
    EXPECT_EQ(toast->message(), QStringLiteral("No connection. Please try again."));
    EXPECT_TRUE(overlay->isVisible());
    press(Qt::Key_Escape);
    EXPECT_EQ(navigator().stack().size(), 2u) << "no going back while offline";
    screenshot(QStringLiteral("ui_kit_bars_offline_light"));
    setDark(true);
    auto* noConnection = find<QLabel>(QStringLiteral("offlineStrip"));
    EXPECT_EQ(noConnection->palette().color(QPalette::Window), QColor(Qt::white)) << "the bar turns white in dark";
    screenshot(QStringLiteral("ui_kit_bars_offline_dark"));
    // Switching back shows that the bar follows the theme in both directions and does not merely
    // turn white once.
    setDark(false);
    EXPECT_EQ(noConnection->palette().color(QPalette::Window), QColor(Qt::black));

    // Back: "Back online" for 2 s, then one slow measurement gives "Slow connection" for 2 s.
    service->latency = 2400;
    // The latency has to be set before this report, because the return of the connection is what
    // leads to the measurement. 2400 ms counts as slow.
    os->report(Kinds{ConnectionKind::Ethernet});
    settle();
    EXPECT_TRUE(overlay->isHidden());
    auto* text = find<QLabel>(QStringLiteral("connectionStripText"));
    EXPECT_TRUE(strip->isVisible());
    EXPECT_EQ(text->text(), QStringLiteral("Back online"));
    EXPECT_EQ(strip->height(), 25);
    screenshot(QStringLiteral("ui_kit_bars_back_online"));
    // Counted from the return of the connection, "Back online" stands until 2000 ms, "Slow
    // connection" until 4000 ms, and then the strip hides. With a single strip for both texts, the
    // second replaces the first without a gap.
    settle(std::chrono::milliseconds(2000));
    EXPECT_EQ(text->text(), QStringLiteral("Slow connection"));
    EXPECT_TRUE(strip->isVisible());
    settle(std::chrono::milliseconds(2000));
    EXPECT_TRUE(strip->isHidden());
    press(Qt::Key_Escape, QStringLiteral("overlayHost"));
    EXPECT_EQ(navigator().stack().size(), 1u) << "back works again once online";
    // The frame put the controller into the process-wide registry, so the test takes it out
    // itself.
    fw::Registry::instance().remove<ConnectivityBannerController>({}, fw::Registry::RemoveMode::Force);
}

// lookFor() works from three plain figures, so the rules are checked here without a window or a
// queue.
TEST(DesktopSyncStatusBarLook, TextAndColourFollowTheQueue)
{
    struct Row {
        int pending, failed;
        bool syncing;
        DesktopSyncStatusBar::State state;
        const char* text;
        QRgb fill;
    };
    using S = DesktopSyncStatusBar::State;
    // Failures come before syncing, and syncing before pending: with 1 pending and 2 failed the
    // text is the same whether or not a sync is running. A running sync is shown even with 0
    // pending, so the bar hides only when both figures are 0 and nothing is syncing.
    const Row rows[] = {
        {0, 0, false, S::hidden, "", 0},
        {3, 0, false, S::pending, "Offline queue pending: 3", 0xFF1B5E20},
        {4, 0, true, S::syncing, "Syncing offline data... pending: 4", 0xFF0D47A1},
        {0, 0, true, S::syncing, "Syncing offline data... pending: 0", 0xFF0D47A1},
        {1, 2, false, S::failed, "Sync failed items: 2 (pending: 1)", 0xFFB71C1C},
        {1, 2, true, S::failed, "Sync failed items: 2 (pending: 1)", 0xFFB71C1C},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        const auto look = DesktopSyncStatusBar::lookFor(row.pending, row.failed, row.syncing);
        EXPECT_EQ(look.state, row.state);
        EXPECT_EQ(look.text, QString::fromLatin1(row.text));
        // A hidden bar has no colour worth checking, and its 0 in the table is a filler. For the
        // others rgba() includes the alpha, so the leading 0xFF also demands an opaque fill.
        if (row.state != S::hidden) {
            EXPECT_EQ(look.fill.rgba(), row.fill);
        }
    }
}

// The bar reads the figures alone: a write kept back with its error adds nothing to the text.
TEST_F(Bars, TheSyncBarTextIsTheFiguresAloneWhateverErrorTheQueueKeeps)
{
    struct Row {
        int pending, failed;
        const char* error;
        const char* text;
    };
    // The first row has an error beside a failed item, the second an error with no failed item: 2
    // pending and 0 failed still read as a plain pending queue.
    const Row rows[] = {
        {0, 1, "UPDATE users/u1 failed: 422", "Sync failed items: 1 (pending: 0)"},
        {2, 0, " UPDATE users/u1 failed: 500 ", "Offline queue pending: 2"},
    };
    AppPlateform::isDesktopPlateform = true;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        auto queue = std::make_shared<FakeQueue>();
        queue->pending.set(row.pending);
        queue->failed.set(row.failed);
        queue->error.set(QString::fromUtf8(row.error));
        // The queue is handed in directly, with its figures already set, so this tests what the
        // bar reads when it is built and not how it follows a change.
        DesktopSyncStatusBar bar(queue);
        EXPECT_EQ(bar.look().text, QString::fromUtf8(row.text));
    }
}

TEST_F(Bars, TheSyncBarFollowsTheQueueLiveAndRetriesOnlyOnTheDesktop)
{
    auto queue = std::make_shared<FakeQueue>();
    // The queue is registered before a framed page is shown, as the bar in the frame has no other
    // way here to get it.
    fw::Registry::instance().put<OfflineQueueStatus>(queue);

    AppPlateform::isDesktopPlateform = false;
    showFramedPage();
    queue->pending.set(3);
    settle();
    EXPECT_TRUE(find(QStringLiteral("desktopSyncStatusBar"))->isHidden()) << "never on other builds";

    AppPlateform::isDesktopPlateform = true;
    // The page is framed anew after the flag has changed. The queue still holds the 3 pending set
    // above, so the new bar must pick them up without any further change.
    showFramedPage();
    auto* bar = dynamic_cast<DesktopSyncStatusBar*>(find(QStringLiteral("desktopSyncStatusBar")));
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->look().text, QStringLiteral("Offline queue pending: 3"));
    EXPECT_TRUE(find(QStringLiteral("syncRetryButton"))->isHidden());

    // Three values change before one settle(). The outcome is the failed state although a sync is
    // running, and that state is the one that offers the retry button.
    queue->failed.set(2);
    queue->pending.set(1);
    queue->syncing.set(true);
    settle();
    EXPECT_EQ(bar->look().state, DesktopSyncStatusBar::State::failed);
    click(QStringLiteral("syncRetryButton"));
    EXPECT_EQ(queue->retries, 1);

    // The fake keeps its failed figure after a retry, so the finished queue is played by hand; all
    // three values have to go back before the bar hides.
    queue->failed.set(0);
    queue->syncing.set(false);
    queue->pending.set(0);
    settle();
    EXPECT_TRUE(bar->isHidden()) << "nothing to say: no bar";
}

TEST_F(Bars, TheSystemBarStyleFollowsTheTheme)
{
    // The wrapper is made outside the page builder so that the test keeps a pointer to it and can
    // ask the same object after each switch.
    auto* wrapper = new CustomStatusBarWrapper(new QLabel(QStringLiteral("page")));
    showPage([wrapper] { return wrapper; });
    // Light comes up twice: the last round catches a style that changes to dark but never returns.
    for (const bool dark : {false, true, false}) {
        SCOPED_TRACE(dark);
        setDark(dark);
        const SystemUiOverlayStyle style = getSystemUiOverlayStyle();
        const QColor bars = dark ? Qt::black : Qt::white;
        // Icons are the opposite of the bar they lie on: light icons on black, dark icons on
        // white. The status bar brightness checked further down describes the bar itself, so it
        // runs the other way round.
        const BarBrightness icons = dark ? BarBrightness::light : BarBrightness::dark;
        EXPECT_EQ(style.statusBarColor, bars);
        EXPECT_EQ(style.navigationBarColor, bars);
        EXPECT_EQ(style.statusBarIconBrightness, icons);
        EXPECT_EQ(style.navigationBarIconBrightness, icons);
        EXPECT_EQ(style.statusBarBrightness, dark ? BarBrightness::dark : BarBrightness::light);
        EXPECT_EQ(style.navigationBarDividerColor.alpha(), 0);
        EXPECT_TRUE(style.systemStatusBarContrastEnforced);
        EXPECT_EQ(wrapper->overlayStyle(), style) << "the wrapped page takes the new style";
    }
}

} // namespace bars_test
