// The customer-reach controller against the fake back end: rights refused before any request,
// the submission checks in their order (a time already past among them), the three roads after a
// campaign is created, the progress poll on the virtual clock (ended by a final status, given up
// after its passes, never fed another campaign's reply), the manual send wizard's steps, the
// picker's members, and the WhatsApp connection that keeps no copy of the access token.
#include "remote_fixture.h"

#include "app/modules/base/controller_dialogs.h"
#include "app/modules/customer_reach/shared/controllers/customer_reach_controller.h"
#include "data/remote/v1/core/http_client.h"
#include "framework/clock.h"
#include "support/answering_dialogs.h"
#include "support/async.h"
#include "support/device_zone.h"
#include "support/virtual_clock.h"

#include <boost/json.hpp>

#include <gtest/gtest.h>

using testsupport::await;
using testsupport::ScriptedReply;

namespace customer_reach_controller_test {

// Stands in for the schedule dialog: it returns the preset answer at once and records the day and
// time it was opened on. An empty answer is a picker that returns no time. Only the first date is
// kept; the other two are ignored.
class PickedTime final : public CustomerReachSchedulePicker {
public:
    std::optional<QDateTime> answer;
    QDate openedOn;
    QTime openedAt;
    QCoro::Task<std::optional<QDateTime>> pickSchedule(QDate first, QDate, QDate, QTime at) override
    {
        openedOn = first;
        openedAt = at;
        co_return answer;
    }
};

// Records each chat instead of opening one, and always reports that it opened, so the manual
// wizard goes on to tell the back end about it.
class RecordingChats final : public CustomerReachChatOpener {
public:
    QList<std::pair<QString, QString>> opened; // phone, message
    bool openChat(const QString& phone, const QString& message) override
    {
        opened.push_back({phone, message});
        return true;
    }
};

// The business most tests start from: SMS is enabled and configured, email is off and WhatsApp is
// not connected, though it has a default template and language. SMS is therefore the first channel
// offered, and openLoaded waits for it, so turning it off here would make those tests wait in
// vain.
const char* kBoot = R"({"data":{"capabilities":{"sms":{"enabled":true,"configured":true},"email":{"enabled":false}},
                       "whatsappStatus":{"connected":false,"defaultTemplateName":"weekly","defaultTemplateLanguage":"ur"}}})";
// The member count must stay above zero, or submitting to this group is refused for having no
// members.
const char* kGroups = R"({"data":{"records":[{"id":"g1","name":"Regulars","memberCount":2}]}})";

// The same shape answers both the creation and the later loads. The status given is the campaign's
// own; both deliveries stay pending. They are listed against their sort order, d1 with 2 before d2
// with 1, so a wizard that took them as they come would start on the wrong one. The arguments are
// pasted into the JSON unescaped, so they must hold no quotes or backslashes.
std::string campaignReply(const char* status, const char* id = "c1", const char* channel = "sms")
{
    return std::string(R"({"data":{"campaign":{"id":")") + id + R"(","title":"Friday","messagePlain":"Hi {{name}} <3","channel":")" + channel + R"(","status":")" + status
        + R"("},"deliveries":[{"id":"d1","customerName":"Ayesha","phone":"+923001112233","status":"pending","sortOrder":2},
                             {"id":"d2","customerName":"Bilal","phone":"+923004445566","status":"pending","sortOrder":1}]}})";
}

class CustomerReachControllerTest : public remotetest::RemoteFixture {
protected:
    void SetUp() override
    {
        RemoteFixture::SetUp();
        holdTokens(QStringLiteral("acc"), QStringLiteral("ref"), future(), future());
        business.id = QStringLiteral("b1");
        // Registered before any controller exists, because starting one asks for both.
        backend.on("GET", "/api/v1/customer-reach/bootstrap", ScriptedReply::json(200, kBoot));
        backend.on("GET", "/api/v1/customer-reach/groups", ScriptedReply::json(200, kGroups));
    }
    void TearDown() override
    {
        // The controller is closed and released before the base class tears down, and while the
        // members its scope reads through this are still there. It is null when a test has already
        // let it go.
        if (controller)
            controller->close();
        controller.reset();
        RemoteFixture::TearDown();
    }
    CustomerReachController& open()
    {
        // The scope holds functions, not copies: the business and the rights are read from the
        // fixture each time they are asked for. A test therefore changes them before open() to
        // affect the start. The returned reference lives only as long as the controller member is
        // neither reset nor replaced.
        CustomerReachScope scope{[this] { return business; }, [this](const QString& task) { return rights.contains(task); }};
        controller = std::make_shared<CustomerReachController>(dialogs, schedule, chats, scope);
        controller->start();
        return *controller;
    }
    CustomerReachController& openLoaded()
    {
        auto& c = open();
        // The groups and the channels come from two requests, so both are waited for. It is EXPECT
        // because gtest's ASSERT macros return without a value and cannot be used in a function
        // that returns one.
        EXPECT_TRUE(testsupport::waitUntil([&] { return !c.groupList.value().empty() && c.capabilities.value().smsEnabled; }));
        return c;
    }
    // A composition ready to send to the first group.
    void compose(CustomerReachController& c)
    {
        // Takes the first group, so the list must be loaded already; call openLoaded() first.
        c.openCampaignCompose(c.groupList.value().front());
        c.campaignTitleInput.text.set(QStringLiteral("Friday"));
        // The text carries a name tag and a bare "<" so that tests can tell its forms apart: the
        // HTML body must escape it to "&lt;3", the plain body must keep it, and the manual chat
        // must have the name filled in.
        c.campaignMessageInput.text.set(QStringLiteral("Hi {{name}} <3"));
    }
    size_t sent(const std::string& method, const std::string& path) const { return backend.requestsTo(method, path).size(); }
    // Gives an empty object when nothing was sent. Reading a key with at() then throws and fails
    // the test, while contains() just answers false.
    boost::json::object lastBody(const std::string& method, const std::string& path) const
    {
        const auto all = backend.requestsTo(method, path);
        return all.empty() ? boost::json::object() : boost::json::parse(all.back().body).as_object();
    }

    Business business;
    // Both rights are held by default; a test that needs a refusal takes one away.
    QSet<QString> rights{QStringLiteral("CUSTOMER_REACH_VIEW"), QStringLiteral("CUSTOMER_REACH_MANAGE")};
    // The fixture shares these helpers with the controller, so a test can set their answers and
    // read what they recorded.
    std::shared_ptr<testsupport::AnsweringDialogs> dialogs = std::make_shared<testsupport::AnsweringDialogs>();
    std::shared_ptr<PickedTime> schedule = std::make_shared<PickedTime>();
    std::shared_ptr<RecordingChats> chats = std::make_shared<RecordingChats>();
    std::shared_ptr<CustomerReachController> controller;
};

TEST_F(CustomerReachControllerTest, WithoutTheViewRightNothingIsAskedAndOneRefusalIsShown)
{
    rights.remove(QStringLiteral("CUSTOMER_REACH_VIEW"));
    auto& c = open();
    ASSERT_TRUE(testsupport::waitUntil([&] { return !toasts.empty(); }));
    // The first toast ends the wait; one more turn of the event loop gives a second refusal or a
    // stray request the chance to show itself before the counts are read.
    QCoreApplication::processEvents();
    // Comparing the whole list also proves that the refusal is shown once and not once for each
    // load that was held back.
    EXPECT_EQ(toastTexts(fw::ToastKind::Error), QStringList{CustomerReachController::kViewRefusal});
    EXPECT_TRUE(backend.requests().empty());
    EXPECT_TRUE(c.groupList.value().empty());
}

// A composition opened before the business's channels are known (the start's load not answered
// yet) starts on the first channel they offer once they come, unless the user chose one meanwhile.
TEST_F(CustomerReachControllerTest, ACompositionOpenedBeforeTheChannelsAreKnownStartsOnTheFirstTheyOffer)
{
    const struct {
        const char* name;
        const char* chosen; // by the user before the channels came
        const char* expected;
    } rows[] = {{"nothing chosen", nullptr, "sms"}, {"the manual WhatsApp chosen", "whatsapp_free", "whatsapp_free"}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        auto& c = open();
        // A group made by hand, since the list has not been loaded at this point.
        CustomerReachGroup group;
        group.id = QStringLiteral("g1");
        c.openCampaignCompose(group); // no reply is handled before the event loop runs
        // Guards the premise of the test: had the channels been known already, the rows would
        // prove nothing about their late arrival.
        ASSERT_FALSE(c.capabilities.value().smsEnabled);
        if (row.chosen)
            c.selectChannel(QString::fromLatin1(row.chosen));
        ASSERT_TRUE(testsupport::waitUntil([&] { return c.capabilities.value().smsEnabled; }));
        // With nothing chosen the late channels move the composition to sms; with whatsapp_free
        // chosen they must leave it alone, even though sms is then on offer.
        EXPECT_EQ(c.selectedChannel.value(), QString::fromLatin1(row.expected));
        // Each row needs a controller whose channels are still unknown, so this one is closed
        // before the next open() replaces it.
        controller->close();
        controller.reset();
    }
}

TEST_F(CustomerReachControllerTest, WithoutABusinessNothingIsAskedAndNothingShown)
{
    // Cleared before open(), because the start reads the business through the scope.
    business.id.clear();
    auto& c = open();
    QCoreApplication::processEvents();
    EXPECT_TRUE(backend.requests().empty());
    // Unlike a missing right, a missing business is passed over in silence.
    EXPECT_TRUE(toasts.empty());
    EXPECT_FALSE(c.capabilities.value().smsEnabled);
}

TEST_F(CustomerReachControllerTest, EveryChangeWithoutTheManageRightIsRefusedBeforeSending)
{
    // The view right stays, so the screen still loads and only the changes are refused.
    rights.remove(QStringLiteral("CUSTOMER_REACH_MANAGE"));
    auto& c = openLoaded();
    // Forgets the requests of the load, so the check for no requests at the end speaks of the
    // changes alone.
    backend.clearRequests();
    // The campaign, the group name and the token are filled in so that the missing right, and not
    // an empty field, is what stops each change.
    compose(c);
    c.groupNameInput.text.set(QStringLiteral("New"));
    c.waAccessTokenInput.text.set(QStringLiteral("EAAG"));
    ASSERT_TRUE(await(c.saveGroup()));
    ASSERT_TRUE(await(c.deleteGroup(c.groupList.value().front())));
    ASSERT_TRUE(await(c.submitCampaign()));
    ASSERT_TRUE(await(c.connectWhatsapp()));
    ASSERT_TRUE(await(c.disconnectWhatsapp()));
    ASSERT_TRUE(await(c.confirmCustomerPicker({QStringLiteral("k1")})));
    // Six changes, six identical refusals: each says it once and no other error comes with it.
    EXPECT_EQ(toastTexts(fw::ToastKind::Error), QStringList(6, CustomerReachController::kManageRefusal));
    EXPECT_TRUE(backend.requests().empty());
    // The right is checked before any confirmation, so the user is never asked about something
    // that would then be refused.
    EXPECT_EQ(dialogs->asked, 0);
}

TEST_F(CustomerReachControllerTest, TheBootstrapFillsTheChannelsAndTheDefaultTemplateWithoutTheFallbacks)
{
    auto& c = openLoaded();
    EXPECT_EQ(c.waDefaultTemplateInput.text.value(), QStringLiteral("weekly"));
    // The status and the capabilities have requests of their own, but they are not needed when the
    // bootstrap has answered with both.
    EXPECT_EQ(sent("GET", "/api/v1/customer-reach/whatsapp/status"), 0u);
    EXPECT_EQ(sent("GET", "/api/v1/customer-reach/channels/capabilities"), 0u);
    EXPECT_EQ(CustomerReachController::bannerText(c.capabilities.value()), QStringLiteral("Auto bulk: SMS · WhatsApp Manual always available"));
    compose(c);
    EXPECT_EQ(c.selectedChannel.value(), QStringLiteral("sms"));
    // The language comes from the bootstrap's WhatsApp status, even though the channel chosen here
    // is SMS.
    EXPECT_EQ(c.templateLanguageInput.text.value(), QStringLiteral("ur"));
    c.selectChannel(QStringLiteral("email"));
    EXPECT_EQ(c.selectedChannel.value(), QStringLiteral("sms")) << "a disabled chip changes nothing";
}

// One reason to refuse a campaign: `change` spoils a composition that would otherwise be sent, and
// `toast` is the one text expected. A message of only "<b></b>" counts as blank, because nothing
// is left of it once the tags are gone.
struct RefusalCase {
    const char* name;
    std::function<void(CustomerReachController&)> change;
    const char* toast;
};

class SubmitRefusals : public CustomerReachControllerTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(SubmitRefusals, StopWithTheirTextAndSendNothing)
{
    auto& c = openLoaded();
    compose(c);
    // Applied after compose(), so that exactly one thing is wrong and the toast can be tied to it.
    GetParam().change(c);
    ASSERT_TRUE(await(c.submitCampaign()));
    // The whole list is compared: the first failed check must stop the submission, without a
    // second toast from a later one.
    EXPECT_EQ(toastTexts(fw::ToastKind::Error), QStringList{QString::fromUtf8(GetParam().toast)});
    EXPECT_EQ(sent("POST", "/api/v1/customer-reach/campaigns"), 0u);
    // The user stays on the composition, where the refused entry can be put right.
    EXPECT_EQ(c.currentPage.value(), CustomerReachPage::campaignCompose);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, SubmitRefusals,
    ::testing::Values(
        RefusalCase{"BlankTitle", [](auto& c) { c.campaignTitleInput.text.set(QStringLiteral("  ")); }, "Title and message are required"},
        RefusalCase{"OnlyTags", [](auto& c) { c.campaignMessageInput.text.set(QStringLiteral("<b></b>")); }, "Title and message are required"},
        RefusalCase{"NoMembers",
                    [](auto& c) {
                        // The selected group is copied, changed and set again as a whole, so the
                        // controller sees it through the same value that it submits from.
                        CustomerReachGroup g = *c.selectedGroup.value();
                        g.memberCount = 0;
                        c.selectedGroup.set(g);
                    },
                    "Add at least one customer to the group first"},
        RefusalCase{"ScheduleWithoutTime", [](auto& c) { c.setSendMode(QStringLiteral("schedule")); }, "Pick a schedule date & time"},
        RefusalCase{"SmsConfiguredButOff",
                    [](auto& c) {
                        // The flags are given by position: SMS is off but configured. The next
                        // case leaves all of them false and gets the other text, so the two
                        // together show that a missing configuration is told apart from a
                        // switched-off channel.
                        c.capabilities.set({false, true, false, false});
                    },
                    "SMS is disabled on server. Enable NOTIFICATION_CHANNEL_SMS_ENABLED in backend .env"},
        RefusalCase{"SmsNotConfigured", [](auto& c) { c.capabilities.set({}); },
                    "SMS not configured. Set SMS_TELVARO_EMAIL and SMS_TELVARO_API_KEY in backend .env"},
        RefusalCase{"WhatsappNotConnected", [](auto& c) { c.selectedChannel.set(QStringLiteral("whatsapp_api")); },
                    "Connect WhatsApp Business API first (Settings)"}),
    [](const auto& info) { return std::string(info.param.name); });

// The picker shows the business's calendar and clock on a device in another zone, and the time
// picked on it is the business's wall clock: 01:30 on the 2nd at UTC+5 goes out as 20:30 UTC on
// the 1st.
TEST_F(CustomerReachControllerTest, APickedScheduleIsTheBusinesssWallClockOnAnyDevice)
{
    // In a POSIX zone string the number is what must be added to reach UTC, so HST10 is ten hours
    // behind it. At 20:00 UTC the device shows 10:00 on the 1st while the business, at UTC+5, is
    // already at 01:00 on the 2nd.
    const testsupport::DeviceZone zone("HST10");
    fw::ScopedVirtualClock clock;
    clock->setNow(QDateTime(QDate(2026, 1, 1), QTime(20, 0), Qt::UTC)); // 01:00 on the 2nd for the business
    backend.on("POST", "/api/v1/customer-reach/campaigns", ScriptedReply::json(200, campaignReply("scheduled")));
    auto& c = openLoaded();
    compose(c);
    c.setSendMode(QStringLiteral("schedule"));
    // The value names no zone, so Qt takes it as device time. Only its date and clock reading may
    // count: 01:30 less five hours is 20:30 UTC on the 1st. Converted from the device's zone
    // instead, it would be 11:30 UTC on the 2nd.
    schedule->answer = QDateTime(QDate(2026, 1, 2), QTime(1, 30));
    ASSERT_TRUE(await(c.pickSchedule()));
    // The picker opens on the business's day, the 2nd, although the device is still on the 1st.
    EXPECT_EQ(schedule->openedOn, QDate(2026, 1, 2));
    EXPECT_EQ(schedule->openedAt, QTime(1, 0));
    ASSERT_TRUE(c.scheduledAt.value());
    EXPECT_EQ(*c.scheduledAt.value(), QDateTime(QDate(2026, 1, 1), QTime(20, 30), Qt::UTC));
    ASSERT_TRUE(await(c.submitCampaign()));
    EXPECT_EQ(lastBody("POST", "/api/v1/customer-reach/campaigns").at("scheduledAt").as_string(), "2026-01-01T20:30:00.000Z");
}

TEST_F(CustomerReachControllerTest, AScheduledCampaignSendsItsTimeInUtcAndReturnsToTheGroups)
{
    fw::ScopedVirtualClock clock;
    backend.on("POST", "/api/v1/customer-reach/campaigns", ScriptedReply::json(200, campaignReply("scheduled")));
    auto& c = openLoaded();
    compose(c);
    c.setSendMode(QStringLiteral("schedule"));
    // A day ahead of the virtual clock, so the check for a time already past cannot stop the
    // submission.
    schedule->answer = fw::localNow().addDays(1);
    ASSERT_TRUE(await(c.pickSchedule()));
    ASSERT_TRUE(c.scheduledAt.value());
    // The picked time is kept to the minute; whatever seconds the clock had are dropped.
    EXPECT_EQ(c.scheduledAt.value()->time().second(), 0);
    ASSERT_TRUE(await(c.submitCampaign()));
    const auto body = lastBody("POST", "/api/v1/customer-reach/campaigns");
    // The expected text is derived from the time the controller holds, so this checks the UTC form
    // with milliseconds whatever zone the test runs in.
    EXPECT_EQ(body.at("scheduledAt").as_string(), c.scheduledAt.value()->toUTC().toString(Qt::ISODateWithMs).toStdString());
    EXPECT_TRUE(std::string(body.at("scheduledAt").as_string()).ends_with("Z"));
    // The plain text is wrapped in a paragraph and its "<" escaped, while the name tag passes
    // through untouched for the back end.
    EXPECT_EQ(body.at("messageHtml").as_string(), "<p>Hi {{name}} &lt;3</p>");
    EXPECT_EQ(body.at("messagePlain").as_string(), "Hi {{name}} <3");
    EXPECT_FALSE(body.contains("whatsappTemplateName"));
    EXPECT_EQ(toastTexts(fw::ToastKind::Success), QStringList{QStringLiteral("Campaign scheduled")});
    // A scheduled campaign has nothing to follow yet, so it goes back to the groups and not to the
    // progress page.
    EXPECT_EQ(c.currentPage.value(), CustomerReachPage::groups);
}

TEST_F(CustomerReachControllerTest, ASecondPressWhileTheFirstIsBeingSentMakesNoSecondCampaign)
{
    auto slow = ScriptedReply::json(200, campaignReply("scheduled"));
    // The delay keeps the first submission waiting for its reply while the second one is pressed.
    slow.delay = std::chrono::milliseconds(200);
    backend.on("POST", "/api/v1/customer-reach/campaigns", slow);
    auto& c = openLoaded();
    compose(c);
    c.setSendMode(QStringLiteral("schedule"));
    // Set directly, without the picker, since only the sending matters here.
    c.scheduledAt.set(fw::localNow().addDays(1));
    auto first = c.submitCampaign();
    // QCoro tasks run at once up to their first wait, so the first submission is already under way
    // when this one starts. Awaiting the first before making the second would test nothing.
    auto second = c.submitCampaign();
    ASSERT_TRUE(await(std::move(second)));
    ASSERT_TRUE(await(std::move(first)));
    EXPECT_EQ(sent("POST", "/api/v1/customer-reach/campaigns"), 1u);
    EXPECT_EQ(toastTexts(fw::ToastKind::Success), QStringList{QStringLiteral("Campaign scheduled")});
}

TEST_F(CustomerReachControllerTest, ATimePickedAndThenSendNowSendsNoTime)
{
    // The campaign is completed from the start, so following its progress ends without a pause.
    backend.on("POST", "/api/v1/customer-reach/campaigns", ScriptedReply::json(200, campaignReply("completed")));
    backend.on("GET", "/api/v1/customer-reach/campaigns/c1", ScriptedReply::json(200, campaignReply("completed")));
    auto& c = openLoaded();
    compose(c);
    c.setSendMode(QStringLiteral("schedule"));
    // A time is really there when the mode goes back to "now", so its absence from the body is
    // decided by the mode and not by an empty field.
    c.scheduledAt.set(fw::localNow().addDays(2));
    c.setSendMode(QStringLiteral("now"));
    ASSERT_TRUE(await(c.submitCampaign()));
    EXPECT_FALSE(lastBody("POST", "/api/v1/customer-reach/campaigns").contains("scheduledAt"));
}

TEST_F(CustomerReachControllerTest, APollEndsAtTheFirstFinalStatusWithOneReloadAndItsToast)
{
    // The creation answers "sending", which starts the poll; every later load answers
    // partial_failed, a final status, so the first pass already ends it.
    backend.on("POST", "/api/v1/customer-reach/campaigns", ScriptedReply::json(200, campaignReply("sending")));
    backend.on("GET", "/api/v1/customer-reach/campaigns/c1", ScriptedReply::json(200, campaignReply("partial_failed")));
    auto& c = openLoaded();
    compose(c);
    ASSERT_TRUE(await(c.submitCampaign()));
    // One summary load after the creation, one status load, one summary reload.
    EXPECT_EQ(sent("GET", "/api/v1/customer-reach/campaigns/c1"), 3u);
    EXPECT_EQ(c.currentPage.value(), CustomerReachPage::progress);
    EXPECT_FALSE(c.isSending.value());
    // A partial failure is told as an error. The success toast below came earlier, when the
    // campaign was created and its sending began.
    EXPECT_EQ(toastTexts(fw::ToastKind::Error), QStringList{QStringLiteral("Some messages failed — see details below")});
    EXPECT_EQ(toastTexts(fw::ToastKind::Success), QStringList{QStringLiteral("Sending SMS to all customers…")});
}

TEST_F(CustomerReachControllerTest, AStatusThatNeverEndsIsAskedFortyFiveTimesTwoSecondsApart)
{
    // The poll pauses 45 times for two seconds; on the virtual clock those 90 seconds pass without
    // being waited for.
    fw::ScopedVirtualClock clock;
    backend.on("POST", "/api/v1/customer-reach/campaigns", ScriptedReply::json(200, campaignReply("sending")));
    backend.on("GET", "/api/v1/customer-reach/campaigns/c1", ScriptedReply::json(200, campaignReply("sending")));
    auto& c = openLoaded();
    compose(c);
    // Every reply sets the campaign shown: the creation, the summary, then one per status load,
    // after which the poll sleeps at once.
    int sets = 0;
    // Subscribed before the submission, so that the creation's reply is counted too. The handle is
    // kept in a variable for as long as the count is needed.
    auto counting = c.activeCampaign.subscribe([&](const auto&) { ++sets; });
    auto task = c.submitCampaign();
    bool done = false;
    // A named lambda: the coroutine reads its captures through it, so it must outlive the wait.
    const auto watch = [&]() -> QCoro::Task<void> {
        co_await std::move(task);
        done = true;
    };
    auto watching = watch();
    for (int pass = 1; pass <= CustomerReachController::kPollPasses; ++pass) {
        // The creation and the summary make two sets, so pass 1 waits for the third and pass 45
        // for the 47th. Waiting for the reply first ensures that the poll has begun its pause;
        // time advanced earlier would not count towards it.
        ASSERT_TRUE(testsupport::waitUntil([&] { return sets >= 2 + pass; })) << "pass " << pass;
        clock->advance(std::chrono::milliseconds(1999));
        // At 1999 ms the count must not have moved: one summary load and one status load per pass
        // so far, which is 2 in pass 1. The last millisecond then lets the next load go.
        EXPECT_EQ(sent("GET", "/api/v1/customer-reach/campaigns/c1"), size_t(1 + pass)) << "no load before the pause ends";
        clock->advance(std::chrono::milliseconds(1));
    }
    // The last pass pauses as well, so the submission ends only after the loop has advanced the
    // clock for the 45th time.
    ASSERT_TRUE(testsupport::waitUntil([&] { return done; }));
    ASSERT_TRUE(done);
    EXPECT_EQ(sent("GET", "/api/v1/customer-reach/campaigns/c1"), 46u) << "one summary load and 45 status loads";
    EXPECT_FALSE(c.isSending.value());
    // Giving up is not a failure: the campaign may still be on its way, so sending is switched off
    // without an error.
    EXPECT_TRUE(toastTexts(fw::ToastKind::Error).isEmpty());
}

TEST_F(CustomerReachControllerTest, AReplyAboutAnotherCampaignNeverReplacesTheOneShown)
{
    // The request is for c1 but the record in the reply names another campaign, as a late reply to
    // an earlier screen might.
    backend.on("GET", "/api/v1/customer-reach/campaigns/c1", ScriptedReply::json(200, campaignReply("completed", "c-other")));
    auto& c = openLoaded();
    CustomerReachCampaign shown;
    shown.id = QStringLiteral("c1");
    shown.title = QStringLiteral("Mine");
    c.activeCampaign.set(shown);
    ASSERT_TRUE(await(c.refreshProgress()));
    // The campaign shown must neither be replaced nor cleared; the id and the title are both
    // checked, so a mix of the two records fails as well.
    ASSERT_TRUE(c.activeCampaign.value());
    EXPECT_EQ(c.activeCampaign.value()->id, QStringLiteral("c1"));
    EXPECT_EQ(c.activeCampaign.value()->title, QStringLiteral("Mine"));
}

TEST_F(CustomerReachControllerTest, TheManualWizardOpensEachChatConfirmsOnlyOpenedOnesAndEndsOnTheProgressPage)
{
    fw::ScopedVirtualClock clock;
    backend.on("POST", "/api/v1/customer-reach/campaigns", ScriptedReply::json(200, campaignReply("sending", "c1", "whatsapp_free")));
    // This reply is the campaign itself, without the wrapper and the deliveries the creation had.
    // Its counts, one sent and one skipped, are what makes wizardDone() 2 at the end, although
    // this test handles only one delivery.
    backend.on("GET", "/api/v1/customer-reach/campaigns/c1",
               ScriptedReply::json(200, R"({"data":{"id":"c1","status":"completed","stats":{"total":2,"sent":1,"skipped":1}}})"));
    // The first answer names the delivery to open, with no customer name; the second says that
    // none is left, which ends the wizard.
    backend.onSequence("GET", "/api/v1/customer-reach/campaigns/c1/next-pending-delivery",
                       {ScriptedReply::json(200, R"({"data":{"id":"d2","customerName":"","phone":"+923004445566","status":"pending","sortOrder":1}})"),
                        ScriptedReply::json(200, R"({"data":null})")});
    // Two actions are expected for the one delivery: the chat was opened, then the user confirmed
    // it as sent.
    backend.onSequence("POST", "/api/v1/customer-reach/campaigns/c1/deliveries/d2/action",
                       {ScriptedReply::json(200, R"({"data":{"id":"d2","customerName":"","phone":"+923004445566","status":"opening","sortOrder":1}})"),
                        ScriptedReply::json(200, R"({"data":{"id":"d2","customerName":"","phone":"+923004445566","status":"sent","sortOrder":1}})")});
    auto& c = openLoaded();
    compose(c);
    c.selectedChannel.set(QStringLiteral("whatsapp_free"));
    // Not awaited yet: the submission pauses on the virtual clock before it opens the chat, so
    // awaiting it here would wait for time that nobody advances.
    auto submitting = c.submitCampaign();
    ASSERT_TRUE(testsupport::waitUntil([&] {
        // All three are needed. The page alone may change while loads are still running, and the
        // clock may be advanced only once the pause has set its timer, or the 400 ms would pass
        // before it began.
        return c.currentPage.value() == CustomerReachPage::sendWizard && remote::requestsInFlight() == 0 && clock->pendingTimers() > 0;
    }));
    clock->advance(std::chrono::milliseconds(400));
    ASSERT_TRUE(await(std::move(submitting)));
    ASSERT_EQ(chats->opened.size(), 1);
    EXPECT_EQ(chats->opened[0].first, QStringLiteral("+923004445566"));
    // The delivery has no message and no customer name, so the campaign's plain text is used and
    // {{name}} becomes "Customer".
    EXPECT_EQ(chats->opened[0].second, QStringLiteral("Hi Customer <3")) << "no text of its own: the plain message with the name filled";
    ASSERT_TRUE(c.currentWizardDelivery());
    EXPECT_EQ(c.currentWizardDelivery()->id, QStringLiteral("d2")) << "the lower sort order first";
    EXPECT_EQ(c.currentWizardDelivery()->status, QStringLiteral("opening"));
    // Accepted because the delivery is now "opening"; one still pending is refused, as the next
    // test shows.
    ASSERT_TRUE(await(c.markWizardSent()));
    EXPECT_EQ(lastBody("POST", "/api/v1/customer-reach/campaigns/c1/deliveries/d2/action").at("action").as_string(), "sent");
    EXPECT_EQ(c.currentPage.value(), CustomerReachPage::progress);
    EXPECT_EQ(c.wizardDone(), 2);
}

TEST_F(CustomerReachControllerTest, DoneNextOnAChatNeverOpenedIsRefusedAndSkipIsNot)
{
    backend.on("POST", "/api/v1/customer-reach/campaigns/c1/deliveries/d2/action",
               ScriptedReply::json(200, R"({"data":{"id":"d2","status":"skipped","sortOrder":1}})"));
    backend.on("GET", "/api/v1/customer-reach/campaigns/c1", ScriptedReply::json(200, R"({"data":{"id":"c1","status":"completed"}})"));
    backend.on("GET", "/api/v1/customer-reach/campaigns/c1/next-pending-delivery", ScriptedReply::json(200, R"({"data":null})"));
    auto& c = openLoaded();
    // Built from the creation's reply and set directly, so the wizard has a current delivery, d2,
    // whose chat was never opened.
    auto campaign = CustomerReachCampaign::fromReply(boost::json::parse(campaignReply("sending", "c1", "whatsapp_free")).at("data").as_object());
    c.activeCampaign.set(campaign);
    ASSERT_TRUE(await(c.markWizardSent()));
    EXPECT_EQ(toastTexts(fw::ToastKind::Error), QStringList{QStringLiteral("Open WhatsApp, tap Send, then mark \"Done, next\".")});
    // Refused on the screen alone: the back end must not hear of a message that was never sent.
    EXPECT_EQ(sent("POST", "/api/v1/customer-reach/campaigns/c1/deliveries/d2/action"), 0u);
    // Skipping needs no opened chat, so the same pending delivery is accepted here.
    ASSERT_TRUE(await(c.skipWizardCurrent()));
    EXPECT_EQ(lastBody("POST", "/api/v1/customer-reach/campaigns/c1/deliveries/d2/action").at("action").as_string(), "skipped");
}

TEST_F(CustomerReachControllerTest, PickedCustomersJoinOnceAndASavedGroupIsReadBackWithItsStoredName)
{
    backend.on("GET", "/api/v1/customers",
               ScriptedReply::json(200, R"({"data":[{"id":"k1","name":"Ayesha","phoneNo":"+92300"},{"id":"k2","name":"Bilal","phoneNo":"+92301"}],
                                           "meta":{"page":1,"limit":100,"total":2,"totalPages":1,"hasNext":false}})"));
    // The id "g/1" holds a slash, which has to travel as %2F; sent raw it would split the path
    // into one segment more.
    backend.on("POST", "/api/v1/customer-reach/groups/g%2F1/members/add", ScriptedReply::json(200, R"({"data":{"id":"g/1"}})"));
    backend.on("GET", "/api/v1/customer-reach/groups/g%2F1",
               ScriptedReply::json(200, R"({"data":{"id":"g/1","name":"Stored","members":[{"id":"k1","name":"Ayesha"},{"id":"k2","name":"Bilal"}]}})"));
    auto& c = openLoaded();
    // A new group: only the screen's list changes.
    c.startCreateGroup();
    // The picker hands over ids only; the customers loaded here are where the names of a new
    // group's members come from.
    ASSERT_TRUE(await(c.loadCustomersForPicker(QString())));
    // The same id twice in one pick, and again in the next: k1 must still be listed once, which
    // leaves two members with k2.
    ASSERT_TRUE(await(c.confirmCustomerPicker({QStringLiteral("k1"), QStringLiteral("k1")})));
    ASSERT_TRUE(await(c.confirmCustomerPicker({QStringLiteral("k1"), QStringLiteral("k2")})));
    EXPECT_EQ(c.groupMembers.value().size(), 2u);
    EXPECT_TRUE(backend.requestsTo("POST", "/api/v1/customer-reach/groups/g%2F1/members/add").empty());
    // A saved group whose id needs encoding: sent to the back end and read back.
    CustomerReachGroup saved;
    saved.id = QStringLiteral("g/1");
    saved.name = QStringLiteral("Stored");
    ASSERT_TRUE(await(c.openEditGroup(saved)));
    c.groupNameInput.text.set(QStringLiteral("Typed"));
    c.groupDescriptionInput.text.set(QStringLiteral("Typed too"));
    // The customer picked is already a member. The id is sent all the same, and the list read back
    // keeps it at two members.
    ASSERT_TRUE(await(c.confirmCustomerPicker({QStringLiteral("k2")})));
    const auto add = lastBody("POST", "/api/v1/customer-reach/groups/g%2F1/members/add");
    // Only the picked id is sent, not the whole membership.
    EXPECT_EQ(add.at("customerIds").as_array().size(), 1u);
    EXPECT_EQ(c.groupMembers.value().size(), 2u);
    // The reload puts the stored group back: unsaved edits of its name and description go.
    EXPECT_EQ(c.groupNameInput.text.value(), QStringLiteral("Stored"));
    // The stored group has no description, so the typed one is replaced by an empty text.
    EXPECT_EQ(c.groupDescriptionInput.text.value(), QString());
}

// A refused add says nothing of its own: the reload shows the members the back end kept, without
// the picked one. A refused removal does speak and reloads, for the screen had already dropped a
// member the back end still holds.
TEST_F(CustomerReachControllerTest, RefusedMemberChangesEndWithTheBackEndsMembers)
{
    backend.on("GET", "/api/v1/customers",
               ScriptedReply::json(200, R"({"data":[{"id":"k1","name":"Ayesha","phoneNo":"+92300"},{"id":"k2","name":"Bilal","phoneNo":"+92301"}],
                                           "meta":{"page":1,"limit":100,"total":2,"totalPages":1,"hasNext":false}})"));
    backend.on("POST", "/api/v1/customer-reach/groups/g1/members/add", ScriptedReply::json(422, R"({"message":"add refused"})"));
    backend.on("POST", "/api/v1/customer-reach/groups/g1/members/remove", ScriptedReply::json(422, R"({"message":"remove refused"})"));
    // The one answer to every reload: k1 is a member and k2 is not, whatever was tried on the
    // screen.
    backend.on("GET", "/api/v1/customer-reach/groups/g1",
               ScriptedReply::json(200, R"({"data":{"id":"g1","name":"Stored","members":[{"id":"k1","name":"Ayesha"}]}})"));
    auto& c = openLoaded();
    CustomerReachGroup saved;
    saved.id = QStringLiteral("g1");
    ASSERT_TRUE(await(c.openEditGroup(saved)));
    ASSERT_TRUE(await(c.loadCustomersForPicker(QString())));
    // Leaves only the toasts of the two member changes to be checked.
    toasts.clear();

    ASSERT_TRUE(await(c.confirmCustomerPicker({QStringLiteral("k2")})));
    EXPECT_EQ(sent("POST", "/api/v1/customer-reach/groups/g1/members/add"), 1u);
    EXPECT_TRUE(toasts.empty()) << toastTexts(fw::ToastKind::Error).join(QLatin1Char('|')).toStdString();
    // Asserted because front() below needs a member to be there.
    ASSERT_EQ(c.groupMembers.value().size(), 1u);
    EXPECT_EQ(c.groupMembers.value().front().id, QStringLiteral("k1"));

    ASSERT_TRUE(await(c.removeMember(c.groupMembers.value().front())));
    EXPECT_EQ(sent("POST", "/api/v1/customer-reach/groups/g1/members/remove"), 1u);
    // The text is the back end's own message, passed on as it came.
    EXPECT_EQ(toastTexts(fw::ToastKind::Error), QStringList{QStringLiteral("remove refused")});
    ASSERT_EQ(c.groupMembers.value().size(), 1u) << "the member the back end kept is shown again";
    EXPECT_EQ(c.groupMembers.value().front().id, QStringLiteral("k1"));
}

TEST_F(CustomerReachControllerTest, ADeletionIsSentAtOnceWithoutAQuestion)
{
    backend.on("DELETE", "/api/v1/customer-reach/groups/g1", ScriptedReply::json(200, R"({"data":{"id":"g1"}})"));
    auto& c = openLoaded();
    dialogs->answer = false; // a question, were one asked, would be answered no
    ASSERT_TRUE(await(c.deleteGroup(c.groupList.value().front())));
    // Checked apart from the request: a question answered no would also have kept the deletion
    // from being sent.
    EXPECT_EQ(dialogs->asked, 0);
    EXPECT_EQ(sent("DELETE", "/api/v1/customer-reach/groups/g1"), 1u);
}

TEST_F(CustomerReachControllerTest, ConnectingSendsTheFormAndKeepsWhatWasTypedADisconnectSaysOnlyItsSuccess)
{
    backend.on("POST", "/api/v1/customer-reach/whatsapp/connect",
               ScriptedReply::json(200, R"({"data":{"connected":true,"status":"connected","phoneNumberId":"10987"}})"));
    auto& c = openLoaded();
    c.openWhatsappSettings();
    // Typed with spaces around it to show the two sides: the request carries the trimmed token,
    // the input keeps the text exactly as typed.
    c.waAccessTokenInput.text.set(QStringLiteral(" EAAG-secret "));
    c.waPhoneNumberIdInput.text.set(QStringLiteral("10987"));
    // A blank language is not sent as blank: the body carries "en" in its place, while an
    // untouched display name does go out as an empty text.
    c.templateLanguageInput.text.set(QStringLiteral("  "));
    ASSERT_TRUE(await(c.connectWhatsapp()));
    const auto body = lastBody("POST", "/api/v1/customer-reach/whatsapp/connect");
    EXPECT_EQ(body.at("accessToken").as_string(), "EAAG-secret");
    EXPECT_EQ(body.at("displayName").as_string(), "");
    EXPECT_EQ(body.at("defaultTemplateLanguage").as_string(), "en");
    EXPECT_EQ(c.waAccessTokenInput.text.value(), QStringLiteral(" EAAG-secret ")) << "kept as typed";
    EXPECT_EQ(c.waPhoneNumberIdInput.text.value(), QStringLiteral("10987"));
    // The status is taken from the reply to the connect request, which replaces the unconnected
    // one of the bootstrap.
    EXPECT_TRUE(c.whatsappStatus.value().connected);
    EXPECT_EQ(c.currentPage.value(), CustomerReachPage::groups);

    struct Case {
        const char* name;
        int status;
        const char* body;
        bool connectedAfter;
        QStringList successToasts;
    };
    // The order matters: the refused row has to leave the connection standing for the second row
    // to end. The other way round, the refused row would start disconnected and its expectation of
    // true could not hold.
    const Case cases[] = {
        {"refused", 500, R"({"error":{"code":"INTERNAL","message":"Could not disconnect."}})", true, {}},
        {"done", 200, R"({"data":{}})", false, {QStringLiteral("Disconnected")}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        backend.on("POST", "/api/v1/customer-reach/whatsapp/disconnect", ScriptedReply::json(k.status, k.body));
        toasts.clear();
        // Connecting ended on the groups page, so the settings are opened again; a disconnect,
        // refused or done, must then stay on them.
        c.openWhatsappSettings();
        ASSERT_TRUE(await(c.disconnectWhatsapp()));
        EXPECT_EQ(c.whatsappStatus.value().connected, k.connectedAfter);
        EXPECT_TRUE(toastTexts(fw::ToastKind::Error).isEmpty()) << "a refused disconnect shows nothing";
        EXPECT_EQ(toastTexts(fw::ToastKind::Success), k.successToasts);
        EXPECT_EQ(c.currentPage.value(), CustomerReachPage::whatsappSettings);
        EXPECT_EQ(c.waAccessTokenInput.text.value(), QStringLiteral(" EAAG-secret "));
    }
}

} // namespace customer_reach_controller_test

// Needs no fixture, because the summary is a static function of the group alone.
TEST(CustomerReachGroupSummary, OnePluralForEveryCountAndNamesAMissingDescription)
{
    struct Row {
        int64_t members;
        const char* description;
        const char* line;
    };
    // The row with one member is there to pin "1 members": the wording does not change with the
    // count.
    for (const Row& row : {Row{0, "", "0 members · No description"}, Row{1, "", "1 members · No description"},
                           Row{1, "Weekend regulars", "1 members · Weekend regulars"}, Row{12, "Office lunch", "12 members · Office lunch"}}) {
        CustomerReachGroup group;
        group.memberCount = row.members;
        // Decoded as UTF-8 like the expected line, whose middle dot is not ASCII.
        group.description = QString::fromUtf8(row.description);
        EXPECT_EQ(CustomerReachController::groupSummary(group), QString::fromUtf8(row.line)) << row.members;
    }
}
