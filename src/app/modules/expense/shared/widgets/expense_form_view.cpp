/*
 * Builds the expense form as a description of sections and rows, which the kit then turns into
 * widgets. The fields and reactive values live in the mixin; the rows point at them, and presses
 * go back to it or to the callbacks of the setup. The tiles and the pictures are regions of their
 * own, redrawn from the mixin's current values when a value they watch changes. The closures keep
 * the raw mixin pointer, so the mixin must outlive the form.
 */
#include "app/modules/expense/shared/widgets/expense_form_view.h"

#include "app/custom_widgets/controls/choice_tiles.h"
#include "app/custom_widgets/forms/kit_form.h"
#include "app/custom_widgets/forms/page_form.h"
#include "app/custom_widgets/images/picture_strip.h"
#include "app/custom_widgets/pickers/custom_date_picker.h"
#include "app/core/utils/business_date_time.h"
#include "app/modules/expense/shared/expense_form_mixin.h"
#include "app/theme/theme_tokens.h"
#include "framework/async.h"
#include "framework/region.h"
#include "framework/ui_text.h"

#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QPushButton>

namespace expense_widgets {
namespace {

// The payment tiles of a paid expense: three equal tiles, each its glyph over its label, the
// chosen one marked; a settled expense shows its method and takes no press.
QWidget* expensePaymentTiles(ExpenseFormMixin* f, QWidget* parent)
{
    // The tiles are built anew on each redraw, so the builder reads the chosen method and the
    // editable state at that moment and keeps no state of its own.
    auto* box = new fw::Region(
        [f](QVBoxLayout* into) {
            auto* tiles = new kit::ChoiceTiles({{QStringLiteral("CASH"), QStringLiteral("\U0001F4B5"), fw::text("textPaymentDelivery")},
                                                {QStringLiteral("CREDIT_CARD"), QStringLiteral("\U0001F4B3"), fw::text("textPaymentCreditCard")},
                                                {QStringLiteral("BANK_TRANSFER"), QStringLiteral("\U0001F3E6"),
                                                 fw::text("textPaymentBankTransfer")}},
                                               QStringLiteral("expensePayment"), [f](const QString& key) { f->onPaymentMethodChosen(key); },
                                               into->parentWidget());
            tiles->setSelected(f->paymentMethodKey());
            tiles->setPressable(f->isFormEditable->value());
            into->addWidget(tiles);
        },
        parent);
    // Both values the builder reads are watched: without the first the mark would stay on the old
    // tile, without the second the tiles would keep taking presses after the form turned
    // read-only.
    box->watch(f->paymentMethodKey).watch(*f->isFormEditable);
    return box;
}

// The receipt pictures: at most three, each with its remove badge while the form is editable.
QWidget* expenseImages(ExpenseFormMixin* f, QWidget* parent)
{
    auto* region = new fw::Region(
        [f](QVBoxLayout* into) {
            kit::PictureStripSetup s;
            s.names = QStringLiteral("expenseImages");
            s.caption = fw::text("textAddProductImageTitle");
            s.addText = fw::text("textaddProductUpload");
            s.sources = f->expenseImageUrls();
            s.canAdd = f->canAddImage();
            // A read-only form hands the strip no add or remove callback. The check runs at each
            // redraw, which is why the region below watches isFormEditable as well as the picture
            // list.
            if (f->isFormEditable->value()) {
                s.onAdd = [f] { f->expenseFormHandleImageCapture(); };
                // Removing is a coroutine, so it is spawned under a name of its own; adding is a
                // plain call.
                s.onRemove = [f](int index) { fw::spawn(f->expenseFormDeleteImage(index), QStringLiteral("expenses.image.remove")); };
            }
            into->addWidget(kit::pictureStrip(std::move(s), into->parentWidget()));
        },
        parent);
    region->watch(f->expenseImageUrls).watch(*f->isFormEditable);
    return region;
}

// The kit's date field: picked in its dialog, shown as "dd-MM-yyyy" on the business's calendar.
kit::FormRow expenseDateRow(fw::FormField& field, QString name, QString label)
{
    // The row is built later, when the kit calls this closure, so it keeps the address of the
    // mixin's field rather than a copy: a picked date must land in the field the form saves. The
    // name and label are copied because the parameters are gone by then.
    return kit::customRow(name, [day = &field, name, label](QWidget* parent) {
        kit::DatePickerOptions o;
        o.name = name;
        o.label = label;
        // The offset is read when the picker is built, so the field's day follows the business's
        // calendar, not that of the machine.
        o.businessOffsetHours = BusinessDateTime::offsetHoursForBusiness();
        return static_cast<QWidget*>(new kit::CustomDatePicker(*day, std::move(o), parent));
    });
}

} // namespace

// The setup is taken by value because its title and callbacks are moved out of it, each once; none
// of them may be read again after its move.
QWidget* expenseFormView(ExpenseFormMixin* f, ExpenseFormViewSetup setup, QWidget* parent)
{
    kit::FormSetup s = kit::pageForm(QStringLiteral("expenseForm"), std::move(setup.title), std::move(setup.back), &f->form);
    s.columnWidth = setup.columnWidth;
    kit::FormSection main;
    main.rows = {kit::choiceRow(f->category, QStringLiteral("expenseType"), QStringLiteral("Expense Type")),
                 kit::textRow(f->description, QStringLiteral("expenseDescription"), QStringLiteral("Description")),
                 kit::textRow(f->amount, QStringLiteral("expenseAmount"), fw::text("textAmount")),
                 expenseDateRow(f->postedDate, QStringLiteral("expensePostedDate"), fw::text("textPendingDate")),
                 kit::choiceRow(f->status, QStringLiteral("expenseStatus"), fw::text("textStatus"))};
    kit::FormSection paid;
    paid.name = QStringLiteral("expensePaidGroup");
    // This is only a question the form asks; the watch on isPaidSelected further down has it asked
    // again when the status changes, so the group appears and goes without a new form.
    paid.visibleWhen = [f] { return f->isPaidSelected.value(); };
    paid.rows = {expenseDateRow(f->paidDate, QStringLiteral("expensePaidDate"), fw::text("textPaidDate")),
                 kit::customRow(QStringLiteral("expensePaymentTiles"), [f](QWidget* parent) { return expensePaymentTiles(f, parent); }),
                 kit::multiLineRow(f->notes, QStringLiteral("expenseNotes"), QStringLiteral("Notes"))};
    kit::FormSection images;
    images.rows = {kit::customRow(QStringLiteral("expenseImageSection"), [f](QWidget* parent) { return expenseImages(f, parent); })};
    // The sections stand in this order, so the paid group opens between the status row that
    // controls it and the pictures.
    s.sections = {main, paid, images};
    s.watch = {kit::watching(f->isPaidSelected)};
    // Save is offered only for an expense that may still change: a paid one is settled.
    s.primary = kit::FormAction{fw::text("textSave"), QStringLiteral("expenseSave"), std::move(setup.save), f->isSaving,
                                f->isFormEditable, {}};
    // Clear stands at the end of the form's title bar, apart from Save.
    if (setup.clear)
        s.barAction = kit::FormAction{QStringLiteral("\u2715 Clear"), QStringLiteral("expenseClear"), std::move(setup.clear), {}, {}, {}};
    return kit::form(std::move(s), parent);
}

} // namespace expense_widgets
