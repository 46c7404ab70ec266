/*
 * Builds the app's standard message dialogs on one base. Most functions fill a
 * PopDialogBodyContent with texts, fallbacks and button actions and pass it to openBody(), which
 * builds it once the dialog's handle exists; showBaseDialog() then wraps the body in a frame and
 * opens it on the root navigator. The expandable error brings its own body and goes to
 * showBaseDialog() directly. The buttons close through that handle with a DialogChoice, and
 * closeThen() and runThenClose() differ in whether the caller's callback runs after or before the
 * closing.
 */
#include "app/custom_widgets/dialogs/pop_dialog.h"

#include "app/core/constants/translation_keys.h"
#include "app/custom_widgets/dialogs/dialog_observers.h"
#include "app/custom_widgets/dialogs/dialog_parts.h"
#include "framework/async.h"
#include "framework/navigator.h"
#include "framework/ui_text.h"

namespace pop_dialog {

// Only an empty text is replaced; a text of spaces counts as given and is shown.
QString orDefault(const QString& text, const QString& fallback)
{
    return text.isEmpty() ? fallback : text;
}

// A button action: close this dialog with `choice`, then run `then` when there is one.
std::function<void()> closeThen(const fw::DialogHandle& handle, DialogChoice choice, std::function<void()> then)
{
    // The action owns copies of the handle and the callback, as it is called long after this
    // function has returned.
    return [handle, choice, then = std::move(then)] {
        const auto run = then; // the dialog's widgets go with it; keep the callback in hand
        // Closed before the callback runs, so a dialog or page the callback opens comes after this
        // one has been told to close.
        handle.close(choice);
        // The callback is optional, and calling an empty std::function throws.
        if (run)
            run();
    };
}

// Opens a named dialog whose body content is built once the handle is known.
fw::DialogHandle openBody(const QString& name, bool dismissible, PopDialogVariant accent,
                          std::function<PopDialogBodyContent(const fw::DialogHandle&)> build)
{
    // The body is built inside the page factory because its buttons need ctx.dialog(), which is
    // available only there.
    return PopDialog::showBaseDialog(
        dismissible,
        [build = std::move(build)](const fw::RouteContext& ctx) -> QWidget* {
            return new PopDialogBody(build(ctx.dialog()), ctx.dialog());
        },
        accent, name);
}

// A button action that runs `first` while the dialog is still open, then closes it with `choice`
// (by its handle, so a page that `first` opened stays).
std::function<void()> runThenClose(const fw::DialogHandle& handle, DialogChoice choice, std::function<void()> first)
{
    // The reverse order of closeThen(). Without a callback it simply closes.
    return [handle, choice, first = std::move(first)] {
        const auto run = first;
        if (run)
            run();
        handle.close(choice);
    };
}

} // namespace pop_dialog

fw::DialogHandle PopDialog::showBaseDialog(bool barrierDismissible, fw::PageFactory content,
                                           std::optional<PopDialogVariant> accentVariant, const QString& name,
                                           PopDialogMotion motion, PopDialogShape shape)
{
    using namespace pop_dialog; // here only: a unity build shares the file scope
    fw::PopupOptions options;
    options.kind = fw::RouteKind::Dialog;
    options.placement = fw::Placement::Center;
    options.barrierDismissible = barrierDismissible;
    // A shape without its own opacity gets the observer's usual barrier.
    options.barrierColor = DialogObserver::barrierColor(shape.barrierOpacity.value_or(DialogObserver::kBarrierOpacity));
    options.barrierLabel = shape.barrierLabel;
    // The fallback is for the route only. The frame below tests the name as it was passed, so an
    // unnamed dialog gets no object name.
    options.name = name.isEmpty() ? QStringLiteral("/dialog") : name;
    return dialog_parts::openRootDialog(
        [content = std::move(content), accentVariant, name, motion, shape](const fw::RouteContext& ctx) -> QWidget* {
            auto* frame = new PopDialogFrame(content ? content(ctx) : nullptr, accentVariant);
            // The motion is set here and not by the caller, as it needs the handle of the dialog
            // being opened.
            frame->setMotion(motion, ctx.dialog());
            frame->setShape(shape);
            // The object name is derived from the route: "/confirmation" becomes
            // "confirmationDialog". A name without the leading slash sets none.
            if (name.startsWith(QLatin1Char('/')))
                frame->setObjectName(name.mid(1) + QStringLiteral("Dialog"));
            return frame;
        },
        std::move(options));
}

fw::DialogHandle PopDialog::confirmationDialog(const QString& message, std::function<void()> onPositive,
                                               const QString& positiveText, const QString& title, PopDialogOptions options)
{
    using namespace pop_dialog;
    // Settled before the dialog opens, because the label as shown, fallback included, decides
    // whether the question counts as destructive.
    const QString primary = orDefault(positiveText, TranslationKeys::textOk());
    const bool destructive = isDestructiveLabel(primary);
    // A destructive question gets the error accent and cannot be dismissed by a tap on the
    // barrier, so it takes a button to answer it; other questions can be tapped away. The builder
    // captures by copy, so the texts passed by reference need not outlive this call.
    return openBody(QStringLiteral("/confirmation"), !destructive,
                    destructive ? PopDialogVariant::Error : PopDialogVariant::Confirmation, [=](const fw::DialogHandle& handle) {
                        PopDialogBodyContent body;
                        body.variant = PopDialogVariant::Confirmation; // the tile stays amber even when destructive
                        body.title = orDefault(title, TranslationKeys::textConfirmation());
                        body.message = orDefault(message, TranslationKeys::textConfirmation());
                        body.primaryText = primary;
                        body.secondaryText = orDefault(options.negativeButtonText, TranslationKeys::textBtnCancel());
                        body.messageLines = 4;
                        body.showSecondary = true;
                        body.destructive = destructive;
                        body.primaryAction = closeThen(handle, DialogChoice::Primary, onPositive);
                        body.secondaryAction = closeThen(handle, DialogChoice::Secondary, options.onNegativeTap);
                        return body;
                    });
}

// The barrier does not dismiss this dialog, so onPositive is not skipped by a stray tap outside.
fw::DialogHandle PopDialog::successDialog(const QString& message, std::function<void()> onPositive, const QString& positiveText,
                                          PopDialogOptions options)
{
    using namespace pop_dialog;
    return openBody(QStringLiteral("/success"), false, PopDialogVariant::Success, [=](const fw::DialogHandle& handle) {
        PopDialogBodyContent body;
        body.variant = PopDialogVariant::Success;
        body.title = orDefault(options.title, TranslationKeys::textSuccess());
        body.message = orDefault(message, TranslationKeys::textSuccess());
        body.primaryText = orDefault(positiveText, TranslationKeys::textOk());
        body.secondaryText = orDefault(options.negativeButtonText, TranslationKeys::textBtnCancel());
        body.messageLines = 4;
        // The second button appears only when there is something for it to do; a negative text
        // without a callback is not enough.
        body.showSecondary = static_cast<bool>(options.onNegativeTap);
        body.primaryAction = closeThen(handle, DialogChoice::Primary, onPositive);
        body.secondaryAction = closeThen(handle, DialogChoice::Secondary, options.onNegativeTap);
        return body;
    });
}

// A notice with a single button that can also be dismissed by the barrier. The callback is
// attached to the button alone.
fw::DialogHandle PopDialog::errorDialog(const QString& message, const QString& title, PopDialogOptions options)
{
    using namespace pop_dialog;
    return openBody(QStringLiteral("/error"), true, PopDialogVariant::Error, [=](const fw::DialogHandle& handle) {
        PopDialogBodyContent body;
        body.variant = PopDialogVariant::Error;
        body.title = orDefault(title, TranslationKeys::textError());
        body.message = orDefault(message, TranslationKeys::textError());
        // The one button carries the negative text and runs the negative callback.
        body.primaryText = orDefault(options.negativeButtonText, TranslationKeys::textOk());
        body.messageLines = 4;
        // The choice reported is Primary although the negative callback runs, as this is the
        // dialog's only button. A caller that reads the choice must not expect Secondary here.
        body.primaryAction = closeThen(handle, DialogChoice::Primary, options.onNegativeTap);
        return body;
    });
}

// Does not use openBody(), since the details need a different body widget. Its button has no
// callback and only closes.
fw::DialogHandle PopDialog::errorDialogExpandable(const QString& message, const QStringList& details, const QString& title)
{
    using namespace pop_dialog;
    return showBaseDialog(
        true,
        [=](const fw::RouteContext& ctx) -> QWidget* {
            return new ExpandableErrorBody(orDefault(title, TranslationKeys::textError()),
                                           orDefault(message, TranslationKeys::textError()), details, TranslationKeys::textOk(),
                                           closeThen(ctx.dialog(), DialogChoice::Primary, {}), ctx.dialog());
        },
        PopDialogVariant::Error, QStringLiteral("/errorDetails"));
}

fw::DialogHandle PopDialog::infoDialog(const QString& message, std::function<void()> onPositive, const QString& positiveText,
                                       const QString& title, PopDialogOptions options)
{
    using namespace pop_dialog;
    // The English table has no "Information" key, so the key itself is the text.
    const QString information = fw::text("Information");
    // The positive text decides the form of the dialog. With "Open" there are two buttons, "Open"
    // and the negative one. Without it there is one button, which carries the negative text and
    // runs onNegativeTap; onPositive is then not used, even if it was given.
    const bool hasPositive = !positiveText.isEmpty();
    return openBody(QStringLiteral("/information"), true, PopDialogVariant::Info, [=](const fw::DialogHandle& handle) {
        PopDialogBodyContent body;
        body.variant = PopDialogVariant::Info;
        body.title = orDefault(title, information);
        body.message = orDefault(message, information);
        // With a single button the negative text moves to the primary place, or "OK" from the
        // translations when there is none.
        body.primaryText = hasPositive ? positiveText : orDefault(options.negativeButtonText, TranslationKeys::textOk());
        body.secondaryText = orDefault(options.negativeButtonText, TranslationKeys::textOk());
        body.messageLines = 5;
        body.showSecondary = hasPositive;
        // Its positive callback runs while it is still open; it closes afterwards.
        body.primaryAction = hasPositive ? runThenClose(handle, DialogChoice::Primary, onPositive)
                                         : closeThen(handle, DialogChoice::Primary, options.onNegativeTap);
        body.secondaryAction = closeThen(handle, DialogChoice::Secondary, options.onNegativeTap);
        return body;
    });
}

// Title, message and positive text are shown as passed, with no fallback, so the caller must
// supply all three.
fw::DialogHandle PopDialog::logoutDialog(const QString& message, std::function<void()> onPositive, const QString& positiveText,
                                         const QString& title, LogoutDialogOptions options)
{
    using namespace pop_dialog;
    return openBody(QStringLiteral("/logout"), true, PopDialogVariant::Logout, [=](const fw::DialogHandle& handle) {
        PopDialogBodyContent body;
        body.variant = PopDialogVariant::Logout;
        body.title = title;
        body.message = message;
        body.primaryText = positiveText;
        // Unlike orDefault(), this replaces only an option that was not set; one set to an empty
        // text stays empty.
        body.secondaryText = options.negativeButtonText.value_or(TranslationKeys::textCancel());
        body.messageLines = 4;
        body.showSecondary = true;
        // Set for every logout, whatever the label says, and the barrier still dismisses the
        // dialog, unlike a destructive confirmation.
        body.destructive = true;
        body.primaryAction = closeThen(handle, DialogChoice::Primary, onPositive);
        body.secondaryAction = closeThen(handle, DialogChoice::Secondary, options.onNegativeTap);
        return body;
    });
}

// Uses confirmationDialog() with default options: the second button has the standard cancel text
// and no callback, so declining only closes the dialog. onAddProduct runs after the dialog was
// closed.
fw::DialogHandle PopDialog::showNoProductAvailableDialog(std::function<void()> onAddProduct)
{
    using namespace pop_dialog;
    // Fixed English texts, as the product pages show them.
    return confirmationDialog(QStringLiteral("We have not found any product, Add your first product?"), std::move(onAddProduct),
                              QStringLiteral("Yes, Add"), TranslationKeys::textConfirmation());
}
