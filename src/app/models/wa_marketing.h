// The records of the back end's WhatsApp marketing area. Read leniently: a missing or null key
// takes its default.
#pragma once

#include "app/base/json/json_fwd.h"

#include <QtCore/QString>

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
