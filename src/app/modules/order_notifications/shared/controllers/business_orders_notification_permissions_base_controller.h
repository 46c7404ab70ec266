// The order notification rules of one business: which roles hear of each order event, per order
// type. Edits stay in the role selection until Save writes them into the rules and sends them.
// Only a business's owner or admin may change its rules: refused on open and on save, and a
// refused save sends nothing.
#pragma once

#include "app/core/constants/app_enums.h"

#include "app/core/notifications/order_notification_rules.h"
#include "app/models/business.h"
#include "app/modules/base/base_controller.h"
#include "framework/route_context.h"
#include "framework/rx.h"

#include "app/base/json/json_map.h"

#include <functional>
#include <memory>

class ControllerDialogs;

class BusinessOrdersNotificationPermissionsBaseController : public BaseController {
public:

    // What a saved business changes in the session; the program's own by default.
    using StoreSaved = std::function<void(const Business&)>;

    BusinessOrdersNotificationPermissionsBaseController(std::shared_ptr<ControllerDialogs> dialogs, Business business,
                                                        StoreSaved storeSaved = {});

    fw::Rx<QString> selectedOrderType{OrderChannel::online};
    fw::Rx<bool> isLoading{true};
    // Bumped on every change of the rules or the selection.
    fw::Rx<quint64> revision{0};

    std::vector<notification_rules::Event> notificationsListForType(const QString& type) const;
    void changeNotificationType(const QString& type);
    bool isRoleSelected(const QString& type, const QString& status, const QString& role) const;
    int rolesOfEvent(const QString& type, const QString& status) const;
    void toggleRole(const QString& type, const QString& status, const QString& role);
    int selectedRolesCount(const QString& type) const;

    // "Save Changes".
    void getUpdatedNotifications();
    QCoro::Task<void> sendUpdateRequest();
    // Leaves with {"business": the business as the back end last stored it}: edits that were
    // never saved do not travel back to the caller as if they were.
    QCoro::Task<void> handleBackClicked(std::any result = {}) override;
    // What leaving hands back: {"business": the last copy the back end confirmed}.
    fw::ArgMap backResult() const;

    const Business& business() const { return m_business; }
    const Business& savedBusiness() const { return m_saved; }

protected:
    void onReady() override;

private:
    void hydrate(const Business& business, const QString& type);

    std::shared_ptr<ControllerDialogs> m_dialogs;
    StoreSaved m_storeSaved;
    Business m_business; // with the edits written in at each Save
    Business m_saved;    // the last copy the back end confirmed (or the one the screen opened with)
    jsonio::JsonMap m_rules;
    notification_rules::Selection m_selection;
};
