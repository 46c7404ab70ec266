/*
 * Follows a connection change from the operating system through the connectivity service to a
 * shared connected flag, and from that flag to the banner a user sees. The system's answers and,
 * for the banner, the probe's latency are scripted, and timers are stepped on a virtual clock so
 * that their limits can be hit to the millisecond. The flag and the registry are process-wide, so
 * the tests set the flag to true at the start and take their registered objects out at the end.
 * The last test puts the same controller behind real widgets.
 */
#include "app/core/services/connectivity_banner_controller.h"
#include "app/core/config/connectivity_flag.h"
#include "app/core/services/connectivity_service.h"
#include "app/shell/frame/connectivity_banner_view.h"
#include "framework/feedback.h"
#include "framework/registry.h"
#include "support/async.h"
#include "support/fake_backend.h"
#include "support/screen_fixture.h"
#include "support/virtual_clock.h"

#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>
#include <gtest/gtest.h>

namespace connectivity_test {

using Kinds = std::vector<ConnectionKind>;

// The operating system as a test scripts it.
struct ScriptedKinds final : ConnectionKindsSource {
    // No value means that the query failed, while an empty list means that it worked and found no
    // connection.
    std::optional<Kinds> kinds = Kinds{ConnectionKind::Wifi};
    int reads = 0;
    fw::Signal<> changed;

    QCoro::Task<std::optional<Kinds>> checkConnectivity() override
    {
        ++reads;
        co_return kinds;
    }
    fw::Subscription onChanged(std::function<void()> listener) override { return changed.connect(std::move(listener)); }
    void report(std::optional<Kinds> now)
    {
        // The signal carries no data, so a listener has to query again; storing the kinds first
        // lets that query see the new state.
        kinds = std::move(now);
        changed.emit();
    }
};

// The service with the probe's answer scripted.
struct ScriptedLatency final : ConnectivityService {
    explicit ScriptedLatency(std::shared_ptr<ConnectionKindsSource> source) : ConnectivityService(std::move(source)) {}
    // Stays empty until a test sets it, so a probe gives no latency by default.
    std::optional<int> latency;
    int probes = 0;
    QCoro::Task<std::optional<int>> checkLatencyMs() override
    {
        // The count tells a probe that found nothing to report from one that was not started.
        ++probes;
        co_return latency;
    }
};

class Connectivity : public ::testing::Test {
protected:
    void SetUp() override { isConnectionAvailable().set(true); }
    void TearDown() override
    {
        // The controller goes before the service it was built with. Both are removed by force, so
        // the next test does not find them in the registry.
        fw::Registry::instance().remove<ConnectivityBannerController>({}, fw::Registry::RemoveMode::Force);
        fw::Registry::instance().remove<ConnectivityService>({}, fw::Registry::RemoveMode::Force);
        // Set back last, when the registered controller can no longer answer the change with a
        // banner.
        isConnectionAvailable().set(true);
    }
    void run(std::chrono::milliseconds span) { clock->advance(span); }

    fw::ScopedVirtualClock clock;
    std::shared_ptr<ScriptedKinds> os = std::make_shared<ScriptedKinds>();
};

TEST_F(Connectivity, WhichKindsCountAsAConnection)
{
    using K = ConnectionKind;
    // One counting kind in the list is enough: Bluetooth alone is no connection, Bluetooth with
    // Wifi is.
    const std::pair<Kinds, bool> cases[] = {
        {{}, false},
        {{K::Bluetooth}, false},
        {{K::None}, false},
        {{K::Other}, false},
        {{K::Wifi}, true},
        {{K::Ethernet}, true},
        {{K::Mobile}, true},
        {{K::Vpn}, true},
        {{K::Unknown}, true}, // reachability unknown (no backend) counts as connected
        {{K::Bluetooth, K::Wifi}, true},
    };
    for (const auto& [kinds, connected] : cases)
        EXPECT_EQ(ConnectivityService::hasConnection(kinds), connected) << kinds.size();
}

TEST_F(Connectivity, FlagFollowsTheSystemFromTheFirstReading)
{
    os->kinds = Kinds{};
    auto service = std::make_shared<ConnectivityService>(os);
    EXPECT_TRUE(isConnectionAvailable().value()) << "true until the first reading";
    // Building the service leaves the flag alone. The first reading arrives after registration and
    // a step of the clock, and an empty list then turns the flag off.
    fw::Registry::instance().put<ConnectivityService>(service);
    run(std::chrono::milliseconds(1));
    EXPECT_FALSE(isConnectionAvailable().value());

    os->report(Kinds{ConnectionKind::Ethernet});
    run(std::chrono::milliseconds(1));
    EXPECT_TRUE(isConnectionAvailable().value());

    os->kinds = std::nullopt; // the query fails
    // A failed query counts as not connected. The optional around the answer comes from await, and
    // comparing with a filled one also checks that the task finished.
    EXPECT_EQ(testsupport::await(service->checkNow()), std::optional<bool>(false));
    os->kinds = Kinds{ConnectionKind::Bluetooth};
    EXPECT_EQ(testsupport::await(checkConnectionNow()), std::optional<bool>(false)) << "the flag's re-read goes to the service";
    os->kinds = Kinds{ConnectionKind::Wifi};
    EXPECT_EQ(testsupport::await(checkConnectionNow()), std::optional<bool>(true));
}

TEST_F(Connectivity, BannerStatesOnTheVirtualClock)
{
    auto service = std::make_shared<ScriptedLatency>(os);
    fw::Registry::instance().put<ConnectivityService>(service);
    run(std::chrono::milliseconds(1));
    // The flag drops before the controller exists, so the controller has to take the present value
    // at creation and cannot rely on seeing a change.
    isConnectionAvailable().set(false);
    auto banner = fw::Registry::instance().put(std::make_shared<ConnectivityBannerController>(service));
    using B = ConnectivityBannerType;
    EXPECT_EQ(banner->bannerType.value(), B::offline) << "created while offline";

    // Return, 2 s of "Back online", then one probe: 2000 ms is slow, shown for 2 s.
    service->latency = 2000;
    isConnectionAvailable().set(true);
    EXPECT_EQ(banner->bannerType.value(), B::backOnline);
    // Stops one millisecond short of the two seconds; the next single millisecond must both end
    // "Back online" and start the probe.
    run(std::chrono::milliseconds(1999));
    EXPECT_EQ(banner->bannerType.value(), B::backOnline);
    EXPECT_EQ(service->probes, 0);
    run(std::chrono::milliseconds(1));
    EXPECT_EQ(service->probes, 1);
    EXPECT_EQ(banner->bannerType.value(), B::slow);
    run(std::chrono::milliseconds(2000));
    EXPECT_EQ(banner->bannerType.value(), B::none);

    // 1999 ms is not slow.
    service->latency = 1999;
    // The loss has to come first, because a return is announced from the offline state and not
    // from a second "connected".
    isConnectionAvailable().set(false);
    isConnectionAvailable().set(true);
    run(std::chrono::milliseconds(2000));
    EXPECT_EQ(service->probes, 2);
    EXPECT_EQ(banner->bannerType.value(), B::none);

    // Loss and return within 2 s: the first return's timer is dropped, no probe for it.
    isConnectionAvailable().set(false);
    isConnectionAvailable().set(true);
    // Half of the two seconds has passed when the connection goes again. A surviving timer would
    // fire within the 5000 ms that follow and raise the probe count to 3.
    run(std::chrono::milliseconds(1000));
    isConnectionAvailable().set(false);
    EXPECT_EQ(banner->bannerType.value(), B::offline);
    run(std::chrono::milliseconds(5000));
    EXPECT_EQ(service->probes, 2);
    EXPECT_EQ(banner->bannerType.value(), B::offline);

    // A repeated "connected" while not offline: nothing shown, no probe.
    isConnectionAvailable().set(true);
    run(std::chrono::milliseconds(2000));
    // The return just above has had its own probe by now, so the count is noted here and compared
    // after the repeat.
    const int probes = service->probes;
    banner->bannerType.set(B::none);
    // Notifies the listeners without changing the value, which is how a repeated "connected"
    // reaches the controller.
    isConnectionAvailable().refresh();
    EXPECT_EQ(banner->bannerType.value(), B::none);
    run(std::chrono::milliseconds(5000));
    EXPECT_EQ(service->probes, probes);

    // A slow answer that arrives after the connection went again shows nothing.
    banner->showSlowConnectionFor2Seconds();
    EXPECT_EQ(banner->bannerType.value(), B::slow);
    isConnectionAvailable().set(false);
    // The same call that showed "slow" a moment ago now leaves the offline banner in place, so the
    // flag is looked at when the result is shown.
    banner->showSlowConnectionFor2Seconds();
    EXPECT_EQ(banner->bannerType.value(), B::offline);
}

TEST_F(Connectivity, LatencyProbeStatusesAndLimit)
{
    testsupport::FakeBackend backend;
    ASSERT_TRUE(backend.start());
    struct Case {
        int status;
        bool hasValue;
    };
    const Case cases[] = {{204, true}, {200, true}, {301, false}, {500, false}};
    for (const auto& c : cases) {
        backend.on("GET", "/generate_204", testsupport::ScriptedReply::json(c.status, ""));
        ConnectivityService service(os, backend.baseUrl() + QStringLiteral("/generate_204"));
        auto latency = testsupport::await(service.checkLatencyMs());
        // The outer optional says that the probe finished, the inner one whether it measured a
        // latency. A 301 or 500 finishes without one.
        ASSERT_TRUE(latency.has_value());
        EXPECT_EQ(latency->has_value(), c.hasValue) << c.status;
    }
    // The cases above left their requests in the record, and the check for no request below needs
    // it empty.
    backend.clearRequests();

    // No request at all while the flag is false.
    isConnectionAvailable().set(false);
    ConnectivityService offline(os, backend.baseUrl() + QStringLiteral("/generate_204"));
    EXPECT_EQ(testsupport::await(offline.checkLatencyMs()), std::optional<std::optional<int>>(std::optional<int>()));
    EXPECT_TRUE(backend.requests().empty());
    isConnectionAvailable().set(true);

    // A probe still unanswered after 5 s gives nothing.
    testsupport::ScriptedReply slow = testsupport::ScriptedReply::json(204, "");
    slow.delay = std::chrono::milliseconds(1500);
    backend.on("GET", "/generate_204", slow);
    ConnectivityService service(os, backend.baseUrl() + QStringLiteral("/generate_204"));
    // A QCoro task starts running when it is called, so the probe is under way before the clock is
    // moved past its limit.
    auto probe = service.checkLatencyMs();
    run(std::chrono::milliseconds(5000));
    EXPECT_EQ(testsupport::await(std::move(probe)), std::optional<std::optional<int>>(std::optional<int>()));
}

// Builds on the screen fixture and not on the one above, so the test itself has to set the flag
// and remove its service.
class ConnectivityBannerView : public testsupport::ScreenTest {
protected:
    std::shared_ptr<ScriptedKinds> os = std::make_shared<ScriptedKinds>();
};

TEST_F(ConnectivityBannerView, OverlayWhileOfflineStripWhenBack)
{
    isConnectionAvailable().set(true);
    auto service = std::make_shared<ScriptedLatency>(os);
    fw::Registry::instance().put<ConnectivityService>(service);
    settle();
    auto banner = std::make_shared<ConnectivityBannerController>(service);
    // This controller is not put into the registry, so the test starts it here and closes it at
    // the end.
    banner->start();
    QWidget* page = showPage([banner] {
        auto* frame = new QWidget;
        auto* layout = new QVBoxLayout(frame);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        auto* content = new QLabel(QStringLiteral("Orders"), frame);
        content->setAlignment(Qt::AlignCenter);
        layout->addWidget(content, 1);
        layout->addWidget(new ConnectivityBanner(banner, frame));
        // Left out of the layout so that it can cover the frame. Qt stacks a newer child above its
        // older siblings, so it has to be created last.
        new NoInternetOverlay(banner, frame);
        return frame;
    });
    ASSERT_NE(page, nullptr);
    EXPECT_FALSE(find<QWidget>(QStringLiteral("connectionStrip"))->isVisible());

    // Offline: the overlay; "Check Connection" re-reads and still finds nothing.
    os->kinds = Kinds{};
    // The system's answer was emptied first; otherwise the button's query would find Wifi and turn
    // the flag on again.
    isConnectionAvailable().set(false);
    settle();
    EXPECT_TRUE(find<QWidget>(QStringLiteral("offlineOverlay"))->isVisible());
    screenshot(QStringLiteral("connectivity_offline_overlay"));
    click(QStringLiteral("checkConnectionButton"));
    settle();
    EXPECT_FALSE(isConnectionAvailable().value());

    // Back: the strip reads "Back online" for 2 s.
    os->report(Kinds{ConnectionKind::Wifi});
    settle();
    EXPECT_TRUE(isConnectionAvailable().value());
    EXPECT_FALSE(page->findChild<QWidget*>(QStringLiteral("offlineOverlay"))->isVisible());
    EXPECT_EQ(find<QLabel>(QStringLiteral("connectionStripText"))->text(), QStringLiteral("Back online"));
    screenshot(QStringLiteral("connectivity_back_online_strip"));
    // Set while "Back online" is still showing, since the probe reads it when those two seconds
    // end. 2400 ms is above the slow limit of 2000.
    service->latency = 2400;
    settle(std::chrono::milliseconds(2000));
    EXPECT_EQ(find<QLabel>(QStringLiteral("connectionStripText"))->text(), QStringLiteral("Slow connection"));
    screenshot(QStringLiteral("connectivity_slow_strip"));
    fw::Registry::instance().remove<ConnectivityService>({}, fw::Registry::RemoveMode::Force);
    banner->close();
}

} // namespace connectivity_test
