// Who the realtime listeners file notifications for: read from the session at each event, so a
// business switch or a new sign-in takes effect with the next event.
#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <functional>
#include <utility>
#include <vector>

struct ListenerContext {
    QString profileKind; // "business" or "user"
    QString role;
    QString userId;
    QString defaultBusinessId; // trimmed
    QString homeBusinessId;    // trimmed
    QString environment;       // the environment type events must match

    // The business whose events are filed: the default business, or a rider's home business.
    QString listenerBusinessId() const;
};

// The status tabs of one channel as the signed-in role's board shows them: delivery-type tab →
// status keys, in table order.
using ChannelTabs = std::vector<std::pair<QString, QStringList>>;

struct TabSkeleton {
    ChannelTabs online;
    ChannelTabs offline;
};

namespace listener_context {

// The session as it is now.
ListenerContext current();
// The tabs of the signed-in role's workflow board.
TabSkeleton currentTabs();
// The status keys of the signed-in role's own-orders tabs.
QStringList currentMyOrderStatuses();

} // namespace listener_context
