// One employee's leave on the phone: the total of their leave days, their requests by state in
// tabs, a new request for them, and the one decision on a pending request for whoever holds the
// leave menu's right (never on their own). The requests come from the back end newest first;
// switching tabs asks it nothing.
#pragma once

#include "app/models/business.h"
#include "app/models/leave.h"
#include "app/models/user.h"
#include "framework/controller.h"
#include "framework/request_guard.h"
#include "framework/rx.h"

#include <QtCore/QString>

#include <functional>
#include <map>
#include <memory>
#include <vector>

#include <qcoro/qcorotask.h>

class ControllerDialogs;

struct LeaveDetailsTab {
    QString id; // "ALL" or a leave status
    QString name;
    friend bool operator==(const LeaveDetailsTab&, const LeaveDetailsTab&) = default;
};

class LeaveDetailsController : public fw::Controller {
public:
    static inline const QString kAllTab = QStringLiteral("ALL");
    static constexpr int kMaxRequests = 500;
    static constexpr int kMaxPages = 50;

    struct Ports {
        std::shared_ptr<ControllerDialogs> dialogs;
        // The leave request form for this employee; true when it saved a request.
        std::function<QCoro::Task<bool>(User employee)> openRequestForm;
    };

    LeaveDetailsController(Business business, User signedIn, User employee, Ports ports);

    fw::Rx<int64_t> totalLeaveDays{0};
    // The rows of the selected tab.
    fw::Rx<std::vector<LeaveRequest>> leaveRequests;
    fw::Rx<QString> currentTab{kAllTab};
    fw::Rx<bool> isLoading{false};

    const User& user() const { return m_user; }
    // "All", then the leave states in the configuration's order.
    static const std::vector<LeaveDetailsTab>& tabs();

    QCoro::Task<void> getUserLeaves();
    void onTabFilterClicked(const QString& tabId);
    // Offered only to a role that may ask for leave on someone's behalf.
    bool canRequest() const;
    QCoro::Task<void> addNewLeaveRequest();
    bool canDecide(const LeaveRequest& leave) const;
    // `status` is LeaveStatus::Approved or LeaveStatus::Rejected; asked first.
    QCoro::Task<void> decide(LeaveRequest leave, QString status);

    // The business the requests are read in: the default one, else the employee's own.
    QString tenantId() const;
    // A row's cell by column ("applyDate", "startDate", "endDate", "noOfDays", "status", "reason").
    static QString cellText(const LeaveRequest& leave, const QString& column);

protected:
    void onReady() override;

private:
    Business m_business;
    User m_signedIn;
    User m_user;
    Ports m_ports;
    std::map<QString, std::vector<LeaveRequest>> m_tabsData;
    fw::RequestGuard m_guard{this};
};
