// The customer-reach records: which channels the back end can use, the business's WhatsApp
// Business connection, named groups of customers, and campaigns sent to a group with one delivery
// per customer. Read leniently: a missing key takes its default, a nested value of the wrong kind
// reads as empty.
#pragma once

#include "app/base/json/json_fwd.h"

#include <QtCore/QDateTime>
#include <QtCore/QString>

#include <boost/json/object.hpp>

#include <cstdint>
#include <optional>
#include <vector>

struct CustomerReachChannelCapabilities {
    bool smsEnabled = false;
    bool smsConfigured = false;
    bool emailEnabled = false;
    bool whatsappApiConnected = false;

    static CustomerReachChannelCapabilities fromMap(const jsonio::Object& map);
    bool operator==(const CustomerReachChannelCapabilities&) const = default;
};

// The connection carries no access token: the back end keeps it.
struct WhatsAppBusinessStatus {
    bool connected = false;
    QString status = QStringLiteral("disconnected");
    QString displayPhone;
    QString displayName;
    QString phoneNumberId;
    QString wabaId;
    QString defaultTemplateName;
    QString defaultTemplateLanguage = QStringLiteral("en");

    static WhatsAppBusinessStatus fromMap(const jsonio::Object& map);
    static WhatsAppBusinessStatus disconnected() { return {}; }
    bool operator==(const WhatsAppBusinessStatus&) const = default;
};

struct CustomerReachBootstrap {
    CustomerReachChannelCapabilities capabilities;
    WhatsAppBusinessStatus whatsappStatus;

    static CustomerReachBootstrap fromMap(const jsonio::Object& map);
};

struct CustomerReachMember {
    QString id;
    QString name;
    QString phoneNo;

    static CustomerReachMember fromMap(const jsonio::Object& map);
    bool operator==(const CustomerReachMember&) const = default;
};

struct CustomerReachGroup {
    QString id;
    QString name;
    QString description;
    int64_t memberCount = 0;
    std::vector<CustomerReachMember> members;

    static CustomerReachGroup fromMap(const jsonio::Object& map);
    // The groups of a list reply: the data itself when it is a list, else its "records".
    static std::vector<CustomerReachGroup> listFrom(const jsonio::Value& data);
    bool operator==(const CustomerReachGroup&) const = default;
};

struct CustomerReachDelivery {
    QString id;
    QString customerName;
    QString phone;
    QString email;
    QString status;
    QString personalizedMessage;
    QString errorMessage;
    int64_t sortOrder = 0;

    static CustomerReachDelivery fromMap(const jsonio::Object& map);
    // Still to be sent by hand: "pending" or "opening".
    bool isWaiting() const;
    bool operator==(const CustomerReachDelivery&) const = default;
};

struct CustomerReachCampaign {
    QString id;
    QString businessId;
    QString groupId;
    QString title;
    QString messageHtml;
    QString messagePlain;
    QString imageUrl;
    QString channel;
    QString sendMode = QStringLiteral("now");
    std::optional<QDateTime> scheduledAt;
    QString status;
    QString whatsappTemplateName;
    QString whatsappTemplateLanguage = QStringLiteral("en");
    boost::json::object stats;
    std::vector<CustomerReachDelivery> deliveries;

    static CustomerReachCampaign fromMap(const jsonio::Object& map);
    // A campaign reply: {"campaign": {...}, "deliveries": [...]} (the outer list wins), or the
    // campaign itself.
    static CustomerReachCampaign fromReply(const jsonio::Object& data);

    // The counter under "total", "sent" or "failed" when it is a whole number; otherwise counted
    // from the deliveries.
    int64_t total() const;
    int64_t sentCount() const;
    int64_t failedCount() const;
    // "completed", "partial_failed", "failed" or "cancelled".
    bool isFinished() const;
};
