// The receipt builders of the printing subsystem: each builds one station's 80 mm receipt of an
// order and hands it to the station's printer (or the print dialog), as that station's settings
// say. They answer false only when the receipt could not be built or handed on; a print dialog
// the cashier cancelled or a printer that refused the job is reported by the delivery itself.
#pragma once

#include <qcoro/qcorotask.h>

struct Order;

class PrintDataUtil {
public:
    virtual ~PrintDataUtil() = default;
    virtual QCoro::Task<bool> generateReceiptForCustomer(Order order, bool showLoading) = 0;
    virtual QCoro::Task<bool> generateReceiptForKitchen(Order order, bool showLoading) = 0;
    virtual QCoro::Task<bool> generateReceiptForPackaging(Order order, bool showLoading) = 0;
    // The order's A4 invoice, handed to the print dialog (where it may be printed or saved as a
    // PDF); false only when it could not be built.
    virtual QCoro::Task<bool> shareOrDownloadOrder(Order order) = 0;
};
