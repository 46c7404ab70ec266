// The large-screen business form on screen: its five tabs in the light and dark looks, a failed
// save that moves to and marks the failing tab, and the note a narrow window gets.
#include "business_onboarding/business_form_fixture.h"

#include "app/custom_widgets/cards/card_parts.h"
#include "app/custom_widgets/controls/button_tabs.h"
#include "app/modules/business_onboarding/shared/widgets/business_onboarding_widgets_parts.h"
#include "app/modules/business_onboarding/web/views/business_onboarding_web_view.h"
#include "app/core/secure/secure_store.h"
#include "framework/animation.h"
#include "framework/translations.h"
#include "l10n/english.h"
#include "support/installed_theme.h"
#include "support/screen_fixture.h"
#include "app/theme/app_colors.h"
#include "app/theme/custom_font_style.h"

#include <QtCore/QVariantAnimation>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QStackedWidget>

namespace onboardingtest {

namespace {

// Builds a category with the given id and name and one subcategory for each entry of subs, in the
// order given; a subcategory gets its name and keeps its defaults otherwise. The ids tie in with
// the stored business that openStored loads: its categoryIds are c1 and c3, so of the three
// categories made there c2 is the one not chosen.
Category onboardingCategory(const char* id, const char* name, std::initializer_list<const char*> subs)
{
    Category c;
    c.id = QString::fromLatin1(id);
    c.name = QString::fromUtf8(name);
    for (const char* s : subs) {
        SubCategory sub;
        sub.name = QString::fromUtf8(s);
        c.subCategories.push_back(sub);
    }
    return c;
}

} // namespace

// GoogleTest makes a new fixture object for each test, so the directory, the store and the
// environment start afresh each time. The theme and the translations are shared by the whole
// process instead, which is why SetUp and TearDown put those back by hand. A test normally starts
// with openStored and then works through the widgets, by object name, and through the controller
// it gets back.
class BusinessOnboardingScreen : public testsupport::ScreenTest {
protected:
    // A failed ASSERT here makes GoogleTest skip the test body, so no test runs without its box.
    // The translations are cleared before they are installed, so nothing a former test left behind
    // mixes with the English texts the tests compare against.
    void SetUp() override
    {
        // The shared business holder keeps its record in the box.
        ASSERT_TRUE(dir.isValid());
        // The box lies inside this test's own temporary directory, so a business saved by one test
        // can't turn up in the next.
        ASSERT_TRUE(testsupport::openTestBox(*store, dir.path() + QStringLiteral("/box")));
        fw::Translations::instance().clear();
        l10n::installTranslations();
    }
    // Runs after a failed assertion in the test body too, so a test that stops while the dark look
    // is on still hands the light one to the next test.
    void TearDown() override
    {
        installed_theme::apply(false);
        fw::Translations::instance().clear();
    }

    // The form of a stored business, opened as `role` and shown once loaded.
    std::shared_ptr<BusinessOnboardingWebController> openStored(const QString& role)
    {
        // The role is set before the controller and the view are made, so whatever they read from
        // the environment while being built or loaded already sees it.
        env->role = role;
        jsonio::ReadStatus status;
        // Later tests count on these values: the inventory profile "standard" is the level first
        // selected, the first area's "30" with unit "03" becomes "30 Hours" once the unit is
        // changed, and the enabled service charge brings the two captions that are measured.
        // Change a value here and those expectations move with it.
        const Business loaded = Business::fromMap(boost::json::parse(R"({"id":"b1","name":"Blue Fork Grill",
            "description":"Charcoal grills, karahi and fresh naan, open late.","phoneNo":"+923001234567",
            "orgaCode":"FORK","locaCode":"FORK-01","status":"01","businessType":"RESTAURANT","categoryIds":["c1","c3"],
            "salesTaxOnCash":16,"taxOnCardOrBankTransfer":5,"taxType":"S","freeDeliveryAbovePkr":3000,
            "addressInfo":{"address":"12 Mall Road, Lahore","latitude":"31.5204","longitude":"74.3587","cityCode":"LHE"},
            "areaInfoList":[{"id":"002","name":"2 kilometers","deliveryCharges":100,"estimatedDeliveryTime":"30","deliveryTimeType":"03"},
                            {"id":"005","name":"5 kilometers","deliveryCharges":200,"estimatedDeliveryTime":"1","deliveryTimeType":"02"}],
            "serviceChargeConfig":{"enabled":true,"name":"Service","type":"percentage","rate":5,"appliesTo":"dine_in","isWaivable":true},
            "inventoryConfig":{"inventoryEnabled":true,"profile":"standard"}})")
                                                      .as_object(),
                                                  status, AppConfigStore::businessDefaults());
        // One controller is shared by the registry, the view and the caller, so a value a test
        // sets on the returned pointer is the value the form shows, and a test may drop the
        // pointer without ending the form.
        auto c = std::make_shared<BusinessOnboardingWebController>(env, BusinessOnboardingArgs::forEdit(loaded));
        registry().put<BusinessOnboardingWebController>(c);
        showPage([c] { return new BusinessOnboardingWebView(c); });
        // Settling inside the condition lets pending work run between two looks at the flags. This
        // is an EXPECT because an ASSERT returns without a value, which a function returning a
        // pointer can't do; a form that failed to load is reported and the test goes on.
        EXPECT_TRUE(testsupport::waitUntil([&] {
            settle();
            return c->fieldsReady.value() && c->initialized().isReady();
        }));
        // Set after the wait, when loading is over, so the tests work with a known list. The plain
        // list and the observable one get the same content, and the settle lets the page take it
        // in.
        c->allCategories = {onboardingCategory("c1", "Fast Food", {"Burgers", "Fries", "Wraps"}),
                            onboardingCategory("c2", "Desi", {"Karahi", "BBQ"}),
                            onboardingCategory("c3", "Beverages", {"Tea", "Shakes"})};
        c->categories.set(c->allCategories);
        settle();
        return c;
    }

    // Visits the tabs by clicking them, from 0 to 4, and takes two pictures of each: the window as
    // seen and the page's whole content. The look goes into the picture's name and nowhere else,
    // so the caller must have applied that theme first. The last tab stays selected afterwards.
    void shootEveryTab(const QString& look)
    {
        // The order is that of the tabs: names[i] labels the pictures of onboardingTab and
        // onboardingPage number i, so "delivery" stands for tab 2. A tab moved in the form has to
        // move here too.
        const QStringList names{QStringLiteral("general"), QStringLiteral("categories"), QStringLiteral("delivery"),
                                QStringLiteral("hours"), QStringLiteral("other")};
        for (int i = 0; i < names.size(); ++i) {
            click(QStringLiteral("onboardingTab%1").arg(i));
            settle();
            EXPECT_TRUE(find<QWidget>(QStringLiteral("onboardingPage%1").arg(i))->isVisible());
            screenshot(QStringLiteral("business_onboarding_%1_%2").arg(names[i], look));
            // The whole tab, below the fold too.
            screenshot(QStringLiteral("business_onboarding_%1_%2_full").arg(names[i], look),
                       find<QWidget>(QStringLiteral("onboardingContent%1").arg(i)));
        }
    }

    // Declared first and so destroyed last: the directory is removed after the store and the
    // environment are gone.
    QTemporaryDir dir;
    std::shared_ptr<InMemorySecureStore> store = std::make_shared<InMemorySecureStore>();
    // Stands in for the user and the app around the form: a test sets role, timeAnswer or
    // imageAnswer beforehand and afterwards reads from errors what the form reported.
    std::shared_ptr<RecordingFormEnvironment> env = std::make_shared<RecordingFormEnvironment>();
};

TEST_F(BusinessOnboardingScreen, EveryTabInTheLightAndDarkLooks)
{
    auto c = openStored(QStringLiteral("STORE_MANAGER"));
    EXPECT_TRUE(find<QWidget>(QStringLiteral("onboardingSaveButton"))->isVisible());
    shootEveryTab(QStringLiteral("light"));
    // The theme changes while the form is open, so the dark pictures also show that widgets
    // already built take the new colours.
    installed_theme::apply(true);
    settle();
    shootEveryTab(QStringLiteral("dark"));
}

TEST_F(BusinessOnboardingScreen, SuperAdministratorSeesTaxAndConfig)
{
    auto c = openStored(QStringLiteral("SUPER_ADMIN"));
    click(QStringLiteral("onboardingTab4"));
    EXPECT_TRUE(find<QWidget>(QStringLiteral("superAdminConfigCard"))->isVisible());
    screenshot(QStringLiteral("business_onboarding_tax_config_light"));
    screenshot(QStringLiteral("business_onboarding_tax_config_light_full"), find<QWidget>(QStringLiteral("onboardingContent4")));
    // The service charge's name and rate captions stand apart from their inputs, each with the
    // required mark right after its text.
    const QList<QWidget*> marks =
        find<QWidget>(QStringLiteral("serviceChargeDetails"))->findChildren<QWidget*>(QStringLiteral("formCaptionRequiredMark"));
    // One mark for the name and one for the rate. The count is checked first because the loop
    // below would pass without testing anything on an empty list.
    ASSERT_EQ(marks.size(), 2);
    for (QWidget* mark : marks) {
        // The caption is found by its place, as the first item of the layout that holds the mark.
        // The cast gives null if something other than a label stands there, and the next line
        // stops the test then.
        const QLabel* caption = dynamic_cast<QLabel*>(mark->parentWidget()->layout()->itemAt(0)->widget());
        ASSERT_NE(caption, nullptr);
        EXPECT_TRUE(caption->text() == QStringLiteral("Display name on POS receipt")
                    || caption->text() == QStringLiteral("Rate (% for percentage, PKR for fixed)"))
            << caption->text().toStdString();
        // QRect::right() is the last column inside the rectangle, so the column after it is
        // right() + 1. A caption at x 0 and 80 wide has right() 79, and a mark at 80 touches it
        // with neither gap nor overlap.
        EXPECT_EQ(mark->x(), caption->geometry().right() + 1) << caption->text().toStdString();
    }
    // The two rates side by side from 560 wide, one under the other below, each at most 480.
    QWidget* cash = find<QWidget>(QStringLiteral("taxOnCashSide"));
    QWidget* bank = find<QWidget>(QStringLiteral("taxOnBankSide"));
    // The limit goes through the same scaler as the form's sizes and is rounded, since widget
    // widths are whole pixels.
    EXPECT_EQ(cash->maximumWidth(), int(std::lround(customSizeScaler(480))));
    EXPECT_EQ(bank->maximumWidth(), int(std::lround(customSizeScaler(480))));
    // The two widths lie on either side of the turning point. They are set on the row that holds
    // both rates, so it is the row's own width that decides and the window keeps its size. Both
    // directions are checked: stacked means below and not to the right, side by side means to the
    // right and not below.
    for (const auto& [width, stacked] : {std::pair{559, true}, std::pair{560, false}}) {
        cash->parentWidget()->setFixedWidth(width);
        settle();
        EXPECT_EQ(bank->y() > cash->y(), stacked) << width;
        EXPECT_EQ(bank->x() > cash->x(), !stacked) << width;
    }
    // setFixedWidth sets the minimum and the maximum alike, so both have to be released; otherwise
    // the row would stay 560 wide for the rest of the test and in its pictures.
    cash->parentWidget()->setMinimumWidth(0);
    cash->parentWidget()->setMaximumWidth(QWIDGETSIZE_MAX);
    settle();
    // Each section says what it allows; the system administrator's settings are shown, not edited.
    const struct {
        const char* card;
        QString badge;
    } badges[] = {{"superAdminTaxCard", QStringLiteral("Editable")},
                  {"superAdminLoyaltyCard", QStringLiteral("Editable")},
                  {"superAdminPosCard", QStringLiteral("Editable")},
                  {"superAdminConfigCard", QStringLiteral("View only")}};
    for (const auto& row : badges) {
        // The badge is looked up under its own card because the four cards use the same object
        // name for it; a search from the window could return another card's badge. Comparing the
        // whole list of labels also shows that the badge holds no second text.
        QWidget* badge = find<QWidget>(QString::fromLatin1(row.card))->findChild<QWidget*>(QStringLiteral("sectionBadge"));
        ASSERT_NE(badge, nullptr) << row.card;
        EXPECT_EQ(labelsUnder(badge), QStringList{row.badge}) << row.card;
    }
    const QStringList banner = labelsUnder(find<QWidget>(QStringLiteral("managedByAdminBanner")));
    // Checked before front() is called, which must not be used on an empty list.
    ASSERT_FALSE(banner.isEmpty());
    EXPECT_EQ(banner.front(), QStringLiteral("System-managed settings"));
    // The pills show the loaded settings: active, and the stored inventory profile on.
    for (const auto& [pill, label, on] : {std::tuple{"configActive", "Active", true}, std::tuple{"configInventory", "Inventory", true}}) {
        QWidget* shown = find<QWidget>(QString::fromLatin1(pill));
        // A property that isn't set reads as an invalid QVariant, and that turns into false. As
        // both pills are expected on, a pill without the property fails here as well.
        EXPECT_EQ(shown->property("on").toBool(), on) << pill;
        EXPECT_EQ(labelsUnder(shown), (QStringList{QString::fromLatin1(label), QStringLiteral("ON")})) << pill;
    }
    // The loyalty panel's body, in the order it decides it.
    const struct {
        bool loading;
        QString error;
        bool withSettings;
        const char* shown;
        QString text;
    } states[] = {
        {true, QStringLiteral("Server down"), true, "loyaltyRulesLoading", {}},
        {false, QStringLiteral("Server down"), true, "loyaltyRulesErrorText", QStringLiteral("Server down")},
        {false, QStringLiteral("   "), false, "loyaltyRulesMissingText", QStringLiteral("Loyalty rules are not available yet.")},
        {false, {}, true, "loyaltyEarningRules", QStringLiteral("Earning rules")},
    };
    // The rows show which state wins when several hold at once. The first has loading, an error
    // and settings together and must show loading; the second drops loading and must show the
    // error although settings are there. In the third the error is three blanks, which counts as
    // no error, so with no settings the panel says the rules are missing. Only the last row
    // reaches the rules themselves.
    for (const auto& row : states) {
        c->loyaltyLoading.set(row.loading);
        c->loyaltyError.set(row.error);
        // A map with one field is enough to count as settings here; nullopt stands for rules that
        // have not been read.
        c->loyaltySettings.set(row.withSettings ? std::optional(jsonio::JsonMap(boost::json::object{{"enabled", true}})) : std::nullopt);
        settle();
        QWidget* part = find<QWidget>(QString::fromLatin1(row.shown));
        ASSERT_NE(part, nullptr) << row.shown;
        EXPECT_TRUE(part->isVisible()) << row.shown;
        if (!row.text.isEmpty()) {
            auto* label = dynamic_cast<QLabel*>(part);
            // The name may sit on the label itself or on a box around it, in which case the first
            // label inside is taken. value(0) gives an empty text when there is none, so that case
            // shows up as a mismatch and not as a read past the end.
            const QString shownText = label ? label->text() : labelsUnder(part).value(0);
            EXPECT_EQ(shownText, row.text) << row.shown;
        }
    }
    // The rules as the loyalty read brings them, with the business's own program off.
    c->loyaltyLoading.set(false);
    c->loyaltyError.set({});
    // The rules below say enabled while the business's own program is off, so the two disagree on
    // purpose: the chip has to be visible in that case too.
    c->setLoyaltyProgramEnabled(false);
    c->loyaltySettings.set(jsonio::JsonMap(boost::json::parse(R"({"enabled":true,"expiryDays":0,"excludeDeliveryFee":true,
        "earnRate":{"spendPerPoint":100,"minOrderAmount":500},
        "redeemRate":{"pointsPerRupee":10,"minPointsToRedeem":50,"maxRedeemPerOrder":0,"maxRedeemPctOfSubtotal":30}})")
                                               .as_object()));
    settle();
    EXPECT_TRUE(find<QWidget>(QStringLiteral("loyaltyRulesChip"))->isVisible());
    screenshot(QStringLiteral("business_onboarding_loyalty_rules_light"), find<QWidget>(QStringLiteral("superAdminLoyaltyCard")));
}

// A sideways drag on a tab's page turns to the tab beside it, as a tap on that tab would: to the
// left the next one, to the right the one before; the first and last tabs go no further, and a
// short or mostly upright drag stays put.
TEST_F(BusinessOnboardingScreen, ASidewaysDragOnAPageTurnsToTheTabBesideIt)
{
    // The returned pointer isn't needed here; the registry keeps the controller.
    openStored(QStringLiteral("STORE_MANAGER"));
    // Gives the index of the first visible page, or -1 when none of the five is visible, a value
    // no step expects.
    const auto shown = [this] {
        for (int i = 0; i < 5; ++i)
            if (find<QWidget>(QStringLiteral("onboardingPage%1").arg(i))->isVisible())
                return i;
        return -1;
    };
    // A press on the words of the page shown (not on a field), dragged by (dx, dy) in steps.
    const auto drag = [this, &shown](int dx, int dy) {
        // Looked up again for each drag, since the page shown may have changed with the one
        // before.
        QWidget* content = find<QWidget>(QStringLiteral("onboardingContent%1").arg(shown()));
        QLabel* words = nullptr;
        for (QLabel* label : content->findChildren<QLabel*>())
            if (label->isVisible() && !label->text().isEmpty()) {
                words = label;
                break;
            }
        // Inside a lambda this leaves the lambda and not the test. The drag is then not sent, and
        // the comparison of the tab after it still runs.
        ASSERT_NE(words, nullptr);
        const QPoint from = words->mapToGlobal(words->rect().center());
        // Sends one mouse event straight to the label. The position is kept in global terms and
        // mapped back each time, so the drag stays true even if the page moves under the pointer.
        // Following Qt's convention, a move names no button of its own and reports the held one in
        // buttons, while the release reports none as held.
        const auto send = [words](QEvent::Type type, QPoint global, Qt::MouseButtons buttons) {
            QMouseEvent e(type, words->mapFromGlobal(global), global, type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                          buttons, Qt::NoModifier);
            QApplication::sendEvent(words, &e);
        };
        send(QEvent::MouseButtonPress, from, Qt::LeftButton);
        // Four moves at a quarter, a half, three quarters and the whole distance, so the page sees
        // a drag under way and not a single jump. Multiplying before dividing makes the last move
        // land exactly on (dx, dy): for dx = -402 the steps are -100, -201, -301 and -402.
        for (int step = 1; step <= 4; ++step)
            send(QEvent::MouseMove, from + QPoint(dx * step / 4, dy * step / 4), Qt::LeftButton);
        send(QEvent::MouseButtonRelease, from + QPoint(dx, dy), Qt::NoButton);
        settle();
    };
    const int width = find<QWidget>(QStringLiteral("onboardingPage0"))->width();
    // The steps below are fractions of the page's width; a wide page keeps them clearly apart. At
    // 600 a tenth is 60 and a fifth 120.
    ASSERT_GT(width, 500);
    struct Step {
        const char* what;
        int dx, dy;
        int tab; // shown after it
    };
    // Each step starts from the tab the one before left, so the rows can't be reordered on their
    // own. At a width of 1200 the "mostly down" drag goes 300 left, more than the fifth that turns
    // the page two lines of the table later, but 400 down, and so must stay. The extra -1 makes up
    // for the division's rounding: a fifth of 1204 is 240.8, and -240 - 1 is just beyond it.
    const Step steps[] = {
        {"right on the first tab: no tab before it", width / 3, 0, 0},
        {"left by a third", -width / 3, 0, 1},
        {"left by a tenth: too short", -width / 10, 0, 1},
        {"mostly down", -width / 4, width / 3, 1},
        {"left by a fifth", -width / 5 - 1, 20, 2},
        {"right", width / 3, 0, 1},
        {"left", -width / 3, 0, 2},
        {"left", -width / 3, 0, 3},
        {"left", -width / 3, 0, 4},
        {"left on the last tab: none after it", -width / 3, 0, 4},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        drag(step.dx, step.dy);
        EXPECT_EQ(shown(), step.tab);
    }
    // From the last tab, 4, two drags to the right lead over 3 to 2.
    drag(width / 3, 0);
    drag(width / 3, 0);
    ASSERT_EQ(shown(), 2);
    // The strip follows: the tab turned to is the chosen one, as after a tap.
    click(QStringLiteral("onboardingTab2"));
    settle();
    EXPECT_EQ(shown(), 2);
    screenshot(QStringLiteral("business_onboarding_dragged_to_delivery"));
}

TEST_F(BusinessOnboardingScreen, FailedSaveMovesToAndMarksTheFailingTab)
{
    auto c = openStored(QStringLiteral("STORE_MANAGER"));
    click(QStringLiteral("onboardingTab4"));
    // The empty name belongs to the first tab while the last one is open, so the save has to move
    // the form and not just mark a field in view.
    c->businessNameField->setText({});
    click(QStringLiteral("onboardingSaveButton"));
    // The mark is waited for, as the save need not be finished when the click returns.
    ASSERT_TRUE(testsupport::waitUntil([&] {
        settle();
        return c->highlightedTabIndex.value() == 0;
    }));
    EXPECT_TRUE(find<QWidget>(QStringLiteral("onboardingPage0"))->isVisible());
    // Comparing the whole list shows that the failure was reported once and with no other message.
    EXPECT_EQ(env->errors, QStringList{CreateUpdateBusinessBaseController::kInputAndProceed});
    screenshot(QStringLiteral("business_onboarding_failed_save_light"));
    // The mark is temporary: after kHighlightMs the index has to be back at -1, which stands for
    // no marked tab.
    settle(std::chrono::milliseconds(CreateUpdateBusinessBaseController::kHighlightMs));
    EXPECT_EQ(c->highlightedTabIndex.value(), -1);
}

TEST_F(BusinessOnboardingScreen, TabsAreChipsOnTheKitsTrackAndOnlyAFlaggedTabTakesAChip)
{
    auto c = openStored(QStringLiteral("STORE_MANAGER"));
    QWidget* bar = find<QWidget>(QStringLiteral("onboardingTabBar"));
    for (const bool dark : {false, true}) {
        installed_theme::apply(dark);
        click(QStringLiteral("onboardingTab2"));
        // The flag is set directly on the controller, which spares the test a failing save. Tab 2
        // is now the selected one, tab 4 the flagged one and tab 1 a plain one.
        c->highlightedTabIndex.set(4);
        settle();
        // Read anew in each round, after the theme was applied, because the track's colour depends
        // on the look.
        const QColor track = ModernTabStyles::trackDecoration().fill;
        // The track past the last tab, the selected tab (its label and bar say it, no chip) and a
        // plain tab show the track; the flagged tab its red chip over it.
        EXPECT_TRUE(near(paintedAt(bar, bar, QPointF(bar->width() - 12, bar->height() / 2.0)), track)) << dark;
        for (int plain : {1, 2}) {
            QWidget* tab = find<QWidget>(QStringLiteral("onboardingTab%1").arg(plain));
            EXPECT_TRUE(near(paintedAt(bar, tab, chipPaddingPoint(tab)), track)) << dark << plain;
        }
        QWidget* flagged = find<QWidget>(QStringLiteral("onboardingTab4"));
        // The chip's fill is laid over the track's colour before comparing, so the expectation
        // also holds for a fill that lets the track show through.
        EXPECT_TRUE(near(paintedAt(bar, flagged, chipPaddingPoint(flagged)), over(ModernTabStyles::chipDecoration(true, false).fill, track)))
            << dark;
        screenshot(QStringLiteral("business_onboarding_tabs_flagged_%1").arg(dark ? QStringLiteral("dark") : QStringLiteral("light")),
                   bar);
    }
}

// The bar animation a tab is running now (a finished one may still wait for deletion).
static QVariantAnimation* runningBar(QWidget* tab)
{
    // A paused animation counts as running, since its state isn't Stopped; the tests rely on this
    // when they pause one and drive it by hand. Null means that no bar is moving.
    for (QVariantAnimation* a : tab->findChildren<QVariantAnimation*>())
        if (a->state() != QAbstractAnimation::Stopped)
            return a;
    return nullptr;
}

// How many columns of the tab's bottom padding (under its label) show the bar's colour.
static int barColumns(QWidget* tab, const QColor& colour)
{
    // The grabbed picture is in device pixels while the tab's height and padding are in logical
    // ones, hence the ratio on the way in and out: at a ratio of 2 a bar 28 wide fills 56 columns
    // and the result is 28 again.
    const QImage image = tab->grab().toImage();
    const qreal ratio = image.devicePixelRatio();
    const int top = int((tab->height() - ModernTabStyles::chipPadding().bottom()) * ratio);
    int columns = 0;
    for (int x = 0; x < image.width(); ++x) {
        for (int y = std::max(0, top); y < image.height(); ++y) {
            const QColor p = image.pixelColor(x, y);
            // The differences of the three channels are added and may reach 59, which leaves room
            // for smoothed edges: (200, 100, 50) against (185, 110, 60) gives 35 and counts. The
            // break counts a column once, however many of its rows match.
            if (std::abs(p.red() - colour.red()) + std::abs(p.green() - colour.green()) + std::abs(p.blue() - colour.blue()) < 60) {
                ++columns;
                break;
            }
        }
    }
    return int(std::lround(columns / ratio));
}

TEST_F(BusinessOnboardingScreen, TheChosenTabsBarGrowsInAsThePreviousOneShrinksAway)
{
    auto c = openStored(QStringLiteral("STORE_MANAGER"));
    QWidget* general = find<QWidget>(QStringLiteral("onboardingTab0"));
    QWidget* delivery = find<QWidget>(QStringLiteral("onboardingTab2"));
    // The width of a whole bar; the shares below are taken of it.
    const qreal full = customSizeScaler(28);
    ASSERT_NEAR(barColumns(general, AppColors::primary()), full, 1.5) << "the first tab starts chosen, its bar whole";
    EXPECT_EQ(barColumns(delivery, AppColors::primary()), 0);

    // Switched on before the click, because the click is what starts the two animations the test
    // then steers.
    fw::setAnimationsEnabled(true);
    click(QStringLiteral("onboardingTab2"));
    auto* growing = runningBar(delivery);
    auto* shrinking = runningBar(general);
    ASSERT_NE(growing, nullptr);
    ASSERT_NE(shrinking, nullptr);
    EXPECT_EQ(growing->duration(), 200);
    // Paused so that real time can't move the bars between setting a moment and measuring it; from
    // here on setCurrentTime alone sets the frame.
    growing->pause();
    shrinking->pause();
    const QEasingCurve out(QEasingCurve::OutCubic);
    // The end comes last for a reason: reaching its full duration stops a Qt animation.
    for (const int ms : {0, 40, 100, 160, 200}) {
        SCOPED_TRACE(ms);
        growing->setCurrentTime(ms);
        shrinking->setCurrentTime(ms);
        // OutCubic gives 1 - (1 - t)³. At 100 of 200 ms that is 1 - 0.125 = 0.875, so of a bar 28
        // wide the new tab shows 24.5 and the old one 3.5.
        const qreal share = out.valueForProgress(ms / 200.0);
        EXPECT_NEAR(barColumns(delivery, AppColors::primary()), full * share, 1.5);
        EXPECT_NEAR(barColumns(general, AppColors::primary()), full * (1 - share), 1.5);
    }

    // Going back halfway through a change turns each bar from where it stands.
    click(QStringLiteral("onboardingTab4"));
    auto* toOther = runningBar(find<QWidget>(QStringLiteral("onboardingTab4")));
    auto* leaving = runningBar(delivery);
    ASSERT_NE(toOther, nullptr);
    ASSERT_NE(leaving, nullptr);
    leaving->pause();
    // Halfway through its retreat the delivery bar has 1 - 0.875 = 0.125 of its width left, and
    // that is where the next click catches it.
    leaving->setCurrentTime(100);
    click(QStringLiteral("onboardingTab2"));
    auto* back = runningBar(delivery);
    ASSERT_NE(back, nullptr);
    back->pause();
    // The share the returning bar must start from. A bar that began again from nothing would
    // measure 0 at time 0, where about 3.5 of 28 is expected. At 100 ms it should have 0.125 +
    // 0.875 × 0.875, about 0.89, and at 200 ms the whole width.
    const qreal from = 1 - out.valueForProgress(0.5);
    back->setCurrentTime(0);
    EXPECT_NEAR(barColumns(delivery, AppColors::primary()), full * from, 1.5);
    back->setCurrentTime(100);
    EXPECT_NEAR(barColumns(delivery, AppColors::primary()), full * (from + (1 - from) * out.valueForProgress(0.5)), 1.5);
    back->setCurrentTime(200);
    EXPECT_NEAR(barColumns(delivery, AppColors::primary()), full, 1.5);
    // The setting is not part of the fixture, so it is turned back before the test ends; the
    // settle then brings the bars to rest for the picture.
    fw::setAnimationsEnabled(false);
    settle();
    screenshot(QStringLiteral("business_onboarding_tab_bar_delivery"), find<QWidget>(QStringLiteral("onboardingTabBar")));
}

TEST_F(BusinessOnboardingScreen, ASwitchStandsInASlot44WideAnd32HighOr28WithoutASubtitle)
{
    const fw::Rx<bool> on(true);
    struct Row {
        const char* name;
        QString subtitle;
        qreal slotHeight;
    };
    for (const Row& row : {Row{"with subtitle", QStringLiteral("Customers order from the storefront"), 32},
                           Row{"title only", QString(), 28}}) {
        SCOPED_TRACE(row.name);
        // Filled in by the page builder below, which captures it by reference; it is usable once
        // showPage has run that builder.
        QWidget* tile = nullptr;
        showPage([&] {
            auto* page = new QWidget;
            auto* column = new QVBoxLayout(page);
            tile = onboardingui::onbSwitch(QStringLiteral("sellOnline"), QStringLiteral("Sell online"), row.subtitle, on, [](bool) {}, true);
            column->addWidget(tile);
            // The stretch takes up the spare height, so the tile isn't pulled taller than it wants
            // to be.
            column->addStretch(1);
            return page;
        });
        settle();
        QWidget* knob = tile->findChild<QWidget*>(QStringLiteral("switchTileKnob"));
        ASSERT_NE(knob, nullptr);
        EXPECT_EQ(knob->size(), QSize(int(std::lround(customSizeScaler(44))), int(std::lround(customSizeScaler(row.slotHeight)))));
        // The 52 by 32 switch fills the slot's width and keeps its shape, centred across.
        const QImage image = knob->grab().toImage();
        const qreal ratio = image.devicePixelRatio();
        const QColor track = AppColors::primary(); // the switch is on
        // The box starts inside out, so the first matching pixel sets all four sides. If no pixel
        // matches, the width comes out negative, -44 for a picture 44 wide, and the checks below
        // fail.
        int left = image.width(), right = -1, top = image.height(), bottom = -1;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (const QColor p = image.pixelColor(x, y); std::abs(p.red() - track.red()) + std::abs(p.green() - track.green())
                                                                  + std::abs(p.blue() - track.blue())
                                                              < 90) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                }
        // Both edge columns belong to the switch, hence the + 1; dividing by the ratio brings the
        // size back to logical pixels.
        const qreal width = (right - left + 1) / ratio;
        const qreal height = (bottom - top + 1) / ratio;
        EXPECT_NEAR(width, knob->width(), 1.0);
        // A slot 44 wide gives a switch 44 × 32 / 52, about 27 high, which fits both slot heights.
        // Its middle is then expected at 16 in the slot of 32 and at 14 in the one of 28.
        EXPECT_NEAR(height, knob->width() * 32.0 / 52.0, 1.5);
        EXPECT_NEAR((top / ratio) + height / 2, knob->height() / 2.0, 1.0);
        screenshot(QStringLiteral("business_onboarding_switch_slot_%1").arg(row.slotHeight), tile);
    }
}

TEST_F(BusinessOnboardingScreen, HoursTableShadesItsOddRowsAndTakesTheEvenRowsColour)
{
    auto c = openStored(QStringLiteral("STORE_MANAGER"));
    click(QStringLiteral("onboardingTab3"));
    // The rows numbered 0 and 1 are looked up below, so there must be at least two days.
    ASSERT_GE(c->businessTimings.value().size(), 2u);
    for (const bool dark : {false, true}) {
        installed_theme::apply(dark);
        settle();
        // The row is reached as the parent of its opening time. Its colour is read at (2, 2), in
        // the corner and away from the cells' text.
        QWidget* even = find<QWidget>(QStringLiteral("openingTime0"))->parentWidget();
        QWidget* odd = find<QWidget>(QStringLiteral("openingTime1"))->parentWidget();
        EXPECT_TRUE(near(paintedAt(even, even, QPointF(2, 2)), TableSurfaceColors::rowEvenBackground())) << dark;
        EXPECT_TRUE(near(paintedAt(odd, odd, QPointF(2, 2)), TableSurfaceColors::headerBackground())) << dark;
        // Without this the two checks above could both pass on a table whose rows look the same.
        EXPECT_NE(TableSurfaceColors::rowEvenBackground(), TableSurfaceColors::headerBackground());
        screenshot(QStringLiteral("business_onboarding_hours_%1").arg(dark ? QStringLiteral("dark") : QStringLiteral("light")),
                   find<QWidget>(QStringLiteral("hoursCard")));
    }
}

TEST_F(BusinessOnboardingScreen, HoursTableTurnsCompactBelow420AndATapAnywhereInATimeCellPicksIt)
{
    auto c = openStored(QStringLiteral("STORE_MANAGER"));
    click(QStringLiteral("onboardingTab3"));
    QWidget* region = find<QWidget>(QStringLiteral("timingTable"))->parentWidget();
    const struct {
        int width;
        bool compact;
        int stretch[4];
        // 52 × 0.62 is 32.24 and 52 × 0.7 is 36.4, so the whole pixels expected are 32 and 36.
        int switchWidth; // the design's 52-wide switch at 0.62 or 0.7
    } rows[] = {{419, true, {105, 115, 115, 75}, 32}, {420, false, {100, 100, 100, 100}, 36}};
    for (const auto& row : rows) {
        // The width is set on the table's parent, so the table has to react to the room it is
        // given while the window stays wide.
        region->setFixedWidth(row.width);
        settle();
        // Looked up again after each change of width, so that a table rebuilt for the other layout
        // is the one measured.
        QWidget* table = find<QWidget>(QStringLiteral("timingTable"));
        EXPECT_EQ(table->property("compact").toBool(), row.compact) << row.width;
        auto* grid = dynamic_cast<QGridLayout*>(table->layout());
        ASSERT_NE(grid, nullptr);
        for (int col = 0; col < 4; ++col)
            EXPECT_EQ(grid->columnStretch(col), row.stretch[col]) << row.width << " column " << col;
        // Normal: each time cell has its edit icon beside the time; compact: none.
        QWidget* opening = find<QWidget>(QStringLiteral("openingCell0"));
        const QList<QWidget*> parts = opening->findChildren<QWidget*>();
        EXPECT_EQ(std::count_if(parts.begin(), parts.end(), [](QWidget* w) { return dynamic_cast<kitcards::GlyphIcon*>(w); }),
                  row.compact ? 0 : 1)
            << row.width;
        EXPECT_EQ(find<QWidget>(QStringLiteral("openSwitch0"))->findChild<QWidget*>(QStringLiteral("switchTileKnob"))->width(),
                  row.switchWidth)
            << row.width;
        screenshot(QStringLiteral("business_onboarding_hours_table_%1").arg(row.width), table);
    }
    // The answer the environment gives when the form asks for a time; it must be in place before
    // the click.
    env->timeAnswer = QTime(9, 30);
    click(QStringLiteral("closingCell1"));
    settle();
    // The time is stored with a leading zero, and row 1 of the table is entry 1 of the list. The
    // opening time is checked as well, to show that the pick changed one end of the day and not
    // both.
    EXPECT_EQ(c->businessTimings.value().at(1).closingTime, QStringLiteral("09:30"));
    EXPECT_NE(c->businessTimings.value().at(1).openingTime, QStringLiteral("09:30"));
}

TEST_F(BusinessOnboardingScreen, InventoryLevelIsPickedOnButtonTabsAndSwitchingOnAgainStartsAtBasic)
{
    auto c = openStored(QStringLiteral("STORE_MANAGER"));
    click(QStringLiteral("onboardingTab4"));
    settle();
    // Reads the profile from the business record itself, so the steps below check that a press
    // reaches the data and not just the observable index. The key is tested first because at()
    // throws when it is missing; the text is empty then.
    const auto profileOfRecord = [&] {
        const auto& config = c->business.inventoryConfig.get();
        return config.contains("profile") ? QString::fromStdString(std::string(config.at("profile").as_string())) : QString();
    };
    auto* levels = dynamic_cast<DetailCustomButtonTabs*>(find<QWidget>(QStringLiteral("inventoryLevel")));
    ASSERT_NE(levels, nullptr);
    EXPECT_EQ(levels->pillCount(), 4);
    // The pills count from 0, while inventoryProfileIndex keeps 0 for "off". Pill 1, "standard",
    // is therefore profile index 2, and pressing pill 2 gives index 3, "professional".
    EXPECT_EQ(levels->controller().index(), 1); // the stored "standard"
    screenshot(QStringLiteral("business_onboarding_inventory_levels_light"), find<QWidget>(QStringLiteral("inventoryCard")));
    const struct {
        const char* press;
        int index;
        QString profile;
        bool levelsShown;
    } steps[] = {{"inventoryLevelTab2", 3, QStringLiteral("professional"), true},
                 {"inventorySwitch", 0, QStringLiteral("off"), false},
                 {"inventorySwitch", 1, QStringLiteral("basic"), true}};
    // The steps build on each other: the switch goes off while "professional" is chosen, and on
    // again it starts at "basic", so the former level isn't brought back.
    for (const auto& step : steps) {
        click(QString::fromLatin1(step.press));
        settle();
        EXPECT_EQ(c->inventoryProfileIndex.value(), step.index) << step.press;
        EXPECT_EQ(profileOfRecord(), step.profile) << step.press;
        EXPECT_EQ(c->inventoryEnabled.value(), step.index != 0) << step.press;
        // Searched by hand because the control may be hidden or gone altogether when inventory is
        // off; any_of is false on an empty list, so both count as not shown.
        const QList<QWidget*> named = window()->findChildren<QWidget*>(QStringLiteral("inventoryLevel"));
        EXPECT_EQ(std::any_of(named.begin(), named.end(), [](QWidget* w) { return w->isVisible(); }), step.levelsShown)
            << step.press;
    }
}

TEST_F(BusinessOnboardingScreen, NarrowWindowGetsANoteAndWideningShowsTheFormAgain)
{
    auto c = openStored(QStringLiteral("STORE_MANAGER"));
    // An unsaved edit, checked again at the end: the change to the note and back must not load the
    // stored name over it.
    c->businessNameField->setText(QStringLiteral("Kept while narrow"));
    // The window narrowed below 1000 (a page narrowed by a side menu in a wide window keeps the
    // form: the window's width decides).
    QWidget* page = find<QWidget>(QStringLiteral("businessOnboardingPage"));
    // The page alone is narrowed here, to 900, and must keep its tabs; further down the window
    // gets the same width and must show the note.
    page->setMaximumWidth(900);
    settle();
    EXPECT_TRUE(find<QWidget>(QStringLiteral("onboardingTabs"))->isVisible()) << "a narrower page in a wide window";
    page->setMaximumWidth(QWIDGETSIZE_MAX);
    // Kept so the window can go back to exactly the size it had.
    const QSize wide = window()->size();
    window()->setFixedSize(900, wide.height());
    settle();
    EXPECT_TRUE(find<QWidget>(QStringLiteral("onboardingWidthNote"))->isVisible());
    EXPECT_EQ(find<QLabel>(QStringLiteral("onboardingWidthNote"))->text(), QStringLiteral("Tablet view coming soon"));
    EXPECT_FALSE(find<QWidget>(QStringLiteral("onboardingTabs"))->isVisible());
    screenshot(QStringLiteral("business_onboarding_narrow_light"));
    window()->setFixedSize(wide);
    settle();
    EXPECT_TRUE(find<QWidget>(QStringLiteral("onboardingSaveButton"))->isVisible());
    EXPECT_EQ(c->businessNameField->text(), QStringLiteral("Kept while narrow"));
}

TEST_F(BusinessOnboardingScreen, DeliveryTimeEditorChangesTheUnit)
{
    auto c = openStored(QStringLiteral("STORE_MANAGER"));
    click(QStringLiteral("onboardingTab2"));
    click(QStringLiteral("estimatedDeliveryTimeFieldInput"));
    ASSERT_NE(find<QWidget>(QStringLiteral("deliveryTimeEditor")), nullptr);
    click(QStringLiteral("deliveryTimeUnit1"));
    settle();
    // The choice of a unit reaches the area at once, before the editor's save is pressed.
    EXPECT_EQ(c->deliveryAreas.at(0)->deliveryTimeType.value(), QStringLiteral("02"));
    screenshot(QStringLiteral("business_onboarding_delivery_time_light"));
    click(QStringLiteral("deliveryTimeSave"));
    // Saving rewrites the field's text from the number and the unit. The stored 30 is kept and the
    // unit alone has changed.
    EXPECT_EQ(c->deliveryAreas.at(0)->estimatedDeliveryTimeField->text(), QStringLiteral("30 Hours"));
}

TEST_F(BusinessOnboardingScreen, LogoNeedsANameAndThenShowsItsPreview)
{
    auto c = openStored(QStringLiteral("STORE_MANAGER"));
    // The picture is given as a data URL, so the preview has nothing to fetch.
    env->imageAnswer = QStringLiteral(
        "data:image/png;base64,iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mP8z8BQDwAEhQGAhKmMIQAAAABJRU5ErkJggg==");
    c->businessNameField->setText({});
    // The name is removed from the record as well as from the field, so neither can supply one
    // when the logo is asked for.
    c->business.name.clear();
    click(QStringLiteral("businessLogoTile"));
    EXPECT_EQ(env->errors, QStringList{QStringLiteral("Enter business name before uploading logo.")});
    EXPECT_TRUE(c->businessLogoUrl.value().isEmpty());
    c->businessNameField->setText(QStringLiteral("Blue Fork Grill"));
    click(QStringLiteral("businessLogoTile"));
    // The record holds the picked answer unchanged, and the second click succeeds with no other
    // change than the name typed in.
    EXPECT_EQ(c->business.imageUrl.toStdString(), env->imageAnswer->toStdString());
    settle();
    EXPECT_TRUE(find<QWidget>(QStringLiteral("businessLogoPreview"))->isVisible());
}

} // namespace onboardingtest
