// Leave and payroll in the phone layout of the whole program over the local back end.
//
// Leave: the cashier holds ten days of casual leave and asks for three. The owner opens the phone
// menu's Leave Management, the options menu's Leave Management tile, the cashier in the staff
// list and the cashier's Pending tab, which lists the request and offers no decision on it.
// Approved at the back end, the request moves to the Approved tab on Refresh, and the balance
// counts the three days as used.
//
// A request through the form: from the cashier's leave details the owner asks two days of casual
// leave for them with a note; the back end holds them with their days, type and note, and the
// details list them on return. Opened again on that request (as a caller that passes it does: no
// screen of the program opens a request to change it), the form moves its end a day on and
// approves it, and the back end holds three days approved by the owner.
//
// Payroll: another payroll manager of the business has run two months of the owner's payroll.
// The owner opens the phone dashboard's Payroll, sees the newer month first with the back end's
// figures, opens its payslip, saves it as a PDF through the real save dialog, and the file, read
// back, carries the back end's whole amounts.
#include "app/base/json/json_read.h"
#include "app/core/constants/routes.h"
#include "app/models/leave.h"
#include "app/models/user.h"
#include "framework/navigator.h"
#include "framework/route_context.h"
#include "app/custom_widgets/tables/data_table_view.h"
#include "app/custom_widgets/tables/grid_cell_delegate.h"
#include "e2e/customers_journey.h"
#include "e2e/hr_journey.h"
#include "e2e/journey_seed.h"
#include "e2e/second_till.h"
#include "support/layout_check.h"
#include "export/pdf_text.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QRegularExpression>
#include <QtTest/QTest>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QLabel>
#include <gtest/gtest.h>

#include <boost/json.hpp>

namespace hr_phone_leave_payroll_journey {

QString keyOf(const QString& id)
{
    return QString(id).replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9_-]")), QStringLiteral("_"));
}

// What is wrong with the texts of one card as it is drawn: a text squeezed below its line's
// height, or two texts (or a text and the avatar) drawn over each other.
std::vector<std::string> cardTextFaults(QWidget* card)
{
    std::vector<std::string> faults;
    QList<QLabel*> parts;
    for (QLabel* l : card->findChildren<QLabel*>())
        if (l->isVisible())
            parts << l;
    for (QLabel* a : parts) {
        if (a->height() < a->fontMetrics().height())
            faults.push_back(a->text().toStdString() + " is cut below its line");
        for (QLabel* b : parts)
            if (a < b
                && QRect(a->mapTo(card, QPoint(0, 0)), a->size()).intersects(QRect(b->mapTo(card, QPoint(0, 0)), b->size())))
                faults.push_back(a->text().toStdString() + " is drawn over " + b->text().toStdString());
    }
    return faults;
}

// "Rs. 57,500.00", as the program writes money (amounts below a lakh).
QString rupees(int64_t amount)
{
    QString digits = QString::number(amount);
    for (qsizetype at = digits.size() - 3; at > 0; at -= 3)
        digits.insert(at, u',');
    return QStringLiteral("Rs. ") + digits + QStringLiteral(".00");
}

std::string textOf(const boost::json::value& v, const char* key)
{
    const auto* s = v.as_object().if_contains(key);
    return s && s->is_string() ? std::string(s->as_string()) : std::string("<none>");
}

class PhoneHrJourney : public journey::CustomersJourney {
protected:
    PhoneHrJourney() { m_phoneLayout = true; }
    explicit PhoneHrJourney(QString fixture) : journey::CustomersJourney(testsupport::LocalBackend::Options{.fixture = std::move(fixture)})
    {
        m_phoneLayout = true;
    }

    QString labelText(const QString& name)
    {
        auto* l = shown<QLabel>(name);
        return l ? l->text() : QStringLiteral("<none>");
    }
    void bothThemes(const QString& name)
    {
        screenshot(name + QStringLiteral("_light"));
        setDarkLook(true);
        settle(std::chrono::milliseconds(100));
        screenshot(name + QStringLiteral("_dark"));
        setDarkLook(false);
        settle(std::chrono::milliseconds(100));
    }
    // The first action of the table's first row, pressed where it is painted.
    bool pressFirstRowAction(const QString& tableName) { return journey::pressRowAction(shown(tableName), 0); }
};

class LeavePhoneJourney : public PhoneHrJourney {};

TEST_F(LeavePhoneJourney, TheCashiersRequestIsFiledByItsStateInTheirLeaveDetailsAndMovesWhenDecided)
{
    const QDate today = m_clock->now().addSecs(5 * 3600).date(); // the restaurant's day (UTC+5)
    QDate first = today.addDays(7);
    if (first.addDays(2).year() != first.year())
        first = QDate(first.year() + 1, 1, 5); // three days of one year
    const QDate last = first.addDays(2);

    e2e::SecondTill owner(m_backend.apiRoot());
    ASSERT_TRUE(owner.signIn(QStringLiteral("owner")));
    const boost::json::value balance{{"businessId", "biz-demo-001"}, {"employeeId", "usr-cashier-002"}, {"leaveType", "CL"},
                                     {"totalLeaves", 10},           {"year", first.year()}};
    auto [status, reply] = owner.call("POST", QStringLiteral("leave-balances"), &balance);
    ASSERT_EQ(status, 200) << boost::json::serialize(reply);
    e2e::SecondTill cashier(m_backend.apiRoot());
    ASSERT_TRUE(cashier.signIn(QStringLiteral("cashier")));
    const auto midday = [](const QDate& d) { return QDateTime(d, QTime(7, 0), Qt::UTC).toString(Qt::ISODateWithMs).toStdString(); };
    const boost::json::value ask{{"businessId", "biz-demo-001"}, {"employeeId", "usr-cashier-002"}, {"leaveType", "CL"},
                                 {"reason", "Family wedding"},   {"startDate", midday(first)},      {"endDate", midday(last)}};
    std::tie(status, reply) = cashier.call("POST", QStringLiteral("leaves"), &ask);
    ASSERT_EQ(status, 200) << boost::json::serialize(reply);
    const QString leaveId = QString::fromStdString(textOf(reply.at("data"), "id"));

    ASSERT_NO_FATAL_FAILURE(openDay()); // the menus wait for the business day
    ASSERT_NO_FATAL_FAILURE(signInAsDemo(QStringLiteral("owner")));
    ASSERT_NO_FATAL_FAILURE(openHrOptionsFromThePhone(QStringLiteral("ID_BD_HR_LEAVE_MANAGEMENT")));
    ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("hrOption_04")) != nullptr; }));
    clickThroughWindow(shown(QStringLiteral("hrOption_04")));
    ASSERT_TRUE(settleUntil([&] {
        return route() == Routes::EMPLOYEE_LISTING_FOR_LEAVES && shown(QStringLiteral("leaveStaff_usr-cashier-002"));
    })) << route().toStdString() << " " << toastText().toStdString();
    // The owner belongs to the business too: only the roles asked for keep them off the list.
    EXPECT_EQ(shown(QStringLiteral("leaveStaff_usr-owner-001")), nullptr) << "the owner manages the roles below their own";
    EXPECT_EQ(labelText(QStringLiteral("leaveStaffStatus_usr-cashier-002")), QStringLiteral("Active"));
    // Each row whole on the phone: the avatar over the name, the captions under both, none drawn
    // over another.
    EXPECT_EQ(testsupport::layoutFaultText(shown(QStringLiteral("EmployeeListingForLeavesView"))), "");
    QWidget* row = shown(QStringLiteral("leaveStaff_usr-cashier-002"));
    ASSERT_NE(row, nullptr);
    ASSERT_GE(row->findChildren<QLabel*>().size(), 5) << "the avatar, the name, the state and two captioned values";
    EXPECT_EQ(cardTextFaults(row), std::vector<std::string>{});
    bothThemes(QStringLiteral("journey_phone_leave_staff"));

    clickThroughWindow(shown(QStringLiteral("leaveStaff_usr-cashier-002")));
    ASSERT_TRUE(settleUntil([&] { return route() == Routes::EMPLOYEE_LEAVE_DETAILS && labelText(QStringLiteral("leaveDetailsTotal")) == QStringLiteral("3"); }))
        << route().toStdString() << " " << labelText(QStringLiteral("leaveDetailsTotal")).toStdString() << " " << toastText().toStdString();
    clickThroughWindow(shown(QStringLiteral("leaveDetailsTab_PENDING")));
    ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("leaveDetailsTable")) != nullptr; }));
    bothThemes(QStringLiteral("journey_phone_leave_details"));

    // The phone lists requests; it decides none: the rows offer no action.
    EXPECT_FALSE(pressFirstRowAction(QStringLiteral("leaveDetailsTable"))) << "no decision on the phone";
    EXPECT_NE(shown(QStringLiteral("leaveDetailsNewRequest")), nullptr) << "a new request is offered to everyone who sees the details";

    // Decided at the back end as the desktop's leave management decides it, the request moves to
    // Approved once the details are read again with Refresh.
    std::tie(status, reply) = owner.call("GET", QStringLiteral("leaves/") + leaveId);
    ASSERT_EQ(status, 200) << boost::json::serialize(reply);
    boost::json::object decided = reply.at("data").as_object();
    decided["status"] = "APPROVED";
    decided["approvedBy"] = "usr-owner-001";
    const boost::json::value decision(decided);
    std::tie(status, reply) = owner.call("PUT", QStringLiteral("leaves/") + leaveId, &decision);
    ASSERT_EQ(status, 200) << boost::json::serialize(reply);
    clickThroughWindow(shown(QStringLiteral("leaveDetailsRefresh")));
    std::tie(status, reply) = owner.call("GET", QStringLiteral("leaves/") + leaveId);
    ASSERT_EQ(status, 200) << boost::json::serialize(reply);
    EXPECT_EQ(textOf(reply.at("data"), "status"), "APPROVED");
    EXPECT_EQ(textOf(reply.at("data"), "approvedBy"), "usr-owner-001");
    std::tie(status, reply) = owner.call("GET", QStringLiteral("leave-balances?businessId=biz-demo-001&employeeId=usr-cashier-002"));
    ASSERT_EQ(status, 200) << boost::json::serialize(reply);
    ASSERT_EQ(reply.at("data").as_array().size(), 1u) << boost::json::serialize(reply);
    const boost::json::object& held = reply.at("data").as_array()[0].as_object();
    EXPECT_EQ(held.at("usedLeaves").to_number<int64_t>(), 3);
    EXPECT_EQ(held.at("pendingLeaves").to_number<int64_t>(), 0);
    EXPECT_EQ(held.at("availableLeaves").to_number<int64_t>(), 7);

    // Read again, the request has left the Pending tab for Approved.
    ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("leaveDetailsTable")) == nullptr; }));
    clickThroughWindow(shown(QStringLiteral("leaveDetailsTab_APPROVED")));
    ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("leaveDetailsTable")) != nullptr; }));
    bothThemes(QStringLiteral("journey_phone_leave_approved"));
}

class LeaveFormPhoneJourney : public PhoneHrJourney {
protected:
    // The entry of that label picked in the box, as a pick in its open list does.
    void pickIn(const QString& boxName, const QString& label)
    {
        auto* box = shown<QComboBox>(boxName);
        ASSERT_NE(box, nullptr) << boxName.toStdString();
        const int at = box->findText(label);
        ASSERT_GE(at, 0) << label.toStdString() << " not offered in " << boxName.toStdString();
        box->setCurrentIndex(at);
        Q_EMIT box->activated(at);
        settle();
    }
    void typeIn(const QString& row, const QString& text)
    {
        QWidget* field = shown(row + QStringLiteral("Input"));
        ASSERT_NE(field, nullptr) << row.toStdString();
        field->setFocus(Qt::OtherFocusReason);
        QTest::keyClicks(field, text);
        settle();
    }
    // Save, then the success dialog's Continue, which closes the form.
    void saveAndContinue(const QString& said)
    {
        clickThroughWindow(shown(QStringLiteral("leaveFormSave")));
        QAbstractButton* next = nullptr;
        ASSERT_TRUE(settleUntil([&] { return (next = buttonWithText(QStringLiteral("Continue"))) != nullptr; }))
            << toastText().toStdString();
        EXPECT_TRUE(successSaid(said)) << "the dialog says " << said.toStdString();
        bothThemes(QStringLiteral("journey_phone_leave_form_saved_") + QString::number(++m_saves));
        clickThroughWindow(next);
        ASSERT_TRUE(settleUntil([&] { return route() != Routes::ADD_UPDATE_LEAVE_REQUEST; })) << toastText().toStdString();
    }
    int m_saves = 0;
};

TEST_F(LeaveFormPhoneJourney, ARequestAskedFromTheLeaveDetailsReachesTheBackEndAndIsChangedThroughTheSameForm)
{
    const QDate today = m_clock->now().addSecs(5 * 3600).date(); // the restaurant's day (UTC+5)
    QDate first = today.addDays(7);
    if (first.addDays(2).year() != first.year())
        first = QDate(first.year() + 1, 1, 5);
    e2e::SecondTill owner(m_backend.apiRoot());
    ASSERT_TRUE(owner.signIn(QStringLiteral("owner")));
    const boost::json::value balance{{"businessId", "biz-demo-001"}, {"employeeId", "usr-cashier-002"}, {"leaveType", "CL"},
                                     {"totalLeaves", 10},           {"year", first.year()}};
    auto [status, reply] = owner.call("POST", QStringLiteral("leave-balances"), &balance);
    ASSERT_EQ(status, 200) << boost::json::serialize(reply);
    // Requests other journeys of this process left for the cashier stay out of the count.
    std::tie(status, reply) = owner.call("GET", QStringLiteral("leaves?businessId=biz-demo-001&employeeId=usr-cashier-002"));
    ASSERT_EQ(status, 200);
    const size_t before = reply.at("data").as_array().size();

    ASSERT_NO_FATAL_FAILURE(openDay());
    ASSERT_NO_FATAL_FAILURE(signInAsDemo(QStringLiteral("owner")));
    ASSERT_NO_FATAL_FAILURE(openHrOptionsFromThePhone(QStringLiteral("ID_BD_HR_LEAVE_MANAGEMENT")));
    ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("hrOption_04")) != nullptr; }));
    clickThroughWindow(shown(QStringLiteral("hrOption_04")));
    ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("leaveStaff_usr-cashier-002")) != nullptr; }));
    clickThroughWindow(shown(QStringLiteral("leaveStaff_usr-cashier-002")));
    ASSERT_TRUE(settleUntil([&] { return route() == Routes::EMPLOYEE_LEAVE_DETAILS && shown(QStringLiteral("leaveDetailsNewRequest")); }))
        << route().toStdString() << " " << toastText().toStdString();
    const QString totalBefore = labelText(QStringLiteral("leaveDetailsTotal"));

    clickThroughWindow(shown(QStringLiteral("leaveDetailsNewRequest")));
    ASSERT_TRUE(settleUntil([&] { return route() == Routes::ADD_UPDATE_LEAVE_REQUEST && shown(QStringLiteral("leaveFormBalance_0")); }))
        << route().toStdString() << " " << toastText().toStdString();
    EXPECT_EQ(shown(QStringLiteral("leaveStatus")), nullptr) << "a new request has no state to choose";
    EXPECT_EQ(labelText(QStringLiteral("leaveFormBalanceAvailable_0")), QStringLiteral("10.0 Available"));
    // The days are chosen in the kit's date field.
    ASSERT_NO_FATAL_FAILURE(pickDay(QStringLiteral("leaveStart"), first));
    ASSERT_NO_FATAL_FAILURE(pickDay(QStringLiteral("leaveEnd"), first.addDays(1)));
    settle();
    ASSERT_NO_FATAL_FAILURE(pickIn(QStringLiteral("leaveType"), QStringLiteral("Casual Leave")));
    ASSERT_TRUE(settleUntil([&] { return toastText().contains(QStringLiteral("Available balance: 10.0 days")); })) << toastText().toStdString();
    ASSERT_NO_FATAL_FAILURE(typeIn(QStringLiteral("leaveReason"), QStringLiteral("Family wedding")));
    ASSERT_NO_FATAL_FAILURE(typeIn(QStringLiteral("leaveComments"), QStringLiteral("Back on the Monday")));
    EXPECT_EQ(labelText(QStringLiteral("leaveFormTotalDays")), QStringLiteral("Total Leave Days: 2"));
    // Half a day ticked: the two halves with "First Half" chosen, and one day in the total;
    // unticked, the halves go and the two dates count again.
    ASSERT_EQ(shown(QStringLiteral("leaveHalfDayPart")), nullptr);
    clickThroughWindow(shown(QStringLiteral("leaveHalfDay")));
    // The halves are two radio buttons in a box.
    ASSERT_TRUE(settleUntil([&] { return shown<QRadioButton>(QStringLiteral("leaveHalfDayPart_1")) != nullptr; }));
    const auto halves = [&] {
        QStringList out;
        for (const char* name : {"leaveHalfDayPart_0", "leaveHalfDayPart_1"}) {
            auto* half = shown<QRadioButton>(QString::fromLatin1(name));
            out << (half ? half->text() + (half->isChecked() ? QStringLiteral(" (chosen)") : QString()) : QStringLiteral("-"));
        }
        return out.join(u'|');
    };
    EXPECT_EQ(halves(), QStringLiteral("First Half (chosen)|Second Half"));
    clickThroughWindow(shown(QStringLiteral("leaveHalfDayPart_1")));
    EXPECT_TRUE(settleUntil([&] { return halves() == QStringLiteral("First Half|Second Half (chosen)"); })) << halves().toStdString();
    clickThroughWindow(shown(QStringLiteral("leaveHalfDayPart_0")));
    EXPECT_TRUE(settleUntil([&] { return halves() == QStringLiteral("First Half (chosen)|Second Half"); })) << halves().toStdString();
    EXPECT_EQ(labelText(QStringLiteral("leaveFormTotalDays")), QStringLiteral("Total Leave Days: 1"));
    bothThemes(QStringLiteral("journey_phone_leave_form_half_day"));
    clickThroughWindow(shown(QStringLiteral("leaveHalfDay")));
    ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("leaveHalfDayPart")) == nullptr; }));
    EXPECT_EQ(labelText(QStringLiteral("leaveFormTotalDays")), QStringLiteral("Total Leave Days: 2"));
    bothThemes(QStringLiteral("journey_phone_leave_form_new"));
    ASSERT_NO_FATAL_FAILURE(saveAndContinue(QStringLiteral("New Leave information added successfully")));

    // Back on the details, read again: the new request is listed and counted.
    ASSERT_TRUE(settleUntil([&] {
        return route() == Routes::EMPLOYEE_LEAVE_DETAILS && labelText(QStringLiteral("leaveDetailsTotal")) == QString::number(totalBefore.toInt() + 2);
    })) << labelText(QStringLiteral("leaveDetailsTotal")).toStdString();
    ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("leaveDetailsTable")) != nullptr; }));
    bothThemes(QStringLiteral("journey_phone_leave_form_listed"));
    std::tie(status, reply) = owner.call("GET", QStringLiteral("leaves?businessId=biz-demo-001&employeeId=usr-cashier-002"));
    ASSERT_EQ(status, 200);
    ASSERT_EQ(reply.at("data").as_array().size(), before + 1) << boost::json::serialize(reply);
    const boost::json::object asked = reply.at("data").as_array()[0].as_object(); // newest first
    EXPECT_EQ(textOf(asked, "status"), "PENDING");
    EXPECT_EQ(asked.at("leaveDays").to_number<int64_t>(), 2);
    EXPECT_EQ(textOf(asked, "leaveType"), "CL") << "the type's id, the name only shown";
    EXPECT_EQ(textOf(asked, "reason"), "Family wedding");
    EXPECT_EQ(textOf(asked, "note"), "Back on the Monday");
    EXPECT_EQ(textOf(asked, "first"), first.toString(Qt::ISODate).toStdString());
    EXPECT_EQ(textOf(asked, "last"), first.addDays(1).toString(Qt::ISODate).toStdString());
    EXPECT_EQ(textOf(asked, "requestedBy"), "usr-owner-001");
    const QString leaveId = QString::fromStdString(textOf(asked, "id"));

    // The same form on that request: its end a day on, and approved.
    jsonio::ReadStatus read;
    const LeaveRequest held = LeaveRequest::fromMap(asked, read);
    ASSERT_TRUE(read.ok()) << read.message().toStdString();
    User cashier = User::empty();
    cashier.id = QStringLiteral("usr-cashier-002");
    cashier.name = QStringLiteral("Demo Cashier");
    (void)navigator().toNamed(Routes::ADD_UPDATE_LEAVE_REQUEST,
                              std::any(fw::ArgMap{{QStringLiteral("user"), cashier},
                                                  {QStringLiteral("leaveRequest"), held},
                                                  {QStringLiteral("isCreate"), false}}));
    ASSERT_TRUE(settleUntil([&] { return route() == Routes::ADD_UPDATE_LEAVE_REQUEST && shown<QComboBox>(QStringLiteral("leaveStatus")); }));
    EXPECT_EQ(shown<QComboBox>(QStringLiteral("leaveStatus"))->currentText(), QStringLiteral("Pending"));
    EXPECT_EQ(shown<QComboBox>(QStringLiteral("leaveType"))->currentText(), QStringLiteral("Casual Leave"));
    EXPECT_EQ(shown<QLineEdit>(QStringLiteral("leaveStartInput"))->text(), first.toString(QStringLiteral("dd-MM-yyyy")));
    EXPECT_EQ(shown<QLineEdit>(QStringLiteral("leaveEndInput"))->text(), first.addDays(1).toString(QStringLiteral("dd-MM-yyyy")));
    ASSERT_NO_FATAL_FAILURE(pickDay(QStringLiteral("leaveEnd"), first.addDays(2)));
    settle();
    ASSERT_NO_FATAL_FAILURE(pickIn(QStringLiteral("leaveStatus"), QStringLiteral("Approved")));
    EXPECT_EQ(labelText(QStringLiteral("leaveFormTotalDays")), QStringLiteral("Total Leave Days: 3"));
    // The state sits low on the form: brought into view for the picture.
    QWidget* stateBox = shown(QStringLiteral("leaveStatus"));
    for (QWidget* up = stateBox ? stateBox->parentWidget() : nullptr; up; up = up->parentWidget())
        if (auto* area = qobject_cast<QScrollArea*>(up)) {
            area->ensureWidgetVisible(stateBox);
            break;
        }
    settle();
    bothThemes(QStringLiteral("journey_phone_leave_form_edit"));
    ASSERT_NO_FATAL_FAILURE(saveAndContinue(QStringLiteral("Leave information is updated successfully")));
    EXPECT_TRUE(backendSaw(QStringLiteral("PUT /api/v1/leaves/") + leaveId));

    std::tie(status, reply) = owner.call("GET", QStringLiteral("leaves/") + leaveId);
    ASSERT_EQ(status, 200) << boost::json::serialize(reply);
    const boost::json::object& changed = reply.at("data").as_object();
    EXPECT_EQ(textOf(changed, "status"), "APPROVED");
    EXPECT_EQ(textOf(changed, "approvedBy"), "usr-owner-001");
    EXPECT_EQ(changed.at("leaveDays").to_number<int64_t>(), 3);
    EXPECT_EQ(textOf(changed, "last"), first.addDays(2).toString(Qt::ISODate).toStdString());
    EXPECT_EQ(textOf(changed, "note"), "Back on the Monday") << "what was not changed stays";
    std::tie(status, reply) = owner.call("GET", QStringLiteral("leave-balances?businessId=biz-demo-001&employeeId=usr-cashier-002"));
    ASSERT_EQ(status, 200);
    bool counted = false;
    for (const boost::json::value& b : reply.at("data").as_array()) {
        if (textOf(b, "leaveType") != "CL" || b.at("year").to_number<int64_t>() != first.year())
            continue;
        counted = true;
        EXPECT_EQ(b.at("usedLeaves").to_number<int64_t>(), 3) << boost::json::serialize(b);
    }
    EXPECT_TRUE(counted) << "the approved days are counted in the casual-leave balance";
}

// The owner of the other demo business also runs this one's payroll.
QString secondPayrollManager()
{
    return journey::seededFixture([](boost::json::value& seed) {
        for (boost::json::value& u : seed.at("users").as_array())
            if (u.at("id") == "usr-other-003")
                u.at("allowedBusinessIds").as_array().push_back("biz-demo-001");
    });
}

class PayrollPhoneJourney : public PhoneHrJourney {
protected:
    PayrollPhoneJourney() : PhoneHrJourney(secondPayrollManager()) {}
};

TEST_F(PayrollPhoneJourney, TheOwnersPayslipFromTheirPhoneHistoryIsSavedAsPdfWithTheBackEndsAmounts)
{
    const QDate today = m_clock->now().addSecs(5 * 3600).date();
    const QDate thisMonth(today.year(), today.month(), 15);
    const QDate lastMonth = thisMonth.addMonths(-1);
    const auto monthIso = [](const QDate& d) { return QDateTime(d, QTime(7, 0), Qt::UTC).toString(Qt::ISODate).toStdString(); };
    e2e::SecondTill manager(m_backend.apiRoot());
    ASSERT_TRUE(manager.signIn(QStringLiteral("other")));
    struct Month {
        QDate month;
        boost::json::object lines;
        QString id;
        boost::json::object held;
    };
    std::vector<Month> months = {
        {lastMonth, {{"basicSalary", 60000}, {"deductions", 2000}}, {}, {}},
        {thisMonth,
         {{"basicSalary", 80000}, {"hra", 12000}, {"bonuses", 5500}, {"tax", 6400}, {"providentFund", 4000},
          {"workingDays", 26}, {"presentDays", 24}, {"absentDays", 2}},
         {}, {}},
    };
    for (Month& m : months) {
        boost::json::object body = m.lines;
        body["businessId"] = "biz-demo-001";
        body["employeeId"] = "usr-owner-001";
        body["salaryMonth"] = monthIso(m.month);
        body["paidStatus"] = "PENDING";
        const boost::json::value sent(body);
        const auto [status, reply] = manager.call("POST", QStringLiteral("payrolls"), &sent);
        ASSERT_EQ(status, 200) << boost::json::serialize(reply);
        m.id = QString::fromStdString(textOf(reply.at("data"), "id"));
        m.held = reply.at("data").as_object();
    }
    const auto whole = [](const boost::json::object& o, const char* key) {
        const boost::json::value& v = o.at(key);
        EXPECT_TRUE(v.is_int64() || v.is_uint64()) << key << " is a whole number at the back end";
        return v.to_number<int64_t>();
    };
    const Month& newest = months[1];
    EXPECT_EQ(whole(newest.held, "grossSalary"), 97500);
    EXPECT_EQ(whole(newest.held, "netSalary"), 87100);

    ASSERT_NO_FATAL_FAILURE(openDay());
    ASSERT_NO_FATAL_FAILURE(signInAsDemo(QStringLiteral("owner")));
    ASSERT_NO_FATAL_FAILURE(openFromPhoneMenu(QStringLiteral("ID_BD_HR_DASHBOARD")));
    ASSERT_TRUE(settleUntil([&] { return route() == Routes::HR_DASHBOARD_MOB && shown(QStringLiteral("hrQuickPayroll")); }))
        << route().toStdString() << " " << toastText().toStdString();
    clickThroughWindow(shown(QStringLiteral("hrQuickPayroll")));
    const QString newKey = keyOf(newest.id);
    const QString oldKey = keyOf(months[0].id);
    ASSERT_TRUE(settleUntil([&] {
        return route() == Routes::PAYROLL_HISTORY_MOB && shown(QStringLiteral("payrollHistory_") + newKey)
            && shown(QStringLiteral("payrollHistory_") + oldKey);
    })) << route().toStdString() << " " << toastText().toStdString();
    EXPECT_LT(shown(QStringLiteral("payrollHistory_") + newKey)->mapToGlobal(QPoint()).y(),
              shown(QStringLiteral("payrollHistory_") + oldKey)->mapToGlobal(QPoint()).y())
        << "the newer month comes first";
    EXPECT_EQ(labelText(QStringLiteral("payrollHistoryNet_") + newKey), QStringLiteral("Net Salary: ") + rupees(whole(newest.held, "netSalary")));
    EXPECT_EQ(labelText(QStringLiteral("payrollHistoryGross_") + newKey), rupees(whole(newest.held, "grossSalary")));
    EXPECT_EQ(labelText(QStringLiteral("payrollHistoryDeductions_") + newKey), rupees(6400 + 4000));
    EXPECT_EQ(labelText(QStringLiteral("payrollHistoryNet_") + oldKey), QStringLiteral("Net Salary: ") + rupees(whole(months[0].held, "netSalary")));
    EXPECT_EQ(labelText(QStringLiteral("payrollHistoryStatus_") + newKey), QStringLiteral("PENDING"));
    for (const QString& key : {newKey, oldKey})
        EXPECT_EQ(cardTextFaults(shown(QStringLiteral("payrollHistory_") + key)), std::vector<std::string>{})
            << key.toStdString();
    bothThemes(QStringLiteral("journey_phone_payroll_history"));

    clickThroughWindow(shown(QStringLiteral("payrollHistory_") + newKey));
    ASSERT_TRUE(settleUntil([&] {
        return route() == Routes::PAYSLIP_VIEW_MOB && labelText(QStringLiteral("payslipNet")) == rupees(whole(newest.held, "netSalary"));
    })) << route().toStdString() << " " << labelText(QStringLiteral("payslipNet")).toStdString() << " " << toastText().toStdString();
    EXPECT_TRUE(backendSaw(QStringLiteral("GET /api/v1/payrolls/") + newest.id)) << "the payslip is read as the back end holds it now";
    EXPECT_EQ(labelText(QStringLiteral("payslipEmployee")), QStringLiteral("Demo Owner"));
    EXPECT_EQ(labelText(QStringLiteral("payslipGross")), rupees(whole(newest.held, "grossSalary")));
    EXPECT_EQ(labelText(QStringLiteral("payslipTotalDeductions")), rupees(10400));
    // The payslip's cards keep the phone's side margins, as its history's cards do.
    QWidget* header = shown(QStringLiteral("payslipHeader"));
    ASSERT_NE(header, nullptr);
    const QRect onScreen(header->mapTo(header->window(), QPoint(0, 0)), header->size());
    EXPECT_GE(onScreen.left(), 8) << "touches the screen's left edge";
    EXPECT_LE(onScreen.right(), header->window()->width() - 8) << "touches the screen's right edge";
    bothThemes(QStringLiteral("journey_phone_payslip"));

    const QString target = QDir(m_dir.path()).filePath(QStringLiteral("owner_payslip.pdf"));
    click(QStringLiteral("payslipDownload"));
    ASSERT_NO_FATAL_FAILURE(journey::ProgramJourney::answerFileDialog(QStringLiteral("payslipSaveDialog"), target));
    ASSERT_TRUE(settleUntil([&] { return toastText().contains(QStringLiteral("Payslip downloaded successfully")); }))
        << toastText().toStdString();
    QFile saved(target);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly)) << target.toStdString();
    const testsupport::PdfText pdf = testsupport::readPdf(saved.readAll());
    ASSERT_EQ(pdf.pages, 1) << pdf.text();
    EXPECT_TRUE(pdf.lines.join(u'\n').contains(QStringLiteral("Demo Owner"))) << pdf.text();
    const auto lineWith = [&](const QString& caption) {
        for (const QString& line : pdf.lines)
            if (line.contains(caption))
                return line;
        return QString();
    };
    for (const auto& [caption, amount] : {std::pair{"Basic Salary", whole(newest.held, "basicSalary")},
                                          std::pair{"Gross Salary", whole(newest.held, "grossSalary")},
                                          std::pair{"Total Deductions", int64_t(10400)},
                                          std::pair{"Net Salary", whole(newest.held, "netSalary")}}) {
        const QString line = lineWith(QString::fromLatin1(caption));
        QString digits = rupees(amount).mid(4);
        digits.chop(3);
        EXPECT_TRUE(line.contains(digits)) << caption << ": " << line.toStdString() << "\n" << pdf.text();
    }
}

} // namespace hr_phone_leave_payroll_journey
