// The owner of the demo restaurant watches the order board while a second till sells: each sale
// reaches the board over the realtime channel with its unread badge, and an order placed while
// the channel was down is listed once the channel is back. The program runs its own start-up and
// sign-in steps against the local back end; the second till is a plain HTTP client with the
// cashier's own token. The delays from a sale to its row are measured and printed; the retry
// after the outage runs on the virtual clock.
#include "app/app_entry.h"
#include "app/base/json/json_read.h"
#include "app/core/notifications/order_workflow_realtime_listeners.h"
#include "app/core/realtime/realtime_event_source.h"
#include "app/core/session/login_finalize.h"
#include "app/core/session/session.h"
#include "app/core/session/shared_pref_query.h"
#include "app/core/session/v1_auth_token_service.h"
#include "app/core/storage/hive_service.h"
#include "app/shell/feature.h"
#include "data/remote/base_client/constants/url_contants.h"
#include "data/remote/v1/core/v1_dio_client.h"
#include "data/remote/v1/users/users_api.h"
#include "e2e/journey_core_start.h"
#include "framework/clock.h"
#include "framework/registry.h"
#include "e2e/second_till.h"
#include "support/async.h"
#include "support/local_backend.h"
#include "workflow/workflow_fixture.h"
#include "support/virtual_clock.h"
#include "support/program_probes.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QTemporaryDir>
#include <QtCore/QUuid>
#include <QtNetwork/QNetworkAccessManager>
#include <QtNetwork/QNetworkReply>
#include <QtNetwork/QNetworkRequest>

#include <boost/json.hpp>
#include <gtest/gtest.h>

#include <iostream>

namespace {

using e2e::SecondTill;

bool listed(const workflowtest::TestBoard& board, int64_t number)
{
    for (const auto& order : board.loadedOrders)
        if (order->serialNo == number)
            return true;
    return false;
}

} // namespace

TEST(LocalBackendJourney, TheOwnersBoardShowsAnotherTillsSalesLiveAndCatchesUpAfterTheChannelWasDown)
{
    testsupport::LocalBackend backend(testsupport::LocalBackend::Options{.testControls = true});
    ASSERT_TRUE(backend.start()) << backend.error().toStdString();
    const QString rootBefore = UrlContants::BASE_URL();
    QTemporaryDir dir;
    ASSERT_TRUE(journey::startCoreAgainst(backend, dir.path()));
    wireFeatureServices(programFeatures());
    // From here the realtime retries run on a clock the journey moves; it starts at the real time,
    // which the back end's tokens and the board's "today" are measured against.
    fw::ScopedVirtualClock clock;
    clock->setNow(QDateTime::currentDateTimeUtc());

    // The owner signs in as the sign-in screen does it, without the screens.
    const auto signedIn = testsupport::await(
        UsersApi::loginWithPin(QStringLiteral("owner"), testsupport::LocalBackend::demoPin(QStringLiteral("owner"))));
    ASSERT_TRUE(signedIn && signedIn->isSuccess());
    const UsersLoginResult login = *signedIn->data();
    const auto session = testsupport::await(LoginAuthFinalize::ensureV1Session(login.user));
    ASSERT_TRUE(session && session->ok);
    ASSERT_TRUE(testsupport::await(LoginAppConfigLoader::applyToSession(session->user.role)).value_or(false));
    Session::storeLoggedInUser(session->user);
    DefaultProfileUtils::applySavedDefaultProfile(session->user, login.businesses);
    ASSERT_EQ(SharedPrefQuery::getDefaultState(), SharedPrefQuery::kBusiness);

    // The board, open on today's point-of-sale orders, and the channel it asks for.
    auto board = std::make_shared<workflowtest::TestBoard>(std::make_shared<workflowtest::RecordingScreen>());
    board->initTabsData();
    board->workflowListenForRefreshes();
    ASSERT_TRUE(testsupport::await(board->loadWorkflowListingCatalogFromServer(true)));
    EXPECT_TRUE(board->loadedOrders.empty());
    board->workflowEnsureRealtimeListeners();
    auto channel = fw::Registry::instance().find<RealtimeEventSource>();
    ASSERT_TRUE(channel);
    ASSERT_TRUE(testsupport::waitUntil([&] { return channel->isConnected(); }));
    auto unread = OrderWorkflowRealtimeListeners::instance();

    ASSERT_TRUE(e2e::openDemoDay(backend.apiRoot()));
    SecondTill till(backend.apiRoot());
    ASSERT_TRUE(till.signIn(QStringLiteral("cashier")));

    // A sale on the other till reaches the board with its unread badge.
    QElapsedTimer sinceSale;
    sinceSale.start();
    const int64_t first = till.sell();
    ASSERT_GT(first, 0);
    const qint64 saleReplyMs = sinceSale.elapsed();
    const QString firstNo = QString::number(first);
    ASSERT_TRUE(testsupport::waitUntil(
        [&] { return listed(*board, first) && unread->hasUnreadNotificationForOrder(QStringLiteral("OFFLINE"), firstNo); }));
    const qint64 liveMs = sinceSale.elapsed();
    EXPECT_EQ(board->workflowTabUnreadBadgeForTopDelivery(order_workflow_listing::kOptionAll), QStringLiteral("1"));
    // The side panel's tiles, counted together: the sale stands under "All" and "Accepted".
    const auto tiles = board->workflowStatusTabCounts(
        {order_workflow_listing::kOptionAll, QStringLiteral("ACCEPTED"), QStringLiteral("PREPARING")});
    EXPECT_EQ(tiles[0].unread, 1);
    EXPECT_EQ(tiles[1].unread, 1);
    EXPECT_EQ(tiles[2].unread, -1);
    EXPECT_EQ(tiles[0].listed, tiles[1].listed + tiles[2].listed);
    EXPECT_GE(tiles[1].listed, 1);

    // The channel goes down (the back end refuses it until it is started again); a sale made
    // meanwhile reaches nobody live, so only a new read of the period can list it.
    SecondTill control(backend.apiRoot());
    ASSERT_EQ(control.call("POST", QStringLiteral("test/realtime/stop")).first, 200);
    ASSERT_TRUE(testsupport::waitUntil([&] { return !channel->isConnected(); }));
    const int64_t second = till.sell();
    ASSERT_GT(second, first);

    // Back up: the channel's own retry reconnects, and the board reads the period again.
    ASSERT_EQ(control.call("POST", QStringLiteral("test/realtime/start")).first, 200);
    QElapsedTimer sinceRetry;
    sinceRetry.start();
    // The first retry waits 15 s plus up to a fifth more.
    clock->advance(std::chrono::milliseconds(18001));
    ASSERT_TRUE(testsupport::waitUntil([&] { return channel->isConnected(); }));
    ASSERT_TRUE(testsupport::waitUntil([&] { return listed(*board, second); }));
    const qint64 catchUpMs = sinceRetry.elapsed();
    EXPECT_TRUE(listed(*board, first));
    EXPECT_EQ(board->loadedOrders.size(), 2u);

    std::cout << "[journey] sale reply after " << saleReplyMs << " ms; row with badge on the board after " << liveMs
              << " ms; after the outage, caught up " << catchUpMs << " ms after the retry fired\n";
    ::testing::Test::RecordProperty("liveDelayMs", int(liveMs));
    ::testing::Test::RecordProperty("catchUpDelayMs", int(catchUpMs));

    channel->disconnect();
    board.reset();
    HiveServiceProbe::reset();
    V1AuthTokenService::instance().setStore(nullptr);
    V1AuthTokenService::instance().resetForTests();
    UrlContants::rebindFromApiRoot(rootBefore);
    remote::V1DioClient::instance().reset();
}
