// The platform's users for its administrator: every user of the platform a page at a time, in
// four tabs by role (all, customers, business owners, the other staff roles), searched by text,
// each with the name of their home business, resolved in one request per page and kept. From a
// row the administrator deletes a customer or staff user (asked first), or opens the businesses a
// business owner may access in the default-business picker.
#pragma once

#include "app/models/user.h"
#include "app/modules/base/base_controller.h"
#include "framework/listing.h"

#include <boost/json/object.hpp>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class ControllerDialogs;

class PlatformUsersController : public BaseController {
public:
    // Shows the businesses in the default-business picker; completes when it closes.
    using BusinessPicker = std::function<QCoro::Task<void>(std::vector<Business>)>;

    PlatformUsersController(std::shared_ptr<ControllerDialogs> dialogs, BusinessPicker showBusinesses);

    fw::Listing<User> users{this,
                            [this](fw::ListingQuery q, fw::CancelToken t) { return fetch(std::move(q), std::move(t)); },
                            {.pageSize = 10, .tab = QStringLiteral("ALL_USERS")}};

    // The tabs' codes and labels, in order.
    static const std::vector<std::pair<QString, QString>>& tabs();
    // The "role" filter a tab sends; none for all users.
    static std::optional<QString> roleFilterForTab(const QString& code);
    // The label of a role code; empty for a code the table does not know.
    static QString roleLabel(const QString& code);
    // The name of the user's home business; empty while it is not known.
    QString linkedBusiness(const User& user) const;

    // What a row offers: a business owner's businesses, or deleting the user. Neither the
    // signed-in administrator nor another administrator is deleted from here.
    bool offersBusinesses(const User& user) const;
    bool offersDelete(const User& user) const;
    // Asks, then deletes the user and reloads the page.
    QCoro::Task<void> deleteUserInfo(User user);
    // Reads every business the user may access and shows those that came back in the picker.
    QCoro::Task<void> viewAllBusinesses(User user);

protected:
    void onReady() override;

private:
    QCoro::Task<fw::ListingPage<User>> fetch(fw::ListingQuery query, fw::CancelToken token);

    std::shared_ptr<ControllerDialogs> m_dialogs;
    BusinessPicker m_showBusinesses;
    // Names already resolved, kept while the screen is open.
    std::map<QString, QString> m_businessNames;
};
