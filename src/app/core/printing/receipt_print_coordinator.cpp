/*
 * Turns the option ids of a status change into receipts in two stages. executeFromSignals cleans
 * the ids, checks the permission, puts up the loader and fetches the receipt builder;
 * generateReceiptIfApplicable then awaits one builder call per recognised id. Failures are caught
 * at two levels, around each receipt and around the whole run, and both end in a log line and a
 * toast. The class keeps no state between runs: order, ids and builder travel as arguments.
 */
#include "app/core/printing/receipt_print_coordinator.h"

#include "app/base/json/json_fwd.h"
#include "app/base/json/json_read.h"
#include "app/core/navigation/role_based_permissions.h"
#include "app/core/printing/receipt_printing_port.h"
#include "app/core/printing/receipt_print_option_ids.h"
#include "app/core/session/business_context.h"
#include "app/models/business.h"
#include "app/models/order.h"
#include "framework/async.h"
#include "framework/feedback.h"
#include "framework/log.h"
#include "framework/ports.h"

#include <boost/json/object.hpp>
#include <boost/json/value.hpp>

#include <algorithm>
#include <exception>
#include <stdexcept>

namespace {

const QString kCoordinatorErrorTitle = QStringLiteral("Error");

} // namespace

// The linear search keeps the ids in list order, which is the print order later. With true, {" A
// ", "", "A"} becomes {"A", "CUSTOMER_FROM_DELIVERED"}. An answer of false or none only adds
// nothing: a delivered id already in the list stays.
std::vector<QString> ReceiptPrintCoordinator::resolvePrintOptionIds(std::optional<bool> printOnDeliver,
                                                                    const std::vector<QString>& ids)
{
    std::vector<QString> cleaned;
    for (const QString& raw : ids) {
        const QString id = raw.trimmed();
        if (!id.isEmpty() && std::find(cleaned.begin(), cleaned.end(), id) == cleaned.end())
            cleaned.push_back(id);
    }
    const QString delivered = ReceiptPrintOptionIds::optionId(ReceiptPrintOptionId::customerFromDelivered);
    if (printOnDeliver == true && std::find(cleaned.begin(), cleaned.end(), delivered) == cleaned.end())
        cleaned.push_back(delivered);
    return cleaned;
}

std::optional<bool> ReceiptPrintCoordinator::cpmPrintToggleFromResult(const std::optional<jsonio::JsonMap>& result)
{
    if (!result)
        return std::nullopt;
    // The type is tested before get_bool, which requires a value that already holds a boolean.
    const jsonio::Value* flag = jsonio::find(result->get(), "printReceiptOnDeliver");
    if (!flag || !flag->is_bool())
        return std::nullopt;
    return flag->get_bool();
}

bool ReceiptPrintCoordinator::canPrintReceipts(const Business& business)
{
    return RoleBasedPermissions::hasTaskPermission(kPrintPermission, business);
}

QCoro::Task<> ReceiptPrintCoordinator::executeFromSignals(std::optional<bool> printOnDeliver, Order order,
                                                          std::vector<QString> ids)
{
    std::vector<QString> cleaned = resolvePrintOptionIds(printOnDeliver, ids);
    if (cleaned.empty())
        co_return;
    // The permission is asked for the default business, not for one taken from the order, and
    // before the loader exists, so a user without it sees nothing flicker.
    if (!canPrintReceipts(BusinessContext::getDefaultBusiness()))
        co_return;

    // Lives in the coroutine's frame, so it spans all the receipts of the run and is released on
    // success and failure alike.
    fw::LoaderScope loader;
    std::exception_ptr failure;
    try {
        // A null builder is turned into a throw so that it takes the same log and toast path as
        // any other failure of the run.
        std::shared_ptr<PrintDataUtil> receipts = fw::pending<PrintDataUtil>();
        if (!receipts)
            throw std::runtime_error("no receipt builder is available");
        auto run = generateReceiptIfApplicable(std::move(cleaned), std::move(order), std::move(receipts));
        co_await std::move(run);
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        qCWarning(lcBusiness).noquote() << "ReceiptPrintCoordinator.executeFromSignals failed: " + fw::describeError(failure);
        fw::toastError(kGenerateFailed);
    }
}

// Ids, order and builder are owned by the coroutine's frame, so they stay valid across each wait
// whatever the caller does with its own copies.
QCoro::Task<> ReceiptPrintCoordinator::generateReceiptIfApplicable(std::vector<QString> ids, Order order,
                                                                   std::shared_ptr<PrintDataUtil> receipts)
{
    for (const QString& raw : ids) {
        // Trimmed again because this method can be called directly with ids that were not cleaned.
        // Duplicates are not dropped here: the same id twice prints two receipts.
        const QString id = raw.trimmed();
        if (id.isEmpty())
            continue;
        const std::optional<ReceiptPrintOptionId> option = ReceiptPrintOptionIds::fromOptionId(id);
        // An unknown id is logged at debug level and passed over without a toast; the ids after it
        // still print.
        if (!option) {
            qCDebug(lcBusiness).noquote() << "generateReceiptIfApplicable: unrecognized key \"" + id + "\"";
            continue;
        }
        // Each receipt is awaited before the next starts, and a failure of one (a false answer or
        // a throw) is reported on its own so the rest still print.
        QString error;
        // The builders take the order by value, so each gets a fresh copy and the original remains
        // for the next id. They are told not to show loading because executeFromSignals already
        // holds a loader around the run.
        try {
            Order copy = order;
            const ReceiptStation station = ReceiptPrintOptionIds::station(*option);
            auto run = station == ReceiptStation::kitchen ? receipts->generateReceiptForKitchen(std::move(copy), false)
                : station == ReceiptStation::packaging    ? receipts->generateReceiptForPackaging(std::move(copy), false)
                                                          : receipts->generateReceiptForCustomer(std::move(copy), false);
            if (!co_await std::move(run))
                error = QStringLiteral("the receipt was not produced");
        } catch (...) {
            error = fw::describeError(std::current_exception());
        }
        if (!error.isEmpty()) {
            qCWarning(lcBusiness).noquote() << "generateReceiptIfApplicable failed for " + id + ": " + error;
            fw::toastError(kGenerateFailed, kCoordinatorErrorTitle);
        }
    }
}
