// Placing a point-of-sale order exactly once against a stateful fake order desk on loopback that
// keeps the orders it made by idempotency key and records every request: retries after failures,
// a server still working on the first request, replies lost after the server committed, and a
// cart changed while an attempt was unsettled. Whatever the script, the back end ends with one
// order and the success action runs once.
#include "checkout_fixture.h"

#include "support/json_golden.h"

#include <QtCore/QUrlQuery>

#include <deque>
#include <map>
#include <mutex>
#include <set>

using testsupport::RecordedRequest;
using testsupport::ScriptedReply;

namespace {

enum class Answer { Refuse502, Refuse422, InFlight, CommitThenDrop, Drop, Commit };

// The back end's order desk: same key, same order; a body it stores is kept with the order.
class OrderDesk {
public:
    // The answer to every request of the next checkout (the network stack may send a request
    // again on its own after a dropped connection).
    void answerWith(Answer answer)
    {
        std::lock_guard lock(m_mutex);
        m_answer = answer;
    }

    ScriptedReply place(const RecordedRequest& request)
    {
        std::lock_guard lock(m_mutex);
        const std::string key = request.header("idempotency-key");
        const Answer answer = m_answer;
        if (m_orders.count(key) && answer == Answer::Commit)
            return ScriptedReply::json(200, areatest::envelope(m_orders[key].reply));
        switch (answer) {
        case Answer::Refuse502: return ScriptedReply::json(502, areatest::refusal("BAD_GATEWAY"));
        case Answer::Refuse422: return ScriptedReply::json(422, areatest::refusal("VALIDATION_ERROR", "Totals do not match"));
        case Answer::InFlight:
            m_working[key] = request.body;
            return ScriptedReply::json(409, areatest::refusal("IDEMPOTENCY_IN_FLIGHT", "in flight"));
        case Answer::CommitThenDrop: store(key, request.body); return ScriptedReply::dropped();
        case Answer::Drop: return ScriptedReply::dropped();
        case Answer::Commit: break;
        }
        return ScriptedReply::json(201, areatest::envelope(store(key, request.body)));
    }

    ScriptedReply lookup(const RecordedRequest& request)
    {
        std::lock_guard lock(m_mutex);
        if (m_lookupDown)
            return ScriptedReply::json(503, areatest::refusal("SERVICE_UNAVAILABLE"));
        const QUrlQuery query(QUrl(QString::fromStdString(request.target)).query());
        const std::string key = query.queryItemValue(QStringLiteral("clientOrderId")).toStdString();
        const auto found = m_orders.find(key);
        return ScriptedReply::json(200, areatest::envelope(found == m_orders.end() ? "[]" : "[" + found->second.reply + "]"));
    }

    void setLookupDown(bool down)
    {
        std::lock_guard lock(m_mutex);
        m_lookupDown = down;
    }

    // The server ends the work it said was in flight.
    void finishWork()
    {
        std::lock_guard lock(m_mutex);
        for (const auto& [key, body] : m_working)
            store(key, body);
        m_working.clear();
    }

    size_t orderCount() const
    {
        std::lock_guard lock(m_mutex);
        return m_orders.size();
    }
    std::string onlyOrderBody() const
    {
        std::lock_guard lock(m_mutex);
        return m_orders.size() == 1 ? m_orders.begin()->second.body : std::string();
    }

private:
    struct Stored {
        std::string body;
        std::string reply;
    };
    std::string store(const std::string& key, const std::string& body)
    {
        if (m_orders.count(key))
            return m_orders[key].reply;
        const int n = int(m_orders.size()) + 1;
        const std::string reply = R"({"id":"srv-)" + std::to_string(n) + R"(","orderNo":)" + std::to_string(100 + n)
            + R"(,"clientOrderId":")" + key + "\"}";
        m_orders[key] = Stored{body, reply};
        return reply;
    }

    mutable std::mutex m_mutex;
    Answer m_answer = Answer::Commit;
    bool m_lookupDown = false;
    std::map<std::string, Stored> m_orders;
    std::map<std::string, std::string> m_working;
};

enum class Act { Checkout, EditCart, ServerFinishes, LookupDown, LookupUp };

struct Step {
    Act act;
    Answer answer = Answer::Commit; // how the desk answers this checkout
};

struct Script {
    const char* name;
    std::vector<Step> steps;
    size_t minPosts;
    size_t lookups;
    std::set<std::string> keys; // the keys the posts carried
    const char* lastRefusal;    // the last error toast before the sale went through; nullptr: none
    bool warnedEarlierVersion;  // the cashier is told the edits were not placed
    int64_t placedQty;          // the quantity in the order the server kept
    bool cartChangesUnderKey = false; // a refused sale's key goes with the changed cart
};

std::ostream& operator<<(std::ostream& out, const Script& s)
{
    return out << s.name;
}

class PlacementScripts : public poscheckout::CheckoutTest, public testing::WithParamInterface<Script> {};

TEST_P(PlacementScripts, EndWithOneOrderAtTheBackEndAndOneSuccess)
{
    const Script& script = GetParam();
    auto desk = std::make_shared<OrderDesk>();
    backend.onRequest("POST", "/api/v1/pos/orders", [desk](const RecordedRequest& r) { return desk->place(r); });
    backend.onRequest("GET", "/api/v1/pos/orders", [desk](const RecordedRequest& r) { return desk->lookup(r); });

    for (const Step& step : script.steps) {
        if (step.act == Act::EditCart) {
            host.order.cart.productsList[0].selectedQuantity.set(3);
            host.order.cart.productsTotalAmount = 750;
            host.order.cart.cartGrandTotalAmount = 750;
        } else if (step.act == Act::ServerFinishes) {
            desk->finishWork();
        } else if (step.act == Act::LookupDown || step.act == Act::LookupUp) {
            desk->setLookupDown(step.act == Act::LookupDown);
        } else {
            desk->answerWith(step.answer);
            clock->advance(std::chrono::seconds(8)); // the cashier retries a little later
            run(controller->proceedOrder());
            if (successActions == 0) {
                EXPECT_TRUE(controller->isCheckoutEnabled.value()) << "a failed attempt leaves the checkout enabled";
            }
        }
    }

    EXPECT_EQ(desk->orderCount(), 1u);
    EXPECT_EQ(successActions, 1);
    const auto posts = backend.requestsTo("POST", "/api/v1/pos/orders");
    EXPECT_GE(posts.size(), script.minPosts);
    EXPECT_EQ(backend.requestsTo("GET", "/api/v1/pos/orders").size(), script.lookups);
    std::set<std::string> keys;
    std::map<std::string, std::string> bodyByKey;
    QStringList placedAts;
    for (const auto& post : posts) {
        const std::string key = post.header("idempotency-key");
        keys.insert(key);
        auto body = jsonio::parseText(QByteArray::fromStdString(post.body));
        ASSERT_TRUE(body && body->is_object());
        EXPECT_EQ(jsonio::readAnyAsText(body->as_object().if_contains("clientOrderId")).toStdString(), key);
        placedAts << jsonio::readAnyAsText(body->as_object().if_contains("placedAt"));
        // A retry under a key sends the request first sent under it, stamped with its own time.
        body->as_object().erase("placedAt");
        auto [it, first] = bodyByKey.emplace(key, jsonio::toJsonText(*body).toStdString());
        if (!first && !script.cartChangesUnderKey) {
            EXPECT_EQ(it->second, jsonio::toJsonText(*body).toStdString()) << "retry under " << key;
        }
    }
    // Each checkout's attempt is stamped with the time it was made (a request the network sent
    // again on its own is the same attempt).
    const auto checkouts = std::count_if(script.steps.begin(), script.steps.end(), [](const Step& s) { return s.act == Act::Checkout; });
    if (!placedAts.isEmpty() && checkouts > 1 && posts.size() > 1) {
        EXPECT_EQ(placedAts.back(), fw::Clock::instance().now().toUTC().toString(Qt::ISODateWithMs)) << placedAts.join(u',').toStdString();
        EXPECT_NE(placedAts.front(), placedAts.back()) << "a retry resent the first attempt's time";
    }
    EXPECT_EQ(keys, script.keys);
    const auto errors = errorToasts();
    if (script.lastRefusal) {
        EXPECT_TRUE(!errors.isEmpty() && errors.back() == QString::fromUtf8(script.lastRefusal))
            << errors.join(" | ").toStdString();
    } else {
        EXPECT_TRUE(errors.isEmpty()) << errors.join(" | ").toStdString();
    }
    const bool warned = std::any_of(toasts.begin(), toasts.end(), [](const auto& t) { return t.kind == fw::ToastKind::Warning; });
    EXPECT_EQ(warned, script.warnedEarlierVersion);

    // The server's order carries the quantity of the cart it was sent.
    const auto kept = jsonio::parseText(QByteArray::fromStdString(desk->onlyOrderBody()));
    ASSERT_TRUE(kept && kept->is_object());
    EXPECT_EQ(kept->as_object().at("lines").as_array().at(0).as_object().at("qty").to_number<int64_t>(), script.placedQty);

    // Failed attempts leave no status log behind: the placed order holds one entry.
    EXPECT_EQ(host.order.statusLogs.size(), 1u);
    EXPECT_FALSE(host.order.sourceOrderId.isEmpty());
    EXPECT_EQ(controller->orderNumberDisplay.value(), QStringLiteral("000101"));
    EXPECT_TRUE(controller->pendingIdempotencyKey().isEmpty());
}

const char* const kLost = "Could not reach the server. Please check your internet connection and try again.";
const char* const kStill = "This order is still being placed. Please wait a moment and retry.";
// The text the server's "IDEMPOTENCY_IN_FLIGHT" reads as.
const char* const kInFlightAnswer = "This order is already being processed. Please wait a moment and try again.";
// A 502 has no text of its own in the table: the cashier reads the server's words.
const char* const kServerTrouble = "refused";
using enum Answer;
using enum Act;

INSTANTIATE_TEST_SUITE_P(
    Placement, PlacementScripts,
    testing::Values(Script{"fail_fail_ok_under_one_key",
                           {{Checkout, Refuse502}, {Checkout, Refuse502}, {Checkout, Commit}},
                           3,
                           0,
                           {"key-1"},
                           kServerTrouble,
                           false,
                           2},
                    Script{"in_flight_then_commit",
                           {{Checkout, InFlight}, {ServerFinishes}, {Checkout, Commit}},
                           2,
                           0,
                           {"key-1"},
                           kInFlightAnswer,
                           false,
                           2},
                    Script{"lost_reply_after_commit_then_cart_edit",
                           {{Checkout, CommitThenDrop}, {EditCart}, {Checkout, Commit}},
                           1,
                           1,
                           {"key-1"},
                           kLost,
                           true,
                           2},
                    Script{"lost_reply_before_commit_then_cart_edit",
                           {{Checkout, Drop}, {EditCart}, {Checkout, Commit}},
                           2,
                           1,
                           {"key-1", "key-2"},
                           kLost,
                           false,
                           3},
                    Script{"in_flight_then_cart_edit_waits_for_the_server",
                           {{Checkout, InFlight}, {EditCart}, {Checkout, Commit}, {ServerFinishes}, {Checkout, Commit}},
                           1,
                           2,
                           {"key-1"},
                           kStill,
                           true,
                           2},
                    Script{"unanswered_look_up_sends_nothing_new",
                           {{Checkout, Drop}, {EditCart}, {LookupDown}, {Checkout, Commit}, {LookupUp}, {Checkout, Commit}},
                           2,
                           2,
                           {"key-1", "key-2"},
                           "The earlier attempt to place this order could not be checked. Please retry.",
                           false,
                           3},
                    // Refused: nothing was placed under the key, and the cashier's next try reuses it,
                    // with the cart as it is then.
                    Script{"definite_refusal_then_same_key",
                           {{Checkout, Refuse422}, {Checkout, Commit}},
                           2,
                           0,
                           {"key-1"},
                           "Some fields are invalid. Please review and try again.",
                           false,
                           2},
                    Script{"definite_refusal_then_cart_edit_under_the_same_key",
                           {{Checkout, Refuse422}, {EditCart}, {Checkout, Commit}},
                           2,
                           0,
                           {"key-1"},
                           "Some fields are invalid. Please review and try again.",
                           false,
                           3,
                           true}),
    [](const testing::TestParamInfo<Script>& info) { return std::string(info.param.name); });

} // namespace
