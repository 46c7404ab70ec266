// What the promo management screens show: their default tabs and one table row per code.
#pragma once

#include <QtCore/QString>

#include <cstdint>
#include <utility>
#include <vector>

struct PromoCode;

struct PromoTabData {
    QString code; // "00" all, "01" fixed, "02" percentage, "03" expired
    QString label;
    friend bool operator==(const PromoTabData&, const PromoTabData&) = default;
};

class PromoManageCore {
public:
    // Column key → text, in column order.
    using Row = std::vector<std::pair<QString, QString>>;
    // Promo id → its row, in list order; a repeated id keeps its first place and its last row.
    using Rows = std::vector<std::pair<QString, Row>>;

    static std::vector<PromoTabData> defaultTabs();
    static Rows buildTableRowMap(const std::vector<PromoCode>& promos);
    // A limit as shown: "Not Set" for the unlimited -1, else the number.
    static QString limitText(int64_t value);
};
