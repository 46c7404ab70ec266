// A cashier, who holds the right to update members, edits the owner's account on the phone: the
// team list, the owner's detail, then its edit form. The form takes the change (a role from the
// cashier's own choices, as the owner's role is none of them), Save sends it, and the back end's
// refusal is the toast; the owner's account at the back end is as it was.
#include "app/core/constants/routes.h"
#include "e2e/customers_journey.h"
#include "e2e/second_till.h"

#include <QtTest/QTest>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListView>
#include <gtest/gtest.h>

#include <boost/json.hpp>

namespace team_phone_refusal_journey {

class TeamPhoneRefusalJourney : public journey::CustomersJourney {
protected:
    TeamPhoneRefusalJourney() { m_phoneLayout = true; }

    // The owner's account as the back end holds it, read by the owner from another till.
    boost::json::object heldOwner(e2e::SecondTill& owner)
    {
        const auto [status, reply] = owner.call("GET", QStringLiteral("roles/usr-owner-001"));
        EXPECT_EQ(status, 200) << boost::json::serialize(reply);
        const boost::json::value* role = status == 200 ? reply.as_object().if_contains("data") : nullptr;
        role = role && role->is_object() ? role->as_object().if_contains("role") : nullptr;
        return role && role->is_object() ? role->as_object() : boost::json::object();
    }
    // The team list's row of that member, or an invalid index while it is not listed.
    QModelIndex listedRow(const QString& name)
    {
        auto* list = find<QListView>(QStringLiteral("teamList"));
        if (!list || !list->isVisible())
            return {};
        for (int row = 0; row < list->model()->rowCount(); ++row)
            if (list->model()->index(row, 0).data().toString() == name)
                return list->model()->index(row, 0);
        return {};
    }
};

TEST_F(TeamPhoneRefusalJourney, ACashierSavesAChangeToTheOwnerAndSeesTheBackEndsRefusal)
{
    e2e::SecondTill owner(m_backend.apiRoot());
    ASSERT_TRUE(owner.signIn(QStringLiteral("owner")));
    const boost::json::object before = heldOwner(owner);
    ASSERT_EQ(before.at("name"), "Demo Owner");
    ASSERT_EQ(before.at("role"), "SUPER_ADMIN");

    ASSERT_NO_FATAL_FAILURE(openDay()); // the menus wait for the business day
    ASSERT_NO_FATAL_FAILURE(signInAsDemo(QStringLiteral("cashier")));
    ASSERT_NO_FATAL_FAILURE(openFromPhoneMenu(QStringLiteral("ID_BD_MANAGE_ROLES")));
    ASSERT_TRUE(settleUntil([&] { return route() == Routes::MANAGE_TEAM && listedRow(QStringLiteral("Demo Owner")).isValid(); }))
        << route().toStdString() << " " << toastText().toStdString();

    // The owner's detail, then its edit form, as a finger opens them. Each reads the whole record
    // first, under the loading overlay.
    const auto fullReads = [&] { return m_backend.lines().filter(QStringLiteral("REQ GET /api/v1/roles/usr-owner-001")).size(); };
    const auto readsBefore = fullReads();
    auto* list = find<QListView>(QStringLiteral("teamList"));
    const QModelIndex ownerRow = listedRow(QStringLiteral("Demo Owner"));
    list->scrollTo(ownerRow);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(ownerRow).center());
    ASSERT_TRUE(settleUntil([&] { return route() == Routes::DETAIL_TEAM && shown(QStringLiteral("editMemberButton")); }))
        << route().toStdString();
    click(QStringLiteral("editMemberButton"));
    ASSERT_TRUE(settleUntil([&] {
        auto* name = find<QLineEdit>(QStringLiteral("nameFieldInput"));
        return route() == Routes::CREATE_UPDATE_TEAM && name && name->isVisible() && name->text() == QStringLiteral("Demo Owner");
    })) << route().toStdString() << " " << toastText().toStdString();
    // A person types once the form's own read has filled it and the overlay has gone.
    ASSERT_TRUE(settleUntil([&] { return fullReads() >= readsBefore + 2 && !m_window->overlayHost().loaderVisible(); }))
        << fullReads() - readsBefore << " reads";
    settle();
    auto* name = find<QLineEdit>(QStringLiteral("nameFieldInput"));
    EXPECT_FALSE(name->testAttribute(Qt::WA_TransparentForMouseEvents)) << "the right to update lets the form take input";

    typeInto(QStringLiteral("nameFieldInput"), QStringLiteral("Taken Over"));
    ASSERT_NO_FATAL_FAILURE(choose(QStringLiteral("roleTypeField"), QStringLiteral("ORDER_TAKER")));
    ASSERT_NO_FATAL_FAILURE(choose(QStringLiteral("shiftTypeField"), QStringLiteral("01")));
    m_backend.expectRefusal({"PUT", "roles/usr-owner-001", 403, "a cashier may not change the owner's account"});
    click(QStringLiteral("teamSaveButton"));
    ASSERT_TRUE(settleUntil([&] { return toastText() == QStringLiteral("You do not have permission to perform this action."); }))
        << toastText().toStdString();
    EXPECT_TRUE(backendSaw(QStringLiteral("REQ PUT /api/v1/roles/usr-owner-001 403")))
        << m_backend.lines().filter(QStringLiteral("roles")).join(u'\n').toStdString();
    screenshot(QStringLiteral("journey_team_phone_cashier_refused_on_owner"));
    EXPECT_EQ(route(), Routes::CREATE_UPDATE_TEAM) << "a refused save leaves the form open";
    EXPECT_EQ(find<QLineEdit>(QStringLiteral("nameFieldInput"))->text(), QStringLiteral("Taken Over"));

    const boost::json::object after = heldOwner(owner);
    EXPECT_EQ(after.at("name"), "Demo Owner");
    EXPECT_EQ(after.at("role"), "SUPER_ADMIN");
    EXPECT_EQ(after.at("shiftCode"), before.at("shiftCode"));
}

} // namespace team_phone_refusal_journey
