// What the HR lists on the desktop that export what they show share: the business they list,
// the report menu's right to export, one export at a time into the folder given, and the list
// read again after a dialog saved or when its menu entry is chosen again.
#pragma once

#include "app/core/export/export_guard.h"
#include "app/core/navigation/refreshable.h"
#include "app/core/navigation/role_based_permissions.h"
#include "app/models/business.h"
#include "app/modules/hr/shared/hr_export.h"
#include "app/modules/hr/shared/hr_messages.h"
#include "framework/async.h"
#include "framework/controller.h"
#include "framework/feedback.h"

#include <QtCore/QString>

#include <utility>
#include <vector>

#include <boost/json/object.hpp>

#include <qcoro/qcorotask.h>

class HrListController : public fw::Controller, public Refreshable {
public:
    static inline const QString kReportMenuId = QStringLiteral("ID_BD_REPORT");

    // Where the exports go; the user's Downloads folder when empty.
    QString exportFolder;

    bool canExport() const { return RoleBasedPermissions::hasMenuAllocation(kReportMenuId, m_business); }
    const report_export::ExportGuard& exports() const { return m_exports; }

    // Every record again from the back end, then the filters.
    virtual QCoro::Task<void> refresh() = 0;
    // The menu entry chosen again while the screen is shown reloads what it shows.
    QCoro::Task<void> refreshScreen() override { return refresh(); }

protected:
    explicit HrListController(Business business) : m_business(std::move(business)) {}

    // `rows` (what the list shows, each as the export reads it) written as the workbook
    // (`excel`) or the CSV of `files`; `none` is told when the list shows nothing.
    QCoro::Task<void> exportShown(std::vector<boost::json::object> rows, bool excel, QString none, hr_export::ListFiles files)
    {
        if (rows.empty()) {
            fw::toastError(none);
            co_return;
        }
        auto running = hr_export::exportRows(m_exports, lifeToken(), exportFolder, m_business.name, std::move(rows), excel,
                                             std::move(files));
        co_await std::move(running);
    }

    // A dialog that answers whether it saved, awaited; the list is read again when it saved.
    QCoro::Task<void> reloadWhenSaved(QCoro::Task<bool> opened)
    {
        if (!co_await fw::guarded(lifeToken(), std::move(opened)))
            co_return;
        auto reload = refresh();
        co_await fw::guarded(lifeToken(), std::move(reload));
    }

    Business m_business;
    report_export::ExportGuard m_exports;
};
