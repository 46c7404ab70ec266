// One in-app notification as the back end pushes it over the realtime channel: sender,
// receivers, the navigation payload and action data.
#pragma once

#include "app/base/json/json_fwd.h"

#include <QtCore/QHashFunctions>
#include <QtCore/QString>

#include <vector>

struct AppNotification {
    struct Sender {
        QString id, phone, name, role;
        static Sender fromJson(const jsonio::Object& map, jsonio::ReadStatus& status);
        jsonio::Object toJson() const;
        QString toString() const;
    };

    struct Receiver {
        QString id, phone, name, role;
        QString businessId; // from "businessId", else "homeBusinessId", else "defaultBusinessId"
        static Receiver fromJson(const jsonio::Object& map, jsonio::ReadStatus& status);
        jsonio::Object toJson() const;
        QString toString() const;
        // Receivers are the same receiver when their ids are equal.
        friend bool operator==(const Receiver& a, const Receiver& b) { return a.id == b.id; }
    };
    struct Info {
        QString title, body, orderNo, businessId, type, targetActivity, parentTab, subTab;
        static Info fromJson(const jsonio::Object& map, jsonio::ReadStatus& status);
        jsonio::Object toJson() const;
        QString toString() const;
    };

    struct Meta {
        QString deepLink, imageUrl, clickAction;
        static Meta fromJson(const jsonio::Object& map, jsonio::ReadStatus& status);
        jsonio::Object toJson() const;
        QString toString() const;
    };

    QString id;
    QString title;
    QString description;
    QString type;
    QString status;
    QString timestamp; // ISO-8601 text
    QString priority;
    QString platform;
    QString environment;
    Sender sender;
    std::vector<Receiver> receivers;
    Info info;
    Meta meta;

    // Absent or null parts are empty; a value of the wrong kind records a failure.
    static AppNotification fromJson(const jsonio::Object& map, jsonio::ReadStatus& status);
    jsonio::Object toJson() const;
    QString toString() const;
    // Receivers with repeated ids dropped, the first one met kept.
    std::vector<Receiver> distinctReceivers() const;
};

inline size_t qHash(const AppNotification::Receiver& r, size_t seed = 0)
{
    return qHash(r.id, seed);
}
