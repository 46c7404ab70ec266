// The customer's tabs bar, the account tab's own back rule and the theme picker of the account
// and the settings: a tab replaces the screen (never stacks), only the account tab asks for a
// second back press within two seconds, and picking the theme in force changes nothing.
#include "app/core/utils/app_plateform.h"
#include "app/core/constants/routes.h"
#include "app/core/secure/secure_store.h"
#include "app/core/session/session.h"
#include "app/core/storage/app_shared_preferences.h"
#include "app/core/utils/app_settings.h"
#include "app/core/utils/finger_print_controller.h"
#include "app/custom_widgets/app_bars/app_bar_icon_button.h"
#include "app/custom_widgets/app_bars/custom_app_bar.h"
#include "app/custom_widgets/controls/custom_button_new.h"
#include "app/custom_widgets/text/custom_text.h"
#include "app/custom_widgets/toasts/toast_card_view.h"
#include "app/theme/app_colors.h"
#include "app/theme/material_icon.h"
#include "app/modules/customer_account/controllers/customer_account_mob_controller.h"
#include "app/modules/customer_account/controllers/customer_settings_mob_controller.h"
#include "app/modules/customer_account/controllers/image_viewer_mob_controller.h"
#include "app/modules/customer_account/customer_account_feature.h"
#include "app/modules/customer_account/widgets/customer_bottom_nav_bar.h"
#include "app/modules/storefront/shared/widgets/storefront_ui.h"
#include "app/shell/feature.h"
#include "app/theme/app_theme.h"
#include "framework/async.h"
#include "support/screen_fixture.h"
#include "support/test_box.h"
#include "support/overlay_host_probe.h"

#include <QtCore/QTemporaryDir>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

#include <gtest/gtest.h>

#include <algorithm>

namespace customer_account_tabs {

using namespace std::chrono_literals;

// The four tab screens as plain pages that each show the bar of their tab, and the account
// screen as the program builds it.
class CustomerTabs : public testsupport::ScreenTest {
protected:
    // Sets up what the tests share: the toast card, the store, a signed-in customer, the routes
    // and the light theme. Nothing is opened here, so each test picks its own first screen.
    CustomerTabs()
    {
        installToastCard(host(), [] { return AppPlateform::isWebOrDesktopPlateform; });
        // A gtest ASSERT cannot be used in a constructor, so the outcome is kept and the tests
        // that need the store assert it on their first line.
        boxOpen = testsupport::openTestBox(keys, dir.path() + QStringLiteral("/appdata"));
        User customer;
        customer.id = QStringLiteral("usr-customer-004");
        customer.name = QStringLiteral("Demo Customer");
        customer.role = QStringLiteral("CUSTOMER");
        Session::storeLoggedInUser(customer);
        // Storing the user is not enough for the bar: it is hidden while this state is false, so
        // without this line the tests would have no visible tabs to tap.
        Session::userLoginInState().set(true);
        // There are three rows for four tabs, because the account tab's screen comes with the
        // feature's own routes below.
        const struct {
            QString path;
            int index;
        } tabs[] = {
            {Routes::MORVESSA_SFR_RESTAURANTS_LISTING_MOB, 0}, {Routes::MY_ORDERS, 1}, {Routes::MORVESSA_SFR_FAVOURITES_MOB, 2}};
        for (const auto& tab : tabs) {
            // Copied into a plain int because the page builder runs long after this constructor
            // has returned, when the array that tab refers to is gone.
            const int index = tab.index;
            navigator().routes().add({tab.path, tab.path, [index](const fw::RouteContext&) {
                                          auto* page = new QWidget;
                                          page->setObjectName(QStringLiteral("tabPage%1").arg(index));
                                          (new QVBoxLayout(page))->addWidget(customerBottomNavBar(index, page));
                                          return page;
                                      }});
        }
        // Registers the feature's real screens with their bindings, so the account, settings,
        // profile and image viewer tests run against the program's own pages and controllers.
        for (const AppPages::PageRow& row : customerAccountFeature().routes())
            navigator().routes().add({row.path, row.title, row.page, row.bindings, {}, {}});
        AppSettings::isDarkMode().set(false);
    }
    // The session and the theme are process-wide, so they are put back to signed out and light for
    // whichever test comes next.
    ~CustomerTabs() override
    {
        Session::storeLoggedInUser(User{});
        Session::userLoginInState().set(false);
        AppSettings::isDarkMode().set(false);
    }

    // The bar's tab button of that index on the page on top.
    void tap(int index)
    {
        // The position in this list is the tab's index, the same numbering that
        // customerBottomNavBar and routeForIndex take: 0 is home and 3 is the profile.
        static const char* names[] = {"bottomNavHome", "bottomNavOrder", "bottomNavFavourites", "bottomNavProfile"};
        click(QString::fromLatin1(names[index]));
        settle();
    }
    // A missing argument counts as false, so a screen opened with no arguments and one opened with
    // the flag set to false read alike.
    bool fromBottomNav() const
    {
        const auto top = m_nav->top();
        return top && fw::argValue<bool>(top->arguments, QStringLiteral("fromBottomNav")).value_or(false);
    }
    // Empty when no toast is visible or when the toast is not a ToastCardView, so a check that
    // some text is not shown also passes with no toast at all.
    QString toastText()
    {
        auto* card = dynamic_cast<ToastCardView*>(fw::OverlayHostProbe::toastWidget(host()));
        return fw::OverlayHostProbe::toastVisible(host()) && card ? card->message() : QString();
    }
    // Goes through maybeBack, which lets the screen on top refuse to leave, as the account tab
    // does on a first press. It is a task, so it is spawned and then given time to finish.
    void systemBack()
    {
        fw::spawn(navigator().maybeBack(), QStringLiteral("test.back"));
        settle();
    }

    // The store and its directory are members, so they outlive the body of the destructor, which
    // still stores a blank user.
    InMemorySecureStore keys;
    QTemporaryDir dir;
    bool boxOpen = false;
    // The const method fromBottomNav reaches the navigator through this pointer.
    fw::Navigator* m_nav = &navigator();
};

// Each row starts again on its own tab, taps another and looks at the single screen left. A tap on
// the tab already shown must leave even the route entry untouched.
TEST_F(CustomerTabs, ATabReplacesTheScreenAndTellsItCameFromTheBar)
{
    ASSERT_TRUE(boxOpen);
    const struct {
        int from;
        int to;
        QString route; // empty: nothing happens
        // False for the moves to home, since the restaurants' listing is opened without the flag.
        // The rows with no route stop before this is read.
        bool fromBar;
    } cases[] = {
        {0, 0, {}, false},
        {0, 1, Routes::MY_ORDERS, true},
        {0, 2, Routes::MORVESSA_SFR_FAVOURITES_MOB, true},
        {0, 3, Routes::CUSTOMER_ACCOUNT_MOB, true},
        {1, 0, Routes::MORVESSA_SFR_RESTAURANTS_LISTING_MOB, false},
        {2, 2, {}, false},
        {3, 3, {}, false},
        {3, 0, Routes::MORVESSA_SFR_RESTAURANTS_LISTING_MOB, false},
        {3, 2, Routes::MORVESSA_SFR_FAVOURITES_MOB, true},
    };
    // Indexed by the row's from, so the order must match the tab numbers: listing, orders,
    // favourites, account.
    const QString starts[] = {Routes::MORVESSA_SFR_RESTAURANTS_LISTING_MOB, Routes::MY_ORDERS,
                              Routes::MORVESSA_SFR_FAVOURITES_MOB, Routes::CUSTOMER_ACCOUNT_MOB};
    for (const auto& c : cases) {
        const QString where = QStringLiteral("tab %1 to %2").arg(c.from).arg(c.to);
        (void)navigator().offAllNamed(starts[c.from], fw::ArgMap{{QStringLiteral("fromBottomNav"), c.from != 0}});
        settle(400ms);
        // The entry's id is kept and not just its name: a tab that reopened its own route would
        // show the same name under another id.
        const auto before = navigator().top();
        ASSERT_TRUE(before) << where.toStdString();
        tap(c.to);
        const auto after = navigator().top();
        ASSERT_TRUE(after) << where.toStdString();
        EXPECT_EQ(navigator().stack().size(), 1u) << where.toStdString() << ": the tab is replaced, not stacked";
        if (c.route.isEmpty()) {
            EXPECT_EQ(after->id, before->id) << where.toStdString() << ": the shown tab stays as it is";
            continue;
        }
        EXPECT_EQ(after->name.toStdString(), c.route.toStdString()) << where.toStdString();
        EXPECT_EQ(fromBottomNav(), c.fromBar) << where.toStdString();
    }
    // The valid tabs are 0 to 3; these are the first index past either end, and neither may give a
    // route.
    EXPECT_FALSE(CustomerBottomNavBar::routeForIndex(4));
    EXPECT_FALSE(CustomerBottomNavBar::routeForIndex(-1));
}

TEST_F(CustomerTabs, NobodySignedInTheBarTakesNoRoom)
{
    (void)navigator().offAllNamed(Routes::MY_ORDERS);
    settle();
    auto* bar = find<QWidget>(QStringLiteral("customerBottomNavBar"));
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->isVisible());
    // Only the login state changes here. The page stays open and the stored user stays as it was,
    // so the bar has to follow this state while it is on screen.
    Session::userLoginInState().set(false);
    settle();
    EXPECT_FALSE(bar->isVisible());
}

TEST_F(CustomerTabs, TheAccountTabLeavesOnlyOnASecondBackWithinTwoSeconds)
{
    ASSERT_TRUE(boxOpen);
    // A screen beneath, so that the account's leaving shows (the program's last route never closes).
    (void)navigator().offAllNamed(Routes::MY_ORDERS);
    settle();
    (void)navigator().toNamed(Routes::CUSTOMER_ACCOUNT_MOB, fw::ArgMap{{QStringLiteral("fromBottomNav"), true}});
    settle();
    ASSERT_NE(find<QWidget>(QStringLiteral("customerAccountMobView")), nullptr);

    // The first press only asks. The toast and the unchanged route together show that it was
    // caught and did not leave.
    systemBack();
    EXPECT_EQ(toastText(), QStringLiteral("Press back again to exit"));
    EXPECT_EQ(navigator().currentRoute(), Routes::CUSTOMER_ACCOUNT_MOB);
    // The window has passed: the next press asks again.
    settle(2100ms);
    // This press opens a new window. The next one comes 1500 ms later, about 3.6 seconds after the
    // very first press, so it leaves only because the window is counted from this one.
    systemBack();
    EXPECT_EQ(navigator().currentRoute(), Routes::CUSTOMER_ACCOUNT_MOB) << "a press after the window asks again";
    settle(1500ms);
    systemBack();
    EXPECT_EQ(navigator().currentRoute(), Routes::MY_ORDERS) << "the second press within two seconds leaves";
}

TEST_F(CustomerTabs, TheCrossLeadsToTheRestaurantsAndThePushedAccountGoesBack)
{
    ASSERT_TRUE(boxOpen);
    (void)navigator().offAllNamed(Routes::CUSTOMER_ACCOUNT_MOB, fw::ArgMap{{QStringLiteral("fromBottomNav"), true}});
    settle();
    // The bar's cross does not go through the two-press rule: one click leads straight to the
    // restaurants and leaves them alone on the stack.
    click(QStringLiteral("appBarBack"));
    settle();
    EXPECT_EQ(navigator().currentRoute(), Routes::MORVESSA_SFR_RESTAURANTS_LISTING_MOB);
    EXPECT_EQ(navigator().stack().size(), 1u);
    EXPECT_FALSE(fromBottomNav()) << "the restaurants get no arguments";

    // Pushed from a menu: an ordinary screen, one back press goes back, no question asked.
    (void)navigator().toNamed(Routes::CUSTOMER_ACCOUNT_MOB, fw::ArgMap{});
    settle();
    ASSERT_EQ(navigator().currentRoute(), Routes::CUSTOMER_ACCOUNT_MOB);
    // Without the fromBottomNav flag the same screen has no question to ask, so a single press
    // must already uncover the restaurants beneath.
    systemBack();
    EXPECT_EQ(navigator().currentRoute(), Routes::MORVESSA_SFR_RESTAURANTS_LISTING_MOB);
    EXPECT_NE(toastText(), QStringLiteral("Press back again to exit"));
}

TEST_F(CustomerTabs, PickingTheThemeInForceSaysSoAndTheOtherIsStored)
{
    ASSERT_TRUE(boxOpen);
    // The first two rows pick the theme in force: nothing changes, a toast says so and the sheet
    // stays open. The last two pick the other one: it is applied and stored, and the sheet closes.
    const struct {
        bool darkBefore;
        QString id;
        bool closes;
        bool darkAfter;
        QString toast;
    } cases[] = {
        {false, customer_theme::kLight, false, false, QStringLiteral("Already light mode selected")},
        {true, customer_theme::kDark, false, true, QStringLiteral("Already dark mode selected")},
        {false, customer_theme::kDark, true, true, {}},
        {true, customer_theme::kLight, true, false, {}},
    };
    (void)navigator().offAllNamed(Routes::CUSTOMER_SETTINGS_MOB);
    settle();
    for (const auto& c : cases) {
        const QString where = QStringLiteral("%1 while %2").arg(c.id, c.darkBefore ? "dark" : "light");
        // The live value and the stored one are both set, because the row before may have changed
        // them and the two are checked separately below.
        AppSettings::isDarkMode().set(c.darkBefore);
        AppSharedPreferences::putBool(QStringLiteral("isDarkMode"), c.darkBefore);
        click(QStringLiteral("settingsThemeEdit"));
        ASSERT_NE(find<QWidget>(QStringLiteral("themePickerSheet")), nullptr) << where.toStdString();
        click(QStringLiteral("themeChoice_") + c.id);
        settle(400ms);
        EXPECT_EQ(AppSettings::isDarkMode().value(), c.darkAfter) << where.toStdString();
        // The fallback is the opposite of what is expected, so a value that was never stored fails
        // the check and does not pass by way of the default.
        EXPECT_EQ(AppSharedPreferences::getBool(QStringLiteral("isDarkMode"), !c.darkAfter), c.darkAfter)
            << where.toStdString() << ": what is stored";
        // The picker is a popup on the navigator's stack, so a popup on top means that the choice
        // left it open.
        const bool open = navigator().top() && navigator().top()->isPopup();
        EXPECT_EQ(open, !c.closes) << where.toStdString();
        if (!c.toast.isEmpty()) {
            EXPECT_EQ(toastText(), c.toast) << where.toStdString();
        }
        // Rows that keep the sheet open have it closed here, so that the next row starts from the
        // settings page again.
        if (open)
            navigator().back();
        settle();
    }
}

TEST_F(CustomerTabs, SettingsHideFingerprintWithoutTheDeviceAndLanguageIsComingSoon)
{
    ASSERT_TRUE(boxOpen);
    // A precondition, not the point of the test: on a device with a fingerprint reader the row
    // might rightly be visible, and the check below would mean nothing.
    ASSERT_FALSE(FingerPrintController::instance().fingerprintSupported.value()) << "this build offers no fingerprint";
    (void)navigator().offAllNamed(Routes::CUSTOMER_SETTINGS_MOB);
    settle();
    auto* fingerprint = find<QWidget>(QStringLiteral("settingsFingerprint"));
    // The row is still built and merely hidden, so it must be found first and then seen to be
    // invisible.
    ASSERT_NE(fingerprint, nullptr);
    EXPECT_FALSE(fingerprint->isVisible());
    EXPECT_EQ(find<QLabel>(QStringLiteral("settingsThemeValue"))->text(), QStringLiteral("Light Mode"));
    // The theme is noted before the click and compared after it, to show that the language entry
    // gives its notice and changes neither the theme nor the route.
    const bool darkBefore = AppSettings::isDarkMode().value();
    click(QStringLiteral("settingsLanguageEdit"));
    EXPECT_EQ(toastText(), QStringLiteral("Coming soon"));
    EXPECT_EQ(AppSettings::isDarkMode().value(), darkBefore);
    EXPECT_EQ(navigator().currentRoute(), Routes::CUSTOMER_SETTINGS_MOB);
}

TEST_F(CustomerTabs, TheImageViewerHoldsItsPlaceAndPagesOnByItselfOnlyOnTop)
{
    const struct {
        const char* name;
        std::any arguments;
        // Without pictures the controller holds one blank address, not an empty list, so index 0
        // always has an entry to point at.
        QStringList urls;
        // The start index is held inside the list: 5 with three pictures becomes 2, the last, and
        // -1 becomes 0.
        int index;
    } cases[] = {
        {"no arguments", std::any{}, {QString()}, 0},
        {"an empty list", fw::ArgMap{{QStringLiteral("IMAGE_VIEWER_URLS"), QStringList{}}}, {QString()}, 0},
        {"past the end",
         fw::ArgMap{{QStringLiteral("IMAGE_VIEWER_URLS"), QStringList{"a", "b", "c"}},
                    {QStringLiteral("IMAGE_VIEWER_INITIAL_INDEX"), 5}},
         {"a", "b", "c"},
         2},
        {"before the start",
         fw::ArgMap{{QStringLiteral("IMAGE_VIEWER_URLS"), QStringList{"a", "b"}},
                    {QStringLiteral("IMAGE_VIEWER_INITIAL_INDEX"), -1}},
         {"a", "b"},
         0},
    };
    for (const auto& c : cases) {
        ImageViewerMobController viewer(c.arguments);
        EXPECT_EQ(viewer.imageUrls.value(), c.urls) << c.name;
        EXPECT_EQ(viewer.currentIndex.value(), c.index) << c.name;
    }

    // Three pictures at the second: after three seconds the third, then round to the first; not
    // while another screen is on top.
    ImageViewerMobController viewer(fw::ArgMap{{QStringLiteral("IMAGE_VIEWER_URLS"), QStringList{"a", "b", "c"}},
                                               {QStringLiteral("IMAGE_VIEWER_INITIAL_INDEX"), 1}});
    bool onTop = true;
    // The controller asks this function whether its screen is on top. The test answers from a
    // plain bool, so it can cover the viewer without opening another screen.
    viewer.startAdvance([&onTop] { return onTop; });
    // The first turn is due at 3000 ms. It is looked at after 2900 ms and again after 3100 ms, so
    // a turn that comes early or late by more than 100 ms is noticed.
    settle(2900ms);
    EXPECT_EQ(viewer.currentIndex.value(), 1);
    settle(200ms);
    EXPECT_EQ(viewer.currentIndex.value(), 2);
    // This reaches 6100 ms, just past the second turn. From index 2 of three pictures the next is
    // 0, so the pages go round and do not stop at the end.
    settle(3000ms);
    EXPECT_EQ(viewer.currentIndex.value(), 0) << "after the last the first";
    onTop = false;
    // Long enough for two more turns, either of which would move the index if the timer did not
    // ask first.
    settle(6000ms);
    EXPECT_EQ(viewer.currentIndex.value(), 0) << "no paging under another screen";
    // onTop is still false, yet the step is taken: the question holds back the timer's turns, not
    // a step asked for directly.
    viewer.step(-1);
    EXPECT_EQ(viewer.currentIndex.value(), 2) << "back from the first is the last";

    // The page: "No image" without a picture; the close icon goes back.
    (void)navigator().offAllNamed(Routes::MY_ORDERS);
    // A screen is placed underneath first, so that the close icon has somewhere to return to.
    settle();
    (void)navigator().toNamed(Routes::IMAGE_VIEWER_MOB);
    settle();
    ASSERT_EQ(navigator().currentRoute(), Routes::IMAGE_VIEWER_MOB);
    // Opened without arguments, the viewer holds the one blank address from the first row above,
    // and that is what brings up this text.
    EXPECT_EQ(find<QLabel>(QStringLiteral("imageViewerNoImage"))->text(), QStringLiteral("No image"));
    click(QStringLiteral("imageViewerClose"));
    EXPECT_EQ(navigator().currentRoute(), Routes::MY_ORDERS);
}

// Each of the settings' links opens its own screen over the settings, and going back returns to
// them; the last four were missing, so a customer in the settings had no way to them.
TEST_F(CustomerTabs, EachSettingsLinkOpensItsScreenOverTheSettings)
{
    ASSERT_TRUE(boxOpen);
    const struct {
        QString entry;
        QString label;
        QString path;
    } cases[] = {
        {QStringLiteral("settingsAddresses"), QStringLiteral("Manage Shipping Addresses"),
         Routes::PATH_SHIPPING_ADDRESS_MORVESSA_MANAGE},
        {QStringLiteral("settingsSupport"), QStringLiteral("Support"), Routes::CUSTOMER_SUPPORT},
        {QStringLiteral("settingsFaqs"), QStringLiteral("FAQs"), Routes::FAQS},
        {QStringLiteral("settingsComplaints"), QStringLiteral("Complaint & Suggestions"), Routes::COMPLAINT_AND_SUGGESTIONS},
    };
    // Bare pages are registered under the four paths, so the test is about where each link leads
    // and needs nothing that the real screens would load.
    for (const auto& c : cases) {
        navigator().routes().add({c.path, c.path, [](const fw::RouteContext&) {
                                      auto* page = new QWidget;
                                      page->setObjectName(QStringLiteral("linkedPage"));
                                      return page;
                                  }});
    }
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entry.toStdString());
        (void)navigator().offAllNamed(Routes::CUSTOMER_SETTINGS_MOB);
        settle();
        QWidget* entry = find<QWidget>(c.entry);
        ASSERT_NE(entry, nullptr);
        EXPECT_TRUE(entry->isVisible());
        // The text is looked for among all labels inside the entry, so an icon or a chevron that
        // is a label too does not get in the way.
        bool named = false;
        for (const QLabel* label : entry->findChildren<QLabel*>())
            named = named || label->text() == c.label;
        EXPECT_TRUE(named) << "the entry reads " << c.label.toStdString();
        click(c.entry);
        settle();
        EXPECT_EQ(navigator().currentRoute(), c.path);
        // Two entries are the settings and the screen above them. A link that replaced the
        // settings would leave one, and going back could not return to them.
        EXPECT_EQ(navigator().stack().size(), 2u) << "opened over the settings";
        navigator().back();
        settle();
        EXPECT_EQ(navigator().currentRoute(), Routes::CUSTOMER_SETTINGS_MOB);
    }
}

// The profile's name keeps what is typed, however long, with no counter under it: a name the back
// end will not keep is its refusal after Save.
TEST_F(CustomerTabs, TheProfileNameKeepsWhatIsTypedWithNoCounter)
{
    ASSERT_TRUE(boxOpen);
    (void)navigator().offAllNamed(Routes::CUSTOMER_VIEW_PROFILE_MOB);
    settle();
    auto* field = find<QLineEdit>(QStringLiteral("profileNameFieldInput"));
    ASSERT_NE(field, nullptr);
    // All the lengths go through one field, which is cleared before each. Any limit below 284
    // would cut at least the last of them.
    for (int typed : {20, 100, 284}) {
        SCOPED_TRACE(typed);
        field->clear();
        // insert() keeps to a line edit's maximum length just as typing does: with a limit of 50,
        // the 100 letters would come back as 50 and the size check would fail.
        field->insert(QString(typed, QLatin1Char('a'))); // as a paste
        settle();
        EXPECT_EQ(field->text().size(), typed);
    }
    EXPECT_EQ(window()->findChild<QWidget*>(QStringLiteral("profileNameFieldCounter")), nullptr);
    screenshot(QStringLiteral("customer_profile_long_name"));
}

// The bar reads the same on every screen: the chosen tab's icon and name in the brand colour, the
// others not, and no tab drawn as a boxed button, even on a page whose own sheet boxes its
// buttons and inks its labels (the storefront's listing).
TEST_F(CustomerTabs, TheChosenTabReadsInTheBrandColourAndNoTabIsBoxedOnAnyPage)
{
    ASSERT_TRUE(boxOpen);
    static const char* names[] = {"bottomNavHome", "bottomNavOrder", "bottomNavFavourites", "bottomNavProfile"};
    // Draws the widget and looks for a single pixel of exactly the brand colour. One is enough,
    // because smoothed edges are blends and only fully covered pixels carry the pure colour.
    const auto holdsBrand = [](QWidget* w) {
        const QImage drawn = w->grab().toImage();
        for (int y = 0; y < drawn.height(); ++y)
            for (int x = 0; x < drawn.width(); ++x)
                if (drawn.pixelColor(x, y).rgb() == AppColors::primary().rgb())
                    return true;
        return false;
    };
    // The bar is tried on three kinds of page: one with the storefront's style sheet, which could
    // reach into the bar's buttons and labels, one with no sheet, and the real account screen.
    const struct {
        QString where;
        int chosen;
        bool storefrontSheet;
    } cases[] = {
        {QStringLiteral("a page styled as the storefront's"), 0, true},
        {QStringLiteral("a plain page"), 2, false},
        {QStringLiteral("the account screen"), 3, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where.toStdString());
        // Owned by this round of the loop, so the page is deleted before the next case even when
        // an ASSERT ends the test early. A deleted child also takes itself off the window's list,
        // so it is not deleted twice.
        std::unique_ptr<QWidget> own;
        if (c.chosen == 3) {
            (void)navigator().offAllNamed(Routes::CUSTOMER_ACCOUNT_MOB, fw::ArgMap{{QStringLiteral("fromBottomNav"), true}});
            settle();
        } else {
            own = std::make_unique<QWidget>(window());
            own->setObjectName(QStringLiteral("styledTabsPage"));
            if (c.storefrontSheet)
                sfui::stylePage(own.get());
            (new QVBoxLayout(own.get()))->addWidget(customerBottomNavBar(c.chosen, own.get()));
            // Laid over the whole window and raised, so the bar gets the width it would have on a
            // real page and is not covered by what was there.
            own->setGeometry(window()->rect());
            own->show();
            own->raise();
            settle();
        }
        // The parts are looked up inside the page under test, because a bar elsewhere in the
        // window would carry the same object names.
        QWidget* holder = own ? own.get() : window();
        auto* border = holder->findChild<QWidget*>(QStringLiteral("customerBottomNavBarLine"));
        ASSERT_NE(border, nullptr);
        const QImage line = border->grab().toImage();
        ASSERT_FALSE(line.isNull());
        // One pixel of the topmost row, halfway across, stands for the whole line.
        EXPECT_EQ(line.pixelColor(line.width() / 2, 0).rgb(), AppColors::instance().borderSoft.rgb())
            << "the top border in the soft border colour";
        for (int i = 0; i < 4; ++i) {
            SCOPED_TRACE(names[i]);
            auto* item = holder->findChild<QPushButton*>(QString::fromLatin1(names[i]));
            auto* label = holder->findChild<QLabel*>(QString::fromLatin1(names[i]) + QStringLiteral("Label"));
            ASSERT_NE(item, nullptr);
            ASSERT_NE(label, nullptr);
            ASSERT_TRUE(item->isVisible());
            // The comparison works both ways: the chosen tab must hold the brand colour and the
            // other three must not, so a bar with every tab coloured fails as well.
            EXPECT_EQ(holdsBrand(label), i == c.chosen);
            EXPECT_EQ(holdsBrand(item), i == c.chosen) << "the icon goes with its name";
            const QImage drawn = item->grab().toImage();
            const int middle = drawn.height() / 2;
            // Halfway down, the outermost pixel is compared with one four pixels further in. A
            // frame would colour the first and not the second, while a flat tab gives the same
            // colour for both.
            EXPECT_EQ(drawn.pixelColor(0, middle).rgb(), drawn.pixelColor(4, middle).rgb()) << "no frame at the tab's edge";
        }
    }
}

// The account screen: three shortcuts, then under "General" its six entries in this order and
// nothing else, each with its icon and chevron, then an outlined "Logout".
TEST_F(CustomerTabs, TheAccountShowsItsShortcutsAndSixGeneralEntriesWithTheirIconsAndAnOutlinedLogout)
{
    ASSERT_TRUE(boxOpen);
    (void)navigator().offAllNamed(Routes::CUSTOMER_ACCOUNT_MOB, fw::ArgMap{});
    settle();
    // Both tables share one struct so that the same check can serve them. The struct has no name,
    // which is why check takes its row as auto.
    const struct {
        const char* name;
        const char* label;
        MaterialIcon icon;
    } shortcuts[] = {
        {"accountOrders", "Orders", MaterialIcon::receiptLong},
        {"accountFavourites", "Favourites", MaterialIcon::favorite},
        {"accountAddresses", "Addresses", MaterialIcon::locationOn},
    },
      general[] = {
          {"accountAppTheme", "App Theme", MaterialIcon::palette},
          {"accountDeleteAccount", "Delete account", MaterialIcon::deleteOutline},
          {"accountHelpCenter", "Help center", MaterialIcon::headsetMic},
          {"accountFaqs", "FAQs", MaterialIcon::helpOutline},
          {"accountComplaints", "Complaint & Suggestions", MaterialIcon::chat},
          {"accountTerms", "Terms & policies", MaterialIcon::description},
      };
    // An ASSERT in here leaves only the lambda and not the test, so the code after a call looks up
    // its widgets again and checks them for itself.
    const auto check = [&](const auto& row, bool chevron) {
        SCOPED_TRACE(row.name);
        const QString name = QString::fromLatin1(row.name);
        auto* entry = find<QPushButton>(name);
        ASSERT_NE(entry, nullptr);
        EXPECT_TRUE(entry->isVisible());
        auto* label = find<QLabel>(name + QStringLiteral("Label"));
        auto* icon = find<QLabel>(name + QStringLiteral("Icon"));
        ASSERT_TRUE(label && icon);
        EXPECT_EQ(label->text(), QString::fromUtf8(row.label));
        // The icon is a label with a single character, and that character's code is the enum's
        // value.
        EXPECT_EQ(icon->text(), QString(QChar(char16_t(row.icon))));
        EXPECT_TRUE(icon->isVisible());
        // Compares whether a chevron exists with whether it should: a general entry without one
        // fails, and so does a shortcut that has one.
        EXPECT_EQ(window()->findChild<QLabel*>(name + QStringLiteral("Chevron")) != nullptr, chevron);
    };
    // -1 means that no card has been measured yet. The first card sets the height and each later
    // one must match the one before it.
    int quickTop = -1;
    for (const auto& row : shortcuts) {
        check(row, false);
        auto* card = find<QPushButton>(QString::fromLatin1(row.name));
        ASSERT_NE(card, nullptr);
        const int top = card->mapTo(window(), QPoint(0, 0)).y();
        EXPECT_TRUE(quickTop < 0 || top == quickTop) << "the shortcuts stand in one row";
        quickTop = top;
        EXPECT_GT(find<QLabel>(QString::fromLatin1(row.name) + QStringLiteral("Label"))->mapTo(card, QPoint(0, 0)).y(),
                  find<QLabel>(QString::fromLatin1(row.name) + QStringLiteral("Icon"))->mapTo(card, QPoint(0, 0)).y())
            << "the icon above its label";
    }
    auto* title = find<QLabel>(QStringLiteral("accountGeneralTitle"));
    // The cast gives access to the button's own label and fill, which are read further down. It
    // yields null for any other kind of widget, and the ASSERT catches that.
    auto* logout = dynamic_cast<CustomButtonNew*>(find<QWidget>(QStringLiteral("accountLogout")));
    ASSERT_TRUE(title && logout);
    const int generalTop = title->mapTo(window(), QPoint(0, 0)).y();
    const int logoutTop = logout->mapTo(window(), QPoint(0, 0)).y();
    // Gathers every visible button between the "General" title and the logout, not just the
    // expected ones, so that an extra entry shows up in the comparison.
    QStringList listed;
    for (QPushButton* b : window()->findChildren<QPushButton*>()) {
        const int top = b->mapTo(window(), QPoint(0, 0)).y();
        if (b->isVisible() && top > generalTop && top < logoutTop)
            listed << b->objectName();
    }
    // findChildren follows the tree of objects, which need not be the order on screen, so the
    // names are sorted by their height in the window before the order is judged.
    std::sort(listed.begin(), listed.end(), [this](const QString& a, const QString& b) {
        return find<QWidget>(a)->mapTo(window(), QPoint(0, 0)).y() < find<QWidget>(b)->mapTo(window(), QPoint(0, 0)).y();
    });
    QStringList expected;
    for (const auto& row : general) {
        check(row, true);
        expected << QString::fromLatin1(row.name);
    }
    // Equality of the two lists catches an entry that is missing, one too many or out of its
    // place.
    EXPECT_EQ(listed, expected) << "six entries under General, no settings among them";
    EXPECT_EQ(window()->findChild<QWidget*>(QStringLiteral("accountSettings")), nullptr);
    // Outlined: the card's surface inside a brand-coloured edge, not a brand-coloured fill.
    EXPECT_EQ(logout->label(), QStringLiteral("Logout"));
    EXPECT_EQ(logout->currentFill().rgb(), AppColors::instance().cardSurface.rgb());
    const QImage drawn = logout->grab().toImage();
    ASSERT_FALSE(drawn.isNull());
    const int middle = drawn.height() / 2;
    // The edge is a thin smoothed line: its pixels lean towards the brand's orange, where a grey
    // edge or none would not.
    bool brandEdge = false;
    // Red minus blue tells orange from grey: a grey of 200, 200, 200 gives 0, while a pale orange
    // of 255, 200, 150 gives 105. The first six pixels are searched, as the line's exact place
    // depends on the drawing.
    for (int x = 0; x < 6 && !brandEdge; ++x) {
        const QColor px = drawn.pixelColor(x, middle);
        brandEdge = px.red() - px.blue() > 40;
    }
    EXPECT_TRUE(brandEdge) << "a brand-coloured edge";
    // A quarter of the way across is well inside the edge, so a button filled with the brand
    // colour would be caught here.
    EXPECT_NE(drawn.pixelColor(drawn.width() / 4, middle).rgb(), AppColors::primary().rgb()) << "no brand fill";
    screenshot(QStringLiteral("customer_account_phone"));

    // The header's name is the one held, or while none is held the session's, read afresh.
    auto c = navigator().registry().find<CustomerAccountMobController>();
    ASSERT_NE(c, nullptr);
    auto* name = find<QLabel>(QStringLiteral("accountUserName"));
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->text(), QStringLiteral("Demo Customer"));
    // Only the session's copy is renamed here. With the held name blank the header must show the
    // new name, which proves that it was read from the session after the rename and not
    // remembered.
    User renamed = Session::getLoggedInUser();
    renamed.name = QStringLiteral("Renamed Customer");
    Session::storeLoggedInUser(renamed);
    const struct {
        const char* held;
        const char* shown;
    } names[] = {{"", "Renamed Customer"}, {"Held Name", "Held Name"}};
    // The blank name shows the session's, then a held name wins over it although the session still
    // says "Renamed Customer".
    for (const auto& n : names) {
        c->userName.set(QString::fromLatin1(n.held));
        settle();
        EXPECT_EQ(name->text(), QString::fromLatin1(n.shown)) << "held: " << n.held;
    }
}

// The account, profile and settings screens each head with their own bar and carry the release
// line; the account's and the profile's bars are brand-coloured with white writing.
TEST_F(CustomerTabs, EachScreenShowsItsBarColourAndReleaseLine)
{
    ASSERT_TRUE(boxOpen);
    const struct {
        QString path;
        fw::ArgMap args;
        QString barName;
        bool brandBar;
        // An empty name skips the check of the release line, as in the profile's row.
        QString version; // the label's name, then its text
        QString versionText;
        // Says which picture the back button carries, the cross or the arrow. It is read only for
        // brand-coloured bars, so its value in the settings' row has no effect.
        bool crossOnBar;
        // Has a default, so just the settings' row needs to name it.
        bool centredTitle = false;
    } cases[] = {
        {Routes::CUSTOMER_ACCOUNT_MOB, fw::ArgMap{{QStringLiteral("fromBottomNav"), true}}, QStringLiteral("accountAppBar"), true,
         QStringLiteral("accountVersion"), QStringLiteral("Version 0.0.1"), true},
        {Routes::CUSTOMER_ACCOUNT_MOB, fw::ArgMap{}, QStringLiteral("accountAppBar"), true, QStringLiteral("accountVersion"),
         QStringLiteral("Version 0.0.1"), false},
        {Routes::CUSTOMER_VIEW_PROFILE_MOB, fw::ArgMap{}, QStringLiteral("customAppBar"), true, QString(), QString(), true},
        {Routes::CUSTOMER_SETTINGS_MOB, fw::ArgMap{}, QStringLiteral("customAppBar"), false, QStringLiteral("settingsVersion"),
         QStringLiteral("Version: 0.0.1"), false, true},
    };
    for (const auto& c : cases) {
        // Two rows open the account by the same path, so the trace adds whether arguments were
        // given to tell them apart.
        SCOPED_TRACE(c.path.toStdString() + (c.args.empty() ? "" : " from the tabs"));
        (void)navigator().offAllNamed(c.path, c.args);
        settle();
        auto* bar = dynamic_cast<CustomAppBarCustom*>(find<QWidget>(c.barName));
        ASSERT_NE(bar, nullptr);
        ASSERT_TRUE(bar->isVisible());
        const QImage drawn = bar->grab().toImage();
        ASSERT_FALSE(drawn.isNull());
        // A corner away from the back button and the title: the bar's own fill.
        const QColor fill = drawn.pixelColor(drawn.width() - 3, drawn.height() - 3);
        // The title's colour is taken from its style and not from the drawing, where the smoothed
        // letters mix it with the fill.
        const QColor title = bar->titleText()->effectiveStyle().color;
        if (c.brandBar) {
            EXPECT_EQ(fill.rgb(), AppColors::primary().rgb());
            EXPECT_EQ(title.rgb(), QColor(Qt::white).rgb());
            ASSERT_NE(bar->backButton(), nullptr);
            EXPECT_EQ(bar->backButton()->tint().rgb(), QColor(Qt::white).rgb());
            // The account shows the cross when it came from the tabs and the arrow when it was
            // opened without the flag. The profile shows the cross with no flag given.
            EXPECT_EQ(bar->backButton()->picture(), c.crossOnBar ? appbaricons::closePicture : appbaricons::backPicture);
        } else {
            // For the plain bar the test only rules out the brand look, so its exact fill and
            // title colour can change without failing here.
            EXPECT_NE(fill.rgb(), AppColors::primary().rgb());
            EXPECT_NE(title.rgb(), QColor(Qt::white).rgb());
        }
        // The settings' title sits in the middle of the bar; the others start beside the back button.
        CustomText* titleText = bar->titleText();
        // The title's middle is taken in the bar's own coordinates, as it is compared with half
        // the bar's width below.
        const int titleMiddle = titleText->mapTo(bar, titleText->rect().center()).x();
        EXPECT_EQ(titleText->options().textAlign.testFlag(Qt::AlignHCenter), c.centredTitle);
        if (c.centredTitle) {
            // The alignment flag alone would pass for text centred in a label that itself sits off
            // to one side, so the position is measured too. Two pixels are allowed for halves lost
            // in rounding.
            EXPECT_NEAR(titleMiddle, bar->width() / 2, 2);
        }
        if (!c.version.isEmpty()) {
            auto* line = find<QLabel>(c.version);
            ASSERT_NE(line, nullptr);
            EXPECT_TRUE(line->isVisible());
            EXPECT_EQ(line->text(), c.versionText);
        }
    }
}

} // namespace customer_account_tabs
