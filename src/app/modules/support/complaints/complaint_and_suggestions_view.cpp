/*
 * Builds the complaints form page and runs its submission. page() takes the controller from the
 * route and describes the form as rows bound to the controller's fields. Two rows are built here
 * as custom widgets: the type chips, drawn again when selectedType changes, and the counter, which
 * follows the comments text. The submit button starts submit(), which waits for the controller's
 * answer and shows the thank-you dialog only on success. All the state lives in the controller,
 * which the callbacks share, so a widget can be rebuilt without losing what was typed or chosen.
 */
#include "app/modules/support/complaints/complaint_and_suggestions_view.h"

#include "app/core/constants/translation_keys.h"
#include "app/core/utils/phone_number_utils.h"
#include "app/custom_widgets/cards/card_parts.h"
#include "app/custom_widgets/cards/expansion_custom_radio_button.h"
#include "app/custom_widgets/dialogs/pop_dialog.h"
#include "app/custom_widgets/forms/kit_form.h"
#include "app/custom_widgets/forms/page_form.h"
#include "app/modules/support/complaints/complaint_and_suggestions_controller.h"
#include "app/theme/custom_font_style.h"
#include "framework/async.h"
#include "framework/region.h"
#include "framework/route_context.h"
#include "framework/ui_text.h"

#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QVBoxLayout>

namespace {

// The controller is taken by value, so the coroutine holds a share of it across the wait even if
// the page is closed meanwhile.
QCoro::Task<void> submit(std::shared_ptr<ComplaintAndSuggestionsController> c)
{
    auto sending = c->handleSubmitClick();
    // False ends the task here with the form still open and no dialog; this function says nothing
    // to the user in that case.
    if (!co_await std::move(sending))
        co_return;
    // "Continue" closes the form and tells the screen that opened it that feedback went out.
    std::weak_ptr<ComplaintAndSuggestionsController> weak = c;
    (void)PopDialog::successDialog(
        QStringLiteral("Thanks for your feedback, Your feedback has been submitted successfully"),
        [weak] {
            // The dialog holds only a weak pointer, so it does not keep the controller alive. If
            // the controller has gone by the time "Continue" is tapped, the tap navigates nowhere.
            if (auto controller = weak.lock())
                fw::spawnHeld(controller, &BaseController::handleBackClicked, QStringLiteral("feedback.close"),
                              std::any(fw::ArgMap{{QStringLiteral("result"), true}}));
        },
        TranslationKeys::textContinue());
}

// One chip per kind of message, in a bordered box under its heading; the selected one in the
// primary colour.
QWidget* typeChips(std::shared_ptr<ComplaintAndSuggestionsController> c, QWidget* parent)
{
    auto* box = new kitcards::ThemedCard(
        {.borderWidth = 1, .border = kit::formBorder(), .radius = customSizeScaler(10), .fill = kit::formSurface()}, parent);
    box->setObjectName(QStringLiteral("complaintTypesBox"));
    auto* column = new QVBoxLayout(box);
    const int pad = int(customSizeScaler(12));
    column->setContentsMargins(pad, pad, pad, pad);
    column->addWidget(kit::formCaption(QStringLiteral("Help us to Improve!"), box));
    // The builder runs again for each redraw, so it reads selectedType afresh and must not keep
    // pointers to chips of an earlier run.
    auto* chips = new fw::Region([c](QVBoxLayout* into) {
        auto* row = new QHBoxLayout;
        row->setSpacing(int(customSizeScaler(8)));
        for (const ComplaintType& type : ComplaintAndSuggestionsController::complaintTypes()) {
            const bool on = c->selectedType.value() == type;
            // The code is copied into the tap handler because `type` is only a loop reference. A
            // tap changes nothing on the chip itself: selectType goes to the controller, and the
            // highlight moves when the region is redrawn.
            auto* chip = new OptionChip({type.code, type.label, on}, QMargins(14, 8, 14, 8),
                                        [c, code = type.code] { c->selectType(code); });
            chip->setObjectName(QStringLiteral("complaintType_") + type.code);
            row->addWidget(chip);
        }
        // The trailing stretch takes the spare width, so the chips stay together at the left.
        row->addStretch(1);
        into->addLayout(row);
    }, box);
    // Without this watch a tap would still reach the controller, but the old chip would stay
    // highlighted.
    chips->watch(c->selectedType);
    column->addWidget(chips);
    return box;
}

// How much of the comments' room is taken, under the box at its right end.
QWidget* commentsCounter(std::shared_ptr<ComplaintAndSuggestionsController> c, QWidget* parent)
{
    auto* counter = new kitcards::CardText({}, 12, 400, kit::formMutedInk(), kitcards::CardText::Lines::OneLineElided, parent);
    counter->setObjectName(QStringLiteral("complaintCommentsCounter"));
    counter->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // size() counts UTF-16 units, so an emoji outside the basic plane adds 2 to the figure. An
    // empty box shows 0 before the slash.
    const auto show = [counter](const QString& typed) {
        counter->setText(QStringLiteral("%1/%2").arg(typed.size()).arg(ComplaintAndSuggestionsController::kMaxComments));
    };
    // Fills the label once from the current text, so a counter built over a field that already
    // holds text starts with the right figure.
    show(c->commentsField.text.value());
    // `show` holds a bare pointer to the label, so the subscription must not outlive it. The
    // shared pointer lets the destroyed handler own the subscription after this function returns.
    auto following = std::make_shared<fw::Subscription>(c->commentsField.text.subscribe(show));
    // The subscription ends with the label, which the form may build again.
    QObject::connect(counter, &QObject::destroyed, [following]() mutable { following.reset(); });
    return counter;
}

} // namespace

namespace complaint_and_suggestions_view {

QWidget* page(const fw::RouteContext& ctx)
{
    auto c = ctx.find<ComplaintAndSuggestionsController>();
    // The form gets a plain pointer to c->form, while the back handler holds a shared pointer to
    // the controller that owns it.
    kit::FormSetup f = kit::pageForm(
        QStringLiteral("complaintForm"), QStringLiteral("Complaint and Suggestions"),
        [c] { fw::spawnHeld(c, &BaseController::handleBackClicked, QStringLiteral("feedback.back"), std::any{}); }, &c->form);
    f.instruction = QStringLiteral("Share your complaints and suggestions to help us improve your experience!");

    kit::FormSection section;
    kit::FormRow phone = kit::phoneRow(c->phoneNumberField, QStringLiteral("complaintPhone"), QStringLiteral("Phone Number"),
                                       PhoneNumberUtils::getPlaceholder());
    phone.prefix = PhoneNumberUtils::phoneCodeText();
    // The permitted length comes from the same helper as the prefix and the placeholder, so the
    // three describe the same phone format.
    phone.maxLength = PhoneNumberUtils::getPhoneNumberLength();
    // The comments box carries its hint alone, no caption over it.
    kit::FormRow comments =
        kit::multiLineRow(c->commentsField, QStringLiteral("complaintComments"), QString(), QStringLiteral("Add your comments here"));
    // The same constant is the counter's right-hand figure, so the limit of the box and the limit
    // shown stay equal.
    comments.maxLength = ComplaintAndSuggestionsController::kMaxComments;
    section.rows = {kit::textRow(c->emailField, QStringLiteral("complaintEmail"), QStringLiteral("Email"),
                                 QStringLiteral("Enter Email")),
                    phone,
                    kit::customRow(QStringLiteral("complaintTypes"), [c](QWidget* parent) { return typeChips(c, parent); }),
                    comments,
                    kit::customRow(QStringLiteral("complaintCommentsCount"), [c](QWidget* parent) { return commentsCounter(c, parent); })};
    f.sections = {std::move(section)};
    // The tap handler cannot wait, so the coroutine is spawned. c->submitting goes with the action
    // to tie the button to the controller's sending state.
    f.primary = kit::FormAction{fw::text("textSubmit"), QStringLiteral("complaintSubmit"),
                                [c] { fw::spawn(submit(c), QStringLiteral("feedback.submit")); }, c->submitting, {}};
    return kit::form(std::move(f));
}

} // namespace complaint_and_suggestions_view
