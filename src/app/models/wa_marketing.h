// The records of the back end's WhatsApp marketing area. Read leniently: a missing or null key
// takes its default.
#pragma once

#include "app/base/json/json_fwd.h"

#include <QtCore/QByteArray>
#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <cstdint>
#include <vector>

// A message template. Meta delivers a business-started message only with an approved one, so a
// template is drafted, submitted and then waits for Meta's decision.
struct WaTemplate {
    QString id;
    QString name;
    QString language = QStringLiteral("en");
    QString category = QStringLiteral("MARKETING");
    QString status = QStringLiteral("DRAFT");
    QString bodyText;

    // Only a draft or a rejected template can go to Meta for review.
    bool submittable() const { return status == QStringLiteral("DRAFT") || status == QStringLiteral("REJECTED"); }

    static WaTemplate fromMap(const jsonio::Object& map);
    // The templates of a list reply: the data itself when it is a list, else its "records"; any
    // other shape reads as none.
    static std::vector<WaTemplate> listFrom(const jsonio::Value& data);
    bool operator==(const WaTemplate&) const = default;
};

// The business's WhatsApp Business number as the back end reports it. It never carries the
// access token.
struct WaConnectionStatus {
    bool connected = false;
    QString displayPhone;
    QString displayName;
    QString phoneNumberId;
    QString wabaId;
    QString defaultTemplateName;
    QString lastError;

    static WaConnectionStatus fromMap(const jsonio::Object& map);
    bool operator==(const WaConnectionStatus&) const = default;
};

struct WaMarketingCounts {
    int64_t contacts = 0;
    int64_t openConversations = 0;
    int64_t campaigns = 0;
    int64_t templates = 0;
    int64_t optedIn = 0;

    static WaMarketingCounts fromMap(const jsonio::Object& map);
    bool operator==(const WaMarketingCounts&) const = default;
};

// What connecting through Meta's one-click sign-up needs; the ids come from the back end only.
struct WaEmbeddedSignupConfig {
    bool enabled = false;
    QString appId;
    QString configId;
    QString graphVersion = QStringLiteral("v21.0");

    static WaEmbeddedSignupConfig fromMap(const jsonio::Object& map);
    bool operator==(const WaEmbeddedSignupConfig&) const = default;
};

struct WaMarketingBootstrap {
    WaConnectionStatus whatsappStatus;
    WaMarketingCounts counts;
    WaEmbeddedSignupConfig embeddedSignup;

    static WaMarketingBootstrap fromMap(const jsonio::Object& map);
    bool operator==(const WaMarketingBootstrap&) const = default;
};

struct WaAnalyticsOverview {
    int64_t messagesToday = 0;

    static WaAnalyticsOverview fromMap(const jsonio::Object& map);
    bool operator==(const WaAnalyticsOverview&) const = default;
};

// One inbox thread with a customer.
struct WaConversation {
    QString id;
    QString phone;
    QString contactName;
    QString lastMessagePreview;
    int64_t unreadCount = 0;
    // The customer wrote within the last 24 hours, so a free-form reply may go out.
    bool sessionOpen = false;

    // The name, or the phone of a customer without one.
    QString title() const { return contactName.isEmpty() ? phone : contactName; }

    static WaConversation fromMap(const jsonio::Object& map);
    static std::vector<WaConversation> listFrom(const jsonio::Value& data);
    bool operator==(const WaConversation&) const = default;
};

// One message of a thread; a note is the team's own and never reaches the customer.
struct WaMessage {
    QString id;
    QString direction = QStringLiteral("outbound");
    QString type = QStringLiteral("text");
    QString body;
    QString status = QStringLiteral("sent");
    bool isNote = false;

    bool outbound() const { return direction == QStringLiteral("outbound"); }
    // The text, or the kind in brackets for a message without one (a picture).
    QString shownText() const { return body.isEmpty() ? QStringLiteral("[%1]").arg(type) : body; }

    static WaMessage fromMap(const jsonio::Object& map);
    static std::vector<WaMessage> listFrom(const jsonio::Value& data);
    bool operator==(const WaMessage&) const = default;
};

struct WaContact {
    QString id;
    QString phone;
    QString name;
    QStringList tags;
    bool optIn = true;

    static WaContact fromMap(const jsonio::Object& map);
    static std::vector<WaContact> listFrom(const jsonio::Value& data);
    bool operator==(const WaContact&) const = default;
};

struct WaSegment {
    QString id;
    QString name;
    int64_t contactCount = 0;

    static WaSegment fromMap(const jsonio::Object& map);
    static std::vector<WaSegment> listFrom(const jsonio::Value& data);
    bool operator==(const WaSegment&) const = default;
};

struct WaCampaignStats {
    int64_t total = 0;
    int64_t sent = 0;
    int64_t delivered = 0;
    int64_t read = 0;
    int64_t failed = 0;
    int64_t replied = 0;

    static WaCampaignStats fromMap(const jsonio::Object& map);
    bool operator==(const WaCampaignStats&) const = default;
};

struct WaCampaign {
    QString id;
    QString title;
    QString templateName;
    QString status = QStringLiteral("draft");
    WaCampaignStats stats;

    // Still on its way, so it can be stopped.
    bool cancellable() const
    {
        return status == QStringLiteral("queued") || status == QStringLiteral("sending") || status == QStringLiteral("scheduled");
    }

    static WaCampaign fromMap(const jsonio::Object& map);
    static std::vector<WaCampaign> listFrom(const jsonio::Value& data);
    bool operator==(const WaCampaign&) const = default;
};

// A keyword automation flow; its steps are kept as the back end sent them (one JSON text each).
struct WaFlow {
    QString id;
    QString name;
    QString trigger = QStringLiteral("keyword");
    QString triggerValue;
    bool active = false;
    QList<QByteArray> nodes;

    static WaFlow fromMap(const jsonio::Object& map);
    static std::vector<WaFlow> listFrom(const jsonio::Value& data);
    bool operator==(const WaFlow&) const = default;
};
