/*
 * Lets the till collect a split bill part by part, through a modal sheet and a bar that opens it.
 * In both views the controller owns the state, and changes to its loading and split observables
 * lead to redraw(). Buttons only call back into the controller, so results return by the same
 * path. In the sheet a further observable, paying, locks the buttons, and finished closes the
 * dialog. The bar starts the sheet, waits for it to close and then reloads its own state.
 */
#include "app/modules/pos/shared/widgets/pos_split_bill_pay_sheet.h"

#include "app/custom_widgets/layout/layout_clearing.h"

#include "app/custom_widgets/controls/custom_button_new.h"
#include "app/custom_widgets/dialogs/dialog_observers.h"
#include "app/custom_widgets/dialogs/dialog_parts.h"
#include "app/custom_widgets/dialogs/pop_dialog_frame.h"
#include "app/modules/pos/shared/controllers/pos_split_bill_pay_controller.h"
#include "app/modules/pos/shared/widgets/split_bill_parts.h"
#include "app/theme/app_colors.h"
#include "framework/async.h"
#include "framework/route_context.h"

#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QProgressBar>

#include <qcoro/qcorotask.h>

namespace {

using kit_layout::clearLayout;
using split_bill_parts::plainLabel;

// The flag is shared, not copied: buttons given the same one are switched together, including
// those that a later redraw creates.
CustomButtonOptions splitPayButton(std::shared_ptr<fw::Rx<bool>> enabled)
{
    CustomButtonOptions o;
    o.buttonHeight = 36;
    o.expandWidth = false;
    o.buttonPadding = QMargins(16, 0, 16, 0);
    o.textStyle = TextStyle{.color = AppColors::whiteStatic(), .weight = 600, .size = 14};
    o.isEnabled = std::move(enabled);
    return o;
}

// Takes the controller by value, so the coroutine's frame keeps it alive across both waits even if
// the bar widget is gone by then.
QCoro::Task<> collectThenReload(std::shared_ptr<PosSplitBillCollectBarController> bar)
{
    auto sheet = PosSplitBillPaySheet::show(bar->businessId(), bar->orderId(), bar->paymentMethod());
    // The sheet's bool is dropped on purpose of the flow: the reload below follows a close with
    // false as well, when some parts may have been paid and others not.
    co_await fw::guarded(bar->lifeToken(), std::move(sheet));
    co_await fw::guarded(bar->lifeToken(), bar->load());
}

} // namespace

// ---- the collect sheet ----

PosSplitBillPaySheet::PosSplitBillPaySheet(std::shared_ptr<PosSplitBillPayController> controller, const fw::DialogHandle& handle,
                                           QWidget* parent)
    : ControllerView(std::move(controller), QStringLiteral("splitPaySheet"), parent),
      m_actionEnabled(std::make_shared<fw::Rx<bool>>(true)),
      m_payEnabled(std::make_shared<fw::Rx<bool>>(true))
{
    // A raw pointer is enough for the callbacks below, because the view's own m_controller holds
    // the controller.
    PosSplitBillPayController* c = m_controller.get();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);
    layout->addWidget(plainLabel(QStringLiteral("Collect split payments"), 20, QFont::Bold, QStringLiteral("splitPayTitle")));
    m_spinner = split_bill_parts::busyStrip(QStringLiteral("splitPayLoading"), 4);
    layout->addWidget(m_spinner);
    m_header = plainLabel({}, 14, QFont::DemiBold, QStringLiteral("splitPayHeader"));
    layout->addWidget(m_header);
    m_cards = new QVBoxLayout;
    m_cards->setSpacing(8);
    layout->addLayout(m_cards);
    m_paying = split_bill_parts::busyStrip(QStringLiteral("splitPaying"), 3);
    layout->addWidget(m_paying);
    auto* actions = new QHBoxLayout;
    actions->addStretch();
    m_action = new CustomButtonNew(
        c->actionText(), [c] { c->closeWithState(); }, splitPayButton(m_actionEnabled));
    m_action->setObjectName(QStringLiteral("splitPayAction"));
    actions->addWidget(m_action);
    layout->addLayout(actions);

    m_bindings += c->loading.subscribe([this](const bool&) { redraw(); });
    m_bindings += c->split.subscribe([this](const PosSplitBillState&) { redraw(); });
    // The sheet closes with what the controller finished with; the dialog's own handle closes it.
    m_bindings += c->finished.subscribe([handle](const std::optional<bool>& allPaid) {
        // Tests whether a value is present, not whether it is true. An empty optional means not
        // finished yet; a present false still closes the sheet, with false as its result.
        if (allPaid)
            handle.close(*allPaid);
    });
    // While a payment runs, the closing action and the Pay buttons are disabled together, so
    // neither a second payment nor a close can be started from them.
    m_bindings += c->paying.subscribe([this](const bool& paying) {
        m_paying->setVisible(paying);
        m_actionEnabled->set(!paying);
        m_payEnabled->set(!paying);
    });
    // Sets the idle picture by hand to match the two flags, which start as true; the subscription
    // above then handles changes.
    m_paying->setVisible(false);
    redraw();
}

// Refreshes the header, the action and the cards from the controller. The cards are thrown away
// and rebuilt, while the fixed widgets from the constructor are only updated, shown or hidden.
void PosSplitBillPaySheet::redraw()
{
    PosSplitBillPayController* c = m_controller.get();
    const bool loading = c->loading.value();
    m_spinner->setVisible(loading);
    m_header->setVisible(!loading);
    m_action->setVisible(!loading);
    // Cleared before the loading check, so no Pay button of the previous state can be pressed
    // during a reload.
    clearLayout(m_cards);
    if (loading)
        return;
    const PosSplitBillState& state = c->split.value();
    m_header->setText(PosSplitBillTexts::sheetHeader(state));
    // The label is fixed at construction; a new one replaces it when the state changes.
    if (m_action->label() != c->actionText()) {
        // Bound to the same m_actionEnabled as the button it replaces, so a swap in the middle of
        // a payment does not bring back an enabled button.
        auto* action = new CustomButtonNew(
            c->actionText(), [c] { c->closeWithState(); }, splitPayButton(m_actionEnabled));
        action->setObjectName(QStringLiteral("splitPayAction"));
        m_action->parentWidget()->layout()->replaceWidget(m_action, action);
        // Deferred deletion keeps the old button alive until control is back in the event loop, in
        // case one of its own handlers is still running.
        m_action->deleteLater();
        m_action = action;
    }
    // The index goes into the object names, so the second card is splitPart1 and its button
    // splitPartPay1. These names follow the order of the parts, while payments go by the part's
    // id.
    for (size_t i = 0; i < state.parts.size(); ++i) {
        const PosSplitBillPart& part = state.parts[i];
        auto* card = new QFrame;
        card->setObjectName(QStringLiteral("splitPart%1").arg(i));
        card->setFrameShape(QFrame::StyledPanel);
        auto* row = new QHBoxLayout(card);
        row->setContentsMargins(14, 10, 14, 10);
        auto* texts = new QVBoxLayout;
        texts->addWidget(plainLabel(part.label, 15, QFont::DemiBold, QStringLiteral("splitPartLabel%1").arg(i)));
        texts->addWidget(
            plainLabel(PosSplitBillTexts::partSubtitle(part), 13, QFont::Normal, QStringLiteral("splitPartAmounts%1").arg(i)));
        row->addLayout(texts, 1);
        // A paid part gets a check mark instead of a button, so it cannot be paid a second time
        // from this sheet.
        if (part.isPaid()) {
            auto* check = plainLabel(QStringLiteral("✔"), 20, QFont::Bold, QStringLiteral("splitPartPaid%1").arg(i));
            QPalette p = check->palette();
            p.setColor(QPalette::WindowText, QColor(0x2E, 0x7D, 0x32));
            check->setPalette(p);
            row->addWidget(check);
        } else {
            // Copied because part refers into the controller's state, which may be replaced before
            // the button is clicked.
            const QString id = part.id;
            auto* pay = new CustomButtonNew(
                PosSplitBillTexts::payText(part), [c, id] { fw::spawn(c->pay(id), QStringLiteral("splitBill.pay")); },
                splitPayButton(m_payEnabled));
            pay->setObjectName(QStringLiteral("splitPartPay%1").arg(i));
            row->addWidget(pay);
        }
        m_cards->addWidget(card);
    }
}

// A plain function, not a coroutine: the dialog is opened during the call itself, and the returned
// task only waits for it to close.
QCoro::Task<bool> PosSplitBillPaySheet::show(QString businessId, QString orderId, QString paymentMethod)
{
    fw::DialogHandle handle = split_bill_parts::openSheet<PosSplitBillPaySheet, PosSplitBillPayController>(
        QStringLiteral("/split-bill-pay"), false, [businessId, orderId, paymentMethod] {
            // The factory owns copies of the three strings, so it does not depend on the caller's
            // arguments.
            return std::make_shared<PosSplitBillPayController>(businessId, orderId, paymentMethod);
        });
    return split_bill_parts::closedWithTrue(std::move(handle));
}

// ---- the collect bar ----

PosSplitBillCollectBar::PosSplitBillCollectBar(std::shared_ptr<PosSplitBillCollectBarController> controller, QWidget* parent)
    : ControllerView(std::move(controller), QStringLiteral("splitCollectBar"), parent)
{
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    // Subscribed before attachView(), so a change made while attaching is not missed. The redraw()
    // at the end draws the current state even if nothing changed.
    m_bindings += m_controller->loading.subscribe([this](const bool&) { redraw(); });
    m_bindings += m_controller->split.subscribe([this](const PosSplitBillState&) { redraw(); });
    m_controller->attachView(this);
    redraw();
}

void PosSplitBillCollectBar::redraw()
{
    clearLayout(m_layout);
    // Leaves the bar as an empty widget instead of removing it; the subscriptions stay, so a later
    // change can fill it again.
    if (!m_controller->shown())
        return;
    const PosSplitBillState& state = m_controller->split.value();
    // Checked before the button is built: once all parts are paid, the bar shows a closing line
    // and offers no way to open the sheet.
    if (PosSplitBillUtil::allPaid(state.parts)) {
        auto* row = new QHBoxLayout;
        row->addWidget(plainLabel(QStringLiteral("✔"), 16, QFont::Bold));
        row->addWidget(
            plainLabel(QStringLiteral("Split bill fully paid"), 14, QFont::DemiBold, QStringLiteral("splitFullyPaid")));
        row->addStretch();
        m_layout->addLayout(row);
        return;
    }
    CustomButtonOptions options;
    options.buttonHeight = 40;
    options.icon = QIcon::fromTheme(QStringLiteral("payments"));
    // The click handler holds the controller and not this widget, because the reload it leads to
    // redraws the bar and clears away the very button that was clicked.
    auto controller = m_controller;
    auto* open = new CustomButtonNew(
        PosSplitBillTexts::barText(state),
        [controller] { fw::spawn(collectThenReload(controller), QStringLiteral("splitBill.bar.collect")); }, options);
    open->setObjectName(QStringLiteral("splitCollectButton"));
    m_layout->addWidget(open);
}
