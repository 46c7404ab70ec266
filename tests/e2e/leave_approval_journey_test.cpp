// The cashier asks for three days of casual leave; the owner finds the request in Leave
// Management by its dates, the search and the state filter, approves it from its row once the
// question is answered, sees it in the team calendar and exports it: the back end must hold one
// request of three calendar days, decided once by the owner, and the cashier's casual-leave
// balance must count those three days as used.
#include "e2e/hr_journey.h"
#include "e2e/second_till.h"
#include "support/layout_check.h"
#include "support/show_watch.h"

#include "app/custom_widgets/controls/filter_dropdown.h"
#include "app/modules/hr/leave_management/shared/controllers/leave_management_web_controller.h"
#include "app/theme/app_colors.h"

#include <QtCore/QLocale>
#include <QtWidgets/QCalendarWidget>
#include <QtWidgets/QComboBox>

#include <QtWidgets/QLineEdit>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QTextEdit>
#include <QtWidgets/QToolButton>
#include <gtest/gtest.h>

#include <boost/json.hpp>

namespace leave_approval_journey {

using namespace std::chrono_literals;

using RingWatch = testsupport::ShowWatch;

class LeaveApprovalJourney : public journey::HrJourney {
protected:
    bool controllerLoading()
    {
        auto c = navigator().registry().find<LeaveManagementWebController>();
        return !c || c->leaves.loading.value();
    }
    // A day picked in the kit's date field as a person does: its calendar, the day, OK.
    void pickDate(const QString& field, const QDate& day)
    {
        click(field + QStringLiteral("Input"));
        ASSERT_TRUE(settleUntil([&] { return shown<QCalendarWidget>(QStringLiteral("datePickerCalendar")) != nullptr; }));
        shown<QCalendarWidget>(QStringLiteral("datePickerCalendar"))->setSelectedDate(day);
        click(QStringLiteral("datePickerOk"));
        settle();
    }
    // A choice made in the kit's filter drop-down: its menu opened, the entry clicked.
    void chooseFilter(const QString& name, const QString& key)
    {
        auto* filter = shown<kit::ProfessionalFilterDropdown>(name);
        ASSERT_NE(filter, nullptr) << name.toStdString();
        filter->showMenu();
        QWidget* entry = nullptr;
        ASSERT_TRUE(settleUntil([&] { return (entry = shownAnywhere(QStringLiteral("filterDropdownItem_") + key)) != nullptr; }));
        click(entry);
        settle();
    }
    static boost::json::array dataOf(const boost::json::value& reply)
    {
        const auto* data = reply.is_object() ? reply.as_object().if_contains("data") : nullptr;
        return data && data->is_array() ? data->as_array() : boost::json::array{};
    }
    // Ten days of casual leave for the cashier in `year`, given by the owner.
    void giveCashierCasualLeave(e2e::SecondTill& owner, int year)
    {
        const boost::json::value balance{{"businessId", "biz-demo-001"}, {"employeeId", "usr-cashier-002"},
                                         {"leaveType", "CL"},  {"totalLeaves", 10},
                                         {"year", year}};
        ASSERT_EQ(owner.call("POST", QStringLiteral("leave-balances"), &balance).first, 200);
    }
    // The cashier's own request of casual leave from `first` to `last` (midday there), sent from
    // their own session; the id the back end gave it.
    QString askAsCashier(const QDate& first, const QDate& last, const char* reason)
    {
        e2e::SecondTill cashier(m_backend.apiRoot());
        EXPECT_TRUE(cashier.signIn(QStringLiteral("cashier")));
        boost::json::object ask;
        ask["businessId"] = "biz-demo-001";
        ask["employeeId"] = "usr-cashier-002";
        ask["leaveType"] = "CL";
        ask["reason"] = reason;
        ask["startDate"] = QDateTime(first, QTime(7, 0), Qt::UTC).toString(Qt::ISODateWithMs).toStdString();
        ask["endDate"] = QDateTime(last, QTime(7, 0), Qt::UTC).toString(Qt::ISODateWithMs).toStdString();
        const boost::json::value body(std::move(ask));
        const auto [status, reply] = cashier.call("POST", QStringLiteral("leaves"), &body);
        EXPECT_EQ(status, 200) << boost::json::serialize(reply);
        const auto* data = reply.is_object() ? reply.as_object().if_contains("data") : nullptr;
        const auto* id = data && data->is_object() ? data->as_object().if_contains("id") : nullptr;
        return id && id->is_string() ? QString::fromStdString(std::string(id->as_string())) : QString();
    }
    // The question before a decision answered with its confirm button, which must read `confirm`.
    void answerDecision(const QString& confirm)
    {
        QAbstractButton* yes = nullptr;
        ASSERT_TRUE(settleUntil([&] { return (yes = qobject_cast<QAbstractButton*>(shownAnywhere(QStringLiteral("dialogPrimaryButton")))) != nullptr; }))
            << "the decision is asked first; " << toastText().toStdString();
        EXPECT_EQ(yes->text(), confirm);
        clickThroughWindow(yes);
    }
    int tableRows()
    {
        auto* t = journey::tableIn(shown(QStringLiteral("leavesTable")));
        return t ? t->model()->rowCount() : 0;
    }
};

TEST_F(LeaveApprovalJourney, ACashiersRequestIsFoundApprovedOnceAndCountedInTheBalance)
{
    const QDate today = m_clock->now().addSecs(5 * 3600).date(); // Karachi's day
    const QDate first = today.addDays(7);
    const QDate last = today.addDays(9);
    e2e::SecondTill owner(m_backend.apiRoot());
    ASSERT_TRUE(owner.signIn(QStringLiteral("owner")));
    ASSERT_NO_FATAL_FAILURE(giveCashierCasualLeave(owner, first.year()));

    ASSERT_FALSE(askAsCashier(first, last, "Family wedding").isEmpty());

    // The side menu opens its screens while the business day is open, HR's as every other. The
    // actions are the calendar, the balances and the export menu; nobody asks for leave here.
    ASSERT_NO_FATAL_FAILURE(
        openHrScreenAsOwner(QStringLiteral("ID_BD_HR_LEAVE_MANAGEMENT"), QStringLiteral("LeaveManagementWebView")));
    ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("leavesTeamCalendar")) != nullptr; }));
    // Each an icon alone, its meaning in its tooltip.
    for (const auto& [name, tip] : {std::pair{"leavesTeamCalendar", "Team Calendar"}, std::pair{"leavesManageBalances", "Manage Leave Balances"},
                                    std::pair{"leavesExport", "Export"}}) {
        SCOPED_TRACE(name);
        auto* action = shown<QToolButton>(QString::fromLatin1(name));
        ASSERT_NE(action, nullptr);
        EXPECT_TRUE(action->text().isEmpty()) << action->text().toStdString();
        EXPECT_FALSE(action->icon().isNull());
        EXPECT_EQ(action->toolTip(), QString::fromLatin1(tip));
    }
    EXPECT_EQ(shown(QStringLiteral("leavesAdd")), nullptr);
    EXPECT_EQ(shown(QStringLiteral("leavesRefresh")), nullptr);

    auto [status, reply] = owner.call("GET", QStringLiteral("leaves?businessId=biz-demo-001&employeeId=usr-cashier-002"));
    ASSERT_EQ(status, 200);
    boost::json::array held = dataOf(reply);
    ASSERT_EQ(held.size(), 1u) << boost::json::serialize(reply);
    const boost::json::object asked = held[0].as_object();
    const QString id = QString::fromStdString(std::string(asked.at("id").as_string()));
    EXPECT_EQ(asked.at("status"), "PENDING");
    EXPECT_EQ(asked.at("leaveDays").to_number<int64_t>(), 3) << "three calendar days, both ends counted";
    EXPECT_EQ(asked.at("leaveType"), "CL");
    EXPECT_EQ(asked.at("reason"), "Family wedding");
    EXPECT_EQ(asked.at("first"), boost::json::value(first.toString(Qt::ISODate).toStdString()));
    EXPECT_EQ(asked.at("last"), boost::json::value(last.toString(Qt::ISODate).toStdString()));

    // The list opens on the last 30 days reaching out to the pending request a week away: it is
    // listed at once, and the end box shows the range reaching its first day. A range picked
    // afterwards is the owner's: an end before that day leaves it out, one after it brings it back.
    QWidget* table = shown(QStringLiteral("leavesTable"));
    const auto rows = [&] {
        auto* t = journey::tableIn(shown(QStringLiteral("leavesTable")));
        return t ? t->model()->rowCount() : 0;
    };
    ASSERT_TRUE(settleUntil([&] { return !controllerLoading() && rows() == 1; })) << rows();
    EXPECT_EQ(shown<QLineEdit>(QStringLiteral("leavesStartDateInput"))->text(), today.addDays(-30).toString(QStringLiteral("dd-MM-yyyy")));
    EXPECT_EQ(shown<QLineEdit>(QStringLiteral("leavesEndDateInput"))->text(), first.toString(QStringLiteral("dd-MM-yyyy")));
    ASSERT_NO_FATAL_FAILURE(pickDate(QStringLiteral("leavesEndDate"), first.addDays(-1)));
    ASSERT_TRUE(settleUntil([&] { return !controllerLoading() && rows() == 0; })) << rows();
    ASSERT_NO_FATAL_FAILURE(pickDate(QStringLiteral("leavesEndDate"), last));
    ASSERT_TRUE(settleUntil([&] { return rows() == 1; })) << rows();
    table = shown(QStringLiteral("leavesTable"));
    // The nine columns, the request's texts in them.
    EXPECT_EQ(journey::tableCellText(table, 0, 0), QStringLiteral("Demo Cashier"));
    EXPECT_EQ(journey::tableCellText(table, 0, 1), QStringLiteral("CL")) << "the type as stored";
    EXPECT_EQ(journey::tableCellText(table, 0, 2), first.toString(QStringLiteral("dd/MM/yyyy")));
    EXPECT_EQ(journey::tableCellText(table, 0, 3), last.toString(QStringLiteral("dd/MM/yyyy")));
    EXPECT_EQ(journey::tableCellText(table, 0, 4), QStringLiteral("3"));
    EXPECT_EQ(journey::tableCellText(table, 0, 5), QStringLiteral("PENDING"));
    EXPECT_EQ(journey::tableCellText(table, 0, 6), QStringLiteral("Family wedding"));

    // The search reads the employee's name and the leave type; the state filter narrows it.
    const struct {
        const char* typed;
        int rows;
    } searches[] = {{"cashier", 1}, {"cL", 1}, {"sick", 0}, {"", 1}};
    for (const auto& search : searches) {
        SCOPED_TRACE(search.typed);
        typeInto(QStringLiteral("leavesSearchInput"), QString::fromLatin1(search.typed));
        EXPECT_TRUE(settleUntil([&] { return rows() == search.rows; })) << rows();
    }
    for (const auto& [state, count] : {std::pair{"Approved", 0}, std::pair{"Pending", 1}}) {
        SCOPED_TRACE(state);
        ASSERT_NO_FATAL_FAILURE(chooseFilter(QStringLiteral("leavesStatusFilter"), QString::fromLatin1(state)));
        EXPECT_TRUE(settleUntil([&] { return rows() == count; })) << rows();
    }
    bothThemes(QStringLiteral("leave_management_pending"));

    // Approved from its row: the row's first action, asked first. The list is read again, the
    // search field's small ring turning meanwhile.
    QWidget* searchRing = shown(QStringLiteral("leavesSearch")) ? shown(QStringLiteral("leavesSearch"))->findChild<QWidget*>(QStringLiteral("leavesSearchBusy")) : nullptr;
    ASSERT_NE(searchRing, nullptr) << "the kit's search field";
    EXPECT_FALSE(searchRing->isVisible());
    RingWatch searchRingShown(searchRing);
    ASSERT_TRUE(journey::pressRowAction(shown(QStringLiteral("leavesTable")), 0)) << "a pending request offers its decision";
    ASSERT_NO_FATAL_FAILURE(answerDecision(QStringLiteral("Approve")));
    ASSERT_TRUE(settleUntil([&] { return toastText().contains(QStringLiteral("Leave approved successfully")); }))
        << toastText().toStdString();
    // The state filter still says "Pending": the decided request leaves the list.
    ASSERT_TRUE(settleUntil([&] { return rows() == 0; })) << rows();
    EXPECT_TRUE(searchRingShown.shown) << "the ring turned while the list was read again";
    EXPECT_FALSE(searchRing->isVisible());
    ASSERT_NO_FATAL_FAILURE(chooseFilter(QStringLiteral("leavesStatusFilter"), QStringLiteral("All")));
    ASSERT_TRUE(settleUntil([&] { return rows() == 1; })) << rows();
    table = shown(QStringLiteral("leavesTable"));
    EXPECT_EQ(journey::tableCellText(table, 0, 5), QStringLiteral("Approved")) << "as the decision wrote it";
    EXPECT_FALSE(journey::pressRowAction(table, 0)) << "a decided request offers no second decision";
    bothThemes(QStringLiteral("leave_management_approved"));

    // Who is away this month, in the team calendar.
    click(QStringLiteral("leavesTeamCalendar"));
    ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("teamCalendarBody")) != nullptr; }));
    EXPECT_EQ(labelText(QStringLiteral("teamCalendarMonth")),
              QLocale(QLocale::English).toString(today, QStringLiteral("MMMM yyyy")));
    // The journey's clock is on the 15th: a week ahead is in this month.
    ASSERT_EQ(first.month(), today.month());
    EXPECT_EQ(labelText(QStringLiteral("teamCalendarChip_%1_0").arg(first.day())), QStringLiteral("Demo Cas..."));
    // Today's cell: a light primary tint inside a primary border two wide; a day someone is away:
    // a light orange inside a hairline. Read from the cells as drawn, half-way down the left edge.
    const auto edge = [&](int day, int x) {
        QWidget* cell = shown(QStringLiteral("teamCalendarDay_") + QString::number(day));
        if (!cell)
            return QColor();
        // Taken from the window, as it is seen over what lies under it.
        QWidget* top = cell->window();
        const QImage drawn = top->grab(QRect(cell->mapTo(top, QPoint()), cell->size())).toImage();
        const qreal scale = drawn.devicePixelRatio();
        return drawn.pixelColor(qRound(x * scale), qRound(cell->height() / 2 * scale));
    };
    const auto near = [](const QColor& a, const QColor& b) {
        return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue()) < 40;
    };
    ASSERT_NE(today.day(), first.day());
    const QColor primary = AppColors::primary();
    EXPECT_TRUE(near(edge(today.day(), 0), primary)) << edge(today.day(), 0).name().toStdString();
    EXPECT_TRUE(near(edge(today.day(), 1), primary)) << "two wide: " << edge(today.day(), 1).name().toStdString();
    EXPECT_FALSE(near(edge(today.day(), 3), primary)) << "the tint inside: " << edge(today.day(), 3).name().toStdString();
    EXPECT_TRUE(near(edge(first.day(), 1), edge(first.day(), 3))) << "a day with leave: a hairline, its tint a pixel in";
    EXPECT_FALSE(near(edge(first.day(), 1), primary));
    screenshot(QStringLiteral("leave_team_calendar"));
    click(QStringLiteral("teamCalendarClose"));
    ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("teamCalendarBody")) == nullptr; }));

    // The decided request in the CSV the owner exports to Downloads.
    auto* exportAction = shown<QToolButton>(QStringLiteral("leavesExport"));
    ASSERT_NE(exportAction, nullptr);
    EXPECT_EQ(exportAction->toolTip(), QStringLiteral("Export"));
    // While the file is written a small ring stands in the download icon's place, and the icon
    // takes no press; once written the icon is back.
    auto* ring = exportAction->findChild<QWidget*>(QStringLiteral("leavesExportSpinner"));
    ASSERT_NE(ring, nullptr);
    EXPECT_FALSE(ring->isVisible());
    RingWatch ringShown(ring, exportAction);
    ASSERT_NO_FATAL_FAILURE(chooseFromIconMenu(QStringLiteral("leavesExport"), QStringLiteral("csv")));
    ASSERT_TRUE(settleUntil([&] { return toastText().contains(QStringLiteral("Leave records exported successfully")); }))
        << toastText().toStdString();
    EXPECT_TRUE(ringShown.shown) << "the ring shows while the export runs";
    EXPECT_TRUE(ringShown.disabledWhileShown);
    EXPECT_TRUE(ringShown.iconGoneWhileShown);
    ASSERT_TRUE(settleUntil([&] { return !ring->isVisible() && exportAction->isEnabled(); }));
    EXPECT_FALSE(exportAction->icon().isNull());
    const QString csv = newestDownload(QStringLiteral("leaves_*.csv"));
    EXPECT_TRUE(csv.contains(QStringLiteral("Demo Cashier,CL,") + first.toString(QStringLiteral("dd/MM/yyyy")) + u','
                             + last.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(",3,Approved,Family wedding")))
        << csv.toStdString();

    std::tie(status, reply) = owner.call("GET", QStringLiteral("leaves/") + id);
    ASSERT_EQ(status, 200);
    const boost::json::object& decided = reply.as_object().at("data").as_object();
    EXPECT_EQ(decided.at("status"), "Approved");
    EXPECT_EQ(decided.at("approvedBy"), "usr-owner-001");
    std::tie(status, reply) = owner.call("GET", QStringLiteral("leave-balances?businessId=biz-demo-001&employeeId=usr-cashier-002"));
    ASSERT_EQ(status, 200);
    held = dataOf(reply);
    ASSERT_EQ(held.size(), 1u);
    EXPECT_EQ(held[0].as_object().at("usedLeaves").to_number<int64_t>(), 3);
    EXPECT_EQ(held[0].as_object().at("pendingLeaves").to_number<int64_t>(), 0);
    EXPECT_EQ(held[0].as_object().at("availableLeaves").to_number<int64_t>(), 7);

    // The link to the balances of the staff.
    click(QStringLiteral("leavesManageBalances"));
    ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("LeaveBalanceManagementWebView")) != nullptr; }));
}

// The cashier asks for leave next month from their own session; the owner opens Leave
// Management from the side menu and finds it listed without touching a filter, the date boxes
// showing the range in effect, and approves it from its row: the back end holds it approved by the
// owner.
TEST_F(LeaveApprovalJourney, ARequestForNextMonthIsListedForTheApproverAndApproved)
{
    const QDate today = m_clock->now().addSecs(5 * 3600).date(); // the restaurant's day (UTC+5)
    const QDate first = QDate(today.year(), today.month(), 1).addMonths(1).addDays(9);
    const QDate last = first.addDays(1);
    e2e::SecondTill owner(m_backend.apiRoot());
    ASSERT_TRUE(owner.signIn(QStringLiteral("owner")));
    ASSERT_NO_FATAL_FAILURE(giveCashierCasualLeave(owner, first.year()));
    const QString id = askAsCashier(first, last, "Sister's nikah");
    ASSERT_FALSE(id.isEmpty());

    ASSERT_NO_FATAL_FAILURE(
        openHrScreenAsOwner(QStringLiteral("ID_BD_HR_LEAVE_MANAGEMENT"), QStringLiteral("LeaveManagementWebView")));
    const auto rows = [&] { return tableRows(); };
    ASSERT_TRUE(settleUntil([&] { return !controllerLoading() && rows() == 1; })) << rows() << " " << toastText().toStdString();
    QWidget* table = shown(QStringLiteral("leavesTable"));
    EXPECT_EQ(journey::tableCellText(table, 0, 0), QStringLiteral("Demo Cashier"));
    EXPECT_EQ(journey::tableCellText(table, 0, 2), first.toString(QStringLiteral("dd/MM/yyyy")));
    EXPECT_EQ(journey::tableCellText(table, 0, 4), QStringLiteral("2"));
    EXPECT_EQ(journey::tableCellText(table, 0, 5), QStringLiteral("PENDING"));
    // The boxes name the range the list holds, not "Select Start Date" as if there were none.
    EXPECT_EQ(shown<QLineEdit>(QStringLiteral("leavesStartDateInput"))->text(), today.addDays(-30).toString(QStringLiteral("dd-MM-yyyy")));
    EXPECT_EQ(shown<QLineEdit>(QStringLiteral("leavesEndDateInput"))->text(), first.toString(QStringLiteral("dd-MM-yyyy")));
    EXPECT_EQ(testsupport::layoutFaultText(shown(QStringLiteral("LeaveManagementWebView"))), "");
    bothThemes(QStringLiteral("leave_management_next_month_pending"));

    ASSERT_TRUE(journey::pressRowAction(shown(QStringLiteral("leavesTable")), 0)) << "the pending request offers its decision";
    ASSERT_NO_FATAL_FAILURE(answerDecision(QStringLiteral("Approve")));
    ASSERT_TRUE(settleUntil([&] { return toastText().contains(QStringLiteral("Leave approved successfully")); }))
        << toastText().toStdString();
    // Decided, it stays in the list it was decided from.
    ASSERT_TRUE(settleUntil([&] {
        return !controllerLoading() && rows() == 1
            && journey::tableCellText(shown(QStringLiteral("leavesTable")), 0, 5) == QStringLiteral("Approved");
    })) << rows();
    EXPECT_FALSE(journey::pressRowAction(shown(QStringLiteral("leavesTable")), 0)) << "no second decision";

    const auto [status, reply] = owner.call("GET", QStringLiteral("leaves/") + id);
    ASSERT_EQ(status, 200) << boost::json::serialize(reply);
    const boost::json::object& decided = reply.as_object().at("data").as_object();
    EXPECT_EQ(decided.at("status"), "Approved");
    EXPECT_EQ(decided.at("approvedBy"), "usr-owner-001");
    EXPECT_EQ(decided.at("first"), boost::json::value(first.toString(Qt::ISODate).toStdString()));
    EXPECT_EQ(decided.at("leaveDays").to_number<int64_t>(), 2);
}

} // namespace leave_approval_journey
