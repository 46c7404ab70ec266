// The owner reaches customer reach and WhatsApp marketing from the program's own menus in both
// layouts: on the phone from the phone menu (the phone routes), on the desktop from the side
// menu; every WhatsApp marketing tab opens and shows what it loaded from the local back end. Each
// page is saved in the light and the dark look.
#include "app/core/constants/routes.h"
#include "app/custom_widgets/layout/web_shell_spacing.h"
#include "app/shell/frame/phone_menu_button.h"
#include "e2e/customers_journey.h"
#include "e2e/kit_picker_clicks.h"

#include <QtGui/QAction>
#include <QtWidgets/QMenu>

namespace marketing_screens_journey {

struct WaTabReady {
    const char* key;
    const char* ready; // what the tab shows once it is open
};
const WaTabReady kWaTabs[] = {
    {"overview", "waOverview"}, {"inbox", "waInbox"},           {"contacts", "waContactAdd"},   {"campaigns", "waCampaignSend"},
    {"templates", "waTemplateSaveDraft"}, {"automation", "waFlowCreate"}, {"settings", "waConnectFacebook"},
};

class MarketingScreensJourney : public journey::CustomersJourney {
protected:
    // What the picker clicks settle the program's events through.
    struct Settling {
        MarketingScreensJourney* journey;
        void settle() { journey->settle(); }
    };
    Settling settling{this};
    void bothLooks(const QString& name)
    {
        screenshot(name + QStringLiteral("_light"));
        setDarkLook(true);
        screenshot(name + QStringLiteral("_dark"));
        setDarkLook(false);
    }
    void walkWaTabs(const QString& prefix)
    {
        for (const WaTabReady& tab : kWaTabs) {
            const QString key = QString::fromLatin1(tab.key);
            click(QStringLiteral("waNav_") + key);
            ASSERT_TRUE(settleUntil([&] { return shown(QString::fromLatin1(tab.ready)) != nullptr; }))
                << tab.key << ": " << toastText().toStdString();
            EXPECT_TRUE(toastText().isEmpty()) << tab.key << ": " << toastText().toStdString();
            bothLooks(prefix + key);
        }
    }
};

class MarketingPhoneScreensJourney : public MarketingScreensJourney {
protected:
    MarketingPhoneScreensJourney() { m_phoneLayout = true; }
};

TEST_F(MarketingPhoneScreensJourney, CustomerReachAndEveryWhatsAppTabOpenFromThePhoneMenu)
{
    ASSERT_NO_FATAL_FAILURE(openDay());
    m_window->usePhoneFrame();
    signInAsDemo(QStringLiteral("owner"));

    ASSERT_NO_FATAL_FAILURE(openFromPhoneMenu(QStringLiteral("ID_BD_CUSTOMER_REACH")));
    ASSERT_TRUE(settleUntil([&] { return route() == Routes::CUSTOMER_REACH && shown(QStringLiteral("customerReachNoGroups")); }))
        << route().toStdString() << " " << toastText().toStdString();
    // With no group there is nothing for the channel banner to stand over.
    EXPECT_EQ(shown(QStringLiteral("customerReachChannelBanner")), nullptr);
    // No shell frames the phone's page: its actions keep their room from the edges.
    {
        QWidget* page = shown(QStringLiteral("customerReachGroupsPage"));
        ASSERT_NE(page, nullptr);
        for (const char* name : {"customerReachWhatsappSettings", "customerReachNewGroup", "customerReachGroupsTitle"}) {
            QWidget* part = shown(QString::fromLatin1(name));
            ASSERT_NE(part, nullptr) << name;
            const QRect placed(part->mapTo(page, QPoint()), part->size());
            EXPECT_GE(placed.left(), 8) << name << " touches the left edge";
            EXPECT_LE(placed.right(), page->width() - 8) << name << " touches the right edge";
        }
    }
    click(QStringLiteral("customerReachNewGroup"));
    ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("customerReachGroupName")) != nullptr; }));
    bothLooks(QStringLiteral("phone_customer_reach_group_edit"));
    // A group made on the phone: its card shows the whole name and members line, with the three
    // dots of its actions at the end of that row.
    typeInto(QStringLiteral("customerReachGroupNameInput"), QStringLiteral("Family dinners"));
    click(QStringLiteral("customerReachAddCustomers"));
    ASSERT_TRUE(e2e::clickPickerRow(settling, QStringLiteral("customerReachPicker"), kAyesha));
    ASSERT_TRUE(e2e::clickInPicker(settling, QStringLiteral("customerReachPicker"), QStringLiteral("pickSelect")));
    ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("customerReachMember_0")) != nullptr; }));
    click(QStringLiteral("customerReachSaveGroup"));
    ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("customerReachGroup_0")) != nullptr; })) << toastText().toStdString();
    {
        QWidget* open = shown(QStringLiteral("customerReachGroupOpen_0"));
        ASSERT_NE(open, nullptr);
        EXPECT_GE(open->width(), open->sizeHint().width()) << "the group's name and members line are cut";
        QWidget* more = shown(QStringLiteral("customerReachGroupMore_0"));
        ASSERT_NE(more, nullptr);
        QWidget* card = shown(QStringLiteral("customerReachGroup_0"));
        EXPECT_GE(more->mapTo(card, QPoint()).x(), open->mapTo(card, QPoint()).x() + open->width()) << "the dots end the name's row";
        EXPECT_LE(more->mapTo(card, QPoint(more->width(), 0)).x(), card->width()) << "the dots stand inside the card";
        EXPECT_NE(shown(QStringLiteral("customerReachChannelBanner")), nullptr) << "the banner stands over the groups";
    }
    bothLooks(QStringLiteral("phone_customer_reach_group_card"));

    ASSERT_NO_FATAL_FAILURE(openFromPhoneMenu(QStringLiteral("ID_BD_WHATSAPP_MARKETING")));
    ASSERT_TRUE(settleUntil([&] { return route() == Routes::WHATSAPP_MARKETING && shown(QStringLiteral("waNav_overview")); }))
        << route().toStdString() << " " << toastText().toStdString();
    ASSERT_NO_FATAL_FAILURE(walkWaTabs(QStringLiteral("phone_wa_")));
}

TEST_F(MarketingScreensJourney, EveryWhatsAppTabOpensFromTheSideMenuOnTheDesktop)
{
    ASSERT_NO_FATAL_FAILURE(openDay());
    signInAsDemo(QStringLiteral("owner"));
    ASSERT_NO_FATAL_FAILURE(openFromSideMenu(QStringLiteral("ID_BD_PARENT_MARKETING_AND_PROMOTION"), QStringLiteral("ID_BD_WHATSAPP_MARKETING"),
                                             [&] { return shown(QStringLiteral("waNav_inbox")) != nullptr; }));
    EXPECT_EQ(route(), Routes::WHATSAPP_MARKETING_WEB);
    ASSERT_NO_FATAL_FAILURE(walkWaTabs(QStringLiteral("desktop_wa_")));
    // The rules under the header and beside the side navigation are the shell's soft rule of the
    // look in force, not a line in the text's full ink.
    for (const bool dark : {false, true}) {
        SCOPED_TRACE(dark ? "dark" : "light");
        setDarkLook(dark);
        for (const char* name : {"waRuleHorizontal", "waRuleVertical"}) {
            QWidget* rule = shown(QString::fromLatin1(name));
            ASSERT_NE(rule, nullptr) << name;
            const QColor drawn = rule->grab().toImage().pixelColor(0, 0);
            EXPECT_EQ(drawn.rgb(), WebShellSpacing::shellRuleColor().rgb()) << name << " drawn in " << drawn.name().toStdString();
        }
    }
    setDarkLook(false);
}

// The cashier holds none of the rights these screens need: the menus the shell draws offer none
// of them, and each path opened by hand is turned away by the program itself, which never asks
// the back end for the screen's data.
TEST_F(MarketingScreensJourney, ACashierIsNotOfferedTheseScreensAndTheirPathsAreTurnedAway)
{
    ASSERT_NO_FATAL_FAILURE(openDay());
    signInAsDemo(QStringLiteral("cashier"));
    ASSERT_TRUE(settleUntil([&] { return !primarySecondaryMenusWebController()->topMenus.value().empty(); }));
    const QStringList refusedIds{QStringLiteral("ID_BD_CUSTOMER_REACH"), QStringLiteral("ID_BD_WHATSAPP_MARKETING"),
                                 QStringLiteral("ID_BD_MANAGE_DOCUMENTS")};
    QStringList offered;
    for (const DashboardMenuItemParent& parent : primarySecondaryMenusWebController()->topMenus.value())
        for (const DashboardMenuItem& item : parent.items)
            offered << item.id;
    ASSERT_FALSE(offered.isEmpty()) << "the cashier's menus are drawn";
    for (const QString& id : refusedIds)
        EXPECT_FALSE(offered.contains(id)) << id.toStdString() << " is offered to the cashier";

    const char* const areas[] = {"/customer-reach", "/whatsapp-marketing", "/documents"};
    for (const QString& path : {Routes::CUSTOMER_REACH_WEB, Routes::WHATSAPP_MARKETING_WEB, Routes::MANAGE_DOCUMENTS_WEB,
                                Routes::CUSTOMER_REACH, Routes::WHATSAPP_MARKETING}) {
        SCOPED_TRACE(path.toStdString());
        const qsizetype before = m_backend.lines().size();
        m_window->overlayHost().hideToast();
        navigator().toNamed(path);
        // Turned away and told so.
        EXPECT_TRUE(settleUntil([&] { return route() != path && toastText().contains(QStringLiteral("Operation not allowed")); }))
            << route().toStdString() << " | " << toastText().toStdString();
        settle(std::chrono::milliseconds(500));
        EXPECT_NE(route(), path) << "the cashier stays on the screen";
        const QStringList asked = m_backend.lines().mid(before);
        for (const char* area : areas)
            EXPECT_TRUE(asked.filter(QString::fromLatin1(area)).isEmpty())
                << "asked the back end: " << asked.filter(QString::fromLatin1(area)).join(QStringLiteral(" | ")).toStdString();
    }
    screenshot(QStringLiteral("desktop_marketing_cashier_turned_away"));
}

} // namespace marketing_screens_journey
