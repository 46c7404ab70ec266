// The account record of every person the system knows, and the record that remembers whose
// account the fingerprint sign-in of this device belongs to.
#pragma once

#include "app/base/json/json_fwd.h"

#include <QtCore/QDateTime>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <optional>

struct User {
    QString id;
    QDateTime createdDate;
    QString name;
    QString userId;
    QString email;
    QString linkedEmailId;
    QString imageUrl;
    QString phoneNo;
    QString pinCode;
    QString department;
    QStringList documents;
    QString emergencyContact;
    QString status; // "01" active, "02" inactive, else as read
    QString loginMode;
    QString address;
    QString role;
    QString shiftCode;
    QString createdBy;
    QString firebaseToken;
    QString defaultProfileType;
    QString defaultBusinessId;
    QString orgaCode;
    QStringList allowedBusinessIds;
    bool isOrgOwner = false;
    QString linkedBusinessName; // read, never written
    QString inactiveReason;
    std::optional<QDateTime> inactiveMarkedAt;
    QString inactiveMarkedBy;
    QString lastSelectedShippingAddressId;

    // The blank user, created now (UTC).
    static User empty();
    // Reads the map; "tokens" is never read. A text key holding another kind, a non-text
    // document or a date text that does not parse records a failure.
    static User fromMap(const jsonio::Object& map, jsonio::ReadStatus& status);
    // The full map, as the back end's user calls take it (PIN and push token included).
    jsonio::Object toMap() const;
    // The form kept in the device's "LoggedInUser" record: toMap without "pinCode" and
    // "firebaseToken", so neither secret rests in the local store.
    jsonio::Object toStoredMap() const;

    QString homeBusinessId() const;
    void setHomeBusinessId(const QString& value);
    // "e-mail - phone", the e-mail alone when the phone holds only `dialCode`, else the one
    // that is set.
    QString emailAndPhone(const QString& dialCode) const;
    // Debug text; never shows the PIN or the push token.
    QString toString() const;

    // Team status as stored: "01", "02", or the text as read.
    static QString normalizeTeamStatus(const QString& status);
};

struct FingerPrintInfo {
    QString userId;
    QString phoneNumber;

    static FingerPrintInfo fromMap(const jsonio::Object& map, jsonio::ReadStatus& status);
    jsonio::Object toMap() const;
    QString toString() const;
    QString storedUserId() const;
};
