/*
 * Puts the question about a till sale in progress in front of the sign-out. thenSignOut looks for
 * a sale, asks through askHoldOrDiscard, holds the sale if told to, and then goes on or reports
 * that the user stays.
 */
#include "app/shell/frame/till_sale_at_sign_out.h"

#include "app/core/services/till_sale_port.h"
#include "app/custom_widgets/dialogs/pop_dialog.h"
#include "framework/async.h"
#include "framework/registry.h"

#include <memory>

namespace till_sale_at_sign_out {

QCoro::Task<std::optional<bool>> askHoldOrDiscard(QString message)
{
    // Starts empty and is shared with both button callbacks; a dialog closed without either button
    // leaves it empty, which is the no-answer result.
    auto answer = std::make_shared<std::optional<bool>>();
    PopDialogOptions options;
    options.negativeButtonText = TillSaleInProgress::kDiscardAnswer;
    options.onNegativeTap = [answer] { *answer = false; };
    auto handle = PopDialog::confirmationDialog(
        message, [answer] { *answer = true; }, TillSaleInProgress::kHoldAnswer, QStringLiteral("Confirmation"), options);
    auto closed = handle.result();
    co_await std::move(closed);
    co_return *answer;
}

void thenSignOut(std::function<void()> proceed, std::function<void()> onKept)
{
    const std::shared_ptr<TillSaleInProgress> till = fw::Registry::instance().find<TillSaleInProgress>();
    if (!till || !till->hasSaleInProgress()) {
        proceed();
        return;
    }
    fw::spawn(
        [till, proceed = std::move(proceed), onKept = std::move(onKept)]() -> QCoro::Task<void> {
            auto asking = askHoldOrDiscard(TillSaleInProgress::kHoldOrDiscardQuestion);
            const std::optional<bool> hold = co_await std::move(asking);
            bool goOn = hold.has_value();
            // Both tests are needed: a discard is a present optional holding false, so testing
            // hold alone would also hold a sale the cashier gave up. A discard keeps goOn true;
            // after a hold, its result decides.
            if (hold && *hold) {
                auto holding = till->holdCopyOfSaleInProgress();
                goOn = co_await std::move(holding);
            }
            if (goOn)
                proceed();
            else if (onKept)
                onKept();
        },
        QStringLiteral("sign-out.till-sale"));
}

} // namespace till_sale_at_sign_out
