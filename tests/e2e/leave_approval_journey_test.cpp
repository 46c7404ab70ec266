// The owner records three days of casual leave for the cashier from Leave Management, then
// approves it: the back end must hold one request of three calendar days, decided once by the
// owner, and the cashier's casual-leave balance must count those three days as used.
#include "e2e/hr_journey.h"
#include "e2e/second_till.h"
#include "support/layout_check.h"

#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QTextEdit>
#include <gtest/gtest.h>

#include <boost/json.hpp>

namespace leave_approval_journey {

using namespace std::chrono_literals;

class LeaveApprovalJourney : public journey::HrJourney {
protected:
    static boost::json::array dataOf(const boost::json::value& reply)
    {
        const auto* data = reply.is_object() ? reply.as_object().if_contains("data") : nullptr;
        return data && data->is_array() ? data->as_array() : boost::json::array{};
    }
};

TEST_F(LeaveApprovalJourney, ALeaveRequestIsAddedApprovedOnceAndCountedInTheBalance)
{
    const QDate today = QDateTime::currentDateTimeUtc().addSecs(5 * 3600).date(); // Karachi's day
    const QDate first = today.addDays(7);
    const QDate last = today.addDays(9);
    e2e::SecondTill owner(m_backend.apiRoot());
    ASSERT_TRUE(owner.signIn(QStringLiteral("owner")));
    const boost::json::value balance{{"businessId", "biz-demo-001"}, {"employeeId", "usr-cashier-002"},
                                     {"leaveType", "Casual Leave"},  {"totalLeaves", 10},
                                     {"year", first.year()}};
    ASSERT_EQ(owner.call("POST", QStringLiteral("leave-balances"), &balance).first, 200);

    // The side menu opens its screens while the business day is open, HR's as every other.
    ASSERT_NO_FATAL_FAILURE(openDay());
    ASSERT_NO_FATAL_FAILURE(signInAsDemo(QStringLiteral("owner")));
    ASSERT_NO_FATAL_FAILURE(openFromSideMenu(QStringLiteral("ID_BD_PARENT_HUMAN_RESOURCES"), QStringLiteral("ID_BD_HR_LEAVE_MANAGEMENT"),
                                             [&] { return shown(QStringLiteral("LeaveManagementWebView")) != nullptr; }));
    ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("leavesAdd")) != nullptr; }));
    click(QStringLiteral("leavesAdd"));
    ASSERT_TRUE(settleUntil([&] { return shown<QComboBox>(QStringLiteral("leaveEmployee")) != nullptr; })) << toastText().toStdString();
    ASSERT_NO_FATAL_FAILURE(pick(QStringLiteral("leaveEmployee"), QStringLiteral("Demo Cashier")));
    ASSERT_NO_FATAL_FAILURE(pick(QStringLiteral("leaveType"), QStringLiteral("Casual Leave")));
    typeInto(QStringLiteral("leaveStartInput"), first.toString(QStringLiteral("dd/MM/yyyy")));
    typeInto(QStringLiteral("leaveEndInput"), last.toString(QStringLiteral("dd/MM/yyyy")));
    settle();
    QWidget* reason = shown(QStringLiteral("leaveReasonInput"));
    ASSERT_NE(reason, nullptr);
    reason->setFocus(Qt::OtherFocusReason);
    QTest::keyClicks(reason, QStringLiteral("Family wedding"));
    settle();
    // At 1280 x 800 every input shows whole, captions on their lines, nothing drawn over another;
    // the long form scrolls between its title and its buttons.
    QWidget* sheet = shown(QStringLiteral("leaveSheet"));
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(testsupport::layoutFaultText(sheet), "");
    EXPECT_TRUE(sheet->window()->rect().contains(QRect(sheet->mapTo(sheet->window(), QPoint(0, 0)), sheet->size())))
        << "the sheet stays inside the window";
    bothThemes(QStringLiteral("leave_request_sheet"));
    if (auto* scroll = sheet->findChild<QScrollArea*>()) {
        scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
        settle();
        screenshot(QStringLiteral("leave_request_sheet_scrolled"));
        scroll->verticalScrollBar()->setValue(0);
        settle();
    }
    click(QStringLiteral("leaveSheetPrimary"));
    const bool closed = settleUntil([&] { return shown(QStringLiteral("leaveSheet")) == nullptr; });
    if (!closed)
        screenshot(QStringLiteral("leave_request_sheet_refused"));
    ASSERT_TRUE(closed) << toastText().toStdString();

    auto [status, reply] = owner.call("GET", QStringLiteral("leaves?businessId=biz-demo-001&employeeId=usr-cashier-002"));
    ASSERT_EQ(status, 200);
    boost::json::array held = dataOf(reply);
    ASSERT_EQ(held.size(), 1u) << boost::json::serialize(reply);
    const boost::json::object asked = held[0].as_object();
    const QString id = QString::fromStdString(std::string(asked.at("id").as_string()));
    EXPECT_EQ(asked.at("status"), "PENDING");
    EXPECT_EQ(asked.at("leaveDays").to_number<int64_t>(), 3) << "three calendar days, both ends counted";
    EXPECT_EQ(asked.at("leaveType"), "Casual Leave");
    EXPECT_EQ(asked.at("reason"), "Family wedding");
    EXPECT_EQ(asked.at("first"), boost::json::value(first.toString(Qt::ISODate).toStdString()));
    EXPECT_EQ(asked.at("last"), boost::json::value(last.toString(Qt::ISODate).toStdString()));

    const QString key = QString(id).replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9_-]")), QStringLiteral("_"));
    ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("leaveApprove_") + key) != nullptr; }));
    EXPECT_EQ(labelText(QStringLiteral("leaveDays_") + key), QStringLiteral("3 days"));
    EXPECT_EQ(labelText(QStringLiteral("leaveStatus_") + key), QStringLiteral("Pending"));
    bothThemes(QStringLiteral("leave_management_pending"));
    clickThroughWindow(shown(QStringLiteral("leaveApprove_") + key));
    ASSERT_TRUE(settleUntil([&] { return labelText(QStringLiteral("leaveStatus_") + key) == QStringLiteral("Approved"); }))
        << toastText().toStdString();
    EXPECT_EQ(shown(QStringLiteral("leaveApprove_") + key), nullptr) << "a decided request offers no second decision";
    bothThemes(QStringLiteral("leave_management_approved"));

    // The decided request in the CSV the owner exports to Downloads.
    click(QStringLiteral("leavesExportCsv"));
    ASSERT_TRUE(settleUntil([&] { return toastText().contains(QStringLiteral("Leave records exported successfully")); }))
        << toastText().toStdString();
    const QString csv = newestDownload(QStringLiteral("leaves_*.csv"));
    EXPECT_TRUE(csv.contains(QStringLiteral("Demo Cashier,Casual Leave,") + first.toString(QStringLiteral("dd/MM/yyyy")) + u','
                             + last.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(",3,APPROVED,Family wedding")))
        << csv.toStdString();

    std::tie(status, reply) = owner.call("GET", QStringLiteral("leaves/") + id);
    ASSERT_EQ(status, 200);
    const boost::json::object& decided = reply.as_object().at("data").as_object();
    EXPECT_EQ(decided.at("status"), "APPROVED");
    EXPECT_EQ(decided.at("approvedBy"), "usr-owner-001");
    std::tie(status, reply) = owner.call("GET", QStringLiteral("leave-balances?businessId=biz-demo-001&employeeId=usr-cashier-002"));
    ASSERT_EQ(status, 200);
    held = dataOf(reply);
    ASSERT_EQ(held.size(), 1u);
    EXPECT_EQ(held[0].as_object().at("usedLeaves").to_number<int64_t>(), 3);
    EXPECT_EQ(held[0].as_object().at("pendingLeaves").to_number<int64_t>(), 0);
    EXPECT_EQ(held[0].as_object().at("availableLeaves").to_number<int64_t>(), 7);
}

} // namespace leave_approval_journey
