// Employee management on the desktop: every member of the business's staff, searched by name,
// e-mail or phone, narrowed by state, a page at a time, and the list's exports. The whole staff
// is loaded once and filtered here. A member's PIN and other sign-in details never reach the
// list or its files.
#pragma once

#include "app/core/export/export_guard.h"
#include "app/models/business.h"
#include "app/models/user.h"
#include "framework/controller.h"
#include "framework/listing.h"

#include <QtCore/QString>

#include <vector>

#include <boost/json/object.hpp>

#include <qcoro/qcorotask.h>

// One member's texts as the list and its exports show them.
struct EmployeeDisplayRow {
    QString name;
    QString email;
    QString phoneNo;
    QString department;
    QString role;   // the role's label: "Cashier"
    QString status; // "Active", "Inactive", else as stored
    QString createdDate; // "20/12/2026" on the business's calendar
};

class EmployeeManagementWebController : public fw::Controller {
public:
    static inline const QString kReportMenuId = QStringLiteral("ID_BD_REPORT");

    explicit EmployeeManagementWebController(Business business);

    // Tabs: "" (all), "01" (active), "02" (inactive).
    fw::Listing<User> employees;
    // Where the exports go; the user's Downloads folder when empty.
    QString exportFolder;

    bool canExport() const;
    QCoro::Task<void> refresh();
    // `excel` true: a workbook, else CSV.
    QCoro::Task<void> exportEmployees(bool excel);

    static EmployeeDisplayRow displayRow(const User& user);
    static boost::json::object exportRow(const EmployeeDisplayRow& row);
    // The members of that state ("" for all) whose name, e-mail or phone holds `search`.
    static std::vector<User> filtered(const std::vector<User>& all, const QString& status, const QString& search);

protected:
    void onReady() override;

private:
    QCoro::Task<fw::ListingPage<User>> fetch(fw::ListingQuery query, fw::CancelToken token);

    Business m_business;
    std::vector<User> m_all;
    bool m_loaded = false;
    report_export::ExportGuard m_exports;
};
