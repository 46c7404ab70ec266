// The enterprise tools console in the whole program against the local back end, by clicks on the
// window. The system administrator opens "Enterprise Tools" from the console's side menu: the
// cards are what the back end holds (read back through the copy button and the clipboard); a
// pause without a schedule id is refused before anything is sent; a pause and a resume of a
// recurring schedule and a test e-mail land at the back end, the e-mail in its outbox. A CTO sees
// the same overview but every action is refused, by the program and again by the back end.
#include "e2e/program_journey.h"
#include "e2e/second_till.h"

#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>
#include <QtTest/QTest>

namespace enterprise_tools_journey {

// Both tests use this one id: typed into the page, looked up in the back end's list and put in the
// CTO's direct request. scheduleStatus() searches under biz-demo-001, so the schedule has to
// belong to that business.
const QString kSchedule = QStringLiteral("rs-demo-001-stock");
// The member is created with this PIN and then signs in with it twice, in the window and over a
// direct connection, so the three uses must stay the same.
const QString kCtoPin = QStringLiteral("735791");
// These are endings of widget names, not display text: "Queue" is looked up as
// enterpriseSnapshot_Queue. Spelling and capitals must match the names exactly. The cards that an
// action adds, such as Pauserecurringschedule, are left out because the tests wait for those
// separately.
const char* kTitles[] = {"Queue", "Emaillogs", "Documentfolders", "Documents", "Recurringschedules",
                         "Schedulerjobs", "Schedulerruns", "Stripepayments", "DOCXtemplates", "Auditlogs"};

class EnterpriseToolsJourney : public journey::ProgramJourney {
protected:
    // The back end's test routes read its message outbox.
    EnterpriseToolsJourney() : ProgramJourney(testsupport::LocalBackend::Options{.testControls = true}) {}

    // Tests presence, not content: a card counts whatever its outcome was. It returns plain false
    // for a missing card, so settleUntil() can ask again until the last one is up.
    bool allCardsShown()
    {
        for (const char* t : kTitles)
            if (!shown(QStringLiteral("enterpriseSnapshot_") + QString::fromUtf8(t)))
                return false;
        return true;
    }
    // The card's outcome as its copy button puts it on the clipboard.
    boost::json::value copied(const QString& card)
    {
        // Emptied first, so that text found afterwards must come from this click. Otherwise an
        // earlier card's copy would end the wait at once and be parsed as this card's.
        QGuiApplication::clipboard()->setText(QString());
        click(QStringLiteral("enterpriseSnapshot_") + card + QStringLiteral("Copy"));
        // EXPECT rather than ASSERT, because a fatal assertion cannot be used in a function that
        // returns a value.
        EXPECT_TRUE(settleUntil([] { return !QGuiApplication::clipboard()->text().isEmpty(); }));
        return boost::json::parse(QGuiApplication::clipboard()->text().toStdString());
    }
    // Asks the back end over the caller's signed-in session instead of reading the screen, so it
    // confirms what was stored. The result is empty when the schedule is not among the first 100
    // of the business.
    QString scheduleStatus(e2e::SecondTill& admin)
    {
        const auto [status, reply] = admin.call("GET", QStringLiteral("recurring-schedules?page=1&limit=100&businessId=biz-demo-001"));
        EXPECT_EQ(status, 200);
        for (const auto& s : reply.at("data").as_array())
            if (s.at("id") == boost::json::value(kSchedule.toStdString()))
                return QString::fromStdString(std::string(s.at("status").as_string()));
        return {};
    }
    // A widget that is not shown counts as not enabled, so this can be polled while the page is
    // still loading.
    bool enabled(const QString& name)
    {
        QWidget* w = shown(name);
        return w && w->isEnabled();
    }
    // Counts log lines by a piece of text, so a longer path matches too: "recurring-schedules/"
    // takes in a pause or resume of any schedule, and an empty path takes in every POST under
    // /api/v1/. The tests compare the count before and after a click.
    int posts(const QString& path) { return int(m_backend.lines().filter(QStringLiteral("REQ POST /api/v1/") + path).size()); }
};

// The steps build on each other: the schedule id typed for the pause serves the resume as well,
// and the audit check at the end expects pause, resume and e-mail to be the three latest entries.
// A further audited action among them would break that check.
TEST_F(EnterpriseToolsJourney, TheAdministratorPausesAndResumesAScheduleAndSendsATestEmailThatReachesTheOutbox)
{
    signIn(QStringLiteral("sysadmin"), testsupport::LocalBackend::demoPassword(QStringLiteral("sysadmin")), false,
           Routes::SYSTEM_ADMIN_DASHBOARD);
    // A fatal failure inside the helper leaves just the helper; this wrapper ends the test as
    // well.
    ASSERT_NO_FATAL_FAILURE(openFromSideMenu(QStringLiteral("ID_SA_PARENT_CONFIG"), QStringLiteral("ENTERPRISE_TOOLS"),
                                             [&] { return shown(QStringLiteral("enterpriseContextPanel")) != nullptr; }));
    ASSERT_TRUE(settleUntil([&] { return allCardsShown(); })) << toastText().toStdString();

    // Under the demo business the cards are that business's records, as the back end holds them.
    typeInto(QStringLiteral("enterpriseBusinessIdInput"), QStringLiteral("biz-demo-001"));
    // A click on a disabled button does nothing, so the test waits until the button can take it.
    ASSERT_TRUE(settleUntil([&] { return enabled(QStringLiteral("enterpriseRefreshOverview")); }));
    // The pattern includes the status, so this counts audit log reads answered with 200.
    const auto audits = [&] { return m_backend.lines().filter(QStringLiteral("REQ GET /api/v1/audit-logs 200")).size(); };
    const auto auditsBefore = audits();
    click(QStringLiteral("enterpriseRefreshOverview"));
    // The cards of the first load are still on screen, so their presence cannot show that the
    // refresh is done. A new audit log answer can: with 1 counted before the click, the wait goes
    // on until there are 2 and the button is enabled again.
    ASSERT_TRUE(settleUntil([&] { return audits() > auditsBefore && enabled(QStringLiteral("enterpriseRefreshOverview")); }));
    ASSERT_TRUE(settleUntil([&] { return allCardsShown(); })) << toastText().toStdString();
    e2e::SecondTill admin(m_backend.apiRoot());
    ASSERT_TRUE(admin.signIn(QStringLiteral("sysadmin")));
    const auto [listed, schedules] = admin.call("GET", QStringLiteral("recurring-schedules?page=1&limit=10&businessId=biz-demo-001"));
    ASSERT_EQ(listed, 200);
    const boost::json::value card = copied(QStringLiteral("Recurringschedules"));
    EXPECT_EQ(card.at("ok"), true);
    // The arrays are compared whole, order included, so the limit of 10 in the direct request has
    // to yield the same rows as the card holds.
    EXPECT_EQ(card.at("data").at("records"), schedules.at("data"));
    for (const auto& s : card.at("data").at("records").as_array())
        EXPECT_EQ(s.at("businessId"), "biz-demo-001") << "no other business's schedule under the filter";
    // The message has the title with its space, "Recurring schedules", while the widget name drops
    // it.
    EXPECT_TRUE(toastText().contains(QStringLiteral("Copied Recurring schedules response"))) << toastText().toStdString();
    const auto [queued, queue] = admin.call("GET", QStringLiteral("queue/stats"));
    ASSERT_EQ(queued, 200);
    EXPECT_EQ(copied(QStringLiteral("Queue")).at("data"), queue.at("data"));
    // The page is one scrolling column: its line and Refresh overview go with the panels.
    {
        auto* column = shown<QScrollArea>(QStringLiteral("enterpriseToolsPageScroll"));
        ASSERT_NE(column, nullptr);
        // The parts are looked for inside the scrolled content, since a widget placed beside the
        // scroll area would stay put while the panels move.
        for (const char* name : {"enterpriseToolsIntro", "enterpriseRefreshOverview", "enterpriseContextPanel", "enterpriseActionsPanel"})
            EXPECT_TRUE(column->widget()->isAncestorOf(shown(QString::fromLatin1(name)))) << name;
    }
    screenshot(QStringLiteral("journey_enterprise_tools"));
    setDarkLook(true);
    screenshot(QStringLiteral("journey_enterprise_tools_dark"));
    setDarkLook(false);

    // A pause without a schedule id is refused before anything is sent.
    const int schedulePosts = posts(QStringLiteral("recurring-schedules/"));
    click(QStringLiteral("enterprisePauseRecurring"));
    ASSERT_TRUE(settleUntil([&] { return toastText().contains(QStringLiteral("Enter recurring schedule id first.")); }))
        << toastText().toStdString();
    // Counted after the message has appeared, when the click has been dealt with.
    EXPECT_EQ(posts(QStringLiteral("recurring-schedules/")), schedulePosts);

    typeInto(QStringLiteral("enterpriseRecurringScheduleIdInput"), kSchedule);
    click(QStringLiteral("enterprisePauseRecurring"));
    ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("enterpriseSnapshot_Pauserecurringschedule")) != nullptr; }))
        << toastText().toStdString();
    // The cast gives null while the label is missing, so the condition stays false and is asked
    // again.
    ASSERT_TRUE(settleUntil([&] {
        auto* info = qobject_cast<QLabel*>(shown(QStringLiteral("enterpriseLastMessage")));
        return info && info->text() == QStringLiteral("Pause recurring schedule completed");
    }));
    EXPECT_EQ(scheduleStatus(admin), QStringLiteral("paused"));
    // The schedules' card was read again and shows the pause.
    const boost::json::value reread = copied(QStringLiteral("Recurringschedules"));
    for (const auto& s : reread.at("data").at("records").as_array())
        if (s.at("id") == boost::json::value(kSchedule.toStdString())) {
            EXPECT_EQ(s.at("status"), "paused");
        }
    screenshot(QStringLiteral("journey_enterprise_tools_paused"));
    setDarkLook(true);
    screenshot(QStringLiteral("journey_enterprise_tools_paused_dark"));
    setDarkLook(false);
    // The cards, scrolled to, in both looks; then back to the top.
    QScrollArea* area = nullptr;
    // Climbs from the cards through their parents to the nearest enclosing scroll area; without
    // one the loop ends at the top with null and the next assertion fails.
    for (QWidget* p = shown(QStringLiteral("enterpriseSnapshotCards")); p && !area; p = p->parentWidget())
        area = qobject_cast<QScrollArea*>(p);
    ASSERT_NE(area, nullptr);
    area->verticalScrollBar()->setValue(area->verticalScrollBar()->maximum());
    settle();
    screenshot(QStringLiteral("journey_enterprise_tools_cards"));
    setDarkLook(true);
    screenshot(QStringLiteral("journey_enterprise_tools_cards_dark"));
    setDarkLook(false);
    area->verticalScrollBar()->setValue(0);
    settle();

    ASSERT_TRUE(settleUntil([&] { return enabled(QStringLiteral("enterpriseResumeRecurring")); }));
    click(QStringLiteral("enterpriseResumeRecurring"));
    // The resume has a card name of its own, so the pause's card cannot satisfy this wait.
    ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("enterpriseSnapshot_Resumerecurringschedule")) != nullptr; }))
        << toastText().toStdString();
    EXPECT_EQ(scheduleStatus(admin), QStringLiteral("active"));

    ASSERT_TRUE(settleUntil([&] { return enabled(QStringLiteral("enterpriseSendTestEmail")); }));
    typeInto(QStringLiteral("enterpriseTestEmailInput"), QStringLiteral("ops@demo.invalid"));
    click(QStringLiteral("enterpriseSendTestEmail"));
    ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("enterpriseSnapshot_Sendtestemail")) != nullptr; }))
        << toastText().toStdString();
    const auto [outStatus, out] = admin.call("GET", QStringLiteral("test/message-outbox?businessId="));
    ASSERT_EQ(outStatus, 200);
    int mails = 0;
    for (const auto& m : out.at("data").at("records").as_array())
        if (m.at("to") == "ops@demo.invalid" && m.at("channel") == "email") {
            ++mails;
            // Searching backwards from position 0 can match at the very start alone, so a result
            // of 0 means the text begins with these words.
            EXPECT_EQ(std::string(m.at("text").as_string()).rfind("Morvessa Enterprise test", 0), 0u);
        }
    EXPECT_EQ(mails, 1);

    // The audit log names the administrator for each action, the last one first.
    const auto [audited, audit] = admin.call("GET", QStringLiteral("audit-logs?page=1&limit=3"));
    ASSERT_EQ(audited, 200);
    std::vector<std::string> actions;
    for (const auto& a : audit.at("data").as_array()) {
        EXPECT_EQ(a.at("actorId"), "usr-sysadmin-004");
        actions.emplace_back(a.at("action").as_string());
    }
    // Newest first, the reverse of the order in which the actions were clicked.
    EXPECT_EQ(actions, (std::vector<std::string>{"emails.test", "recurring.resume", "recurring.pause"}));
}

TEST_F(EnterpriseToolsJourney, ACtoSeesTheOverviewButIsRefusedEveryActionByTheProgramAndTheBackEnd)
{
    // Both requests are sent on purpose further down; the star in the second path stands in the
    // schedule id's place.
    m_backend.expectRefusal({"POST", "emails/test", 403, "the CTO asks directly"});
    m_backend.expectRefusal({"POST", "recurring-schedules/*/pause", 403, "the CTO asks directly"});

    e2e::SecondTill admin(m_backend.apiRoot());
    ASSERT_TRUE(admin.signIn(QStringLiteral("sysadmin")));
    // The default roles are seeded before a member is given the role SA_CTO.
    ASSERT_EQ(admin.call("POST", QStringLiteral("platform-team/roles/seed-defaults")).first, 200);
    const boost::json::value member{{"name", "Omar CTO"}, {"userId", "omar.cto"}, {"role", "SA_CTO"}, {"pinCode", kCtoPin.toStdString()}};
    const auto [made, madeReply] = admin.call("POST", QStringLiteral("platform-team/members"), &member);
    ASSERT_EQ(made, 200) << boost::json::serialize(madeReply);
    // Read before the CTO acts and compared at the end, so the test depends on no particular
    // starting status.
    const QString before = scheduleStatus(admin);

    signIn(QStringLiteral("omar.cto"), kCtoPin, true, Routes::SYSTEM_ADMIN_DASHBOARD);
    // Waiting for this row first means the menu is built by the time the other row's absence is
    // checked.
    ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("sidebarRow_ID_SA_PARENT_CONFIG")) != nullptr; }));
    EXPECT_EQ(shown(QStringLiteral("sidebarRow_ID_SA_PARENT_PEOPLE")), nullptr) << "the team's section is the administrator's";
    ASSERT_NO_FATAL_FAILURE(openFromSideMenu(QStringLiteral("ID_SA_PARENT_CONFIG"), QStringLiteral("ENTERPRISE_TOOLS"),
                                             [&] { return shown(QStringLiteral("enterpriseContextPanel")) != nullptr; }));
    ASSERT_TRUE(settleUntil([&] { return allCardsShown(); })) << toastText().toStdString();
    EXPECT_EQ(copied(QStringLiteral("Queue")).at("ok"), true) << "the view right reads the overview";

    // With an id filled in, the refusal cannot be the one about a missing id.
    typeInto(QStringLiteral("enterpriseRecurringScheduleIdInput"), kSchedule);
    // Taken after sign-in, so the requests made up to here do not count against the click.
    const int sentBefore = posts(QString());
    click(QStringLiteral("enterprisePauseRecurring"));
    ASSERT_TRUE(settleUntil([&] { return toastText().contains(QStringLiteral("You do not have permission for this action.")); }))
        << toastText().toStdString();
    EXPECT_EQ(posts(QString()), sentBefore) << "nothing is sent";
    EXPECT_EQ(shown(QStringLiteral("enterpriseSnapshot_Pauserecurringschedule")), nullptr);
    screenshot(QStringLiteral("journey_enterprise_tools_cto_refused"));

    // Asked directly, the back end refuses the CTO and the schedule stays as it was.
    e2e::SecondTill cto(m_backend.apiRoot());
    ASSERT_TRUE(cto.signInWithPin(QStringLiteral("omar.cto"), kCtoPin));
    const auto [refused, why] = cto.call("POST", QStringLiteral("recurring-schedules/") + kSchedule + QStringLiteral("/pause"));
    EXPECT_EQ(refused, 403);
    EXPECT_EQ(why.at("error").at("message"), "You do not have permission for this action.");
    const boost::json::value mail{{"to", "x@demo.invalid"}, {"templateKey", "generic"}, {"context", {{"title", "x"}}}};
    EXPECT_EQ(cto.call("POST", QStringLiteral("emails/test"), &mail).first, 403);
    // The same session may still read, which shows that the two 403 answers concern the actions
    // and not the sign-in.
    EXPECT_EQ(cto.call("GET", QStringLiteral("queue/stats")).first, 200);
    EXPECT_EQ(scheduleStatus(admin), before);
}

} // namespace enterprise_tools_journey
