// The opening status of a business now, as a two-digit code with its label, and the codes.
#pragma once

#include "app/base/json/json_fwd.h"

#include <QtCore/QString>

struct BusinessTimingStatus {
    static inline const QString Open = QStringLiteral("01");
    static inline const QString Closed = QStringLiteral("02");
    static inline const QString ClosesSoon = QStringLiteral("03");
    static inline const QString ClosesAt = QStringLiteral("04"); // in the table only
    static inline const QString AboutToClose = QStringLiteral("05");

    QString id;
    QString lable; // the label, under the key "lable"

    static BusinessTimingStatus of(const QString& code) { return {code, labelFor(code)}; }
    // The label of a code in the current language ("Open", "Closed", "Closes soon", "Close at",
    // "About to close" in English); empty for another code.
    static QString labelFor(const QString& code);

    static BusinessTimingStatus fromMap(const jsonio::Object& map, jsonio::ReadStatus& status);
    jsonio::Object toMap() const;
    QString toString() const;
    bool isClosed() const { return id == Closed; }
    friend bool operator==(const BusinessTimingStatus&, const BusinessTimingStatus&) = default;
};
