// The WhatsApp marketing screen in the whole program against the local back end, each tab's main
// task clicked through the real window and checked where it lands: a customer's message read and
// answered in the inbox (the reply in the outbox, the note kept out of it, the conversation
// assigned and resolved at the back end); a contact added, a segment built and a broadcast sent
// to it with the approved template; a keyword flow made active; the number connected by hand
// with the token typed hidden and gone from the field afterwards.
#include "e2e/program_journey.h"

#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>

namespace wa_marketing_journey {

// Drives the marketing screen through real clicks while a second signed-in session reads the back
// end directly, so a result must show both on screen and in the stored data. Helpers prepare state
// over HTTP, open the screen and its tabs, and read labels by object name; the tests then
// alternate between acting, waiting with settleUntil and checking. State lives in the back end
// owned by the fixture and is reached through m_backend. Order matters: prerequisites are posted
// before the screen is opened, and the outbox is read after the screen has shown the action's
// outcome.
class WaMarketingJourney : public journey::ProgramJourney {
protected:
    // Test controls are switched on because the tests lean on the test/ routes: they read the
    // message outbox, inject a customer's message and decide a template's approval.
    WaMarketingJourney() : ProgramJourney(testsupport::LocalBackend::Options{.testControls = true}) {}

    // Reads a list route for the demo business and returns a copy of its records, which stays
    // valid after the reply is gone. The status is checked with EXPECT because a fatal ASSERT
    // cannot be used in a function that returns a value; a reply without data.records then throws
    // from at().
    boost::json::array records(e2e::SecondTill& owner, const QString& route)
    {
        // The separator depends on whether the route already carries a query:
        // "whatsapp-marketing/flows" gets "?businessId=", while
        // "whatsapp-marketing/conversations?status=open" gets "&businessId=".
        const auto [status, out] = owner.call("GET", route + (route.contains(u'?') ? QStringLiteral("&") : QStringLiteral("?")) +
                                                         QStringLiteral("businessId=") + kDemoBusiness);
        EXPECT_EQ(status, 200) << boost::json::serialize(out);
        return out.at("data").at("records").as_array();
    }
    boost::json::array outbox(e2e::SecondTill& owner) { return records(owner, QStringLiteral("test/message-outbox")); }
    boost::json::value bootstrap(e2e::SecondTill& owner)
    {
        const auto [status, out] = owner.call("GET", QStringLiteral("whatsapp-marketing/bootstrap?businessId=") + kDemoBusiness);
        EXPECT_EQ(status, 200);
        return out.at("data");
    }
    // A fatal failure here returns from this helper alone, so tests wrap the helpers in
    // ASSERT_NO_FATAL_FAILURE to stop as well.
    void post(e2e::SecondTill& owner, const QString& route, const boost::json::value& body)
    {
        const auto [status, out] = owner.call("POST", route, &body);
        ASSERT_EQ(status, 200) << route.toStdString() << ": " << boost::json::serialize(out);
    }
    // Gives the business a connected number without using the settings tab. The displayPhone set
    // here is the text the inbox test later expects in the connection chip.
    void connect(e2e::SecondTill& owner)
    {
        post(owner, QStringLiteral("whatsapp-marketing/whatsapp/connect"),
             boost::json::value{{"businessId", "biz-demo-001"}, {"accessToken", "local-token"}, {"phoneNumberId", "10987"}, {"wabaId", "555"},
                                {"displayPhone", "+92 300 0000000"}, {"displayName", "Demo Grill"}, {"defaultTemplateName", ""}});
    }
    // A template as Meta approves it: drafted, submitted and decided through the stand-in.
    void approvedTemplate(e2e::SecondTill& owner, const char* name, const char* body)
    {
        // Each inner pair that starts with a string makes Boost.JSON build an object rather than
        // an array.
        const boost::json::value draft{{"businessId", "biz-demo-001"}, {"name", name}, {"bodyText", body}, {"language", "en"}, {"category", "MARKETING"}};
        const auto [status, made] = owner.call("POST", QStringLiteral("whatsapp-marketing/templates"), &draft);
        ASSERT_EQ(status, 200);
        // The id exists once the draft is stored, and both following routes need it: submit comes
        // first, then the decision on that submission.
        const QString id = QString::fromStdString(std::string(made.at("data").at("id").as_string()));
        post(owner, QStringLiteral("whatsapp-marketing/templates/%1/submit").arg(id), boost::json::value{{"businessId", "biz-demo-001"}});
        post(owner, QStringLiteral("test/whatsapp-templates/%1/decision").arg(id), boost::json::value{{"businessId", "biz-demo-001"}, {"decision", "APPROVED"}});
    }
    // The side menu entry counts as opened when the inbox tab button is visible, so a following
    // openTab has its buttons to click.
    void openWhatsAppMarketing()
    {
        ASSERT_NO_FATAL_FAILURE(openFromSideMenu(QStringLiteral("ID_BD_PARENT_MARKETING_AND_PROMOTION"), QStringLiteral("ID_BD_WHATSAPP_MARKETING"),
                                                 [&] { return shown(QStringLiteral("waNav_inbox")) != nullptr; }));
    }
    // `ready` names a widget that appears when the tab can be used. For the inbox that is the
    // first conversation row, so the wait covers the list's loading too.
    void openTab(const QString& key, const QString& ready)
    {
        click(QStringLiteral("waNav_") + key);
        ASSERT_TRUE(settleUntil([&] { return shown(ready) != nullptr; })) << key.toStdString() << ": " << toastText().toStdString();
    }
    // A label that is not on screen reads as an empty string, which lets settleUntil poll it
    // before it exists. An empty result therefore cannot tell a missing label from a blank one;
    // compare with expected text instead.
    QString label(const QString& name)
    {
        auto* l = shown<QLabel>(name);
        return l ? l->text() : QString();
    }
};

TEST_F(WaMarketingJourney, ACustomerMessageIsAnsweredNotedAssignedAndResolvedInTheInbox)
{
    // Declared up front for the 403 that the cashier's direct request brings about at the end of
    // this test.
    m_backend.expectRefusal({"GET", "whatsapp-marketing/conversations", 403, "a cashier asks directly"});

    e2e::SecondTill owner(m_backend.apiRoot());
    ASSERT_TRUE(owner.signIn(QStringLiteral("owner")));
    ASSERT_NO_FATAL_FAILURE(connect(owner));
    // Posted before the screen opens, so its first load already holds one unread conversation. The
    // name carries tags on purpose, for the plain-text check on the thread title.
    ASSERT_NO_FATAL_FAILURE(post(owner, QStringLiteral("test/whatsapp-inbound"),
                                 boost::json::value{{"businessId", "biz-demo-001"}, {"phone", "923017778899"}, {"name", "Sana <b>Malik</b>"},
                                                    {"body", "Is the grill open tonight?"}}));

    // The day is opened before signing in because the menus wait for the business day.
    ASSERT_NO_FATAL_FAILURE(openDay());
    signInAsDemo(QStringLiteral("owner"));
    ASSERT_NO_FATAL_FAILURE(openWhatsAppMarketing());
    EXPECT_EQ(route(), Routes::WHATSAPP_MARKETING_WEB);
    // The overview's figures are the back end's: one contact, opted in, one open chat.
    ASSERT_TRUE(settleUntil([&] { return label(QStringLiteral("waStatOpenChatsValue")) == QStringLiteral("1"); }));
    // Read without another wait, once the open chats figure has arrived. The one message counted
    // today is the customer's own.
    EXPECT_EQ(label(QStringLiteral("waStatContactsValue")), QStringLiteral("1"));
    EXPECT_EQ(label(QStringLiteral("waStatMessagesTodayValue")), QStringLiteral("1"));
    EXPECT_EQ(label(QStringLiteral("waConnectionChipText")), QStringLiteral("+92 300 0000000"));
    screenshot(QStringLiteral("journey_wa_overview"));

    ASSERT_NO_FATAL_FAILURE(openTab(QStringLiteral("inbox"), QStringLiteral("waConversation_0")));
    // Checked before the row is clicked, while the customer's message has not yet been opened.
    EXPECT_EQ(label(QStringLiteral("waConversationUnread_0")), QStringLiteral("1"));
    click(QStringLiteral("waConversation_0"));
    // Messages are numbered oldest first: the customer's is 0, the reply becomes 1 and the note 2,
    // the same order the back end returns further down.
    ASSERT_TRUE(settleUntil([&] { return label(QStringLiteral("waMessage_0Text")) == QStringLiteral("Is the grill open tonight?"); }));
    // A customer's name is shown as they typed it, never as markup.
    EXPECT_EQ(label(QStringLiteral("waThreadTitle")), QStringLiteral("Sana <b>Malik</b>"));
    // QLabel::text() returns the source string even when the label renders it as rich text, so the
    // comparison above would pass either way. The format is what proves the tags are not
    // interpreted.
    EXPECT_EQ(shown<QLabel>(QStringLiteral("waThreadTitle"))->textFormat(), Qt::PlainText);
    EXPECT_TRUE(label(QStringLiteral("waThreadSession")).startsWith(QStringLiteral("Session open")));

    typeInto(QStringLiteral("waReplyInput"), QStringLiteral("Yes, until 11 pm"));
    click(QStringLiteral("waReplySend"));
    ASSERT_TRUE(settleUntil([&] { return label(QStringLiteral("waMessage_1Text")) == QStringLiteral("Yes, until 11 pm"); })) << toastText().toStdString();
    auto out = outbox(owner);
    // One entry, the reply: the customer's inbound message is not in the outbox. The recipient
    // gains a plus sign, from 923017778899 as posted to +923017778899.
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].at("channel").as_string(), "whatsapp_api");
    EXPECT_EQ(out[0].at("to").as_string(), "+923017778899");
    EXPECT_EQ(out[0].at("text").as_string(), "Yes, until 11 pm");

    typeInto(QStringLiteral("waReplyInput"), QStringLiteral("Regular guest: offer the dessert"));
    click(QStringLiteral("waReplyNote"));
    // Waiting for the note to appear in the thread gives the next check its meaning: an outbox
    // count taken earlier could still be 1 simply because the note had not been handled.
    ASSERT_TRUE(settleUntil([&] { return label(QStringLiteral("waMessage_2Meta")).endsWith(QStringLiteral(" · note")); })) << toastText().toStdString();
    EXPECT_EQ(outbox(owner).size(), 1u) << "a note never reaches the customer";
    screenshot(QStringLiteral("journey_wa_inbox_thread"));
    setDarkLook(true);
    screenshot(QStringLiteral("journey_wa_inbox_thread_dark"));
    // The look is put back so that the steps after the dark screenshot run in the usual one.
    setDarkLook(false);

    click(QStringLiteral("waAssignMe"));
    ASSERT_TRUE(settleUntil([&] { return toastText().contains(QStringLiteral("Assigned to you")); })) << toastText().toStdString();
    // The toast shows what the screen claims; this reads who holds the conversation at the back
    // end.
    auto held = records(owner, QStringLiteral("whatsapp-marketing/conversations?status=open"));
    ASSERT_EQ(held.size(), 1u);
    EXPECT_EQ(held[0].at("assignedToName").as_string(), "Demo Owner");
    const std::string conversationId(held[0].at("id").as_string());
    const auto messages = records(owner, QStringLiteral("whatsapp-marketing/conversations/%1/messages").arg(QString::fromStdString(conversationId)));
    // Inbound message, reply and note: the note is stored with the conversation although it was
    // kept out of the outbox.
    ASSERT_EQ(messages.size(), 3u);
    EXPECT_EQ(messages[1].at("direction").as_string(), "outbound");
    EXPECT_EQ(messages[2].at("isNote").as_bool(), true);
    EXPECT_EQ(messages[2].at("body").as_string(), "Regular guest: offer the dessert");

    // Resolved under the "Open" filter: the thread closes and the list is empty.
    click(QStringLiteral("waResolve"));
    ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("waNoThread")) && shown(QStringLiteral("waNoConversations")); }));
    // The conversation has moved from one filter to the other, so it is gone from the open list
    // and still kept as resolved.
    EXPECT_TRUE(records(owner, QStringLiteral("whatsapp-marketing/conversations?status=open")).empty());
    EXPECT_EQ(records(owner, QStringLiteral("whatsapp-marketing/conversations?status=resolved")).size(), 1u);

    // A cashier holds no right to the inbox: the back end refuses their list.
    e2e::SecondTill cashier(m_backend.apiRoot());
    ASSERT_TRUE(cashier.signIn(QStringLiteral("cashier")));
    EXPECT_EQ(cashier.call("GET", QStringLiteral("whatsapp-marketing/conversations?businessId=") + kDemoBusiness).first, 403);
}

TEST_F(WaMarketingJourney, AContactJoinsASegmentThatReceivesABroadcastWithTheApprovedTemplate)
{
    e2e::SecondTill owner(m_backend.apiRoot());
    ASSERT_TRUE(owner.signIn(QStringLiteral("owner")));
    ASSERT_NO_FATAL_FAILURE(connect(owner));
    // Must be approved before the campaign is sent: the test leaves the template field empty and
    // expects this one to be picked.
    ASSERT_NO_FATAL_FAILURE(approvedTemplate(owner, "weekend_deal", "Two for one this weekend"));

    ASSERT_NO_FATAL_FAILURE(openDay());
    signInAsDemo(QStringLiteral("owner"));
    ASSERT_NO_FATAL_FAILURE(openWhatsAppMarketing());
    ASSERT_NO_FATAL_FAILURE(openTab(QStringLiteral("contacts"), QStringLiteral("waContactPhoneInput")));
    typeInto(QStringLiteral("waContactPhoneInput"), QStringLiteral("+92 301 555 1212"));
    typeInto(QStringLiteral("waContactNameInput"), QStringLiteral("Bilal"));
    click(QStringLiteral("waContactAdd"));
    ASSERT_TRUE(settleUntil([&] { return label(QStringLiteral("waContactName_0")) == QStringLiteral("Bilal"); })) << toastText().toStdString();
    // The typed "+92 301 555 1212" is listed as digits alone, 923015551212; the outbox later shows
    // the same number with a leading plus.
    EXPECT_EQ(label(QStringLiteral("waContactDetails_0")), QStringLiteral("923015551212 · opted-in"));
    typeInto(QStringLiteral("waSegmentNameInput"), QStringLiteral("Everyone"));
    click(QStringLiteral("waSegmentCreate"));
    // The number in brackets is the segment's size: no condition was entered, and the contact just
    // added is the one it holds.
    ASSERT_TRUE(settleUntil([&] { return label(QStringLiteral("waSegment_0")) == QStringLiteral("Everyone (1)"); })) << toastText().toStdString();
    screenshot(QStringLiteral("journey_wa_contacts"));

    ASSERT_NO_FATAL_FAILURE(openTab(QStringLiteral("campaigns"), QStringLiteral("waCampaignTitleInput")));
    // The title field can be there before the segment choice is, so the drop-down gets its own
    // wait.
    ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("waCampaignSegment")) != nullptr; }));
    typeInto(QStringLiteral("waCampaignTitleInput"), QStringLiteral("Weekend"));
    // The option rows are named by segment id, which the screen does not show, so the id is
    // fetched from the back end.
    const auto segments = records(owner, QStringLiteral("whatsapp-marketing/segments"));
    ASSERT_EQ(segments.size(), 1u);
    // The segment chosen in the "Segment" drop-down, which then reads its name.
    click(QStringLiteral("waCampaignSegmentInput"));
    click(QStringLiteral("selectOptionRow_") + QString::fromStdString(std::string(segments[0].at("id").as_string())));
    // Clicking the row marks the option; this button confirms it and the field then takes the
    // segment's name.
    click(QStringLiteral("selectOptionButton"));
    ASSERT_TRUE(settleUntil([&] {
        auto* chosen = shown<QLineEdit>(QStringLiteral("waCampaignSegmentInput"));
        return chosen && chosen->text() == QStringLiteral("Everyone");
    }));
    // The template left empty: the approved one listed is taken.
    click(QStringLiteral("waCampaignSend"));
    ASSERT_TRUE(settleUntil([&] { return toastText().contains(QStringLiteral("Campaign queued")); })) << toastText().toStdString();
    // Queued is not yet sent. The outbox is read after the campaign's row reports "sent",
    // otherwise it could still be empty.
    ASSERT_TRUE(settleUntil([&] { return label(QStringLiteral("waCampaignDetails_0")).startsWith(QStringLiteral("sent · weekend_deal")); }));
    EXPECT_TRUE(label(QStringLiteral("waCampaignDetails_0")).contains(QStringLiteral("sent 1/1")));
    EXPECT_TRUE(shown<QLineEdit>(QStringLiteral("waCampaignTitleInput"))->text().isEmpty());
    const auto out = outbox(owner);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].at("to").as_string(), "+923015551212");
    EXPECT_EQ(out[0].at("template").at("name").as_string(), "weekend_deal");
    // The text is the template's body, not the campaign title "Weekend".
    EXPECT_EQ(out[0].at("text").as_string(), "Two for one this weekend");
    screenshot(QStringLiteral("journey_wa_campaigns"));
    setDarkLook(true);
    screenshot(QStringLiteral("journey_wa_campaigns_dark"));
    setDarkLook(false);
}

TEST_F(WaMarketingJourney, AKeywordFlowIsActivatedAndTheNumberConnectedByHand)
{
    // No connect() here, unlike the other tests: the settings tab has to start without a number so
    // that it can be connected by hand.
    e2e::SecondTill owner(m_backend.apiRoot());
    ASSERT_TRUE(owner.signIn(QStringLiteral("owner")));
    ASSERT_NO_FATAL_FAILURE(openDay());
    signInAsDemo(QStringLiteral("owner"));
    ASSERT_NO_FATAL_FAILURE(openWhatsAppMarketing());

    ASSERT_NO_FATAL_FAILURE(openTab(QStringLiteral("automation"), QStringLiteral("waFlowNameInput")));
    typeInto(QStringLiteral("waFlowNameInput"), QStringLiteral("Menu bot"));
    typeInto(QStringLiteral("waFlowKeywordInput"), QStringLiteral("MENU"));
    click(QStringLiteral("waFlowCreate"));
    ASSERT_TRUE(settleUntil([&] { return toastText().contains(QStringLiteral("Flow created & activated")); })) << toastText().toStdString();
    // Just a name and a keyword were entered; the five nodes come with the created flow, and the
    // stored record must hold the same five.
    ASSERT_TRUE(settleUntil([&] { return label(QStringLiteral("waFlowDetails_0")) == QStringLiteral("keyword: MENU · active · 5 nodes"); }));
    const auto flows = records(owner, QStringLiteral("whatsapp-marketing/flows"));
    ASSERT_EQ(flows.size(), 1u);
    EXPECT_EQ(flows[0].at("active").as_bool(), true);
    EXPECT_EQ(flows[0].at("triggerValue").as_string(), "MENU");
    EXPECT_EQ(flows[0].at("nodes").as_array().size(), 5u);

    ASSERT_NO_FATAL_FAILURE(openTab(QStringLiteral("settings"), QStringLiteral("waConnectFacebook")));
    EXPECT_EQ(label(QStringLiteral("waSettingsTitle")), QStringLiteral("Connect WhatsApp"));
    // With Embedded Signup not configured, this button leads to the manual fields, and the token
    // field appearing is the sign that they are open.
    click(QStringLiteral("waConnectFacebook"));
    ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("waAccessTokenInput")) != nullptr; }));
    EXPECT_TRUE(toastText().contains(QStringLiteral("Embedded Signup not configured on server yet"))) << toastText().toStdString();
    auto* token = shown<QLineEdit>(QStringLiteral("waAccessTokenInput"));
    EXPECT_EQ(token->echoMode(), QLineEdit::Password);
    EXPECT_EQ(shown(QStringLiteral("waAccessTokenEye")), nullptr) << "the token has no eye to show it";
    typeInto(QStringLiteral("waAccessTokenInput"), QStringLiteral("EAAG-secret-1"));
    typeInto(QStringLiteral("waPhoneNumberIdInput"), QStringLiteral("10987"));
    typeInto(QStringLiteral("waDisplayNameInput"), QStringLiteral("Demo Grill"));
    click(QStringLiteral("waConnectManually"));
    ASSERT_TRUE(settleUntil([&] { return toastText().contains(QStringLiteral("WhatsApp connected")); })) << toastText().toStdString();
    ASSERT_TRUE(settleUntil([&] { return label(QStringLiteral("waSettingsTitle")) == QStringLiteral("WhatsApp Business API connected"); }));
    EXPECT_EQ(label(QStringLiteral("waNumberName_0")), QStringLiteral("Demo Grill"));
    // Connection state is taken from the back end, since the title and toast alone would not show
    // that the number was stored.
    const auto status = bootstrap(owner).at("whatsappStatus");
    EXPECT_EQ(status.at("connected").as_bool(), true);
    EXPECT_EQ(status.at("phoneNumberId").as_string(), "10987");
    // The whole reply is searched as text, so the token would be found under whatever key it came
    // back.
    EXPECT_EQ(boost::json::serialize(bootstrap(owner)).find("EAAG-secret-1"), std::string::npos);
    // Looked up again instead of reusing `token`, since the form may have been rebuilt after
    // connecting and the earlier pointer could be stale.
    auto* after = shown<QLineEdit>(QStringLiteral("waAccessTokenInput"));
    ASSERT_NE(after, nullptr);
    EXPECT_TRUE(after->text().isEmpty()) << "the token leaves the field once connected";
    // The back end's output lines are joined and searched too, so a token printed there would fail
    // the test.
    EXPECT_FALSE(m_backend.lines().join(u'\n').contains(QStringLiteral("EAAG-secret-1")));
    screenshot(QStringLiteral("journey_wa_settings"));
    setDarkLook(true);
    screenshot(QStringLiteral("journey_wa_settings_dark"));
    setDarkLook(false);
}

} // namespace wa_marketing_journey
