// The owner on the large window opens their business's form from the account menu: beside the open
// side menu the page is too narrow for it and says so; with the side menu folded, the tabs as the
// owner sees them, the hours table, and the tax and configuration
// tab, where they switch the service charge on with a rate and save. The back end then holds the
// charge as typed, and what the form does not show (selling online, the status) as it was.

#include "app/core/constants/routes.h"
#include "app/models/business.h"
#include "app/modules/business_onboarding/web/views/business_onboarding_web_view.h"
#include "data/remote/v1/business/business_api.h"
#include "e2e/program_journey.h"
#include "support/async.h"
#include "support/local_backend.h"

#include <QtWidgets/QLabel>
#include <gtest/gtest.h>

namespace business_form_settings_journey {

using namespace std::chrono_literals;

class BusinessFormSettingsJourney : public journey::ProgramJourney {
protected:
    void openTheBusinessForm()
    {
        signIn(QStringLiteral("owner"), testsupport::LocalBackend::demoPassword(QStringLiteral("owner")), false);
        ASSERT_TRUE(settleUntil([&] {
            return route() == Routes::BUSINESS_DASHBOARD_WEB && shown(QStringLiteral("profileMenuTrigger"));
        })) << route().toStdString()
            << " / " << toastText().toStdString();
        clickThroughWindow(shown(QStringLiteral("profileMenuTrigger")));
        QWidget* manage = nullptr;
        ASSERT_TRUE(settleUntil([&] {
            return (manage = shownAnywhere(QStringLiteral("profileMenuRow_ID_BDSM_MANAGE_BUSINESS"))) != nullptr;
        }));
        clickThroughWindow(manage);
        QWidget* row = nullptr;
        ASSERT_TRUE(settleUntil([&] { return (row = shownAnywhere(QStringLiteral("sidePanelRow_") + kDemoBusiness)) != nullptr; }))
            << toastText().toStdString();
        clickThroughWindow(row);
        // The form stands whole beside the open side menu on the desktop's everyday 1280 window,
        // with no note in its place.
        ASSERT_TRUE(settleUntil([&] {
            return route() == Routes::BUSINESS_ONBOARDING_WEB && shown(QStringLiteral("onboardingTab4")) != nullptr;
        })) << route().toStdString();
        ASSERT_NE(shown(QStringLiteral("headerSidebarMenu")), nullptr);
        QWidget* sidebar = shown(QStringLiteral("webShellSidebarBox"));
        ASSERT_NE(sidebar, nullptr);
        EXPECT_GE(sidebar->width(), 300) << "the side menu is open beside the form";
        EXPECT_EQ(shown(QStringLiteral("onboardingWidthNote")), nullptr);
        settle(200ms);
        screenshot(QStringLiteral("journey_business_form_beside_side_menu"));
    }
};

TEST_F(BusinessFormSettingsJourney, TheOwnerSwitchesOnAServiceChargeInTaxAndConfigAndTheBackEndKeepsItWithTheRest)
{
    openTheBusinessForm();
    const auto before = testsupport::await(BusinessApi::getById(kDemoBusiness, false));
    ASSERT_TRUE(before && before->isSuccess() && before->data());
    screenshot(QStringLiteral("journey_business_form_general"));
    // The demo restaurant shares its number with another business of the seed: the owner gives
    // it a number of its own, or the save stops at the phone check.
    typeInto(QStringLiteral("businessPhoneFieldInput"), QStringLiteral("3001119999"));

    click(QStringLiteral("onboardingTab3"));
    ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("timingTable")) != nullptr; }));
    EXPECT_FALSE(shown(QStringLiteral("timingTable"))->property("compact").toBool());
    screenshot(QStringLiteral("journey_business_form_hours"));

    // The owner's fifth tab: what they may change, and what the system administrator decides.
    click(QStringLiteral("onboardingTab4"));
    ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("superAdminTaxCard")) != nullptr; }));
    EXPECT_NE(shown(QStringLiteral("managedByAdminBanner")), nullptr);
    EXPECT_NE(find<QWidget>(QStringLiteral("superAdminConfigCard"))->findChild<QWidget*>(QStringLiteral("sectionBadge")), nullptr);
    screenshot(QStringLiteral("journey_business_form_tax_config"));

    QWidget* serviceCharge = shown(QStringLiteral("serviceChargeSwitch"));
    ASSERT_NE(serviceCharge, nullptr);
    clickThroughWindow(serviceCharge);
    ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("service_charge_rateInput")) != nullptr; }));
    typeInto(QStringLiteral("service_charge_rateInput"), QStringLiteral("7.5"));
    screenshot(QStringLiteral("journey_business_form_service_charge"));

    click(QStringLiteral("onboardingSaveButton"));
    settle(100ms);
    const QString toastAfterSave = toastText();
    auto form = navigator().registry().find<BusinessOnboardingWebController>();
    ASSERT_NE(form, nullptr);
    const int flaggedTab = form->highlightedTabIndex.value();
    QAbstractButton* yes = nullptr;
    ASSERT_TRUE(settleUntil([&] { return (yes = buttonWithText(QStringLiteral("Yes, Update"))) != nullptr; }))
        << "the save stopped on tab " << flaggedTab << ": " << toastAfterSave.toStdString();
    clickThroughWindow(yes);
    ASSERT_TRUE(settleUntil([&] { return backendSaw(QStringLiteral("REQ PUT /api/v1/businesses/") + kDemoBusiness + u' '); }))
        << m_backend.lines().join(u'\n').toStdString();
    EXPECT_TRUE(backendSaw(QStringLiteral("REQ PUT /api/v1/businesses/") + kDemoBusiness + QStringLiteral(" 200")))
        << m_backend.lines().filter(QStringLiteral("REQ PUT")).join(u'\n').toStdString();
    if (QAbstractButton* proceed = nullptr;
        settleUntil([&] { return (proceed = buttonWithText(QStringLiteral("Continue"))) != nullptr; }, 5s)) {
        clickThroughWindow(proceed);
        settle(200ms);
    }

    const auto after = testsupport::await(BusinessApi::getById(kDemoBusiness, false));
    ASSERT_TRUE(after && after->isSuccess() && after->data());
    const boost::json::object charge = after->data()->serviceChargeConfig.get();
    ASSERT_TRUE(charge.contains("enabled") && charge.contains("rate")) << boost::json::serialize(charge);
    EXPECT_EQ(charge.at("enabled"), boost::json::value(true));
    EXPECT_DOUBLE_EQ(charge.at("rate").to_number<double>(), 7.5);
    EXPECT_EQ(charge.at("type"), boost::json::value("percentage"));
    EXPECT_EQ(charge.at("name"), boost::json::value("Service Charge"));
    EXPECT_EQ(after->data()->phoneNo, QStringLiteral("+923001119999"));
    // What the owner's form does not show goes back as it was.
    EXPECT_EQ(after->data()->izSellOnline, before->data()->izSellOnline);
    EXPECT_EQ(after->data()->status, before->data()->status);
    EXPECT_EQ(after->data()->creditBookEnabled, before->data()->creditBookEnabled);
    EXPECT_EQ(after->data()->businessTimings.size(), before->data()->businessTimings.size());
}

} // namespace business_form_settings_journey
