// The documents made from an order: the three 80 mm roll receipts (customer, kitchen, packaging)
// and the shared pieces the A4 invoice reuses. Each builder returns a layout document; measuring
// and writing it to PDF is the caller's step (off the UI thread, see pdf_writer.h).
#pragma once

#include "app/core/printing/print_layout.h"
#include "app/models/order.h"
#include "app/models/unit.h"

#include <QtCore/QString>

#include <vector>

namespace printing {

enum class ReceiptKind { Customer, Kitchen, Packaging };

// What a receipt takes from the business the order belongs to. It is the order's own business,
// never the session's default one: a reprint of business B's order while A is selected must show
// B's address and B's service-charge name.
struct ReceiptBusiness {
    QString address;
    QString phoneNo;
    QString serviceChargeName; // the business's service-charge name, as configured
    std::vector<Unit> units;   // for the sub-unit names of deal items

    // Address and phone number from the order's sender; the rest given by the caller.
    static ReceiptBusiness fromOrder(const Order& order, QString serviceChargeName, std::vector<Unit> units = {});
    // As above, with the service-charge name configured for the order's business (found by the
    // sender's id among the signed-in user's businesses). A business not known here gives the
    // general label, never the selected business's name.
    static ReceiptBusiness ofOrder(const Order& order, std::vector<Unit> units = {});
};

// One printed line of a receipt: a cart line as it is charged. A product sold in several variants
// gives one line per variant with a quantity; its options follow it as lines of their own.
struct ReceiptLine {
    QString name;
    int64_t rate = 0;
    int64_t qty = 0;
    int64_t amount = 0;
    bool isOption = false;
    QString kitchenDetail; // the "    >> " lines of the kitchen and packaging receipts
};

class PrintDataUtil {
public:
    static inline const QColor dividerColor{0xD3, 0xD3, 0xD3};
    static inline const QColor textColorWhite{0xFF, 0xFF, 0xFF};
    // The fixed label before the order number on the customer receipt.
    static inline const QString kOrderNumberLabel = QStringLiteral("Order No: ");

    static Document customerReceipt(const Order& order, const ReceiptBusiness& business);
    static Document kitchenReceipt(const Order& order, const ReceiptBusiness& business);
    static Document packagingReceipt(const Order& order, const ReceiptBusiness& business);
    static Document receipt(ReceiptKind kind, const Order& order, const ReceiptBusiness& business);

    // "receipt_42", "kitchen_receipt_-1": the job and file name of a receipt.
    static QString receiptFileName(ReceiptKind kind, int64_t serialNo);

    // The printed lines of the cart: products (and their option lines), then deals; their amounts
    // add up to the cart's products total.
    static std::vector<ReceiptLine> receiptLines(const Order& order, const std::vector<Unit>& units = {});

    // "POS (Take Away)": the order's kind and how it is served, as the tickets name them.
    static QString orderTypeText(const Order& order);
    // The table a dine-in order is served at, as the till named it when it bound the table;
    // empty for an order at no table.
    static QString tableText(const Order& order);

    static QString receiptLineNameWithModificationTag(const QString& name, const QString& tag);
    static std::vector<Block> receiptRemovedLineRows(const Order& order);
    static QString serviceChargeLineLabel(const ReceiptBusiness& business);
    static QString serviceChargeAmountText(const Order& order, bool withCurrency = true);
    // A cell of figures: one line whatever its length, set smaller when it would not fit, so an
    // amount is never split over two lines or cut short.
    static Cell amountCell(const QString& text, TextStyle style, Align align);
    static Row buildSummaryRow(const QString& label, const QString& value, double spacing, bool isBold = false);
    // "120 (16%)": the cart's tax amount and the rate of the order's payment method (-1 counts as 0).
    static QString taxText(const Order& order);
    // Whether the order shows its initial (partial) payment.
    static bool showsInitialPayment(const Order& order);
};

} // namespace printing
