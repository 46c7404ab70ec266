// Order status words: labels such as "Pending", "in_progress" or "Assigned To Preparing" turned
// into the canonical status codes, and the two questions status tabs and badge counters ask of a
// status. The point-of-sale states "POS_ACCEPTED" and "POS_ACCEPTED_ORDER_TAKER" are accepted
// orders wherever a tab or a badge is concerned, but only in that direction: an "ACCEPTED" order
// never belongs to a point-of-sale tab.
#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>

namespace OrderWorkStatusUtils {
// Never fails: blank gives "", an unrecognised text comes back trimmed and upper-cased.
QString normalize(const QString& status);
bool isKnownCode(const QString& code);
// A tab without a status holds every order.
bool matchesStatusTab(const QString& orderStatus, const QString& tabStatus);
// The status values to ask the back end for when listing a tab; empty for a blank tab.
QStringList workflowStateApiValuesForTab(const QString& tabStatus);
// The code under which a realtime order event is counted for the badges.
QString badgeBucketStatus(const QString& status);
} // namespace OrderWorkStatusUtils
