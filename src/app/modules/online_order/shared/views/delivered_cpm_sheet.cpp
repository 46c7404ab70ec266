/*
 * Shows the payment step of a delivery as a sheet and runs it as a pop-up that can be awaited.
 * show() opens a dialog whose builder creates and starts the controller and picks the phone view
 * or the sheet; the controller's callback stores the result and closes the dialog, and show() then
 * returns it. The sheet's constructor lays out the sections, subscribes to the controller's values
 * and fills the changing parts. Those parts are later redrawn from the controller's current
 * values, not from what a subscription passes along.
 */
#include "app/modules/online_order/shared/views/delivered_cpm_sheet.h"

#include "app/core/constants/translation_keys.h"
#include "app/core/utils/app_utils.h"
#include "app/custom_widgets/controls/choice_tiles.h"
#include "app/custom_widgets/controls/switch_tile.h"
#include "app/custom_widgets/layout/column_scroll_area.h"
#include "app/custom_widgets/layout/listing_page.h"
#include "app/modules/base/controller_dialogs.h"
#include "app/modules/online_order/mobile/views/order_workflow_detail_cpm_mob_view.h"
#include "app/modules/online_order/shared/controllers/order_workflow_delivered_cpm_controller.h"
#include "app/modules/online_order/shared/views/amount_rows.h"
#include "app/modules/online_order/shared/views/board_text.h"
#include "app/modules/online_order/shared/views/cpm_bound_controls.h"
#include "app/modules/pos/pos_feature.h"
#include "app/theme/app_colors.h"
#include "app/theme/custom_font_style.h"
#include "framework/async.h"
#include "framework/completer.h"
#include "framework/navigator.h"
#include "framework/registry.h"
#include "framework/route_context.h"

#include <QtCore/QEvent>
#include <QtWidgets/QFrame>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace {

// The border is tied to the object name because labels inside the card are QFrames too and would
// otherwise get a border of their own.
QFrame* cpmCard(QWidget* parent)
{
    auto* frame = new QFrame(parent);
    frame->setStyleSheet(QStringLiteral("QFrame#cpmCard { border: 1px solid palette(mid); border-radius: 10px; }"));
    frame->setObjectName(QStringLiteral("cpmCard"));
    return frame;
}

// Labels and icons are matched by position with paymentCodeAt(0) to paymentCodeAt(2). Reordering
// one list alone would show a method under another one's name.
const QString kCpmLabels[] = {QStringLiteral("Cash"), QStringLiteral("Credit Card"), QStringLiteral("Bank Transfer")};
const QString kCpmIcons[] = {QStringLiteral("\U0001F4B5"), QStringLiteral("\U0001F4B3"), QStringLiteral("\U0001F3E6")};

// A glyph in the kit's tinted well, the badge of the header and of each section.
QLabel* cpmBadge(const QString& glyph, QWidget* parent)
{
    return kit::listing_card::well(glyph, parent);
}

// A section's title row: its badge, its title and, when given, a trailing widget.
QHBoxLayout* cpmSectionTitle(const QString& glyph, const QString& title, const QString& name, QWidget* parent,
                             QWidget* trailing = nullptr)
{
    // The row comes back without a parent layout, so the caller has to add it to one or set it on
    // a widget; the widgets in it already belong to `parent`.
    auto* row = new QHBoxLayout;
    row->setSpacing(order_board::scaled(8));
    row->addWidget(cpmBadge(glyph, parent));
    auto* text = order_board::label(title, 14, 600, parent);
    text->setObjectName(name);
    row->addWidget(text, 1);
    if (trailing)
        row->addWidget(trailing);
    return row;
}

QLabel* cpmPill(const QString& text, const QString& name, QWidget* parent)
{
    QLabel* pill = kit::listing_card::pill(text, AppColors::primary().lighter(185), AppColors::primary(), parent);
    pill->setObjectName(name);
    return pill;
}

QString countOf(int n, const QString& one)
{
    // 1 gives "1 item", while 0 and 3 give "0 items" and "3 items". The plural is a bare "s" at
    // the very end, so `one` has to end in a word that takes it.
    return QString::number(n) + QLatin1Char(' ') + one + (n == 1 ? QString() : QStringLiteral("s"));
}

} // namespace

OrderWorkflowDeliveredCpmWebSheet::OrderWorkflowDeliveredCpmWebSheet(
    std::shared_ptr<OrderWorkflowDeliveredCpmController> controller, QWidget* parent)
    : ControllerView(std::move(controller), QStringLiteral("deliveredCpmSheet"), parent)
{
    setMinimumWidth(order_board::scaled(520));
    // A QWidget subclass paints the background of its style sheet only with this attribute. The
    // selector below matches the name passed to the base class.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("QWidget#deliveredCpmSheet { background: palette(window); border-radius: 14px; }"));
    // The click handlers capture this bare pointer. They are connected with the sheet as context,
    // so they do not outlive it.
    auto* c = m_controller.get();
    const Order& o = c->workingOrder();
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(order_board::scaled(20), order_board::scaled(16), order_board::scaled(20),
                               order_board::scaled(16));
    column->setSpacing(order_board::scaled(10));

    // The header: what the step is, and the two ways out of it, above everything it shows.
    auto* header = new QHBoxLayout;
    header->setSpacing(order_board::scaled(12));
    header->addWidget(cpmBadge(QStringLiteral("\U0001F69A"), this));
    auto* heading = new QVBoxLayout;
    heading->setSpacing(order_board::scaled(2));
    // The order's number once the step has read it; until then what the step is for.
    const QString numberTitle = c->orderNumberTitle.value().trimmed();
    auto* title = order_board::label(numberTitle.isEmpty() ? QStringLiteral("Confirm delivery") : numberTitle, 20, 700, this);
    title->setObjectName(QStringLiteral("cpmTitle"));
    heading->addWidget(title);
    auto* subtitle = order_board::label(QStringLiteral("Confirm payment method and complete delivery"), 13, 400, this);
    subtitle->setObjectName(QStringLiteral("cpmSubtitle"));
    heading->addWidget(subtitle);
    header->addLayout(heading, 1);
    QPushButton* confirm = kit::primaryButton(QStringLiteral("\u2714  Mark as Delivered"), QStringLiteral("cpmConfirm"), this);
    // The click only starts the controller's work. The sheet does not close itself; that happens
    // through the callback the controller was given in show().
    QObject::connect(confirm, &QPushButton::clicked, this,
                     [c] { fw::spawn(c->handleChangingOrderStatus(), QStringLiteral("deliveredCpm.confirm")); });
    header->addWidget(confirm);
    QPushButton* cancel =
        kit::outlinedButton(QStringLiteral("\u2715  ") + TranslationKeys::textCancel(), QStringLiteral("cpmCancel"), this);
    QObject::connect(cancel, &QPushButton::clicked, this, [c] { c->cancel(); });
    header->addWidget(cancel);
    column->addLayout(header);

    // Everything under the header scrolls; the header and its two ways out stay in view.
    auto* scroll = new kit::FittingColumnScrollArea(QStringLiteral("cpmBody"), this);
    auto* bodyHolder = new QWidget(scroll);
    column->addWidget(scroll, 1);
    // From here on `column` is the layout of the scrolled body, no longer the sheet's. Sections
    // made below with the sheet as parent are moved to the body by this layout when they are
    // added.
    column = new QVBoxLayout(bodyHolder);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(order_board::scaled(10));

    auto* customer = cpmCard(this);
    auto* customerRow = new QHBoxLayout(customer);
    const QString name = c->customerName.value();
    const QString trimmedName = name.trimmed();
    // " anna" gives "A", and a name that is empty or only blanks gives "?".
    auto* initial =
        order_board::label(trimmedName.isEmpty() ? QStringLiteral("?") : trimmedName.left(1).toUpper(), 18, 700, customer);
    initial->setObjectName(QStringLiteral("cpmCustomerInitial"));
    initial->setFixedSize(order_board::scaled(40), order_board::scaled(40));
    initial->setAlignment(Qt::AlignCenter);
    // The radius is half the side set above, which makes the badge round; the two sizes have to
    // change together.
    initial->setStyleSheet(QStringLiteral("background: %1; color: white; border-radius: %2px;")
                               .arg(AppColors::primary().name())
                               .arg(order_board::scaled(20)));
    customerRow->addWidget(initial);
    auto* who = new QVBoxLayout;
    who->setSpacing(order_board::scaled(2));
    who->addWidget(order_board::label(TranslationKeys::textCustomerDetails().toUpper(), 11, 600, customer));
    auto* nameLabel = order_board::label(name, 15, 600, customer);
    nameLabel->setObjectName(QStringLiteral("cpmCustomerName"));
    who->addWidget(nameLabel);
    const QString phone = c->customerPhone.value().trimmed();
    // Four dashes count as no number, just like an empty text, and the pill is left out instead of
    // showing them.
    if (!phone.isEmpty() && phone != QLatin1String("----")) {
        auto* phoneRow = new QHBoxLayout;
        phoneRow->addWidget(cpmPill(QStringLiteral("\u260E ") + phone, QStringLiteral("cpmCustomerPhone"), customer));
        phoneRow->addStretch(1);
        who->addLayout(phoneRow);
    }
    customerRow->addLayout(who, 1);
    column->addWidget(customer);

    // The order's summary: how many lines, the first four of them, and its totals.
    const int lines = c->lineCount.value();
    // This count comes from the controller's lineCount, while the rows and the "more" text below
    // are counted from compactLines().
    column->addLayout(cpmSectionTitle(QStringLiteral("\U0001F9FE"), TranslationKeys::textOrderSummary(),
                                      QStringLiteral("cpmSummaryTitle"), this,
                                      cpmPill(countOf(lines, QStringLiteral("item")), QStringLiteral("cpmItemCount"), this)));
    auto* linesCard = cpmCard(this);
    auto* linesColumn = new QVBoxLayout(linesCard);
    const std::vector<OrderWorkflowDeliveredCpmController::CompactLine> sold =
        OrderWorkflowDeliveredCpmController::compactLines(o);
    for (size_t i = 0; i < sold.size() && i < 4; ++i) {
        const auto& line = sold[i];
        auto* row = new QHBoxLayout;
        auto* quantity = order_board::label(QString::number(line.qty) + QStringLiteral("x"), 13, 600, linesCard);
        quantity->setObjectName(QStringLiteral("cpmLineQuantity"));
        row->addWidget(quantity);
        auto* lineName = order_board::label(line.name, 13, 500, linesCard);
        lineName->setObjectName(QStringLiteral("cpmLineName"));
        lineName->setWordWrap(true);
        row->addWidget(lineName, 1);
        auto* price = order_board::label(AppUtils::getAmountWithCurrency(QString::number(line.unitPrice)), 13, 600, linesCard);
        price->setObjectName(QStringLiteral("cpmLinePrice"));
        row->addWidget(price);
        // The divider goes in before each row except the first, so none is left hanging under the
        // last one.
        if (i > 0) {
            auto* divider = new QFrame(linesCard);
            divider->setFrameShape(QFrame::HLine);
            linesColumn->addWidget(divider);
        }
        linesColumn->addLayout(row);
    }
    // With six lines four are drawn and this says 6 - 4 = "2 more items"; with five it says "1
    // more item".
    if (sold.size() > 4) {
        auto* more = order_board::label(QStringLiteral("\u22EF  ") + countOf(int(sold.size()) - 4, QStringLiteral("more item")),
                                        13, 500, linesCard);
        more->setObjectName(QStringLiteral("cpmMoreLines"));
        linesColumn->addWidget(more);
    }
    column->addWidget(linesCard);
    auto* amountsCard = cpmCard(this);
    auto* amountsColumn = new QVBoxLayout(amountsCard);
    // Still empty here; refreshAmounts() puts the first rows in at the end of the constructor. The
    // `true` asks for the tinted band under the total.
    m_amounts = new order_board::AmountRows(QStringLiteral("cpmAmounts"), true, amountsCard);
    amountsColumn->addWidget(m_amounts);
    column->addWidget(amountsCard);

    column->addLayout(cpmSectionTitle(QStringLiteral("\U0001F4B0"), TranslationKeys::textChoosePayment(),
                                      QStringLiteral("cpmPaymentTitle"), this));
    std::vector<kit::TileChoice> methods;
    for (int i = 0; i < 3; ++i)
        methods.push_back({OrderWorkflowDeliveredCpmController::paymentCodeAt(i), kCpmIcons[i], kCpmLabels[i]});
    // The tiles work with payment codes and the controller with indexes: a press is translated
    // here, and rebuildChips() translates back. The index is set before onPaymentMethodChange(),
    // so that call already finds the new choice.
    m_chips = new kit::ChoiceTiles(
        std::move(methods), QStringLiteral("cpmChip"),
        [c](const QString& code) {
            c->selectedPaymentIndex.set(OrderWorkflowDeliveredCpmController::paymentIndexOf(code));
            c->onPaymentMethodChange();
        },
        this);
    column->addWidget(m_chips);

    // One widget around the whole section lets rebuildImages() show or hide it together with its
    // title.
    m_images = new QWidget(this);
    m_images->setObjectName(QStringLiteral("cpmReceiptImages"));
    m_imageList = new QVBoxLayout(m_images);
    m_imageList->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_images);

    // Decided once from the order when the sheet is built; no subscription adds or removes this
    // section later.
    if (o.isGuestOrder) {
        column->addLayout(cpmSectionTitle(QStringLiteral("\U0001F464"), QStringLiteral("Amount received from guest"),
                                          QStringLiteral("cpmGuestTitle"), this));
        column->addWidget(cpm_controls::textEdit(c->guestAmountController.text, QStringLiteral("cpmGuestAmount"),
                                                 QStringLiteral("0 if nothing collected"), this));
    }

    // m_split is set only here. The split subscriptions below are made in either case, so
    // rebuildSplit() has to do nothing while it is null.
    if (c->showSplitBillSection()) {
        m_split = cpmCard(this);
        // The new name no longer matches the rule cpmCard() has set, so the border is given again
        // under this name.
        m_split->setObjectName(QStringLiteral("cpmSplitBill"));
        m_split->setStyleSheet(QStringLiteral("QFrame#cpmSplitBill { border: 1px solid palette(mid); border-radius: 10px; }"));
        m_splitColumn = new QVBoxLayout(m_split);
        column->addWidget(m_split);
    }

    // The copy card: what a copy is, and the switch that asks for one.
    auto* copyCard = cpmCard(this);
    auto* copyRow = new QHBoxLayout(copyCard);
    copyRow->addWidget(cpmBadge(QStringLiteral("\U0001F4CB"), copyCard));
    SwitchTile* copy = cpm_controls::flagSwitch(c->copyOrderEnabled, QStringLiteral("cpmCopySwitch"), copyCard,
                                                QStringLiteral("Create separate copy for this delivered order"),
                                                QStringLiteral("Applied only when you mark the order as delivered."));
    copyRow->addWidget(copy, 1);
    column->addWidget(copyCard);
    column->addStretch(1);
    scroll->setWidget(bodyHolder);
    // Keeps the switch in step when the flag is changed by something other than a tap on it.
    m_bindings += c->copyOrderEnabled.subscribe([copy](const bool& on) { copy->setValue(on); });

    m_bindings += c->selectedPaymentIndex.subscribe([this](const int&) { rebuildChips(); });
    m_bindings += c->showReceiptImages.subscribe([this](const bool&) { rebuildImages(); });
    m_bindings += c->receiptImages.subscribe([this](const auto&) { rebuildImages(); });
    // Any of these four values redraws the complete list of amounts, because AmountRows can only
    // replace all of its rows at once.
    m_bindings += c->grandTotalText.subscribe([this](const QString&) { refreshAmounts(); });
    m_bindings += c->taxAmountText.subscribe([this](const QString&) { refreshAmounts(); });
    m_bindings += c->lineItemTexts.subscribe([this](const QStringList&) { refreshAmounts(); });
    m_bindings += c->serviceChargeLabel.subscribe([this](const QString&) { refreshAmounts(); });
    // The button is off while a submission runs, so a second click cannot start another, and comes
    // back on when the flag falls.
    m_bindings += c->isSubmitting.subscribe([confirm](const bool& busy) { confirm->setEnabled(!busy); });
    m_bindings += c->splitBillActive.subscribe([this](const bool&) { rebuildSplit(); });
    m_bindings += c->splitBillProgress.subscribe([this](const QString&) { rebuildSplit(); });
    // These calls must follow the whole layout above, since they use m_splitColumn, m_chips,
    // m_imageList and m_amounts, which are created along the way.
    rebuildSplit();
    rebuildChips();
    rebuildImages();
    refreshAmounts();
    m_controller->attachView(this);
}

OrderWorkflowDeliveredCpmWebSheet::~OrderWorkflowDeliveredCpmWebSheet() = default;

void OrderWorkflowDeliveredCpmWebSheet::rebuildChips()
{
    // Without the right to change it the tiles only show the order's method.
    m_chips->setPressable(m_controller->canChangePaymentMethodOnDelivered());
    // A negative index means that no method is chosen; the empty code then stands for no
    // selection. The tiles themselves stay, only their state is set.
    const int chosen = m_controller->selectedPaymentIndex.value();
    m_chips->setSelected(chosen >= 0 ? OrderWorkflowDeliveredCpmController::paymentCodeAt(chosen) : QString());
}

// The section is built anew for each change because every chip carries its position in the list.
// When the first of three pictures is removed, the one at index 1 moves to 0, and a chip kept from
// before would ask to delete the wrong picture.
void OrderWorkflowDeliveredCpmWebSheet::rebuildImages()
{
    while (QLayoutItem* item = m_imageList->takeAt(0)) {
        if (QWidget* widget = item->widget()) {
            widget->hide(); // gone from the screen now, deleted once the current event is done
            // A click on one of these buttons can lead here, and a button must not be destroyed
            // while it is still handling its own click.
            widget->deleteLater();
        }
        delete item;
    }
    // Hiding the outer widget hides the section built below as well, so it can be filled whatever
    // the flag says.
    m_images->setVisible(m_controller->showReceiptImages.value());
    // The section's rows sit in a widget of their own, so the next rebuild takes them all away.
    auto* section = new QWidget(m_images);
    auto* rows = new QVBoxLayout(section);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->addLayout(cpmSectionTitle(QStringLiteral("\U0001F5BC"), QStringLiteral("Receipt images (optional)"),
                                    QStringLiteral("cpmReceiptTitle"), section));
    auto* chips = new QHBoxLayout;
    chips->setSpacing(order_board::scaled(8));
    const int count = int(m_controller->receiptImages.size());
    // The first picture has index 0 and reads "Image 1"; the object name and deleteImage() keep
    // the index that starts at zero.
    for (int index = 0; index < count; ++index) {
        QPushButton* remove =
            kit::outlinedButton(QStringLiteral("Image ") + QString::number(index + 1) + QStringLiteral("  \u2715"),
                                QStringLiteral("cpmReceiptImage_") + QString::number(index), section);
        QObject::connect(remove, &QPushButton::clicked, this, [c = m_controller.get(), index] {
            fw::spawn(c->deleteImage(index), QStringLiteral("deliveredCpm.deleteImage"));
        });
        chips->addWidget(remove);
    }
    // With three pictures the tile stays and says why no fourth is taken.
    QPushButton* add = kit::outlinedButton(QStringLiteral("\U0001F4F7  Add receipt"), QStringLiteral("cpmAddReceipt"), section);
    QObject::connect(add, &QPushButton::clicked, this, [c = m_controller.get()] { c->handleImageCapture(); });
    chips->addWidget(add);
    chips->addStretch(1);
    rows->addLayout(chips);
    m_imageList->addWidget(section);
}

bool OrderWorkflowDeliveredCpmWebSheet::event(QEvent* event)
{
    const bool handled = QWidget::event(event);
    // The pop-up places the sheet once, when it opens; sections that come and go with the
    // payment method (the receipt images) make it follow its content again, still centred.
    if (event->type() == QEvent::LayoutRequest && parentWidget()) {
        const QRect area = parentWidget()->rect();
        // The card stops at 88 % of the height; its body scrolls under the header past that.
        const QSize room(area.width(), area.height() * 88 / 100);
        // In a parent of 1200 by 800 the room is 1200 by 704. A sheet that wants 560 by 900
        // becomes 560 by 704 and is centred, with its top at 48.
        QRect fitted(QPoint(0, 0), sizeHint().expandedTo(minimumSize()).boundedTo(room));
        fitted.moveCenter(area.center());
        // Once the sheet has the right place and size, further layout requests end here without
        // moving it.
        if (fitted != geometry())
            setGeometry(fitted);
    }
    return handled;
}

void OrderWorkflowDeliveredCpmWebSheet::rebuildSplit()
{
    // Orders without a split section still get here through the subscriptions and the first fill.
    if (!m_split)
        return;
    while (QLayoutItem* item = m_splitColumn->takeAt(0)) {
        if (QWidget* widget = item->widget()) {
            widget->hide(); // gone from the screen now, deleted once the current event is done
            widget->deleteLater();
        }
        delete item;
    }
    const auto& c = *m_controller;
    // The title row sits in a widget of its own, so the next rebuild takes it away with the rest.
    auto* titleRow = new QWidget(m_split);
    auto* titleLayout =
        cpmSectionTitle(QStringLiteral("\u2702"), QStringLiteral("Split bill"), QStringLiteral("cpmSplitTitle"), titleRow);
    titleLayout->setContentsMargins(0, 0, 0, 0);
    titleRow->setLayout(titleLayout);
    m_splitColumn->addWidget(titleRow);
    const QString progress = c.splitBillProgress.value().trimmed();
    // The line is added even when there is no progress text and is merely hidden, so the order of
    // title, progress and buttons stays the same.
    auto* line = order_board::label(progress, 13, 500, m_split);
    line->setObjectName(QStringLiteral("cpmSplitProgress"));
    line->setVisible(!progress.isEmpty());
    m_splitColumn->addWidget(line);
    // The buttons sit in a widget of their own, so the next rebuild takes them away with it.
    auto* buttons = new QWidget(m_split);
    auto* row = new QHBoxLayout(buttons);
    row->setContentsMargins(0, 0, 0, 0);
    QPushButton* configure = kit::outlinedButton(
        c.splitBillActive.value() ? QStringLiteral("Reconfigure split") : QStringLiteral("Configure split"),
        QStringLiteral("cpmConfigureSplit"), buttons);
    // This handler captures the shared pointer, not the bare one, and passes it on together with
    // the method to run, so the controller can be kept for as long as that work lasts.
    QObject::connect(configure, &QPushButton::clicked, this, [held = m_controller] {
        fw::spawnHeld(held, &OrderWorkflowDeliveredCpmController::openSplitBillConfigurator,
                      QStringLiteral("deliveredCpm.split"));
    });
    row->addWidget(configure);
    // Collecting needs an active split and a source order id, and an id of blanks counts as none.
    // If either is missing, only the configure button is shown.
    if (c.splitBillActive.value() && !c.workingOrder().sourceOrderId.trimmed().isEmpty()) {
        QPushButton* collect = kit::primaryButton(QStringLiteral("Collect payments"), QStringLiteral("cpmCollectSplit"), buttons);
        collect->setFixedHeight(order_board::scaled(42));
        QObject::connect(collect, &QPushButton::clicked, this, [held = m_controller] {
            fw::spawnHeld(held, &OrderWorkflowDeliveredCpmController::openSplitBillPayments,
                          QStringLiteral("deliveredCpm.collect"));
        });
        row->addWidget(collect);
    }
    row->addStretch(1);
    m_splitColumn->addWidget(buttons);
}

void OrderWorkflowDeliveredCpmWebSheet::refreshAmounts()
{
    const auto& c = *m_controller;
    // The totals only: the lines stand above, each with its quantity and unit price.
    std::vector<order_board::AmountRow> rows;
    rows.push_back({TranslationKeys::textSubTotal(), c.subTotalText.value()});
    // Rows that do not apply are left out, not shown empty. An order that is no home delivery and
    // has neither an initial payment nor a service charge gets four rows: subtotal, discount, tax
    // and total.
    if (!c.initialPaymentText.value().isEmpty())
        rows.push_back({QStringLiteral("Initial Payment"), c.initialPaymentText.value()});
    rows.push_back({TranslationKeys::textDiscount(), c.discountText.value()});
    if (c.workingOrder().deliveryType.trimmed() == QLatin1String("HOME_DELIVERY"))
        rows.push_back({TranslationKeys::textDelivery(), c.deliveryChargesText.value()});
    if (c.showServiceCharge.value())
        rows.push_back({c.serviceChargeLabel.value(), c.serviceChargeText.value()});
    rows.push_back({c.taxLabel.value(), c.taxAmountText.value()});
    // This must stay the last row: AmountRows draws whatever comes last as the total, without
    // looking at its label.
    rows.push_back({TranslationKeys::textTotal(), c.grandTotalText.value()});
    m_amounts->setRows(rows);
}

// Both parameters are taken by value, so they stay alive inside the coroutine while it waits for
// the dialog.
QCoro::Task<std::optional<jsonio::JsonMap>> DeliveredCpmPopupUtil::show(std::shared_ptr<OrderWorkflowScreenPort> screen,
                                                                        Order order)
{
    auto* navigator = fw::Navigator::root();
    // Without a navigator the caller gets an empty optional, the same answer as when the step ends
    // without a result.
    if (!navigator)
        co_return std::nullopt;
    // Shared by this coroutine and the controller's callback. The result travels through it, while
    // the dialog's own outcome only tells that the dialog has closed.
    auto outcome = std::make_shared<std::optional<jsonio::JsonMap>>();
    fw::PopupOptions popup;
    popup.name = QStringLiteral("/orders/delivered-payment");
    // Only Cancel or "Mark as Delivered" ends the step: an outside tap would drop the choices.
    popup.barrierDismissible = false;
    auto dialogs = fw::Registry::instance().find<ControllerDialogs>();
    auto splitSheets = fw::Registry::instance().find<PosSplitBillSheets>();
    const bool phone = !screen->isLargeScreenBuild();
    const fw::DialogHandle handle = navigator->openDialog(
        [screen, order, outcome, dialogs, splitSheets, phone](const fw::RouteContext& ctx) -> QWidget* {
            auto controller = std::make_shared<OrderWorkflowDeliveredCpmController>(
                screen, order,
                [outcome, handle = ctx.dialog()](std::optional<jsonio::JsonMap> result) {
                    *outcome = std::move(result);
                    // The result is stored before closing, because closing lets the waiting
                    // coroutine go on and read it.
                    handle.close();
                },
                dialogs);
            controller->setSplitSheets(splitSheets);
            // The controller is started before a view exists, so what start() sets at once is
            // already there when the sheet's constructor reads the title, the customer and the
            // lines, which it reads just once. The split sheets are handed over before that.
            controller->start();
            if (phone)
                return new OrderWorkflowDetailCpmMobView(controller);
            return new OrderWorkflowDeliveredCpmWebSheet(controller);
        },
        std::move(popup));
    // The bool is ignored. Waiting matters, since until the dialog has closed the slot may still
    // be empty.
    co_await handle.outcome<bool>();
    co_return *outcome;
}
