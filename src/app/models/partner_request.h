// A restaurant owner's request to join the platform (a lead) with its statuses, and a
// complaint, suggestion or feedback message.
#pragma once

#include "app/base/json/json_fwd.h"
#include "app/models/address_info.h"
#include "app/models/order_parties.h"

#include <QtCore/QDateTime>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <vector>

struct PartnerRequest {
    QString id;
    QDateTime createdDate;
    QString status = QStringLiteral("new"); // written in lower case
    QString notes;
    std::vector<StatusLog> statusLogs;
    QString userName;
    QString contactNumber;
    QString alternativeNumber;
    QString restaurantName;
    QString businessType;
    QString restaurantDescription;
    AddressInfo addressInfo = AddressInfo::defaultAddress();

    static PartnerRequest empty();
    static PartnerRequest fromMap(const jsonio::Object& map, jsonio::ReadStatus& status);
    jsonio::Object toMap() const;
    QString toString() const;

    // Older requests kept "Business Type: X | City: Y" in their notes.
    bool isLegacyInquiryNote() const;
    QString resolvedBusinessType() const;
    QString resolvedCity() const;
    QString resolvedBusinessAddress() const { return addressInfo.address.trimmed(); }
    QString resolvedMessage() const { return restaurantDescription.trimmed(); }

    // Lead statuses (compared in lower case).
    static QString statusLabel(const QString& status);
    static QString statusColor(const QString& status);
    static QStringList allowedNextStatuses(const QString& status);
    // Neither completed nor rejected.
    static bool canChangeStatus(const QString& status);
};

struct ComplaintSuggestions {
    QString id;
    QDateTime createdDate;
    QString email;
    QString phoneNumber;
    QString type; // "SUGGESTIONS", "COMPLAINT", "FEEDBACK"
    QString comments;

    static ComplaintSuggestions empty();
    static ComplaintSuggestions fromMap(const jsonio::Object& map, jsonio::ReadStatus& status);
    jsonio::Object toMap() const;
    QString toString() const;
};
