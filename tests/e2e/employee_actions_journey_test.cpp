// The owner deletes the order taker from Employee Management through the real confirmation: the
// back end no longer holds that account, and the list shows it gone. Every row offers its edit and
// delete, the owner's own too: a delete of one's own account is asked, sent and refused by the
// back end, whose refusal is the toast. A declined confirmation deletes nothing.
#include "e2e/hr_journey.h"
#include "e2e/second_till.h"

#include <gtest/gtest.h>

#include <boost/json.hpp>

namespace employee_actions_journey {

class EmployeeActionsJourney : public journey::HrJourney {
protected:
    int rowOf(const QString& name) { return journey::tableRowWith(shown(QStringLiteral("employeesTable")), name, 1); }
    bool listed(const QString& name) { return rowOf(name) >= 0; }
    // How many actions the member's row offers (its last column).
    size_t actionsOf(const QString& name)
    {
        grid::DataTableView* table = journey::tableIn(shown(QStringLiteral("employeesTable")));
        const int row = rowOf(name);
        if (!table || row < 0)
            return 99;
        const std::optional<grid::GridCell> cell =
            grid::gridCellAt(table->model()->index(row, table->model()->columnCount() - 1));
        if (!cell || !std::holds_alternative<grid::ActionsCell>(cell->content))
            return 0;
        return std::get<grid::ActionsCell>(cell->content).actions.size();
    }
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

TEST_F(EmployeeActionsJourney, TheOwnerDeletesAMemberAfterConfirmingAndTheBackEndRefusesTheirOwn)
{
    e2e::SecondTill owner(m_backend.apiRoot());
    ASSERT_TRUE(owner.signIn(QStringLiteral("owner")));
    ASSERT_TRUE(heldIds(owner).contains(QStringLiteral("usr-taker-008")));

    ASSERT_NO_FATAL_FAILURE(openDay());
    ASSERT_NO_FATAL_FAILURE(signInAsDemo(QStringLiteral("owner")));
    ASSERT_NO_FATAL_FAILURE(openFromSideMenu(QStringLiteral("ID_BD_PARENT_HUMAN_RESOURCES"), QStringLiteral("ID_BD_HR_EMPLOYEE_MANAGEMENT"),
                                             [&] { return shown(QStringLiteral("EmployeeManagementWebView")) != nullptr; }));
    ASSERT_TRUE(settleUntil([&] { return listed(QStringLiteral("Demo Order Taker")); })) << toastText().toStdString();
    EXPECT_NE(shown(QStringLiteral("employeesAdd")), nullptr);
    EXPECT_EQ(actionsOf(QStringLiteral("Demo Cashier")), 2u) << "edit and delete";
    EXPECT_EQ(actionsOf(QStringLiteral("Demo Owner")), 2u) << "one's own row too: whom a change may touch is the back end's rule";

    // One's own account: asked, sent, refused by the back end; the account stays.
    m_backend.expectRefusal({"DELETE", "roles/usr-owner-001", 403, "nobody deletes their own account"});
    ASSERT_TRUE(journey::pressRowAction(shown(QStringLiteral("employeesTable")), rowOf(QStringLiteral("Demo Owner")), 1));
    ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("dialogPrimaryButton")) != nullptr; }));
    click(QStringLiteral("dialogPrimaryButton"));
    ASSERT_TRUE(settleUntil([&] { return toastText() == QStringLiteral("You do not have permission to perform this action."); }))
        << toastText().toStdString();
    EXPECT_TRUE(backendSaw(QStringLiteral("REQ DELETE /api/v1/roles/usr-owner-001")));
    EXPECT_TRUE(heldIds(owner).contains(QStringLiteral("usr-owner-001")));
    EXPECT_TRUE(listed(QStringLiteral("Demo Owner")));

    // Declined: nothing goes.
    ASSERT_TRUE(journey::pressRowAction(shown(QStringLiteral("employeesTable")), rowOf(QStringLiteral("Demo Order Taker")), 1));
    ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("dialogPrimaryButton")) != nullptr; }));
    bothThemes(QStringLiteral("employee_delete_question"));
    ASSERT_NE(shown(QStringLiteral("dialogSecondaryButton")), nullptr);
    click(QStringLiteral("dialogSecondaryButton"));
    ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("dialogPrimaryButton")) == nullptr; }));
    EXPECT_TRUE(heldIds(owner).contains(QStringLiteral("usr-taker-008")));

    // Confirmed: the account is gone at the back end and from the list.
    ASSERT_TRUE(journey::pressRowAction(shown(QStringLiteral("employeesTable")), rowOf(QStringLiteral("Demo Order Taker")), 1));
    ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("dialogPrimaryButton")) != nullptr; }));
    click(QStringLiteral("dialogPrimaryButton"));
    ASSERT_TRUE(settleUntil([&] { return !listed(QStringLiteral("Demo Order Taker")); })) << toastText().toStdString();
    const QStringList after = heldIds(owner);
    EXPECT_FALSE(after.contains(QStringLiteral("usr-taker-008")));
    EXPECT_TRUE(after.contains(QStringLiteral("usr-cashier-002"))) << "only the one chosen goes";
    EXPECT_TRUE(after.contains(QStringLiteral("usr-owner-001")));
    EXPECT_TRUE(listed(QStringLiteral("Demo Cashier")));
}

} // namespace employee_actions_journey
