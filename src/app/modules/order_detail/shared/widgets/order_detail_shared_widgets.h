// The blocks of an order's detail and the rules behind their figures: a line's quantity and
// amount (one unit of the line, its options included), the text under a line, and the rows of
// the order summary. Amounts are whole currency units written "Rs. " and the integer.
#pragma once

#include "app/base/number_format.h"
#include "app/models/order.h"

#include <QtCore/QString>

#include <vector>

class QWidget;
struct OptionItem;

struct OrderSummaryRow {
    QString objectName; // "summarySubTotal", …
    QString label;
    QString value;
    bool emphasize = false;
    friend bool operator==(const OrderSummaryRow&, const OrderSummaryRow&) = default;
};

// What the discount and loyalty block shows for the order.
struct OrderLoyaltyFigures {
    bool programEnabled = false;
    int64_t pointsEarned = 0;
    int64_t pointsRedeemed = 0; // from the ledger
    bool loading = false;
};

struct OrderDetailSharedWidgets {
    static int64_t productOrderLineDisplayQuantity(const Product& line);
    static int64_t productOrderLineDisplayQuantityDeal(const Deal& line);
    static int64_t productOrderLineUnitBasePrice(const Product& line);
    static int64_t productOrderLineTotalAmount(const Product& line);
    static QString selectedOptionBulletLine(const OptionItem& option, int64_t lineQuantity);
    static QString productBulletText(const Product& line);
    static QString amount(int64_t value) { return number_format::withCurrency(QString::number(value)); }

    // The summary's rows from "Sub Total" to "Total", in order; the service charge under
    // `serviceChargeLabel`.
    static std::vector<OrderSummaryRow> summaryRows(const Order& order, const QString& serviceChargeLabel,
                                                    const OrderLoyaltyFigures& loyalty);
    static std::vector<OrderSummaryRow> discountAndLoyaltyRows(const Cart& cart, const OrderLoyaltyFigures& loyalty);

    // ---- blocks ----
    static QWidget* productItem(const Product& line, QWidget* parent);
    static QWidget* dealItem(const Deal& line, QWidget* parent);
    static QWidget* removedLineItem(const jsonio::JsonMap& row, QWidget* parent);
    static QWidget* textBlock(const QString& text, const QString& objectName, QWidget* parent);
};
