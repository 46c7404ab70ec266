// The access settings of one business as a versioned document: which roles may perform each task
// and see each dashboard menu, and who sees each side-menu entry. Every save names the version it
// was edited from; the back end refuses one made from an older version ("VERSION_CONFLICT"), so
// two managers editing at once never overwrite each other's changes unseen. A plain patch of the
// business would carry the whole access map edited from a copy read earlier, and the later of two
// saves would silently undo the other's changes, a withdrawn right among them.
#pragma once

#include "app/base/json/json_map.h"
#include "data/remote/v1/core/api_result.h"

#include <QtCore/QString>

#include <boost/json/fwd.hpp>

#include <qcoro/qcorotask.h>

struct DashboardAccessDocument {
    jsonio::JsonMap businessDashboardAccess; // section key → menu section, as stored
    jsonio::JsonMap dashboardSideMenus;      // area key → entries, as stored
    qint64 version = 0;
};

class DashboardAccessApi {
public:
    static inline const QString kVersionConflict = QStringLiteral("VERSION_CONFLICT");

    static QCoro::Task<remote::ApiResult<DashboardAccessDocument>> load(QString businessId);
    // `fields` holds "businessDashboardAccess" or "dashboardSideMenus" (or both).
    static QCoro::Task<remote::ApiResult<DashboardAccessDocument>> save(QString businessId, boost::json::object fields,
                                                                        qint64 baseVersion, bool showLoading = true);
    // The two settings saved alone, each from the version it was edited from, without the loader:
    // the menu and task access (section key to section) and the side menus (area key to its list
    // of entries).
    static QCoro::Task<remote::ApiResult<DashboardAccessDocument>>
    updateBusinessDashboardAccess(QString businessId, boost::json::object access, qint64 baseVersion);
    static QCoro::Task<remote::ApiResult<DashboardAccessDocument>>
    updateDashboardSideMenus(QString businessId, boost::json::object menus, qint64 baseVersion);
};
