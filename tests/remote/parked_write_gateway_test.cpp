// A write made while offline, parked by the no-internet manager and repeated through the
// collection gateway once the connection returns: the repetition carries its idempotency key.
#include "remote_fixture.h"
#include "app/core/services/connectivity_service.h"
#include "app/core/services/no_internet_manager.h"
#include "data/remote/base_client/server_request.h"

#include <QtCore/QTemporaryDir>
#include <boost/json.hpp>

namespace parked_write_gateway_test {

struct SwitchedKinds final : ConnectionKindsSource {
    bool connected = false;
    QCoro::Task<std::optional<std::vector<ConnectionKind>>> checkConnectivity() override
    {
        std::optional<std::vector<ConnectionKind>> kinds(std::in_place);
        if (connected)
            kinds->push_back(ConnectionKind::Ethernet);
        co_return kinds;
    }
    fw::Subscription onChanged(std::function<void()>) override { return {}; }
};

class ParkedWriteGateway : public remotetest::RemoteFixture {};

TEST_F(ParkedWriteGateway, AParkedWriteGoesThroughTheGatewayWithItsKey)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    auto os = std::make_shared<SwitchedKinds>();
    auto& registry = fw::Registry::instance();
    registry.put<ConnectivityService>(std::make_shared<ConnectivityService>(os));
    auto manager = std::make_shared<NoInternetManager>(std::shared_ptr<ParkedWriteStore>(ParkedWriteStore::open(folder.path())));
    registry.put<NoInternetManager>(manager);
    registry.put<ParkedRequestQueue>(manager);
    backend.on("PATCH", "/api/collections/users/docs/u9", testsupport::ScriptedReply::json(200, "{}"));

    isConnectionAvailable().set(false);
    RequestAttr write;
    write.url = QStringLiteral("UPDATE_USER/u9");
    write.requestType = HttpMethod::PUT;
    write.body = boost::json::parse(R"({"name":"A"})");
    auto parked = ServerRequest::request(write);
    EXPECT_EQ(manager->pendingCount(), 1u);
    EXPECT_TRUE(backend.requests().empty());

    os->connected = true;
    isConnectionAvailable().set(true);
    const auto answer = testsupport::await(std::move(parked));
    ASSERT_TRUE(answer.has_value());
    EXPECT_TRUE(answer->success) << answer->toString().toStdString();
    const auto sent = backend.requestsTo("PATCH", "/api/collections/users/docs/u9");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].header("idempotency-key").size(), 36u) << "a UUID";
    EXPECT_TRUE(ParkedWriteStore::open(folder.path())->unsent().empty());

    registry.remove<ParkedRequestQueue>({}, fw::Registry::RemoveMode::Force);
    registry.remove<NoInternetManager>({}, fw::Registry::RemoveMode::Force);
    registry.remove<ConnectivityService>({}, fw::Registry::RemoveMode::Force);
}

} // namespace parked_write_gateway_test
