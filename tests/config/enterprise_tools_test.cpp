// The enterprise tools console's controller against the fake back end: what the overview reads
// and under which business, who may read and act, what each action sends or refuses before
// sending, and what its outcome leaves on the console (cards, the last message, the clipboard).
#include "app/modules/web/admin/enterprise_tools/controllers/enterprise_tools_controller.h"
#include "config/console_fixture.h"

#include "app/core/session/shared_pref_query.h"
#include "framework/async.h"
#include "framework/clock.h"

#include <QtCore/QScopeGuard>
#include <QtCore/QUrlQuery>
#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>

#include <boost/json.hpp>

#include <ctime>
#include <set>

namespace enterprise_tools_test {

using testsupport::ScriptedReply;

// The envelope of a successful reply. Actions are judged by the card and message they leave, so
// most tests need no particular data in it.
const char* kOk = R"({"data":{"done":true}})";
// The refusal used for whichever endpoint a test makes fail. The wording about schedules therefore
// also turns up for Stripe payments and DOCX generation; those tests check that the server's
// message is passed on, not that it suits the action.
const char* kRefused = R"({"success":false,"error":{"code":"RECURRING_SCHEDULE_STATE","message":"Only an active schedule can be paused."}})";

// One GET of the overview: the card it must produce and the query it must carry. A non-null limit
// also means page=1 is expected.
struct Read {
    const char* title;
    const char* path;
    bool businessFilter;
    const char* limit; // nullptr: no page or limit
};
// Drives both the fake replies in SetUp and the query checks. A list added to the overview needs a
// row here, and the literal 10 in the tests' request and card counts has to change with it.
const Read kReads[] = {
    {"Queue", "/api/v1/queue/stats", false, nullptr},
    {"Email logs", "/api/v1/emails/logs", true, "10"},
    {"Document folders", "/api/v1/documents/folders", false, nullptr},
    {"Documents", "/api/v1/documents", true, "10"},
    {"Recurring schedules", "/api/v1/recurring-schedules", true, "10"},
    {"Scheduler jobs", "/api/v1/scheduler/jobs", false, nullptr},
    {"Scheduler runs", "/api/v1/scheduler/runs", false, "20"},
    {"Stripe payments", "/api/v1/stripe/payments", true, "10"},
    {"DOCX templates", "/api/v1/docx-templates", true, "10"},
    {"Audit logs", "/api/v1/audit-logs", true, "10"},
};

// The back end, the recorded toasts, sign-in and the helper that runs a task to its end are
// inherited; this class adds the default replies and shorthands for looking at requests and cards.
class EnterpriseTools : public console_test::ConsoleFixture {
protected:
    void SetUp() override
    {
        ConsoleFixture::SetUp();
        // Every overview path answers with one record, so a test overrides just the path it cares
        // about. Registering a path again replaces the reply given here, which the failed-read
        // test depends on.
        for (const Read& r : kReads)
            backend.on("GET", r.path, ScriptedReply::json(200, R"({"data":[{"id":"r1"}]})"));
    }
    // An empty id stands for having no default business. The ASSERT leaves this helper but not the
    // calling test, which goes on with the failure already recorded.
    void setDefaultBusiness(const QString& id, const QString& name = QString())
    {
        Business business = Business::empty(BusinessConfigDefaults::builtIn());
        business.id = id;
        business.name = name;
        ASSERT_TRUE(SharedPrefQuery::storeDefaultBusiness(business));
    }
    // A target without a question mark gives an empty query, so a missing key reads as an empty
    // string. For "/api/v1/documents?page=1&limit=10" the query is "page=1&limit=10".
    QUrlQuery queryOf(const testsupport::RecordedRequest& r) const
    {
        const QString target = QString::fromStdString(r.target);
        const int at = target.indexOf(u'?');
        return at < 0 ? QUrlQuery() : QUrlQuery(target.mid(at + 1));
    }
    // The path is matched in its percent-encoded form, without the query string and not as a
    // prefix: "/api/v1/documents" finds the documents read with its page and limit, but not the
    // folders read.
    size_t sent(const char* method, const std::string& path) const { return backend.requestsTo(method, path).size(); }
    // Counts POSTs to any path, so a refused action that sent something to an unexpected address
    // is caught too.
    size_t posts() const
    {
        size_t n = 0;
        for (const auto& r : backend.requests())
            n += r.method == "POST" ? 1 : 0;
        return n;
    }
    // With no request, or one without a body, this gives an empty object, and a comparison then
    // fails as an ordinary mismatch. A body that isn't a JSON object throws instead.
    boost::json::object lastBody(const std::string& path) const
    {
        const auto all = backend.requestsTo("POST", path);
        return all.empty() || all.back().body.empty() ? boost::json::object() : boost::json::parse(all.back().body).as_object();
    }
    // Keeps the order of the cards, which the tests compare as well as the titles themselves.
    QStringList titles(const EnterpriseToolsController& c) const
    {
        QStringList out;
        for (const auto& s : c.snapshots.value())
            out << s.title;
        return out;
    }
};

TEST_F(EnterpriseTools, TheOverviewReadsTheTenListsAndFiltersByTheTypedOrDefaultBusiness)
{
    struct Case {
        const char* name;
        const char* typed;
        const char* defaultBusiness;
        const char* expected; // nullptr: no businessId sent
    };
    const Case cases[] = {
        {"a typed id, trimmed, over the default", "  biz-typed ", "biz-default", "biz-typed"},
        {"the default business when nothing is typed", "   ", "biz-default", "biz-default"},
        {"no business at all: read without the key", "", "", nullptr},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // Stored before the controller is built and rewritten for each case, so the last case's
        // empty id also wipes the default left by the one before.
        setDefaultBusiness(QString::fromUtf8(k.defaultBusiness));
        // Without this the second case would find two requests per path and fail the exact count
        // of one.
        backend.clearRequests();
        EnterpriseToolsController c;
        c.businessIdField.text.set(QString::fromUtf8(k.typed));
        ASSERT_TRUE(finish(c.refreshOverview()));
        EXPECT_FALSE(c.isLoading.value());
        for (const Read& r : kReads) {
            SCOPED_TRACE(r.title);
            const auto requests = backend.requestsTo("GET", r.path);
            ASSERT_EQ(requests.size(), 1u);
            const QUrlQuery q = queryOf(requests.front());
            // Both conditions must hold. In the first case Email logs carries
            // businessId=biz-typed, while Queue carries none; in the last case even Email logs
            // goes without it.
            const bool filtered = r.businessFilter && k.expected;
            // Presence is checked apart from the value because queryItemValue gives an empty
            // string both for an absent key and for an empty one. With no business the key itself
            // must be missing.
            EXPECT_EQ(q.hasQueryItem(QStringLiteral("businessId")), filtered);
            if (filtered) {
                EXPECT_EQ(q.queryItemValue(QStringLiteral("businessId")), QString::fromUtf8(k.expected));
            }
            // Scheduler runs expects limit=20 and page=1; Queue has a null limit, so both lookups
            // must come back empty.
            EXPECT_EQ(q.queryItemValue(QStringLiteral("limit")), r.limit ? QString::fromUtf8(r.limit) : QString());
            EXPECT_EQ(q.queryItemValue(QStringLiteral("page")), r.limit ? QStringLiteral("1") : QString());
            const auto* outcome = c.snapshotOf(QString::fromUtf8(r.title));
            ASSERT_NE(outcome, nullptr);
            // A list reply is kept as {"records": [...]}.
            EXPECT_EQ(boost::json::value(*outcome), boost::json::parse(R"({"ok":true,"data":{"records":[{"id":"r1"}]}})"));
        }
        EXPECT_EQ(c.snapshots.value().size(), 10u);
    }
}

// A read that fails still yields a card, in contrast to a failed action, which adds none. The
// count therefore stays at ten and one refused list does not stop the other nine.
TEST_F(EnterpriseTools, AFailedReadIsAFailureCardAndTheOthersStand)
{
    backend.on("GET", "/api/v1/stripe/payments", ScriptedReply::json(409, kRefused));
    EnterpriseToolsController c;
    ASSERT_TRUE(finish(c.refreshOverview()));
    ASSERT_EQ(c.snapshots.value().size(), 10u);
    for (const auto& s : c.snapshots.value()) {
        SCOPED_TRACE(s.title.toStdString());
        EXPECT_EQ(s.ok(), s.title != QLatin1String("Stripe payments"));
    }
    // The card keeps the message from the error envelope and drops its code. Boost.JSON compares
    // objects without regard to key order, so this pins the content rather than the layout.
    EXPECT_EQ(boost::json::value(*c.snapshotOf(QStringLiteral("Stripe payments"))),
              boost::json::parse(R"({"ok":false,"error":"Only an active schedule can be paused."})"));
    // A refresh starts from nothing: an action's card does not survive it.
    c.recurringScheduleIdField.text.set(QStringLiteral("rs-1"));
    backend.on("POST", "/api/v1/recurring-schedules/rs-1/pause", ScriptedReply::json(200, kOk));
    ASSERT_TRUE(finish(c.pauseRecurringSchedule()));
    EXPECT_NE(c.snapshotOf(QStringLiteral("Pause recurring schedule")), nullptr);
    ASSERT_TRUE(finish(c.refreshOverview()));
    EXPECT_EQ(c.snapshotOf(QStringLiteral("Pause recurring schedule")), nullptr);
    EXPECT_EQ(c.snapshots.value().size(), 10u);
}

// The two rights are checked separately: SA_CTO and SA_ENGINEERING fill the overview yet are
// refused the action, and SA_SUPPORT is refused both.
TEST_F(EnterpriseTools, TheViewRightGuardsTheOverviewAndTheRunRightEveryAction)
{
    struct Case {
        const char* role;
        bool reads;
        bool runs;
    };
    const Case cases[] = {{"SYSTEM_ADMIN", true, true}, {"SA_CTO", true, false}, {"SA_ENGINEERING", true, false}, {"SA_SUPPORT", false, false}};
    backend.on("POST", "/api/v1/emails/test", ScriptedReply::json(200, kOk));
    for (const Case& k : cases) {
        SCOPED_TRACE(k.role);
        signInAs(QString::fromUtf8(k.role));
        backend.clearRequests();
        toasts.clear();
        EnterpriseToolsController c;
        ASSERT_TRUE(finish(c.refreshOverview()));
        // Counted before the action runs, so the total belongs to the overview alone. A refused
        // role must send no request at all, not merely show no cards.
        EXPECT_EQ(backend.requests().size(), k.reads ? 10u : 0u);
        EXPECT_EQ(c.snapshots.value().size(), k.reads ? 10u : 0u);
        // The address is filled in for every role, so a missing input cannot be what stops the
        // send.
        c.testEmailField.text.set(QStringLiteral("ops@demo.invalid"));
        ASSERT_TRUE(finish(c.sendTestEmail()));
        EXPECT_EQ(sent("POST", "/api/v1/emails/test"), k.runs ? 1u : 0u);
        EXPECT_EQ(c.lastMessage.value(), k.runs ? QStringLiteral("Send test email completed") : QString());
        EXPECT_TRUE(c.busyAction.value().isEmpty());
        // Looks for the text among the toasts rather than demanding a single one, since a role
        // without either right is turned away from two calls.
        if (!k.reads || !k.runs) {
            EXPECT_TRUE(toastTexts().contains(QStringLiteral("You do not have permission for this action."))) << toastTexts().join(u'|').toStdString();
        }
    }
}

TEST_F(EnterpriseTools, AMissingInputIsNamedAndNothingIsSent)
{
    using Run = QCoro::Task<void> (EnterpriseToolsController::*)();
    // Each row calls one action through a member pointer, with at least one required input left
    // out. The fill step supplies another input, so the message must come from the one still
    // missing.
    struct Case {
        const char* name;
        Run run;
        const char* message;
        std::function<void(EnterpriseToolsController&)> fill; // the other inputs, filled
    };
    const auto none = [](EnterpriseToolsController&) {};
    const Case cases[] = {
        {"run now", &EnterpriseToolsController::runRecurringNow, "Enter recurring schedule id first.", none},
        {"pause", &EnterpriseToolsController::pauseRecurringSchedule, "Enter recurring schedule id first.", none},
        {"resume", &EnterpriseToolsController::resumeRecurringSchedule, "Enter recurring schedule id first.", none},
        {"quotation", &EnterpriseToolsController::generateQuotationPdf, "Enter quotation id first.", none},
        {"invoice", &EnterpriseToolsController::generateInvoicePdf, "Enter order id first.", none},
        {"statement without a customer", &EnterpriseToolsController::generateCreditStatementPdf,
         "Business id and customer id are required.", [](EnterpriseToolsController& c) { c.businessIdField.text.set(QStringLiteral("biz-1")); }},
        {"statement without a business", &EnterpriseToolsController::generateCreditStatementPdf,
         "Business id and customer id are required.", [](EnterpriseToolsController& c) { c.customerIdField.text.set(QStringLiteral("cus-1")); }},
        {"docx", &EnterpriseToolsController::generateDocx, "Enter DOCX template id first.", none},
        {"checkout without a business", &EnterpriseToolsController::createStripeCheckout, "Business id is required.", none},
        {"test email", &EnterpriseToolsController::sendTestEmail, "Enter email address first.",
         [](EnterpriseToolsController& c) { c.businessIdField.text.set(QStringLiteral("biz-1")); }},
    };
    // An empty default keeps the statement and checkout cases from falling back on a stored
    // business, which would satisfy the input they are meant to lack.
    setDefaultBusiness(QString());
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        toasts.clear();
        EnterpriseToolsController c;
        // A marker: a refusal for missing input shows a toast but must leave the previous outcome
        // in place.
        c.lastMessage.set(QStringLiteral("earlier"));
        k.fill(c);
        // Blanks count as nothing.
        if (c.recurringScheduleIdField.text.value().isEmpty())
            c.recurringScheduleIdField.text.set(QStringLiteral("   "));
        // The parentheses around c.*k.run are required, because a call binds tighter than the
        // member-pointer operator.
        ASSERT_TRUE(finish((c.*k.run)()));
        // Requests are not cleared between cases. The running total still works because each case
        // must add nothing to it.
        EXPECT_EQ(posts(), 0u);
        ASSERT_EQ(toasts.size(), 1u);
        EXPECT_EQ(toasts.front().kind, fw::ToastKind::Error);
        EXPECT_EQ(toasts.front().message, QString::fromUtf8(k.message));
        EXPECT_EQ(c.lastMessage.value(), QStringLiteral("earlier"));
        EXPECT_TRUE(c.busyAction.value().isEmpty());
    }
}

// Accepted amounts are plain decimals above zero with up to two places, trimmed first: " 7 " goes
// out as 7. Refused are zero in either spelling, a sign, an exponent, a thousands comma and a
// third decimal, as in 12.345.
TEST_F(EnterpriseTools, TheStripeAmountIsSentExactlyOrRefused)
{
    struct Case {
        const char* typed;
        const char* sentAmount; // nullptr: refused
    };
    const Case cases[] = {
        {"1000", "1000"}, {"12.5", "12.5"}, {" 7 ", "7"}, {"0.01", "0.01"},  {"0", nullptr},     {"-5", nullptr},      {"abc", nullptr},
        {"", nullptr},    {"Infinity", nullptr}, {"1e3", nullptr}, {"12.345", nullptr}, {"1,000", nullptr}, {"0.00", nullptr},
    };
    backend.on("POST", "/api/v1/stripe/checkout-session", ScriptedReply::json(200, kOk));
    for (const Case& k : cases) {
        SCOPED_TRACE(k.typed);
        backend.clearRequests();
        toasts.clear();
        EnterpriseToolsController c;
        c.businessIdField.text.set(QStringLiteral("biz-1"));
        c.stripeAmountField.text.set(QString::fromUtf8(k.typed));
        ASSERT_TRUE(finish(c.createStripeCheckout()));
        if (!k.sentAmount) {
            EXPECT_EQ(posts(), 0u);
            EXPECT_EQ(toastTexts(), QStringList{QStringLiteral("Enter a valid Stripe amount.")});
            continue;
        }
        ASSERT_EQ(sent("POST", "/api/v1/stripe/checkout-session"), 1u);
        const std::string body = backend.requestsTo("POST", "/api/v1/stripe/checkout-session").front().body;
        // Compared as text, not as parsed JSON, so the amount must be an unquoted number spelled
        // as typed. Parsing would hide a change from 12.5 to 1.25E1. This also fixes the order of
        // the keys.
        EXPECT_EQ(body, std::string(R"({"businessId":"biz-1","purpose":"one_time","amount":)") + k.sentAmount + "}");
    }
    // A new controller starts with an amount already filled in; the case of a checkout without a
    // business leaves it at that value.
    EnterpriseToolsController fresh;
    EXPECT_EQ(fresh.stripeAmountField.text.value(), QStringLiteral("1000"));
}

TEST_F(EnterpriseTools, AScheduleActionAddsItsCardAndReadsTheSchedulesAgain)
{
    using Run = QCoro::Task<void> (EnterpriseToolsController::*)();
    const struct {
        Run run;
        const char* verb;
        const char* name;
    } cases[] = {{&EnterpriseToolsController::runRecurringNow, "run-now", "Recurring run-now"},
                 {&EnterpriseToolsController::pauseRecurringSchedule, "pause", "Pause recurring schedule"},
                 {&EnterpriseToolsController::resumeRecurringSchedule, "resume", "Resume recurring schedule"}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.verb);
        // An id with a space and a slash reaches the back end as one path segment.
        const std::string path = std::string("/api/v1/recurring-schedules/rs%201%2Fx/") + k.verb;
        backend.on("POST", path, ScriptedReply::json(200, R"({"data":{"id":"rs 1/x","status":"changed"}})"));
        // The first reply serves the overview and the second the read after the action. Seeing
        // "after" on the card proves the list was fetched again rather than kept.
        backend.onSequence("GET", "/api/v1/recurring-schedules",
                           {ScriptedReply::json(200, R"({"data":[{"id":"rs 1/x","status":"before"}]})"),
                            ScriptedReply::json(200, R"({"data":[{"id":"rs 1/x","status":"after"}]})")});
        toasts.clear();
        EnterpriseToolsController c;
        ASSERT_TRUE(finish(c.refreshOverview()));
        // Taken before the action, so the later comparison shows that exactly one card was added
        // and that the re-read did not move or duplicate the schedules' card.
        const QStringList before = titles(c);
        c.recurringScheduleIdField.text.set(QStringLiteral(" rs 1/x "));
        ASSERT_TRUE(finish((c.*k.run)()));
        EXPECT_EQ(sent("POST", path), 1u);
        EXPECT_EQ(c.lastMessage.value(), QString::fromUtf8(k.name) + QStringLiteral(" completed"));
        EXPECT_TRUE(toastTexts().contains(c.lastMessage.value()));
        EXPECT_TRUE(c.busyAction.value().isEmpty());
        // The action's card comes last; the schedules' card keeps its place with the fresh read.
        EXPECT_EQ(titles(c), before + QStringList{QString::fromUtf8(k.name)});
        // A single object is kept as it came; unlike a list, it is not wrapped in "records".
        EXPECT_EQ(boost::json::value(*c.snapshotOf(QString::fromUtf8(k.name))),
                  boost::json::parse(R"({"ok":true,"data":{"id":"rs 1/x","status":"changed"}})"));
        EXPECT_EQ(boost::json::value(*c.snapshotOf(QStringLiteral("Recurring schedules"))),
                  boost::json::parse(R"({"ok":true,"data":{"records":[{"id":"rs 1/x","status":"after"}]}})"));
    }
}

// The same action runs twice, first accepted and then refused, so a card of that name already
// exists when the failure arrives and could be lost or overwritten.
TEST_F(EnterpriseTools, AFailedActionSaysSoAndLeavesTheCardsAsTheyWere)
{
    EnterpriseToolsController c;
    ASSERT_TRUE(finish(c.refreshOverview()));
    backend.on("POST", "/api/v1/docx-templates/dt-1/generate", ScriptedReply::json(200, kOk));
    c.docxTemplateIdField.text.set(QStringLiteral("dt-1"));
    ASSERT_TRUE(finish(c.generateDocx()));
    // A copy, since auto drops any reference; it stays as it was while the second run works on the
    // controller.
    const auto cards = c.snapshots.value();
    backend.on("POST", "/api/v1/docx-templates/dt-1/generate", ScriptedReply::json(409, kRefused));
    toasts.clear();
    ASSERT_TRUE(finish(c.generateDocx()));
    // Built from the action's name, " failed: " and the server's message. The toast must carry the
    // same text.
    EXPECT_EQ(c.lastMessage.value(), QStringLiteral("Generate DOCX failed: Only an active schedule can be paused."));
    ASSERT_EQ(toasts.size(), 1u);
    EXPECT_EQ(toasts.front().kind, fw::ToastKind::Error);
    EXPECT_EQ(toasts.front().message, c.lastMessage.value());
    EXPECT_EQ(c.snapshots.value(), cards) << "the earlier card of the same name stays";
    EXPECT_TRUE(c.busyAction.value().isEmpty());
}

TEST_F(EnterpriseTools, AnActionTappedWhileAnotherRunsDoesNothingButAMissingInputIsStillNamed)
{
    backend.on("POST", "/api/v1/credit-books/reminders/run", ScriptedReply::json(200, kOk));
    backend.on("POST", "/api/v1/emails/test", ScriptedReply::json(200, kOk));
    EnterpriseToolsController c;
    c.testEmailField.text.set(QStringLiteral("ops@demo.invalid"));
    // A QCoro task starts running when it is called, so the action is already marked busy before
    // anything waits for it. The task is kept and finished further down, which leaves a window for
    // the other taps.
    auto first = c.runCreditReminders();
    EXPECT_EQ(c.busyAction.value(), QStringLiteral("Credit overdue reminders"));
    toasts.clear();
    ASSERT_TRUE(finish(c.sendTestEmail()));
    EXPECT_TRUE(toasts.empty()) << "nothing is shown";
    c.quotationIdField.text.set(QString());
    // The input check comes before the busy check: an empty quotation id is reported even now,
    // while the complete test email above was dropped silently.
    ASSERT_TRUE(finish(c.generateQuotationPdf()));
    EXPECT_EQ(toastTexts(), QStringList{QStringLiteral("Enter quotation id first.")});
    ASSERT_TRUE(finish(std::move(first)));
    // Counted after the first action has ended, so a send that was merely queued behind it would
    // show up here as well.
    EXPECT_EQ(sent("POST", "/api/v1/emails/test"), 0u);
    EXPECT_EQ(sent("POST", "/api/v1/credit-books/reminders/run"), 1u);
    EXPECT_TRUE(c.busyAction.value().isEmpty());
    EXPECT_EQ(c.lastMessage.value(), QStringLiteral("Credit overdue reminders completed"));
}

TEST_F(EnterpriseTools, TheActionsSendWhatTheServicesNeed)
{
    setDefaultBusiness(QStringLiteral("biz-default"), QStringLiteral("Demo Grill House"));
    // The ids hold characters that would change the URL if sent raw: a slash would split the
    // segment and a question mark would start the query. Replies are registered under the encoded
    // form, so "o?1" must arrive as o%3F1.
    for (const char* path : {"/api/v1/document-generation/credit-statement", "/api/v1/docx-templates/dt%2F1/generate",
                             "/api/v1/emails/test", "/api/v1/document-generation/quotation/q%201",
                             "/api/v1/document-generation/invoice/o%3F1", "/api/v1/credit-books/reminders/run"})
        backend.on("POST", path, ScriptedReply::json(200, kOk));
    EnterpriseToolsController c;
    c.customerIdField.text.set(QStringLiteral(" cus-1 "));
    c.docxTemplateIdField.text.set(QStringLiteral("dt/1"));
    c.testEmailField.text.set(QStringLiteral(" ops@demo.invalid "));
    c.quotationIdField.text.set(QStringLiteral("q 1"));
    c.orderIdField.text.set(QStringLiteral("o?1"));
    // Each action is finished before the next begins, because one started while another is busy
    // would be ignored.
    ASSERT_TRUE(finish(c.generateCreditStatementPdf()));
    ASSERT_TRUE(finish(c.generateDocx()));
    ASSERT_TRUE(finish(c.sendTestEmail()));
    ASSERT_TRUE(finish(c.generateQuotationPdf()));
    ASSERT_TRUE(finish(c.generateInvoicePdf()));
    ASSERT_TRUE(finish(c.runCreditReminders()));

    // The expected period comes from the controller's own function, so this checks that the period
    // is sent, not that it is right; the period test below covers its bounds.
    const auto [from, to] = EnterpriseToolsController::creditStatementPeriod(fw::Clock::instance().now());
    boost::json::object statement{{"businessId", "biz-default"},
                                  {"customerId", "cus-1"},
                                  {"dateFrom", from.toStdString()},
                                  {"dateTo", to.toStdString()},
                                  {"save", true}};
    EXPECT_EQ(lastBody("/api/v1/document-generation/credit-statement"), statement);
    const boost::json::object docx = lastBody("/api/v1/docx-templates/dt%2F1/generate");
    ASSERT_TRUE(docx.contains("data"));
    // The keys are collected in order because object equality would ignore it. Boost.JSON iterates
    // in insertion order, so this is the order in the body.
    std::vector<std::string> keys;
    for (const auto& kv : docx.at("data").as_object())
        keys.emplace_back(kv.key());
    EXPECT_EQ(keys, (std::vector<std::string>{"businessName", "customerName", "total", "date"}));
    EXPECT_EQ(docx.at("data").at("businessName"), "Demo Grill House");
    EXPECT_EQ(docx.at("data").at("total"), "1000");
    EXPECT_EQ(docx.at("save"), true);
    EXPECT_EQ(lastBody("/api/v1/emails/test"),
              boost::json::parse(R"({"to":"ops@demo.invalid","templateKey":"generic","context":{"title":"Morvessa Enterprise test"}})"));
    for (const char* path : {"/api/v1/document-generation/quotation/q%201", "/api/v1/document-generation/invoice/o%3F1"}) {
        SCOPED_TRACE(path);
        const auto r = backend.requestsTo("POST", path);
        ASSERT_EQ(r.size(), 1u);
        // These two actions pass the save flag in the query and send no body, whereas the
        // statement and DOCX requests carry it inside their JSON.
        EXPECT_EQ(queryOf(r.front()).queryItemValue(QStringLiteral("save")), QStringLiteral("true"));
        EXPECT_TRUE(r.front().body.empty());
    }
    // No overview was read here, so the list holds just the actions' cards, in the order they were
    // run.
    EXPECT_EQ(titles(c), (QStringList{QStringLiteral("Generate credit statement PDF"), QStringLiteral("Generate DOCX"),
                                      QStringLiteral("Send test email"), QStringLiteral("Generate quotation PDF"),
                                      QStringLiteral("Generate invoice PDF"), QStringLiteral("Credit overdue reminders")}));
}

TEST(EnterpriseToolsPeriod, TheStatementRunsOverTheBusinessMonthAndGoesOutInUtc)
{
    // No default business: the business's clock is UTC+5, and the device's zone plays no part.
    const QByteArray zoneBefore = qgetenv("TZ");
    // Needed because qgetenv gives an empty array both for an unset variable and for an empty one,
    // and the two must be restored differently.
    const bool hadZone = qEnvironmentVariableIsSet("TZ");
    // In POSIX notation this is a zone ten hours behind UTC, far from the business's UTC+5. Month
    // bounds worked out in device time would be fifteen hours off. The C library picks the value
    // up at tzset.
    qputenv("TZ", "HST10");
    tzset();
    // The zone belongs to the whole process, so it is put back on every way out of the test,
    // including an exception, or later tests would run in it.
    const auto restore = qScopeGuard([&] {
        if (hadZone)
            qputenv("TZ", zoneBefore);
        else
            qunsetenv("TZ");
        tzset();
    });
    // Takes a wall time on the business's clock and gives the UTC text. Midnight on 1 March 2025
    // becomes 2025-02-28T19:00:00.000Z, so the start of a period falls in the previous month's
    // last day.
    const auto utc = [](int y, int m, int d, QTime t) {
        return QDateTime(QDate(y, m, d), t, Qt::UTC).addSecs(-5 * 3600).toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"))
            + u'Z';
    };
    struct Case {
        const char* name;
        QDate today;
        int lastDay;
    };
    const Case cases[] = {{"March", QDate(2025, 3, 17), 31},
                          {"a leap February", QDate(2028, 2, 29), 29},
                          {"a common February", QDate(2027, 2, 1), 28},
                          {"December", QDate(2026, 12, 31), 31}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // Half past eleven at night for the business is 18:30 UTC. On 31 December 2026 the
        // business is still in December, so the end must be 2026-12-31T18:59:59.000Z and not slip
        // into January.
        const auto [from, to] =
            EnterpriseToolsController::creditStatementPeriod(QDateTime(k.today, QTime(23, 30), Qt::UTC).addSecs(-5 * 3600));
        EXPECT_EQ(from, utc(k.today.year(), k.today.month(), 1, QTime(0, 0)));
        EXPECT_EQ(to, utc(k.today.year(), k.today.month(), k.lastDay, QTime(23, 59, 59)));
        EXPECT_TRUE(from.endsWith(u'Z'));
    }
}

TEST_F(EnterpriseTools, ACardIsCopiedWhole)
{
    std::string big = R"({"data":{"records":[)";
    // Forty records at roughly 39 indented characters each come to more than 1,500, well past the
    // 600 the preview keeps. The comma is left out before the first record.
    for (int i = 0; i < 40; ++i)
        big += (i ? "," : "") + std::string(R"({"id":"row-)") + std::to_string(i) + R"("})";
    big += "]}}";
    backend.on("GET", "/api/v1/audit-logs", ScriptedReply::json(200, big));
    EnterpriseToolsController c;
    ASSERT_TRUE(finish(c.refreshOverview()));
    const auto* audit = c.snapshotOf(QStringLiteral("Audit logs"));
    ASSERT_NE(audit, nullptr);
    const QString whole = EnterpriseToolsController::indentedJson(*audit);
    ASSERT_GT(whole.size(), EnterpriseToolsController::kPreviewLimit);
    EXPECT_TRUE(whole.startsWith(QStringLiteral("{\n  \"ok\": true,\n  \"data\": {\n    \"records\": [\n      {\n        \"id\": \"row-0\"\n")));
    // A long reply is cut to its first 600 characters with three dots after them, so the preview
    // is no longer valid JSON. That is why copying must use the full text.
    EXPECT_EQ(EnterpriseToolsController::previewOf(*audit), whole.left(600) + QStringLiteral("..."));
    const auto* queue = c.snapshotOf(QStringLiteral("Queue"));
    EXPECT_EQ(EnterpriseToolsController::previewOf(*queue), EnterpriseToolsController::indentedJson(*queue)) << "a short reply is whole";

    // The system clipboard outlives the controller, so a known text is placed first; an unknown
    // title must leave it untouched and show no toast.
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    toasts.clear();
    c.copySnapshot(QStringLiteral("Nothing here"));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("before"));
    EXPECT_TRUE(toasts.empty());
    c.copySnapshot(QStringLiteral("Audit logs"));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), whole);
    ASSERT_EQ(toasts.size(), 1u);
    EXPECT_EQ(toasts.front().kind, fw::ToastKind::Success);
    EXPECT_EQ(toasts.front().message, QStringLiteral("Copied Audit logs response"));
    // Parsing the text back shows that indentation changed only the layout and lost no record.
    EXPECT_EQ(boost::json::parse(whole.toStdString()), boost::json::value(*audit)) << "the copy is the reply as JSON";
}

} // namespace enterprise_tools_test
