// The owner reaches customer reach and WhatsApp marketing from the program's own menus in both
// layouts: on the phone from the phone menu (the phone routes), on the desktop from the side
// menu; every WhatsApp marketing tab opens and shows what it loaded from the local back end. Each
// page is saved in the light and the dark look.
#include "app/core/constants/routes.h"
#include "app/shell/frame/phone_menu_button.h"
#include "e2e/customers_journey.h"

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
    ASSERT_TRUE(settleUntil([&] { return route() == Routes::CUSTOMER_REACH && shown(QStringLiteral("customerReachChannelBanner")); }))
        << route().toStdString() << " " << toastText().toStdString();
    bothLooks(QStringLiteral("phone_customer_reach_groups"));
    click(QStringLiteral("customerReachNewGroup"));
    ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("customerReachGroupName")) != nullptr; }));
    bothLooks(QStringLiteral("phone_customer_reach_group_edit"));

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
}

} // namespace marketing_screens_journey
