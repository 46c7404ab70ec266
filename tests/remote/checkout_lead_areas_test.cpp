// The composite checkout context (users read without their PIN) and the lead and complaint
// areas over real HTTP.
#include "area_test_support.h"

#include "app/base/json/json_read.h"
#include "data/remote/v1/checkout/checkout_api.h"
#include "data/remote/v1/leads/lead_api.h"

using namespace areatest;
using namespace remote;
using testsupport::await;
using testsupport::ScriptedReply;

namespace {

// Compact JSON of the whole map, so one string comparison covers the values, the key order and any
// key that should have been removed.
QString checkoutMapText(const jsonio::JsonMap& m)
{
    return QString::fromStdString(boost::json::serialize(m.get()));
}

class CheckoutLeadTest : public AreaTest {};

TEST_F(CheckoutLeadTest, CompositeReadsSendTheirQueryAndNeverHandOnAPin)
{
    // One reply holding every shape the readers must cope with: a user map with a PIN, an array
    // where a user map is expected, a list mixing maps with a bare number, and a plain orders map.
    const std::string composite = R"({"SuperAdminUser":{"id":"sa","pinCode":"1234","name":"Root"},
        "ReceiverUser":[1],"LinkedUsers":[{"id":"u1","pinCode":"9999"},{"id":"u2"},7],"CustomerOrders":{"due":5}})";
    std::vector<OperationCase> cases = {
        {"checkout_context", "GET", "/api/v1/checkout/context", composite,
         [&] {
             // The padded id travels as it is (%20b1%20) and the two empty ids still go out as
             // empty parameters. includeInventory is given as the text "true", not a JSON boolean,
             // and is sent as false.
             auto r = await(CheckoutApi::getCheckoutData(
                 jsonMap(R"({"businessId":" b1 ","superAdminDocId":"","receiverOwnerId":"","includeInventory":"true"})")));
             return describeResult(r, checkoutMapText);
         },
         "/api/v1/checkout/context?businessId=%20b1%20&superAdminDocId=&receiverOwnerId=&includeInventory=false", "",
         R"({"SuperAdminUser":{"id":"sa","name":"Root"},"ReceiverUser":[1],"LinkedUsers":[{"id":"u1"},{"id":"u2"},7],"CustomerOrders":{"due":5}})"},
        {"workflow_users_with_roles", "GET", "/api/v1/checkout/workflow-users", R"("not a map")",
         [&] {
             // A numeric id is turned into text (businessId=42), and the roles are joined by a
             // comma that is encoded as %2C. The reply is a JSON string, not a map, which decodes
             // to an empty map and not to an error.
             auto r = await(CheckoutApi::getOrderWorkflowUsers(
                 jsonMap(R"({"businessId":42})"), {QStringLiteral("ORDER_PACKAGING"), QStringLiteral("DELIVERY_PERSON")}));
             return describeResult(r, checkoutMapText);
         },
         "/api/v1/checkout/workflow-users?businessId=42&roles=ORDER_PACKAGING%2CDELIVERY_PERSON", "", "{}"},
    };
    runOperationCases(*this, backend, cases);

    // The same reply again without HTTP: decodeRoot gives the map that the readers below pick
    // their parts from.
    const jsonio::JsonMap root = CheckoutPayload::decodeRoot(boost::json::parse(composite));
    EXPECT_EQ(checkoutMapText(CheckoutPayload::readSuperAdminUser(root)), R"({"id":"sa","name":"Root"})");
    // [1] is not a map, so the reader answers with an empty one, although the composite result
    // above passes the array through unchanged.
    EXPECT_TRUE(CheckoutPayload::readReceiverUser(root).empty());
    const auto linked = CheckoutPayload::readLinkedUsers(root);
    // Three entries came in and the bare 7 is dropped, leaving two. The check must stop the test
    // here, because linked[0] is read next.
    ASSERT_EQ(linked.size(), 2u);
    EXPECT_FALSE(linked[0].get().contains("pinCode"));
    EXPECT_EQ(checkoutMapText(CheckoutPayload::readCustomerOrders(root)), R"({"due":5})");
    EXPECT_TRUE(CheckoutPayload::readLinkedUsers(jsonio::JsonMap()).empty());

    // Forgets the requests of the cases above, so the empty list at the end speaks for the two
    // refused calls alone. A blank id and a missing id both fail before anything is sent.
    backend.clearRequests();
    EXPECT_EQ(describeResult(await(CheckoutApi::getCheckoutData(jsonMap(R"({"businessId":"  "})"))), checkoutMapText),
              "ERR:BUSINESS_ID_REQUIRED");
    EXPECT_EQ(describeResult(await(CheckoutApi::getOrderWorkflowUsers(jsonMap("{}"))), checkoutMapText),
              "ERR:BUSINESS_ID_REQUIRED");
    EXPECT_TRUE(backend.requests().empty());
}

TEST_F(CheckoutLeadTest, LeadAndComplaintOperations)
{
    auto leadSummary = [](const PartnerRequest& l) { return l.id + QLatin1Char('/') + l.status; };
    PartnerRequest lead = PartnerRequest::empty();
    // The lead and the complaint both carry an id, so that its absence from the sent bodies shows
    // that create leaves it out.
    lead.id = QStringLiteral("should-not-be-sent");
    lead.restaurantName = QStringLiteral("Cafe");
    ComplaintSuggestions complaint = ComplaintSuggestions::empty();
    complaint.id = QStringLiteral("x");
    complaint.type = QStringLiteral("FEEDBACK");
    std::vector<OperationCase> cases = {
        {"list", "GET", "/api/v1/leads", R"({"Leads":[{"id":"l1","status":"new"},3]})",
         [&] {
             // Page 0 and limit 0 become page=1 and limit=10. The blank status filter and the
             // blank last argument are left out, while the number 2 is sent as text. Of the two
             // reply entries the bare 3 is skipped, so one lead remains.
             return describeResult(
                 await(LeadApi::list({}, jsonMap(R"({"status":" ","priority":2})"), 0, 0, QStringLiteral("  "))),
                 [](const PaginatedList<PartnerRequest>& p) { return QString::number(p.items.size()); });
         },
         "/api/v1/leads?page=1&limit=10&sortBy=createdDate&sortDir=desc&view=summary&priority=2", "", "1"},
        {"get_wrapped", "GET", "/api/v1/leads/l1", R"({"Lead":null,"PartnerRequest":{"id":"l1","status":"contacted"}})",
         [&] { return describeResult(await(LeadApi::getById(QStringLiteral(" l1 "))), leadSummary); }, "/api/v1/leads/l1", "",
         "l1/contacted"},
        {"update_status", "PUT", "/api/v1/leads/l1/status", R"({"id":"l1","status":"qualified"})",
         [&] {
             // Blank fields differ here: the second is sent untouched as notes, the third is
             // trimmed to "u1", and the blank fourth does not appear in the body at all.
             LeadStatusChange c{QStringLiteral("qualified"), QStringLiteral("  "), QStringLiteral(" u1 "), QStringLiteral("  ")};
             return describeResult(await(LeadApi::updateStatus(QStringLiteral("l1"), c)), leadSummary);
         },
         "/api/v1/leads/l1/status", R"({"newStatus":"qualified","notes":"  ","changedBy":"u1"})", "l1/qualified"},
        {"complaint_unscoped", "POST", "/api/v1/complaints", R"({"Complaint":{"id":"c1","type":"FEEDBACK"}})",
         [&] {
             // A blank second argument means no business was given; the body checks after the loop
             // show which id is used instead.
             return describeResult(await(ComplaintApi::create(complaint, QStringLiteral("  "))),
                                   [](const ComplaintSuggestions& c) { return c.id; });
         },
         "/api/v1/complaints", "", "c1"},
    };
    // The complaint body is checked key by key below.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        backend.clearRequests();
        backend.on(c.method, c.path, ScriptedReply::json(200, envelope(c.replyData)));
        EXPECT_EQ(c.call(), c.result);
        const auto sent = onlyRequest();
        EXPECT_EQ(sent.target, c.target);
        // An empty expected body means "not compared". Otherwise both sides are put in canonical
        // form first, so the order of keys does not matter.
        if (!c.body.empty()) {
            EXPECT_EQ(canonicalJson(sent.body), canonicalJson(c.body));
        }
    }
    // Reads the last request of the loop, so the complaint row has to stay the last one in the
    // table.
    const auto body = boost::json::parse(backend.requests().back().body).as_object();
    EXPECT_FALSE(body.contains("id"));
    EXPECT_EQ(body.at("businessId"), "morvessa-global-feedback");
    EXPECT_EQ(body.at("homeBusinessId"), "morvessa-global-feedback");

    backend.on("POST", "/api/v1/leads", ScriptedReply::json(200, envelope(R"({"id":"l9"})")));
    backend.clearRequests();
    // The reply holds an id and no status, so the "new" in the result is a default filled in on
    // the client.
    EXPECT_EQ(describeResult(await(LeadApi::create(lead)), leadSummary), "l9/new");
    EXPECT_FALSE(boost::json::parse(onlyRequest().body).as_object().contains("id"));

    backend.clearRequests();
    EXPECT_EQ(describeResult(await(LeadApi::getById(QStringLiteral(" "))), leadSummary), "ERR:VALIDATION_ERROR");
    EXPECT_EQ(describeResult(await(LeadApi::updateStatus(QStringLiteral(""), {})), leadSummary), "ERR:VALIDATION_ERROR");
    EXPECT_TRUE(backend.requests().empty());
}

} // namespace
