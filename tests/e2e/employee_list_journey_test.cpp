// The owner opens Employee Management from the Human resources group, finds the cashier by a
// search and by a department, and exports the business's staff as a CSV: the file must list every member the back end
// holds for the business, with the role's and the state's words, and no sign-in secret.
#include "e2e/hr_journey.h"
#include "e2e/second_till.h"

#include "app/custom_widgets/controls/filter_dropdown.h"

#include <QtWidgets/QLineEdit>
#include <QtWidgets/QToolButton>
#include <gtest/gtest.h>

#include <boost/json.hpp>

namespace employee_list_journey {

using namespace std::chrono_literals;

class EmployeeListJourney : public journey::HrJourney {
protected:
    // Whether the table lists the member of that name (its second column).
    bool listed(const QString& name) { return journey::tableRowWith(shown(QStringLiteral("employeesTable")), name, 1) >= 0; }
};

TEST_F(EmployeeListJourney, TheStaffTheBackEndHoldsIsListedSearchedAndExported)
{
    e2e::SecondTill owner(m_backend.apiRoot());
    ASSERT_TRUE(owner.signIn(QStringLiteral("owner")));
    const auto [status, reply] = owner.call("GET", QStringLiteral("roles?businessId=biz-demo-001&limit=100"));
    ASSERT_EQ(status, 200) << boost::json::serialize(reply);
    QStringList held;
    for (const boost::json::value& v : reply.at("data").as_array())
        held << QString::fromStdString(std::string(v.at("name").as_string()));
    ASSERT_TRUE(held.contains(QStringLiteral("Demo Cashier"))) << held.join(u',').toStdString();
    // Two members given a department, as their form would save it.
    for (const auto& [id, department] :
         {std::pair{"usr-cashier-002", "Front of House"}, std::pair{"usr-kitchen-004", "Kitchen"}}) {
        const boost::json::value body{{"businessId", "biz-demo-001"}, {"department", department}};
        const auto [saved, answer] = owner.call("PUT", QStringLiteral("roles/") + QString::fromLatin1(id), &body);
        ASSERT_EQ(saved, 200) << boost::json::serialize(answer);
    }

    ASSERT_NO_FATAL_FAILURE(openDay());
    ASSERT_NO_FATAL_FAILURE(signInAsDemo(QStringLiteral("owner")));
    ASSERT_NO_FATAL_FAILURE(openFromSideMenu(QStringLiteral("ID_BD_PARENT_HUMAN_RESOURCES"), QStringLiteral("ID_BD_HR_EMPLOYEE_MANAGEMENT"),
                                             [&] { return shown(QStringLiteral("EmployeeManagementWebView")) != nullptr; }));
    ASSERT_TRUE(settleUntil([&] { return listed(QStringLiteral("Demo Cashier")); })) << toastText().toStdString();
    {
        // The cashier's row as the columns give it: the picture, then name, e-mail, phone,
        // department, the role and the state as stored.
        QWidget* table = shown(QStringLiteral("employeesTable"));
        const int row = journey::tableRowWith(table, QStringLiteral("Demo Cashier"), 1);
        EXPECT_EQ(journey::tableCellText(table, row, 4), QStringLiteral("Front of House"));
        EXPECT_EQ(journey::tableCellText(table, row, 5), QStringLiteral("CASHIER"));
        EXPECT_EQ(journey::tableCellText(table, row, 6), QStringLiteral("01"));
        for (const auto& [name, tip] : {std::pair{"employeesImport", "Import Employees"}, std::pair{"employeesExport", "Export Employees"},
                                        std::pair{"employeesAdd", "Add Employee"}}) {
            auto* action = shown<QToolButton>(QString::fromLatin1(name));
            ASSERT_NE(action, nullptr) << name;
            EXPECT_TRUE(action->text().isEmpty()) << name << " is an icon";
            EXPECT_FALSE(action->icon().isNull()) << name;
            EXPECT_EQ(action->toolTip(), QString::fromLatin1(tip));
        }
        EXPECT_NE(shown(QStringLiteral("employeesStatusFilter")), nullptr);
    }
    bothThemes(QStringLiteral("employee_management"));

    auto* search = shown<QLineEdit>(QStringLiteral("employeesSearchInput"));
    ASSERT_NE(search, nullptr);
    search->setFocus(Qt::OtherFocusReason);
    QTest::keyClicks(search, QStringLiteral("cashier"));
    ASSERT_TRUE(settleUntil([&] { return !listed(QStringLiteral("Demo Owner")); }));
    EXPECT_TRUE(listed(QStringLiteral("Demo Cashier")));
    // Emptied as a person empties it.
    search->selectAll();
    QTest::keyClick(search, Qt::Key_Backspace);
    ASSERT_TRUE(settleUntil([&] { return listed(QStringLiteral("Demo Owner")); }));

    // The department filter offers the departments the back end holds, and shows their members.
    const auto chooseDepartment = [&](const QString& department) {
        auto* filter = shown<kit::ProfessionalFilterDropdown>(QStringLiteral("employeesDepartmentFilter"));
        ASSERT_NE(filter, nullptr);
        filter->showMenu();
        QWidget* entry = nullptr;
        ASSERT_TRUE(settleUntil([&] {
            return (entry = shownAnywhere(QStringLiteral("filterDropdownItem_") + department)) != nullptr;
        })) << department.toStdString()
            << " is not offered";
        click(entry);
        settle();
    };
    ASSERT_NO_FATAL_FAILURE(chooseDepartment(QStringLiteral("Kitchen")));
    ASSERT_TRUE(settleUntil([&] { return !listed(QStringLiteral("Demo Cashier")); }));
    EXPECT_TRUE(listed(QStringLiteral("Demo Cook")));
    EXPECT_FALSE(listed(QStringLiteral("Demo Owner")));
    bothThemes(QStringLiteral("employee_management_department"));
    ASSERT_NO_FATAL_FAILURE(chooseDepartment(QStringLiteral("Front of House")));
    ASSERT_TRUE(settleUntil([&] { return listed(QStringLiteral("Demo Cashier")); }));
    EXPECT_FALSE(listed(QStringLiteral("Demo Cook")));
    ASSERT_NO_FATAL_FAILURE(chooseDepartment(QStringLiteral("All")));
    ASSERT_TRUE(settleUntil([&] { return listed(QStringLiteral("Demo Owner")); }));

    ASSERT_NO_FATAL_FAILURE(chooseFromIconMenu(QStringLiteral("employeesExport"), QStringLiteral("csv")));
    ASSERT_TRUE(settleUntil([&] { return toastText().contains(QStringLiteral("Employees exported successfully")); }))
        << toastText().toStdString();
    const QString csv = newestDownload(QStringLiteral("employees_*.csv"));
    for (const QString& name : held)
        EXPECT_TRUE(csv.contains(u'\n' + name + u',')) << name.toStdString() << " missing:\n" << csv.toStdString();
    EXPECT_TRUE(csv.contains(QStringLiteral("Demo Cashier,")) && csv.contains(QStringLiteral(",CASHIER,01,"))) << csv.toStdString();
    EXPECT_FALSE(csv.contains(QString::fromStdString(testsupport::LocalBackend::demoPin(QStringLiteral("cashier")).toStdString())
                              + u','))
        << "no PIN in the file";
}

} // namespace employee_list_journey
