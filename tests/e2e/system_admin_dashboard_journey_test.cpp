// The platform's first configuration and its first business, on the real program against the
// local back end, by clicks on the window: on a back end that holds no application
// configuration yet the system administrator lands on the platform dashboard, sees the banner
// saying so, inserts the configuration with its button (the back end then holds it and the
// banner goes), and starts "Add Business" from the header into the platform's onboarding form
// with checked codes. The back end refuses the owner the insert, and the program the platform's page.
#include "app/modules/dashboard/shared/widgets/dashboard_cards_widgets.h"
#include "app/modules/manage_business/manage_business_feature.h"
#include "e2e/program_journey.h"
#include "e2e/second_till.h"

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

namespace {

using namespace std::chrono_literals;

// The demo seed without the application configuration, as a fresh platform starts.
QString seedWithoutAppConfig()
{
    static QTemporaryDir folder;
    QFile in(testsupport::LocalBackend::folder() + QStringLiteral("/fixtures/demo_restaurant.json"));
    if (!folder.isValid() || !in.open(QIODevice::ReadOnly))
        return {};
    boost::json::value seed = boost::json::parse(in.readAll().toStdString());
    seed.as_object().erase("appConfig");
    const QString path = folder.path() + QStringLiteral("/seed.json");
    QFile out(path);
    if (!out.open(QIODevice::WriteOnly))
        return {};
    out.write(QByteArray::fromStdString(boost::json::serialize(seed)));
    return path;
}

class SystemAdminDashboardJourney : public journey::ProgramJourney {
protected:
    SystemAdminDashboardJourney() : journey::ProgramJourney(testsupport::LocalBackend::Options{.fixture = seedWithoutAppConfig()})
    {}

    // What the back end answers anyone asking for the configuration in force.
    int configRevisionOnTheBackEnd()
    {
        e2e::SecondTill anyone(m_backend.apiRoot());
        const auto [status, reply] = anyone.call("GET", QStringLiteral("app-configs/sync?configRevision=0"));
        if (status != 200)
            return -status;
        boost::system::error_code error;
        const auto* revision = reply.find_pointer("/data/configRevision", error);
        return revision && revision->is_int64() ? static_cast<int>(revision->as_int64()) : 0;
    }
};

TEST_F(SystemAdminDashboardJourney, TheAdministratorInsertsTheMissingConfigurationAndStartsAddBusiness)
{
    m_backend.expectRefusal({"GET", "app-configs/sync", 404, "the seed holds no configuration until the administrator inserts it"});

    ASSERT_EQ(configRevisionOnTheBackEnd(), -404) << "the back end starts without a configuration";
    signIn(QStringLiteral("sysadmin"), testsupport::LocalBackend::demoPassword(QStringLiteral("sysadmin")), false,
           Routes::SYSTEM_ADMIN_DASHBOARD);
    ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("systemAdminAppConfigBanner")) != nullptr; }))
        << toastText().toStdString();
    auto* message = shown<QLabel>(QStringLiteral("systemAdminAppConfigMessage"));
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->text(),
              QStringLiteral("Application configurations are not in the database yet. Insert them to "
                             "enable the full platform."));
    ASSERT_TRUE(settleUntil([&] { return find(QStringLiteral("sa_tc_biz_1")) != nullptr; }));
    screenshot(QStringLiteral("system_admin_config_banner"));

    click(QStringLiteral("systemAdminInsertAppConfigButton"));
    ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("systemAdminAppConfigBanner")) == nullptr; }))
        << toastText().toStdString();
    EXPECT_EQ(m_backend.lines().filter(QStringLiteral("REQ POST /api/v1/app-configs/seed-defaults")),
              QStringList{QStringLiteral("REQ POST /api/v1/app-configs/seed-defaults 200 -")});
    EXPECT_EQ(configRevisionOnTheBackEnd(), 1) << "the back end holds the inserted configuration";
    screenshot(QStringLiteral("system_admin_config_inserted"));

    // "Add Business": the create flow's questions, then the platform's onboarding form.
    click(QStringLiteral("systemAdminAddBusinessButton"));
    ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("createModeNewBusiness")) != nullptr; }));
    click(QStringLiteral("createModeNewBusiness"));
    ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("orgaLocaCodesDialog")) != nullptr; }));
    typeInto(QStringLiteral("orgaLocaDialogOrgaInput"), QStringLiteral("FRESH"));
    typeInto(QStringLiteral("orgaLocaDialogLocaInput"), QStringLiteral("FRESH"));
    click(QStringLiteral("orgaLocaContinue"));
    ASSERT_TRUE(settleUntil([&] { return route() == Routes::SYSTEM_ADMIN_BUSINESS_ONBOARDING_WEB; }))
        << route().toStdString() << " / " << toastText().toStdString();
    const auto prefill = BusinessCreatePrefill::fromArguments(navigator().arguments());
    ASSERT_TRUE(prefill.has_value());
    EXPECT_EQ(prefill->orgaCode(), QStringLiteral("FRESH"));
    EXPECT_TRUE(backendSaw(QStringLiteral("REQ GET /api/v1/businesses/check-codes")))
        << m_backend.lines().join(u'\n').toStdString();
}

TEST_F(SystemAdminDashboardJourney, TheOwnerIsRefusedTheInsertAndThePlatformsPage)
{
    m_backend.expectRefusal({"GET", "app-configs/sync", 404, "the seed holds no configuration"});
    m_backend.expectRefusal({"POST", "app-configs/seed-defaults", 403, "the owner may not insert the configuration"});

    // The configuration is in place, as the owner's sign-in needs it.
    e2e::SecondTill admin(m_backend.apiRoot());
    ASSERT_TRUE(admin.signIn(QStringLiteral("sysadmin")));
    e2e::SecondTill owner(m_backend.apiRoot());
    ASSERT_TRUE(owner.signIn(QStringLiteral("owner")));
    EXPECT_EQ(owner.call("POST", QStringLiteral("app-configs/seed-defaults")).first, 403);
    ASSERT_EQ(admin.call("POST", QStringLiteral("app-configs/seed-defaults")).first, 200);

    // The owner lands on the business dashboard; the platform's page is not theirs to open.
    signInAsDemo(QStringLiteral("owner"));
    (void)navigator().toNamed(Routes::SYSTEM_ADMIN_DASHBOARD);
    settle(500ms);
    EXPECT_NE(route(), Routes::SYSTEM_ADMIN_DASHBOARD);
    EXPECT_EQ(shown(QStringLiteral("SystemAdminDashboardDesktopView")), nullptr);
    EXPECT_EQ(shown(QStringLiteral("systemAdminAddBusinessButton")), nullptr);
    EXPECT_EQ(shown(QStringLiteral("systemAdminAppConfigBanner")), nullptr);
    EXPECT_EQ(m_backend.lines().filter(QStringLiteral("REQ POST /api/v1/app-configs/seed-defaults")).size(), 2)
        << "only the two calls above";
}

// The platform's orders card against what the back end holds: of till orders placed in each
// state, only the delivered ones add to "Delivered Orders"; one only accepted, even paid ahead,
// one still being made and one rejected add nothing, though the paid ones are revenue.
class PlatformOrdersCardJourney : public journey::ProgramJourney {
protected:
    // The eye's choice lasts for the process: the journeys after this one start with the figures
    // hidden, as a program just started shows them.
    const std::shared_ptr<void> m_hideAgain{nullptr, [](void*) { DashboardTopCard::valuesVisible().set(false); }};
    // The figure of a KPI card of the load numbered `version`, titled `title`, revealed.
    QString figureShown(const char* prefix, int version, const QString& title)
    {
        const QString name = QString::fromLatin1(prefix) + QString::number(version);
        if (!settleUntil([&] { return shown(name) != nullptr; }))
            return QStringLiteral("no card ") + name;
        auto* card = dynamic_cast<DashboardTopCard*>(shown(name));
        if (!card)
            return QStringLiteral("not a card");
        if (card->data().title != title)
            return QStringLiteral("titled ") + card->data().title;
        // A person reveals the figures with the eye at the card's top right.
        if (!DashboardTopCard::valuesVisible()())
            QTest::mouseClick(card, Qt::LeftButton, Qt::NoModifier, QPoint(card->width() - 10 - 13, 10 + 13));
        settle();
        return card->shownValue();
    }
};

TEST_F(PlatformOrdersCardJourney, DeliveredOrdersCountsOnlyTheOrdersTheBackEndHoldsAsDelivered)
{
    e2e::SecondTill till(m_backend.apiRoot());
    ASSERT_TRUE(till.signIn(QStringLiteral("owner")));
    ASSERT_TRUE(till.openDay());

    signIn(QStringLiteral("sysadmin"), testsupport::LocalBackend::demoPassword(QStringLiteral("sysadmin")), false,
           Routes::SYSTEM_ADMIN_DASHBOARD);
    const QString before = figureShown("sa_tc_ord_", 1, QStringLiteral("Delivered Orders"));
    bool isNumber = false;
    const int deliveredBefore = before.toInt(&isNumber);
    ASSERT_TRUE(isNumber) << before.toStdString();
    const QString revenueBefore = figureShown("sa_tc_rev_", 1, QStringLiteral("Platform Revenue"));

    struct Row {
        const char* state;
        bool paid;
        bool delivered;
    };
    const Row rows[] = {
        {"ACCEPTED", true, false},           {"ACCEPTED", false, false}, {"PREPARING", true, false},
        {"DELIVERED", true, true},           {"DELIVERED", true, true},  {"REJECTED_BY_ADMIN", true, false},
    };
    int delivered = 0;
    for (const Row& row : rows) {
        e2e::TillSale sale;
        sale.workflowState = row.state;
        sale.paid = row.paid;
        ASSERT_GT(till.sell(sale), 0) << row.state;
        delivered += row.delivered ? 1 : 0;
    }

    // Another period and back loads the month again.
    click(QStringLiteral("dashboardPeriod_1W"));
    ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("sa_tc_ord_2")) != nullptr; }));
    click(QStringLiteral("dashboardPeriod_1M"));
    EXPECT_EQ(figureShown("sa_tc_ord_", 3, QStringLiteral("Delivered Orders")), QString::number(deliveredBefore + delivered))
        << "before: " << deliveredBefore;
    // The paid orders that were not delivered are still the platform's revenue.
    const QString revenueAfter = figureShown("sa_tc_rev_", 3, QStringLiteral("Platform Revenue"));
    EXPECT_GT(revenueAfter.toLongLong(), revenueBefore.toLongLong()) << revenueAfter.toStdString();
    screenshot(QStringLiteral("system_admin_dashboard_delivered_orders"));
}

} // namespace
