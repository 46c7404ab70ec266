/*
 * Puts the questions and messages of the reservation screens in front of the user. The two
 * questions suspend their caller until the user has answered and turn anything but a clear answer
 * into none or false; the success message also waits for its dialog, while the error and the
 * refusal return at once. What a question needs is created per call, so no state passes from one
 * dialog to the next.
 */
#include "app/modules/reservations/shared/reservation_dialogs.h"

#include "app/custom_widgets/dialogs/kit_sheet.h"
#include "app/custom_widgets/dialogs/pop_dialog.h"
#include "app/custom_widgets/forms/kit_form.h"
#include "app/custom_widgets/toasts/snack_bar_helper.h"
#include "framework/form_field.h"
#include "framework/route_context.h"

#include <memory>

namespace reservation_dialogs {
namespace {

class ProgramDialogs final : public ReservationDialogs {
public:
    QCoro::Task<std::optional<QString>> askRejectReason() override
    {
        // Each opening starts with an empty reason and no error.
        auto reason = std::make_shared<fw::FormField>();
        kit::SheetSetup<QString> sheet;
        sheet.title = QStringLiteral("Rejection reason");
        sheet.names = QStringLiteral("rejectReasonSheet");
        sheet.dismissible = false;
        sheet.primaryText = QStringLiteral("Reject");
        sheet.busyText = QStringLiteral("Reject");
        sheet.secondaryText = QStringLiteral("Cancel");
        // The form row is given the field by reference, so the lambda keeps a share of `reason` to
        // hold the field alive along with the sheet.
        sheet.body = [reason](const fw::RouteContext&, QWidget* parent) {
            kit::FormSetup f;
            f.names = QStringLiteral("rejectReason");
            f.look = kit::FormLook::DialogBody;
            kit::FormSection main;
            main.subtitle = QStringLiteral(
                "Please provide a reason for rejecting this reservation. This helps the customer understand the decision.");
            main.rows = {kit::multiLineRow(*reason, QStringLiteral("rejectReasonField"), QString(),
                                           QStringLiteral("Enter reason for rejection (required)"))};
            f.sections = {main};
            return kit::form(std::move(f), parent);
        };
        // Text of spaces only, such as "   ", trims to empty: the error is set on the field and no
        // reason is handed over. Otherwise the trimmed text is the answer.
        sheet.primary = [reason]() -> QCoro::Task<std::optional<QString>> {
            const QString typed = reason->text.value().trimmed();
            if (typed.isEmpty()) {
                reason->error.set(QStringLiteral("Please enter a reason for rejection."));
                co_return std::nullopt;
            }
            co_return typed;
        };
        // Any change of the text clears the error.
        auto clearing = std::make_shared<fw::Subscription>(
            reason->text.subscribe([reason](const QString&) { reason->error.set(QString()); }));
        auto opened = kit::openSheet<QString>(std::move(sheet));
        fw::RouteOutcome<QString> outcome = co_await std::move(opened);
        // The callback holds a share of `reason` while listening to that field's own text, so the
        // listening is ended explicitly once the sheet has its outcome.
        clearing->cancel();
        // Closing without a reason gives none, which a caller can tell from an answer because an
        // accepted reason is never empty.
        if (!outcome.hasValue())
            co_return std::nullopt;
        co_return outcome.value;
    }

    QCoro::Task<void> success(QString message) override
    {
        const fw::DialogHandle handle = PopDialog::successDialog(
            message, [] {}, QStringLiteral("OK"));
        // An id of 0 is taken as no dialog to wait for, so the caller goes on at once.
        if (handle.id() == 0)
            co_return;
        auto waiting = handle.outcome<DialogChoice>();
        co_await std::move(waiting);
    }

    void error(QString message, QString title) override { PopDialog::errorDialog(message, title); }

    void refuse(QString message) override { SnackBarHelper::error(message); }

    QCoro::Task<bool> askModifyExisting(QString message) override
    {
        PopDialogOptions options;
        options.negativeButtonText = QStringLiteral("No");
        const fw::DialogHandle handle = PopDialog::infoDialog(
            message, [] {}, QStringLiteral("Yes, modify"), QStringLiteral("Existing reservation"), options);
        // With no dialog there was no consent, so the answer is no.
        if (handle.id() == 0)
            co_return false;
        auto waiting = handle.outcome<DialogChoice>();
        fw::RouteOutcome<DialogChoice> choice = co_await std::move(waiting);
        // `hasValue` is tested first, so a dialog closed without a choice counts as no, just like
        // the "No" button.
        co_return choice.hasValue() && choice.value == DialogChoice::Primary;
    }
};

} // namespace
} // namespace reservation_dialogs

std::shared_ptr<ReservationDialogs> reservationDialogs()
{
    return std::make_shared<reservation_dialogs::ProgramDialogs>();
}
