// Prints the receipts a status change asks for, after the change has been applied. The caller
// hands over the receipt print option ids its status option carried; each recognised id becomes
// its station's receipt, strictly one after the other, and a receipt that fails is reported and
// skipped so the ones after it still print. The caller never hears of a failure: printing must
// not undo or hold up the status change it follows.
#pragma once

#include "app/base/json/json_map.h"

#include <QtCore/QString>

#include <any>
#include <memory>
#include <optional>
#include <vector>

#include <qcoro/qcorotask.h>

struct Business;
struct Order;
class PrintDataUtil;

class ReceiptPrintCoordinator {
public:
    static inline const QString kPrintPermission = QStringLiteral("ORDERS_PRINT_RECEIPT");
    static inline const QString kGenerateFailed = QStringLiteral("Failed to generate receipt. Please try again.");

    // The ids trimmed, blanks dropped, each kept once where it first appears; a print-on-deliver
    // answer of exactly true adds the delivered customer receipt when it is not there yet.
    static std::vector<QString> resolvePrintOptionIds(std::optional<bool> printOnDeliver, const std::vector<QString>& ids);

    // The print-on-deliver answer of the delivered confirmation: the boolean under
    // "printReceiptOnDeliver" when the dialog gave a map and that entry is a boolean; none when
    // the dialog gave nothing, the key is missing or holds anything else (text "true" included).
    static std::optional<bool> cpmPrintToggleFromResult(const std::optional<jsonio::JsonMap>& result);

    static bool canPrintReceipts(const Business& business);

    // Completes when every receipt is done; never fails. Nothing is shown (not even the loader)
    // when no id remains or the signed-in user may not print receipts in the default business.
    static QCoro::Task<> executeFromSignals(std::optional<bool> printOnDeliver, Order order, std::vector<QString> ids);

    // Builds and delivers the receipt of every recognised id in list order through `receipts`.
    static QCoro::Task<> generateReceiptIfApplicable(std::vector<QString> ids, Order order,
                                                     std::shared_ptr<::PrintDataUtil> receipts);
};
