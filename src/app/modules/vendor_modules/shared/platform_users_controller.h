// The platform's users for its administrator: every user of the platform a page at a time, in
// four tabs by role (all, customers, business owners, the other staff roles), searched by text,
// each with the name of their home business, resolved in one request per page and kept.
#pragma once

#include "app/models/user.h"
#include "app/modules/base/base_controller.h"
#include "framework/listing.h"

#include <boost/json/object.hpp>

#include <map>
#include <optional>
#include <utility>
#include <vector>

class PlatformUsersController : public BaseController {
public:
    PlatformUsersController() = default;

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

protected:
    void onReady() override;

private:
    QCoro::Task<fw::ListingPage<User>> fetch(fw::ListingQuery query, fw::CancelToken token);

    // Names already resolved, kept while the screen is open.
    std::map<QString, QString> m_businessNames;
};
