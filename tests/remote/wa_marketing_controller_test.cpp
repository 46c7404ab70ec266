// The WhatsApp marketing controller against the fake back end: what each tab loads, rights refused
// before any request, required inputs checked before sending, what each action sends, the lists
// reloaded after each, a failure shown without clearing what was typed, a slow thread's messages
// never shown under another conversation, and the access token gone from its field once used.
#include "remote_fixture.h"

#include "app/modules/wa_marketing/shared/controllers/wa_marketing_controller.h"
#include "support/async.h"

#include <boost/json.hpp>

#include <gtest/gtest.h>

#include <set>

using testsupport::await;
using testsupport::ScriptedReply;

namespace wa_marketing_controller_test {

// The first row is the draft and the second the approved one. Tests lean on that order: front() is
// t1, whose submit path is templates/t1/submit. The rows sit under data.records here, while the
// campaign rows further down put a bare array under data, so the template list is read in both
// shapes.
const char* kList = R"({"data":{"records":[{"id":"t1","name":"friday_offer","status":"DRAFT","bodyText":"Hi {{1}}"},
                                            {"id":"t2","name":"welcome","status":"APPROVED"}]}})";
const char* kListPath = "/api/v1/whatsapp-marketing/templates";
const char* kBootstrapPath = "/api/v1/whatsapp-marketing/bootstrap";
const char* kAnalyticsPath = "/api/v1/whatsapp-marketing/analytics/overview";
// The empty wabaId and defaultTemplateName matter, because an empty stored value must not wipe a
// field that already holds text. The contacts count of 3 is what openLoaded() waits for, and the
// phone and display names come back in the connect body, so changing them here changes what those
// tests expect.
const char* kBootstrap = R"({"data":{"whatsappStatus":{"connected":true,"phoneNumberId":"10987","wabaId":"","displayPhone":"+92 300",
                                                       "displayName":"Grill","defaultTemplateName":""},
                                     "counts":{"contacts":3,"optedIn":2,"openConversations":1,"campaigns":0,"templates":2}}})";

// Holds one controller along with the business and rights it asks about. A test adjusts rights or
// scripted replies first, then calls open() or openLoaded(), and after that counts requests and
// toasts.
class WaMarketingControllerTest : public remotetest::RemoteFixture {
protected:
    // The three replies must be in place before a controller exists, since start() asks for the
    // bootstrap and the analytics at once. A test that scripts the same method and path again gets
    // its own reply in place of the one given here.
    void SetUp() override
    {
        RemoteFixture::SetUp();
        holdTokens(QStringLiteral("acc"), QStringLiteral("ref"), future(), future());
        // The space is deliberate test data: the id must appear as b%201 in a query string but as
        // plain "b 1" in a JSON body.
        business.id = QStringLiteral("b 1");
        backend.on("GET", kListPath, ScriptedReply::json(200, kList));
        backend.on("GET", kBootstrapPath, ScriptedReply::json(200, kBootstrap));
        // The count is sent as the string "7" and later compared with the number 7, so number
        // fields have to accept quoted digits.
        backend.on("GET", kAnalyticsPath, ScriptedReply::json(200, R"({"data":{"messagesToday":"7"}})"));
    }
    void TearDown() override
    {
        // The pointer is null when a test has already released the controller itself, or never
        // opened one. Otherwise it is closed and released before the base fixture is taken down.
        if (controller)
            controller->close();
        controller.reset();
        RemoteFixture::TearDown();
    }
    // Returns as soon as start() has been called, without waiting for the opening requests. The
    // reference points into the controller member, so it is dead after controller.reset() or
    // another open().
    WhatsAppMarketingController& open()
    {
        // Both lambdas hold this instead of copies, so they read business and rights as they stand
        // at the moment of each call. The fixture must therefore outlive the controller.
        BusinessTaskScope scope{[this] { return business; }, [this](const QString& task) { return rights.contains(task); }};
        // The signed-in user is supplied as a callback. Its id u-7 and its name are what
        // assignToMe() must put in the request body.
        controller = std::make_shared<WhatsAppMarketingController>(scope, [] {
            User me;
            me.id = QStringLiteral("u-7");
            me.name = QStringLiteral("Aisha");
            return me;
        });
        controller->start();
        return *controller;
    }
    // Brings the controller to a settled state with templates, bootstrap and analytics all in,
    // then empties the request log. Counts made afterwards cover only what the test itself caused.
    WhatsAppMarketingController& openLoaded()
    {
        auto& c = open();
        c.selectTab(WaMarketingTab::templates);
        // Each condition matches a value from the scripted replies: two templates, 3 contacts, 7
        // messages. A test that changes one of those replies before calling this would wait in
        // vain. EXPECT is used because an ASSERT cannot stand in a function that returns a value.
        EXPECT_TRUE(testsupport::waitUntil([&] { return c.templates.value().size() == 2 && c.bootstrap.value().counts.contacts == 3 && c.analytics.value().messagesToday == 7; }));
        backend.clearRequests();
        return c;
    }
    // Matches on the path without its query but still percent-encoded, so kListPath finds a
    // request whose target ends in ?businessId=..., while an id of t/1 must be looked up as t%2F1.
    size_t sent(const std::string& method, const std::string& path) const { return backend.requestsTo(method, path).size(); }

    Business business;
    // Both rights are held by default. Tests remove one before opening, so that the very first
    // load already runs without it.
    QSet<QString> rights{WhatsAppMarketingController::kViewTask, WhatsAppMarketingController::kManageTask};
    std::shared_ptr<WhatsAppMarketingController> controller;
};

TEST_F(WaMarketingControllerTest, TheTemplatesTabListsTheBusinessTemplatesWithTheLimit)
{
    auto& c = openLoaded();
    ASSERT_EQ(c.templates.value().size(), 2u);
    EXPECT_EQ(c.templates.value()[0].name, QStringLiteral("friday_offer"));
    EXPECT_EQ(c.templates.value()[1].status, QStringLiteral("APPROVED"));
    EXPECT_TRUE(toasts.empty());
    // openLoaded() has emptied the log, so the query of its list request can no longer be read. A
    // second controller is opened to catch a first load again. The reference c is dead after the
    // reset below, and only the member is used from there on.
    controller->close();
    controller.reset();
    backend.clearRequests();
    open().selectTab(WaMarketingTab::templates);
    // Only the one list request is waited for. The bootstrap and analytics requests may still be
    // under way, which does no harm as they are not counted here.
    ASSERT_TRUE(testsupport::waitUntil([&] { return sent("GET", kListPath) == 1; }));
    const std::string target = backend.requestsTo("GET", kListPath).front().target;
    EXPECT_NE(target.find("businessId=b%201"), std::string::npos) << target;
    EXPECT_NE(target.find("limit=100"), std::string::npos) << target;
}

// Opening loads both the bootstrap and the analytics, yet the user must see a single refusal and
// not one for each of them.
TEST_F(WaMarketingControllerTest, WithoutTheViewRightNothingIsAskedAndOneRefusalIsShown)
{
    rights.remove(WhatsAppMarketingController::kViewTask);
    auto& c = open();
    ASSERT_TRUE(testsupport::waitUntil([&] { return !toasts.empty(); }));
    // The wait ends at the first toast. Running the event loop once more gives a second toast or a
    // stray request the chance to turn up before the exact comparisons below.
    QCoreApplication::processEvents();
    EXPECT_EQ(toastTexts(fw::ToastKind::Error), QStringList{WhatsAppMarketingController::kViewRefusal});
    EXPECT_TRUE(backend.requests().empty());
    EXPECT_TRUE(c.templates.value().empty());
}

// The view right stays, so openLoaded() still completes. Each of the two actions must then give
// its own refusal, hence the same text twice.
TEST_F(WaMarketingControllerTest, WithoutTheManageRightNoChangeIsSent)
{
    rights.remove(WhatsAppMarketingController::kManageTask);
    auto& c = openLoaded();
    // Both texts are filled in so that the only ground for refusal is the missing right. With
    // blank fields the message could just as well be the one about name and body.
    c.templateDraftNameInput.text.set(QStringLiteral("x"));
    c.templateDraftBodyInput.text.set(QStringLiteral("y"));
    await(c.createTemplate());
    await(c.submitTemplate(c.templates.value().front()));
    // The parentheses around the second argument are required: the preprocessor does not treat
    // braces as grouping, so the comma inside the list would otherwise split it into two macro
    // arguments.
    EXPECT_EQ(toastTexts(fw::ToastKind::Error),
              (QStringList{WhatsAppMarketingController::kManageRefusal, WhatsAppMarketingController::kManageRefusal}));
    EXPECT_TRUE(backend.requests().empty());
}

struct DraftCase {
    // Becomes the last part of the generated test name, so it may hold only letters and digits and
    // must differ from row to row.
    const char* name;
    const char* templateName;
    const char* body;
};

class DraftInputs : public WaMarketingControllerTest, public ::testing::WithParamInterface<DraftCase> {};

// One message covers both fields, whichever is blank. The name must stay exactly as typed, so the
// three spaces of the SpacesName row are still there after the refusal.
TEST_P(DraftInputs, ABlankNameOrBodyIsRefusedBeforeSending)
{
    auto& c = openLoaded();
    c.templateDraftNameInput.text.set(QString::fromUtf8(GetParam().templateName));
    c.templateDraftBodyInput.text.set(QString::fromUtf8(GetParam().body));
    await(c.createTemplate());
    EXPECT_EQ(toastTexts(fw::ToastKind::Error), QStringList{QStringLiteral("Name and body required")});
    EXPECT_EQ(sent("POST", kListPath), 0u);
    EXPECT_EQ(c.templateDraftNameInput.text.value(), QString::fromUtf8(GetParam().templateName));
}

// Blank means empty after trimming, and a newline counts as white space: " \n " is refused just
// like "". Each row leaves one field valid, so it is the other one that causes the refusal.
INSTANTIATE_TEST_SUITE_P(Rows, DraftInputs,
                         ::testing::Values(DraftCase{"NoName", "", "Hello"}, DraftCase{"SpacesName", "   ", "Hello"},
                                           DraftCase{"NoBody", "offer", ""}, DraftCase{"SpacesBody", "offer", " \n "}),
                         [](const auto& info) { return std::string(info.param.name); });

// Trimming touches only the ends: "  new_one " becomes "new_one", while the {{1}} placeholder and
// the <b> markup inside the body go out unchanged. The language and category come from the
// controller, as no input here supplies them.
TEST_F(WaMarketingControllerTest, ADraftSendsTrimmedTextsInEnglishAsMarketingThenReloads)
{
    backend.on("POST", kListPath, ScriptedReply::json(200, R"({"data":{"id":"t3","name":"new_one","status":"DRAFT"}})"));
    auto& c = openLoaded();
    c.templateDraftNameInput.text.set(QStringLiteral("  new_one "));
    c.templateDraftBodyInput.text.set(QStringLiteral(" Hi {{1}}, <b>20%</b> off \n"));
    await(c.createTemplate());
    ASSERT_EQ(sent("POST", kListPath), 1u);
    const auto body = boost::json::parse(backend.requestsTo("POST", kListPath).front().body).as_object();
    // Comparing whole parsed objects ignores the order of keys but fails on a missing or an extra
    // one, so this also pins down that nothing else is sent.
    EXPECT_EQ(body, boost::json::parse(R"({"businessId":"b 1","name":"new_one","bodyText":"Hi {{1}}, <b>20%</b> off",
                                           "language":"en","category":"MARKETING"})")
                        .as_object());
    // No wait is needed here, because the reload is part of the task that createTemplate() returns
    // and has been made by the time await() is done.
    EXPECT_EQ(sent("GET", kListPath), 1u);
    EXPECT_EQ(toastTexts(fw::ToastKind::Success), QStringList{QStringLiteral("Template draft saved")});
    EXPECT_TRUE(c.templateDraftNameInput.text.value().isEmpty());
    EXPECT_TRUE(c.templateDraftBodyInput.text.value().isEmpty());
}

// The message inside the error object is shown word for word, with its quotes, and takes the place
// of both the success toast and the reload. Keeping the texts lets the user change the name and
// try again.
TEST_F(WaMarketingControllerTest, ARefusedDraftShowsTheServerMessageAndKeepsTheTexts)
{
    backend.on("POST", kListPath,
               ScriptedReply::json(409, R"({"success":false,"error":{"code":"TEMPLATE_EXISTS","message":"A template named \"offer\" already exists."}})"));
    auto& c = openLoaded();
    c.templateDraftNameInput.text.set(QStringLiteral("offer"));
    c.templateDraftBodyInput.text.set(QStringLiteral("Hello"));
    await(c.createTemplate());
    EXPECT_EQ(toastTexts(fw::ToastKind::Error), QStringList{QStringLiteral("A template named \"offer\" already exists.")});
    EXPECT_TRUE(toastTexts(fw::ToastKind::Success).empty());
    EXPECT_EQ(sent("GET", kListPath), 0u);
    EXPECT_EQ(c.templateDraftNameInput.text.value(), QStringLiteral("offer"));
    EXPECT_EQ(c.templateDraftBodyInput.text.value(), QStringLiteral("Hello"));
}

// An id with a slash has to stay one path segment, so t/1 must go out as t%2F1. Unencoded it would
// address a different route, for which no reply is scripted.
TEST_F(WaMarketingControllerTest, SubmittingPostsToTheTemplatesOwnPathThenReloads)
{
    const std::string submitPath = "/api/v1/whatsapp-marketing/templates/t%2F1/submit";
    backend.on("POST", submitPath, ScriptedReply::json(200, R"({"data":{"id":"t/1","status":"PENDING"}})"));
    auto& c = openLoaded();
    WaTemplate draft;
    // The scripted list has no such id, so the template is built by hand. The id alone is enough
    // for submitting.
    draft.id = QStringLiteral("t/1");
    await(c.submitTemplate(draft));
    ASSERT_EQ(sent("POST", submitPath), 1u);
    EXPECT_EQ(boost::json::parse(backend.requestsTo("POST", submitPath).front().body).as_object(),
              boost::json::parse(R"({"businessId":"b 1"})").as_object());
    EXPECT_EQ(sent("GET", kListPath), 1u);
    EXPECT_EQ(toastTexts(fw::ToastKind::Success), QStringList{QStringLiteral("Submitted for Meta approval")});
}

TEST_F(WaMarketingControllerTest, AFailedSubmitShowsTheErrorAndDoesNotReload)
{
    backend.on("POST", "/api/v1/whatsapp-marketing/templates/t1/submit",
               ScriptedReply::json(409, R"({"success":false,"error":{"code":"TEMPLATE_STATE","message":"A pending template cannot be submitted."}})"));
    auto& c = openLoaded();
    // The first template is the draft t1, which matches the path scripted above. The refusal comes
    // from the server, so the request itself must have gone out.
    await(c.submitTemplate(c.templates.value().front()));
    EXPECT_EQ(toastTexts(fw::ToastKind::Error), QStringList{QStringLiteral("A pending template cannot be submitted.")});
    EXPECT_EQ(sent("GET", kListPath), 0u);
}

// A failed read is treated differently from a failed action: the two rows loaded earlier stay in
// place and no toast appears.
TEST_F(WaMarketingControllerTest, AFailedReloadKeepsTheListShown)
{
    auto& c = openLoaded();
    // Scripted only after openLoaded(), whose own list request has to succeed first.
    backend.on("GET", kListPath, ScriptedReply::json(500, R"({"success":false,"error":{"code":"X","message":"down"}})"));
    await(c.loadTemplates());
    EXPECT_EQ(c.templates.value().size(), 2u);
    EXPECT_TRUE(toasts.empty());
}


// ---- what each tab loads ----

struct TabCase {
    const char* name;
    WaMarketingTab tab;
    // Paths relative to the marketing prefix, one entry for each expected request. Their order is
    // of no importance, since the requests may arrive in any order.
    std::vector<const char*> paths;
};

class TabLoads : public WaMarketingControllerTest, public ::testing::WithParamInterface<TabCase> {};

TEST_P(TabLoads, SelectingATabLoadsWhatItShowsAndNothingElse)
{
    // The base fixture answers only templates, bootstrap and analytics. These are the remaining
    // lists the tabs read, and an empty array is enough because only the requests are looked at.
    for (const char* path : {"/api/v1/whatsapp-marketing/conversations", "/api/v1/whatsapp-marketing/contacts", "/api/v1/whatsapp-marketing/segments",
                             "/api/v1/whatsapp-marketing/campaigns", "/api/v1/whatsapp-marketing/flows"})
        backend.on("GET", path, ScriptedReply::json(200, R"({"data":[]})"));
    auto& c = openLoaded();
    for (int pass = 0; pass < 2; ++pass) {
        // Selecting the tab already shown loads it again.
        backend.clearRequests();
        // On the second pass this tab is already the current one, so a shortcut that skips an
        // unchanged tab would leave the log empty and fail the wait below.
        c.selectTab(GetParam().tab);
        EXPECT_EQ(c.currentTab.value(), GetParam().tab);
        ASSERT_TRUE(testsupport::waitUntil([&] { return backend.requests().size() == GetParam().paths.size(); }));
        QCoreApplication::processEvents();
        // A multiset keeps duplicates. If the Campaigns tab asked for templates twice, the log
        // would hold four entries against three expected, whereas a plain set would hide the
        // repeat.
        std::multiset<std::string> asked;
        for (const auto& r : backend.requests()) {
            EXPECT_EQ(r.method, "GET");
            asked.insert(r.path);
        }
        std::multiset<std::string> expected;
        for (const char* p : GetParam().paths)
            expected.insert(std::string("/api/v1/whatsapp-marketing/") + p);
        EXPECT_EQ(asked, expected);
    }
}

// Some tabs read more than their own list. Campaigns also needs the segments to choose from and
// the templates, from which createAndSendCampaign() takes the first approved one when none is
// typed.
INSTANTIATE_TEST_SUITE_P(Rows, TabLoads,
                         ::testing::Values(TabCase{"Overview", WaMarketingTab::overview, {"bootstrap", "analytics/overview"}},
                                           TabCase{"Inbox", WaMarketingTab::inbox, {"conversations"}},
                                           TabCase{"Contacts", WaMarketingTab::contacts, {"contacts", "segments"}},
                                           TabCase{"Campaigns", WaMarketingTab::campaigns, {"campaigns", "segments", "templates"}},
                                           TabCase{"Templates", WaMarketingTab::templates, {"templates"}},
                                           TabCase{"Automation", WaMarketingTab::automation, {"flows"}},
                                           TabCase{"Settings", WaMarketingTab::settings, {"bootstrap"}}),
                         [](const auto& info) { return std::string(info.param.name); });

// Checks how the bootstrap reply meets a form that already has text in it: stored values that are
// not empty are filled in, an empty one leaves the typed text, and the token field is not touched
// at all.
TEST_F(WaMarketingControllerTest, OpeningReadsOnlyTheOverviewAndFillsTheStoredConnectionButNeverTheToken)
{
    auto& c = open();
    // Typed ahead of the wait below, so the reply is applied to fields that already hold
    // something.
    c.accessTokenInput.text.set(QStringLiteral("typed-before"));
    c.wabaIdInput.text.set(QStringLiteral("kept"));
    ASSERT_TRUE(testsupport::waitUntil([&] { return c.analytics.value().messagesToday == 7 && c.bootstrap.value().whatsappStatus.connected; }));
    QCoreApplication::processEvents();
    EXPECT_EQ(sent("GET", kListPath), 0u);
    EXPECT_EQ(c.bootstrap.value().counts.optedIn, 2);
    EXPECT_EQ(c.phoneNumberIdInput.text.value(), QStringLiteral("10987"));
    EXPECT_EQ(c.displayNameInput.text.value(), QStringLiteral("Grill"));
    EXPECT_EQ(c.wabaIdInput.text.value(), QStringLiteral("kept")) << "an empty stored value leaves the field";
    EXPECT_EQ(c.accessTokenInput.text.value(), QStringLiteral("typed-before"));
    // close() and reset() are kept apart on purpose: the field can be read through c only while
    // the controller still exists. After the reset, TearDown() finds a null pointer and skips its
    // own close().
    controller->close();
    EXPECT_TRUE(c.accessTokenInput.text.value().isEmpty()) << "the token leaves memory with the screen";
    controller.reset();
}

// ---- inbox ----

const char* kConversations = R"({"data":[{"id":"a/1","phone":"9230011","name":"Sana","sessionOpen":true,"unreadCount":"2"},
                                         {"id":"b","phone":"9230022","contactName":"","sessionOpen":false}]})";
const char* kConversationsPath = "/api/v1/whatsapp-marketing/conversations";
// The id a/1 from the list above, with its slash encoded so that it stays a single path segment.
const char* kThreadA = "/api/v1/whatsapp-marketing/conversations/a%2F1/messages";
const char* kThreadB = "/api/v1/whatsapp-marketing/conversations/b/messages";

// Adds two conversations to the base setup: a/1 with an open session and b with a closed one, each
// with one message. The differing message ids, m1 and m2, show whose thread is on screen.
class WaInboxTest : public WaMarketingControllerTest {
protected:
    void SetUp() override
    {
        WaMarketingControllerTest::SetUp();
        backend.on("GET", kConversationsPath, ScriptedReply::json(200, kConversations));
        backend.on("GET", kThreadA, ScriptedReply::json(200, R"({"data":[{"id":"m1","direction":"inbound","body":"hi A"}]})"));
        // An image with an empty body, which has to be shown as "[image]" and not as a blank line.
        backend.on("GET", kThreadB, ScriptedReply::json(200, R"({"data":[{"id":"m2","direction":"inbound","type":"image","body":""}]})"));
    }
    // Goes through openLoaded() first, then loads the conversations and clears the log again, so
    // later counts of the list path start from zero.
    WhatsAppMarketingController& openInbox()
    {
        auto& c = openLoaded();
        await(c.loadConversations());
        EXPECT_EQ(c.conversations.value().size(), 2u);
        backend.clearRequests();
        return c;
    }
    // Returns a copy, so it stays valid when the list is reloaded during the test. openInbox()
    // must have run first, since this reads the loaded list.
    WaConversation conversation(size_t index) { return controller->conversations.value().at(index); }
};

TEST_F(WaInboxTest, TheFilterGoesAsStatusAndAllSendsNone)
{
    auto& c = openInbox();
    // An empty filter stands for all conversations and must leave the status parameter out
    // altogether, not send it empty.
    c.showConversations(QString());
    // Waiting for each request before making the next fixes their order in the log, so asked[0] is
    // the unfiltered one and asked[1] the one for "open".
    ASSERT_TRUE(testsupport::waitUntil([&] { return sent("GET", kConversationsPath) == 1; }));
    c.showConversations(QStringLiteral("open"));
    ASSERT_TRUE(testsupport::waitUntil([&] { return sent("GET", kConversationsPath) == 2; }));
    const auto asked = backend.requestsTo("GET", kConversationsPath);
    EXPECT_EQ(asked[0].target.find("status="), std::string::npos) << asked[0].target;
    EXPECT_NE(asked[0].target.find("limit=50"), std::string::npos) << asked[0].target;
    EXPECT_NE(asked[1].target.find("status=open"), std::string::npos) << asked[1].target;
}

// The reply for a/1 is held back 150 ms, so it arrives after the one for b. When it does, the
// selection has moved on and its message must be dropped.
TEST_F(WaInboxTest, ASlowThreadNeverShowsUnderTheConversationOpenedAfterIt)
{
    ScriptedReply slow = ScriptedReply::json(200, R"({"data":[{"id":"m1","direction":"inbound","body":"hi A"}]})");
    slow.delay = std::chrono::milliseconds(150);
    backend.on("GET", kThreadA, slow);
    auto& c = openInbox();
    // Both loads are started before either is awaited, so they overlap. Awaiting the first one
    // here would finish it before b is opened, and nothing would be tested.
    auto first = c.openConversation(conversation(0));
    auto second = c.openConversation(conversation(1));
    await(std::move(second));
    // This await is what gives the test its meaning: it lasts until the late reply has been
    // handled. Without it the checks below could pass merely because m1 had not arrived yet.
    await(std::move(first));
    EXPECT_EQ(c.selectedConversationId.value(), QStringLiteral("b"));
    ASSERT_EQ(c.messages.value().size(), 1u);
    EXPECT_EQ(c.messages.value()[0].id, QStringLiteral("m2"));
    EXPECT_EQ(c.messages.value()[0].shownText(), QStringLiteral("[image]"));
}

struct ReplyCase {
    const char* name;
    size_t conversation; // 0: session open, 1: closed
    const char* body;
    // When empty, the templateName key is absent from the JSON, not sent as an empty string. The
    // same goes for an empty body.
    const char* templateName;
    bool asNote;
    const char* refusal; // empty: sent
    // Left empty in rows with a refusal, where the test returns before parsing it.
    const char* sentJson;
};

class Replies : public WaInboxTest, public ::testing::WithParamInterface<ReplyCase> {};

// Opens the conversation, types the row's texts and sends. A refused row must cause no request
// whatever and keep the text. A sent row must clear both inputs and read the thread and then the
// list again.
TEST_P(Replies, TheWindowAndTheInputsDecideWhatIsSent)
{
    const ReplyCase& row = GetParam();
    const std::string path = row.conversation == 0 ? kThreadA : kThreadB;
    backend.on("POST", path, ScriptedReply::json(200, R"({"data":{"id":"m9"}})"));
    auto& c = openInbox();
    await(c.openConversation(conversation(row.conversation)));
    // Opening the conversation has already read the thread once. Without clearing, the count of
    // one re-read below would be wrong.
    backend.clearRequests();
    c.replyInput.text.set(QString::fromUtf8(row.body));
    c.replyTemplateInput.text.set(QString::fromUtf8(row.templateName));
    await(c.sendReply(row.asNote));
    // Tests the first character, so an empty string means the row expects the reply to be sent.
    if (*row.refusal) {
        EXPECT_EQ(toastTexts(fw::ToastKind::Error), QStringList{QString::fromUtf8(row.refusal)});
        EXPECT_TRUE(backend.requests().empty());
        EXPECT_EQ(c.replyInput.text.value(), QString::fromUtf8(row.body));
        return;
    }
    ASSERT_EQ(sent("POST", path), 1u);
    EXPECT_EQ(boost::json::parse(backend.requestsTo("POST", path).front().body), boost::json::parse(row.sentJson));
    EXPECT_TRUE(c.replyInput.text.value().isEmpty());
    EXPECT_TRUE(c.replyTemplateInput.text.value().isEmpty());
    EXPECT_EQ(sent("GET", path), 1u) << "the thread is read again";
    EXPECT_EQ(sent("GET", kConversationsPath), 1u) << "then the list";
    EXPECT_TRUE(toasts.empty());
}

// In a closed window plain text is refused, but a template or a note goes through. A note also
// skips the check for empty input: EmptyNote is sent with no body key, while the blank " " text of
// NothingTyped is refused. Typed text is trimmed, so " Yes " goes out as "Yes".
INSTANTIATE_TEST_SUITE_P(
    Rows, Replies,
    ::testing::Values(
        ReplyCase{"OpenWindowText", 0, " Yes ", "", false, "", R"({"businessId":"b 1","body":"Yes","templateLanguage":"en","isNote":false})"},
        ReplyCase{"NothingTyped", 0, "  ", "", false, "Enter a message or template name", ""},
        ReplyCase{"ClosedWindowText", 1, "Still there?", "", false, "24h session closed. Send an approved template to reopen.", ""},
        ReplyCase{"ClosedWindowTemplate", 1, "", "come_back", false, "",
                  R"({"businessId":"b 1","templateName":"come_back","templateLanguage":"en","isNote":false})"},
        ReplyCase{"NoteInClosedWindow", 1, "Called them", "", true, "", R"({"businessId":"b 1","body":"Called them","templateLanguage":"en","isNote":true})"},
        ReplyCase{"EmptyNote", 1, "", "", true, "", R"({"businessId":"b 1","templateLanguage":"en","isNote":true})"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WaInboxTest, AFailedSendKeepsWhatWasTyped)
{
    backend.on("POST", kThreadA, ScriptedReply::json(409, R"({"success":false,"error":{"code":"CONTACT_OPTED_OUT","message":"This contact has opted out."}})"));
    auto& c = openInbox();
    await(c.openConversation(conversation(0)));
    c.replyInput.text.set(QStringLiteral("Hello"));
    await(c.sendReply());
    EXPECT_EQ(toastTexts(fw::ToastKind::Error), QStringList{QStringLiteral("This contact has opted out.")});
    EXPECT_EQ(c.replyInput.text.value(), QStringLiteral("Hello"));
}

// Assigning comes first because it needs a selected conversation, and resolving clears the
// selection along with the messages.
TEST_F(WaInboxTest, ResolvingClosesTheThreadAndAssigningNamesTheSignedInUser)
{
    backend.on("POST", "/api/v1/whatsapp-marketing/conversations/a%2F1/resolve", ScriptedReply::json(200, R"({"data":{"id":"a/1"}})"));
    backend.on("POST", "/api/v1/whatsapp-marketing/conversations/a%2F1/assign", ScriptedReply::json(200, R"({"data":{"id":"a/1"}})"));
    auto& c = openInbox();
    await(c.openConversation(conversation(0)));
    await(c.assignToMe());
    EXPECT_EQ(boost::json::parse(backend.requestsTo("POST", "/api/v1/whatsapp-marketing/conversations/a%2F1/assign").at(0).body),
              boost::json::parse(R"({"businessId":"b 1","assignedToUserId":"u-7","assignedToName":"Aisha"})"));
    EXPECT_EQ(toastTexts(fw::ToastKind::Success), QStringList{QStringLiteral("Assigned to you")});
    await(c.resolveSelected());
    EXPECT_EQ(sent("POST", "/api/v1/whatsapp-marketing/conversations/a%2F1/resolve"), 1u);
    EXPECT_TRUE(c.selectedConversationId.value().isEmpty());
    EXPECT_TRUE(c.messages.value().empty());
    EXPECT_FALSE(c.selectedConversation().has_value());
    // The log has been running since openInbox(), so this count covers assigning and resolving
    // together.
    EXPECT_EQ(sent("GET", kConversationsPath), 2u);
}

// ---- contacts, segments, campaigns ----

struct SegmentCase {
    const char* name;
    const char* tag;
    const char* rules;
};

class Segments : public WaMarketingControllerTest, public ::testing::WithParamInterface<SegmentCase> {};

// The opt-in rule is present in both rows, so a segment cannot be created without it even when no
// tag is given. The name is trimmed from " VIP " to "VIP".
TEST_P(Segments, AlwaysOptedInAndTheTagWhenGiven)
{
    const char* path = "/api/v1/whatsapp-marketing/segments";
    backend.on("POST", path, ScriptedReply::json(200, R"({"data":{"id":"s1"}})"));
    // The same path serves creating and listing. Replies are kept apart by method, so the reload
    // gets the list and not the created segment.
    backend.on("GET", path, ScriptedReply::json(200, R"({"data":[]})"));
    auto& c = openLoaded();
    c.segmentNameInput.text.set(QStringLiteral(" VIP "));
    c.segmentTagInput.text.set(QString::fromUtf8(GetParam().tag));
    await(c.createSegment());
    ASSERT_EQ(sent("POST", path), 1u);
    const auto body = boost::json::parse(backend.requestsTo("POST", path).front().body).as_object();
    EXPECT_EQ(body.at("name"), "VIP");
    EXPECT_EQ(body.at("rules"), boost::json::parse(GetParam().rules));
    EXPECT_EQ(toastTexts(fw::ToastKind::Success), QStringList{QStringLiteral("Segment created")});
    EXPECT_TRUE(c.segmentTagInput.text.value().isEmpty());
}

// A tag of two spaces counts as none and adds no rule. " vip " is trimmed and adds a second rule
// under "all", with its value wrapped in an array.
INSTANTIATE_TEST_SUITE_P(Rows, Segments,
                         ::testing::Values(SegmentCase{"NoTag", "  ", R"({"all":[{"field":"optIn","op":"eq","value":true}]})"},
                                           SegmentCase{"Tag", " vip ",
                                                       R"({"all":[{"field":"optIn","op":"eq","value":true},{"field":"tag","op":"in","value":["vip"]}]})"}),
                         [](const auto& info) { return std::string(info.param.name); });

struct CampaignCase {
    const char* name;
    const char* templatesJson;
    // What the user types as the template name. It wins over the loaded list and need not appear
    // in it: the Typed row has an empty list.
    const char* typed;
    const char* sentTemplate; // empty: refused before sending
};

class CampaignTemplates : public WaMarketingControllerTest, public ::testing::WithParamInterface<CampaignCase> {};

// Creating and sending are two requests: the id "k 1" from the first reply is used, encoded as
// k%201, in the path of the second.
TEST_P(CampaignTemplates, TheTypedTemplateElseTheFirstApprovedOne)
{
    const char* create = "/api/v1/whatsapp-marketing/campaigns";
    backend.on("GET", kListPath, ScriptedReply::json(200, GetParam().templatesJson));
    backend.on("POST", create, ScriptedReply::json(200, R"({"data":{"id":"k 1","status":"draft"}})"));
    backend.on("POST", "/api/v1/whatsapp-marketing/campaigns/k%201/send", ScriptedReply::json(200, R"({"data":{"id":"k 1","status":"sent"}})"));
    backend.on("GET", create, ScriptedReply::json(200, R"({"data":[]})"));
    // openLoaded() cannot be used here, as it waits for two templates and two of the rows list
    // none. The list is loaded explicitly instead, because the fallback looks only at templates
    // already in memory.
    auto& c = open();
    await(c.loadTemplates());
    c.campaignTitleInput.text.set(QStringLiteral("Weekend"));
    c.campaignSegmentId.set(QStringLiteral("s1"));
    c.campaignTemplateInput.text.set(QString::fromUtf8(GetParam().typed));
    await(c.createAndSendCampaign());
    if (!*GetParam().sentTemplate) {
        EXPECT_EQ(toastTexts(fw::ToastKind::Error), QStringList{QStringLiteral("Title, segment, and template are required")});
        EXPECT_EQ(sent("POST", create), 0u);
        return;
    }
    ASSERT_EQ(sent("POST", create), 1u);
    // The template name is pasted into the JSON text as it is, so a row's sentTemplate must not
    // contain quotes or backslashes.
    EXPECT_EQ(boost::json::parse(backend.requestsTo("POST", create).front().body),
              boost::json::parse(std::string(R"({"businessId":"b 1","title":"Weekend","segmentId":"s1","templateLanguage":"en","templateName":")") +
                                 GetParam().sentTemplate + "\"}"));
    EXPECT_EQ(sent("POST", "/api/v1/whatsapp-marketing/campaigns/k%201/send"), 1u);
    EXPECT_EQ(toastTexts(fw::ToastKind::Success), QStringList{QStringLiteral("Campaign queued")});
    EXPECT_TRUE(c.campaignTitleInput.text.value().isEmpty());
    // The chosen segment survives a successful send while the title is cleared.
    EXPECT_EQ(c.campaignSegmentId.value(), QStringLiteral("s1"));
}

// With nothing typed, the search passes over draft_one and takes ok_one. A list of only DRAFT and
// REJECTED entries gives no template, so the campaign is refused with the same message as for an
// empty list.
INSTANTIATE_TEST_SUITE_P(
    Rows, CampaignTemplates,
    ::testing::Values(CampaignCase{"Typed", R"({"data":[]})", " my_offer ", "my_offer"},
                      CampaignCase{"FirstApprovedPastADraft", R"({"data":[{"name":"draft_one","status":"DRAFT"},{"name":"ok_one","status":"APPROVED"}]})", "",
                                   "ok_one"},
                      CampaignCase{"OnlyDraftsAndRejected", R"({"data":[{"name":"a","status":"DRAFT"},{"name":"b","status":"REJECTED"}]})", "", ""},
                      CampaignCase{"NoTemplates", R"({"data":[]})", "", ""}),
    [](const auto& info) { return std::string(info.param.name); });

// The first of the two requests succeeds and the second fails, so the campaign does exist on the
// server. The list is therefore reloaded despite the error, and the title stays for another try.
TEST_F(WaMarketingControllerTest, ACampaignWhoseSendFailsIsListedAndKeepsItsTitle)
{
    backend.on("POST", "/api/v1/whatsapp-marketing/campaigns", ScriptedReply::json(200, R"({"data":{"id":"k1"}})"));
    backend.on("POST", "/api/v1/whatsapp-marketing/campaigns/k1/send",
               ScriptedReply::json(422, R"({"success":false,"error":{"code":"NO_RECIPIENTS","message":"No opted-in contact is in this segment."}})"));
    backend.on("GET", "/api/v1/whatsapp-marketing/campaigns", ScriptedReply::json(200, R"({"data":[{"id":"k1","title":"Weekend"}]})"));
    auto& c = openLoaded();
    c.campaignTitleInput.text.set(QStringLiteral("Weekend"));
    c.campaignSegmentId.set(QStringLiteral("s1"));
    c.campaignTemplateInput.text.set(QStringLiteral("welcome"));
    await(c.createAndSendCampaign());
    EXPECT_EQ(toastTexts(fw::ToastKind::Error), QStringList{QStringLiteral("No opted-in contact is in this segment.")});
    EXPECT_TRUE(toastTexts(fw::ToastKind::Success).empty());
    ASSERT_EQ(c.campaigns.value().size(), 1u);
    // The scripted row carries no status at all, so this checks the default, which in turn must
    // not be cancellable.
    EXPECT_EQ(c.campaigns.value()[0].status, QStringLiteral("draft"));
    EXPECT_FALSE(c.campaigns.value()[0].cancellable());
    EXPECT_EQ(c.campaignTitleInput.text.value(), QStringLiteral("Weekend"));
}

// ---- flows and the connection ----

TEST_F(WaMarketingControllerTest, AKeywordFlowIsTheStarterFlowThenActivated)
{
    backend.on("POST", "/api/v1/whatsapp-marketing/flows", ScriptedReply::json(200, R"({"data":{"id":"f 1"}})"));
    backend.on("POST", "/api/v1/whatsapp-marketing/flows/f%201/activate", ScriptedReply::json(200, R"({"data":{"id":"f 1","active":true}})"));
    backend.on("GET", "/api/v1/whatsapp-marketing/flows", ScriptedReply::json(200, R"({"data":[{"id":"f 1","active":true,"nodes":[{},{},{},{},{}]}]})"));
    auto& c = openLoaded();
    c.flowNameInput.text.set(QStringLiteral(" Menu bot "));
    c.flowKeywordInput.text.set(QStringLiteral(" Menu "));
    await(c.createKeywordFlow());
    ASSERT_EQ(sent("POST", "/api/v1/whatsapp-marketing/flows"), 1u);
    // The nodes form a chain through their next ids: start, welcome, menu, assign, end. Both typed
    // texts are trimmed, but the keyword keeps its capital letter: " Menu " becomes "Menu".
    EXPECT_EQ(boost::json::parse(backend.requestsTo("POST", "/api/v1/whatsapp-marketing/flows").front().body), boost::json::parse(R"({
        "businessId":"b 1","name":"Menu bot","trigger":"keyword","triggerValue":"Menu","nodes":[
        {"id":"start","type":"start","next":"welcome"},
        {"id":"welcome","type":"send_text","text":"Thanks for messaging us! How can we help?","next":"menu"},
        {"id":"menu","type":"send_buttons","text":"Choose an option","buttons":[{"id":"sales","title":"Sales"},{"id":"support","title":"Support"}],"next":"assign"},
        {"id":"assign","type":"assign_agent","next":"end"},
        {"id":"end","type":"end"}]})"));
    EXPECT_EQ(boost::json::parse(backend.requestsTo("POST", "/api/v1/whatsapp-marketing/flows/f%201/activate").at(0).body),
              boost::json::parse(R"({"businessId":"b 1","active":true})"));
    EXPECT_EQ(toastTexts(fw::ToastKind::Success), QStringList{QStringLiteral("Flow created & activated")});
    ASSERT_EQ(c.flows.value().size(), 1u);
    EXPECT_EQ(c.flows.value()[0].nodes.size(), 5);
    // The reloaded flow is active, so toggling must send active false. Creation already posted to
    // this path once, which is why the body is read at index 1.
    await(c.toggleFlow(c.flows.value()[0]));
    EXPECT_EQ(boost::json::parse(backend.requestsTo("POST", "/api/v1/whatsapp-marketing/flows/f%201/activate").at(1).body),
              boost::json::parse(R"({"businessId":"b 1","active":false})"));
}

// Three attempts: one stopped by the client for a missing phone number id, one refused by the
// server and one accepted. The token has to survive the first two so that it need not be typed
// again.
TEST_F(WaMarketingControllerTest, TheTokenGoesOnlyInTheConnectBodyAndLeavesTheFieldOnceConnected)
{
    const char* path = "/api/v1/whatsapp-marketing/whatsapp/connect";
    // Replies are used up in order, one for each request that arrives. The attempt stopped by the
    // client sends nothing and so does not consume the 400.
    backend.onSequence("POST", path,
                       {ScriptedReply::json(400, R"({"success":false,"error":{"code":"META_REFUSED","message":"Meta refused the token."}})"),
                        ScriptedReply::json(200, R"({"data":{"connected":true}})")});
    auto& c = openLoaded();
    c.accessTokenInput.text.set(QStringLiteral(" EAAG-1 "));
    // Loading the bootstrap has already put 10987 in this field, so it must be blanked to bring
    // about the refusal.
    c.phoneNumberIdInput.text.set(QStringLiteral(""));
    await(c.connectWhatsapp());
    EXPECT_EQ(toastTexts(fw::ToastKind::Error), QStringList{QStringLiteral("Access token and Phone Number ID are required")});
    EXPECT_EQ(sent("POST", path), 0u);
    c.phoneNumberIdInput.text.set(QStringLiteral("10987"));
    await(c.connectWhatsapp());
    EXPECT_EQ(c.accessTokenInput.text.value(), QStringLiteral(" EAAG-1 ")) << "a refusal keeps every input";
    await(c.connectWhatsapp());
    ASSERT_EQ(sent("POST", path), 2u);
    // Only the token and the phone number id were set by the test. The display phone and name come
    // from the bootstrap reply, and the spaces around the token are trimmed.
    EXPECT_EQ(boost::json::parse(backend.requestsTo("POST", path).at(1).body),
              boost::json::parse(R"({"businessId":"b 1","accessToken":"EAAG-1","phoneNumberId":"10987","wabaId":"","displayPhone":"+92 300",
                                     "displayName":"Grill","defaultTemplateName":"","defaultTemplateLanguage":"en"})"));
    EXPECT_TRUE(c.accessTokenInput.text.value().isEmpty());
    EXPECT_EQ(toastTexts(fw::ToastKind::Success), QStringList{QStringLiteral("WhatsApp connected")});
    // Looks through the bodies of the other requests logged since openLoaded(), reloads after
    // connecting included, for the start of the token.
    for (const auto& r : backend.requests()) {
        if (r.path != path) {
            EXPECT_EQ(r.body.find("EAAG"), std::string::npos) << r.path;
        }
    }
}

// Run once without the sign-up settings and once with them. Each ends in an error toast of its
// own, and neither sends a request.
TEST_F(WaMarketingControllerTest, TheOneClickSignUpNeverConnectsAndOpensTheManualForm)
{
    auto& c = openLoaded();
    c.connectWhatsappEmbeddedSignup();
    EXPECT_TRUE(c.showManualConnect.value());
    // Takes a copy of the loaded bootstrap, adds complete sign-up settings and puts it back, so
    // everything else in it stays as the server sent it.
    WaMarketingBootstrap ready = c.bootstrap.value();
    ready.embeddedSignup = WaEmbeddedSignupConfig{true, QStringLiteral("app"), QStringLiteral("cfg"), QStringLiteral("v21.0")};
    c.bootstrap.set(ready);
    c.connectWhatsappEmbeddedSignup();
    const QStringList errors = toastTexts(fw::ToastKind::Error);
    ASSERT_EQ(errors.size(), 2);
    EXPECT_TRUE(errors[0].startsWith(QStringLiteral("Embedded Signup is not configured.")));
    EXPECT_TRUE(errors[1].startsWith(QStringLiteral("Open MorVessa in a web browser")));
    EXPECT_TRUE(backend.requests().empty());
}

// Every change is refused by the client first when the manage right is missing.
TEST_F(WaMarketingControllerTest, WithoutTheManageRightNoActionSendsAnything)
{
    rights.remove(WhatsAppMarketingController::kManageTask);
    backend.on("GET", kConversationsPath, ScriptedReply::json(200, kConversations));
    auto& c = openLoaded();
    await(c.loadConversations());
    // A conversation has to be selected, otherwise replying, resolving and assigning could stop
    // for lack of a target and not because of the right.
    await(c.openConversation(c.conversations.value().at(0)));
    backend.clearRequests();
    // From here on the inputs are filled with valid values, so that a check for blank fields
    // cannot be what stops an action.
    c.replyInput.text.set(QStringLiteral("x"));
    c.contactPhoneInput.text.set(QStringLiteral("923001112233"));
    c.segmentNameInput.text.set(QStringLiteral("s"));
    c.campaignTitleInput.text.set(QStringLiteral("t"));
    c.campaignSegmentId.set(QStringLiteral("s"));
    c.campaignTemplateInput.text.set(QStringLiteral("w"));
    c.flowNameInput.text.set(QStringLiteral("f"));
    c.flowKeywordInput.text.set(QStringLiteral("k"));
    c.accessTokenInput.text.set(QStringLiteral("t"));
    c.phoneNumberIdInput.text.set(QStringLiteral("p"));
    await(c.sendReply());
    await(c.sendReply(true));
    await(c.resolveSelected());
    await(c.assignToMe());
    await(c.addContact());
    // A contact with no id is good enough, as the refusal must come before the id is used. The
    // same holds for the empty campaign and flow below.
    await(c.optOut(WaContact{}));
    await(c.createSegment());
    await(c.createAndSendCampaign());
    await(c.cancelCampaign(WaCampaign{}));
    await(c.createKeywordFlow());
    await(c.toggleFlow(WaFlow{}));
    await(c.connectWhatsapp());
    await(c.disconnectWhatsapp());
    // Thirteen copies of the refusal, one for each call above. An action added to the list raises
    // this number by one.
    EXPECT_EQ(toastTexts(fw::ToastKind::Error), QStringList(13, WhatsAppMarketingController::kManageRefusal));
    EXPECT_TRUE(backend.requests().empty());
}

} // namespace wa_marketing_controller_test
