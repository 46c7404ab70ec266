// The owner gives the cashier ten days of casual leave from Leave Balance Management; the cashier
// asks for three days and the owner approves them; the balance then shows those three days used
// and seven left, on screen and at the back end. An edit of the carried-over days keeps the days
// counted and adds the carried ones to what is left.
#include "e2e/hr_journey.h"
#include "e2e/second_till.h"

#include "app/custom_widgets/controls/filter_dropdown.h"

#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <gtest/gtest.h>

#include <boost/json.hpp>

namespace leave_balance_journey {

class LeaveBalanceJourney : public journey::HrJourney {
protected:
    static boost::json::object onlyBalance(const boost::json::value& reply)
    {
        const auto* data = reply.is_object() ? reply.as_object().if_contains("data") : nullptr;
        if (!data || !data->is_array() || data->as_array().size() != 1)
            return {};
        return data->as_array()[0].as_object();
    }
    static int64_t days(const boost::json::object& balance, const char* key)
    {
        const auto* v = balance.if_contains(key);
        return v ? v->to_number<int64_t>() : -1;
    }
    // The texts of the table's first row, its columns joined by "|": employee, leave type, total,
    // used, pending, available, carried forward, year.
    QString firstRow()
    {
        QWidget* table = shown(QStringLiteral("leaveBalancesTable"));
        auto* view = journey::tableIn(table);
        if (!view || view->model()->rowCount() < 1)
            return QStringLiteral("<no row>");
        QStringList cells;
        for (int column = 0; column < 8; ++column)
            cells << journey::tableCellText(table, 0, column);
        return cells.join(u'|');
    }
    // A choice made in one of the list's drop-downs: its menu opened, the entry clicked.
    void chooseFilter(const QString& name, const QString& key)
    {
        auto* filter = shown<kit::ProfessionalFilterDropdown>(name);
        ASSERT_NE(filter, nullptr) << name.toStdString();
        filter->showMenu();
        QWidget* entry = nullptr;
        ASSERT_TRUE(settleUntil([&] { return (entry = shownAnywhere(QStringLiteral("filterDropdownItem_") + key)) != nullptr; }))
            << key.toStdString();
        click(entry);
        settle();
    }
    // The side menu's entry chosen again, which reads the screen again.
    void readAgainFromTheMenu()
    {
        ASSERT_NO_FATAL_FAILURE(openFromSideMenu(QStringLiteral("ID_BD_PARENT_HUMAN_RESOURCES"),
                                                 QStringLiteral("ID_BD_HR_LEAVE_BALANCE_MANAGEMENT"),
                                                 [&] { return shown(QStringLiteral("LeaveBalanceManagementWebView")) != nullptr; }));
    }
};

TEST_F(LeaveBalanceJourney, AnApprovedRequestIsCountedInTheBalanceOnScreenAndAtTheBackEnd)
{
    const QDate today = m_clock->now().addSecs(5 * 3600).date(); // Karachi's day
    // The journey's clock is on the 15th: a week ahead and the two days after are in this year.
    const QDate first = today.addDays(7);
    const QDate last = first.addDays(2);
    ASSERT_EQ(last.year(), today.year());
    const QString year = QString::number(first.year());

    ASSERT_NO_FATAL_FAILURE(openDay());
    ASSERT_NO_FATAL_FAILURE(signInAsDemo(QStringLiteral("owner")));
    ASSERT_NO_FATAL_FAILURE(openFromSideMenu(QStringLiteral("ID_BD_PARENT_HUMAN_RESOURCES"),
                                             QStringLiteral("ID_BD_HR_LEAVE_BALANCE_MANAGEMENT"),
                                             [&] { return shown(QStringLiteral("LeaveBalanceManagementWebView")) != nullptr; }));
    ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("leaveBalancesAdd")) != nullptr; }));
    // Before any balance: the one line of the empty list, and the add icon named by its tooltip.
    ASSERT_TRUE(settleUntil([&] { return emptyViewWords(QStringLiteral("leaveBalances")) == QStringLiteral("No leave balances found"); }))
        << emptyViewWords(QStringLiteral("leaveBalances")).toStdString();
    EXPECT_EQ(shown(QStringLiteral("leaveBalancesAdd"))->toolTip(), QStringLiteral("Add Leave Balance"));
    EXPECT_EQ(shown(QStringLiteral("leaveBalancesRefresh")), nullptr);
    click(QStringLiteral("leaveBalancesAdd"));
    ASSERT_TRUE(settleUntil([&] { return shown<QComboBox>(QStringLiteral("balanceEmployee")) != nullptr; }))
        << toastText().toStdString();
    ASSERT_NO_FATAL_FAILURE(pick(QStringLiteral("balanceEmployee"), QStringLiteral("Demo Cashier")));
    ASSERT_NO_FATAL_FAILURE(pick(QStringLiteral("balanceLeaveType"), QStringLiteral("Casual Leave")));
    ASSERT_NO_FATAL_FAILURE(typeField(QStringLiteral("balanceTotalLeaves"), QStringLiteral("10")));
    // The year is typed (a word is refused under the field, never taken as another year).
    EXPECT_EQ(shown<QLineEdit>(QStringLiteral("balanceYearInput"))->text(), year);
    ASSERT_NO_FATAL_FAILURE(typeField(QStringLiteral("balanceYear"), QStringLiteral("next year")));
    click(QStringLiteral("balanceAddSheetPrimary"));
    ASSERT_TRUE(settleUntil([&] { return labelText(QStringLiteral("balanceYearError")) == QStringLiteral("Please enter a valid year"); }))
        << labelText(QStringLiteral("balanceYearError")).toStdString();
    EXPECT_NE(shown(QStringLiteral("balanceAddSheet")), nullptr) << "the dialog stays open";
    ASSERT_NO_FATAL_FAILURE(typeField(QStringLiteral("balanceYear"), year));
    bothThemes(QStringLiteral("leave_balance_add_sheet"));
    click(QStringLiteral("balanceAddSheetPrimary"));
    ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("balanceAddSheet")) == nullptr; })) << toastText().toStdString();

    e2e::SecondTill owner(m_backend.apiRoot());
    ASSERT_TRUE(owner.signIn(QStringLiteral("owner")));
    const QString mine = QStringLiteral("leave-balances?businessId=biz-demo-001&employeeId=usr-cashier-002");
    auto [status, reply] = owner.call("GET", mine);
    ASSERT_EQ(status, 200);
    boost::json::object held = onlyBalance(reply);
    ASSERT_FALSE(held.empty()) << boost::json::serialize(reply);
    EXPECT_EQ(held.at("employeeName"), "Demo Cashier");
    EXPECT_EQ(held.at("leaveType"), "CL") << "the type's id, as the leave request form writes it, so the request is counted";
    EXPECT_EQ(days(held, "totalLeaves"), 10);
    EXPECT_EQ(held.at("year").to_number<int64_t>(), first.year());
    // Opened again, the dialog shows what was typed in it last (its fields are the registry's);
    // only the year starts afresh. Cancelled, it adds nothing.
    click(QStringLiteral("leaveBalancesAdd"));
    ASSERT_TRUE(settleUntil([&] { return shown<QComboBox>(QStringLiteral("balanceEmployee")) != nullptr; }))
        << toastText().toStdString();
    EXPECT_EQ(shown<QComboBox>(QStringLiteral("balanceEmployee"))->currentText(), QStringLiteral("Demo Cashier"));
    EXPECT_EQ(shown<QComboBox>(QStringLiteral("balanceLeaveType"))->currentText(), QStringLiteral("Casual Leave"));
    EXPECT_EQ(shown<QLineEdit>(QStringLiteral("balanceTotalLeavesInput"))->text(), QStringLiteral("10"));
    EXPECT_EQ(shown<QLineEdit>(QStringLiteral("balanceYearInput"))->text(),
              QString::number(m_clock->now().addSecs(5 * 3600).date().year()))
        << "the year starts at the current one";
    screenshot(QStringLiteral("leave_balance_add_sheet_reopened"));
    click(QStringLiteral("balanceAddSheetSecondary"));
    ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("balanceAddSheet")) == nullptr; }));
    std::tie(status, reply) = owner.call("GET", mine);
    ASSERT_EQ(status, 200);
    EXPECT_FALSE(onlyBalance(reply).empty()) << "still the one balance: " << boost::json::serialize(reply);

    // The list shows the year the balance is for: this one, each figure with one decimal.
    ASSERT_TRUE(settleUntil([&] { return firstRow() == QStringLiteral("Demo Cashier|CL|10.0|0.0|0.0|10.0|0.0|") + year; }))
        << firstRow().toStdString();

    // The cashier asks for three days, the owner approves them.
    e2e::SecondTill cashier(m_backend.apiRoot());
    ASSERT_TRUE(cashier.signIn(QStringLiteral("cashier")));
    const auto midday = [](const QDate& d) { return QDateTime(d, QTime(7, 0), Qt::UTC).toString(Qt::ISODateWithMs).toStdString(); };
    const boost::json::value ask{{"businessId", "biz-demo-001"}, {"employeeId", "usr-cashier-002"}, {"leaveType", "CL"},
                                 {"reason", "Family wedding"},   {"startDate", midday(first)},      {"endDate", midday(last)}};
    std::tie(status, reply) = cashier.call("POST", QStringLiteral("leaves"), &ask);
    ASSERT_EQ(status, 200) << boost::json::serialize(reply);
    const std::string leaveId(reply.as_object().at("data").as_object().at("id").as_string());
    const boost::json::value approve{{"businessId", "biz-demo-001"}, {"status", "APPROVED"}};
    std::tie(status, reply) = owner.call("PUT", QStringLiteral("leaves/") + QString::fromStdString(leaveId), &approve);
    ASSERT_EQ(status, 200) << boost::json::serialize(reply);

    // The year filter shows one year at a time; the type filter offers the types the balances hold.
    ASSERT_NO_FATAL_FAILURE(chooseFilter(QStringLiteral("balanceYearFilter"), QString::number(first.year() - 1)));
    ASSERT_TRUE(settleUntil([&] { return emptyViewWords(QStringLiteral("leaveBalances")) == QStringLiteral("No leave balances found"); }))
        << firstRow().toStdString();
    ASSERT_NO_FATAL_FAILURE(chooseFilter(QStringLiteral("balanceYearFilter"), year));
    ASSERT_NO_FATAL_FAILURE(chooseFilter(QStringLiteral("balanceTypeFilter"), QStringLiteral("CL")));
    ASSERT_TRUE(settleUntil([&] { return firstRow().startsWith(QStringLiteral("Demo Cashier|CL|")); })) << firstRow().toStdString();
    ASSERT_NO_FATAL_FAILURE(readAgainFromTheMenu());
    ASSERT_TRUE(settleUntil([&] { return firstRow() == QStringLiteral("Demo Cashier|CL|10.0|3.0|0.0|7.0|0.0|") + year; }))
        << firstRow().toStdString();
    bothThemes(QStringLiteral("leave_balance_counted"));
    std::tie(status, reply) = owner.call("GET", mine);
    held = onlyBalance(reply);
    EXPECT_EQ(days(held, "usedLeaves"), 3);
    EXPECT_EQ(days(held, "availableLeaves"), 7);

    // Two days carried over from last year.
    ASSERT_TRUE(journey::pressRowAction(shown(QStringLiteral("leaveBalancesTable")), 0)) << "the row offers its edit";
    ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("balanceEditSheet")) != nullptr; })) << toastText().toStdString();
    ASSERT_NO_FATAL_FAILURE(typeField(QStringLiteral("balanceEditCarry"), QStringLiteral("2")));
    bothThemes(QStringLiteral("leave_balance_edit_sheet"));
    click(QStringLiteral("balanceEditSheetPrimary"));
    ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("balanceEditSheet")) == nullptr; })) << toastText().toStdString();
    ASSERT_TRUE(settleUntil([&] { return firstRow() == QStringLiteral("Demo Cashier|CL|10.0|3.0|0.0|9.0|2.0|") + year; }))
        << firstRow().toStdString();
    std::tie(status, reply) = owner.call("GET", mine);
    held = onlyBalance(reply);
    EXPECT_EQ(days(held, "carryForwardLeaves"), 2);
    EXPECT_EQ(days(held, "totalLeaves"), 10);
    EXPECT_EQ(days(held, "usedLeaves"), 3) << "the edit keeps the days taken";
    EXPECT_EQ(days(held, "availableLeaves"), 9);
}

} // namespace leave_balance_journey
