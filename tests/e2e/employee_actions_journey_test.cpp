// The owner deletes the order taker from Employee Management through the real confirmation: the
// back end no longer holds that account, and the list shows it gone. The owner is offered no
// edit or delete of their own account, and a declined confirmation deletes nothing.
#include "e2e/hr_journey.h"
#include "e2e/second_till.h"

#include <gtest/gtest.h>

#include <boost/json.hpp>

namespace employee_actions_journey {

class EmployeeActionsJourney : public journey::HrJourney {
protected:
    QStringList heldIds(e2e::SecondTill& owner)
    {
        const auto [status, reply] = owner.call("GET", QStringLiteral("roles?businessId=biz-demo-001&limit=100"));
        EXPECT_EQ(status, 200) << boost::json::serialize(reply);
        QStringList ids;
        if (status == 200)
            for (const boost::json::value& v : reply.at("data").as_array())
                ids << QString::fromStdString(std::string(v.at("id").as_string()));
        return ids;
    }
};

TEST_F(EmployeeActionsJourney, TheOwnerDeletesAMemberAfterConfirmingAndNeverThemselves)
{
    e2e::SecondTill owner(m_backend.apiRoot());
    ASSERT_TRUE(owner.signIn(QStringLiteral("owner")));
    ASSERT_TRUE(heldIds(owner).contains(QStringLiteral("usr-taker-008")));

    ASSERT_NO_FATAL_FAILURE(openDay());
    ASSERT_NO_FATAL_FAILURE(signInAsDemo(QStringLiteral("owner")));
    ASSERT_NO_FATAL_FAILURE(openFromSideMenu(QStringLiteral("ID_BD_PARENT_HUMAN_RESOURCES"), QStringLiteral("ID_BD_HR_EMPLOYEE_MANAGEMENT"),
                                             [&] { return shown(QStringLiteral("EmployeeManagementWebView")) != nullptr; }));
    ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("employee_usr-taker-008")) != nullptr; })) << toastText().toStdString();
    EXPECT_NE(shown(QStringLiteral("employeesAdd")), nullptr);
    EXPECT_NE(shown(QStringLiteral("employeeEdit_usr-cashier-002")), nullptr);
    EXPECT_EQ(shown(QStringLiteral("employeeEdit_usr-owner-001")), nullptr) << "no edit of one's own account here";
    EXPECT_EQ(shown(QStringLiteral("employeeDelete_usr-owner-001")), nullptr) << "no delete of one's own account";

    // Declined: nothing goes.
    clickThroughWindow(shown(QStringLiteral("employeeDelete_usr-taker-008")));
    ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("dialogPrimaryButton")) != nullptr; }));
    bothThemes(QStringLiteral("employee_delete_question"));
    ASSERT_NE(shown(QStringLiteral("dialogSecondaryButton")), nullptr);
    click(QStringLiteral("dialogSecondaryButton"));
    ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("dialogPrimaryButton")) == nullptr; }));
    EXPECT_TRUE(heldIds(owner).contains(QStringLiteral("usr-taker-008")));

    // Confirmed: the account is gone at the back end and from the list.
    clickThroughWindow(shown(QStringLiteral("employeeDelete_usr-taker-008")));
    ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("dialogPrimaryButton")) != nullptr; }));
    click(QStringLiteral("dialogPrimaryButton"));
    ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("employee_usr-taker-008")) == nullptr; })) << toastText().toStdString();
    const QStringList after = heldIds(owner);
    EXPECT_FALSE(after.contains(QStringLiteral("usr-taker-008")));
    EXPECT_TRUE(after.contains(QStringLiteral("usr-cashier-002"))) << "only the one chosen goes";
    EXPECT_TRUE(after.contains(QStringLiteral("usr-owner-001")));
    EXPECT_NE(shown(QStringLiteral("employee_usr-cashier-002")), nullptr);
}

} // namespace employee_actions_journey
