// The owner manages the team in the whole program over the local back end: a cashier added with a
// PIN and a role on the team screen and then given a new PIN through the reset dialog, the cashier's right to see the team
// withdrawn on the permission screen (a second permission screen opened at the same version is then refused, and nothing it held
// is written), and the new cashier, signed in with that PIN, is refused the team screen with the task's own message.
#include "app/core/constants/routes.h"
#include "app/core/navigation/nav_handling_utils.h"
#include "app/core/session/session.h"
#include "e2e/program_journey.h"
#include "framework/async.h"
#include "app/custom_widgets/pickers/selector_box.h"
#include "framework/navigator.h"
#include "support/local_backend.h"

#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QTableView>
#include <gtest/gtest.h>

namespace team_journey_test {

using namespace std::chrono_literals;

class TeamJourney : public journey::ProgramJourney {
protected:
    void openPermissions(const QString& role)
    {
        (void)navigator().toNamed(Routes::FEATURE_TASKS_PERMISSION_ASSIGNMENT, fw::ArgMap{{QStringLiteral("role"), role}});
        ASSERT_TRUE(settleUntil([&] { return onTop(QStringLiteral("permFeature_ID_BD_MANAGE_ROLES")) != nullptr; }))
            << toastText().toStdString();
        // The sections and features open as a person opens them: the section's header, then the feature's.
        QWidget* section = onTop(QStringLiteral("permFeature_ID_BD_MANAGE_ROLES"));
        while (section && !section->objectName().startsWith(QStringLiteral("section_")))
            section = section->parentWidget();
        ASSERT_NE(section, nullptr);
        clickOnTop(QStringLiteral("permSection_") + section->objectName().mid(8) + QStringLiteral("Header"));
        clickOnTop(QStringLiteral("permFeature_ID_BD_MANAGE_ROLESHeader"));
        ASSERT_TRUE(settleUntil([&] {
            auto* box = onTop<QCheckBox>(QStringLiteral("task_ROLES_VIEW"));
            return box && box->isVisible();
        })) << toastText().toStdString();
    }
};

TEST_F(TeamJourney, TheOwnerAddsACashierWithAPinRestrictsTheTeamAndTheCashierIsRefusedIt)
{
    signInAsDemo(QStringLiteral("owner"));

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

    // Two permission screens open on the same stored settings: the later one saves as a patch of
    // the business, the earlier one's save finds them changed, sends nothing and keeps its edits.
    const QString patched = QStringLiteral("REQ PATCH /api/v1/businesses/biz-demo-001 200");
    openPermissions(QStringLiteral("CASHIER"));
    EXPECT_EQ(dynamic_cast<kit::SelectorBox*>(onTop<QWidget>(QStringLiteral("roleSelector")))->text(), QStringLiteral("Cashier"));
    openPermissions(QStringLiteral("CASHIER"));
    ASSERT_NE(onTop<QCheckBox>(QStringLiteral("task_ROLES_VIEW")), nullptr);
    ASSERT_TRUE(onTop<QCheckBox>(QStringLiteral("task_ROLES_VIEW"))->isChecked());
    clickOnTop(QStringLiteral("task_ROLES_VIEW"));
    ASSERT_FALSE(onTop<QCheckBox>(QStringLiteral("task_ROLES_VIEW"))->isChecked());
    screenshot(QStringLiteral("journey_team_permission_restricted"));
    clickOnTop(QStringLiteral("savePermissionsButton"));
    ASSERT_TRUE(settleUntil([&] { return navigator().stack().size() == 3; })) << toastText().toStdString();
    EXPECT_TRUE(settleUntil([&] { return m_backend.lines().filter(patched).size() == 1; }))
        << m_backend.lines().filter(QStringLiteral("REQ PATCH")).join(u'\n').toStdString();
    // The screen below still shows what it opened on; its own change is refused.
    ASSERT_TRUE(onTop<QCheckBox>(QStringLiteral("task_ROLES_VIEW"))->isChecked()) << "opened before the other save";
    clickOnTop(QStringLiteral("task_ROLES_CREATE"));
    ASSERT_FALSE(onTop<QCheckBox>(QStringLiteral("task_ROLES_CREATE"))->isChecked());
    clickOnTop(QStringLiteral("savePermissionsButton"));
    ASSERT_TRUE(settleUntil([&] {
        return toastText() == QStringLiteral("This action conflicts with the current state. Please refresh and try again.");
    }))
        << route().toStdString() << " / " << toastText().toStdString();
    EXPECT_EQ(m_backend.lines().filter(patched).size(), 1) << "the refused save sent nothing";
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
