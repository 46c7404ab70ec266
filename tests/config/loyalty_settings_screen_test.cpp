// The loyalty settings page on screen, for the platform's template and a business's own settings:
// its heading, each number's label, meaning and unit, which fields show for whom, and the save
// button that takes no press before a load has put the stored settings into the form.
#include "app/core/secure/secure_store.h"
#include "app/core/session/session.h"
#include "app/custom_widgets/controls/custom_button_new.h"
#include "app/custom_widgets/text/custom_text.h"
#include "app/modules/loyalty/loyalty_settings_controller.h"
#include "app/modules/loyalty/loyalty_views.h"
#include "framework/route_context.h"
#include "support/async.h"
#include "support/screen_fixture.h"
#include "support/test_box.h"

#include <QtCore/QTemporaryDir>

#include <QtWidgets/QLabel>

#include <memory>

namespace loyalty_settings_screen_test {

// Each test opens the page through the navigator with a controller that the fixture also holds, so
// a test can set the controller's observables and then read the widgets that follow them. Call
// open() before looking up a widget or using the controller, which is null until then.
class LoyaltySettingsScreen : public testsupport::ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        ASSERT_TRUE(dir.isValid());
        // The box lives under a temporary directory, and each test gets a fixture of its own, so
        // files left by one test are not there for the next.
        ASSERT_TRUE(testsupport::openTestBox(secure, dir.path() + QStringLiteral("/appdata")));
    }
    // Opens the page over a controller of the test's own, signed in as `role` without tokens, so
    // that its first load fails.
    void open(bool global, const QString& role)
    {
        User me;
        me.id = QStringLiteral("me");
        me.role = role;
        Session::storeLoggedInUser(me);
        Business business;
        business.id = QStringLiteral("biz-1");
        controller = std::make_shared<LoyaltySettingsController>(business, role, global);
        // The route's binding captures this local copy rather than the member, so a route keeps
        // the controller it was opened with even after a later open() has replaced the member.
        auto held = controller;
        // The counter gives each call its own path, /test/loyalty/1, then /test/loyalty/2, so a
        // route added earlier in the same test, with its older controller, is not the one opened.
        const QString path = QStringLiteral("/test/loyalty/%1").arg(++opened);
        navigator().routes().add({path, QString(), loyalty_views::settingsPage,
                                  {[held](const fw::RouteContext& ctx) { ctx.registry().put(held); }}, {}});
        // texts() searches the whole window, so a page of an earlier call must not stay visible
        // beside the new one.
        navigator().offAllNamed(path);
        // Settling inside the condition lets the load and the widgets move on between two looks at
        // isLoading. A failed ASSERT here leaves this helper, not the test that called it.
        ASSERT_TRUE(testsupport::waitUntil([this] {
            settle();
            return !controller->isLoading.value();
        }));
        // The wait ends on the controller's state, so one more settle lets the widgets catch up
        // before a test reads them.
        settle();
    }
    // Gathers the text of what is visible in the window from both kinds of text widget. A QLabel
    // without text is still tried as a CustomText. The entries are whole strings, so contains() on
    // the result needs the full text, not a part of it.
    QStringList texts()
    {
        QStringList shown;
        for (QWidget* w : window()->findChildren<QWidget*>()) {
            // A widget under a hidden parent counts as not visible too, so fields hidden as a
            // group drop out here.
            if (!w->isVisible())
                continue;
            if (auto* label = qobject_cast<QLabel*>(w); label && !label->text().isEmpty())
                shown << label->text();
            else if (auto* text = dynamic_cast<CustomText*>(w); text && !text->shownText().isEmpty())
                shown << text->shownText();
        }
        return shown;
    }
    // Null both when no widget has this name and when the one found is of another type, so a test
    // checks it before use.
    CustomButtonNew* saveButton() { return dynamic_cast<CustomButtonNew*>(find<QWidget>(QStringLiteral("loyaltySettingsSave"))); }

    // Declared first, so of the fixture's own members it is destroyed last, after the store and
    // the controller.
    QTemporaryDir dir;
    InMemorySecureStore secure;
    int opened = 0;
    std::shared_ptr<LoyaltySettingsController> controller;
};

TEST_F(LoyaltySettingsScreen, TheHeadingTheNumbersMeaningsAndUnitsFollowTheRecordAndTheRole)
{
    // The texts in shown are expected on top of everyNumber, and those in absent must not appear
    // as a whole text.
    struct Case {
        const char* name;
        bool global;
        const char* role;
        QStringList shown;
        QStringList absent;
    };
    const QStringList everyNumber = {"Spend amount per point",
                                     "How much the customer must spend to earn 1 point. Example: 300 means Rs. 300 spent = 1 point.",
                                     "Minimum order to earn",
                                     "Orders below this subtotal will not earn any points.",
                                     "Points for Rs. 1 discount",
                                     "How many points are needed to get Rs. 1 off the bill. Example: 10 points = Rs. 1 discount.",
                                     "Minimum points to redeem",
                                     "Customer must collect at least this many points before they can redeem.",
                                     "Maximum points per order",
                                     "Cap on how many points a customer can use in a single order.",
                                     "Maximum discount per order",
                                     "Loyalty discount cannot exceed this percentage of the order subtotal.",
                                     "How customers earn points",
                                     "How points are redeemed",
                                     "Earning rules",
                                     "Enable loyalty program",
                                     "Turn on to activate points earning and redemption."};
    // Kept apart from everyNumber because it depends on the role: expected for the administrator
    // and the owner, and in the absent list of the manager.
    const QStringList expiry = {"Points validity period", "Earned points expire if not used within this many days."};
    const Case cases[] = {
        {"the template", true, "SYSTEM_ADMIN",
         QStringList{"Global Loyalty Defaults", "System-wide loyalty template",
                     "These defaults apply to new businesses. Each business can customize its own program after onboarding."}
             + expiry,
         {"Reward your regular customers", "Reload"}},
        {"a business for its owner", false, "SUPER_ADMIN",
         QStringList{"Loyalty Program", "Reward your regular customers",
                     "Let customers collect points on orders and redeem them for discounts on future visits."}
             + expiry,
         {"System-wide loyalty template"}},
        {"a business for a manager", false, "STORE_MANAGER", {"Loyalty Program"}, expiry},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        open(k.global, QString::fromUtf8(k.role));
        const QStringList shown = texts();
        for (const QString& text : everyNumber + k.shown) {
            EXPECT_TRUE(shown.contains(text)) << text.toStdString();
        }
        for (const QString& text : k.absent) {
            EXPECT_FALSE(shown.contains(text)) << text.toStdString();
        }
        // The unit stands after the value.
        const struct {
            const char* field;
            const char* unit;
        } units[] = {{"loyaltySpendPerPoint", "Rs."}, {"loyaltyPointsPerRupee", "pts"}, {"loyaltyMaxRedeemPct", "%"}};
        for (const auto& u : units) {
            // The names are built from the field's own name: loyaltySpendPerPoint has the unit in
            // loyaltySpendPerPointSuffix and the value in loyaltySpendPerPointInput.
            auto* suffix = find<QLabel>(QString::fromUtf8(u.field) + QStringLiteral("Suffix"));
            ASSERT_NE(suffix, nullptr) << u.field;
            EXPECT_EQ(suffix->text(), QString::fromUtf8(u.unit));
            // The two widgets may have different parents, so their top left corners are mapped to
            // the window before the x positions are compared.
            EXPECT_GT(suffix->mapTo(window(), QPoint()).x(),
                      find<QWidget>(QString::fromUtf8(u.field) + QStringLiteral("Input"))->mapTo(window(), QPoint()).x());
        }
    }
}

TEST_F(LoyaltySettingsScreen, SaveTakesPressesOnlyOnceLoadedAndReadsSavingWhileItRuns)
{
    open(false, QStringLiteral("SUPER_ADMIN"));
    ASSERT_FALSE(controller->loaded.value()) << "without tokens the load fails";
    ASSERT_NE(saveButton(), nullptr);
    EXPECT_FALSE(saveButton()->isActive()) << "the form of a failed load holds no stored settings";
    EXPECT_EQ(saveButton()->label(), QStringLiteral("Save changes"));
    EXPECT_FALSE(texts().contains(QStringLiteral("Reload"))) << "the form stands as loaded, only its save is held back";

    // No back end answers here, so the test puts the controller into the loaded state by hand: it
    // sets the flag, then binds a record to the form. The enabled rule is what brings up the
    // switch's line checked below.
    LoyaltyBusinessSettings stored;
    stored.rules.enabled = true;
    stored.expiryDays = 90;
    controller->loaded.set(true);
    controller->bind(stored);
    settle();
    EXPECT_TRUE(saveButton()->isActive());
    EXPECT_TRUE(texts().contains(QStringLiteral("Customers can earn and redeem points at POS."))) << "the switch's line follows it";
    // Only the observable changes and no save runs, so this checks that the label follows isSaving
    // in both directions.
    controller->isSaving.set(true);
    settle();
    EXPECT_EQ(saveButton()->label(), QStringLiteral("Saving…"));
    controller->isSaving.set(false);
    settle();
    EXPECT_EQ(saveButton()->label(), QStringLiteral("Save changes"));
    screenshot(QStringLiteral("loyalty_settings_business"));
}

} // namespace loyalty_settings_screen_test
