// The owner reaches a group of customers with a scheduled campaign, in the whole program against
// the local back end: Marketing → Customer Reach opens with no groups and no channel banner; the
// header's add icon opens the editor, "Add customers" the real picker, where two customers of the
// business are ticked (one named like markup); the saved group is listed with its 2 members under
// the banner. "New campaign" in the card's menu composes an offer with a bold word typed through
// the editor's toolbar over a selection, "Schedule" and the real date and time pickers: a time
// earlier today is refused by the program and, asked directly, by the back end; tomorrow at 10:00
// is accepted and shown to the millisecond. The back end's outbox holds one scheduled SMS per
// customer, due at the chosen time, with the name filled in; the campaign's e-mail form keeps the
// typed "<" as text, and nothing was sent yet.
#include "e2e/customers_journey.h"
#include "e2e/kit_picker_clicks.h"
#include "app/theme/theme_tokens.h"
#include "e2e/program_journey.h"

#include "app/custom_widgets/fields/simple_rich_text_editor.h"
#include "app/core/services/image_storage_service.h"
#include "support/overlay_host_probe.h"

#include <QtCore/QTimeZone>
#include <QtGui/QAction>
#include <QtWidgets/QCalendarWidget>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QSpinBox>

namespace customer_reach_journey {

class CustomerReachJourney : public journey::ProgramJourney {
protected:
    CustomerReachJourney() : ProgramJourney(testsupport::LocalBackend::Options{.testControls = true}) {}

    // What the picker clicks settle the program's events through.
    struct Settling {
        CustomerReachJourney* journey;
        void settle() { journey->settle(); }
    };
    Settling settling{this};

    // A customer of the demo business, made through the back end as the customers screen would.
    std::string addCustomer(e2e::SecondTill& owner, const char* name, const char* phone)
    {
        const boost::json::value body{{"businessId", "biz-demo-001"}, {"name", name}, {"phoneNo", phone}};
        const auto [status, made] = owner.call("POST", QStringLiteral("customers"), &body);
        EXPECT_EQ(status, 200) << boost::json::serialize(made);
        boost::system::error_code missing;
        const auto* id = made.find_pointer("/data/id", missing);
        return id && id->is_string() ? std::string(id->get_string()) : std::string();
    }
    // An entry of a group card's menu chosen as a person would: the three dots, then the entry.
    void chooseFromCardMenu(const QString& dots, const QString& entry)
    {
        click(dots);
        QWidget* button = shown(dots);
        ASSERT_NE(button, nullptr);
        auto* menu = button->findChild<QMenu*>();
        ASSERT_TRUE(menu && menu->isVisible()) << "the dots open the menu";
        QAction* action = menu->findChild<QAction*>(entry);
        ASSERT_NE(action, nullptr) << entry.toStdString();
        menu->close();
        action->trigger();
        settle();
    }
    // The date picker answered with `day`, then the time picker with `time`.
    void answerSchedule(QDate day, QTime time)
    {
        QCalendarWidget* calendar = nullptr;
        ASSERT_TRUE(settleUntil(
            [&] { return (calendar = static_cast<QCalendarWidget*>(shownAnywhere(QStringLiteral("datePickerCalendar")))); }));
        calendar->setSelectedDate(day);
        click(shownAnywhere(QStringLiteral("datePickerOk")));
        QSpinBox* hour = nullptr;
        ASSERT_TRUE(
            settleUntil([&] { return (hour = static_cast<QSpinBox*>(shownAnywhere(QStringLiteral("timePickerHour")))); }));
        hour->setValue(time.hour());
        static_cast<QSpinBox*>(shownAnywhere(QStringLiteral("timePickerMinute")))->setValue(time.minute());
        click(shownAnywhere(QStringLiteral("timePickerOk")));
        ASSERT_TRUE(settleUntil([&] { return shownAnywhere(QStringLiteral("timePickerOk")) == nullptr; }));
    }
};

TEST_F(CustomerReachJourney, AGroupPickedFromTheCustomersReceivesAScheduledCampaignAndAPastTimeIsRefused)
{
    m_backend.expectRefusal({"POST", "customer-reach/campaigns", 422, "a time in the past, asked directly"});
    m_backend.expectRefusal({"GET", "customer-reach/groups", 403, "a cashier asks directly"});

    e2e::SecondTill owner(m_backend.apiRoot());
    ASSERT_TRUE(owner.signIn(QStringLiteral("owner")));
    const std::string bilal = addCustomer(owner, "<b>Bilal</b>", "+92 300 4445566");
    const std::string sana = addCustomer(owner, "Sana Malik", "+92 301 7778899");
    ASSERT_FALSE(bilal.empty());

    ASSERT_NO_FATAL_FAILURE(openDay()); // the menus wait for the business day
    signInAsDemo(QStringLiteral("owner"));
    ASSERT_NO_FATAL_FAILURE(openFromSideMenu(QStringLiteral("ID_BD_PARENT_MARKETING_AND_PROMOTION"),
                                             QStringLiteral("ID_BD_CUSTOMER_REACH"),
                                             [&] { return shown(QStringLiteral("customerReachNoGroups")) != nullptr; }));
    EXPECT_EQ(route(), Routes::CUSTOMER_REACH_WEB);
    // With no group there is nothing for the channel banner to stand over.
    EXPECT_EQ(shown(QStringLiteral("customerReachChannelBanner")), nullptr);
    // The page's title keeps room under the program's top bar, as its form pages do.
    {
        QWidget* title = shown(QStringLiteral("customerReachGroupsTitle"));
        QWidget* page = shown(QStringLiteral("customerReachGroupsPage"));
        ASSERT_TRUE(title && page) << "title " << bool(title) << " page " << bool(page);
        EXPECT_GE(title->mapTo(page, QPoint(0, 0)).y(), theme::space::xxl);
    }
    screenshot(QStringLiteral("journey_customer_reach_empty"));

    // A group of two customers picked in the real picker.
    click(QStringLiteral("customerReachNewGroup"));
    ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("customerReachGroupName")) != nullptr; }));
    typeInto(QStringLiteral("customerReachGroupNameInput"), QStringLiteral("Friday regulars"));
    click(QStringLiteral("customerReachAddCustomers"));
    const QString picker = QStringLiteral("customerReachPicker");
    ASSERT_TRUE(e2e::clickPickerRow(settling, picker, QString::fromStdString(bilal)));
    ASSERT_TRUE(e2e::clickPickerRow(settling, picker, QString::fromStdString(sana)));
    screenshot(QStringLiteral("journey_customer_reach_picker"));
    ASSERT_TRUE(e2e::clickInPicker(settling, picker, QStringLiteral("pickSelect")));
    ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("customerReachMember_1")) != nullptr; }));
    screenshot(QStringLiteral("journey_customer_reach_group"));
    click(QStringLiteral("customerReachSaveGroup"));
    ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("customerReachGroup_0")) != nullptr; }))
        << toastText().toStdString();
    ASSERT_TRUE(settleUntil([&] {
        auto* banner = shown<QLabel>(QStringLiteral("customerReachChannelBannerText"));
        return banner && banner->text() == QStringLiteral("Auto bulk: SMS · Email · WhatsApp Manual always available");
    }));
    EXPECT_EQ(shown<QLabel>(QStringLiteral("customerReachGroupSummary_0"))->text(), QStringLiteral("2 members · No description"));
    screenshot(QStringLiteral("journey_customer_reach_groups"));

    const auto [groupsStatus, groups] = owner.call("GET", QStringLiteral("customer-reach/groups?businessId=") + kDemoBusiness);
    ASSERT_EQ(groupsStatus, 200);
    const auto& records = groups.at("data").at("records").as_array();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].at("name").as_string(), "Friday regulars");
    std::set<std::string> members;
    for (const auto& id : records[0].at("customerIds").as_array())
        members.insert(std::string(id.as_string()));
    EXPECT_EQ(members, (std::set<std::string>{bilal, sana}));

    // The campaign: a title, a message with a bold word from the toolbar, SMS, scheduled; opened
    // from the card's menu.
    ASSERT_NO_FATAL_FAILURE(chooseFromCardMenu(QStringLiteral("customerReachGroupMore_0"), QStringLiteral("customerReachGroupCampaign_0")));
    ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("customerReachMessageInput")) != nullptr; }));
    typeInto(QStringLiteral("customerReachCampaignTitleInput"), QStringLiteral("Friday offer"));
    auto* message = shown<QPlainTextEdit>(QStringLiteral("customerReachMessageInput"));
    message->setFocus();
    QTest::keyClicks(message, QStringLiteral("Hi {{name}}, 20% off"));
    for (int i = 0; i < 7; ++i)
        QTest::keyClick(message, Qt::Key_Left, Qt::ShiftModifier); // "20% off" selected
    click(QStringLiteral("customerReachMessageBold"));
    message->moveCursor(QTextCursor::End);
    QTest::keyClicks(message, QStringLiteral(" when you spend < Rs. 2000"));
    settle();
    EXPECT_EQ(message->toPlainText(), QStringLiteral("Hi {{name}}, <b>20% off</b> when you spend < Rs. 2000"));
    click(QStringLiteral("customerReachSendMode_schedule"));
    ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("customerReachSchedule")) != nullptr; }));

    // The times are picked on the business's clock (Karachi, UTC+5), whatever zone this computer
    // keeps. Earlier today: the program sends it as picked and tells the back end's refusal.
    const QTimeZone karachi(5 * 3600);
    const QDate today = m_clock->now().toTimeZone(karachi).date();
    click(QStringLiteral("customerReachSchedule"));
    ASSERT_NO_FATAL_FAILURE(answerSchedule(today, QTime(0, 0)));
    click(QStringLiteral("customerReachSubmit"));
    ASSERT_TRUE(settleUntil([&] {
        return toastText().contains(QStringLiteral("The schedule time has passed. Pick a time in the future."));
    })) << toastText().toStdString();
    EXPECT_TRUE(backendSaw(QStringLiteral("REQ POST /api/v1/customer-reach/campaigns 422")));
    EXPECT_TRUE(shown(QStringLiteral("customerReachSubmit")) != nullptr) << "the compose page stays with its inputs";
    // And the back end refuses the same time asked directly.
    const boost::json::value past{
        {"businessId", "biz-demo-001"},
        {"groupId", records[0].at("id")},
        {"title", "Late"},
        {"messageHtml", "<p>x</p>"},
        {"messagePlain", "x"},
        {"channel", "sms"},
        {"sendMode", "schedule"},
        {"scheduledAt", QDateTime(today, QTime(0, 0), karachi).toUTC().toString(Qt::ISODateWithMs).toStdString()}};
    const auto [pastStatus, pastReply] = owner.call("POST", QStringLiteral("customer-reach/campaigns"), &past);
    EXPECT_EQ(pastStatus, 422);
    EXPECT_EQ(pastReply.at("error").at("code").as_string(), "SCHEDULE_IN_PAST");

    // Tomorrow at 10:00 is taken.
    click(QStringLiteral("customerReachSchedule"));
    const QDateTime at(today.addDays(1), QTime(10, 0), karachi);
    ASSERT_NO_FATAL_FAILURE(answerSchedule(at.date(), at.time()));
    ASSERT_TRUE(settleUntil([&] {
        auto* row = shown<QPushButton>(QStringLiteral("customerReachSchedule"));
        // The business's wall-clock time to the millisecond.
        return row && row->text() == at.date().toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 10:00:00.000");
    }));
    // The send-mode chips, the chosen time and the send button stand apart, one under the other.
    {
        QWidget* previous = nullptr;
        for (const char* name : {"customerReachSendMode", "customerReachSchedule", "customerReachSubmit"}) {
            QWidget* part = shown(QString::fromLatin1(name));
            ASSERT_NE(part, nullptr) << name;
            if (previous) {
                const int gap = part->mapTo(part->window(), QPoint(0, 0)).y()
                                - previous->mapTo(previous->window(), QPoint(0, previous->height())).y();
                EXPECT_GE(gap, theme::space::m) << name << " stands " << gap << " px under the part above it";
            }
            previous = part;
        }
    }
    screenshot(QStringLiteral("journey_customer_reach_compose"));
    setDarkLook(true);
    screenshot(QStringLiteral("journey_customer_reach_compose_dark"));
    setDarkLook(false);
    click(QStringLiteral("customerReachSubmit"));
    ASSERT_TRUE(settleUntil([&] { return toastText().contains(QStringLiteral("Campaign scheduled")); }))
        << toastText().toStdString();
    ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("customerReachGroup_0")) != nullptr; }));
    // The toast still showing keeps its place at the top as the list comes under it; once it has
    // gone, the page's WhatsApp Business and + New group take a press.
    expectTheToastAtItsPlace();
    screenshot(QStringLiteral("journey_customer_reach_scheduled_toast"));
    expectInReachOnceTheToastIsGone(
        {shown(QStringLiteral("customerReachWhatsappSettings")), shown(QStringLiteral("customerReachNewGroup"))});

    // What the back end's outbox holds: one SMS per customer, scheduled for that time, nothing sent.
    const auto [outStatus, out] = owner.call("GET", QStringLiteral("test/message-outbox?businessId=") + kDemoBusiness);
    ASSERT_EQ(outStatus, 200);
    std::map<std::string, boost::json::object> byPhone;
    for (const auto& m : out.at("data").at("records").as_array())
        byPhone[std::string(m.at("to").as_string())] = m.as_object();
    ASSERT_EQ(byPhone.size(), 2u);
    const std::string due = at.toUTC().toString(Qt::ISODateWithMs).toStdString();
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"+923004445566", "Hi <b>Bilal</b>, 20% off when you spend < Rs. 2000"},
        {"+923017778899", "Hi Sana Malik, 20% off when you spend < Rs. 2000"}};
    for (const auto& [phone, text] : expected) {
        ASSERT_EQ(byPhone.count(phone), 1u) << phone;
        const auto& m = byPhone.at(phone);
        EXPECT_EQ(m.at("channel").as_string(), "sms") << phone;
        EXPECT_EQ(m.at("state").as_string(), "scheduled") << phone;
        EXPECT_EQ(m.at("sendAt").as_string(), due) << phone;
        EXPECT_EQ(m.at("text").as_string(), text) << phone;
    }
    // The campaign's markup keeps the bold word and the typed "<" as text.
    const auto [campaignsStatus, campaigns] = owner.call(
        "GET",
        QStringLiteral("customer-reach/campaigns/%1?businessId=%2&view=status")
            .arg(QString::fromStdString(std::string(byPhone.begin()->second.at("campaignId").as_string())), kDemoBusiness));
    ASSERT_EQ(campaignsStatus, 200);
    EXPECT_EQ(campaigns.at("data").at("messageHtml").as_string(),
              "<p>Hi {{name}}, <b>20% off</b> when you spend &lt; Rs. 2000</p>");
    EXPECT_EQ(campaigns.at("data").at("status").as_string(), "scheduled");
    EXPECT_EQ(m_backend.lines().filter(QStringLiteral("REQ POST /api/v1/customer-reach/campaigns 200")).size(), 1);

    // A cashier holds no right to customer reach: the back end refuses its groups.
    e2e::SecondTill cashier(m_backend.apiRoot());
    ASSERT_TRUE(cashier.signIn(QStringLiteral("cashier")));
    EXPECT_EQ(cashier.call("GET", QStringLiteral("customer-reach/groups?businessId=") + kDemoBusiness).first, 403);
}

// A campaign's picture through the real file dialog: a file that is no picture and a picture over
// 5 MB are refused before anything is sent, a PNG is stored in the business's campaign folder,
// and the campaign sent goes out with that picture's address.
class CustomerReachImageJourney : public journey::CustomersJourney {
protected:
    CustomerReachImageJourney() : CustomersJourney(testsupport::LocalBackend::Options{.testControls = true}) {}
};

TEST_F(CustomerReachImageJourney, APictureIsCheckedThenStoredAndTheCampaignCarriesIt)
{
    e2e::SecondTill owner(m_backend.apiRoot());
    ASSERT_TRUE(owner.signIn(QStringLiteral("owner")));
    const boost::json::value customer{{"businessId", "biz-demo-001"}, {"name", "Sana Malik"}, {"phoneNo", "+92 301 7778899"}};
    const auto [customerStatus, made] = owner.call("POST", QStringLiteral("customers"), &customer);
    ASSERT_EQ(customerStatus, 200);
    const boost::json::value group{{"businessId", "biz-demo-001"},
                                   {"name", "Regulars"},
                                   {"description", ""},
                                   {"customerIds", boost::json::array{made.at("data").at("id")}}};
    ASSERT_EQ(owner.call("POST", QStringLiteral("customer-reach/groups"), &group).first, 200);
    const QString notes = m_dir.filePath(QStringLiteral("notes.txt"));
    {
        QFile f(notes);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("not a picture");
    }
    const QString big = writePicture(QStringLiteral("big.png"), Qt::red);
    {
        QFile f(big);
        ASSERT_TRUE(f.open(QIODevice::Append));
        f.write(QByteArray(ImageStorageService::kMaxImageBytes, '\0'));
    }
    const QString offer = writePicture(QStringLiteral("offer.png"), QColor(0x25, 0xD3, 0x66));

    ASSERT_NO_FATAL_FAILURE(openDay());
    signInAsDemo(QStringLiteral("owner"));
    ASSERT_NO_FATAL_FAILURE(openFromSideMenu(QStringLiteral("ID_BD_PARENT_MARKETING_AND_PROMOTION"),
                                             QStringLiteral("ID_BD_CUSTOMER_REACH"),
                                             [&] { return shown(QStringLiteral("customerReachGroupMore_0")) != nullptr; }));
    // A tap on the group's card composes a campaign for it.
    click(QStringLiteral("customerReachGroupOpen_0"));
    ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("customerReachAddImage")) != nullptr; }));

    struct Pick {
        const char* name;
        QString path;
    };
    // A file that is no picture goes to the image store, which refuses it; one larger than the
    // store takes is refused by the upload before anything is sent. Either way the compose page
    // says nothing of it and shows no picture added.
    m_backend.expectRefusal({"POST", "uploads/image", 415, "a file that is no picture"});
    const Pick refused[] = {{"no picture", notes}, {"larger than the store takes", big}};
    for (const Pick& pick : refused) {
        click(QStringLiteral("customerReachAddImage"));
        ASSERT_NO_FATAL_FAILURE(answerPictureDialog(pick.path)) << pick.name;
        settle(std::chrono::milliseconds(300));
        EXPECT_FALSE(toastText().contains(QStringLiteral("Image upload failed"))) << pick.name << ": " << toastText().toStdString();
        EXPECT_EQ(shown(QStringLiteral("customerReachImageAdded")), nullptr) << pick.name;
    }
    const QStringList uploads = m_backend.lines().filter(QStringLiteral("REQ POST /api/v1/uploads/image"));
    ASSERT_EQ(uploads.size(), 1) << "the file larger than the store takes is never sent";
    EXPECT_TRUE(uploads.front().contains(QStringLiteral(" 415"))) << uploads.front().toStdString();

    click(QStringLiteral("customerReachAddImage"));
    ASSERT_NO_FATAL_FAILURE(answerPictureDialog(offer));
    ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("customerReachImageAdded")) != nullptr; }))
        << toastText().toStdString();
    EXPECT_TRUE(backendSaw(QStringLiteral("REQ POST /api/v1/uploads/image 200")));

    typeInto(QStringLiteral("customerReachCampaignTitleInput"), QStringLiteral("Green week"));
    auto* message = shown<QPlainTextEdit>(QStringLiteral("customerReachMessageInput"));
    message->setFocus();
    QTest::keyClicks(message, QStringLiteral("Fresh salads all week"));
    settle();
    click(QStringLiteral("customerReachSubmit"));
    ASSERT_TRUE(settleUntil([&] { return backendSaw(QStringLiteral("REQ POST /api/v1/customer-reach/campaigns 200")); }))
        << toastText().toStdString();
    const auto [outStatus, out] = owner.call("GET", QStringLiteral("test/message-outbox?businessId=") + kDemoBusiness);
    ASSERT_EQ(outStatus, 200);
    const auto& sent = out.at("data").at("records").as_array();
    ASSERT_EQ(sent.size(), 1u);
    const QString campaignId = QString::fromStdString(std::string(sent[0].at("campaignId").as_string()));
    const auto [campaignStatus, campaign] =
        owner.call("GET", QStringLiteral("customer-reach/campaigns/%1?businessId=%2&view=status").arg(campaignId, kDemoBusiness));
    ASSERT_EQ(campaignStatus, 200);
    const std::string imageUrl(campaign.at("data").at("imageUrl").as_string());
    EXPECT_NE(imageUrl.find("biz-demo-001/customerReachImages/"), std::string::npos) << imageUrl;
    EXPECT_EQ(imageUrl.find("offer"), std::string::npos) << "nothing of the file's own name is kept: " << imageUrl;
}

} // namespace customer_reach_journey
