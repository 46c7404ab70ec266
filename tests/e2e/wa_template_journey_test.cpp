// A WhatsApp template is used only once Meta has approved it, in the whole program against the
// local back end: Marketing → WhatsApp Marketing, a draft typed and saved, then submitted (the
// back end holds it pending). A WhatsApp API campaign with it from Customer Reach is refused by
// the back end, the refusal is said on screen and the outbox stays empty. Meta's approval (given
// through the stand-in's test control) shows when the tab is opened again, and the same campaign is then
// accepted: the outbox holds one WhatsApp message carrying the template's name and text.
#include "e2e/program_journey.h"

#include <QtGui/QAction>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPlainTextEdit>

namespace wa_template_journey {

class WaTemplateJourney : public journey::ProgramJourney {
protected:
    WaTemplateJourney() : ProgramJourney(testsupport::LocalBackend::Options{.testControls = true}) {}

    boost::json::array outbox(e2e::SecondTill& owner)
    {
        const auto [status, out] = owner.call("GET", QStringLiteral("test/message-outbox?businessId=") + kDemoBusiness);
        EXPECT_EQ(status, 200);
        return out.at("data").at("records").as_array();
    }
    boost::json::array templates(e2e::SecondTill& owner)
    {
        const auto [status, out] = owner.call("GET", QStringLiteral("whatsapp-marketing/templates?businessId=") + kDemoBusiness);
        EXPECT_EQ(status, 200);
        return out.at("data").at("records").as_array();
    }
    void openWhatsAppMarketing()
    {
        ASSERT_NO_FATAL_FAILURE(openFromSideMenu(QStringLiteral("ID_BD_PARENT_MARKETING_AND_PROMOTION"), QStringLiteral("ID_BD_WHATSAPP_MARKETING"),
                                                 [&] { return shown(QStringLiteral("waNav_templates")) != nullptr; }));
        // Opening the tab, again when it is shown, reads the templates afresh.
        click(QStringLiteral("waNav_templates"));
        ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("waTemplateDraftNameInput")) != nullptr; }));
    }
    // Customer Reach → the group's new campaign over the WhatsApp API with `templateName`, sent.
    void sendWhatsAppCampaign(const QString& templateName)
    {
        ASSERT_NO_FATAL_FAILURE(openFromSideMenu(QStringLiteral("ID_BD_PARENT_MARKETING_AND_PROMOTION"), QStringLiteral("ID_BD_CUSTOMER_REACH"),
                                                 [&] { return shown(QStringLiteral("customerReachGroupMore_0")) != nullptr; }));
        // "New campaign" in the group card's menu: the three dots, then the entry.
        click(QStringLiteral("customerReachGroupMore_0"));
        QWidget* dots = shown(QStringLiteral("customerReachGroupMore_0"));
        ASSERT_NE(dots, nullptr);
        auto* menu = dots->findChild<QMenu*>();
        ASSERT_TRUE(menu && menu->isVisible()) << "the dots open the menu";
        QAction* compose = menu->findChild<QAction*>(QStringLiteral("customerReachGroupCampaign_0"));
        ASSERT_NE(compose, nullptr);
        menu->close();
        compose->trigger();
        settle();
        ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("customerReachMessageInput")) != nullptr; }));
        typeInto(QStringLiteral("customerReachCampaignTitleInput"), QStringLiteral("Friday offer"));
        auto* message = shown<QPlainTextEdit>(QStringLiteral("customerReachMessageInput"));
        message->setFocus();
        QTest::keyClicks(message, QStringLiteral("Two for one"));
        // The chip is offered once the connection has been read.
        ASSERT_TRUE(settleUntil([&] {
            QWidget* chip = shown(QStringLiteral("customerReachChannel_whatsapp_api"));
            return chip && chip->isEnabled();
        }));
        click(QStringLiteral("customerReachChannel_whatsapp_api"));
        ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("customerReachTemplateNameInput")) != nullptr; }));
        typeInto(QStringLiteral("customerReachTemplateNameInput"), templateName);
        click(QStringLiteral("customerReachSubmit"));
    }
};

TEST_F(WaTemplateJourney, ATemplateIsSentOnlyOnceMetaHasApprovedIt)
{
    m_backend.expectRefusal({"POST", "customer-reach/campaigns", 422, "a template not approved yet"});
    m_backend.expectRefusal({"GET", "whatsapp-marketing/templates", 403, "a cashier asks directly"});

    // The setting: a connected WhatsApp number and a group of one customer, as Customer Reach makes them.
    e2e::SecondTill owner(m_backend.apiRoot());
    ASSERT_TRUE(owner.signIn(QStringLiteral("owner")));
    const boost::json::value connect{{"businessId", "biz-demo-001"}, {"accessToken", "local-token"}, {"phoneNumberId", "10987"},
                                     {"wabaId", "555"}, {"displayPhone", ""}, {"displayName", ""}, {"defaultTemplateName", ""},
                                     {"defaultTemplateLanguage", "en"}};
    ASSERT_EQ(owner.call("POST", QStringLiteral("customer-reach/whatsapp/connect"), &connect).first, 200);
    const boost::json::value customer{{"businessId", "biz-demo-001"}, {"name", "Sana Malik"}, {"phoneNo", "+92 301 7778899"}};
    const auto [customerStatus, made] = owner.call("POST", QStringLiteral("customers"), &customer);
    ASSERT_EQ(customerStatus, 200) << boost::json::serialize(made);
    const boost::json::value group{{"businessId", "biz-demo-001"}, {"name", "Regulars"}, {"description", ""},
                                   {"customerIds", boost::json::array{made.at("data").at("id")}}};
    ASSERT_EQ(owner.call("POST", QStringLiteral("customer-reach/groups"), &group).first, 200);

    ASSERT_NO_FATAL_FAILURE(openDay()); // the menus wait for the business day
    signInAsDemo(QStringLiteral("owner"));
    ASSERT_NO_FATAL_FAILURE(openWhatsAppMarketing());
    EXPECT_EQ(route(), Routes::WHATSAPP_MARKETING_WEB);

    // A draft, saved and then submitted for review.
    typeInto(QStringLiteral("waTemplateDraftNameInput"), QStringLiteral("friday_offer"));
    auto* body = shown<QPlainTextEdit>(QStringLiteral("waTemplateDraftBodyInput"));
    ASSERT_NE(body, nullptr);
    body->setFocus();
    QTest::keyClicks(body, QStringLiteral("Friday: two for one on every pizza"));
    settle();
    click(QStringLiteral("waTemplateSaveDraft"));
    ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("waTemplateSubmit_0")) != nullptr; })) << toastText().toStdString();
    EXPECT_EQ(shown<QLabel>(QStringLiteral("waTemplateName_0"))->text(), QStringLiteral("friday_offer"));
    click(QStringLiteral("waTemplateSubmit_0"));
    ASSERT_TRUE(settleUntil([&] { return toastText().contains(QStringLiteral("Submitted for Meta approval")); })) << toastText().toStdString();
    ASSERT_TRUE(settleUntil([&] {
        auto* details = shown<QLabel>(QStringLiteral("waTemplateDetails_0"));
        return details && details->text().contains(QStringLiteral("PENDING")) && !shown(QStringLiteral("waTemplateSubmit_0"));
    }));
    screenshot(QStringLiteral("journey_wa_templates_pending"));
    setDarkLook(true);
    screenshot(QStringLiteral("journey_wa_templates_pending_dark"));
    setDarkLook(false);
    auto held = templates(owner);
    ASSERT_EQ(held.size(), 1u);
    EXPECT_EQ(held[0].at("status").as_string(), "PENDING");
    EXPECT_EQ(held[0].at("bodyText").as_string(), "Friday: two for one on every pizza");
    EXPECT_EQ(held[0].at("category").as_string(), "MARKETING");
    const std::string templateId(held[0].at("id").as_string());

    // Pending: the campaign is refused, the refusal shows and nothing reaches the outbox.
    ASSERT_NO_FATAL_FAILURE(sendWhatsAppCampaign(QStringLiteral("friday_offer")));
    ASSERT_TRUE(settleUntil([&] { return toastText().contains(QStringLiteral("Only an approved template can be sent")); }))
        << toastText().toStdString();
    EXPECT_TRUE(backendSaw(QStringLiteral("REQ POST /api/v1/customer-reach/campaigns 422")));
    EXPECT_TRUE(outbox(owner).empty());

    // Meta approves it; the list shows it when the tab is opened again, with no Submit any more.
    const boost::json::value approve{{"businessId", "biz-demo-001"}, {"decision", "APPROVED"}};
    ASSERT_EQ(owner.call("POST", QStringLiteral("test/whatsapp-templates/%1/decision").arg(QString::fromStdString(templateId)), &approve).first, 200);
    ASSERT_NO_FATAL_FAILURE(openWhatsAppMarketing());
    ASSERT_TRUE(settleUntil([&] {
        auto* details = shown<QLabel>(QStringLiteral("waTemplateDetails_0"));
        return details && details->text().contains(QStringLiteral("APPROVED"));
    }));
    EXPECT_EQ(shown(QStringLiteral("waTemplateSubmit_0")), nullptr);
    screenshot(QStringLiteral("journey_wa_templates_approved"));

    // Approved: the same campaign is accepted and its message carries the template.
    ASSERT_NO_FATAL_FAILURE(sendWhatsAppCampaign(QStringLiteral("friday_offer")));
    ASSERT_TRUE(settleUntil([&] { return backendSaw(QStringLiteral("REQ POST /api/v1/customer-reach/campaigns 200")); })) << toastText().toStdString();
    const auto out = outbox(owner);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].at("channel").as_string(), "whatsapp_api");
    EXPECT_EQ(out[0].at("to").as_string(), "+923017778899");
    EXPECT_EQ(out[0].at("template").at("name").as_string(), "friday_offer");
    EXPECT_EQ(out[0].at("template").at("language").as_string(), "en");
    EXPECT_EQ(out[0].at("template").at("bodyText").as_string(), "Friday: two for one on every pizza");

    // A cashier holds no right to the templates: the back end refuses their list.
    e2e::SecondTill cashier(m_backend.apiRoot());
    ASSERT_TRUE(cashier.signIn(QStringLiteral("cashier")));
    EXPECT_EQ(cashier.call("GET", QStringLiteral("whatsapp-marketing/templates?businessId=") + kDemoBusiness).first, 403);
}

} // namespace wa_template_journey
