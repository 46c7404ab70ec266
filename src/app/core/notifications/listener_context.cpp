/*
 * Takes a snapshot of who is signed in and which status tabs they see, for filing incoming events.
 * Each call reads the session or builds the status tables anew and returns plain values, so a
 * snapshot does not follow later session changes and has to be taken again. The business to file
 * under is worked out from the snapshot alone.
 */
#include "app/core/notifications/listener_context.h"

#include "app/core/session/session_view.h"
#include "app/core/utils/app_settings.h"
#include "app/core/utils/status_contents.h"
#include "app/models/user.h"

namespace {

const QString kCtxDeliveryPerson = QStringLiteral("DELIVERY_PERSON");

// The second-level statuses of one delivery tab: take-away and in-store share a list.
template <class Top, class Shared, class Delivery>
ChannelTabs ctxChannelTabs(const Top& top, const Shared& sharedStatuses, const Delivery& deliveryStatuses)
{
    ChannelTabs tabs;
    // Generic because the shared and delivery lists may have different row types; only a value
    // field is needed.
    auto keysOf = [](const auto& rows) {
        QStringList keys;
        for (const auto& row : rows)
            keys << row.value;
        return keys;
    };
    // Every top tab gets an entry, in the same order. A tab of another type keeps its place with
    // an empty status list instead of being dropped.
    for (const auto& tab : top) {
        if (tab.value == QLatin1String("TAKE_AWAY") || tab.value == QLatin1String("IN_STORE"))
            tabs.emplace_back(tab.value, keysOf(sharedStatuses));
        else if (tab.value == QLatin1String("HOME_DELIVERY"))
            tabs.emplace_back(tab.value, keysOf(deliveryStatuses));
        else
            tabs.emplace_back(tab.value, QStringList());
    }
    return tabs;
}

} // namespace

QString ListenerContext::listenerBusinessId() const
{
    // The default business wins for every role. With default "" and home "12", a delivery person
    // gets "12" and any other role gets an empty id.
    if (!defaultBusinessId.isEmpty())
        return defaultBusinessId;
    return role == kCtxDeliveryPerson ? homeBusinessId : QString();
}

namespace listener_context {

ListenerContext current()
{
    ListenerContext context;
    context.profileKind = session_view::defaultProfileState();
    context.defaultBusinessId = session_view::defaultBusinessId();
    // With nobody signed in, role, user id and home business stay empty, while the profile kind,
    // default business and environment are still filled.
    if (const User* user = session_view::signedInUser()) {
        context.role = user->role;
        context.userId = user->id;
        // Trimmed so that an id of blanks alone becomes empty and is not taken for a business.
        context.homeBusinessId = user->homeBusinessId().trimmed();
    }
    context.environment = AppSettings::envType;
    return context;
}

TabSkeleton currentTabs()
{
    StatusContents contents;
    TabSkeleton skeleton;
    const auto onlineTop = contents.getOnlineOrdersTabTopStatuses();
    const auto onlineShared = contents.getOnlineOrdersTabSecondLevelStatusesForTakeAwayAndInStore();
    skeleton.online = ctxChannelTabs(onlineTop, onlineShared, contents.getOnlineOrdersTabSecondLevelInDeliveryStatuses());
    const auto offlineTop = contents.getOfflineOrdersTabTopStatuses();
    const auto offlineShared = contents.getOfflineOrdersTabSecondLevelStatusesForTakeAwayAndInStore();
    skeleton.offline = ctxChannelTabs(offlineTop, offlineShared, contents.getOfflineOrdersTabSecondLevelInDeliveryStatuses());
    return skeleton;
}

QStringList currentMyOrderStatuses()
{
    StatusContents contents;
    QStringList keys;
    for (const auto& tab : contents.getMyOrdersTabsStatusForRole())
        keys << tab.value;
    return keys;
}

} // namespace listener_context
