// The system administrator's business form and the mobile form's steps: only the system
// administrator gets a loaded form, a refusal reports nothing saved and leaves the way the
// listing flag says, and the mobile steps move, flag a failed check's step for four seconds and
// name the last step by role.
#include "app/core/constants/routes.h"
#include "app/modules/business_onboarding/mobile/controllers/business_onboarding_mob_controller.h"
#include "app/modules/business_onboarding/web/controllers/system_admin_business_onboarding_web_controller.h"
#include "business_onboarding/business_form_fixture.h"
#include "framework/clock.h"
#include "framework/route_context.h"
#include "support/virtual_clock.h"

namespace business_admin_forms_test {

using onboardingtest::BusinessFormTest;

// One role's way through loadForm. A refused form that can close closes; one that cannot goes to
// the listing when the flag is the bool true and to the dashboard otherwise.
struct AdminFormRow {
    const char* name;
    const char* role;
    bool closable;
    std::any listingFlag; // empty: left out
    const char* leftTo;   // "closed", "approvalListing", "dashboard" or "" (loaded)
};

class SystemAdminForm : public BusinessFormTest, public ::testing::WithParamInterface<AdminFormRow> {};

// loadForm finishes on a refusal too, so the awaited result must be there in each row. The three
// ways out are checked every time: a row that expects "closed" also demands no replaced route and
// no dashboard.
TEST_P(SystemAdminForm, OnlyTheSystemAdministratorGetsALoadedForm)
{
    const AdminFormRow row = GetParam();
    env->role = QString::fromLatin1(row.role);
    env->closable = row.closable;
    Business business = stored(R"({"id":"b1","name":"Harbour Grill","orgaCode":"HARBOUR","locaCode":"HARBOUR"})");
    fw::ArgMap arguments{{BusinessOnboardingArgs::kIsCreate, false}, {BusinessOnboardingArgs::kBusiness, business}};
    // An empty flag leaves the key out altogether, so those rows try a missing argument and not
    // one with an empty value.
    if (row.listingFlag.has_value())
        arguments[BusinessOnboardingArgs::kFromSystemAdminBusinessList] = row.listingFlag;
    auto c = std::make_shared<SystemAdminBusinessOnboardingWebController>(env, arguments);
    fw::Registry::instance().put<CreateUpdateBusinessBaseController>(c);
    ASSERT_TRUE(testsupport::await(c->loadForm()));
    const QString leftTo = QString::fromLatin1(row.leftTo);
    EXPECT_EQ(c->refused(), !leftTo.isEmpty());
    EXPECT_EQ(env->errors.contains(SystemAdminBusinessOnboardingWebController::kRefused), !leftTo.isEmpty());
    ASSERT_EQ(env->closed.size(), leftTo == QLatin1String("closed") ? 1u : 0u);
    if (!env->closed.empty()) { // a refusal saved nothing, and says so
        EXPECT_FALSE(BusinessOnboardingResult::saved(env->closed.front()));
    }
    EXPECT_EQ(env->replaced,
              leftTo == QLatin1String("approvalListing") ? QStringList{Routes::BUSINESS_LISTING_FOR_APPROVAL} : QStringList{});
    EXPECT_EQ(env->dashboards, leftTo == QLatin1String("dashboard") ? 1 : 0);
    if (leftTo.isEmpty()) {
        EXPECT_EQ(c->business.id, QStringLiteral("b1"));
    }
}

// The flag counts only as a bool: the text "true" and the number 1 both fall through to the
// dashboard, where std::any(true) leads to the listing. The names become part of the test names,
// so they must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Roles, SystemAdminForm,
                         ::testing::Values(AdminFormRow{"systemAdminLoads", "SYSTEM_ADMIN", true, {}, ""},
                                           AdminFormRow{"ownerRefusedAndClosed", "SUPER_ADMIN", true, {}, "closed"},
                                           AdminFormRow{"refusedFromTheListingGoesBackToIt", "STORE_MANAGER", false,
                                                        std::any(true), "approvalListing"},
                                           AdminFormRow{"listingFlagAsTextDoesNotCount", "STORE_MANAGER", false,
                                                        std::any(QStringLiteral("true")), "dashboard"},
                                           AdminFormRow{"listingFlagAsNumberDoesNotCount", "CASHIER", false, std::any(1),
                                                        "dashboard"}),
                         [](const auto& info) { return std::string(info.param.name); });

// The route needs no loaded form. A map without the flag and arguments that hold no map at all
// both give an empty route, so reading the arguments has to cope with an empty std::any.
TEST_F(BusinessFormTest, AfterASaveFromTheListingTheSystemAdministratorReturnsToIt)
{
    const fw::ArgMap fromListing{{BusinessOnboardingArgs::kFromSystemAdminBusinessList, true}};
    EXPECT_EQ(SystemAdminBusinessOnboardingWebController(env, fromListing).postSaveRoute(),
              Routes::BUSINESS_LISTING_FOR_APPROVAL);
    EXPECT_EQ(SystemAdminBusinessOnboardingWebController(env, fw::ArgMap{}).postSaveRoute(), QString());
    EXPECT_EQ(SystemAdminBusinessOnboardingWebController(env, std::any{}).postSaveRoute(), QString());
}

// ---- mobile steps ----

struct RecordingPages final : BusinessOnboardingMobPageStrip {
    bool shown = true;
    std::vector<int> animated;
    bool isShown() const override { return shown; }
    void animateToPage(int index) override { animated.push_back(index); }
    // The added 100 keeps a jump apart from an animated move: a jump to page 3 is recorded as 103,
    // and the check for a lone 3 would fail.
    void jumpToPage(int index) override { animated.push_back(100 + index); }
};

TEST_F(BusinessFormTest, MobileStepsMoveWithinTheFiveAndFlagAFailedCheckForFourSeconds)
{
    // In place before the controller exists, so the four seconds run on this clock and pass only
    // through advance.
    fw::ScopedVirtualClock clock;
    env->role = QStringLiteral("STORE_MANAGER");
    auto c = std::make_shared<BusinessOnboardingMobController>(env, std::any{});
    RecordingPages pages;
    c->attachPageController(&pages);
    // The steps are 0 to 4, so these are the nearest outside on either side; they must move
    // neither the step nor the pages.
    for (const int outside : {-1, 5}) {
        c->goToStep(outside);
        EXPECT_EQ(c->currentStep.value(), 0) << outside;
    }
    EXPECT_TRUE(pages.animated.empty());
    c->goToStep(3);
    EXPECT_EQ(c->currentStep.value(), 3);
    EXPECT_EQ(pages.animated, std::vector<int>{3});

    // A failed delivery check while on "Hours": to "Delivery", flagged there although current.
    c->focusValidationTab(CreateUpdateBusinessBaseController::deliveryTab);
    EXPECT_EQ(c->currentStep.value(), 2);
    EXPECT_EQ(c->highlightedTabIndex.value(), 2);
    clock->advance(fw::Millis(3'000));
    c->focusValidationTab(CreateUpdateBusinessBaseController::deliveryTab); // a newer failure restarts the four seconds
    // The second failure came at 3000, so this makes 6999 in all: the first failure's time ran out
    // at 4000 and must not clear the flag. One more millisecond makes four seconds since the
    // second failure, and the flag falls back to -1.
    clock->advance(fw::Millis(3'999));
    EXPECT_EQ(c->highlightedTabIndex.value(), 2);
    clock->advance(fw::Millis(1));
    EXPECT_EQ(c->highlightedTabIndex.value(), -1);

    c->onPageChanged(4);
    EXPECT_EQ(c->currentStep.value(), 4);
    // The controller was given a plain pointer to pages, which is destroyed before the controller
    // at the end of the test, so it is detached first.
    c->detachPageController();
    c->goToStep(1);
    EXPECT_EQ(c->currentStep.value(), 1) << "without pages the step still moves";
    fw::Registry::instance().put<CreateUpdateBusinessBaseController>(c);
}

TEST_F(BusinessFormTest, TheLastMobileStepIsTaxAndConfigForASuperAdministrator)
{
    const auto labels = [](bool superAdmin) {
        QStringList out;
        for (const auto& step : BusinessOnboardingMobController::steps(superAdmin))
            out << step.label;
        return out;
    };
    // The parentheses around the QStringList keep the commas in its braces from splitting the
    // macro's arguments.
    EXPECT_EQ(labels(true), (QStringList{"General", "Categories", "Delivery", "Hours", "Tax & Config"}));
    EXPECT_EQ(labels(false), (QStringList{"General", "Categories", "Delivery", "Hours", "Other"}));
    env->role = QStringLiteral("SUPER_ADMIN");
    EXPECT_TRUE(BusinessOnboardingMobController(env, std::any{}).showsSuperAdminSteps());
    env->role = QStringLiteral("STORE_MANAGER");
    EXPECT_FALSE(BusinessOnboardingMobController(env, std::any{}).showsSuperAdminSteps());
}

} // namespace business_admin_forms_test
