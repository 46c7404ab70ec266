// The phone's way to one employee's leave: the staff of the default business whom the signed-in
// role may manage (the roles it could create), newest first, narrowed by name, each opening that
// employee's leave details. An inactive member is not opened.
#pragma once

#include "app/models/business.h"
#include "app/models/user.h"
#include "framework/controller.h"
#include "framework/form_field.h"
#include "framework/request_guard.h"
#include "framework/route_context.h"
#include "framework/rx.h"

#include <QtCore/QString>

#include <any>
#include <functional>
#include <vector>

#include <boost/json/object.hpp>

#include <qcoro/qcorotask.h>

class EmployeeListingForLeavesController : public fw::Controller {
public:
    // Opens a route with its arguments and completes with what it handed back when it closed.
    using Open = std::function<QCoro::Task<std::any>(QString route, fw::ArgMap arguments)>;

    EmployeeListingForLeavesController(Business business, User signedIn, Open open);

    // The rows on screen: the last fetched list narrowed by the search text.
    fw::Rx<std::vector<User>> users;
    // The search field's text.
    fw::FormField searchText;
    fw::Rx<bool> isLoading{false};

    QCoro::Task<void> fetchDataFromServer();
    void filterList(const QString& query);
    QCoro::Task<void> updateUser(User user);

    // {"role": "CASHIER,ORDER_TAKER,…"} for a role that manages others; empty for one the
    // allocation table does not name (the back end then lists the whole business).
    static boost::json::object roleFilterFor(const QString& signedInRole);
    // The role's label ("Cashier"); empty for a role without one.
    static QString roleText(const QString& role);
    static bool isInactive(const User& user);

protected:
    void onReady() override;

private:
    void applySearch();

    Business m_business;
    User m_signedIn;
    Open m_open;
    std::vector<User> m_allUsers;
    fw::RequestGuard m_guard{this};
};
