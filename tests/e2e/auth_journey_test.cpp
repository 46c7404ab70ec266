// The whole program as a person meets it, over the local back end: the real start-up and root
// window (offscreen), a real box in a private folder, the splash, the desktop sign-in page, the
// business shell with its side menu, signing out through the sidebar and signing in as another
// user, changing the PIN and asking for the account's deletion.
#include "app/custom_widgets/dialogs/dialog_parts.h"
#include "app/modules/business_onboarding/business_onboarding_feature.h"
#include "app/app_entry.h"
#include "app/core/navigation/nav_handling_utils.h"
#include "data/remote/remote_env.h"
#include "data/remote/v1/business_day/business_day_api.h"
#include "app/core/constants/routes.h"
#include "app/core/secure/secure_store.h"
#include "app/core/session/v1_auth_token_service.h"
#include "app/core/storage/hive_service.h"
#include "app/core/utils/app_init_helper.h"
#include "app/core/utils/app_plateform.h"
#include "app/core/utils/app_settings.h"
#include "app/core/session/session.h"
#include "app/core/session/business_context.h"
#include "app/core/session/pin_hash.h"
#include "app/shell/frame/side_menu_column_parts.h"
#include "app/shell/frame/top_bar_quick_options.h"
#include "app/shell/frame/web_sidebar_user_section.h"
#include "app/custom_widgets/toasts/toast_card_view.h"
#include "app/custom_widgets/visuals/business_row_delegate.h"
#include "app/modules/dashboard/shared/widgets/dashboard_cards_widgets.h"
#include "app/shell/app_launch.h"
#include "app/shell/root_window.h"
#include "data/remote/base_client/constants/url_contants.h"
#include "data/remote/v1/core/v1_dio_client.h"
#include "framework/async.h"
#include "framework/clock.h"
#include "framework/navigator.h"
#include "framework/overlay_host.h"
#include "e2e/journey_core_start.h"
#include "e2e/journey_sign_in.h"
#include "e2e/second_till.h"
#include "support/clickable.h"
#include "support/async.h"
#include "support/local_backend.h"
#include "support/screenshot.h"
#include "support/overlay_host_probe.h"
#include "support/virtual_clock.h"
#include "support/forwarding_proxy.h"
#include "app/core/realtime/realtime_event_source.h"
#include "support/program_probes.h"

#include <QtCore/QRegularExpression>

#include <iostream>
#include <numeric>
#include <optional>
#include <set>
#include <QtCore/QTemporaryDir>
#include <QtGui/QWindow>
#include <QtTest/QTest>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListView>
#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;

// The program's own window owns the root navigator and the overlay host, so this fixture drives
// that window the way the screen fixture drives its own: find by object name, click, type, let
// queued work and a little virtual time pass.
class AuthJourney : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_platform = {AppPlateform::isWebOrDesktopPlateform, AppPlateform::isDesktopPlateform, AppPlateform::isLinuxPlateform};
        ASSERT_TRUE(m_dir.isValid());
        ASSERT_TRUE(m_backend.start()) << m_backend.error().toStdString();
        m_clock = std::make_shared<fw::VirtualClock>(QDateTime::currentDateTimeUtc());
        fw::Clock::install(m_clock);
        HiveServiceProbe::reset();
        AppInitHelperProbe::reset();
        m_rootBefore = UrlContants::BASE_URL();
    }
    void TearDown() override
    {
        endRun();
        AppSettings::isDarkMode().set(false);
        UrlContants::rebindFromApiRoot(m_rootBefore);
        fw::Clock::install(nullptr);
        AppPlateform::isWebOrDesktopPlateform = m_platform[0];
        AppPlateform::isDesktopPlateform = m_platform[1];
        AppPlateform::isLinuxPlateform = m_platform[2];
    }

    // The program's start as the entry function runs it, with the local back end as the
    // operator's configured back end.
    void launch()
    {
        m_window = std::make_unique<RootWindow>();
        StartupOptions options;
        options.secureStore = m_store;
        options.boxFolder = m_dir.path();
        QProcessEnvironment environment;
        environment.insert(QStringLiteral("MORVESSA_API_ROOT"), m_backend.apiRoot());
        options.settingsSources = operator_settings::Sources{environment, {}};
        options.appVersion = QStringLiteral("0.1.0");
        LaunchHooks hooks = programLaunchHooks();
        hooks.stopped = [](const QString& cause) { ADD_FAILURE() << "the start stopped: " << cause.toStdString(); };
        const auto started = testsupport::await(launchApplication(m_window.get(), std::move(options), std::move(hooks)));
        ASSERT_TRUE(started && started->ok) << (started ? started->error.toStdString() : std::string("no result"));
        ASSERT_TRUE(started->backEndConfigured);
        m_window->activateWindow();
    }

    // The program ends as a process would: what it queued for the box is written, then every
    // window, service and session value of the run is gone; the box folder, the credential store
    // and the back end stay for the next start.
    void quit()
    {
        ASSERT_TRUE(testsupport::await(HiveService::flush()));
        endRun();
    }
    void endRun()
    {
        m_window.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        fw::Registry::instance().clear();
        Session::resetForTests();
        HiveServiceProbe::reset();
        AppInitHelperProbe::reset();
        V1AuthTokenService::instance().setStore(nullptr);
        V1AuthTokenService::instance().resetForTests();
        remote::V1DioClient::instance().reset();
    }

    QStringList requestsTo(const QString& method, const QString& path)
    {
        return m_backend.lines().filter(QStringLiteral("REQ ") + method + u' ' + path + u' ');
    }

    fw::Navigator& navigator() { return m_window->navigator(); }
    QString route() { return navigator().currentRoute(); }

    void settle(std::chrono::milliseconds span = 16ms)
    {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        m_clock->advance(span);
        QCoreApplication::processEvents();
    }
    // Lets real replies arrive and virtual time pass until `done` holds.
    template <typename Predicate>
    bool settleUntil(Predicate done, std::chrono::milliseconds limit = 20s)
    {
        return testsupport::waitUntil(
            [&] {
                settle(50ms);
                return done();
            },
            limit);
    }

    QWidget* find(const QString& objectName)
    {
        QWidget* hidden = nullptr;
        for (QWidget* w : m_window->findChildren<QWidget*>(objectName)) {
            if (w->isVisible())
                return w;
            hidden = hidden ? hidden : w;
        }
        return hidden;
    }
    void click(QWidget* widget)
    {
        ASSERT_NE(widget, nullptr);
        ASSERT_TRUE(widget->isVisible()) << widget->objectName().toStdString();
        const QString name = widget->objectName();
        const QPointer<QWidget> w(widget);
        ASSERT_TRUE(testsupport::becomesClickable(w, [this](auto done) { return settleUntil(done); }))
            << name.toStdString() << " went or got no room to be clicked";
        QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, w->rect().center());
        settle();
    }
    void click(const QString& objectName) { click(find(objectName)); }
    // A click as the pointer makes it: pressed and released on the window at the widget's centre,
    // so the window picks the widget under the pointer (whatever lies on top gets it).
    void clickThroughWindow(QWidget* w)
    {
        ASSERT_NE(w, nullptr);
        ASSERT_TRUE(w->isVisible()) << w->objectName().toStdString();
        QWindow* handle = m_window->windowHandle();
        ASSERT_NE(handle, nullptr);
        QTest::mouseClick(handle, Qt::LeftButton, Qt::NoModifier, w->mapTo(m_window.get(), w->rect().center()));
        settle();
    }
    void typeInto(const QString& objectName, const QString& text)
    {
        auto* edit = qobject_cast<QLineEdit*>(find(objectName));
        ASSERT_NE(edit, nullptr) << objectName.toStdString();
        edit->setFocus(Qt::OtherFocusReason);
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClicks(edit, text);
        settle();
    }
    QAbstractButton* buttonWithText(const QString& text)
    {
        for (QAbstractButton* b : m_window->findChildren<QAbstractButton*>())
            if (b->isVisible() && b->text() == text)
                return b;
        return nullptr;
    }
    QString toastText()
    {
        auto* card = dynamic_cast<ToastCardView*>(fw::OverlayHostProbe::toastWidget(m_window->overlayHost()));
        return fw::OverlayHostProbe::toastVisible(m_window->overlayHost()) && card ? card->message() : QString();
    }
    void screenshot(const QString& name) { EXPECT_FALSE(testsupport::saveScreenshot(m_window.get(), name).isEmpty()); }

    // The side menu's rows on screen: the upper groups, then the lower entries. The rows are plain
    // widgets (no meta-object of their own): found by name, then cast.
    std::vector<sidebar_columns::SideMenuRow*> sideMenuRows()
    {
        std::vector<sidebar_columns::SideMenuRow*> rows;
        for (QWidget* w : m_window->findChildren<QWidget*>())
            if (auto* row = w->objectName().startsWith(QLatin1String("sidebarRow_"))
                    ? dynamic_cast<sidebar_columns::SideMenuRow*>(w)
                    : nullptr;
                row && row->isVisible())
                rows.push_back(row);
        return rows;
    }
    QStringList litSideMenuRows()
    {
        QStringList ids;
        for (auto* row : sideMenuRows())
            if (row->selected())
                ids << row->id();
        return ids;
    }
    // The top bar's pills that are lit (the side menu's selected entry).
    QStringList litTopBarPills()
    {
        QStringList ids;
        for (QWidget* w : m_window->findChildren<QWidget*>())
            if (auto* pill =
                    w->objectName().startsWith(QLatin1String("quickOption_")) ? dynamic_cast<QuickOptionButton*>(w) : nullptr;
                pill && pill->isVisible() && pill->isSelected())
                ids << pill->objectName();
        return ids;
    }
    QStringList sideMenuTitles()
    {
        QStringList titles;
        for (auto* row : sideMenuRows())
            titles << row->title();
        return titles;
    }

    // The entries of a side-menu group, as its flyout shows them (opened and closed again).
    QStringList flyoutTitles(const QString& group)
    {
        QWidget* row = nullptr;
        for (auto* r : sideMenuRows())
            if (r->title() == group)
                row = r;
        if (!row) {
            ADD_FAILURE() << "no side-menu group " << group.toStdString();
            return {};
        }
        click(row);
        QStringList titles;
        for (QWidget* w : QApplication::allWidgets())
            if (auto* e = w->objectName().startsWith(QLatin1String("sidebarFlyoutEntry_"))
                    ? dynamic_cast<sidebar_columns::SideMenuFlyoutEntry*>(w)
                    : nullptr;
                e && e->isVisible()) {
                titles << e->child().title;
            }
        click(row);
        return titles;
    }

    // The name and the business the sidebar's user band shows.
    QString userBand()
    {
        for (QWidget* w : m_window->findChildren<QWidget*>(QStringLiteral("sidebarUserSection")))
            if (auto* band = dynamic_cast<SidebarUserBand*>(w); band && band->isVisible())
                return band->identity().name + QStringLiteral(" / ") + band->identity().subtitle;
        return {};
    }

    // The switch of the active business on its screen: opened as the shell's menus open it, the
    // user's businesses listed, a click on the chosen row (the large-screen layout switches at
    // once).
    void switchBusiness(const QString& businessId)
    {
        fw::spawn(NavHandlingUtils::goToChangeProfile(), QStringLiteral("journey.changeProfile"));
        ASSERT_TRUE(settleUntil([&] { return route() == Routes::CHANGE_USER_PROFILE; })) << route().toStdString();
        QModelIndex row;
        const auto listed = [&] {
            auto* list = dynamic_cast<QListView*>(find(QStringLiteral("changeProfileList")));
            if (!list || !list->isVisible())
                return false;
            for (int r = 0; r < list->model()->rowCount() && !row.isValid(); ++r)
                if (const Business* b = BusinessRowDelegate::businessAt(list->model()->index(r, 0)); b && b->id == businessId)
                    row = list->model()->index(r, 0);
            return row.isValid();
        };
        ASSERT_TRUE(settleUntil(listed)) << toastText().toStdString();
        screenshot(QStringLiteral("journey_switch_business"));
        auto* list = dynamic_cast<QListView*>(find(QStringLiteral("changeProfileList")));
        list->scrollTo(row);
        const QRect card = BusinessRowDelegate::cardRect(list->visualRect(row));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, card.center());
        settle();
    }

    // Through the side menu's logout entry and its question, confirmed; `shot` names a screenshot
    // of the question over the shell.
    void signOut(const QString& shot = {})
    {
        click(QStringLiteral("sidebarRow_ID_BD_PARENT_LOGOUT"));
        QAbstractButton* confirm = nullptr;
        ASSERT_TRUE(settleUntil([&] { return (confirm = buttonWithText(QStringLiteral("Yes, Logout"))) != nullptr; }));
        if (!shot.isEmpty()) {
            const auto text = [&](const char* name) {
                auto* block = dynamic_cast<dialog_parts::TextBlock*>(find(QString::fromLatin1(name)));
                return block ? block->text() : QStringLiteral("<none>");
            };
            EXPECT_EQ(text("dialogTitle"), QStringLiteral("Logging out?"));
            EXPECT_EQ(text("dialogMessage"), QStringLiteral("Are you sure you want to Logout?"));
            settle(200ms); // the question's entrance
            screenshot(shot);
        }
        click(confirm);
        ASSERT_TRUE(settleUntil([&] { return route() == Routes::LOGNIN_STEP0_OPTIONS_WEB; })) << route().toStdString();
        settle(600ms);
    }

    void signIn(const QString& loginId, const QString& secret, bool pin)
    {
        ASSERT_EQ(route(), Routes::LOGNIN_STEP0_OPTIONS_WEB);
        typeInto(QStringLiteral("loginIdFieldInput"), loginId);
        if (pin) {
            click(QStringLiteral("usePinSegment"));
            typeInto(QStringLiteral("otpFieldInput"), secret);
        } else {
            click(QStringLiteral("usePasswordSegment"));
            typeInto(QStringLiteral("passwordFieldInput"), secret);
        }
        click(QStringLiteral("logInButton"));
    }

    // The back end's answers that name no route: none of the calls the program makes at start,
    // sign-in and sign-out may meet one.
    QStringList notFound() { return m_backend.lines().filter(QRegularExpression(QStringLiteral("^REQ \\S+ \\S+ 404 "))); }

    // The PIN change screen, opened as a menu would open it, filled in and saved.
    void changePin(const QString& oldPin, const QString& newPin)
    {
        (void)navigator().toNamed(Routes::PATH_USER_CHANGE_PIN);
        ASSERT_TRUE(settleUntil([&] {
            return route() == Routes::PATH_USER_CHANGE_PIN && find(QStringLiteral("oldPinFieldInput"));
        })) << route().toStdString();
        typeInto(QStringLiteral("oldPinFieldInput"), oldPin);
        typeInto(QStringLiteral("newPinFieldInput"), newPin);
        typeInto(QStringLiteral("confirmPinFieldInput"), newPin);
        click(QStringLiteral("pinCodeSaveButton"));
    }
    bool dialogButtonShown(const QString& objectName)
    {
        for (QWidget* w : m_window->findChildren<QWidget*>(objectName))
            if (w->isVisible())
                return true;
        return false;
    }

    testsupport::LocalBackend m_backend;
    QTemporaryDir m_dir;
    std::shared_ptr<InMemorySecureStore> m_store = std::make_shared<InMemorySecureStore>();
    std::shared_ptr<fw::VirtualClock> m_clock;
    std::unique_ptr<RootWindow> m_window;

private:
    QString m_rootBefore;
    std::array<bool, 3> m_platform{};
};

// The built-in menu template, which the local back end's configuration leaves in force, gives
// these by role: the sales group without "Manage Tables", the money group without the document
// manager and the marketing group with the promo codes alone for the cashier, as the template
// allocates them (a screen inside checks its own view right). An empty list: the group is not
// offered. Compared as sorted, "|"-joined texts.
struct GroupEntries {
    const char* group;
    QStringList owner;
    QStringList cashier;
};
const GroupEntries kGroupEntries[] = {
    {"Sales & service",
     {"Point Of Sales", "Manage Tables", "Customer's Loyalty Points", "Reservations"},
     {"Point Of Sales", "Customer's Loyalty Points", "Reservations"}},
    {"Money", {"Credit Book", "Manage Expense", "Document Manager"}, {"Credit Book", "Manage Expense"}},
    {"Marketing", {"Promo Codes", "Loyalty Program", "Customer Reach", "WhatsApp Marketing"}, {"Promo Codes"}},
};
std::string sortedText(QStringList texts)
{
    texts.sort();
    return texts.join(u'|').toStdString();
}

const QStringList kShellGroups = {"Dashboard", "Sales & service", "Orders & fulfilment", "Catalog & stock",
                                  "Money",     "Marketing",       "People & access",     "Human resources",
                                  "Customers", "Suppliers",       "Insights",            "Communications",
                                  "Settings",  "Logout"};
// The cashier's: every group the template allocates to the cashier, the order notification rules
// of the communications group among them (the back end refuses the cashier's save of them).
const QStringList kCashierShellGroups = {"Dashboard", "Sales & service", "Orders & fulfilment", "Catalog & stock",
                                         "Money",     "Marketing",       "People & access",     "Customers",
                                         "Suppliers", "Insights",        "Communications",      "Settings",
                                         "Logout"};

TEST_F(AuthJourney, OwnerSignsInAndOutThenTheCashierSeesOnlyTheirMenusAndAWrongPinIsRefused)
{
    m_backend.expectRefusal({"POST", "users/auth/login-with-pin", 401, "the wrong PIN"});

    launch();
    ASSERT_TRUE(settleUntil([&] { return route() == Routes::LOGNIN_STEP0_OPTIONS_WEB; })) << route().toStdString();
    settle(600ms); // the card's entrance
    screenshot(QStringLiteral("journey_signin"));

    // The demo owner with the printed password: the business shell around the dashboard, alone on
    // the stack.
    signIn(QStringLiteral("owner"), testsupport::LocalBackend::demoPassword(QStringLiteral("owner")), false);
    ASSERT_TRUE(settleUntil([&] { return route() != Routes::LOGNIN_STEP0_OPTIONS_WEB; })) << toastText().toStdString();
    ASSERT_TRUE(settleUntil([&] { return !sideMenuTitles().isEmpty(); })) << "the side menu stays empty";
    EXPECT_EQ(route(), Routes::BUSINESS_DASHBOARD_WEB);
    EXPECT_EQ(navigator().stack().size(), 1u);
    ASSERT_NE(fw::OverlayHostProbe::currentPageSlot(m_window->overlayHost()), nullptr);
    EXPECT_EQ(fw::OverlayHostProbe::currentPageSlot(m_window->overlayHost())->objectName(),
              QStringLiteral("businessShellPageSlot"));
    EXPECT_EQ(Session::getLoggedInUser().id, QStringLiteral("usr-owner-001"));
    EXPECT_EQ(BusinessContext::getDefaultBusiness().id, QStringLiteral("biz-demo-001"));
    EXPECT_EQ(sideMenuTitles().join(u'|'), kShellGroups.join(u'|'));
    // The demo day is closed: each flyout still lists its group's own entries and nothing more.
    for (const GroupEntries& row : kGroupEntries)
        EXPECT_EQ(sortedText(flyoutTitles(QString::fromUtf8(row.group))), sortedText(row.owner)) << row.group;
    EXPECT_EQ(userBand(), QStringLiteral("Demo Owner / Demo Grill House"));
    // The first sign-in of the run: the dashboard's route lights its entry and pill, and no other.
    EXPECT_TRUE(settleUntil([&] { return litSideMenuRows() == QStringList{QStringLiteral("ID_BD_PARENT_DASHBOARD")}; }))
        << litSideMenuRows().join(u',').toStdString();
    EXPECT_EQ(litTopBarPills(), QStringList{QStringLiteral("quickOption_ID_BD_PARENT_DASHBOARD")});
    screenshot(QStringLiteral("journey_owner_shell"));
    AppSettings::changeTheme(); // the user's switch to the dark theme, and back
    settle(300ms);
    screenshot(QStringLiteral("journey_owner_shell_dark"));
    AppSettings::changeTheme();
    settle(300ms);

    // The owner switches to their second business: the default profile here and at the back end,
    // and the shell around the dashboard's route names it.
    switchBusiness(QStringLiteral("biz-demo-002"));
    ASSERT_TRUE(settleUntil([&] { return BusinessContext::getDefaultBusiness().id == QStringLiteral("biz-demo-002"); }));
    ASSERT_TRUE(settleUntil([&] { return userBand() == QStringLiteral("Demo Owner / Demo Grill Express"); }))
        << userBand().toStdString();
    EXPECT_EQ(route(), Routes::BUSINESS_DASHBOARD_WEB);
    EXPECT_EQ(navigator().stack().size(), 1u);
    EXPECT_EQ(sideMenuTitles().join(u'|'), kShellGroups.join(u'|'));
    EXPECT_FALSE(m_backend.waitForLines(QStringLiteral("REQ PUT /api/v1/users/usr-owner-001 200"), 1).isEmpty());
    screenshot(QStringLiteral("journey_owner_switched_business"));

    // Signing out through the sidebar's logout entry, confirmed.
    signOut(QStringLiteral("journey_logout_question_1280x800"));
    EXPECT_TRUE(V1AuthTokenService::instance().accessToken().isEmpty());
    EXPECT_TRUE(V1AuthTokenService::instance().refreshToken().isEmpty());
    EXPECT_TRUE(Session::getLoggedInUser().id.isEmpty());
    EXPECT_TRUE(BusinessContext::getDefaultBusiness().id.isEmpty());
    EXPECT_TRUE(sideMenuTitles().isEmpty());
    EXPECT_FALSE(m_backend.waitForLines(QStringLiteral("REQ POST /api/v1/auth/logout 200"), 1).isEmpty());

    // The cashier with the printed PIN: their own menus, none of the owner's.
    signIn(QStringLiteral("cashier"), testsupport::LocalBackend::demoPin(QStringLiteral("cashier")), true);
    ASSERT_TRUE(settleUntil([&] { return route() == Routes::BUSINESS_DASHBOARD_WEB && !sideMenuTitles().isEmpty(); }))
        << toastText().toStdString();
    EXPECT_EQ(Session::getLoggedInUser().id, QStringLiteral("usr-cashier-002"));
    EXPECT_EQ(BusinessContext::getDefaultBusiness().id, QStringLiteral("biz-demo-001")) << "not the owner's last business";
    EXPECT_EQ(userBand(), QStringLiteral("Demo Cashier / Demo Grill House"));
    EXPECT_EQ(sideMenuTitles().join(u'|'), kCashierShellGroups.join(u'|'));
    EXPECT_TRUE(settleUntil([&] { return litSideMenuRows() == QStringList{QStringLiteral("ID_BD_PARENT_DASHBOARD")}; }))
        << "after a sign-out too: " << litSideMenuRows().join(u',').toStdString();
    for (const GroupEntries& row : kGroupEntries) {
        if (row.cashier.isEmpty())
            EXPECT_FALSE(sideMenuTitles().contains(QString::fromUtf8(row.group))) << row.group;
        else
            EXPECT_EQ(sortedText(flyoutTitles(QString::fromUtf8(row.group))), sortedText(row.cashier)) << row.group;
    }
    screenshot(QStringLiteral("journey_cashier_shell"));

    // A wrong PIN: the refusal's user message on the page, still signed out on the sign-in page.
    signOut();
    signIn(QStringLiteral("owner"), QStringLiteral("000000"), true);
    ASSERT_TRUE(settleUntil([&] { return !toastText().isEmpty(); }));
    EXPECT_TRUE(toastText().contains(QStringLiteral("Invalid email or password."))) << toastText().toStdString();
    settle(300ms);
    EXPECT_EQ(route(), Routes::LOGNIN_STEP0_OPTIONS_WEB);
    EXPECT_TRUE(V1AuthTokenService::instance().accessToken().isEmpty());
    EXPECT_TRUE(Session::getLoggedInUser().id.isEmpty());
    EXPECT_FALSE(
        m_backend.waitForLines(QStringLiteral("REQ POST /api/v1/users/auth/login-with-pin 401 AUTH_INVALID_CREDENTIALS"), 1)
            .isEmpty());
    screenshot(QStringLiteral("journey_wrong_pin"));
    AppSettings::changeTheme();
    settle(300ms);
    screenshot(QStringLiteral("journey_wrong_pin_dark"));
    AppSettings::changeTheme();
    // Start, sign-ins and sign-outs met no unknown route: the server time, the session document
    // and the device's sign-out among them.
    EXPECT_EQ(notFound().join(u'\n').toStdString(), "");
    for (const char* call : {"REQ GET /api/health 200", "REQ PATCH /api/collections/user_sessions/docs/usr-owner-001 200",
                             "REQ POST /api/v1/device-tokens/logout 200"})
        EXPECT_FALSE(m_backend.waitForLines(QString::fromLatin1(call), 1).isEmpty()) << call;
}

// Wrong passwords, one after another: each refusal is its own toast in the refusal's user message;
// once the back end slows the attempts down the toast says so. The page itself says neither: when
// the toast has gone the form is as the user left it.
TEST_F(AuthJourney, RepeatedWrongPasswordsAreSlowedDownAndTheToastSaysSo)
{
    m_backend.expectRefusal({"POST", "users/auth/login-with-password", 401, "the wrong passwords typed"});
    m_backend.expectRefusal({"POST", "users/auth/login-with-password", 429, "the sign-ins slowed down after them"});

    launch();
    ASSERT_TRUE(settleUntil([&] { return route() == Routes::LOGNIN_STEP0_OPTIONS_WEB; })) << route().toStdString();
    const QString slowed = QStringLiteral("Too many login attempts. Please wait and try again later.");
    QString said;
    int answered = 0;
    // The first few wrong attempts are free; a busy machine may let a short wait pass between
    // two attempts, so a few more are allowed before the lock the back end puts at ten.
    for (int attempt = 1; attempt <= 9 && !said.startsWith(slowed); ++attempt) {
        SCOPED_TRACE(attempt);
        // The last refusal's toast goes first, so the one read below is this attempt's own.
        ASSERT_TRUE(settleUntil([&] { return toastText().isEmpty(); })) << toastText().toStdString();
        signIn(QStringLiteral("owner"), QStringLiteral("not-the-password"), false);
        ASSERT_TRUE(settleUntil([&] {
            return requestsTo(QStringLiteral("POST"), QStringLiteral("/api/v1/users/auth/login-with-password")).size() > answered
                && !toastText().isEmpty();
        })) << toastText().toStdString();
        answered = int(requestsTo(QStringLiteral("POST"), QStringLiteral("/api/v1/users/auth/login-with-password")).size());
        said = toastText();
        if (!said.startsWith(slowed)) {
            EXPECT_EQ(said, QStringLiteral("Invalid email or password."));
        }
    }
    ASSERT_TRUE(said.startsWith(slowed)) << said.toStdString();
    EXPECT_FALSE(m_backend.lines()
                     .filter(QStringLiteral("REQ POST /api/v1/users/auth/login-with-password 429 AUTH_RATE_LIMIT_EXCEEDED"))
                     .isEmpty())
        << "the back end slowed the attempts down";
    EXPECT_EQ(route(), Routes::LOGNIN_STEP0_OPTIONS_WEB);
    EXPECT_TRUE(Session::getLoggedInUser().id.isEmpty());
    screenshot(QStringLiteral("journey_signin_slowed_down"));

    ASSERT_TRUE(settleUntil([&] { return toastText().isEmpty(); })) << "the toast has its time and goes";
    for (QLabel* label : m_window->findChildren<QLabel*>()) {
        if (label->isVisible()) {
            EXPECT_FALSE(label->text().startsWith(slowed) || label->text() == QStringLiteral("Invalid email or password."))
                << "the page itself says " << label->text().toStdString();
        }
    }
    EXPECT_EQ(qobject_cast<QLineEdit*>(find(QStringLiteral("passwordFieldInput")))->text(),
              QStringLiteral("not-the-password"));
}

// A PIN is changed only once this device knows the current one (from a PIN sign-in); the back end
// then holds the new PIN, the old one no longer signs in. Asking for the account's deletion signs
// out, leaves no PIN hash behind, and the account takes no new sign-in.
TEST_F(AuthJourney, TheOwnerChangesTheirPinAndThenAsksForTheAccountsDeletion)
{
    m_backend.expectRefusal({"POST", "users/auth/login-with-pin", 401, "the old PIN after the change"});
    m_backend.expectRefusal({"POST", "users/auth/login-with-pin", 403, "a sign-in after the deletion was asked"});

    const QString demoPin = testsupport::LocalBackend::demoPin(QStringLiteral("owner"));
    const QString newPin = QStringLiteral("864200");
    const QString userPut = QStringLiteral("REQ PUT /api/v1/users/usr-owner-001 200");
    launch();
    ASSERT_TRUE(settleUntil([&] { return route() == Routes::LOGNIN_STEP0_OPTIONS_WEB; })) << route().toStdString();
    settle(600ms);

    // After a password sign-in the device holds nothing to check the old PIN against: it does not
    // match, and nothing is sent.
    signIn(QStringLiteral("owner"), testsupport::LocalBackend::demoPassword(QStringLiteral("owner")), false);
    ASSERT_TRUE(settleUntil([&] { return route() == Routes::BUSINESS_DASHBOARD_WEB && !sideMenuTitles().isEmpty(); }))
        << toastText().toStdString();
    changePin(demoPin, newPin);
    ASSERT_TRUE(settleUntil([&] { return !toastText().isEmpty(); }));
    EXPECT_TRUE(toastText() == QStringLiteral("Pin code did not match with your old pin code"))
        << toastText().toStdString();
    screenshot(QStringLiteral("journey_change_pin_unknown_here"));
    EXPECT_TRUE(m_backend.lines().filter(userPut).isEmpty());
    navigator().back();
    ASSERT_TRUE(settleUntil([&] { return route() == Routes::BUSINESS_DASHBOARD_WEB; })) << route().toStdString();
    signOut();

    // Signed in with the PIN: the change goes through and the success dialog's OK closes the screen.
    signIn(QStringLiteral("owner"), demoPin, true);
    ASSERT_TRUE(settleUntil([&] { return route() == Routes::BUSINESS_DASHBOARD_WEB && !sideMenuTitles().isEmpty(); }))
        << toastText().toStdString();
    ASSERT_TRUE(settleUntil([&] { return PinVault::hasRecord(QStringLiteral("usr-owner-001")); }));
    changePin(demoPin, newPin);
    ASSERT_TRUE(settleUntil([&] { return dialogButtonShown(QStringLiteral("dialogPrimaryButton")); }))
        << toastText().toStdString();
    EXPECT_FALSE(m_backend.waitForLines(userPut, 1).isEmpty());
    screenshot(QStringLiteral("journey_change_pin_saved"));
    click(QStringLiteral("dialogPrimaryButton"));
    ASSERT_TRUE(settleUntil([&] { return route() == Routes::BUSINESS_DASHBOARD_WEB; })) << route().toStdString();
    signOut();
    EXPECT_FALSE(PinVault::hasRecord(QStringLiteral("usr-owner-001"))) << "the sign-out leaves the PIN hash behind";

    // The old PIN no longer signs in; the new one does.
    signIn(QStringLiteral("owner"), demoPin, true);
    ASSERT_TRUE(settleUntil([&] { return toastText().contains(QStringLiteral("Invalid email or password.")); }))
        << toastText().toStdString();
    EXPECT_EQ(route(), Routes::LOGNIN_STEP0_OPTIONS_WEB);
    signIn(QStringLiteral("owner"), newPin, true);
    ASSERT_TRUE(settleUntil([&] { return route() == Routes::BUSINESS_DASHBOARD_WEB && !sideMenuTitles().isEmpty(); }))
        << toastText().toStdString();

    // The deletion: "Continue", then "Yes, Delete"; the person lands on the sign-in page.
    (void)navigator().toNamed(Routes::DELETE_USER_ACCOUNT);
    ASSERT_TRUE(settleUntil([&] { return route() == Routes::DELETE_USER_ACCOUNT; })) << route().toStdString();
    settle(300ms);
    screenshot(QStringLiteral("journey_delete_account"));
    click(QStringLiteral("deleteAccountContinueButton"));
    ASSERT_TRUE(settleUntil([&] { return dialogButtonShown(QStringLiteral("dialogSecondaryButton")); }));
    click(QStringLiteral("dialogPrimaryButton"));
    ASSERT_TRUE(settleUntil([&] { return route() == Routes::LOGNIN_STEP0_OPTIONS_WEB; })) << route().toStdString();
    EXPECT_EQ(m_backend.waitForLines(userPut, 2).size(), 2) << "the PIN change and the deletion";
    EXPECT_TRUE(Session::getLoggedInUser().id.isEmpty());
    EXPECT_TRUE(V1AuthTokenService::instance().refreshToken().isEmpty());
    EXPECT_FALSE(PinVault::hasRecord(QStringLiteral("usr-owner-001")));

    // The account takes no new sign-in.
    settle(600ms);
    signIn(QStringLiteral("owner"), newPin, true);
    EXPECT_FALSE(m_backend.waitForLines(QStringLiteral("REQ POST /api/v1/users/auth/login-with-pin 403 AUTH_ACCOUNT_DISABLED"), 1)
                     .isEmpty());
    ASSERT_TRUE(settleUntil([&] { return !toastText().isEmpty(); }));
    settle(300ms);
    EXPECT_EQ(route(), Routes::LOGNIN_STEP0_OPTIONS_WEB);
    EXPECT_TRUE(Session::getLoggedInUser().id.isEmpty());
    screenshot(QStringLiteral("journey_deleted_account_sign_in"));
    EXPECT_EQ(notFound().join(u'\n').toStdString(), "");
}

// A start with a remembered sign-in resumes it through the session bootstrap, which carries the
// refresh token; a remembered sign-in without a refresh token is never resumed: the sign-in page
// opens and nothing is sent for it; nor is anything resumed after a sign-out.
TEST_F(AuthJourney, ARestartResumesTheSessionOnlyWithItsRefreshTokenAndNeverAfterASignOut)
{
    launch();
    ASSERT_TRUE(settleUntil([&] { return route() == Routes::LOGNIN_STEP0_OPTIONS_WEB; })) << route().toStdString();
    settle(600ms);
    signIn(QStringLiteral("owner"), testsupport::LocalBackend::demoPin(QStringLiteral("owner")), true);
    ASSERT_TRUE(settleUntil([&] { return route() == Routes::BUSINESS_DASHBOARD_WEB && !sideMenuTitles().isEmpty(); }))
        << toastText().toStdString();
    quit();

    launch();
    ASSERT_TRUE(settleUntil([&] { return route() == Routes::BUSINESS_DASHBOARD_WEB && !sideMenuTitles().isEmpty(); }))
        << route().toStdString() << " " << toastText().toStdString();
    EXPECT_EQ(Session::getLoggedInUser().id, QStringLiteral("usr-owner-001"));
    EXPECT_EQ(sideMenuTitles().join(u'|'), kShellGroups.join(u'|'));
    EXPECT_EQ(userBand(), QStringLiteral("Demo Owner / Demo Grill House"));
    EXPECT_EQ(requestsTo(QStringLiteral("POST"), QStringLiteral("/api/v1/users/auth/session-bootstrap")),
              QStringList{QStringLiteral("REQ POST /api/v1/users/auth/session-bootstrap 200 -")});
    screenshot(QStringLiteral("journey_owner_shell_after_restart"));

    // The refresh token is lost (the access token alone is kept): the next start signs out.
    const V1AuthTokenService& tokens = V1AuthTokenService::instance();
    ASSERT_TRUE(testsupport::await(
        V1AuthTokenService::instance().setTokens(tokens.accessToken(), QString(), tokens.accessExpiresAt(), QString())));
    quit();
    launch();
    ASSERT_TRUE(settleUntil([&] { return route() == Routes::LOGNIN_STEP0_OPTIONS_WEB; })) << route().toStdString();
    settle(600ms);
    EXPECT_TRUE(Session::getLoggedInUser().id.isEmpty());
    EXPECT_TRUE(V1AuthTokenService::instance().accessToken().isEmpty());
    EXPECT_EQ(requestsTo(QStringLiteral("POST"), QStringLiteral("/api/v1/users/auth/session-bootstrap")).size(), 1)
        << "nothing sent for the session without its refresh token";

    // Signed in and out again: the next start knows nobody and resumes nothing.
    signIn(QStringLiteral("cashier"), testsupport::LocalBackend::demoPin(QStringLiteral("cashier")), true);
    ASSERT_TRUE(settleUntil([&] { return route() == Routes::BUSINESS_DASHBOARD_WEB && !sideMenuTitles().isEmpty(); }))
        << toastText().toStdString();
    signOut();
    quit();
    launch();
    ASSERT_TRUE(settleUntil([&] { return route() == Routes::LOGNIN_STEP0_OPTIONS_WEB; })) << route().toStdString();
    settle(600ms);
    EXPECT_TRUE(Session::getLoggedInUser().id.isEmpty());
    EXPECT_TRUE(BusinessContext::getDefaultBusiness().id.isEmpty());
    EXPECT_TRUE(V1AuthTokenService::instance().refreshToken().isEmpty());
    EXPECT_EQ(requestsTo(QStringLiteral("POST"), QStringLiteral("/api/v1/users/auth/session-bootstrap")).size(), 1);
}

} // namespace

namespace {

// The way to the till from the program's own start: the side menu's point-of-sale entry runs
// this navigation. With no day open it says so and offers the start of day; once the day is open
// it opens the point of sale itself.
// Two sales at the demo restaurant's till (the cashier's, through the REST core as the till sends
// them, with the restaurant's tax: 16 % in cash, 5 % by card) in the day the owner opened; each
// sale's total is returned. The till's own clock says an hour ago, which the back end does not take.
std::vector<int64_t> placeDemoSales(const testsupport::LocalBackend& backend, const QString& folder)
{
    EXPECT_TRUE(e2e::openDemoDay(backend.apiRoot()));
    EXPECT_TRUE(journey::startCoreAgainst(backend, folder));
    const auto signedIn = testsupport::await(
        journey::signInWithPin(QStringLiteral("cashier"), testsupport::LocalBackend::demoPin(QStringLiteral("cashier"))));
    EXPECT_TRUE(signedIn && signedIn->isSuccess());
    const QString placedAt = QDateTime::currentDateTimeUtc().addSecs(-3600).toString(Qt::ISODateWithMs);
    const char* bodies[] = {
        R"json({"businessId":"biz-demo-001","channel":"pos","status":"confirmed","clientOrderId":"dash-1","workflowState":"ACCEPTED",
            "lines":[{"productId":"prd-001","variantKey":"","name":"Classic Beef Burger","qty":2,"sellingPrice":650,"lineTotal":1300,"meta":{}},
                     {"productId":"prd-008","variantKey":"Size(Large)","name":"Pizza","qty":1,"sellingPrice":1800,"lineTotal":1800,"meta":{}}],
            "totals":{"items":3100,"discount":100,"tax":480,"serviceCharge":0,"total":3480,"paid":3480,"change":0},
            "payment":{"method":"CASH","status":"paid","txnRef":""},"customer":{"id":"walk-in","name":"Walk-in","phone":""},
            "source":{"device":"linux","terminalId":"","appVersion":"0.1.0"},"notes":""})json",
        R"json({"businessId":"biz-demo-001","channel":"pos","status":"confirmed","clientOrderId":"dash-2","workflowState":"ACCEPTED",
            "lines":[{"productId":"prd-001","variantKey":"","name":"Classic Beef Burger","qty":1,"sellingPrice":650,"lineTotal":650,"meta":{}}],
            "totals":{"items":650,"discount":0,"tax":33,"serviceCharge":0,"total":683,"paid":683,"change":0},
            "payment":{"method":"CREDIT_CARD","status":"paid","txnRef":""},"customer":{"id":"walk-in","name":"Walk-in","phone":""},
            "source":{"device":"linux","terminalId":"","appVersion":"0.1.0"},"notes":""})json",
    };
    std::vector<int64_t> totals;
    for (const char* text : bodies) {
        boost::json::object body = boost::json::parse(text).as_object();
        body["placedAt"] = jsonio::toJsonString(placedAt);
        remote::HttpRequest request;
        request.method = "POST";
        request.path = QStringLiteral("pos/orders");
        request.setHeader("Idempotency-Key", QByteArray(body.at("clientOrderId").as_string().c_str()));
        request.body = remote::V1ApiInvoker::encode(body);
        remote::V1ApiInvoker::Parser<boost::json::value> parse = [](const boost::json::value& data, const boost::json::value&) {
            return data;
        };
        const auto placed = testsupport::await(
            remote::V1ApiInvoker::invoke<boost::json::value>(std::move(request), std::move(parse), QStringLiteral("test.sale")));
        EXPECT_TRUE(placed && placed->isSuccess());
        totals.push_back(body.at("totals").as_object().at("total").as_int64());
    }
    return totals;
}

// After sign-in the owner lands on the dashboard, whose figures are the back end's sums of the
// demo restaurant's sales; the platform's administrator lands on theirs, which counts the same
// sales platform-wide. Each is looked at in both window sizes and both themes.
TEST_F(AuthJourney, OwnerAndAdministratorLandOnDashboardsWithTheRestaurantsFigures)
{
    QTemporaryDir till;
    const std::vector<int64_t> totals = placeDemoSales(m_backend, till.path());
    const int64_t revenue = std::accumulate(totals.begin(), totals.end(), int64_t(0));
    endRun();

    const auto lookAt = [&](const QString& name) {
        DashboardTopCard::valuesVisible().set(true);
        for (const QSize size : {QSize(1280, 800), QSize(1920, 1080)})
            for (const bool dark : {false, true}) {
                if (AppSettings::isDarkMode()() != dark)
                    AppSettings::changeTheme();
                m_window->resize(size);
                settle(300ms);
                settle(300ms);
                screenshot(QStringLiteral("dashboard_%1_%2x%3_%4")
                               .arg(name)
                               .arg(size.width())
                               .arg(size.height())
                               .arg(dark ? QStringLiteral("dark") : QStringLiteral("light")));
            }
        if (AppSettings::isDarkMode()())
            AppSettings::changeTheme();
        DashboardTopCard::valuesVisible().set(false);
    };
    const auto card = [&](const QString& prefix) -> DashboardTopCard* {
        // The card class has no meta-object of its own: each child is checked for what it really is.
        for (QWidget* w : m_window->findChildren<QWidget*>())
            if (auto* c = dynamic_cast<DashboardTopCard*>(w); c && c->isVisible() && c->objectName().startsWith(prefix))
                return c;
        return nullptr;
    };

    // The figures' choice lives as long as a program; this one is a new program, which starts with
    // them hidden, whatever a journey before it in this process revealed.
    DashboardTopCard::valuesVisible().set(false);
    launch();
    ASSERT_TRUE(settleUntil([&] { return route() == Routes::LOGNIN_STEP0_OPTIONS_WEB; })) << route().toStdString();
    signIn(QStringLiteral("owner"), testsupport::LocalBackend::demoPassword(QStringLiteral("owner")), false);
    ASSERT_TRUE(settleUntil([&] { return route() == Routes::BUSINESS_DASHBOARD_WEB && card(QStringLiteral("dash_tc_sales_2")); }))
        << route().toStdString() << " / " << toastText().toStdString();
    ASSERT_EQ(revenue, 4163);
    EXPECT_EQ(card(QStringLiteral("dash_tc_sales_"))->data().value, QStringLiteral("4,163"));
    EXPECT_EQ(card(QStringLiteral("dash_tc_sales_"))->data().title, QStringLiteral("Revenue"));
    EXPECT_EQ(card(QStringLiteral("dash_tc_sales_"))->shownValue(), QStringLiteral("*********")) << "hidden until revealed";
    const QStringList asked = m_backend.waitForLines(QStringLiteral("REQ GET /api/v1/admin-dashboard/summary"), 1);
    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(asked.front(), QStringLiteral("REQ GET /api/v1/admin-dashboard/summary 200 -"));
    // The first load waited for the default business to be read again.
    const QStringList log = m_backend.lines();
    const auto firstIndex = [&](const QString& prefix) {
        for (int i = 0; i < log.size(); ++i)
            if (log[i].startsWith(prefix))
                return i;
        return -1;
    };
    const int business = firstIndex(QStringLiteral("REQ GET /api/v1/businesses/biz-demo-001 200"));
    ASSERT_GE(business, 0) << log.join(u'\n').toStdString();
    EXPECT_LT(business, firstIndex(QStringLiteral("REQ GET /api/v1/admin-dashboard/summary")));
    EXPECT_NE(find(QStringLiteral("dash_gc_products_2")), nullptr);
    // The charts count the day's every sale and name what the owner sells and how it was paid.
    const auto chart = [&](const QString& prefix) -> dashboard::Chart {
        for (QWidget* w : m_window->findChildren<QWidget*>())
            if (auto* c = dynamic_cast<DashboardChartCard*>(w); c && c->isVisible() && c->objectName().startsWith(prefix))
                return c->config().chart;
        ADD_FAILURE() << "no chart " << prefix.toStdString();
        return {};
    };
    const auto tagsOf = [](const dashboard::Chart& c, bool names) {
        QStringList out;
        for (const auto& group : c.groups)
            for (const auto& bar : group.bars)
                out << (names ? bar.name : bar.tag);
        out.sort();
        return out;
    };
    double ordered = 0;
    for (const auto& group : chart(QStringLiteral("dash_gc_source_bar_")).groups)
        for (const auto& bar : group.bars)
            ordered += bar.value;
    EXPECT_EQ(ordered, static_cast<double>(totals.size())) << "Orders Trend";
    EXPECT_EQ(tagsOf(chart(QStringLiteral("dash_gc_cash_")), false), QStringList({"Cash", "Credit Card"}));
    EXPECT_EQ(tagsOf(chart(QStringLiteral("dash_gc_products_")), true), QStringList({"Classic Beef Burger", "Margherita"}));
    lookAt(QStringLiteral("owner"));

    signOut();
    signIn(QStringLiteral("sysadmin"), testsupport::LocalBackend::demoPassword(QStringLiteral("sysadmin")), false);
    ASSERT_TRUE(settleUntil([&] { return route() == Routes::SYSTEM_ADMIN_DASHBOARD && card(QStringLiteral("sa_tc_rev_1")); }))
        << route().toStdString() << " / " << toastText().toStdString();
    EXPECT_EQ(card(QStringLiteral("sa_tc_rev_"))->data().value, QString::number(revenue));
    // The platform's orders card counts deliveries only: the day's sales here were taken at the
    // till and none was delivered.
    EXPECT_EQ(card(QStringLiteral("sa_tc_ord_"))->data().value, QStringLiteral("0"));
    lookAt(QStringLiteral("admin"));
}

TEST_F(AuthJourney, TheSideMenusPointOfSaleEntryLeadsToTheTillOnceTheDayIsOpen)
{
    launch();
    ASSERT_TRUE(settleUntil([&] { return route() == Routes::LOGNIN_STEP0_OPTIONS_WEB; })) << route().toStdString();
    signIn(QStringLiteral("owner"), testsupport::LocalBackend::demoPin(QStringLiteral("owner")), true);
    ASSERT_TRUE(settleUntil([&] { return route() == Routes::BUSINESS_DASHBOARD_WEB && !sideMenuTitles().isEmpty(); }))
        << toastText().toStdString();

    // The gate has read the closed day, as it has long before anyone reaches for the menu.
    ASSERT_NE(remote::businessDayGate(), nullptr);
    testsupport::await(remote::businessDayGate()->refreshActiveDay(true, true));
    fw::spawn(NavHandlingUtils::goToPointOfSale({}, true, nullptr), QStringLiteral("test.pos"));
    ASSERT_TRUE(settleUntil([&] { return route() == Routes::START_OF_DAY_WEB; }))
        << route().toStdString() << " / " << toastText().toStdString();
    EXPECT_EQ(toastText(), QStringLiteral("Please start the business day first to use this feature."));

    const auto opened =
        testsupport::await(BusinessDayApi::openDay(boost::json::object{{"businessId", "biz-demo-001"}, {"openingBalance", 500}}));
    ASSERT_TRUE(opened && opened->isSuccess());
    testsupport::await(remote::businessDayGate()->refreshActiveDay(true, true));

    fw::spawn(NavHandlingUtils::goToPointOfSale({}, true, nullptr), QStringLiteral("test.pos"));
    ASSERT_TRUE(settleUntil([&] { return route() == Routes::POINT_OF_SALE_SELECT_ITEMS_LISTING_WEB; }))
        << route().toStdString() << " / " << toastText().toStdString();
    ASSERT_TRUE(settleUntil([&] { return find(QStringLiteral("posCataloguePanel")) != nullptr; }));
    screenshot(QStringLiteral("journey_point_of_sale"));
}

// The owner opens the day from the dashboard's card and stays in the business shell: its side
// menu, clicked with the pointer, goes on to the till.
TEST_F(AuthJourney, TheOwnerStartsTheDayFromTheDashboardAndTheShellsSideMenuLeadsOnToTheTill)
{
    launch();
    ASSERT_TRUE(settleUntil([&] { return route() == Routes::LOGNIN_STEP0_OPTIONS_WEB; })) << route().toStdString();
    signIn(QStringLiteral("owner"), testsupport::LocalBackend::demoPin(QStringLiteral("owner")), true);
    QAbstractButton* startOfDay = nullptr;
    ASSERT_TRUE(settleUntil([&] {
        startOfDay = qobject_cast<QAbstractButton*>(find(QStringLiteral("businessDayBannerPrimary")));
        return route() == Routes::BUSINESS_DASHBOARD_WEB && startOfDay && startOfDay->isVisible()
            && startOfDay->text() == QStringLiteral("Start of day");
    })) << route().toStdString()
        << " / " << toastText().toStdString();
    EXPECT_EQ(litSideMenuRows(), QStringList{QStringLiteral("ID_BD_PARENT_DASHBOARD")});
    clickThroughWindow(startOfDay);
    ASSERT_TRUE(settleUntil([&] { return route() == Routes::START_OF_DAY_WEB && find(QStringLiteral("startDayButton")); }))
        << route().toStdString() << " / " << toastText().toStdString();
    EXPECT_EQ(userBand().toStdString(), "Demo Owner / Demo Grill House") << "the start of day is shown inside the shell";
    // Start of Day's page is outside the side menu's routes: the selection stays where it was, so
    // the dashboard entry and its pill stay lit, and nothing else is.
    settle(std::chrono::milliseconds(200));
    EXPECT_EQ(litSideMenuRows(), QStringList{QStringLiteral("ID_BD_PARENT_DASHBOARD")});
    EXPECT_EQ(litTopBarPills(), QStringList{QStringLiteral("quickOption_ID_BD_PARENT_DASHBOARD")});

    typeInto(QStringLiteral("openingBalanceField"), QStringLiteral("500"));
    clickThroughWindow(find(QStringLiteral("startDayButton")));
    ASSERT_TRUE(settleUntil([&] { return find(QStringLiteral("daySummary")) != nullptr; })) << toastText().toStdString();
    EXPECT_EQ(requestsTo(QStringLiteral("POST"), QStringLiteral("/api/v1/business-days/open")).size(), 1);
    screenshot(QStringLiteral("journey_start_of_day_in_shell"));

    QWidget* sales = find(QStringLiteral("sidebarRow_ID_BD_PARENT_SALES_AND_SERVICE"));
    clickThroughWindow(sales);
    QWidget* entry = nullptr;
    for (QWidget* w : QApplication::allWidgets())
        if (w->objectName() == QLatin1String("sidebarFlyoutEntry_ID_BD_POS") && w->isVisible())
            entry = w;
    clickThroughWindow(entry);
    ASSERT_TRUE(settleUntil([&] { return route() == Routes::POINT_OF_SALE_SELECT_ITEMS_LISTING_WEB; }))
        << route().toStdString() << " / " << toastText().toStdString();
    EXPECT_TRUE(settleUntil([&] { return litSideMenuRows() == QStringList{QStringLiteral("ID_BD_PARENT_SALES_AND_SERVICE")}; }))
        << litSideMenuRows().join(u' ').toStdString();
    EXPECT_EQ(litTopBarPills(), QStringList{QStringLiteral("quickOption_ID_BD_POS")});
    m_window->resize(1280, 800);
    settle();
    screenshot(QStringLiteral("journey_side_menu_lit_after_navigation"));
}

} // namespace

namespace {

// Right after signing in, before anything has read the day, the cashier reaches for the point of
// sale with the day closed.
TEST_F(AuthJourney, RightAfterSignInTheCashiersPointOfSaleEntrySaysTheDayIsClosed)
{
    launch();
    ASSERT_TRUE(settleUntil([&] { return route() == Routes::LOGNIN_STEP0_OPTIONS_WEB; })) << route().toStdString();
    signIn(QStringLiteral("cashier"), testsupport::LocalBackend::demoPin(QStringLiteral("cashier")), true);
    ASSERT_TRUE(settleUntil([&] { return route() == Routes::BUSINESS_DASHBOARD_WEB && !sideMenuTitles().isEmpty(); }))
        << toastText().toStdString();
    fw::spawn(NavHandlingUtils::goToPointOfSale({}, true, nullptr), QStringLiteral("test.pos"));
    const bool told = settleUntil([&] { return !toastText().isEmpty() || route() != Routes::BUSINESS_DASHBOARD_WEB; });
    EXPECT_TRUE(told) << route().toStdString();
    EXPECT_EQ(toastText(), QStringLiteral("Please start the business day first to use this feature.")) << route().toStdString();
    screenshot(QStringLiteral("journey_cashier_point_of_sale_day_closed"));
}

} // namespace

// The business list in the program's window: the owner sees their own businesses and opens one in
// the form; the system administrator (below) sees every business and starts a create that asks
// the mode and the codes, then opens the system administrator's form with them.
TEST_F(AuthJourney, TheOwnerOpensTheirNewestBusinessFromTheListInTheForm)
{
    launch();
    ASSERT_TRUE(settleUntil([&] { return route() == Routes::LOGNIN_STEP0_OPTIONS_WEB; })) << route().toStdString();
    signIn(QStringLiteral("owner"), testsupport::LocalBackend::demoPassword(QStringLiteral("owner")), false);
    ASSERT_TRUE(settleUntil([&] { return route() == Routes::BUSINESS_DASHBOARD_WEB; })) << route().toStdString();
    (void)navigator().toNamed(Routes::MANAGE_BUSINESS);
    const auto rows = [&]() -> int {
        auto* list = qobject_cast<QListView*>(find(QStringLiteral("manageBusinessList")));
        return list && list->isVisible() ? list->model()->rowCount() : -1;
    };
    ASSERT_TRUE(settleUntil([&] { return rows() == 2; })) << route().toStdString() << " / " << toastText().toStdString();
    EXPECT_FALSE(find(QStringLiteral("manageBusinessAdd"))->isVisible()) << "only the system administrator adds";
    EXPECT_EQ(requestsTo(QStringLiteral("GET"), QStringLiteral("/api/v1/users/my-businesses")).size(), 1);
    screenshot(QStringLiteral("journey_manage_business_owner"));
    auto* list = qobject_cast<QListView*>(find(QStringLiteral("manageBusinessList")));
    const QRect first = list->visualRect(list->model()->index(0, 0));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, first.center());
    ASSERT_TRUE(settleUntil([&] { return route() == Routes::BUSINESS_ONBOARDING_WEB; })) << route().toStdString();
    // The form shows the full record of the newest business, read from the back end. Both the list
    // (completing its summary record) and the form read it; on a loaded machine one or two reads
    // reach the back end, so the count asked for is at least one.
    const auto formShowsName = [&] {
        for (const QLineEdit* edit : m_window->findChildren<QLineEdit*>())
            if (edit->isVisible() && edit->text() == QStringLiteral("Demo Grill Express"))
                return true;
        return false;
    };
    EXPECT_TRUE(settleUntil(formShowsName)) << "the form shows the newest business";
    EXPECT_GE(requestsTo(QStringLiteral("GET"), QStringLiteral("/api/v1/businesses/biz-demo-002")).size(), 1)
        << "the form gets the full record of the newest business";
}

TEST_F(AuthJourney, TheAdministratorStartsACreateFromTheBusinessListWithCheckedCodes)
{
    launch();
    ASSERT_TRUE(settleUntil([&] { return route() == Routes::LOGNIN_STEP0_OPTIONS_WEB; })) << route().toStdString();
    const auto rows = [&]() -> int {
        auto* list = qobject_cast<QListView*>(find(QStringLiteral("manageBusinessList")));
        return list && list->isVisible() ? list->model()->rowCount() : -1;
    };
    signIn(QStringLiteral("sysadmin"), testsupport::LocalBackend::demoPassword(QStringLiteral("sysadmin")), false);
    ASSERT_TRUE(settleUntil([&] { return route() == Routes::SYSTEM_ADMIN_DASHBOARD; })) << route().toStdString();
    (void)navigator().toNamed(Routes::MANAGE_BUSINESS);
    ASSERT_TRUE(settleUntil([&] { return rows() == 3; })) << toastText().toStdString();
    click(QStringLiteral("manageBusinessAdd"));
    ASSERT_TRUE(settleUntil([&] { return dialogButtonShown(QStringLiteral("createModeNewBusiness")); }));
    click(QStringLiteral("createModeNewBusiness"));
    ASSERT_TRUE(settleUntil([&] { return dialogButtonShown(QStringLiteral("orgaLocaCodesDialog")); }));
    typeInto(QStringLiteral("orgaLocaDialogOrgaInput"), QStringLiteral("DEMO"));
    typeInto(QStringLiteral("orgaLocaDialogLocaInput"), QStringLiteral("FRESH"));
    click(QStringLiteral("orgaLocaContinue"));
    ASSERT_TRUE(settleUntil([&] { return toastText().contains(QStringLiteral("Organization code is already in use")); }));
    typeInto(QStringLiteral("orgaLocaDialogOrgaInput"), QStringLiteral("FRESH"));
    click(QStringLiteral("orgaLocaContinue"));
    ASSERT_TRUE(settleUntil([&] { return route() == Routes::SYSTEM_ADMIN_BUSINESS_ONBOARDING_WEB; }))
        << route().toStdString() << " / " << toastText().toStdString();
    const auto prefill = BusinessCreatePrefill::fromArguments(navigator().arguments());
    ASSERT_TRUE(prefill.has_value());
    EXPECT_EQ(prefill->orgaCode(), QStringLiteral("FRESH"));
    EXPECT_EQ(prefill->locaCode(), QStringLiteral("FRESH"));
    EXPECT_EQ(requestsTo(QStringLiteral("GET"), QStringLiteral("/api/v1/businesses/check-codes")).size(), 2);
    settle(300ms);
    screenshot(QStringLiteral("journey_system_admin_create_form"));
    // The form's "Change" reopens the same codes dialog, filled with the codes in use.
    ASSERT_TRUE(settleUntil(
        [&] { return find(QStringLiteral("orgLocaChangeButton")) && find(QStringLiteral("orgLocaChangeButton"))->isVisible(); }));
    click(QStringLiteral("orgLocaChangeButton"));
    ASSERT_TRUE(settleUntil([&] { return dialogButtonShown(QStringLiteral("orgaLocaCodesDialog")); }));
    EXPECT_EQ(qobject_cast<QLineEdit*>(find(QStringLiteral("orgaLocaDialogLocaInput")))->text(), QStringLiteral("FRESH"));
    const int checks = requestsTo(QStringLiteral("GET"), QStringLiteral("/api/v1/businesses/check-codes")).size();
    click(QStringLiteral("orgaLocaContinue"));
    ASSERT_TRUE(settleUntil([&] { return !dialogButtonShown(QStringLiteral("orgaLocaCodesDialog")); }));
    EXPECT_EQ(requestsTo(QStringLiteral("GET"), QStringLiteral("/api/v1/businesses/check-codes")).size(), checks)
        << "unchanged codes are accepted without asking";
}

namespace {

// The proxy variables of the environment for the length of one journey, put back as they were.
class ProxyEnvironment {
public:
    explicit ProxyEnvironment(const QString& httpProxy)
    {
        for (const char* name : kNames) {
            m_saved.emplace_back(name, qEnvironmentVariableIsSet(name) ? std::optional(qgetenv(name)) : std::nullopt);
            qunsetenv(name);
        }
        qputenv("http_proxy", httpProxy.toUtf8());
    }
    ~ProxyEnvironment()
    {
        for (const auto& [name, value] : m_saved)
            value ? qputenv(name, *value) : qunsetenv(name);
    }
    ProxyEnvironment(const ProxyEnvironment&) = delete;
    ProxyEnvironment& operator=(const ProxyEnvironment&) = delete;

private:
    static constexpr const char* kNames[] = {"http_proxy", "HTTP_PROXY", "https_proxy", "HTTPS_PROXY",
                                             "no_proxy",   "NO_PROXY",   "all_proxy",   "ALL_PROXY"};
    std::vector<std::pair<const char*, std::optional<QByteArray>>> m_saved;
};

// "GET /api/v1/users/auth/login 200 -" from a back-end line, "GET /api/v1/users/auth/login" from a
// proxied request to `origin`: the method and the path, without the query.
QString methodAndPath(const QString& line)
{
    const QStringList parts = line.split(u' ', Qt::SkipEmptyParts);
    if (parts.size() < 2)
        return {};
    return parts.at(0) + u' ' + parts.at(1).section(u'?', 0, 0);
}

} // namespace

// The restaurant's network lets nothing out but through its proxy: the program started with
// http_proxy naming one (a real tinyproxy) signs the owner in and opens the dashboard, and every
// request the back end served went through the proxy, the realtime channel's WebSocket too (as a
// tunnel to the back end's port).
TEST_F(AuthJourney, EveryRequestGoesThroughTheProxyTheEnvironmentNames)
{
    testsupport::ForwardingProxy proxy;
    ASSERT_TRUE(proxy.start()) << proxy.error().toStdString();
    const ProxyEnvironment environment(proxy.url());

    launch();
    ASSERT_TRUE(settleUntil([&] { return route() == Routes::LOGNIN_STEP0_OPTIONS_WEB; })) << route().toStdString();
    signIn(QStringLiteral("owner"), testsupport::LocalBackend::demoPassword(QStringLiteral("owner")), false);
    ASSERT_TRUE(settleUntil([&] { return route() == Routes::BUSINESS_DASHBOARD_WEB && !sideMenuTitles().isEmpty(); }))
        << toastText().toStdString();
    const auto channel = fw::Registry::instance().find<RealtimeEventSource>();
    ASSERT_TRUE(channel);
    ASSERT_TRUE(settleUntil([&] { return channel->isConnected(); })) << "the realtime channel never connected";
    settle(300ms);

    const QString origin = QStringLiteral("http://127.0.0.1:%1").arg(m_backend.port());
    std::multiset<QString> proxied;
    bool tunnelled = false;
    for (const QString& request : proxy.requests()) {
        if (request.startsWith(QStringLiteral("CONNECT 127.0.0.1:%1 ").arg(m_backend.port())))
            tunnelled = true;
        const QString forwarded = methodAndPath(request);
        const QString target = forwarded.section(u' ', 1);
        if (target.startsWith(origin + u'/'))
            proxied.insert(forwarded.section(u' ', 0, 0) + u' ' + target.mid(origin.size()));
    }
    const QStringList served = m_backend.lines().filter(QRegularExpression(QStringLiteral("^REQ ")));
    ASSERT_FALSE(served.isEmpty());
    for (const QString& line : served) {
        const QString request = methodAndPath(line.mid(4));
        const auto found = proxied.find(request);
        EXPECT_NE(found, proxied.end()) << line.toStdString() << " reached the back end without the proxy";
        if (found != proxied.end())
            proxied.erase(found);
    }
    EXPECT_GE(served.filter(QStringLiteral("REQ POST /api/v1/users/auth/login")).size(), 1) << served.join(u'\n').toStdString();
    EXPECT_TRUE(tunnelled) << "the WebSocket did not go through the proxy: " << proxy.requests().join(u'\n').toStdString();
    std::cout << "the back end served " << served.size() << " requests; the proxy was asked " << proxy.requests().size()
              << " (the WebSocket's tunnel among them)\n";
    screenshot(QStringLiteral("journey_owner_through_proxy"));
}

// The proxy the environment names takes no connection: the program starts to its sign-in page, and
// signing in says that the server could not be reached; nothing went round the proxy to the back
// end.
TEST_F(AuthJourney, AStartThroughAProxyThatRefusesSaysTheServerCannotBeReached)
{
    const QString refusing = QStringLiteral("http://127.0.0.1:%1").arg(testsupport::closedLocalPort());
    const ProxyEnvironment environment(refusing);

    launch();
    ASSERT_TRUE(settleUntil([&] { return route() == Routes::LOGNIN_STEP0_OPTIONS_WEB; })) << route().toStdString();
    signIn(QStringLiteral("owner"), testsupport::LocalBackend::demoPassword(QStringLiteral("owner")), false);
    ASSERT_TRUE(settleUntil([&] { return !toastText().isEmpty(); })) << "no message came";
    EXPECT_EQ(toastText(), QStringLiteral("Could not reach the server. Please check your internet connection and try again."));
    EXPECT_EQ(route(), Routes::LOGNIN_STEP0_OPTIONS_WEB);
    EXPECT_TRUE(m_backend.lines().filter(QRegularExpression(QStringLiteral("^REQ "))).isEmpty())
        << "a request went round the proxy: " << m_backend.lines().join(u'\n').toStdString();
    screenshot(QStringLiteral("journey_start_proxy_refuses"));
}
