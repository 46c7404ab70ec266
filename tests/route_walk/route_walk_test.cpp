// Every route of the program's route table, opened in the real program (its start-up, root window
// and shell, offscreen) by a signed-in member of each role and by a guest, over the local back
// end with the demo restaurant's day open. The role's own guards decide what it may open: a route
// they turn away is not that role's. Each route a role opens must show its page (never "Page not
// found", except the screens listed in kNotBuilt), must offer a way back (the shell's side menu,
// a back or close control that leaves the page, or an Escape hint on screen), and every enabled
// button and action on it must reach a handler. No menu entry the role is offered (the side
// menu's, the top bar's quick options) may open a screen it may not use: pressed, it must not be
// answered by a refusal, and not every route of its menu may turn the role away. One screenshot
// per route and kind of role goes to build/screenshots/routes/.
#include "app/app_entry.h"
#include "app/core/constants/routes.h"
#include "app/core/secure/secure_store.h"
#include "app/core/session/session.h"
#include "app/core/session/v1_auth_token_service.h"
#include "app/core/storage/hive_service.h"
#include "app/core/utils/app_init_helper.h"
#include "app/core/utils/app_plateform.h"
#include "app/core/utils/app_settings.h"
#include "app/custom_widgets/controls/custom_button_new.h"
#include "app/custom_widgets/toasts/toast_card_view.h"
#include "app/shell/app_launch.h"
#include "app/shell/root_window.h"
#include "data/remote/base_client/constants/url_contants.h"
#include "data/remote/v1/core/v1_dio_client.h"
#include "framework/clock.h"
#include "framework/navigator.h"
#include "framework/overlay_host.h"
#include "framework/registry.h"
#include "support/async.h"
#include "support/layout_check.h"
#include "support/local_backend.h"
#include "support/screenshot.h"
#include "support/overlay_host_probe.h"
#include "support/virtual_clock.h"
#include "support/program_probes.h"

#include <QtCore/QDir>
#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QMetaMethod>
#include <QtCore/QRegularExpression>
#include <QtCore/QTemporaryDir>
#include <QtGui/QAction>
#include <QtTest/QTest>
#include <QtWidgets/QMenu>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QApplication>
#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolButton>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <iostream>
#include <map>
#include <set>

namespace route_walk {

using namespace std::chrono_literals;

// The screens not built yet: a route (by its path) or a side-menu entry (by its menu id) that
// shows "Page not found" today for the roles named (space-separated test names; empty: every
// role that opens it), and the subsystem that builds it.
struct NotBuilt {
    const char* path;
    const char* roles;
    const char* builtBy;
};
const NotBuilt kNotBuilt[] = {
    {"/404", "", "the not-found page itself"},
};

// Pages that have no way back yet, for the roles named (empty: all; "phone": every role in the
// phone layout), and why. Start screens have
// nothing behind them; the rest wait for the screen's own header.
struct NoWayBackYet {
    const char* path;
    const char* roles;
    const char* why;
};
const NoWayBackYet kNoWayBackYet[] = {
    {"/intro/splash", "", "start screen: the first screen of a new install"},
    {"/intro/onboarding", "", "start screen: the intro goes forward only"},
    {"/intro/select-country", "", "start screen: the intro goes forward only"},
    {"/signin", "", "start screen: the sign-in page"},
    {"/app/login/options", "", "start screen: the phone sign-in page"},
    {"/app/login/phoneNumber", "", "phone sign-in steps: the phone layout's app bar is not built"},
    {"/app/login/verification", "", "phone sign-in steps: the phone layout's app bar is not built"},
    {"/app/signup/success", "", "start screen: goes on to sign-in"},
    {"/app/option-selection", "", "start screen: the first-run choice, with nothing behind it"},
    {"/app/location-intro", "", "start screen: asks for the position before the first choice, reached by its path"},
    {"/app/location-permission-denied", "",
     "start screen: its ways on are another try and entering an address by hand (the desktop has no settings page)"},
    {"/signup/select-country", "", "start screen: the sign-up goes forward only"},
    {"/areas/select-main", "", "start screen: opened without its back-button argument it is left by choosing the areas"},
    {"/signup/success-desktop", "", "start screen: goes on to sign-in"},
    {"/business-inactive-block", "", "a block: its way out is signing out"},
    // The storefront is the customer's home: the customer flow after the splash and every sign-out
    // open it by replacing the route stack, so nothing is behind it; its header leads on.
    {"/restaurants", "", "start screen: the customer's home, opened replacing the route stack"},
    {"/app/restaurants/listing", "", "start screen: the customer's home on a phone, opened replacing the route stack"},
    // A guest reaches it from the table's code, outside the program's flows: a bare page with no
    // guard and no route before it.
    {"/t/:slug", "", "start screen: the page a table's code opens for its guest, with no route before it"},
    {"/app/restaurants/pre-order-confirmation", "",
     "the last look before an online order: its way back to the checkout is Modify, which stops the countdown"},
    {"/dashboard", "sysadmin support customer", "the business dashboard opened outside the business shell"},
    {"/user/delete-account", "sysadmin support customer", "outside the business shell the screen has no header"},
    {"/documents/manage", "sysadmin", "outside the business shell the screen has no header"},
    {"/expense/manage", "sysadmin", "signed in without a business, outside the business shell the screen has no header"},
    {"/business/onboarding", "customer_phone", "on a phone, a new owner's first steps outside the business shell"},
};

// Side-menu entries a role must not be offered (by menu id), and why: what its allocation
// forbids is not on its menu.
struct NotOffered {
    const char* path;
    const char* roles;
    const char* why;
};
const NotOffered kNotOffered[] = {
    {"SA_PLATFORM_TEAM", "support", "the support role is not allocated the platform team"},
    {"SA_ROLE_ALLOCATIONS", "support", "the support role is not allocated the role allocations"},
    {"SA_ROLE_PERMISSIONS", "support", "the support role is not allocated the role permissions"},
    {"MANAGE_APP_CONFIG", "support", "the support role is not allocated the app configuration"},
    {"LEADS", "support", "the support role is not allocated the leads"},
    {"ENTERPRISE_TOOLS", "support", "the support role is not allocated the enterprise tools"},
};

// Side-menu entries allocated to a role whose screen then refuses it by its own view right (the
// menu follows the allocation alone, the screen checks its right itself and says so in the
// right's words), by menu id and role, and why. Any other entry whose screen refuses is a fault.
const NotOffered kRefusedByTheirScreen[] = {
    {"ID_BD_MANAGE_PRODUCTS", "cashier", "the products listing needs \"PRODUCTS_VIEW\", which the cashier lacks"},
    {"ID_BD_MANAGE_RAW_ITEMS", "cashier", "the raw items listing needs \"RAW_ITEMS_VIEW\" or \"PRODUCTS_VIEW\""},
    {"ID_BD_PROMO_CODE", "cashier", "the promo codes need \"PROMO_VIEW\", which the cashier lacks"},
    {"ID_BD_ROLE_PERMISSIONS", "cashier manager",
     "the roles' permissions need the right to change the business's access, the owner's and the administrators'"},
    {"ID_BD_MANAGE_WASTE", "kitchen", "the waste screen needs \"WASTE_VIEW\", which the cook lacks"},
};

// Routes the walk does not open, and why: screens of the start-up and sign-in flow that end or
// restart the session they are opened from.
struct NotWalked {
    const char* path;
    const char* why;
};
const NotWalked kNotWalked[] = {
    {"/welcome", "the splash screen restarts the start-up flow"},
};

enum class Kind { owner, platform, staff, customer, guest };

struct Role {
    const char* name;      // the test's name for it
    const char* loginId;   // empty: a guest, nobody signs in
    const char* role;      // the user's role at the back end
    bool password = false; // signs in with the password instead of the PIN
    Kind kind;
    bool phone = false; // walks the phone layout ("--layout=phone") in a phone-sized window
};

const Role kRoles[] = {
    {"owner", "owner", "SUPER_ADMIN", false, Kind::owner},
    {"admin", "walk-admin", "ADMIN", false, Kind::owner},
    {"manager", "walk-manager", "STORE_MANAGER", false, Kind::owner},
    {"sysadmin", "sysadmin", "SYSTEM_ADMIN", false, Kind::platform},
    {"support", "walk-support", "SA_SUPPORT", false, Kind::platform},
    {"cashier", "cashier", "CASHIER", false, Kind::staff},
    {"ordertaker", "walk-taker", "ORDER_TAKER", false, Kind::staff},
    {"packer", "walk-packer", "ORDER_PACKAGING", false, Kind::staff},
    {"kitchen", "kitchen", "ORDER_PREPARATION", false, Kind::staff},
    {"rider", "walk-rider", "DELIVERY_PERSON", false, Kind::staff},
    {"customer", "customer", "CUSTOMER", true, Kind::customer},
    {"guest", "", "", false, Kind::guest},
};

// The roles that use the program on a phone walk it again in the phone layout. The platform's
// team is not among them: its accounts are turned away on a phone.
std::vector<Role> phoneRoles()
{
    std::vector<Role> roles;
    for (const char* name : {"owner", "cashier", "ordertaker", "kitchen", "rider", "customer", "guest"})
        for (Role role : kRoles)
            if (QByteArray(role.name) == name) {
                role.phone = true;
                roles.push_back(role);
            }
    return roles;
}

// The window sizes of the walk: the large-screen layout at 1280×800, and a phone of 390×844.
const QSize kDesktopSize(1280, 800);
const QSize kPhoneSize(390, 844);

// Pages whose screen asks for a sideways scroll, or draws a part cut on purpose: the widget (by
// object name) the layout check passes over on that page, and why.
struct LayoutAsked {
    const char* path;   // the route's pattern; empty: every page
    const char* widget; // the object name of the widget passed over, with all it holds
    const char* why;
};
const LayoutAsked kLayoutAsked[] = {
    {"/intro/onboarding", "onboardingSlider", "the intro's slides lie side by side, one shown at a time"},
    {"", "listingTabs", "the storefront's category tabs are one row that scrolls sideways, as on every phone"},
    {"/app/restaurants/listing", "listingCity", "the phone list's header keeps the delivery address on one line and ends a long one with an ellipsis"},
    {"/refunds/web", "refundOrdersTable", "the refund desk's seven order columns are wider than their panel and scroll sideways"},
    {"/orders/workflow", "orderWorkflowTable", "the order board's seven columns keep their widths and scroll sideways where they are wider than the room"},
    {"/promos/manage", "promoTable", "the promo desk's nine columns keep their widths and scroll sideways when they overflow"},
    {"/business/approval-listing", "businessApprovalsTable", "the business approvals' columns keep their widths and scroll sideways when they overflow"},
    {"/products/approval-listing", "productApprovalsTable", "the product review's eight columns keep their widths and scroll sideways when they overflow"},
    {"/orders/all-orders-listing", "allOrdersTable", "the platform's order columns keep their widths beside the order's panel and scroll sideways"},
    {"/inventory/add", "stockInGrid", "the stock-in grid's eleven columns keep their widths in its nine parts of the split and scroll sideways"},
};

// The faults the walk found that are still open, one per line as "<size> <route> <kind> <widget
// path>" (tests/route_walk/layout_open.txt): each is a known fault of that page, told in the walk's
// table but not failed; any other fault fails the walk. A mended fault comes off the list.
struct OpenLayoutFaults {
    std::set<QString> keys;
    static QString keyOf(const QString& size, const QString& pattern, const QString& fault)
    {
        // "<kind>: <path> "<text>": <detail>": the kind and the path name the fault; the text and
        // the measures change with the data.
        static const QRegularExpression shape(QStringLiteral("^([a-z -]+): (\\S+)"));
        const auto match = shape.match(fault);
        return QStringLiteral("%1 %2 %3 %4")
            .arg(size, pattern, match.hasMatch() ? match.captured(1) : fault, match.hasMatch() ? match.captured(2) : QString());
    }
    static const OpenLayoutFaults& instance()
    {
        static const OpenLayoutFaults faults = [] {
            OpenLayoutFaults read;
            QFile file(QStringLiteral(MORVESSA_TEST_SOURCE_DIR "/route_walk/layout_open.txt"));
            if (file.open(QIODevice::ReadOnly | QIODevice::Text))
                for (const QByteArray& line : file.readAll().split('\n'))
                    if (!line.trimmed().isEmpty() && !line.startsWith('#'))
                        read.keys.insert(QString::fromUtf8(line.trimmed()));
            return read;
        }();
        return faults;
    }
};

// On a phone the walk judges the screens a phone shows: the phone's own pages (routes under
// /app/ and views made for the phone) and the pages both layouts share. A large-screen page
// reached on a phone only by typing its path is not judged at phone size.
bool judgedOnThePhone(const QString& pattern, const QWidget* page)
{
    if (pattern.startsWith(QLatin1String("/app/")))
        return true;
    for (const QObject* at : page->children())
        if (const auto* view = qobject_cast<const QWidget*>(at)) {
            const QString name = view->objectName() + QString::fromLatin1(view->metaObject()->className());
            if (name.contains(QLatin1String("Mob")) || name.contains(QLatin1String("mob")))
                return true;
        }
    return page->objectName().contains(QLatin1String("Mob"));
}

const char* kindName(Kind kind)
{
    switch (kind) {
    case Kind::owner: return "owner";
    case Kind::platform: return "platform";
    case Kind::staff: return "staff";
    case Kind::customer: return "customer";
    case Kind::guest: return "guest";
    }
    return "?";
}

const QString kPin = QStringLiteral("246802");

// The demo restaurant with a member of each staff role the seed data lacks (each with kPin), and
// the demo business's day open since this morning.
QString walkFixture(const QString& folder)
{
    QFile demo(testsupport::LocalBackend::folder() + QStringLiteral("/fixtures/demo_restaurant.json"));
    if (!demo.open(QIODevice::ReadOnly))
        return {};
    QJsonObject fixture = QJsonDocument::fromJson(demo.readAll()).object();
    QJsonArray users = fixture.value(QStringLiteral("users")).toArray();
    QJsonObject cashier;
    QJsonObject administrator;
    for (const auto& u : users) {
        if (u.toObject().value(QStringLiteral("userId")).toString() == QLatin1String("cashier"))
            cashier = u.toObject();
        if (u.toObject().value(QStringLiteral("userId")).toString() == QLatin1String("sysadmin"))
            administrator = u.toObject();
    }
    if (cashier.isEmpty() || administrator.isEmpty())
        return {};
    int n = 0;
    for (const Role& role : kRoles) {
        if (!QByteArray(role.loginId).startsWith("walk-"))
            continue;
        // A member of the platform team belongs to no business, as the administrator.
        QJsonObject user = role.kind == Kind::platform ? administrator : cashier;
        user[QStringLiteral("id")] = QStringLiteral("usr-walk-%1").arg(++n);
        user[QStringLiteral("userId")] = QString::fromLatin1(role.loginId);
        user[QStringLiteral("name")] = QStringLiteral("Walk ") + QString::fromLatin1(role.name);
        user[QStringLiteral("email")] = QString::fromLatin1(role.loginId) + QStringLiteral("@demo.invalid");
        user[QStringLiteral("phoneNo")] = QStringLiteral("+92300777000%1").arg(n);
        user[QStringLiteral("role")] = QString::fromLatin1(role.role);
        user[QStringLiteral("demoPin")] = kPin;
        users.append(user);
    }
    fixture[QStringLiteral("users")] = users;

    const QDateTime opened = QDateTime(QDate::currentDate(), QTime(7, 0)).toUTC();
    const QJsonObject openedBy{{QStringLiteral("userId"), QStringLiteral("usr-owner-001")},
                               {QStringLiteral("name"), QStringLiteral("Demo Owner")},
                               {QStringLiteral("role"), QStringLiteral("SUPER_ADMIN")},
                               {QStringLiteral("email"), QStringLiteral("owner@demo.invalid")}};
    QJsonObject day{{QStringLiteral("id"), QStringLiteral("day-walk-1")},
                    {QStringLiteral("businessId"), QStringLiteral("biz-demo-001")},
                    {QStringLiteral("status"), QStringLiteral("open")},
                    {QStringLiteral("businessDate"), QDate::currentDate().toString(Qt::ISODate)},
                    {QStringLiteral("openedAt"), opened.toString(Qt::ISODateWithMs)},
                    {QStringLiteral("openedBy"), openedBy},
                    {QStringLiteral("eodMode"), QStringLiteral("manual")},
                    {QStringLiteral("openingBalance"), 0},
                    {QStringLiteral("version"), 1}};
    fixture[QStringLiteral("businessDays")] = QJsonArray{day};
    QJsonObject snapshot{{QStringLiteral("open"), true},
                         {QStringLiteral("dayId"), QStringLiteral("day-walk-1")},
                         {QStringLiteral("businessId"), QStringLiteral("biz-demo-001")},
                         {QStringLiteral("status"), QStringLiteral("open")},
                         {QStringLiteral("businessDate"), QDate::currentDate().toString(Qt::ISODate)},
                         {QStringLiteral("openedAt"), opened.toString(Qt::ISODateWithMs)},
                         {QStringLiteral("openedBy"), openedBy},
                         {QStringLiteral("eodMode"), QStringLiteral("manual")},
                         {QStringLiteral("version"), 1}};
    fixture[QStringLiteral("activeBusinessDays")] = QJsonObject{{QStringLiteral("biz-demo-001"), snapshot}};

    const QString path = folder + QStringLiteral("/walk_fixture.json");
    QFile out(path);
    if (!out.open(QIODevice::WriteOnly))
        return {};
    out.write(QJsonDocument(fixture).toJson());
    return path;
}

// Whether a signal of `object` has a receiver. QObject keeps the question protected; a pointer
// to the member, formed where access is granted, asks it of any object.
struct SignalPeek : QObject {
    static auto connectedProbe() { return &SignalPeek::isSignalConnected; }
};
bool anyConnected(const QObject* object, std::initializer_list<const char*> signatures)
{
    const auto probe = SignalPeek::connectedProbe();
    const QMetaObject* meta = object->metaObject();
    for (const char* signature : signatures) {
        const int index = meta->indexOfSignal(QMetaObject::normalizedSignature(signature).constData());
        if (index >= 0 && (object->*probe)(meta->method(index)))
            return true;
    }
    return false;
}

bool buttonHasHandler(QAbstractButton* button)
{
    if (anyConnected(button, {"clicked(bool)", "pressed()", "released()", "toggled(bool)"}))
        return true;
    if (auto* push = qobject_cast<QPushButton*>(button); push && push->menu())
        return true;
    if (auto* tool = qobject_cast<QToolButton*>(button)) {
        if (tool->menu())
            return true;
        if (QAction* action = tool->defaultAction(); action && anyConnected(action, {"triggered(bool)", "toggled(bool)"}))
            return true;
    }
    // A button of an exclusive group reports through the group.
    if (QButtonGroup* group = button->group(); group
        && anyConnected(group,
                        {"buttonClicked(QAbstractButton*)", "buttonToggled(QAbstractButton*,bool)", "idClicked(int)",
                         "idToggled(int,bool)", "buttonPressed(QAbstractButton*)"}))
        return true;
    return false;
}

QString describe(const QWidget* w)
{
    QString text;
    if (auto* b = qobject_cast<const QAbstractButton*>(w))
        text = b->text();
    return QStringLiteral("%1 \"%2\" (%3)").arg(w->objectName(), text, QString::fromLatin1(w->metaObject()->className()));
}

class RouteWalk : public ::testing::TestWithParam<Role> {
protected:
    void SetUp() override
    {
        m_platform = {AppPlateform::isWebOrDesktopPlateform, AppPlateform::isDesktopPlateform, AppPlateform::isLinuxPlateform};
        ASSERT_TRUE(m_dir.isValid());
        testsupport::LocalBackend::Options options;
        options.fixture = walkFixture(m_dir.path());
        ASSERT_FALSE(options.fixture.isEmpty());
        // The walk opens a guest's table link under a made-up code, which names no table.
        options.expectedRefusals.push_back({"GET", "public/table-qr/walk-unknown/bootstrap", 404, "the walk's made-up table link"});
        // The delivery area choice opens for anybody and asks for its cities; the back end gives
        // them to signed-in callers only, and a guest's screen says its refusal.
        if (QByteArray(GetParam().loginId).isEmpty())
            options.expectedRefusals.push_back({"GET", "geography/countries", 401, "a guest's delivery area choice"});
        // The walk opens every route by name. A screen reached from inside another (a report, the
        // refunds' report, the stock movements, the promo picker, the staff picker) opens for a
        // member of staff, and the back end refuses the data the role's rights do not give it.
        if (GetParam().kind == Kind::staff)
            for (const auto& [method, path] : std::vector<std::pair<const char*, const char*>>{
                     {"POST", "reports/*"},
                     {"GET", "pos/refunds"},
                     {"GET", "pos/refunds/report-summary"},
                     {"GET", "inventory-reads/history-in-range"},
                     {"GET", "promo-codes"},
                     {"GET", "roles"}})
                options.expectedRefusals.push_back({method, path, 403, "data the role's rights do not give it"});
        m_backend = std::make_unique<testsupport::LocalBackend>(options);
        ASSERT_TRUE(m_backend->start()) << m_backend->error().toStdString();
        m_clock = std::make_shared<fw::VirtualClock>(QDateTime::currentDateTimeUtc());
        fw::Clock::install(m_clock);
        HiveServiceProbe::reset();
        AppInitHelperProbe::reset();
        m_rootBefore = UrlContants::BASE_URL();
        QDir(QStringLiteral(MORVESSA_SCREENSHOT_DIR)).mkpath(QStringLiteral("routes"));
    }
    void TearDown() override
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
        AppSettings::isDarkMode().set(false);
        UrlContants::rebindFromApiRoot(m_rootBefore);
        fw::Clock::install(nullptr);
        AppPlateform::isWebOrDesktopPlateform = m_platform[0];
        AppPlateform::isDesktopPlateform = m_platform[1];
        AppPlateform::isLinuxPlateform = m_platform[2];
    }

    void launch()
    {
        m_window = std::make_unique<RootWindow>();
        if (GetParam().phone)
            m_window->usePhoneFrame();
        StartupOptions options;
        options.phoneLayout = GetParam().phone;
        options.secureStore = m_store;
        options.boxFolder = m_dir.path() + QStringLiteral("/box");
        QProcessEnvironment environment;
        environment.insert(QStringLiteral("MORVESSA_API_ROOT"), m_backend->apiRoot());
        options.settingsSources = operator_settings::Sources{environment, {}};
        options.appVersion = QStringLiteral("0.1.0");
        LaunchHooks hooks = programLaunchHooks();
        hooks.stopped = [](const QString& cause) { ADD_FAILURE() << "the start stopped: " << cause.toStdString(); };
        const auto started = testsupport::await(launchApplication(m_window.get(), std::move(options), std::move(hooks)));
        ASSERT_TRUE(started && started->ok) << (started ? started->error.toStdString() : std::string("no result"));
        m_window->resize(GetParam().phone ? kPhoneSize : kDesktopSize);
        m_window->activateWindow();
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
    void click(QWidget* w)
    {
        ASSERT_NE(w, nullptr);
        QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, w->rect().center());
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

    // Signs the role in on the desktop sign-in page, as a person does.
    void signIn(const Role& role)
    {
        if (role.phone) {
            ASSERT_NO_FATAL_FAILURE(signInOnThePhone(role));
            return;
        }
        ASSERT_TRUE(settleUntil([&] { return route() == Routes::LOGNIN_STEP0_OPTIONS_WEB; })) << route().toStdString();
        settle(600ms);
        if (!*role.loginId)
            return;
        const QString id = QString::fromLatin1(role.loginId);
        typeInto(QStringLiteral("loginIdFieldInput"), id);
        if (role.password) {
            click(find(QStringLiteral("usePasswordSegment")));
            typeInto(QStringLiteral("passwordFieldInput"), testsupport::LocalBackend::demoPassword(id));
        } else {
            click(find(QStringLiteral("usePinSegment")));
            typeInto(QStringLiteral("otpFieldInput"),
                     id.startsWith(QLatin1String("walk-")) ? kPin : testsupport::LocalBackend::demoPin(id));
        }
        click(find(QStringLiteral("logInButton")));
        ASSERT_TRUE(settleUntil([&] {
            return route() != Routes::LOGNIN_STEP0_OPTIONS_WEB && !Session::getLoggedInUser().id.isEmpty();
        })) << "the sign-in of "
            << role.name << " did not leave the sign-in page";
        settleUntil([&] { return !m_window->overlayHost().loaderVisible(); }, 3s);
        settle(300ms);
    }

    // The phone's sign-in page: the same fields (the PIN or the password), then the phone shell or
    // the role's own shell with its drawer.
    void signInOnThePhone(const Role& role)
    {
        ASSERT_TRUE(settleUntil([&] { return route() == Routes::LOGIN_OPTIONS_MOB; })) << route().toStdString();
        settle(600ms);
        if (!*role.loginId)
            return;
        ASSERT_TRUE(settleUntil([&] {
            QWidget* field = find(QStringLiteral("loginIdFieldInput"));
            return field && field->isVisible();
        }));
        const QString id = QString::fromLatin1(role.loginId);
        typeInto(QStringLiteral("loginIdFieldInput"), id);
        const QString secretField = role.password ? QStringLiteral("passwordFieldInput") : QStringLiteral("otpFieldInput");
        if (!(find(secretField) && find(secretField)->isVisible()))
            if (QWidget* segment = find(role.password ? QStringLiteral("usePasswordSegment") : QStringLiteral("usePinSegment")))
                click(segment);
        ASSERT_TRUE(settleUntil([&] { return find(secretField) && find(secretField)->isVisible(); }))
            << secretField.toStdString();
        typeInto(secretField,
                 role.password                               ? testsupport::LocalBackend::demoPassword(id)
                     : id.startsWith(QLatin1String("walk-")) ? kPin
                                                             : testsupport::LocalBackend::demoPin(id));
        click(find(QStringLiteral("logInButton")));
        ASSERT_TRUE(settleUntil([&] { return route() != Routes::LOGIN_OPTIONS_MOB && !Session::getLoggedInUser().id.isEmpty(); }))
            << "the phone sign-in of " << role.name << " did not leave the sign-in page";
        settleUntil([&] { return !m_window->overlayHost().loaderVisible(); }, 3s);
        settle(300ms);
    }

    // What is cut, clipped, piled up or out of the window on `page` as it shows now; `pattern` is
    // the route's, for the pages whose screen asks for a sideways scroll.
    QStringList layoutFaultsOn(QWidget* page, const QString& pattern)
    {
        testsupport::LayoutCheckOptions options;
        options.exempt = [&](const QWidget* w) {
            for (const LayoutAsked& row : kLayoutAsked)
                if ((!*row.path || pattern == QLatin1String(row.path)) && w->objectName() == QLatin1String(row.widget))
                    return true;
            return false;
        };
        QStringList faults = testsupport::layoutFaults(page, m_window.get(), options);
        faults << testsupport::popupsOutside(m_window.get());
        return faults;
    }

    // The side menu of the shell the page sits in, or a dashboard's own drawer, when one is on screen.
    bool shellMenuShown()
    {
        for (QWidget* w : m_window->findChildren<QWidget*>())
            if (w->isVisible()
                && (w->objectName().startsWith(QLatin1String("sidebarRow_"))
                    || w->objectName().startsWith(QLatin1String("consoleMenu"))
                    || w->objectName() == QLatin1String("phoneMenuButton")
                    || w->objectName() == QLatin1String("roleShellMenuButton")
                    // The phone's tile dashboard heads itself with its own drawer's button.
                    || w->objectName() == QLatin1String("businessDashboardDrawerButton")))
                return true;
        return false;
    }

    // Enabled buttons and actions on the page with no handler.
    QStringList deadControls(QWidget* page)
    {
        QStringList dead;
        std::set<QAction*> seen;
        for (QAbstractButton* b : page->findChildren<QAbstractButton*>()) {
            if (!b->isVisible() || !b->isEnabled())
                continue;
            if (!buttonHasHandler(b))
                dead << describe(b);
        }
        for (QWidget* w : page->findChildren<QWidget*>()) {
            if (!w->isVisible())
                continue;
            for (QAction* a : w->actions()) {
                // An action that opens a menu (a button's menu, added to it by the style at times)
                // does its work through the menu's own entries, which are judged in their turn.
                if (!a->isVisible() || !a->isEnabled() || a->isSeparator() || a->menu() || !seen.insert(a).second)
                    continue;
                if (!anyConnected(a, {"triggered(bool)", "toggled(bool)"}))
                    dead << QStringLiteral("action %1 \"%2\" on %3").arg(a->objectName(), a->text(), w->objectName());
            }
        }
        return dead;
    }

    // A back or close control on the page that leaves it: each candidate is pressed until one
    // takes the page off the top. Afterwards the page is closed by the test either way.
    bool hasWorkingBackControl(QWidget* page, fw::RouteId id)
    {
        static const QRegularExpression name(QStringLiteral("(back|close|cancel|dismiss)(?!ground)"),
                                             QRegularExpression::CaseInsensitiveOption);
        static const QRegularExpression text(QStringLiteral("^(back|close|cancel|go back|done|go to dashboard)$"),
                                             QRegularExpression::CaseInsensitiveOption);
        // The kit's own button is a plain widget that runs its action on a click: found by its label.
        std::vector<QPointer<QWidget>> candidates;
        for (QAbstractButton* b : page->findChildren<QAbstractButton*>())
            if (b->isVisible() && b->isEnabled()
                && (name.match(b->objectName()).hasMatch() || text.match(b->text().trimmed()).hasMatch()))
                candidates.emplace_back(b);
        for (QWidget* w : page->findChildren<QWidget*>())
            if (auto* b = dynamic_cast<CustomButtonNew*>(w);
                b && b->isVisible() && b->isActive() && text.match(b->label().trimmed()).hasMatch())
                candidates.emplace_back(b);
        for (const auto& b : candidates) {
            if (!b || !navigator().contains(id))
                break;
            QTest::mouseClick(b, Qt::LeftButton, Qt::NoModifier, b->rect().center());
            // A way back may ask the back end first (the landing screen reads the user's businesses).
            settleUntil([&] { return !navigator().contains(id); }, 3s);
            if (!navigator().contains(id))
                return true;
        }
        return !navigator().contains(id);
    }
    // A refusal on screen: the toast, or the page itself, saying the role is not allowed.
    bool refusalShown(QWidget* page)
    {
        static const QRegularExpression refusal(QStringLiteral("not allowed"), QRegularExpression::CaseInsensitiveOption);
        if (fw::OverlayHostProbe::toastVisible(m_window->overlayHost()))
            if (auto* card = dynamic_cast<ToastCardView*>(fw::OverlayHostProbe::toastWidget(m_window->overlayHost()));
                card && refusal.match(card->message()).hasMatch())
                return true;
        std::vector<QWidget*> places{page};
        for (QWidget* place : places) {
            if (!place)
                continue;
            for (QLabel* label : place->findChildren<QLabel*>())
                if (label->isVisible() && refusal.match(label->text()).hasMatch())
                    return true;
        }
        return false;
    }
    bool escapeHintShown(QWidget* page)
    {
        for (QLabel* label : page->findChildren<QLabel*>())
            if (label->isVisible() && label->text().contains(QLatin1String("Esc")))
                return true;
        return false;
    }

    static QString concretePath(QString pattern)
    {
        static const QRegularExpression param(QStringLiteral(":[A-Za-z_]+"));
        return pattern.replace(param, QStringLiteral("walk-unknown"));
    }
    static QString fileNameOf(const Role& role, const QString& path)
    {
        QString name = path;
        name.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9]+")), QStringLiteral("_"));
        return QStringLiteral("routes/%1%2%3")
            .arg(QString::fromLatin1(kindName(role.kind)), role.phone ? QStringLiteral("_phone") : QString(), name);
    }

    std::unique_ptr<testsupport::LocalBackend> m_backend;
    QTemporaryDir m_dir;
    std::shared_ptr<InMemorySecureStore> m_store = std::make_shared<InMemorySecureStore>();
    std::shared_ptr<fw::VirtualClock> m_clock;
    std::unique_ptr<RootWindow> m_window;
    QString m_rootBefore;
    std::array<bool, 3> m_platform{};
};

bool listed(const auto& table, const QString& path)
{
    for (const auto& row : table)
        if (path == QLatin1String(row.path))
            return true;
    return false;
}

// Whether a table's row names the role: no roles (every role), the role's name, or "phone" for
// every role walking the phone layout.
bool rowNames(const char* roles, const Role& role)
{
    if (!*roles)
        return true;
    const QStringList names = QString::fromLatin1(roles).split(u' ');
    // "<role>_phone" names the role on the phone only.
    return names.contains(QString::fromLatin1(role.name))
        || (role.phone
            && (names.contains(QStringLiteral("phone")) || names.contains(QString::fromLatin1(role.name) + QStringLiteral("_phone"))));
}

template <typename Row>
bool listedFor(const Row* rows, size_t count, const QString& key, const Role& role)
{
    for (size_t i = 0; i < count; ++i)
        if (key == QLatin1String(rows[i].path) && rowNames(rows[i].roles, role))
            return true;
    return false;
}

bool listedNotBuilt(const QString& key, const Role& role)
{
    for (const NotBuilt& row : kNotBuilt)
        if (key == QLatin1String(row.path)
            && (!*row.roles || QString::fromLatin1(row.roles).split(u' ').contains(QString::fromLatin1(role.name))))
            return true;
    return false;
}

// The first role of each kind takes the kind's screenshots, in each layout it walks.
bool takesScreenshots(const Role& role)
{
    const std::vector<Role> phone = phoneRoles();
    for (const Role& r : role.phone ? std::vector<Role>(phone) : std::vector<Role>(std::begin(kRoles), std::end(kRoles)))
        if (r.kind == role.kind)
            return QByteArray(r.name) == role.name;
    return false;
}

// "Page not found": the not-found route, or its page shown inside another screen.
bool showsNotFound(const fw::Navigator& navigator, const fw::RouteInfo& info)
{
    if (info.name == Routes::PAGE_NOT_FOUND || info.pattern == Routes::PAGE_NOT_FOUND)
        return true;
    QWidget* page = navigator.contains(info.id) ? navigator.widget(info.id) : nullptr;
    if (!page)
        return false;
    for (QWidget* w : page->findChildren<QWidget*>(QStringLiteral("pageNotFoundWebView")))
        if (w->isVisible())
            return true;
    return false;
}

TEST_P(RouteWalk, EveryRouteAndMenuTheRoleMayOpenShowsItsPageWithAWayBackAndNoDeadControl)
{
    const Role& role = GetParam();
    QElapsedTimer took;
    took.start();
    launch();
    ASSERT_NO_FATAL_FAILURE(signIn(role));
    const QString landing = route();
    if (const auto first = navigator().top(); first && showsNotFound(navigator(), *first) && !listedNotBuilt(landing, role))
        ADD_FAILURE() << "the first screen after the sign-in, " << landing.toStdString() << ", shows \"Page not found\"";
    const auto landingDepth = navigator().stack().size();
    const bool screenshots = takesScreenshots(role);

    QStringList notFound, noWayBack, dead, builtAfterAll, menuDoesNothing, backAfterAll, offeredAfterAll, offeredRefused;
    // What reads cut or out of place: the shell around the first screen, then each page opened.
    QStringList layout;
    const QString size = role.phone ? QStringLiteral("%1x%2").arg(kPhoneSize.width()).arg(kPhoneSize.height())
                                    : QStringLiteral("%1x%2").arg(kDesktopSize.width()).arg(kDesktopSize.height());
    QStringList table;
    int openFaults = 0;
    const auto judgeLayout = [&](const QString& pattern, const QStringList& faults, const QString& where) {
        int open = 0;
        for (const QString& f : faults) {
            if (OpenLayoutFaults::instance().keys.count(OpenLayoutFaults::keyOf(size, pattern, f))) {
                ++open;
                continue;
            }
            layout << where + QStringLiteral(": ") + f;
        }
        openFaults += open;
        return open;
    };
    judgeLayout(landing, layoutFaultsOn(m_window.get(), landing), QStringLiteral("shell at ") + landing);
    // The menu ids the role is offered: the side menu's entries and the top bar's quick options.
    QStringList offeredIds;
    for (QWidget* w : m_window->findChildren<QWidget*>())
        if (w->isVisible() && w->objectName().startsWith(QLatin1String("quickOption_")))
            offeredIds << w->objectName().mid(int(qstrlen("quickOption_")));
    int opened = 0, refused = 0, menuEntries = 0;
    const auto backToLanding = [&] {
        // A toast left from one entry must not be taken for the next one's answer.
        m_window->overlayHost().hideToast();
        navigator().until([&](const fw::RouteInfo& info) { return info.pattern == landing; });
        for (int i = 0; i < 3 && navigator().stack().size() > landingDepth; ++i)
            navigator().back();
        settle();
        if (route() != landing) {
            (void)navigator().offAllNamed(landing);
            settle(100ms);
        }
    };

    // The shell's side menu: every group and every entry of its flyout, pressed as a person does.
    const auto rowsShown = [&] {
        QStringList ids;
        for (QWidget* w : m_window->findChildren<QWidget*>())
            if (w->isVisible() && w->objectName().startsWith(QLatin1String("sidebarRow_")))
                ids << w->objectName();
        return ids;
    };
    const auto flyoutEntriesShown = [&] {
        QStringList ids;
        for (QWidget* w : QApplication::allWidgets())
            if (w->isVisible() && w->objectName().startsWith(QLatin1String("sidebarFlyoutEntry_")))
                ids << w->objectName();
        return ids;
    };
    const auto shownAnywhere = [&](const QString& name) -> QWidget* {
        for (QWidget* w : QApplication::allWidgets())
            if (w->isVisible() && w->objectName() == name)
                return w;
        return nullptr;
    };
    // What a press did: a new screen, a pop-up or a toast. Nothing at all is a dead entry.
    const auto judge = [&](const QString& what, const std::optional<fw::RouteInfo>& before) {
        // A loaded machine can take a while to open the next screen: only an entry that has
        // still done nothing after a few seconds is dead.
        if (before)
            settleUntil(
                [&] {
                    const auto now = navigator().top();
                    return !now || now->id != before->id || fw::OverlayHostProbe::toastVisible(m_window->overlayHost());
                },
                5s);
        settleUntil([&] { return !m_window->overlayHost().loaderVisible(); }, 600ms);
        settle(100ms);
        const auto after = navigator().top();
        ++menuEntries;
        offeredIds << what;
        // An entry that opens a screen the role may not use: turned away with a refusal, or a
        // page that says only that the role is not allowed to see it.
        if (refusalShown(after && navigator().contains(after->id) ? navigator().widget(after->id) : nullptr)
            && !listedFor(std::data(kRefusedByTheirScreen), std::size(kRefusedByTheirScreen), what, role))
            offeredRefused << what;
        if (listedFor(std::data(kNotOffered), std::size(kNotOffered), what, role))
            offeredAfterAll << what;
        if (after && showsNotFound(navigator(), *after)) {
            if (!listedNotBuilt(what, role))
                notFound << what;
        } else {
            if (listedNotBuilt(what, role))
                builtAfterAll << what;
            if (before && after && before->id == after->id && !fw::OverlayHostProbe::toastVisible(m_window->overlayHost()))
                menuDoesNothing << what;
        }
    };
    const QStringList groups = rowsShown();
    for (const QString& group : groups) {
        if (group.endsWith(QLatin1String("LOGOUT")))
            continue;
        QWidget* row = shownAnywhere(group);
        if (!row)
            continue;
        const auto before = navigator().top();
        QTest::mouseClick(row, Qt::LeftButton, Qt::NoModifier, row->rect().center());
        settle(100ms);
        const QStringList entries = flyoutEntriesShown();
        if (entries.isEmpty()) {
            // A group without entries is itself the menu entry; the dashboard's own row, pressed
            // on the dashboard, stays on it.
            const bool home = group.contains(QLatin1String("DASHBOARD"));
            judge(group.mid(int(qstrlen("sidebarRow_"))), home ? std::nullopt : before);
            backToLanding();
            continue;
        }
        QTest::mouseClick(row, Qt::LeftButton, Qt::NoModifier, row->rect().center()); // closes the flyout
        settle(100ms);
        for (const QString& entry : entries) {
            QWidget* again = shownAnywhere(group);
            if (!again)
                break;
            QTest::mouseClick(again, Qt::LeftButton, Qt::NoModifier, again->rect().center());
            settle(100ms);
            if (QWidget* target = shownAnywhere(entry)) {
                const auto beforeEntry = navigator().top();
                QTest::mouseClick(target, Qt::LeftButton, Qt::NoModifier, target->rect().center());
                judge(entry.mid(int(qstrlen("sidebarFlyoutEntry_"))), beforeEntry);
            }
            backToLanding();
        }
    }

    // Every route of the table.
    std::set<QString> refusedPaths;
    std::vector<QString> paths;
    for (const fw::RouteEntry& entry : navigator().routes().entries())
        paths.push_back(entry.path);
    for (const QString& pattern : paths) {
        if (listed(kNotWalked, pattern))
            continue;
        (void)navigator().toNamed(concretePath(pattern));
        settle();
        const auto top = navigator().top();
        ASSERT_TRUE(top.has_value());
        if (top->pattern != pattern) {
            // Turned away by the role's guards, or sent on to another screen: not this role's.
            ++refused;
            refusedPaths.insert(pattern);
        } else {
            ++opened;
            settleUntil([&] { return !m_window->overlayHost().loaderVisible(); }, 600ms);
            settle(200ms);
            const bool notBuilt = listedNotBuilt(pattern, role);
            if (showsNotFound(navigator(), *top) != notBuilt)
                (notBuilt ? builtAfterAll : notFound) << pattern;
            // A page that closed itself at once (it needs what it was not given) is not checked.
            if (QWidget* page = navigator().contains(top->id) ? navigator().widget(top->id) : nullptr) {
                if (screenshots) {
                    EXPECT_FALSE(testsupport::saveScreenshot(m_window.get(), fileNameOf(role, pattern)).isEmpty());
                }
                if (!role.phone || judgedOnThePhone(pattern, page)) {
                    const QStringList faults = layoutFaultsOn(page, pattern);
                    const int open = judgeLayout(pattern, faults, pattern);
                    table << QStringLiteral("[route walk table] %1 %2 %3: %4")
                                 .arg(size, QString::fromLatin1(role.name), pattern,
                                      faults.isEmpty()            ? QStringLiteral("whole")
                                          : open == faults.size() ? QStringLiteral("%1 open faults listed").arg(open)
                                                                  : QStringLiteral("%1 new faults").arg(faults.size() - open));
                }
                for (const QString& control : deadControls(page))
                    dead << pattern + QStringLiteral(": ") + control;
                const bool exempt =
                    pattern == landing || listedFor(std::data(kNoWayBackYet), std::size(kNoWayBackYet), pattern, role);
                const bool wayBack = shellMenuShown() || escapeHintShown(page) || hasWorkingBackControl(page, top->id);
                if (!wayBack && !exempt)
                    noWayBack << pattern;
                if (wayBack && exempt && pattern != landing)
                    backAfterAll << pattern;
            }
        }
        backToLanding();
    }
    // A menu offered whose every route the role is turned away from offers nothing it may open.
    offeredIds.removeDuplicates();
    for (const QString& id : offeredIds) {
        const QString menu = id.startsWith(QLatin1String("sidebarRow_")) ? id.mid(int(qstrlen("sidebarRow_"))) : id;
        for (const Routes::MenuRoutes& row : Routes::menuGuardedRoutes()) {
            if (row.menuId != menu)
                continue;
            const bool allRefused = std::all_of(row.routes.begin(), row.routes.end(), [&](const QString& path) {
                return refusedPaths.count(path) > 0 || listed(kNotWalked, path);
            });
            if (allRefused && !offeredRefused.contains(id)
                && !listedFor(std::data(kRefusedByTheirScreen), std::size(kRefusedByTheirScreen), menu, role))
                offeredRefused << id + QStringLiteral(" (every route turned away)");
        }
    }
    for (const QString& line : table)
        std::cout << line.toStdString() << "\n";
    std::cout << "[route walk] " << role.name << (role.phone ? " (phone)" : "") << ": " << paths.size() << " routes, " << opened
              << " opened, " << refused << " turned away; " << openFaults << " open layout faults listed; " << menuEntries
              << " menu entries; " << took.elapsed() / 1000 << " s" << std::endl;
    EXPECT_EQ(notFound.join(u'\n').toStdString(), "") << "routes and menu entries that show \"Page not found\"";
    EXPECT_EQ(offeredAfterAll.join(u'\n').toStdString(), "") << "menu entries the role's allocation does not give it";
    EXPECT_EQ(offeredRefused.join(u'\n').toStdString(), "") << "menu entries that open a screen the role may not use";
    EXPECT_EQ(menuDoesNothing.join(u'\n').toStdString(), "") << "menu entries that do nothing";
    EXPECT_EQ(noWayBack.join(u'\n').toStdString(), "") << "pages with no way back";
    EXPECT_EQ(dead.join(u'\n').toStdString(), "") << "enabled controls with no handler";
    EXPECT_EQ(builtAfterAll.join(u'\n').toStdString(), "") << "listed as not built, but they open: take them off the list";
    EXPECT_EQ(layout.join(u'\n').toStdString(), "")
        << "texts cut, widgets clipped or covering each other, sideways scrolls and pop-ups out of the window at "
        << size.toStdString();
    EXPECT_EQ(backAfterAll.join(u'\n').toStdString(), "")
        << "listed as having no way back, but they have one: take them off the list";
}

INSTANTIATE_TEST_SUITE_P(Roles, RouteWalk, ::testing::ValuesIn(kRoles),
                         [](const ::testing::TestParamInfo<Role>& info) { return std::string(info.param.name); });
INSTANTIATE_TEST_SUITE_P(PhoneRoles, RouteWalk, ::testing::ValuesIn(phoneRoles()),
                         [](const ::testing::TestParamInfo<Role>& info) { return std::string(info.param.name) + "_phone"; });

} // namespace route_walk
