// The owner manages the team in the whole program over the local back end: a cashier added with a
// PIN and a role on the team screen and then given a new PIN through the reset dialog, the cashier's right to see the team
// withdrawn on the permission screen (a second permission screen opened at the same version is then refused, and nothing it held
// is written), and the new cashier, signed in with that PIN, is refused the team screen with the task's own message.
#include "app/app_entry.h"
#include "app/core/constants/routes.h"
#include "app/core/navigation/nav_handling_utils.h"
#include "app/core/secure/secure_store.h"
#include "app/core/session/business_context.h"
#include "app/core/session/session.h"
#include "app/core/session/v1_auth_token_service.h"
#include "app/core/storage/hive_service.h"
#include "app/core/utils/app_init_helper.h"
#include "app/core/utils/app_plateform.h"
#include "app/core/utils/app_settings.h"
#include "app/custom_widgets/toasts/toast_card_view.h"
#include "app/shell/app_launch.h"
#include "app/shell/root_window.h"
#include "data/remote/base_client/constants/url_contants.h"
#include "data/remote/v1/core/v1_dio_client.h"
#include "framework/async.h"
#include "framework/clock.h"
#include "framework/navigator.h"
#include "framework/overlay_host.h"
#include "framework/route_context.h"
#include "support/async.h"
#include "support/local_backend.h"
#include "support/screenshot.h"

#include <QtCore/QTemporaryDir>
#include <QtTest/QTest>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QStyle>
#include <QtWidgets/QTableView>
#include <QtWidgets/QStyleOptionButton>
#include <gtest/gtest.h>

namespace team_journey_test {

using namespace std::chrono_literals;

class TeamJourney : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_platform = {AppPlateform::isWebOrDesktopPlateform, AppPlateform::isDesktopPlateform, AppPlateform::isLinuxPlateform};
        ASSERT_TRUE(m_dir.isValid());
        ASSERT_TRUE(m_backend.start()) << m_backend.error().toStdString();
        m_clock = std::make_shared<fw::VirtualClock>(QDateTime::currentDateTimeUtc());
        fw::Clock::install(m_clock);
        HiveService::resetForTesting();
        AppInitHelper::resetForTesting();
        m_rootBefore = UrlContants::BASE_URL();
        m_window = std::make_unique<RootWindow>();
        StartupOptions options;
        options.secureStore = std::make_shared<InMemorySecureStore>();
        options.boxFolder = m_dir.path();
        QProcessEnvironment environment;
        environment.insert(QStringLiteral("MORVESSA_API_ROOT"), m_backend.apiRoot());
        options.settingsSources = operator_settings::Sources{environment, {}};
        options.appVersion = QStringLiteral("0.1.0");
        LaunchHooks hooks = programLaunchHooks();
        hooks.exit = [](int code) { ADD_FAILURE() << "the program asked to end with " << code; };
        const auto started = testsupport::await(launchApplication(m_window.get(), std::move(options), std::move(hooks)));
        ASSERT_TRUE(started && started->ok) << (started ? started->error.toStdString() : std::string("no result"));
        m_window->activateWindow();
    }
    void TearDown() override
    {
        m_window.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        fw::Registry::instance().clear();
        Session::resetForTests();
        HiveService::resetForTesting();
        AppInitHelper::resetForTesting();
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
    template <typename T = QWidget>
    T* find(const QString& objectName)
    {
        T* hidden = nullptr;
        for (T* w : m_window->findChildren<T*>(objectName)) {
            if (w->isVisible())
                return w;
            hidden = hidden ? hidden : w;
        }
        return hidden;
    }
    void click(QWidget* w)
    {
        ASSERT_NE(w, nullptr);
        ASSERT_TRUE(w->isVisible()) << w->objectName().toStdString();
        QPoint at = w->rect().center();
        // A check box takes the click on its box or its text, not on the empty part of its row.
        if (auto* box = qobject_cast<QCheckBox*>(w)) {
            QStyleOptionButton option;
            option.initFrom(box);
            at = box->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, box).center();
        }
        QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, at);
        settle();
    }
    void click(const QString& objectName)
    {
        QWidget* w = find(objectName);
        ASSERT_NE(w, nullptr) << objectName.toStdString();
        click(w);
    }
    void typeInto(const QString& objectName, const QString& text)
    {
        auto* edit = find<QLineEdit>(objectName);
        ASSERT_NE(edit, nullptr) << objectName.toStdString();
        edit->setFocus(Qt::OtherFocusReason);
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClicks(edit, text);
        settle();
    }
    // A choice picked from the list as the keyboard picks it: the box focused, then Down to it.
    void choose(const QString& objectName, const QString& code)
    {
        auto* box = find<QComboBox>(objectName);
        ASSERT_NE(box, nullptr) << objectName.toStdString();
        const int target = box->findData(code);
        ASSERT_GE(target, 0) << code.toStdString();
        box->setFocus(Qt::OtherFocusReason);
        while (box->currentIndex() < target)
            QTest::keyClick(box, Qt::Key_Down);
        settle();
        ASSERT_EQ(box->currentData().toString(), code);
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
        auto* card = dynamic_cast<ToastCardView*>(m_window->overlayHost().toastWidget());
        return m_window->overlayHost().toastVisible() && card ? card->messageLines().join(u' ') : QString();
    }
    // A widget of the page on top (pages below stay in the window, hidden or covered).
    template <typename T = QWidget>
    T* onTop(const QString& objectName)
    {
        const auto top = navigator().top();
        QWidget* page = top ? navigator().widget(top->id) : nullptr;
        return page ? page->findChild<T*>(objectName) : nullptr;
    }
    void clickOnTop(const QString& objectName)
    {
        QWidget* w = onTop(objectName);
        ASSERT_NE(w, nullptr) << objectName.toStdString();
        click(w);
    }
    bool backendSaw(const QString& prefix) { return !m_backend.lines().filter(prefix).isEmpty(); }
    void screenshot(const QString& name) { EXPECT_FALSE(testsupport::saveScreenshot(m_window.get(), name).isEmpty()); }

    void signIn(const QString& loginId, const QString& secret, bool pin)
    {
        ASSERT_TRUE(settleUntil([&] { return route() == Routes::LOGNIN_STEP0_OPTIONS_WEB; })) << route().toStdString();
        settle(600ms);
        typeInto(QStringLiteral("loginIdFieldInput"), loginId);
        if (pin) {
            click(QStringLiteral("usePinSegment"));
            typeInto(QStringLiteral("otpFieldInput"), secret);
        } else {
            click(QStringLiteral("usePasswordSegment"));
            typeInto(QStringLiteral("passwordFieldInput"), secret);
        }
        click(QStringLiteral("logInButton"));
        ASSERT_TRUE(settleUntil([&] { return route() == Routes::BUSINESS_DASHBOARD_WEB; })) << toastText().toStdString();
    }
    void signOut()
    {
        click(QStringLiteral("sidebarRow_ID_BD_PARENT_LOGOUT"));
        QAbstractButton* confirm = nullptr;
        ASSERT_TRUE(settleUntil([&] { return (confirm = buttonWithText(QStringLiteral("Yes, Logout"))) != nullptr; }));
        click(confirm);
        ASSERT_TRUE(settleUntil([&] { return route() == Routes::LOGNIN_STEP0_OPTIONS_WEB; })) << route().toStdString();
    }
    void openPermissions(const QString& role)
    {
        (void)navigator().toNamed(Routes::FEATURE_TASKS_PERMISSION_ASSIGNMENT, fw::ArgMap{{QStringLiteral("role"), role}});
        ASSERT_TRUE(settleUntil([&] {
            auto* box = onTop<QCheckBox>(QStringLiteral("task_ROLES_VIEW"));
            return box && box->isVisible();
        })) << toastText().toStdString();
    }

    testsupport::LocalBackend m_backend;
    QTemporaryDir m_dir;
    std::shared_ptr<fw::VirtualClock> m_clock;
    std::unique_ptr<RootWindow> m_window;

private:
    QString m_rootBefore;
    std::array<bool, 3> m_platform{};
};

TEST_F(TeamJourney, TheOwnerAddsACashierWithAPinRestrictsTheTeamAndTheCashierIsRefusedIt)
{
    signIn(QStringLiteral("owner"), testsupport::LocalBackend::demoPassword(QStringLiteral("owner")), false);

    // The team screen, as the side menu's team entry opens it on the large screen.
    fw::spawn(NavHandlingUtils::goToTeamManagement(), QStringLiteral("journey.team"));
    ASSERT_TRUE(settleUntil([&] { return route() == Routes::MANAGE_TEAM_DESKTOP && find(QStringLiteral("nameFieldInput")); }))
        << route().toStdString();
    ASSERT_TRUE(settleUntil([&] {
        QWidget* area = find(QStringLiteral("teamTable"));
        auto* table = area ? area->findChild<QTableView*>() : nullptr;
        return table && table->isVisible() && table->model()->rowCount() > 0;
    })) << "the demo staff are listed";
    typeInto(QStringLiteral("nameFieldInput"), QStringLiteral("Sana Till"));
    typeInto(QStringLiteral("phoneFieldInput"), QStringLiteral("3005556677"));
    typeInto(QStringLiteral("userIdFieldInput"), QStringLiteral("sana.till"));
    typeInto(QStringLiteral("passwordFieldInput"), QStringLiteral("sana-secret-1"));
    typeInto(QStringLiteral("pinCodeFieldInput"), QStringLiteral("482915"));
    choose(QStringLiteral("roleTypeField"), QStringLiteral("CASHIER"));
    choose(QStringLiteral("statusTypeField"), QStringLiteral("01"));
    choose(QStringLiteral("shiftTypeField"), QStringLiteral("01"));
    screenshot(QStringLiteral("journey_team_new_cashier"));
    click(QStringLiteral("teamSaveButton"));
    ASSERT_TRUE(settleUntil([&] {
        return find(QStringLiteral("dialogPrimaryButton")) && find(QStringLiteral("dialogPrimaryButton"))->isVisible();
    })) << toastText().toStdString();
    click(QStringLiteral("dialogPrimaryButton"));
    EXPECT_TRUE(backendSaw(QStringLiteral("REQ POST /api/v1/roles 200")));
    ASSERT_TRUE(settleUntil([&] { return find<QLineEdit>(QStringLiteral("nameFieldInput"))->text().isEmpty(); }))
        << "the form is empty again after Continue";

    // The owner opens the new member from the list and gives a new PIN through the reset sheet.
    QTableView* table = nullptr;
    QModelIndex sana;
    ASSERT_TRUE(settleUntil([&] {
        table = onTop<QTableView>(QString());
        for (auto* t : navigator().widget(navigator().top()->id)->findChildren<QTableView*>())
            if (t->isVisible())
                table = t;
        for (int r = 0; table && r < table->model()->rowCount() && !sana.isValid(); ++r)
            if (table->model()->index(r, 0).data().toString() == QLatin1String("Sana Till"))
                sana = table->model()->index(r, 0);
        return sana.isValid();
    })) << "the new member is listed";
    QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, table->visualRect(sana).center());
    ASSERT_TRUE(settleUntil([&] {
        return find(QStringLiteral("resetCredentialsButton")) && find(QStringLiteral("resetCredentialsButton"))->isVisible();
    }));
    EXPECT_EQ(find<QLineEdit>(QStringLiteral("userIdFieldInput"))->text(), QStringLiteral("sana.till"));
    click(QStringLiteral("resetCredentialsButton"));
    QLineEdit* newPin = nullptr;
    ASSERT_TRUE(settleUntil([&] {
        for (QWidget* w : QApplication::allWidgets())
            if (w->isVisible() && w->objectName() == QLatin1String("roleResetSheet"))
                for (auto* e : w->findChildren<QLineEdit*>())
                    for (QObject* p = e; p; p = p->parent())
                        if (p->objectName() == QLatin1String("roleResetPinField"))
                            newPin = e;
        return newPin != nullptr;
    }));
    EXPECT_TRUE(newPin->text().isEmpty()) << "the sheet opens empty";
    newPin->setFocus();
    QTest::keyClicks(newPin, QStringLiteral("731942"));
    screenshot(QStringLiteral("journey_team_reset_pin"));
    QWidget* submit = nullptr;
    for (QWidget* w : QApplication::allWidgets())
        if (w->objectName() == QLatin1String("roleResetSheetPrimary") && w->isVisible())
            submit = w;
    ASSERT_NE(submit, nullptr) << "the sheet's Reset";
    click(submit);
    ASSERT_TRUE(settleUntil([&] { return toastText().contains(QStringLiteral("Password / PIN reset successfully.")); }))
        << toastText().toStdString() << m_backend.lines().filter(QStringLiteral("roles")).join(u'\n').toStdString();
    EXPECT_TRUE(backendSaw(QStringLiteral("REQ PATCH /api/v1/roles/")));
    const QString log = m_backend.lines().join(u'\n');
    for (const QString& secret : {QStringLiteral("482915"), QStringLiteral("sana-secret-1"), QStringLiteral("731942")})
        EXPECT_FALSE(log.contains(secret)) << secret.toStdString();

    // Two permission screens open at the same version: the later one saves, the earlier one's
    // save is refused and nothing it held is written.
    openPermissions(QStringLiteral("CASHIER"));
    EXPECT_EQ(onTop<QComboBox>(QStringLiteral("roleSelector"))->currentData().toString(), QStringLiteral("CASHIER"));
    openPermissions(QStringLiteral("CASHIER"));
    ASSERT_NE(onTop<QCheckBox>(QStringLiteral("task_ROLES_VIEW")), nullptr);
    ASSERT_TRUE(onTop<QCheckBox>(QStringLiteral("task_ROLES_VIEW"))->isChecked());
    clickOnTop(QStringLiteral("task_ROLES_VIEW"));
    ASSERT_FALSE(onTop<QCheckBox>(QStringLiteral("task_ROLES_VIEW"))->isChecked());
    screenshot(QStringLiteral("journey_team_permission_restricted"));
    clickOnTop(QStringLiteral("savePermissionsButton"));
    ASSERT_TRUE(settleUntil([&] { return navigator().stack().size() == 3; })) << toastText().toStdString();
    EXPECT_TRUE(backendSaw(QStringLiteral("REQ PATCH /api/v1/businesses/biz-demo-001/dashboard-access 200")));
    // The screen below still shows the version it opened at; its own change is refused.
    ASSERT_TRUE(onTop<QCheckBox>(QStringLiteral("task_ROLES_VIEW"))->isChecked()) << "opened before the other save";
    clickOnTop(QStringLiteral("task_ROLES_CREATE"));
    ASSERT_FALSE(onTop<QCheckBox>(QStringLiteral("task_ROLES_CREATE"))->isChecked());
    clickOnTop(QStringLiteral("savePermissionsButton"));
    ASSERT_TRUE(settleUntil([&] {
        return backendSaw(QStringLiteral("REQ PATCH /api/v1/businesses/biz-demo-001/dashboard-access 409"));
    })) << route().toStdString()
        << " / " << toastText().toStdString();
    ASSERT_TRUE(settleUntil([&] { return toastText().contains(QStringLiteral("Another manager")); }))
        << toastText().toStdString();
    EXPECT_EQ(route(), Routes::FEATURE_TASKS_PERMISSION_ASSIGNMENT) << "the refused screen stays with its edits";
    screenshot(QStringLiteral("journey_team_permission_conflict"));
    navigator().back(fw::ArgMap{});
    settle();

    // The new cashier signs in with the PIN the owner gave last and is refused the team.
    signOut();
    signIn(QStringLiteral("sana.till"), QStringLiteral("731942"), true);
    EXPECT_EQ(Session::getLoggedInUser().role, QStringLiteral("CASHIER"));
    const auto listLoads = [&] { return m_backend.lines().filter(QStringLiteral("REQ GET /api/v1/roles ")).size(); };
    const auto loadsBefore = listLoads();
    fw::spawn(NavHandlingUtils::goToTeamManagement(), QStringLiteral("journey.team"));
    ASSERT_TRUE(settleUntil([&] { return toastText().contains(QStringLiteral("You are not allowed to view roles or team.")); }))
        << toastText().toStdString() << " on " << route().toStdString();
    ASSERT_TRUE(settleUntil([&] { return route() == Routes::BUSINESS_DASHBOARD_WEB; })) << route().toStdString();
    screenshot(QStringLiteral("journey_team_cashier_refused"));
    EXPECT_EQ(listLoads(), loadsBefore) << "a refused screen loads nothing";
}

} // namespace team_journey_test
