/*
 * Reads trading-day records and compact day statuses from JSON maps, and turns a status into the
 * day record it stands for. Both fromMap readers report bad values into the caller's ReadStatus
 * and still return a record, so that status must be checked before the record is used.
 * mapFromDynamic reads a set of snapshots through fromMap, keyed by business id. toBusinessDay
 * then reconciles one snapshot with the day held now, keeping the fuller held record when the day
 * ids match.
 */
#include "app/models/business_day.h"

#include "app/base/json/json_read.h"
#include "app/base/json/json_write.h"

using namespace jsonio;

BusinessDay BusinessDay::fromMap(const Object& map, ReadStatus& status)
{
    ObjectReader r(map, status);
    BusinessDay d;
    // "_id" is consulted only when "id" is not set.
    d.id = r.isSet("id") ? r.anyText("id") : r.anyText("_id");
    d.businessId = r.anyText("businessId");
    d.status = r.anyText("status");
    d.businessDate = r.anyText("businessDate");
    d.openedAt = r.optionalTimestamp("openedAt");
    d.closedAt = r.optionalTimestamp("closedAt");
    d.openingBalance = r.strictNumber("openingBalance");
    // Optional, unlike the opening balance, so a day without a closing figure can be told from one
    // that closed at 0.
    d.actualClosingBalance = r.optionalNumber("actualClosingBalance");
    d.openingNotes = r.anyText("openingNotes");
    d.closingNotes = r.anyText("closingNotes");
    d.eodMode = r.anyText("eodMode", QStringLiteral("manual"));
    d.scheduledEodAt = r.optionalTimestamp("scheduledEodAt");
    d.autoEodLockedAt = r.optionalTimestamp("autoEodLockedAt");
    d.openedBy = readMapCopy(r.find("openedBy"));
    d.closedBy = readMapCopy(r.find("closedBy"));
    d.openingDeviceInfo = readMapCopy(r.find("openingDeviceInfo"));
    d.closingDeviceInfo = readMapCopy(r.find("closingDeviceInfo"));
    d.summary = readMapCopy(r.find("summary"));
    d.createdDate = r.optionalTimestamp("createdDate");
    return d;
}

// Status and mode are replaced even by empty text, but a time is replaced only when one is passed.
// A held scheduledEodAt of 22:00 therefore survives a call without one, and this method cannot
// clear it.
BusinessDay BusinessDay::copyWithGateFields(const QString& newStatus, const QString& newEodMode,
                                            std::optional<QDateTime> newScheduledEodAt,
                                            std::optional<QDateTime> newAutoEodLockedAt) const
{
    BusinessDay copy = *this;
    copy.status = newStatus;
    copy.eodMode = newEodMode;
    if (newScheduledEodAt)
        copy.scheduledEodAt = newScheduledEodAt;
    if (newAutoEodLockedAt)
        copy.autoEodLockedAt = newAutoEodLockedAt;
    return copy;
}

// A missing key and a value that gives no number both end as 0, so a 0 does not prove that the
// figure was recorded.
Decimal BusinessDay::summaryFigure(const char* key) const
{
    const Value* v = find(summary.get(), key);
    if (!v)
        return Decimal();
    return numberAsDecimal(*v).value_or(Decimal());
}

QString BusinessDay::toString() const
{
    return QStringLiteral("BusinessDay{id: %1, status: %2, businessDate: %3}").arg(id, status, businessDate);
}

BusinessDayStatusSnapshot BusinessDayStatusSnapshot::fromMap(const Object& map, ReadStatus& status)
{
    ObjectReader r(map, status);
    BusinessDayStatusSnapshot s;
    s.open = r.exactlyTrue("open");
    s.dayId = r.anyText("dayId");
    s.businessId = r.anyText("businessId");
    s.status = r.anyText("status");
    s.businessDate = r.anyText("businessDate");
    s.openedAt = r.optionalTimestamp("openedAt");
    s.openedBy = readMapCopy(r.find("openedBy"));
    s.eodMode = r.anyText("eodMode", QStringLiteral("manual"));
    s.scheduledEodAt = r.optionalTimestamp("scheduledEodAt");
    s.minutesUntilEod = r.optionalNumberTruncated("minutesUntilEod");
    s.pendingEodCompletion = r.exactlyTrue("pendingEodCompletion");
    s.operationsLocked = r.exactlyTrue("operationsLocked");
    s.autoEodLockedAt = r.optionalTimestamp("autoEodLockedAt");
    s.version = r.numberTruncated("version");
    return s;
}

// dayId stays empty, which is what makes toBusinessDay answer with the empty day.
BusinessDayStatusSnapshot BusinessDayStatusSnapshot::closed(const QString& businessId)
{
    BusinessDayStatusSnapshot s;
    s.businessId = businessId;
    s.status = QStringLiteral("closed");
    return s;
}

// A value that is not a map gives an empty result without recording a failure, so only the status
// separates "nothing sent" from "unreadable". Keys that trim to the same id share one entry: with
// "b1" and " b1 " the later one wins.
QMap<QString, BusinessDayStatusSnapshot> BusinessDayStatusSnapshot::mapFromDynamic(const Value& value, ReadStatus& status)
{
    QMap<QString, BusinessDayStatusSnapshot> out;
    const auto* map = value.if_object();
    if (!map)
        return out;
    for (const auto& item : *map) {
        const QString businessId = toQString(item.key()).trimmed();
        const auto* snapshot = item.value().if_object();
        if (businessId.isEmpty() || !snapshot)
            continue;
        ReadStatus::Scope scope(status, item.key());
        BusinessDayStatusSnapshot s = fromMap(*snapshot, status);
        // Entries already read are dropped too, so the caller never receives a partly filled map.
        if (!status.ok())
            return {};
        out.insert(businessId, std::move(s));
    }
    return out;
}

// The order of the tests decides: no day id, then pending or locked, then open. A snapshot with
// open and operationsLocked both true and an empty status therefore yields a "closing" day, not an
// open one.
BusinessDay BusinessDayStatusSnapshot::toBusinessDay(const BusinessDay& current) const
{
    if (dayId.isEmpty())
        return BusinessDay::empty();
    // Builds a day from the snapshot alone. Balances, notes and the summary keep their defaults
    // because a snapshot does not carry them, and defaultStatus counts only when the snapshot's
    // status is empty.
    const auto fresh = [&](const QString& defaultStatus, bool withLock) {
        BusinessDay d;
        d.id = dayId;
        d.businessId = businessId;
        d.businessDate = businessDate;
        d.openedAt = openedAt;
        d.openedBy = openedBy;
        d.eodMode = eodMode;
        d.scheduledEodAt = scheduledEodAt;
        if (withLock)
            d.autoEodLockedAt = autoEodLockedAt;
        d.status = status.isEmpty() ? defaultStatus : status;
        return d;
    };
    if (pendingEodCompletion || operationsLocked) {
        // For the same day the held record keeps its balances and notes, and only the gate's
        // fields are laid over it.
        if (current.id == dayId)
            return current.copyWithGateFields(status.isEmpty() ? QStringLiteral("closing") : status, eodMode, scheduledEodAt,
                                              autoEodLockedAt);
        return fresh(QStringLiteral("closing"), true);
    }
    if (open) {
        if (current.id == dayId)
            return current;
        return fresh(QStringLiteral("open"), false);
    }
    // The flags decide here, not the status text: with none of them set there is no active day.
    return BusinessDay::empty();
}

QString toString(BusinessDayScreenFlow flow)
{
    switch (flow) {
    case BusinessDayScreenFlow::combined: return QStringLiteral("BusinessDayScreenFlow.combined");
    case BusinessDayScreenFlow::startOfDay: return QStringLiteral("BusinessDayScreenFlow.startOfDay");
    case BusinessDayScreenFlow::endOfDay: return QStringLiteral("BusinessDayScreenFlow.endOfDay");
    }
    // Reached only for a value outside the enumerators. Leaving out a default case lets compilers
    // warn when a new enumerator is not handled.
    return {};
}
