// The business's order notification rules ("senderReceiverOrderNotifications"): order type →
// section → event → record with "showOrder", "title", "description", "allocation" (role codes)
// and any other field, kept as it came. Every level keeps its key order.
#pragma once

#include "app/base/json/json_fwd.h"

#include <QtCore/QMap>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <vector>

namespace notification_rules {

struct Role {
    QString code;
    QString label;
};

// The roles the editor offers, in the order their chips appear.
const std::vector<Role>& editableRoles();

struct Event {
    QString status; // the event key
    QString title;
    QString description;
    QStringList allocation;
};

// type → event key → selected role codes; an event key names one event within its type,
// whatever section holds it.
using Selection = QMap<QString, QMap<QString, QStringList>>;

// Events of every section put in ascending "showOrder" (missing, null or not a number: 0; a
// fraction cut to its whole part); equal values keep their stored order.
jsonio::Object sortedByShowOrder(const jsonio::Object& rules);
// The events of one type, section after section; empty when the type is absent.
std::vector<Event> eventsOfType(const jsonio::Object& rules, const QString& type);
// The stored allocations as a selection.
Selection selectionOf(const jsonio::Object& rules);
// The rules with every event's "allocation" replaced by its selection (empty when none).
jsonio::Object withSelection(const jsonio::Object& rules, const Selection& selection);

} // namespace notification_rules
