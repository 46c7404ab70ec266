/*
 * Moves the rules between three forms: the JSON rules, a selection of roles per type and status
 * that the screen edits, and the business that is sent. hydrate fills the selection from a
 * business, toggles change it, and getUpdatedNotifications folds it back into the rules and the
 * business before sendUpdateRequest asks, sends and, on success, hydrates again from the answer.
 * The last confirmed business is held apart, so leaving hands back that copy whatever was edited.
 * Changes to the rules or the selection end by raising revision, which tells the view to read
 * again.
 */
#include "app/modules/order_notifications/shared/controllers/business_orders_notification_permissions_base_controller.h"

#include "app/core/session/saved_business.h"
#include "app/core/constants/translation_keys.h"
#include "app/core/navigation/role_based_permissions.h"
#include "app/core/session/business_context.h"
#include "app/core/session/session_view.h"
#include "app/core/session/shared_pref_query.h"
#include "app/models/user.h"
#include "app/modules/base/controller_dialogs.h"
#include "data/remote/v1/business/business_api.h"
#include "framework/async.h"
#include "framework/feedback.h"
#include "framework/log.h"

#include <boost/json.hpp>

#include <algorithm>

// An empty storeSaved falls back to the session's own function. m_saved copies m_business, which
// works because m_business is declared first; copying from the parameter would read a moved-from
// business.
BusinessOrdersNotificationPermissionsBaseController::BusinessOrdersNotificationPermissionsBaseController(
    std::shared_ptr<ControllerDialogs> dialogs, Business business, StoreSaved storeSaved)
    : m_dialogs(std::move(dialogs)),
      m_storeSaved(storeSaved ? std::move(storeSaved) : StoreSaved(&::storeSavedBusiness)),
      m_business(std::move(business)),
      m_saved(m_business)
{}

void BusinessOrdersNotificationPermissionsBaseController::onReady()
{
    // The rules go in before loading ends, so a view that rebuilds on isLoading finds the events
    // and not an empty list.
    hydrate(m_business, OrderChannel::online);
    isLoading.set(false);
    // The shared ready step last: the rules are shown even when it fails.
    BaseController::onReady();
}

void BusinessOrdersNotificationPermissionsBaseController::hydrate(const Business& business, const QString& type)
{
    m_business = business;
    selectedOrderType.set(type);
    m_rules = notification_rules::sortedByShowOrder(business.senderReceiverOrderNotifications.get());
    m_selection = notification_rules::selectionOf(m_rules.get());
    // Raised last, once rules and selection agree, because a subscriber may read both at once.
    revision.set(revision.value() + 1);
}

std::vector<notification_rules::Event>
BusinessOrdersNotificationPermissionsBaseController::notificationsListForType(const QString& type) const
{
    return notification_rules::eventsOfType(m_rules.get(), type);
}

void BusinessOrdersNotificationPermissionsBaseController::changeNotificationType(const QString& type)
{
    selectedOrderType.set(type);
}

bool BusinessOrdersNotificationPermissionsBaseController::isRoleSelected(const QString& type, const QString& status,
                                                                         const QString& role) const
{
    // value() gives an empty entry for an unknown type or status without adding one, so asking
    // leaves the selection that Save writes untouched.
    return m_selection.value(type).value(status).contains(role);
}

int BusinessOrdersNotificationPermissionsBaseController::rolesOfEvent(const QString& type, const QString& status) const
{
    return int(m_selection.value(type).value(status).size());
}

void BusinessOrdersNotificationPermissionsBaseController::toggleRole(const QString& type, const QString& status,
                                                                     const QString& role)
{
    QStringList& roles = m_selection[type][status];
    // One occurrence per tap: a role stored twice stays selected after the first.
    if (!roles.removeOne(role))
        roles << role;
    revision.set(revision.value() + 1);
}

// Counts assignments, not distinct roles: one event with 2 roles and another with 3 give 5, even
// if a role is in both.
int BusinessOrdersNotificationPermissionsBaseController::selectedRolesCount(const QString& type) const
{
    int count = 0;
    for (const QStringList& roles : m_selection.value(type))
        count += int(roles.size());
    return count;
}

void BusinessOrdersNotificationPermissionsBaseController::getUpdatedNotifications()
{
    // The whole selection is written back, so Save covers the order type that is not shown too.
    // This happens before the question is asked: after a "no" the edits remain in m_rules and
    // m_business, while m_saved is unchanged.
    m_rules = notification_rules::withSelection(m_rules.get(), m_selection);
    m_business.senderReceiverOrderNotifications = m_rules;
    revision.set(revision.value() + 1);
    fw::spawn(sendUpdateRequest(), QStringLiteral("notificationRules.save"));
}

QCoro::Task<void> BusinessOrdersNotificationPermissionsBaseController::sendUpdateRequest()
{
    // The patch is addressed by id, so without one the save ends here, before any question or
    // request.
    if (m_business.id.isEmpty()) {
        auto telling = m_dialogs->errorDetails(TranslationKeys::textError(),
                                               QStringLiteral("Business id must have a value before updating."), {});
        co_await fw::guarded(lifeToken(), std::move(telling));
        co_return;
    }
    auto asking = m_dialogs->confirm(TranslationKeys::textConfirmation(),
                                     QStringLiteral("Are you sure you want to update these configurations?"),
                                     QStringLiteral("Yes, Update"));
    const bool confirmed = co_await fw::guarded(lifeToken(), std::move(asking));
    if (!confirmed)
        co_return;
    const QString type = selectedOrderType.value();
    // Only the rules are sent: the approval state is the platform's to decide, and an edit of who
    // is told about orders must not put the business back to pending approval.
    boost::json::object body;
    body["senderReceiverOrderNotifications"] = m_business.senderReceiverOrderNotifications.get();
    auto request = BusinessApi::patch(m_business.id, std::move(body), false);
    const remote::ApiResult<Business> result = co_await fw::guarded(lifeToken(), std::move(request));
    if (result.isFailure()) {
        fw::toastError(result.error()->userMessage());
        co_return;
    }
    // A success without a business in the answer takes the copy just sent as the stored one. A
    // failed request has returned above, so m_saved still holds the earlier copy.
    const Business saved = result.data().value_or(m_business);
    m_saved = saved;
    hydrate(saved, type);
    m_storeSaved(saved);
    fw::toastSuccess(TranslationKeys::textBusinessDetailsUpdatedSuccess());
}

fw::ArgMap BusinessOrdersNotificationPermissionsBaseController::backResult() const
{
    return fw::ArgMap{{QStringLiteral("business"), std::any(m_saved)}};
}

// The passed result is ignored; the confirmed business takes its place.
QCoro::Task<void> BusinessOrdersNotificationPermissionsBaseController::handleBackClicked(std::any)
{
    return BaseController::handleBackClicked(backResult());
}
