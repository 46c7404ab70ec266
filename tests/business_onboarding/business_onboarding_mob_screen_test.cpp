// The mobile business form on a phone-sized window: a spinner until the form is loaded, then the
// step bar, the five steps (each shot in the light and dark looks), and a failed save that moves
// to the failing step and flags its chip.
#include "business_onboarding/business_form_fixture.h"

#include "app/core/secure/secure_store.h"
#include "app/modules/business_onboarding/mobile/controllers/business_onboarding_mob_controller.h"
#include "app/modules/business_onboarding/mobile/views/business_onboarding_mob_view.h"
#include "framework/translations.h"
#include "l10n/english.h"
#include "support/installed_theme.h"
#include "support/screen_fixture.h"

#include <QtWidgets/QStackedWidget>

namespace onboarding_mob_screen_test {

// Drives the real mobile view and its controller in a window of fixed size, through widgets looked
// up by object name. Tests start from openStored, which loads one stored business, registers the
// controller and waits for the form. They then click step chips or change the controller directly,
// call settle, and compare controller values with widget properties, label texts or painted
// colours. The theme and the translations are shared beyond one test, so SetUp and TearDown reset
// them around each test.
class BusinessOnboardingMobScreen : public testsupport::ScreenTest {
protected:
    // The ASSERTs end the setup at once if the directory or the box cannot be had. Translations
    // are cleared before being installed, so leftovers from an earlier test cannot mix with the
    // English texts the label checks compare.
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(testsupport::openTestBox(*store, dir.path() + QStringLiteral("/box")));
        fw::Translations::instance().clear();
        l10n::installTranslations();
        // A phone-sized window.
        window()->setFixedSize(412, 860);
    }
    // The dark look applied by a test would otherwise carry over to the next one, so the light
    // look is put back here even when the test stopped early.
    void TearDown() override
    {
        installed_theme::apply(false);
        fw::Translations::instance().clear();
    }

    // Returns the controller the view works on, so a test can read its values or change them
    // behind the widgets. The readiness check is an EXPECT because gtest's ASSERT needs a function
    // returning void; on a timeout the failure is recorded and the test still goes on.
    std::shared_ptr<BusinessOnboardingMobController> openStored(const QString& role)
    {
        // The role is put into the environment before the controller is built from it, so the
        // controller never sees an earlier one.
        env->role = role;
        jsonio::ReadStatus status;
        const Business loaded = Business::fromMap(boost::json::parse(R"({"id":"b1","name":"Harbour Grill Marina",
            "description":"Grills and seafood by the marina.","phoneNo":"+923001112224","orgaCode":"HARBOUR",
            "locaCode":"HARBOUR-02","status":"01","businessType":"RESTAURANT","salesTaxOnCash":16,"taxOnCardOrBankTransfer":5,
            "taxType":"S","addressInfo":{"address":"Marina Walk 3, Karachi","latitude":"24.8138","longitude":"67.0300"},
            "areaInfoList":[{"id":"003","name":"3 kilometers","deliveryCharges":120,"estimatedDeliveryTime":"40","deliveryTimeType":"03"}]})")
                                                      .as_object(),
                                                  status, AppConfigStore::businessDefaults());
        auto c = std::make_shared<BusinessOnboardingMobController>(env, BusinessOnboardingArgs::forEdit(loaded));
        registry().put<BusinessOnboardingMobController>(c);
        // The lambda captures the shared pointer by value, so the page is built on the same
        // controller that was registered and that the test gets back.
        showPage([c] { return new BusinessOnboardingMobView(c); });
        // Both conditions matter: the controller can be ready before the view has swapped its
        // spinner for the pages, and the tests look up step widgets straight after this. settle
        // runs in every poll so that pending interface work can go on.
        EXPECT_TRUE(testsupport::waitUntil([&] {
            settle();
            return c->initialized().isReady() && find<QWidget>(QStringLiteral("onboardingMobPages"));
        }));
        settle();
        return c;
    }

    // Members are destroyed in reverse order, so the directory is declared first to outlast the
    // store and the environment.
    QTemporaryDir dir;
    std::shared_ptr<InMemorySecureStore> store = std::make_shared<InMemorySecureStore>();
    std::shared_ptr<onboardingtest::RecordingFormEnvironment> env = std::make_shared<onboardingtest::RecordingFormEnvironment>();
};

TEST_F(BusinessOnboardingMobScreen, EveryStepInTheLightAndDarkLooks)
{
    auto c = openStored(QStringLiteral("STORE_MANAGER"));
    EXPECT_FALSE(find<QWidget>(QStringLiteral("onboardingMobLoading"))->isVisible());
    EXPECT_TRUE(find<QWidget>(QStringLiteral("onboardingMobFooter"))->isVisible());
    // The cast gives null both for a missing widget and for one of another type, and the ASSERT
    // stops the test before the pointer is used.
    auto* pages = dynamic_cast<QStackedWidget*>(find<QWidget>(QStringLiteral("onboardingMobPages")));
    ASSERT_NE(pages, nullptr);
    // The position in this list is the step index, so the order must match the chips: i = 2 in the
    // dark look clicks onboardingMobStep2 and saves business_onboarding_mob_delivery_dark.
    const QStringList names{QStringLiteral("general"), QStringLiteral("categories"), QStringLiteral("delivery"),
                            QStringLiteral("hours"), QStringLiteral("other")};
    // The look changes while the view is open, so the second round also shows that existing
    // widgets restyle. It begins by going back from step 4 to step 0.
    for (const bool dark : {false, true}) {
        installed_theme::apply(dark);
        settle();
        for (int i = 0; i < names.size(); ++i) {
            click(QStringLiteral("onboardingMobStep%1").arg(i));
            settle();
            EXPECT_EQ(c->currentStep.value(), i);
            EXPECT_EQ(pages->currentIndex(), i);
            EXPECT_TRUE(find<QWidget>(QStringLiteral("onboardingMobStep%1").arg(i))->property("current").toBool());
            screenshot(QStringLiteral("business_onboarding_mob_%1_%2")
                           .arg(names[i], dark ? QStringLiteral("dark") : QStringLiteral("light")));
        }
    }
}

TEST_F(BusinessOnboardingMobScreen, TheStepsWordTheirSectionsForThePhone)
{
    auto c = openStored(QStringLiteral("STORE_MANAGER"));
    EXPECT_TRUE(onboardingtest::labelsUnder(find<QWidget>(QStringLiteral("onboardingMobBody")))
                    .contains(QStringLiteral("Fill all business details and save in one step \u2014 switch steps anytime.")));
    // No step is clicked in this test, so the cards must be found by name even while their step is
    // not the one in front.
    const struct {
        const char* card;
        QString title;
        QString subtitle;
    } cards[] = {
        {"businessDetailsCard", QStringLiteral("Business details"),
         QStringLiteral("Type, name, description, and phone \u2014 customers see this on your listing.")},
        {"addressCard", QStringLiteral("Address & coordinates"), QStringLiteral("Full address plus lat/long for maps and delivery.")},
        {"brandImagesCard", QStringLiteral("Brand images"), QStringLiteral("Logo and cover shown on your storefront.")},
        {"categoriesCard", QStringLiteral("Product categories"),
         QStringLiteral("Search and pick categories \u2014 tap \u2b50 sections to expand.")},
        {"deliveryCard", QStringLiteral("Delivery zones"), QStringLiteral("Free delivery threshold + charges per distance band.")},
        {"hoursCard", QStringLiteral("Opening hours"), QStringLiteral("When customers can order or visit \u2014 tap times to edit.")},
    };
    for (const auto& row : cards) {
        const QStringList shown = onboardingtest::labelsUnder(find<QWidget>(QString::fromLatin1(row.card)));
        // Stops at a card with fewer than two labels and names it. Labels after the first two are
        // ignored, so a card may hold further text, but title and subtitle must come first and in
        // that order.
        ASSERT_GE(shown.size(), 2) << row.card;
        EXPECT_EQ(shown.mid(0, 2), (QStringList{row.title, row.subtitle})) << row.card;
    }
}

TEST_F(BusinessOnboardingMobScreen, AFailedSaveMovesToTheFailingStepAndFlagsIt)
{
    auto c = openStored(QStringLiteral("STORE_MANAGER"));
    // Leaving step 0 first gives the move something to prove: the emptied name belongs to step 0,
    // and the save has to bring the form back there from step 3.
    click(QStringLiteral("onboardingMobStep3"));
    c->businessNameField->setText({});
    click(QStringLiteral("onboardingMobSave"));
    ASSERT_TRUE(testsupport::waitUntil([&] {
        settle();
        return c->highlightedTabIndex.value() == 0;
    }));
    EXPECT_EQ(c->currentStep.value(), 0);
    EXPECT_TRUE(find<QWidget>(QStringLiteral("onboardingMobStep0"))->property("flagged").toBool());
    // Comparing the whole list also fails if the save reports a second error or the same one
    // twice.
    EXPECT_EQ(env->errors, QStringList{CreateUpdateBusinessBaseController::kInputAndProceed});
    screenshot(QStringLiteral("business_onboarding_mob_failed_save_light"));
}

TEST_F(BusinessOnboardingMobScreen, StepBarDrawsTheKitsChipsOnItsTrack)
{
    auto c = openStored(QStringLiteral("STORE_MANAGER"));
    QWidget* bar = find<QWidget>(QStringLiteral("onboardingMobStepBar"));
    QWidget* track = find<QWidget>(QStringLiteral("onboardingMobStep0"))->parentWidget();
    installed_theme::apply(false);
    click(QStringLiteral("onboardingMobStep1"));
    // Flags step 0 directly, without a failing save, while step 1 stays current, so the two states
    // sit on different chips.
    c->highlightedTabIndex.set(0);
    settle();
    // Colours are read after the light look is applied, and the track's fill is the base against
    // which the chips are judged.
    const QColor ground = ModernTabStyles::trackDecoration().fill;
    const struct {
        int step;
        // The flagged fill is blended over the track before comparing, since the painted pixel
        // shows the mix; the current chip's fill is compared as it is.
        QColor shown;
    } cases[] = {{0, onboardingtest::over(ModernTabStyles::chipDecoration(true, false).fill, ground)}, // flagged
                 {1, ModernTabStyles::chipDecoration(false, true).fill},                                   // current
                 {2, ground}};                                                                           // neither: no chip
    for (const auto& row : cases) {
        QWidget* chip = find<QWidget>(QStringLiteral("onboardingMobStep%1").arg(row.step));
        EXPECT_TRUE(onboardingtest::near(onboardingtest::paintedAt(track, chip, onboardingtest::chipPaddingPoint(chip)), row.shown))
            << row.step;
    }
    // Flagged and current at once: the red chip wins.
    click(QStringLiteral("onboardingMobStep0"));
    settle();
    // Also used for the gap check below. QRect::right() is x + width - 1, hence the extra - 1
    // there: a chip at x 4 and 80 wide has right() 83, and a neighbour at x 90 gives 90 - 83 - 1 =
    // 6.
    QWidget* first = find<QWidget>(QStringLiteral("onboardingMobStep0"));
    EXPECT_TRUE(onboardingtest::near(onboardingtest::paintedAt(track, first, onboardingtest::chipPaddingPoint(first)),
                                     cases[0].shown));
    // The chips stand the gap of the tab style apart.
    EXPECT_EQ(find<QWidget>(QStringLiteral("onboardingMobStep1"))->x() - first->geometry().right() - 1,
              qRound(ModernTabStyles::chipGap()));
    screenshot(QStringLiteral("business_onboarding_mob_step_bar_flagged_light"), bar);
}

} // namespace onboarding_mob_screen_test
