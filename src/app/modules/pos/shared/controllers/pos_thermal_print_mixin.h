// Printing the receipts of the order in progress from the point of sale: the guest (customer),
// kitchen and packaging receipts, on demand from the three buttons of the order panel.
//
// The receipts themselves are built and delivered by the printing subsystem, reached through the
// PrintDataUtil port; this mixin holds who may print, when each button is enabled, the lock that
// keeps a delivered or refunded order from sending work to the kitchen again, and the guard that
// lets one print run at a time. A run always ends with the loader hidden and the guard released,
// whether the receipt printed, failed or threw, so the buttons never stay dead after a failure.
#pragma once

#include "app/core/printing/receipt_printing_port.h"
#include "app/core/services/receipt_printer_settings.h"
#include "framework/rx.h"

#include <QtCore/QString>

#include <cstdint>
#include <memory>

#include <qcoro/qcorotask.h>

struct Order;

// What the screen that hosts the print buttons supplies.
class PosThermalPrintHost {
public:
    virtual ~PosThermalPrintHost() = default;
    virtual Order& posCurrentOrder() = 0;
    virtual bool hasTaskPermission(const QString& taskId) const = 0;
    // The business's refusal text for the task, empty when it has none.
    virtual QString taskRefusalText(const QString& taskId) const = 0;
    // Brings the order's cart in line with what the cashier has chosen.
    virtual void preparePosOrderForThermalPrint() = 0;
    // Chosen products (quantity above 0) held outside the order's cart.
    virtual int64_t posPrintableItemsExtraCount() const = 0;
};

class PosThermalPrintMixin {
public:
    static inline const QString kPrintPermission = QStringLiteral("ORDERS_PRINT_RECEIPT");
    static inline const QString kPrintFailed = QStringLiteral("Failed to print receipt. Please try again.");

    PosThermalPrintMixin(PosThermalPrintHost& host, std::shared_ptr<PrintDataUtil> printer);
    ~PosThermalPrintMixin();
    PosThermalPrintMixin(const PosThermalPrintMixin&) = delete;
    PosThermalPrintMixin& operator=(const PosThermalPrintMixin&) = delete;

    fw::Rx<bool> isPrintingThermalReceipt{false};

    // Each completes when its run has ended and never fails.
    QCoro::Task<> printGuestThermalReceipt();
    QCoro::Task<> printKitchenThermalReceipt();
    QCoro::Task<> printPackagingThermalReceipt();

    bool canPrintThermalReceipt() const;
    bool canPrintGuestThermalReceipt() const;
    bool canPrintKitchenThermalReceipt() const;
    bool canPrintPackagingThermalReceipt() const;
    // A delivered or refunded order may still print its customer receipt, but sends nothing
    // more to the kitchen or packing.
    bool isPosOrderDeliveredForPrintLock() const;

private:
    bool posOrderHasPrintableItems() const;
    QCoro::Task<> executePosThermalReceiptPrint(ReceiptStation station);

    PosThermalPrintHost& m_host;
    std::shared_ptr<PrintDataUtil> m_printer;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};
