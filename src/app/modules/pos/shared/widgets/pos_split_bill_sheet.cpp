/*
 * Draws the split set-up sheet as a view over one controller: taps and typing are written to the
 * controller, and subscriptions to its values redraw the widgets that show them. The constructor
 * builds the three tab pages, then subscribes, then runs each refresh once, because the refresh
 * helpers fill widgets that the page builders create. The sheet closes when the controller
 * publishes a finished split, or with nothing on "Cancel". The two static entry points open it and
 * turn that close into an optional split for checkout or a bool for a placed order.
 */
#include "app/modules/pos/shared/widgets/pos_split_bill_sheet.h"

#include "app/custom_widgets/layout/layout_clearing.h"

#include "app/custom_widgets/controls/button_tabs.h"
#include "app/custom_widgets/controls/custom_button_new.h"
#include "app/custom_widgets/dialogs/dialog_observers.h"
#include "app/custom_widgets/dialogs/dialog_parts.h"
#include "app/custom_widgets/dialogs/pop_dialog_frame.h"
#include "app/modules/base/widgets/centred_dialog.h"
#include "app/modules/pos/shared/controllers/pos_split_bill_sheet_controller.h"
#include "app/modules/pos/shared/widgets/split_bill_parts.h"
#include "app/theme/app_colors.h"
#include "framework/async.h"
#include "framework/route_context.h"

#include <QtGui/QDoubleValidator>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QToolButton>

#include <qcoro/qcorotask.h>

namespace util = PosSplitBillUtil;

namespace {

using kit_layout::clearLayout;
using split_bill_parts::plainLabel;

// A filled button keeps the default colours of the options; the outlined one overrides them.
// `enabled` is shared, so a caller that keeps its own copy can switch the button later by setting
// the value.
CustomButtonOptions splitSheetButton(bool filled, std::shared_ptr<fw::Rx<bool>> enabled = {})
{
    CustomButtonOptions o;
    o.buttonHeight = 40;
    o.expandWidth = false;
    o.buttonPadding = QMargins(18, 0, 18, 0);
    o.isEnabled = std::move(enabled);
    if (!filled) {
        o.buttonColor = QColor(Qt::transparent);
        o.borderColor = AppColors::primary();
        o.textStyle = TextStyle{.color = AppColors::primary(), .weight = 600, .size = 15};
    }
    return o;
}

// The button comes back without a parent, so the caller has to add it to a layout that will own
// it. It is also the context of its connection, which ends `onTap` together with the button.
QToolButton* splitStepButton(const QString& text, const QString& name, std::function<void()> onTap)
{
    auto* button = new QToolButton;
    button->setText(text);
    button->setObjectName(name);
    button->setFont(dialog_parts::dialogFont(18, QFont::Bold));
    button->setFixedSize(36, 36);
    QObject::connect(button, &QToolButton::clicked, button, std::move(onTap));
    return button;
}

// The row that ends a sheet: "Cancel", which closes `handle` with nothing, then the button that
// confirms, named `cancelName` and `confirmName`.
QHBoxLayout* cancelConfirmRow(const fw::DialogHandle& handle, const QString& cancelName, const QString& confirmText,
                              const QString& confirmName, std::function<void()> onConfirm,
                              std::shared_ptr<fw::Rx<bool>> confirmEnabled = {})
{
    auto* actions = new QHBoxLayout;
    actions->addStretch();
    // The handle is captured by value, because the click comes long after the reference passed to
    // this function has gone.
    auto* cancel = new CustomButtonNew(
        QStringLiteral("Cancel"), [handle] { handle.close(); }, splitSheetButton(false));
    cancel->setObjectName(cancelName);
    auto* confirm = new CustomButtonNew(confirmText, std::move(onConfirm), splitSheetButton(true, std::move(confirmEnabled)));
    confirm->setObjectName(confirmName);
    actions->addWidget(cancel);
    actions->addWidget(confirm);
    return actions;
}

// Takes over `content`: the scroll area becomes its parent, and the caller then places the area
// instead.
QWidget* splitScrolled(QWidget* content)
{
    auto* area = new QScrollArea;
    // The page follows the width of the viewport and grows as rows are added later; otherwise it
    // would keep its own size.
    area->setWidgetResizable(true);
    area->setFrameShape(QFrame::NoFrame);
    area->setWidget(content);
    // The sheet's own surface shows through, in light and dark.
    area->viewport()->setAutoFillBackground(false);
    // QScrollArea::setWidget turns this property on for the widget it receives, so it has to be
    // cleared after that call, not before.
    content->setAutoFillBackground(false);
    return area;
}

// The quantity split of one line: a field per item guest, "Cancel" and "Apply".
class SplitQuantityPanel : public QWidget {
public:
    // `line` has to be the index of an existing line, since it is used as it stands. The length of
    // the prefill decides how many guests get a field. The Apply handler holds the shared
    // controller, which keeps it alive while the dialog is open.
    SplitQuantityPanel(std::shared_ptr<PosSplitBillSheetController> controller, int line, fw::DialogHandle handle)
    {
        setObjectName(QStringLiteral("splitQtyDialog"));
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(10);
        layout->addWidget(plainLabel(QStringLiteral("Split qty: ") + controller->lines()[size_t(line)].name, 18, QFont::Bold,
                                     QStringLiteral("splitQtyTitle")));
        const QStringList prefill = controller->quantityPrefill(line);
        for (int guest = 0; guest < prefill.size(); ++guest) {
            layout->addWidget(plainLabel(QStringLiteral("Guest %1").arg(guest + 1), 13, QFont::Medium));
            auto* field = new QLineEdit(prefill[guest]);
            field->setObjectName(QStringLiteral("splitQtyField%1").arg(guest));
            // Accepts up to four decimals. A validator only limits typing: an empty or half-typed
            // entry can still be read from the field, so the controller receives raw text and not
            // checked numbers.
            field->setValidator(new QDoubleValidator(0, 1e9, 4, field));
            field->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
            m_fields.push_back(field);
            layout->addWidget(field);
        }
        layout->addLayout(cancelConfirmRow(handle, QStringLiteral("splitQtyCancel"), QStringLiteral("Apply"),
                                           QStringLiteral("splitQtyApply"), [this, controller, line, handle] {
                                               QStringList typed;
                                               // Texts are sent in guest order, so position 0
                                               // belongs to "Guest 1", just as in the prefill. They
                                               // are read before the close, while the fields
                                               // certainly exist.
                                               for (QLineEdit* f : m_fields)
                                                   typed << f->text();
                                               controller->applyQuantitySplit(line, typed);
                                               handle.close();
                                           }));
    }

private:
    // One field per guest in guest order; the panel owns them through its layout, so these
    // pointers are never deleted here.
    std::vector<QLineEdit*> m_fields;
};

} // namespace

// Both enabled flags are created before the body runs, because buildAmountTab and the confirm row
// hand them to their buttons.
PosSplitBillSheet::PosSplitBillSheet(std::shared_ptr<PosSplitBillSheetController> controller, const fw::DialogHandle& handle,
                                     QWidget* parent)
    : ControllerView(std::move(controller), QStringLiteral("splitBillSheet"), parent),
      m_addGuestEnabled(std::make_shared<fw::Rx<bool>>(true)),
      m_confirmEnabled(std::make_shared<fw::Rx<bool>>(true))
{
    setMinimumHeight(520);
    // The handlers below capture this raw pointer, which is valid while m_controller holds the
    // controller. Anything that may outlive the sheet needs a shared copy instead, as
    // openQuantitySplit takes.
    PosSplitBillSheetController* c = m_controller.get();
    // The sheet closes once the controller is done: with the split for the checkout, or with "saved"
    // for an order the split was stored on.
    m_bindings += c->done.subscribe([handle, checkout = c->checkoutMode()](const std::optional<PosSplitBillConfigResult>& split) {
        // An empty value is not a finish, so the sheet stays open until a split is present.
        if (!split)
            return;
        // The type given to close has to match what the opener waits for: showCheckoutConfig reads
        // a PosSplitBillConfigResult, while showConfigureExisting waits for true.
        if (checkout)
            handle.close(*split);
        else
            handle.close(true);
    });

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);
    layout->addWidget(plainLabel(QStringLiteral("Split bill"), 20, QFont::Bold, QStringLiteral("splitTitle")));
    layout->addWidget(plainLabel(QStringLiteral("Order total: ") + util::formatAmount(c->orderTotal()), 14, QFont::Medium,
                                 QStringLiteral("splitOrderTotal")));

    // The position of a label is the tab index and also the page index, so labels and pages must
    // keep the same order: index 1 is "By amount" and the second page added.
    m_tabs = new DetailCustomButtonTabs(
        {QStringLiteral("Equal"), QStringLiteral("By amount"), QStringLiteral("By item")}, c->tab.value(),
        [c](int index) { c->tab.set(index); }, false);
    m_tabs->setObjectName(QStringLiteral("splitTabs"));
    layout->addWidget(m_tabs);

    m_pages = new QStackedWidget;
    m_pages->addWidget(buildEqualTab());
    // The amount and item pages grow with guests and lines, so they scroll; the equal page is a
    // single row and does not need to.
    m_pages->addWidget(splitScrolled(buildAmountTab()));
    m_pages->addWidget(splitScrolled(buildItemTab()));
    layout->addWidget(m_pages, 1);

    m_saving = split_bill_parts::busyStrip(QStringLiteral("splitSaving"), 3);
    layout->addWidget(m_saving);

    // confirm() is asynchronous and a click handler cannot await it, so it is spawned. The sheet
    // is closed by the subscription to `done`, not by this handler.
    layout->addLayout(cancelConfirmRow(
        handle, QStringLiteral("splitCancel"), c->confirmText(), QStringLiteral("splitConfirm"),
        [c] { fw::spawn(c->confirm(), QStringLiteral("splitBill.confirm")); }, m_confirmEnabled));

    // A tap only writes the controller's tab value. The page and the highlighted tab both follow
    // that value, so they also stay in step when it is set from elsewhere.
    m_bindings += c->tab.subscribe([this](const int& index) {
        m_pages->setCurrentIndex(index);
        m_tabs->setConfiguration({QStringLiteral("Equal"), QStringLiteral("By amount"), QStringLiteral("By item")}, index);
    });
    m_bindings += c->equalCount.subscribe([this](const int&) { refreshEqual(); });
    m_bindings += c->amountFields.subscribe([this](const QStringList&) { rebuildAmountFields(); });
    m_bindings += c->lineShares.subscribe([this](const std::vector<PosLineShares>&) { rebuildItemRows(); });
    // The guest count decides the choices offered in each row, so it needs a rebuild just as a
    // change of shares does.
    m_bindings += c->itemGuestCount.subscribe([this](const int&) { rebuildItemRows(); });
    m_bindings += c->saving.subscribe([this](const bool& saving) {
        m_saving->setVisible(saving);
        // Confirm stays disabled while a save runs, so that a second tap does not start another
        // one.
        m_confirmEnabled->set(!saving);
    });
    // Draws the starting state directly, without relying on a subscription having fired already.
    m_pages->setCurrentIndex(c->tab.value());
    m_saving->setVisible(c->saving.value());
    refreshEqual();
    rebuildAmountFields();
    rebuildItemRows();
}

// Count and estimate start empty and are filled by refreshEqual. The step buttons only ask for one
// guest more or less; the limits are the controller's, and refreshEqual greys out a button that
// has reached its limit.
QWidget* PosSplitBillSheet::buildEqualTab()
{
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 8, 0, 0);
    layout->addWidget(plainLabel(QStringLiteral("Number of guests"), 14, QFont::DemiBold));
    auto* row = new QHBoxLayout;
    PosSplitBillSheetController* c = m_controller.get();
    m_minus = splitStepButton(QStringLiteral("−"), QStringLiteral("splitMinus"), [c] { c->changeEqualCount(-1); });
    m_equalCount = plainLabel({}, 18, QFont::Bold, QStringLiteral("splitEqualCount"));
    m_equalCount->setAlignment(Qt::AlignCenter);
    m_equalCount->setMinimumWidth(36);
    m_plus = splitStepButton(QStringLiteral("+"), QStringLiteral("splitPlus"), [c] { c->changeEqualCount(+1); });
    m_estimate = plainLabel({}, 14, QFont::Medium, QStringLiteral("splitEstimate"));
    row->addWidget(m_minus);
    row->addWidget(m_equalCount);
    row->addWidget(m_plus);
    row->addSpacing(12);
    row->addWidget(m_estimate);
    row->addStretch();
    layout->addLayout(row);
    layout->addStretch();
    return page;
}

QWidget* PosSplitBillSheet::buildAmountTab()
{
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 8, 8, 0);
    auto* header = new QHBoxLayout;
    m_amountHeader = plainLabel({}, 14, QFont::DemiBold, QStringLiteral("splitAmountGuests"));
    PosSplitBillSheetController* c = m_controller.get();
    m_addGuest = new CustomButtonNew(
        QStringLiteral("+ Guest"), [c] { c->addGuestField(); }, splitSheetButton(false, m_addGuestEnabled));
    m_addGuest->setObjectName(QStringLiteral("splitAddGuest"));
    header->addWidget(m_amountHeader);
    header->addStretch();
    header->addWidget(m_addGuest);
    layout->addLayout(header);
    // The guest rows have a layout of their own, so clearing them leaves the header and "+ Guest"
    // in place.
    m_amountRows = new QVBoxLayout;
    layout->addLayout(m_amountRows);
    layout->addStretch();
    return page;
}

// Only the empty layout is made here. rebuildItemRows fills it and clears it as a whole, including
// the guest count row at the top.
QWidget* PosSplitBillSheet::buildItemTab()
{
    auto* page = new QWidget;
    m_itemRows = new QVBoxLayout(page);
    m_itemRows->setContentsMargins(0, 8, 8, 0);
    return page;
}

// Runs at the start and when equalCount changes; a value shown here that depended on something
// else would need its own subscription.
void PosSplitBillSheet::refreshEqual()
{
    m_equalCount->setText(QString::number(m_controller->equalCount.value()));
    m_estimate->setText(m_controller->estimateText());
    m_minus->setEnabled(m_controller->canDecrease());
    m_plus->setEnabled(m_controller->canIncrease());
}

// Typing comes back here: a field calls setAmountText, and a change of amountFields runs this
// method again. It therefore updates in place when the number of guests is unchanged and rebuilds
// only when it differs.
void PosSplitBillSheet::rebuildAmountFields()
{
    const QStringList& fields = m_controller->amountFields.value();
    m_amountHeader->setText(QStringLiteral("Guests: %1").arg(fields.size()));
    m_addGuestEnabled->set(m_controller->canAddGuest());
    // Typing changes the texts only: the fields stay, so the cursor stays where it is.
    if (m_amountRows->count() == fields.size() * 2) {
        // Each guest takes two layout items, a label and then a field, so field i sits at i * 2 +
        // 1. Three guests make six items with the fields at 1, 3 and 5. The cast relies on this,
        // so a further widget per guest means changing both the count test and the index.
        for (int i = 0; i < fields.size(); ++i) {
            auto* edit = static_cast<QLineEdit*>(m_amountRows->itemAt(i * 2 + 1)->widget());
            // setText moves the cursor to the end even for equal text, so the field being typed in
            // is left alone when it already matches.
            if (edit->text() != fields[i])
                edit->setText(fields[i]);
        }
        return;
    }
    clearLayout(m_amountRows);
    PosSplitBillSheetController* c = m_controller.get();
    for (int i = 0; i < fields.size(); ++i) {
        m_amountRows->addWidget(plainLabel(QStringLiteral("Guest %1 amount").arg(i + 1), 13, QFont::Medium));
        auto* edit = new QLineEdit(fields[i]);
        edit->setObjectName(QStringLiteral("splitAmount%1").arg(i));
        edit->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
        // textEdited fires for the user's edits only, so the setText above does not feed back into
        // the controller. The captured index stays right because rows are remade whenever their
        // number changes.
        connect(edit, &QLineEdit::textEdited, edit, [c, i](const QString& text) { c->setAmountText(i, text); });
        m_amountRows->addWidget(edit);
    }
}

// Lines and shares are read by the same index, so the controller has to hold one share entry per
// line. With no lines, only a notice is shown, without the guest count.
void PosSplitBillSheet::rebuildItemRows()
{
    if (!m_itemRows)
        return;
    clearLayout(m_itemRows);
    const auto& lines = m_controller->lines();
    if (lines.empty()) {
        m_itemRows->addWidget(plainLabel(QStringLiteral("No cart lines"), 14, QFont::Medium, QStringLiteral("splitNoLines")));
        m_itemRows->addStretch();
        return;
    }
    PosSplitBillSheetController* c = m_controller.get();
    const int guests = c->itemGuestCount.value();
    auto* header = new QHBoxLayout;
    header->addWidget(plainLabel(QStringLiteral("Guests:"), 14, QFont::DemiBold));
    auto* count = new QComboBox;
    count->setObjectName(QStringLiteral("splitItemGuests"));
    for (int n = util::kMinGuests; n <= util::kMaxGuests; ++n)
        count->addItem(QString::number(n), n);
    // The smallest count sits at index 0, hence the subtraction: if the minimum were 2, five
    // guests would be index 3.
    count->setCurrentIndex(guests - util::kMinGuests);
    // `activated` reports only a choice made by the user, so the setCurrentIndex call above does
    // not trigger it.
    connect(count, &QComboBox::activated, count, [c, count](int index) {
        const int n = count->itemData(index).toInt();
        // A new count leads to rebuildItemRows, which clears this very combo box, so the call
        // waits for the event loop. With the box as context, the call is dropped if the box is
        // destroyed first.
        QMetaObject::invokeMethod(
            count, [c, n] { c->setItemGuestCount(n); }, Qt::QueuedConnection);
    });
    header->addWidget(count);
    header->addStretch();
    m_itemRows->addLayout(header);

    const auto& shares = c->lineShares.value();
    for (size_t i = 0; i < lines.size(); ++i) {
        const int line = int(i);
        auto* row = new QWidget;
        row->setObjectName(QStringLiteral("splitLine%1").arg(line));
        auto* rowLayout = new QHBoxLayout(row);
        rowLayout->setContentsMargins(0, 6, 0, 6);
        auto* texts = new QVBoxLayout;
        auto* name = plainLabel({}, 14, QFont::DemiBold, QStringLiteral("splitLineName%1").arg(line));
        // The label is created empty because shortening the name to 170 pixels needs the metrics
        // of its own font. The tooltip carries the full name.
        name->setText(name->fontMetrics().elidedText(lines[i].name, Qt::ElideRight, 170));
        name->setToolTip(lines[i].name);
        texts->addWidget(name);
        texts->addWidget(plainLabel(util::lineSubtitle(shares[i], lines[i].qty), 12, QFont::Normal,
                                    QStringLiteral("splitLineSubtitle%1").arg(line)));
        rowLayout->addLayout(texts, 1);
        if (c->canSplitLine(line)) {
            auto* split = new QToolButton;
            split->setObjectName(QStringLiteral("splitLineQty%1").arg(line));
            split->setText(QStringLiteral("⇵"));
            split->setToolTip(QStringLiteral("Split quantity"));
            connect(split, &QToolButton::clicked, split, [this, line] { openQuantitySplit(line); });
            rowLayout->addWidget(split);
        }
        auto* guest = new QComboBox;
        guest->setObjectName(QStringLiteral("splitLineGuest%1").arg(line));
        for (int g = 0; g < guests; ++g)
            guest->addItem(QStringLiteral("Guest %1").arg(g + 1), g);
        // Guests are counted from 0 here. If a share still names guest 4 when only three guests
        // remain, min(4, 2) selects index 2, "Guest 3". This affects the display only and leaves
        // the share as it is.
        guest->setCurrentIndex(std::min(util::mainGuest(shares[i]), guests - 1));
        // The rows are rebuilt by the change, so it runs after the combo box's own signal.
        connect(guest, &QComboBox::activated, guest, [c, line, guest](int index) {
            const int g = guest->itemData(index).toInt();
            QMetaObject::invokeMethod(
                guest, [c, line, g] { c->assignLine(line, g); }, Qt::QueuedConnection);
        });
        rowLayout->addWidget(guest);
        m_itemRows->addWidget(row);
    }
    m_itemRows->addStretch();
}

void PosSplitBillSheet::openQuantitySplit(int line)
{
    // The dialog is a root dialog of its own, so it takes a shared copy of the controller and does
    // not depend on this sheet. It returns no result: Apply writes to the controller, whose
    // lineShares subscription redraws the rows.
    auto controller = m_controller;
    dialog_parts::openRootDialog(
        [controller, line](const fw::RouteContext& ctx) -> QWidget* {
            return new PopDialogFrame(new SplitQuantityPanel(controller, line, ctx.dialog()), std::nullopt);
        },
        centred_dialog::options(QStringLiteral("/split-qty"), true));
}

namespace {

// The sheet over `inputs` on the root window, for the checkout's plan or an order's existing one.
fw::DialogHandle openSplitBillSheet(PosSplitBillSheetController::Inputs inputs)
{
    // The lambda owns its inputs, so building the controller does not depend on a local of the
    // caller.
    return split_bill_parts::openSheet<PosSplitBillSheet, PosSplitBillSheetController>(
        QStringLiteral("/split-bill"), true,
        [inputs = std::move(inputs)] { return std::make_shared<PosSplitBillSheetController>(inputs); });
}

} // namespace

QCoro::Task<std::optional<PosSplitBillConfigResult>>
PosSplitBillSheet::showCheckoutConfig(std::vector<jsonio::JsonMap> lines, int64_t startingGuests, Decimal orderTotal)
{
    // checkoutMode is not named here and keeps its default. Designated initialisers must follow
    // the declaration order of Inputs.
    PosSplitBillSheetController::Inputs inputs{
        .orderTotal = orderTotal, .startingGuests = startingGuests, .lines = std::move(lines)};
    fw::DialogHandle handle = openSplitBillSheet(std::move(inputs));
    // A sheet that did not open gives the same answer as a cancelled one, and there is no outcome
    // to wait for.
    if (!handle.isOpen())
        co_return std::nullopt;
    auto waiting = handle.outcome<PosSplitBillConfigResult>();
    const fw::RouteOutcome<PosSplitBillConfigResult> outcome = co_await std::move(waiting);
    // Closing without a value, as "Cancel" does, reaches the caller as an empty optional.
    if (!outcome.hasValue())
        co_return std::nullopt;
    co_return *outcome.value;
}

QCoro::Task<bool> PosSplitBillSheet::showConfigureExisting(QString businessId, std::vector<jsonio::JsonMap> lines,
                                                           int64_t startingGuests, QString orderId, Decimal orderTotal)
{
    PosSplitBillSheetController::Inputs inputs{.orderTotal = orderTotal,
                                               .startingGuests = startingGuests,
                                               .lines = std::move(lines),
                                               .orderId = std::move(orderId),
                                               .businessId = std::move(businessId),
                                               .checkoutMode = false};
    // Opens the sheet and passes on the task of closedWithTrue. A finished split closes the sheet
    // with true, while "Cancel" closes it with nothing.
    return split_bill_parts::closedWithTrue(openSplitBillSheet(std::move(inputs)));
}
