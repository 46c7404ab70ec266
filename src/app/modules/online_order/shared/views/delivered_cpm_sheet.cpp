#include "app/modules/online_order/shared/views/delivered_cpm_sheet.h"

#include "app/core/utils/app_utils.h"
#include "app/modules/base/controller_dialogs.h"
#include "app/modules/online_order/mobile/views/order_workflow_detail_cpm_mob_view.h"
#include "app/modules/online_order/shared/controllers/order_workflow_delivered_cpm_controller.h"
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
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QFrame>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace {

QFrame* cpmCard(QWidget* parent)
{
    auto* frame = new QFrame(parent);
    frame->setStyleSheet(QStringLiteral("QFrame#cpmCard { border: 1px solid palette(mid); border-radius: 10px; }"));
    frame->setObjectName(QStringLiteral("cpmCard"));
    return frame;
}

const QString kCpmLabels[] = {QStringLiteral("Cash"), QStringLiteral("Credit Card"), QStringLiteral("Bank Transfer")};

} // namespace

OrderWorkflowDeliveredCpmWebSheet::OrderWorkflowDeliveredCpmWebSheet(
    std::shared_ptr<OrderWorkflowDeliveredCpmController> controller, QWidget* parent)
    : ControllerView(std::move(controller), QStringLiteral("deliveredCpmSheet"), parent)
{
    setMinimumWidth(order_board::scaled(520));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("QWidget#deliveredCpmSheet { background: palette(window); border-radius: 14px; }"));
    auto* c = m_controller.get();
    const Order& o = c->workingOrder();
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(order_board::scaled(20), order_board::scaled(16), order_board::scaled(20),
                               order_board::scaled(16));
    column->setSpacing(order_board::scaled(10));

    auto* header = new QVBoxLayout;
    header->setSpacing(order_board::scaled(2));
    // The order's number once the step has read it; until then what the step is for.
    const QString numberTitle = c->orderNumberTitle.value().trimmed();
    auto* title = order_board::label(numberTitle.isEmpty() ? QStringLiteral("Confirm delivery") : numberTitle, 20, 700, this);
    title->setObjectName(QStringLiteral("cpmTitle"));
    header->addWidget(title);
    auto* subtitle = order_board::label(QStringLiteral("Confirm payment method and complete delivery"), 13, 400, this);
    subtitle->setObjectName(QStringLiteral("cpmSubtitle"));
    header->addWidget(subtitle);
    column->addLayout(header);

    auto* customer = cpmCard(this);
    auto* customerRow = new QHBoxLayout(customer);
    const QString name = c->customerName.value();
    auto* initial = order_board::label(
        name == QLatin1String("----") || name.isEmpty() ? QStringLiteral("-") : name.left(1).toUpper(), 18, 700, customer);
    initial->setFixedSize(order_board::scaled(40), order_board::scaled(40));
    initial->setAlignment(Qt::AlignCenter);
    initial->setStyleSheet(QStringLiteral("background: %1; color: white; border-radius: %2px;")
                               .arg(AppColors::primary().name())
                               .arg(order_board::scaled(20)));
    customerRow->addWidget(initial);
    auto* who = new QVBoxLayout;
    auto* nameLabel = order_board::label(name, 15, 600, customer);
    nameLabel->setObjectName(QStringLiteral("cpmCustomerName"));
    who->addWidget(nameLabel);
    if (c->customerPhone.value() != QLatin1String("----"))
        who->addWidget(order_board::label(c->customerPhone.value(), 13, 400, customer));
    customerRow->addLayout(who, 1);
    const int lines = c->lineCount.value();
    customerRow->addWidget(order_board::label(
        QString::number(lines) + (lines == 1 ? QStringLiteral(" item") : QStringLiteral(" items")), 13, 600, customer));
    column->addWidget(customer);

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
        linesColumn->addLayout(row);
    }
    if (sold.size() > 4) {
        const int more = int(sold.size()) - 4;
        linesColumn->addWidget(
            order_board::label(QStringLiteral("+ ") + QString::number(more)
                                   + (more == 1 ? QStringLiteral(" more item") : QStringLiteral(" more items")),
                               13, 500, linesCard));
    }
    column->addWidget(linesCard);
    auto* amountsCard = cpmCard(this);
    auto* amountsColumn = new QVBoxLayout(amountsCard);
    m_amounts = order_board::label(QString(), 13, 500, amountsCard);
    m_amounts->setObjectName(QStringLiteral("cpmAmounts"));
    amountsColumn->addWidget(m_amounts);
    column->addWidget(amountsCard);

    column->addWidget(order_board::label(QStringLiteral("Choose Payment Method"), 14, 600, this));
    m_chips = new QWidget(this);
    new QHBoxLayout(m_chips);
    column->addWidget(m_chips);

    m_images = new QWidget(this);
    m_images->setObjectName(QStringLiteral("cpmReceiptImages"));
    m_imageList = new QVBoxLayout(m_images);
    m_imageList->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_images);

    if (o.isGuestOrder) {
        column->addWidget(cpm_controls::textEdit(c->guestAmountController.text, QStringLiteral("cpmGuestAmount"),
                                                 QStringLiteral("Amount received"), this));
    }

    if (c->showSplitBillSection()) {
        m_split = cpmCard(this);
        m_split->setObjectName(QStringLiteral("cpmSplitBill"));
        m_split->setStyleSheet(QStringLiteral("QFrame#cpmSplitBill { border: 1px solid palette(mid); border-radius: 10px; }"));
        m_splitColumn = new QVBoxLayout(m_split);
        column->addWidget(m_split);
    }

    QCheckBox* copy = cpm_controls::flagBox(c->copyOrderEnabled, QStringLiteral("cpmCopySwitch"), this,
                                            QStringLiteral("Create separate copy for this delivered order"));
    copy->setToolTip(QStringLiteral("Applied only when you mark the order as delivered."));
    column->addWidget(copy);
    column->addWidget(order_board::label(QStringLiteral("Applied only when you mark the order as delivered."), 12, 400, this));

    auto* footer = new QHBoxLayout;
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("cpmCancel"));
    QObject::connect(cancel, &QPushButton::clicked, this, [c] { c->cancel(); });
    footer->addWidget(cancel, 1);
    auto* confirm = new QPushButton(QStringLiteral("Mark as Delivered"), this);
    confirm->setObjectName(QStringLiteral("cpmConfirm"));
    confirm->setStyleSheet(
        QStringLiteral("QPushButton { background: %1; color: white; font-weight: 600; border-radius: 8px; padding: 8px; }"
                       " QPushButton:disabled { background: palette(mid); }")
            .arg(AppColors::primary().name()));
    QObject::connect(confirm, &QPushButton::clicked, this,
                     [c] { fw::spawn(c->handleChangingOrderStatus(), QStringLiteral("deliveredCpm.confirm")); });
    footer->addWidget(confirm, 1);
    column->addLayout(footer);

    m_bindings += c->selectedPaymentIndex.subscribe([this](const int&) { rebuildChips(); });
    m_bindings += c->showReceiptImages.subscribe([this](const bool&) { rebuildImages(); });
    m_bindings += c->receiptImages.subscribe([this](const auto&) { rebuildImages(); });
    m_bindings += c->grandTotalText.subscribe([this](const QString&) { refreshAmounts(); });
    m_bindings += c->taxAmountText.subscribe([this](const QString&) { refreshAmounts(); });
    m_bindings += c->lineItemTexts.subscribe([this](const QStringList&) { refreshAmounts(); });
    m_bindings += c->serviceChargeLabel.subscribe([this](const QString&) { refreshAmounts(); });
    m_bindings += c->isSubmitting.subscribe([confirm](const bool& busy) { confirm->setEnabled(!busy); });
    m_bindings += c->splitBillActive.subscribe([this](const bool&) { rebuildSplit(); });
    m_bindings += c->splitBillProgress.subscribe([this](const QString&) { rebuildSplit(); });
    rebuildSplit();
    rebuildChips();
    rebuildImages();
    refreshAmounts();
    m_controller->attachView(this);
}

OrderWorkflowDeliveredCpmWebSheet::~OrderWorkflowDeliveredCpmWebSheet() = default;

void OrderWorkflowDeliveredCpmWebSheet::rebuildChips()
{
    auto* row = static_cast<QHBoxLayout*>(m_chips->layout());
    while (QLayoutItem* item = row->takeAt(0)) {
        if (QWidget* widget = item->widget())
            widget->deleteLater();
        delete item;
    }
    const bool mayChange = m_controller->canChangePaymentMethodOnDelivered();
    for (int i = 0; i < 3; ++i) {
        auto* chip = new QPushButton(kCpmLabels[i], m_chips);
        chip->setObjectName(QStringLiteral("cpmChip_") + OrderWorkflowDeliveredCpmController::paymentCodeAt(i));
        const bool selected = m_controller->selectedPaymentIndex.value() == i;
        chip->setEnabled(mayChange);
        chip->setStyleSheet(
            selected ? QStringLiteral("QPushButton { background: %1; color: white; border-radius: 16px; padding: 6px 14px;"
                                      " font-weight: 600; }")
                           .arg(AppColors::primary().name())
                     : QStringLiteral("QPushButton { border: 1px solid palette(mid); border-radius: 16px; padding: 6px 14px; }"));
        QObject::connect(chip, &QPushButton::clicked, this, [c = m_controller.get(), i] {
            c->selectedPaymentIndex.set(i);
            c->onPaymentMethodChange();
        });
        row->addWidget(chip);
    }
    row->addStretch(1);
}

void OrderWorkflowDeliveredCpmWebSheet::rebuildImages()
{
    while (QLayoutItem* item = m_imageList->takeAt(0)) {
        if (QWidget* widget = item->widget())
            widget->deleteLater();
        delete item;
    }
    m_images->setVisible(m_controller->showReceiptImages.value());
    m_imageList->addWidget(order_board::label(QStringLiteral("Receipt images"), 14, 600, m_images));
    int index = 0;
    for (const QString& image : m_controller->receiptImages) {
        auto* row = new QHBoxLayout;
        row->addWidget(order_board::label(image.section(u'/', -1), 12, 400, m_images), 1);
        auto* remove = new QPushButton(QStringLiteral("Remove"), m_images);
        QObject::connect(remove, &QPushButton::clicked, this, [c = m_controller.get(), index] {
            fw::spawn(c->deleteImage(index), QStringLiteral("deliveredCpm.deleteImage"));
        });
        row->addWidget(remove);
        m_imageList->addLayout(row);
        ++index;
    }
    auto* add = new QPushButton(QStringLiteral("Add receipt"), m_images);
    add->setObjectName(QStringLiteral("cpmAddReceipt"));
    QObject::connect(add, &QPushButton::clicked, this, [c = m_controller.get()] { c->handleImageCapture(); });
    m_imageList->addWidget(add);
}

bool OrderWorkflowDeliveredCpmWebSheet::event(QEvent* event)
{
    const bool handled = QWidget::event(event);
    // The pop-up places the sheet once, when it opens; sections that come and go with the
    // payment method (the receipt images) make it follow its content again, still centred.
    if (event->type() == QEvent::LayoutRequest && parentWidget()) {
        const QRect area = parentWidget()->rect();
        QRect fitted(QPoint(0, 0), sizeHint().expandedTo(minimumSize()).boundedTo(area.size()));
        fitted.moveCenter(area.center());
        if (fitted != geometry())
            setGeometry(fitted);
    }
    return handled;
}

void OrderWorkflowDeliveredCpmWebSheet::rebuildSplit()
{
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
    m_splitColumn->addWidget(order_board::label(QStringLiteral("Split bill"), 14, 600, m_split));
    const QString progress = c.splitBillProgress.value().trimmed();
    auto* line = order_board::label(progress, 13, 500, m_split);
    line->setObjectName(QStringLiteral("cpmSplitProgress"));
    line->setVisible(!progress.isEmpty());
    m_splitColumn->addWidget(line);
    // The buttons sit in a widget of their own, so the next rebuild takes them away with it.
    auto* buttons = new QWidget(m_split);
    auto* row = new QHBoxLayout(buttons);
    row->setContentsMargins(0, 0, 0, 0);
    auto* configure = new QPushButton(
        c.splitBillActive.value() ? QStringLiteral("Reconfigure split") : QStringLiteral("Configure split"), buttons);
    configure->setObjectName(QStringLiteral("cpmConfigureSplit"));
    QObject::connect(configure, &QPushButton::clicked, this, [held = m_controller] {
        fw::spawnHeld(held, &OrderWorkflowDeliveredCpmController::openSplitBillConfigurator,
                      QStringLiteral("deliveredCpm.split"));
    });
    row->addWidget(configure);
    if (c.splitBillActive.value() && !c.workingOrder().sourceOrderId.trimmed().isEmpty()) {
        auto* collect = new QPushButton(QStringLiteral("Collect payments"), buttons);
        collect->setObjectName(QStringLiteral("cpmCollectSplit"));
        collect->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: white; font-weight: 600; border-radius: 8px;"
                                              " padding: 8px 14px; }")
                                   .arg(AppColors::primary().name()));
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
    QStringList rows;
    rows << QStringLiteral("Sub Total: ") + c.subTotalText.value();
    if (!c.initialPaymentText.value().isEmpty())
        rows << QStringLiteral("Initial Payment: ") + c.initialPaymentText.value();
    rows << QStringLiteral("Discount: ") + c.discountText.value();
    if (c.workingOrder().deliveryType == QLatin1String("HOME_DELIVERY"))
        rows << QStringLiteral("Delivery: ") + c.deliveryChargesText.value();
    if (c.showServiceCharge.value())
        rows << c.serviceChargeLabel.value() + QStringLiteral(": ") + c.serviceChargeText.value();
    rows << c.taxLabel.value() + QStringLiteral(": ") + c.taxAmountText.value();
    rows << QStringLiteral("Total: ") + c.grandTotalText.value();
    m_amounts->setText(rows.join(u'\n'));
    m_amounts->setMinimumHeight(m_amounts->fontMetrics().lineSpacing() * int(rows.size()) + 4);
}

QCoro::Task<std::optional<jsonio::JsonMap>> DeliveredCpmPopupUtil::show(std::shared_ptr<OrderWorkflowScreenPort> screen,
                                                                        Order order)
{
    auto* navigator = fw::Navigator::root();
    if (!navigator)
        co_return std::nullopt;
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
                    handle.close();
                },
                dialogs);
            controller->setSplitSheets(splitSheets);
            controller->start();
            if (phone)
                return new OrderWorkflowDetailCpmMobView(controller);
            return new OrderWorkflowDeliveredCpmWebSheet(controller);
        },
        std::move(popup));
    co_await handle.outcome<bool>();
    co_return *outcome;
}
