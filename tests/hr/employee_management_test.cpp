// The staff list: who a state and a search show, and the words a member's row and its export
// carry (the role's label, the state's word, the day on the business's calendar).
#include "app/modules/hr/employee_management/shared/controllers/employee_management_web_controller.h"
#include "support/scoped_default_business.h"

#include <gtest/gtest.h>

namespace employee_management_test {

User member(const char* id, const char* name, const char* email, const char* phone, const char* status)
{
    User u = User::empty();
    u.id = QString::fromLatin1(id);
    u.name = QString::fromLatin1(name);
    u.email = QString::fromLatin1(email);
    u.phoneNo = QString::fromLatin1(phone);
    u.status = QString::fromLatin1(status);
    return u;
}

TEST(EmployeeFilters, StateAndSearchByNameMailOrPhone)
{
    const std::vector<User> all = {
        member("a", "Ayesha Khan", "ayesha@demo.invalid", "+923001110001", "01"),
        member("b", "Bilal Ahmed", "bilal@demo.invalid", "+923001110002", "02"),
        member("c", "Chand Bibi", "chand@cook.invalid", "+923001110003", "01"),
    };
    struct Row {
        const char* name;
        const char* status;
        const char* search;
        const char* ids;
    };
    const Row rows[] = {
        {"everyone", "", "", "abc"},
        {"the active", "01", "", "ac"},
        {"the inactive", "02", "", "b"},
        {"a name in any case", "", "AHMED", "b"},
        {"an e-mail", "", "@cook", "c"},
        {"a phone", "", "110003", "c"},
        {"blanks around the search", "", "  khan ", "a"},
        {"state and search apart", "02", "khan", ""},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        QString ids;
        for (const User& u : EmployeeManagementWebController::filtered(all, QString::fromLatin1(r.status), QString::fromLatin1(r.search)))
            ids += u.id;
        EXPECT_EQ(ids, QString::fromLatin1(r.ids));
    }
}

TEST(EmployeeRows, WordsOfARowAndItsExport)
{
    testsupport::ScopedDefaultBusiness business(QStringLiteral("biz-1")); // no country: UTC+5
    struct Row {
        const char* role;
        const char* status;
        const char* created;
        const char* roleText;
        const char* statusText;
        const char* day;
    };
    const Row rows[] = {
        {"CASHIER", "01", "2026-12-20T19:30:00Z", "Cashier", "Active", "21/12/2026"}, // after midnight there
        {"hr_manager", "02", "2026-12-20T10:00:00Z", "HR Manager", "Inactive", "20/12/2026"},
        {"SHIFT_LEAD", "07", "", "SHIFT_LEAD", "07", ""},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.role);
        User u = member("a", "Ayesha Khan", "ayesha@demo.invalid", "+923001110001", r.status);
        u.role = QString::fromLatin1(r.role);
        u.pinCode = QStringLiteral("4321");
        u.createdDate = QDateTime::fromString(QString::fromLatin1(r.created), Qt::ISODate);
        const EmployeeDisplayRow row = EmployeeManagementWebController::displayRow(u);
        EXPECT_EQ(row.role, QString::fromLatin1(r.roleText));
        EXPECT_EQ(row.status, QString::fromLatin1(r.statusText));
        EXPECT_EQ(row.createdDate, QString::fromLatin1(r.day));
        const boost::json::object exported = EmployeeManagementWebController::exportRow(row);
        EXPECT_EQ(exported.size(), 7u);
        for (const auto& kv : exported)
            EXPECT_NE(kv.value(), "4321") << "no PIN in the file";
    }
}

} // namespace employee_management_test
