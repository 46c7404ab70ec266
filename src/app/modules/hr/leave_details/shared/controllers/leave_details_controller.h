// One employee's leave on the phone: the total of their leave days, their requests by state in
// tabs, and a new request for them. The requests come from the back end newest first; switching
// tabs asks it nothing. Requests are decided on the desktop's leave management, not here.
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
#include <vector>

#include <qcoro/qcorotask.h>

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
        // The leave request form for this employee; true when it saved a request.
        std::function<QCoro::Task<bool>(User employee)> openRequestForm;
    };

    LeaveDetailsController(Business business, User employee, Ports ports);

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
    // The form itself checks the right to ask for leave when it saves.
    QCoro::Task<void> addNewLeaveRequest();

    // The business the requests are read in: the default one, else the employee's own.
    QString tenantId() const;
    // A row's cell by column ("applyDate", "startDate", "endDate", "noOfDays", "status", "reason").
    static QString cellText(const LeaveRequest& leave, const QString& column);

protected:
    void onReady() override;

private:
    Business m_business;
    User m_user;
    Ports m_ports;
    std::map<QString, std::vector<LeaveRequest>> m_tabsData;
    fw::RequestGuard m_guard{this};
};
