// A business as the side panels that list businesses show it: its name (with its head-office or
// branch pill) over its address and phone, its picture, and whether it is inactive; and such a list read through a screen's controller.
#pragma once

#include "app/base/account_status.h"
#include "app/models/business.h"
#include "app/shell/frame/profile_side_panels.h"
#include "framework/rx_collections.h"

#include <memory>
#include <vector>

#include <qcoro/qcorotask.h>

inline SidePanelProfile businessSideProfile(const Business& business)
{
    SidePanelProfile profile;
    profile.id = business.id;
    profile.name = business.name;
    profile.subtitle = business.addressInfo.address.trimmed();
    profile.imageUrl = business.imageUrl;
    profile.isBusiness = true;
    profile.inactive = BusinessStatusUtils::isInactive(business.status);
    profile.phone = business.phoneNo.trimmed();
    profile.business = std::make_shared<const Business>(business);
    return profile;
}

// The businesses `controller` lets through to its list `shown` once it has fetched them afresh. A
// failed fetch is the controller's to tell (its error toast); the list is then what it holds.
template <typename Controller>
QCoro::Task<std::vector<SidePanelProfile>> loadBusinessSideProfiles(std::shared_ptr<Controller> controller,
                                                                    fw::RxList<Business> Controller::*shown)
{
    auto fetching = controller->fetchDataFromServer();
    co_await std::move(fetching);
    std::vector<SidePanelProfile> rows;
    for (const Business& business : (*controller).*shown)
        rows.push_back(businessSideProfile(business));
    co_return rows;
}
