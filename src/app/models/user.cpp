/*
 * Reads account maps into users, settles their status and business ids, and writes them back for
 * the back end or the device store. Reading fills the plain members first, then the allowed ids,
 * and only then the default business, which can fall back on those ids. The home business is no
 * member of its own: it is derived from the default and allowed ids, and its setter rewrites both.
 * The fingerprint record is simply read and written by its field list.
 */
#include "app/models/user.h"

#include "app/base/json/json_fields.h"
#include "app/base/json/json_read.h"
#include "app/base/json/json_write.h"
#include "framework/clock.h"

#include <boost/describe/class.hpp>

using namespace jsonio;

// The members read by the strict rules with the lenient timestamp (a kind it does not know gives
// now; only a bad date text fails); the status is then normalized. The business ids, the
// organisation's fields and the inactive marks have rules of their own, and the map is written
// with the home business among these members, so the writer stays explicit.
BOOST_DESCRIBE_STRUCT(User, (),
                      (id, createdDate, name, userId, email, linkedEmailId, imageUrl, phoneNo, pinCode, department, documents,
                       emergencyContact, status, loginMode, address, role, shiftCode, createdBy, firebaseToken,
                       defaultProfileType))
BOOST_DESCRIBE_STRUCT(FingerPrintInfo, (), (userId, phoneNumber))

namespace {

// Allowed business ids: the first rule that gives a list wins (see the header of User).
QStringList allowedIdsFrom(const Object& map)
{
    // A non-empty list here settles the matter even if its items are all null or blank; the result
    // is then empty, and neither the memberships nor the home business is consulted. Duplicates
    // stay.
    const Value* allowed = find(map, "allowedBusinessIds");
    if (allowed && allowed->is_array() && !allowed->get_array().empty()) {
        QStringList out;
        for (const Value& item : allowed->get_array()) {
            if (item.is_null())
                continue;
            const QString id = textForm(item).trimmed();
            if (!id.isEmpty())
                out.append(id);
        }
        return out;
    }
    // Merges the lists of all memberships, dropping repeats: [A, B] and [B, C] give A, B, C.
    // Unlike the list above, a result without ids falls through to the home business.
    const Value* memberships = find(map, "businessMemberships");
    if (memberships && memberships->is_array() && !memberships->get_array().empty()) {
        QStringList out;
        for (const Value& m : memberships->get_array()) {
            const auto* mo = m.if_object();
            const Value* ids = mo ? find(*mo, "allowedBusinessIds") : nullptr;
            if (!ids || !ids->is_array())
                continue;
            for (const Value& item : ids->get_array()) {
                if (item.is_null())
                    continue;
                const QString id = textForm(item).trimmed();
                if (!id.isEmpty() && !out.contains(id))
                    out.append(id);
            }
        }
        if (!out.isEmpty())
            return out;
    }
    const QString home = readTrimmedText(find(map, "homeBusinessId"));
    return home.isEmpty() ? QStringList() : QStringList{home};
}

} // namespace

// Trims and ignores case only to recognise the status: " Active " gives "01" and "06" gives "02",
// while an unknown " 03 " comes back with its spaces.
QString User::normalizeTeamStatus(const QString& status)
{
    if (status.isEmpty())
        return status;
    const QString t = status.trimmed();
    const QString lower = t.toLower();
    if (t == QLatin1String("01") || lower == QLatin1String("active"))
        return QStringLiteral("01");
    if (t == QLatin1String("02") || t == QLatin1String("06") || lower == QLatin1String("inactive")
        || lower == QLatin1String("disabled"))
        return QStringLiteral("02");
    return status;
}

User User::empty()
{
    User u;
    u.createdDate = fw::Clock::instance().now();
    return u;
}

User User::fromMap(const Object& map, ReadStatus& status)
{
    ObjectReader r(map, status);
    User u;
    readFields<TimestampRules>(r, u);
    u.status = normalizeTeamStatus(u.status);
    // Must come before the default business: with no default in the map and allowed ids [A, B], A
    // becomes the default. The raw home id is used only when there are no allowed ids.
    u.allowedBusinessIds = allowedIdsFrom(map);
    u.defaultBusinessId = r.trimmedText("defaultBusinessId");
    if (u.defaultBusinessId.isEmpty()) {
        if (!u.allowedBusinessIds.isEmpty())
            u.defaultBusinessId = u.allowedBusinessIds.first();
        else
            u.defaultBusinessId = r.anyText("homeBusinessId");
    }
    u.orgaCode = r.trimmedText("orgaCode");
    u.isOrgOwner = r.exactlyTrue("isOrgOwner");
    u.linkedBusinessName = r.anyText("linkedBusinessName");
    u.inactiveReason = r.anyText("inactiveReason");
    u.inactiveMarkedAt = r.optionalTimestamp("inactiveMarkedAt");
    u.inactiveMarkedBy = r.anyText("inactiveMarkedBy");
    u.lastSelectedShippingAddressId = r.anyText("lastSelectedShippingAddressId");
    return u;
}

// Trims the default id, so one made of spaces counts as missing and the first allowed id steps in;
// empty when there is neither.
QString User::homeBusinessId() const
{
    const QString d = defaultBusinessId.trimmed();
    if (!d.isEmpty())
        return d;
    return allowedBusinessIds.isEmpty() ? QString() : allowedBusinessIds.first();
}

// Replaces the whole allowed list: setting B on a user allowed [A, B] leaves [B], and a blank
// value clears both members.
void User::setHomeBusinessId(const QString& value)
{
    defaultBusinessId = value.trimmed();
    allowedBusinessIds = defaultBusinessId.isEmpty() ? QStringList() : QStringList{defaultBusinessId};
}

Object User::toMap() const
{
    const QString home = homeBusinessId();
    Object m;
    m["id"] = str(id);
    m["createdDate"] = timestampValue(createdDate);
    m["name"] = str(name);
    m["userId"] = str(userId);
    m["email"] = str(email);
    m["linkedEmailId"] = str(linkedEmailId);
    m["imageUrl"] = str(imageUrl);
    m["phoneNo"] = str(phoneNo);
    m["pinCode"] = str(pinCode);
    m["department"] = str(department);
    m["documents"] = textList(documents);
    m["emergencyContact"] = str(emergencyContact);
    m["status"] = str(status);
    m["loginMode"] = str(loginMode);
    m["address"] = str(address);
    m["role"] = str(role);
    m["shiftCode"] = str(shiftCode);
    m["homeBusinessId"] = str(home);
    m["createdBy"] = str(createdBy);
    m["firebaseToken"] = str(firebaseToken);
    m["defaultProfileType"] = str(defaultProfileType);
    m["defaultBusinessId"] = str(defaultBusinessId.isEmpty() ? home : defaultBusinessId);
    m["orgaCode"] = str(orgaCode);
    m["allowedBusinessIds"] = textList(allowedBusinessIds);
    m["isOrgOwner"] = isOrgOwner;
    m["inactiveReason"] = str(inactiveReason);
    // Written only when set, so a missing key stands for no recorded time.
    if (inactiveMarkedAt)
        m["inactiveMarkedAt"] = timestampValue(*inactiveMarkedAt);
    m["inactiveMarkedBy"] = str(inactiveMarkedBy);
    m["lastSelectedShippingAddressId"] = str(lastSelectedShippingAddressId);
    return m;
}

// Starts from the full map, so a secret added to toMap must be erased here too or it would reach
// the device store. stable_erase keeps the remaining keys in order.
Object User::toStoredMap() const
{
    Object m = toMap();
    m.stable_erase("pinCode");
    m.stable_erase("firebaseToken");
    return m;
}

QString User::emailAndPhone(const QString& dialCode) const
{
    // With dial code "+91", a phone holding just "+91" is left out beside an e-mail; without an
    // e-mail the phone is returned as it stands.
    if (!email.isEmpty() && !phoneNo.isEmpty()) {
        if (phoneNo == dialCode)
            return email;
        return email + QStringLiteral(" - ") + phoneNo;
    }
    if (email.isEmpty())
        return phoneNo;
    return email;
}

QString User::toString() const
{
    // The first call fills %1 to %9 and the second %10 to %14, so the arguments must follow the
    // marker order across both calls.
    return QStringLiteral("User{id: %1, name: %2, userId: %3, email: %4, phoneNo: %5, department: %6, "
                          "documents: [%7], status: %8, loginMode: %9, address: %10, role: %11, "
                          "shiftCode: %12, homeBusinessId: %13, createdBy: %14}")
        .arg(id, name, userId, email, phoneNo, department, documents.join(QStringLiteral(", ")), status, loginMode)
        .arg(address, role, shiftCode, homeBusinessId(), createdBy);
}

FingerPrintInfo FingerPrintInfo::fromMap(const Object& map, ReadStatus& status)
{
    return readRecordFields<StrictRules, FingerPrintInfo>(map, status);
}

Object FingerPrintInfo::toMap() const
{
    return writeFields(*this);
}

QString FingerPrintInfo::toString() const
{
    return QStringLiteral("FingerPrintInfo{userId: %1, phoneNumber: %2}").arg(userId, phoneNumber);
}

// Prefers the trimmed user id, so one made of spaces gives way to the trimmed phone number; empty
// when both are blank.
QString FingerPrintInfo::storedUserId() const
{
    const QString u = userId.trimmed();
    return u.isEmpty() ? phoneNumber.trimmed() : u;
}
