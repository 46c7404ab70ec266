// The receipt builders the point of sale and the order screens call: each lays out one station's
// roll receipt of the order, renders it to PDF off the UI thread and hands it to that station's
// delivery (its own printer or the print dialog), for the business the order belongs to.
#pragma once

#include "app/core/printing/receipt_printing_port.h"

#include <memory>

class ReceiptDelivery;

class OrderReceiptPrinter final : public PrintDataUtil {
public:
    explicit OrderReceiptPrinter(std::shared_ptr<ReceiptDelivery> delivery);

    QCoro::Task<bool> generateReceiptForCustomer(Order order, bool showLoading) override;
    QCoro::Task<bool> generateReceiptForKitchen(Order order, bool showLoading) override;
    QCoro::Task<bool> generateReceiptForPackaging(Order order, bool showLoading) override;
    QCoro::Task<bool> shareOrDownloadOrder(Order order) override;

private:
    std::shared_ptr<ReceiptDelivery> m_delivery;
};
