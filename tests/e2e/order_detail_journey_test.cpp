// The owner of the demo restaurant moves a till's sale on from its detail against the local back
// end: the change is applied once and logged once; after the back end took the right away, the
// next change is refused with the back end's own words and the order on screen does not move.
#include "app/base/json/json_read.h"
#include "app/core/session/business_context.h"
#include "app/core/session/session.h"
#include "app/core/session/shared_pref_query.h"
#include "app/core/session/v1_auth_token_service.h"
#include "app/core/storage/hive_service.h"
#include "app/core/utils/pos_order_workflow_adapter.h"
#include "app/models/business.h"
#include "app/modules/order_detail/shared/controllers/order_detail_controller.h"
#include "app/modules/order_detail/shared/controllers/order_detail_screen.h"
#include "data/remote/base_client/constants/url_contants.h"
#include "data/remote/v1/core/v1_dio_client.h"
#include "data/remote/v1/pos/pos_order_api.h"
#include "e2e/journey_core_start.h"
#include "e2e/journey_recorded.h"
#include "e2e/journey_sign_in.h"
#include "framework/feedback.h"
#include "framework/registry.h"
#include "l10n/english.h"
#include "support/async.h"
#include "support/caught_toasts.h"
#include "support/local_backend.h"
#include "support/program_probes.h"

#include <QtCore/QTemporaryDir>
#include <QtNetwork/QNetworkAccessManager>
#include <QtNetwork/QNetworkReply>
#include <QtNetwork/QNetworkRequest>

#include <boost/json.hpp>
#include <gtest/gtest.h>

namespace {

// Plain HTTP beside the program: the till's sale, the back end's test control and its log.
std::pair<int, boost::json::value> odjCall(const QString& apiRoot, const QByteArray& method, const QString& path,
                                           const QString& token, const boost::json::value* body = nullptr,
                                           const QByteArray& key = {})
{
    // One manager serves each call to this helper. It is created on the first one and, being
    // static, outlives the replies, which Qt parents to the manager that made them.
    static QNetworkAccessManager network;
    // The path goes in as it stands, so callers leave out the leading slash and may carry a query:
    // "workflow/order-changes?businessId=biz-demo-001" lands directly after "/v1/".
    QNetworkRequest request(QUrl(apiRoot + QStringLiteral("/v1/") + path));
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
    // An empty token sends no Authorization header at all, which is how the test control below is
    // called.
    if (!token.isEmpty())
        request.setRawHeader("Authorization", "Bearer " + token.toUtf8());
    // Of the calls here, only the placing of the sale passes a key.
    if (!key.isEmpty())
        request.setRawHeader("Idempotency-Key", key);
    const QByteArray payload = body ? QByteArray::fromStdString(boost::json::serialize(*body)) : QByteArray();
    QNetworkReply* reply = network.sendCustomRequest(request, method, payload);
    // Status 0 covers both a reply that did not finish in the wait and one that ended without an
    // HTTP answer, since the attribute is then unset. A caller comparing with 200 fails in either
    // case.
    const bool finished = testsupport::waitUntil([reply] { return reply->isFinished(); });
    const int status = finished ? reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() : 0;
    boost::system::error_code error;
    // With an error code passed in, Boost.JSON does not throw on a body that is not JSON but
    // yields null. Callers therefore check the status before they reach into the value.
    boost::json::value parsed = finished ? boost::json::parse(reply->readAll().toStdString(), error) : boost::json::value();
    // The body has been read by now. Deletion waits for the event loop, as Qt asks for replies.
    reply->deleteLater();
    return {status, parsed};
}

// Each dialog returns at once with nothing chosen, so no window holds up the controller. The test
// makes the choices itself through the prepare, choose and save calls.
struct OdjDialogs final : OrderDetailDialogs {
    QCoro::Task<void> openChangeStatusDialog(OrderStatusEntry) override { co_return; }
    QCoro::Task<void> openReasonDialog() override { co_return; }
    QCoro::Task<void> openVerificationDialog() override { co_return; }
    QCoro::Task<std::optional<User>> pickStaff(QString, QString) override { co_return std::nullopt; }
    QCoro::Task<void> openForModification(Order) override { co_return; }
    void callPhone(QString) override {}
    void openMapDirections(double, double) override {}
};

// The program's screen adapter, with the client's own permission answer held open, so the back
// end is the one that decides.
struct OdjScreen final : OrderDetailScreen {
    OdjScreen() : OrderDetailScreen(nullptr, 0) {}
    bool hasTaskPermission(const QString&, const Business&) const override { return true; }
    QString taskRefusalText(const QString&, const Business&) const override { return {}; }
};

} // namespace

TEST(LocalBackendJourney, TheOwnerMovesASaleOnOnceAndARemovedRightRefusesTheNext)
{
    testsupport::LocalBackend::Options options;
    options.testControls = true;
    testsupport::LocalBackend backend(options);
    // The second move ends in a 403 on purpose, so it is announced before the back end starts. The
    // star stands where the sale's id comes, which is not known yet.
    backend.expectRefusal({"PATCH", "pos/orders/*", 403, "the move after the right was removed"});
    ASSERT_TRUE(backend.start()) << backend.error().toStdString();
    const QString root = backend.apiRoot();
    // Read before the core is started against the local back end, because the last lines put this
    // address back.
    const QString rootBefore = UrlContants::BASE_URL();
    QTemporaryDir dir;
    ASSERT_TRUE(journey::startCoreAgainst(backend, dir.path()));
    l10n::installTranslations();
    const auto signedIn = testsupport::await(
        journey::signInWithPin(QStringLiteral("owner"), testsupport::LocalBackend::demoPin(QStringLiteral("owner"))));
    ASSERT_TRUE(signedIn && signedIn->isSuccess());
    const QString token = V1AuthTokenService::instance().accessToken();
    // The user is built by hand. The id has to be the one the back end knows the signed-in owner
    // by, as its log and the sale's status log are compared with it below. The role picks the
    // status entries offered to the owner.
    User owner;
    owner.id = QStringLiteral("usr-owner-001");
    owner.name = QStringLiteral("Demo Owner");
    owner.role = QStringLiteral("SUPER_ADMIN");
    Session::storeLoggedInUser(owner);
    Business business = Business::empty(BusinessConfigDefaults::builtIn());
    business.id = QStringLiteral("biz-demo-001");
    SharedPrefQuery::storeDefaultBusiness(business);
    testsupport::CaughtToasts toasts;
    // A reference and not a copy, so toasts caught later show up in it too.
    QStringList& errors = toasts.caught;

    // The owner's day is open; a sale of the till (with the demo restaurant's 16 % tax on cash), as
    // the board lists it.
    const boost::json::value day{{"businessId", "biz-demo-001"}, {"openingBalance", 500}};
    ASSERT_EQ(odjCall(root, "POST", QStringLiteral("business-days/open"), token, &day).first, 200);
    // The amounts have to agree with each other: 16 % of 650 is 104, 650 + 104 is 754, and 754
    // paid leaves 0 change. The workflow state ACCEPTED is where the first move starts.
    const boost::json::value sale = boost::json::parse(R"({"businessId":"biz-demo-001","channel":"pos","status":"confirmed",
        "lines":[{"productId":"prd-001","variantKey":"","name":"Classic Beef Burger","qty":1,"sellingPrice":650,"lineTotal":650,"meta":{}}],
        "totals":{"items":650,"discount":0,"tax":104,"serviceCharge":0,"total":754,"paid":754,"change":0},
        "payment":{"method":"CASH","status":"paid","txnRef":""},"customer":{"id":"walk-in","name":"Walk-in","phone":""},
        "source":{"device":"linux","terminalId":"","appVersion":"0.1.0"},"notes":"","workflowState":"ACCEPTED",
        "placedAt":"2026-06-01T10:00:00.000Z","clientOrderId":"odj-1"})");
    const auto [placedStatus, placed] = odjCall(root, "POST", QStringLiteral("pos/orders"), token, &sale, "odj-1");
    ASSERT_EQ(placedStatus, 200) << boost::json::serialize(placed);
    const QString posId = jsonio::readTrimmedText(&placed.at_pointer("/data/id"));
    // The order is read back through the program's own API and adapter, so the controller gets
    // what the back end stored and not the JSON sent above.
    const auto read = testsupport::await(PosOrderApi::getById(posId));
    ASSERT_TRUE(read && read->isSuccess());
    const Order shown = PosOrderWorkflowAdapter::toClientOrderPattern(*read->data(), business, owner);
    ASSERT_EQ(shown.sourceOrderId, posId);

    {
        auto controller = std::make_shared<OrderDetailController>(OrderDetailController::Layout::Desktop,
                                                                  std::make_shared<OdjScreen>(), std::make_shared<OdjDialogs>());
        fw::Registry::instance().put(controller);
        OrderDetailOptions quiet;
        quiet.enablePersonAssignment = false;
        ASSERT_TRUE(testsupport::await(controller->initializeOrder(shown, quiet)));
        const auto entry = controller->filterDataByStatusAndRole(controller->order.currentState, owner.role).front();
        // Searches the entry fetched for the ACCEPTED state only. A target not on offer gives an
        // option with an empty changeStatusTo.
        const auto optionTo = [&](const char* target) {
            for (const auto& o : entry.radioButtonOptions)
                if (o.changeStatusTo == QLatin1String(target))
                    return o;
            return OrderStatusOption{};
        };

        controller->prepareChangeStatusDialog();
        controller->chooseRadioOption(optionTo("PREPARING"));
        EXPECT_EQ(testsupport::await(controller->saveChangeStatusDialog(entry)), std::optional<bool>(true));
        // The save's true does not tell whether the back end agreed, as the refused move below
        // returns it as well. The state on the order is what shows that the change went through.
        ASSERT_TRUE(testsupport::waitUntil([&] { return controller->order.currentState == QLatin1String("PREPARING"); }));
        EXPECT_TRUE(errors.isEmpty()) << errors.join(QStringLiteral(" | ")).toStdString();

        // The task is left to ADMIN alone. The owner acts as SUPER_ADMIN, so the next move falls
        // outside the list.
        const boost::json::value revoke =
            boost::json::parse(R"({"businessId":"biz-demo-001","taskId":"ORDERS_CHANGE_STATUS","roles":["ADMIN"]})");
        ASSERT_EQ(odjCall(root, "POST", QStringLiteral("test/business-task-roles"), {}, &revoke).first, 200);
        // The snapshot below must not be taken while the first move is still being worked on, or
        // its late effects would look like changes made by the refused one.
        testsupport::waitUntil([&] { return !controller->isLoading.value(); });
        // The whole order as text, so a change in any mapped field shows, not just one in the
        // state.
        const std::string before = boost::json::serialize(controller->order.toMap());
        const int revision = controller->timelineRevision.value();
        controller->prepareChangeStatusDialog();
        // Fetched anew because the order now stands at PREPARING. The options in the earlier entry
        // belong to ACCEPTED, which is also why optionTo is not used here.
        const auto nextEntry = controller->filterDataByStatusAndRole(controller->order.currentState, owner.role).front();
        OrderStatusOption packaging;
        for (const auto& o : nextEntry.radioButtonOptions)
            if (o.changeStatusTo == QLatin1String("PACKAGING"))
                packaging = o;
        // An empty target means PACKAGING was not on offer, and the save would then not test the
        // removed right.
        ASSERT_FALSE(packaging.changeStatusTo.isEmpty());
        controller->chooseRadioOption(packaging);
        EXPECT_EQ(testsupport::await(controller->saveChangeStatusDialog(nextEntry)), std::optional<bool>(true));
        // The toast is the sign that the refusal has arrived. The comparisons after it would prove
        // nothing if they ran while the answer was still on its way.
        ASSERT_TRUE(testsupport::waitUntil([&] { return !errors.isEmpty(); }));
        // Comparing the full list also rules out a second toast beside the refusal.
        EXPECT_EQ(errors, QStringList{QStringLiteral("You are not allowed to change order status.")});
        EXPECT_EQ(controller->timelineRevision.value(), revision);
        EXPECT_EQ(boost::json::serialize(controller->order.toMap()), before);
    }

    // The back end's log holds the one change that was made, once.
    const auto [logStatus, log] = odjCall(root, "GET", QStringLiteral("workflow/order-changes?businessId=biz-demo-001"), token);
    ASSERT_EQ(logStatus, 200);
    const auto& changes = log.at("data").as_array();
    // A refused move that was logged, or a first move logged twice, would make this 2.
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].at("from").as_string(), "ACCEPTED");
    EXPECT_EQ(changes[0].at("to").as_string(), "PREPARING");
    EXPECT_EQ(changes[0].at("byUserId").as_string(), "usr-owner-001");
    // The sale itself: its money as it was placed, the one step in its status log in the owner's
    // name, the refused one nowhere.
    e2e::SecondTill ownersView(root);
    ASSERT_TRUE(ownersView.signIn(QStringLiteral("owner")));
    const journey::Recorded kept = journey::recordedSale(ownersView, posId);
    ASSERT_TRUE(kept.found());
    EXPECT_EQ(kept.lines(), (std::vector<std::string>{"1 × Classic Beef Burger = 650"}));
    EXPECT_EQ(kept.whole("/totals/tax"), 104);
    EXPECT_EQ(kept.whole("/totals/total"), 754);
    // ACCEPTED comes from the placing and PREPARING from the move. PACKAGING would be a third step
    // if the refusal had left a trace.
    EXPECT_EQ(kept.statusTrail(), (std::vector<std::string>{"ACCEPTED", "PREPARING"}));
    // Index 1 is the PREPARING step, the one the owner made.
    EXPECT_EQ(kept.text("/statusLogs/1/userId"), "usr-owner-001");
    EXPECT_EQ(kept.text("/workflowState"), "PREPARING");

    // The registry, token service, address and client are shared by the whole process, so they are
    // cleared here for whatever test runs next.
    fw::Registry::instance().remove<OrderDetailController>();
    HiveServiceProbe::reset();
    V1AuthTokenService::instance().setStore(nullptr);
    V1AuthTokenService::instance().resetForTests();
    UrlContants::rebindFromApiRoot(rootBefore);
    remote::V1DioClient::instance().reset();
}
