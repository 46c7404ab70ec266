// The A4 invoice of an order: letterhead and line table on every page, 25 lines to a page, the
// removed lines and the totals on the last page only.
#pragma once

#include "app/core/printing/print_data_util.h"

namespace printing {

class OrderInvoice {
public:
    static constexpr int kLinesPerPage = 25;
    // 25 rows of 25 points under the letterhead do not fit inside A4's 2 cm margins; at 20 points
    // a full page of lines fits, and the totals of a full last page flow onto a sheet of their own
    // under a repeated letterhead.
    static constexpr double kLineRowHeight = 20;
    static inline const QColor headerColor{0xFF, 0x00, 0x00};

    // At least one page: an order without lines still gets its letterhead and its totals.
    static int pageCount(int lineCount);
    static Document build(const Order& order, const ReceiptBusiness& business, const QImage& logo);
    static QString jobName(const Order& order) { return QStringLiteral("invoice_") + QString::number(order.serialNo); }
    static QImage loadLogo();
};

} // namespace printing
