// What the support desk's order sheet shows of one order, worked out apart from any widget: the
// business's rows (from the loaded business, else the order's sender), one row per product and
// deal with its unit price and option lines, and the payment summary. Amounts are whole currency
// units.
#pragma once

#include "app/models/tab_status.h"

#include <QtCore/QString>

#include <cstdint>
#include <vector>

struct Business;
struct Order;

namespace orders_by_business {

enum class InfoIcon { Shop, Location, Phone, Information };

struct InfoRow {
    InfoIcon icon = InfoIcon::Information;
    QString label;
    QString value;
    bool ownerPhone = false; // the value is looked up afterwards (empty until then)
};

// The business rows of an order; `loaded` is the business as the desk loaded it (none: the sender).
std::vector<InfoRow> businessInfoRows(const Order& order, const Business* loaded);
// The organisation code whose head's phone the sheet looks up; empty without a loaded business.
QString organisationCodeOf(const Business* loaded);

struct ItemRow {
    QString name;
    int64_t quantity = 1;
    int64_t unitPrice = 0;
    QString optionText; // lines joined by line breaks
    int64_t lineTotal() const { return quantity * unitPrice; }
};

std::vector<ItemRow> itemRows(const Order& order);

struct SummaryRow {
    QString label;
    QString value;
    bool isTotal = false;
    bool isDiscount = false;
};

std::vector<SummaryRow> paymentSummaryRows(const Order& order);

// The row of the business table for a loaded business.
ViewBusiness viewBusinessOf(const Business& business);

} // namespace orders_by_business
