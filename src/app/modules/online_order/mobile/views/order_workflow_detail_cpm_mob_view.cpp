/*
 * Builds the phone page for marking an order as delivered and keeps it in step with its
 * controller. The constructor lays out the app bar, scroll area and footer once; buildBody fills
 * the scroll area, and rebuildDynamic refills only the middle section with the payment, split bill
 * and receipt controls. Controls write to the controller or start its actions, and subscriptions
 * on the controller's values then rewrite the amount rows or ask m_rebuild for a new middle
 * section. A theme change builds the whole body again. The callbacks use m_dynamic and m_amounts
 * unchecked, so buildBody has to run before the first subscription.
 */
#include "app/modules/online_order/mobile/views/order_workflow_detail_cpm_mob_view.h"

#include "app/core/constants/translation_keys.h"
#include "app/core/utils/app_utils.h"
#include "app/core/utils/pos_cart_calculations.h"
#include "app/core/utils/pos_line_readers.h"
#include "app/custom_widgets/app_bars/custom_app_bar.h"
#include "app/modules/online_order/shared/controllers/order_workflow_delivered_cpm_controller.h"
#include "app/modules/online_order/shared/views/amount_rows.h"
#include "app/modules/online_order/shared/views/board_text.h"
#include "app/custom_widgets/controls/switch_tile.h"
#include "app/modules/online_order/shared/views/cpm_bound_controls.h"
#include "app/theme/app_colors.h"
#include "app/theme/custom_font_style.h"
#include "app/theme/theme_state.h"
#include "framework/async.h"
#include "framework/feedback.h"

#include <QtCore/QTimer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QFrame>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QVBoxLayout>

namespace {

// The page is drawn in the palette of the theme it was built in and built again when the theme
// changes: a style sheet keeps the colours it was polished with.
QString cpmMobColour(QPalette::ColorRole role)
{
    // name() returns "#rrggbb" without the alpha, so a translucent palette colour comes out opaque
    // in the style sheets that take this text.
    return QApplication::palette().color(role).name();
}

// Wrapping is off unless asked for. Texts of open length, such as the address, line names and
// notes, pass true so that they grow downwards: the page has no horizontal scroll bar to reach a
// cut end.
QLabel* cpmMobLabel(const QString& text, qreal px, int weight, QWidget* parent, bool wrap = false)
{
    auto* label = new QLabel(text, parent);
    // Names and notes come from order data, and QLabel by default guesses whether a text is rich.
    // Plain text shows "<b>2</b>" as typed instead of a bold 2.
    label->setTextFormat(Qt::PlainText);
    label->setStyleSheet(QStringLiteral("color: %1; background: transparent; border: none;").arg(cpmMobColour(QPalette::Text)));
    label->setFont(order_board::font(px, weight));
    label->setWordWrap(wrap);
    return label;
}

// The name serves both as object name and as the selector in the card's style sheet, so it has to
// be usable as a style sheet id. Cards without a name share "cpmMobCard".
QFrame* cpmMobCard(QWidget* parent, const QString& name = {})
{
    auto* frame = new QFrame(parent);
    frame->setObjectName(name.isEmpty() ? QStringLiteral("cpmMobCard") : name);
    // The rule is tied to the object name because QLabel is itself a QFrame: a bare "QFrame"
    // selector would also draw the border and background around the labels inside the card.
    frame->setStyleSheet(QStringLiteral("QFrame#%1 { border: 1px solid %2; border-radius: 10px; background: %3; }")
                             .arg(frame->objectName(), cpmMobColour(QPalette::Mid), cpmMobColour(QPalette::Base)));
    return frame;
}

QPushButton* cpmMobOutlined(const QString& name, const QString& text, QWidget* parent)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(name);
    button->setCursor(Qt::PointingHandCursor);
    button->setMinimumHeight(order_board::scaled(40));
    // The one argument fills both %1 places, so the border and the text share the primary colour.
    button->setStyleSheet(QStringLiteral("QPushButton { border: 1px solid %1; color: %1; border-radius: 8px; padding: 6px 12px;"
                                         " font-weight: 600; background: transparent; }")
                              .arg(AppColors::primary().name()));
    return button;
}

// "Rs. 1450" for a product line's unit price; a deal line shows its own name, quantity and price.
struct CpmMobLine {
    QString name;
    int64_t quantity = 0;
    // Price of one unit, not of the whole line: a line with quantity 3 at 500 shows 500 beside
    // "Qty: 3". It is a whole number and is printed without decimals.
    int64_t unitPrice = 0;
    // Empty when there is nothing to add, and buildBody then leaves out the third text row.
    QString extras;
};

// Flattens the cart into display lines, products first and then deals, each in cart order. One
// product can give several lines, one for each variant sold.
std::vector<CpmMobLine> cpmMobLines(const Order& order)
{
    std::vector<CpmMobLine> lines;
    for (const Product& p : order.cart.productsList) {
        const QString extras = p.workflowLineExtras.trimmed();
        // A line that carries its quantity on its variant was sold as that variant: its size,
        // its quantity and its price.
        const bool asVariant = p.selectedQuantity.value() < 1 && p.hasCatalogVariations();
        // The plain case loops over a list holding one default SoldLine, so the body runs exactly
        // once and never reads it. A product with selectedQuantity 0 whose variants sold 2 and 1
        // gives two lines, "Qty: 2" and "Qty: 1".
        for (const pos_lines::SoldLine& sold : asVariant ? pos_lines::soldLines(p) : std::vector<pos_lines::SoldLine>{{}}) {
            CpmMobLine line;
            // A variant line takes its name from soldLineName. Otherwise the base catalogue name
            // is used only when there are extras to show below it and it is not blank; in the
            // remaining cases the product name stands.
            if (asVariant)
                line.name = pos_lines::soldLineName(p, sold.variant);
            else
                line.name = !extras.isEmpty() && !p.baseCatalogProductName.trimmed().isEmpty()
                    ? p.baseCatalogProductName.trimmed()
                    : p.productName;
            line.quantity = asVariant ? sold.qty : p.selectedQuantity.value();
            // One unit as it was charged: the product's (or its variant's) price with its chosen options.
            line.unitPrice =
                asVariant ? pos_lines::unitPriceWithOptions(p, sold.variant) : PosCartCalculations::unitPriceWithOptions(p);
            line.extras = extras;
            // The special instructions appear only when the line has no workflow extras; with both
            // present, the extras win and the instructions are left out here.
            if (extras.isEmpty() && !p.specialInstructions.trimmed().isEmpty())
                line.extras = QStringLiteral(" \u00d7 Special: ") + p.specialInstructions.trimmed();
            lines.push_back(line);
        }
    }
    // A deal is one line with its own selling price and no extras, however many products it
    // contains.
    for (const Deal& d : order.cart.dealsList)
        lines.push_back({d.name, d.selectedQuantity.value(), d.sellingPrice, {}});
    return lines;
}

} // namespace

// The order of the steps matters: the scroll area exists before buildBody fills it, the body
// exists before the subscriptions that refresh it, and attachView comes last.
OrderWorkflowDetailCpmMobView::OrderWorkflowDetailCpmMobView(std::shared_ptr<OrderWorkflowDeliveredCpmController> controller,
                                                             QWidget* parent)
    : ControllerView(std::move(controller), QStringLiteral("deliveredCpmMobView"), parent)
{
    // Shown in a pop-up it still has a phone screen's room.
    setMinimumSize(order_board::scaled(360), order_board::scaled(600));
    // A QWidget subclass does not paint a style sheet background by itself; without this attribute
    // the window colour set in buildBody would not show.
    setAttribute(Qt::WA_StyledBackground);
    auto* c = m_controller.get();
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // The title is read once, when the page is made; no subscription follows orderNumberTitle
    // afterwards. The back arrow goes through the controller's cancel().
    auto* appBar = new CustomAppBarCustom([c] { c->cancel(); }, c->orderNumberTitle.value(), {}, this);
    appBar->setObjectName(QStringLiteral("cpmMobAppBar"));
    column->addWidget(appBar);
    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName(QStringLiteral("cpmMobScroll"));
    // The body follows the viewport's width, which lets wrapped labels find their line breaks with
    // the horizontal scroll bar off.
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    column->addWidget(m_scroll, 1);
    buildBody();

    auto* footer = new QHBoxLayout;
    footer->setContentsMargins(order_board::scaled(14), order_board::scaled(8), order_board::scaled(14), order_board::scaled(12));
    // Asked once, because the footer is not rebuilt. The print box in rebuildDynamic asks the same
    // question again on each rebuild.
    if (c->canPrintReceipt()) {
        auto* print = cpmMobOutlined(QStringLiteral("cpmMobPrint"), QStringLiteral("Print"), this);
        // The click carries its own shared pointer to the controller and hands it to spawnHeld
        // with the member to run, so the action does not lean on this view's pointer.
        QObject::connect(print, &QPushButton::clicked, this, [held = m_controller] {
            fw::spawnHeld(held, &OrderWorkflowDeliveredCpmController::printReceiptNow, QStringLiteral("deliveredCpm.print"));
        });
        footer->addWidget(print, 1);
    }
    // Created once and outside the scrolled body, so the button stays in reach at any scroll
    // position and its pointer stays good for the isSubmitting subscription below.
    auto* confirm = new QPushButton(QStringLiteral("Mark as Delivered"), this);
    confirm->setObjectName(QStringLiteral("cpmMobConfirm"));
    confirm->setMinimumHeight(order_board::scaled(44));
    confirm->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: white; font-weight: 600; border-radius: 8px; }"
                                          " QPushButton:disabled { background: palette(mid); }")
                               .arg(AppColors::primary().name()));
    QObject::connect(confirm, &QPushButton::clicked, this, [held = m_controller] {
        fw::spawnHeld(held, &OrderWorkflowDeliveredCpmController::handleChangingOrderStatus,
                      QStringLiteral("deliveredCpm.confirm"));
    });
    // The stretch of 2 against 1 gives this button about two thirds of the footer when "Print" is
    // present, and the whole width when it is not.
    footer->addWidget(confirm, 2);
    column->addLayout(footer);

    // Only the amount rows are rewritten for new totals. The controls below stay as they are, so a
    // field being typed in keeps its focus and cursor.
    m_bindings += c->grandTotalText.subscribe([this](const QString&) { refreshAmounts(); });
    m_bindings += c->taxAmountText.subscribe([this](const QString&) { refreshAmounts(); });
    // These five values decide which controls the middle section holds or how they look, so a
    // change needs new widgets and goes through m_rebuild.
    m_bindings += c->selectedPaymentIndex.subscribe([this](const int&) { m_rebuild.request(); });
    m_bindings += c->showReceiptImages.subscribe([this](const bool&) { m_rebuild.request(); });
    m_bindings += c->receiptImages.subscribe([this](const auto&) { m_rebuild.request(); });
    m_bindings += c->splitBillActive.subscribe([this](const bool&) { m_rebuild.request(); });
    m_bindings += c->splitBillProgress.subscribe([this](const QString&) { m_rebuild.request(); });
    m_bindings += ThemeState::instance().mode().subscribe([this](const ThemeMode&) {
        // After the palette of the new theme is in place.
        QTimer::singleShot(0, this, [this] { buildBody(); });
    });
    // The button is off while a submission runs, so a second tap cannot start
    // handleChangingOrderStatus again.
    m_bindings += c->isSubmitting.subscribe([confirm](const bool& busy) { confirm->setEnabled(!busy); });
    // By now the body is built and the subscriptions are in place, so a value the controller
    // changes from here on reaches a finished page.
    m_controller->attachView(this);
}

OrderWorkflowDetailCpmMobView::~OrderWorkflowDetailCpmMobView() = default;

// Makes a complete new body from the controller's present values and swaps it into the scroll
// area. It runs once from the constructor and again after each theme change; what the user has
// entered survives because it lives in the controller, not in the widgets.
void OrderWorkflowDetailCpmMobView::buildBody()
{
    auto* c = m_controller.get();
    const Order& o = c->workingOrder();
    setStyleSheet(QStringLiteral("QWidget#deliveredCpmMobView { background: %1; }").arg(cpmMobColour(QPalette::Window)));
    // Has to be read before setWidget replaces the old body. On the first build it is simply 0.
    const int keptScroll = m_scroll->verticalScrollBar()->value();
    // Made without a parent; setWidget below takes ownership.
    auto* body = new QWidget;
    body->setObjectName(QStringLiteral("cpmMobBody"));
    body->setAttribute(Qt::WA_StyledBackground);
    body->setStyleSheet(QStringLiteral("QWidget#cpmMobBody { background: %1; }").arg(cpmMobColour(QPalette::Window)));
    auto* sections = new QVBoxLayout(body);
    sections->setContentsMargins(order_board::scaled(14), order_board::scaled(10), order_board::scaled(14),
                                 order_board::scaled(14));
    sections->setSpacing(order_board::scaled(8));

    sections->addWidget(cpmMobLabel(TranslationKeys::textCustomerDetails(), 15, 700, body));
    auto* customer = cpmMobCard(body);
    auto* who = new QVBoxLayout(customer);
    auto* name = cpmMobLabel(c->customerName.value(), 15, 600, customer);
    name->setObjectName(QStringLiteral("cpmMobCustomerName"));
    who->addWidget(name);
    who->addWidget(cpmMobLabel(c->customerPhone.value(), 13, 400, customer));
    sections->addWidget(customer);

    // The section needs both a name and an address. If either is blank or only spaces, heading and
    // card are left out together.
    if (!o.shippingAddress.fullName.trimmed().isEmpty() && !o.shippingAddress.address.trimmed().isEmpty()) {
        sections->addWidget(cpmMobLabel(TranslationKeys::textShippingAddress(), 15, 700, body));
        auto* address = cpmMobCard(body, QStringLiteral("cpmMobAddress"));
        auto* lines = new QVBoxLayout(address);
        lines->addWidget(cpmMobLabel(o.shippingAddress.fullName, 14, 600, address));
        lines->addWidget(cpmMobLabel(o.shippingAddress.displayLine(), 13, 400, address, true));
        sections->addWidget(address);
    }

    sections->addWidget(cpmMobLabel(TranslationKeys::textOrderSummary(), 15, 700, body));
    auto* summary = cpmMobCard(body, QStringLiteral("cpmMobSummary"));
    auto* summaryColumn = new QVBoxLayout(summary);
    summaryColumn->setSpacing(order_board::scaled(8));
    // The product lines are written only here. rebuildDynamic and refreshAmounts do not touch
    // them, so they show the working order as it was when the body was built.
    for (const CpmMobLine& line : cpmMobLines(o)) {
        auto* row = new QHBoxLayout;
        auto* texts = new QVBoxLayout;
        texts->addWidget(cpmMobLabel(line.name, 14, 600, summary, true));
        texts->addWidget(cpmMobLabel(QStringLiteral("Qty: ") + QString::number(line.quantity), 12, 400, summary));
        if (!line.extras.isEmpty())
            texts->addWidget(cpmMobLabel(line.extras, 12, 400, summary, true));
        row->addLayout(texts, 1);
        // The price has no stretch and sits at the top, so it stays level with the first row of a
        // name that wraps over several.
        row->addWidget(cpmMobLabel(AppUtils::getAmountWithCurrency(QString::number(line.unitPrice)), 14, 600, summary), 0,
                       Qt::AlignTop);
        summaryColumn->addLayout(row);
    }
    // Starts empty here; the refreshAmounts call at the end of this method gives it its rows.
    m_amounts = new order_board::AmountRows(QStringLiteral("cpmMobAmounts"), false, summary);
    summaryColumn->addWidget(m_amounts);
    sections->addWidget(summary);

    // An empty slot between the summary and the reference. rebuildDynamic empties and refills this
    // layout alone, so the sections around it keep their place.
    m_dynamic = new QVBoxLayout;
    m_dynamic->setSpacing(order_board::scaled(8));
    sections->addLayout(m_dynamic);

    if (!c->reference.value().isEmpty()) {
        sections->addWidget(cpmMobLabel(QStringLiteral("Reference"), 15, 700, body));
        auto* card = cpmMobCard(body);
        (new QVBoxLayout(card))->addWidget(cpmMobLabel(c->reference.value(), 13, 400, card, true));
        sections->addWidget(card);
    }
    if (!c->specialInstruction.value().isEmpty()) {
        sections->addWidget(cpmMobLabel(TranslationKeys::textSpecialInstruction(), 15, 700, body));
        auto* card = cpmMobCard(body);
        (new QVBoxLayout(card))->addWidget(cpmMobLabel(c->specialInstruction.value(), 13, 400, card, true));
        sections->addWidget(card);
    }
    sections->addStretch(1);
    // The body already has its layout, which QScrollArea needs before setWidget. m_amounts and
    // m_dynamic already point into the new body too, so nothing keeps pointing at widgets deleted
    // with the old one.
    m_scroll->setWidget(body); // the earlier body goes with it
    rebuildDynamic();
    // The scroll bar learns its new range only after the new body has been laid out, so the
    // position is restored on the next turn of the event loop. If the new body is shorter, the bar
    // limits the value: 300 with a maximum of 250 becomes 250. With m_scroll as context the timer
    // is dropped if the view goes first.
    QTimer::singleShot(0, m_scroll, [scroll = m_scroll, keptScroll] { scroll->verticalScrollBar()->setValue(keptScroll); });
    refreshAmounts();
}

// Writes the full list of amount rows anew each time, because three of them are optional and their
// presence can change. The values are ready-made texts from the controller; nothing is calculated
// here.
void OrderWorkflowDetailCpmMobView::refreshAmounts()
{
    const auto& k = *m_controller;
    std::vector<order_board::AmountRow> rows;
    rows.push_back({TranslationKeys::textSubTotal(), k.subTotalText.value()});
    if (!k.initialPaymentText.value().isEmpty())
        rows.push_back({QStringLiteral("Initial Payment"), k.initialPaymentText.value()});
    rows.push_back({TranslationKeys::textDiscount(), k.discountText.value()});
    // The delivery charge has a row only for home delivery, even if the controller holds a text
    // for it. Surrounding spaces are ignored, but upper and lower case must match.
    if (k.workingOrder().deliveryType.trimmed() == QLatin1String("HOME_DELIVERY"))
        rows.push_back({TranslationKeys::textDelivery(), k.deliveryChargesText.value()});
    if (k.showServiceCharge.value())
        rows.push_back({k.serviceChargeLabel.value(), k.serviceChargeText.value()});
    rows.push_back({k.taxLabel.value(), k.taxAmountText.value()});
    rows.push_back({TranslationKeys::textTotal(), k.grandTotalText.value()});
    m_amounts->setRows(rows);
}

// Empties m_dynamic and fills it again from the controller. Switches, guest amount and chosen
// payment method survive because the new widgets are bound to, or read from, the same controller
// values.
void OrderWorkflowDetailCpmMobView::rebuildDynamic()
{
    // Only widgets are cleaned up, so only widgets may be added directly to m_dynamic. Deleting
    // the item of a nested layout would leave the widgets placed in it on screen; rows therefore
    // sit inside a card or a holder widget.
    while (QLayoutItem* item = m_dynamic->takeAt(0)) {
        if (QWidget* widget = item->widget()) {
            widget->hide(); // gone from the screen now, deleted once the current event is done
            widget->deleteLater();
        }
        delete item;
    }
    auto* c = m_controller.get();
    const Order& o = c->workingOrder();
    // The layout's parent widget is the current body, so the new controls belong to it and go with
    // it when the theme changes.
    QWidget* host = m_dynamic->parentWidget();

    auto* copy = cpmMobCard(host, QStringLiteral("cpmMobCopyBox"));
    auto* copyRow = new QHBoxLayout(copy);
    copyRow->addWidget(cpm_controls::flagSwitch(c->copyOrderEnabled, QStringLiteral("cpmMobCopySwitch"), copy,
                                                QStringLiteral("Create separate copy for this delivered order"),
                                                QStringLiteral("This option is applied only when you mark order as delivered.")),
                       1);
    m_dynamic->addWidget(copy);

    if (o.isGuestOrder) {
        m_dynamic->addWidget(cpmMobLabel(QStringLiteral("Amount received from guest"), 15, 700, host));
        // The field works on the controller's own text. The page does not subscribe to that text,
        // so typing does not by itself replace the field.
        m_dynamic->addWidget(cpm_controls::textEdit(c->guestAmountController.text, QStringLiteral("cpmMobGuestAmount"),
                                                    QStringLiteral("0 if nothing collected"), host));
    }

    if (c->showSplitBillSection()) {
        m_dynamic->addWidget(cpmMobLabel(QStringLiteral("Split bill"), 15, 700, host));
        if (!c->splitBillProgress.value().isEmpty()) {
            auto* box = cpmMobCard(host, QStringLiteral("cpmMobSplitProgress"));
            (new QVBoxLayout(box))->addWidget(cpmMobLabel(c->splitBillProgress.value(), 13, 500, box));
            m_dynamic->addWidget(box);
        }
        auto* configure = cpmMobOutlined(
            QStringLiteral("cpmMobConfigureSplit"),
            c->splitBillActive.value() ? QStringLiteral("Reconfigure split") : QStringLiteral("Configure split"), host);
        // The button is its own connection context, so the connection ends with it when the next
        // rebuild removes it.
        QObject::connect(configure, &QPushButton::clicked, configure, [held = m_controller] {
            fw::spawnHeld(held, &OrderWorkflowDeliveredCpmController::openSplitBillConfigurator,
                          QStringLiteral("deliveredCpm.split"));
        });
        m_dynamic->addWidget(configure);
        // Collecting needs an active split and a source order id that is more than spaces; until
        // both are there, only the configure button shows.
        if (c->splitBillActive.value() && !o.sourceOrderId.trimmed().isEmpty()) {
            auto* collect = cpmMobOutlined(QStringLiteral("cpmMobCollectSplit"), QStringLiteral("Collect split payments"), host);
            QObject::connect(collect, &QPushButton::clicked, collect, [held = m_controller] {
                fw::spawnHeld(held, &OrderWorkflowDeliveredCpmController::openSplitBillPayments,
                              QStringLiteral("deliveredCpm.collect"));
            });
            m_dynamic->addWidget(collect);
        }
    }

    if (c->canPrintReceipt()) {
        m_dynamic->addWidget(cpmMobLabel(QStringLiteral("Print Customer Receipt"), 15, 700, host));
        auto* box = cpmMobCard(host, QStringLiteral("cpmMobPrintBox"));
        auto* row = new QHBoxLayout(box);
        row->addWidget(cpm_controls::flagSwitch(c->printReceiptOnDeliver, QStringLiteral("cpmMobPrintOnDeliver"), box,
                                                QStringLiteral("Print when marking as delivered")),
                       1);
        m_dynamic->addWidget(box);
        auto* now = cpmMobOutlined(QStringLiteral("cpmMobPrintNow"), QStringLiteral("\u2399  Print now"), host);
        QObject::connect(now, &QPushButton::clicked, now, [held = m_controller] {
            fw::spawnHeld(held, &OrderWorkflowDeliveredCpmController::printReceiptNow, QStringLiteral("deliveredCpm.printNow"));
        });
        m_dynamic->addWidget(now);
    }

    m_dynamic->addWidget(cpmMobLabel(TranslationKeys::textChoosePayment(), 15, 700, host));
    auto* tiles = new QWidget(host);
    auto* tileRow = new QHBoxLayout(tiles);
    tileRow->setContentsMargins(0, 0, 0, 0);
    // Read once per rebuild and copied into the tiles, so the cursor shape and the click handler
    // agree.
    const bool mayChange = c->canChangePaymentMethodOnDelivered();
    const QString labels[] = {QStringLiteral("Cash"), QStringLiteral("Credit Card"), QStringLiteral("Bank Transfer")};
    const QColor primary = AppColors::primary();
    // The position i links three things: the label, the code in the object name and the value
    // stored in selectedPaymentIndex. A new or moved label has to match the order used by
    // paymentCodeAt.
    for (int i = 0; i < 3; ++i) {
        auto* tile = new QPushButton(labels[i], tiles);
        tile->setObjectName(QStringLiteral("cpmMobTile_") + OrderWorkflowDeliveredCpmController::paymentCodeAt(i));
        tile->setMinimumHeight(order_board::scaled(56));
        const bool selected = c->selectedPaymentIndex.value() == i;
        // In the selected style %1 is the colour's name and %2 to %4 are its red, green and blue;
        // the alpha of 15 out of 255 leaves a tint of about 6 percent behind the label.
        tile->setStyleSheet(
            selected ? QStringLiteral("QPushButton { border: 1px solid %1; border-top: 3px solid %1; color: %1;"
                                      " background: rgba(%2,%3,%4,15); border-radius: 8px; font-weight: 600; }")
                           .arg(primary.name())
                           .arg(primary.red())
                           .arg(primary.green())
                           .arg(primary.blue())
                     : QStringLiteral("QPushButton { border: 1px solid %1; border-top: 3px solid %1; color: %2;"
                                      " border-radius: 8px; background: %3; }")
                           .arg(cpmMobColour(QPalette::Mid), cpmMobColour(QPalette::Text), cpmMobColour(QPalette::Base)));
        // Without the right the tiles only show the order's method.
        tile->setCursor(mayChange ? Qt::PointingHandCursor : Qt::ArrowCursor);
        QObject::connect(tile, &QPushButton::clicked, tile, [c, i, mayChange] {
            if (!mayChange)
                return;
            // The index is set before onPaymentMethodChange, so the controller already sees the
            // new method. The change also asks for a rebuild that replaces this tile; deleteLater
            // keeps the button alive until its click is finished.
            c->selectedPaymentIndex.set(i);
            c->onPaymentMethodChange();
        });
        tileRow->addWidget(tile, 1);
    }
    m_dynamic->addWidget(tiles);

    if (c->showReceiptImages.value()) {
        auto* images = new QWidget(host);
        images->setObjectName(QStringLiteral("cpmMobReceiptImages"));
        auto* imagesColumn = new QVBoxLayout(images);
        imagesColumn->setContentsMargins(0, 0, 0, 0);
        imagesColumn->addWidget(cpmMobLabel(QStringLiteral("Add Receipt Images (Optional)"), 15, 700, images));
        auto* grid = new QGridLayout;
        grid->setSpacing(order_board::scaled(10));
        int index = 0;
        for (const QString& image : c->receiptImages) {
            auto* cell = cpmMobCard(images);
            auto* cellRow = new QHBoxLayout(cell);
            auto* remove = new QPushButton(QStringLiteral("\u2715"), cell);
            remove->setObjectName(QStringLiteral("cpmMobRemoveImage_") + QString::number(index));
            // The index is the image's position when the grid was built. Removing an image changes
            // receiptImages, which asks for a rebuild that numbers the remaining cells again from
            // 0.
            QObject::connect(remove, &QPushButton::clicked, remove, [held = m_controller, index] {
                fw::spawnHeld(held, &OrderWorkflowDeliveredCpmController::deleteImage, QStringLiteral("deliveredCpm.deleteImage"),
                              index);
            });
            cellRow->addWidget(remove);
            // Shows the part after the last slash: "a/b/receipt.jpg" reads "receipt.jpg", and a
            // text without a slash is shown whole.
            cellRow->addWidget(cpmMobLabel(image.section(u'/', -1), 12, 400, cell), 1);
            // Two cells to a row, filled left to right: index 3 lands in row 1, column 1.
            grid->addWidget(cell, index / 2, index % 2);
            ++index;
        }
        imagesColumn->addLayout(grid);
        auto* upload =
            cpmMobOutlined(QStringLiteral("cpmMobUpload"), QStringLiteral("Click to Upload  \u00b7  Receipt Images"), images);
        QObject::connect(upload, &QPushButton::clicked, upload, [c] {
            // The limit is checked at the click against the current list, before the capture
            // starts. At the limit the user gets a message and the list stays as it is.
            if (c->receiptImages.size() >= size_t(OrderWorkflowDeliveredCpmController::kMaxReceiptImages)) {
                fw::toastError(OrderWorkflowDeliveredCpmController::kTooManyImages);
                return;
            }
            c->handleImageCapture();
        });
        imagesColumn->addWidget(upload);
        m_dynamic->addWidget(images);
    }
}
