/*
 * Builds the order detail page, both as the phone's full page and as the desktop's side panel. The
 * view's constructor sets up a region that calls rebuild() when one of the controller's watched
 * values changes, and rebuild() lays out the whole tree again from the controller's current
 * values: the bar or print strip, a scrolling body or loading skeleton, and a footer for status
 * changes. The build methods only read the controller, and either a null result or a skipped
 * section stands for a part that does not apply. Clicks go back through weak pointers to the
 * controller, whose changes then bring the next rebuild.
 */
#include "app/modules/order_detail/shared/widgets/order_detail_view.h"

#include "app/modules/order_detail/order_detail_feature.h"

#include "app/core/config/order_status_options.h"
#include "app/core/constants/translation_keys.h"
#include "app/core/printing/print_data_util.h"
#include "app/core/session/business_context.h"
#include "app/core/session/session.h"
#include "app/core/utils/app_utils.h"
#include "app/core/utils/business_date_time.h"
#include "app/custom_widgets/app_bars/custom_app_bar.h"
#include "app/custom_widgets/cards/flow_layout.h"
#include "app/custom_widgets/cards/order_activity_card.h"
#include "app/custom_widgets/controls/custom_button_new.h"
#include "app/custom_widgets/order_status/order_status_components.h"
#include "app/custom_widgets/visuals/shimmer.h"
#include "app/modules/order_detail/shared/widgets/order_detail_parts.h"
#include "app/modules/order_detail/shared/widgets/order_detail_shared_widgets.h"
#include "app/modules/order_detail/shared/widgets/order_refund_summary_widgets.h"
#include "app/theme/app_colors.h"
#include "app/theme/theme_state.h"
#include "framework/async.h"
#include "framework/region.h"
#include "app/theme/status_colors.h"

#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QVBoxLayout>

namespace {

QColor odvPageBackground()
{
    return AppColors::instance().pageBackground;
}

// Appends one titled section to the body. The heading's object name comes from the section's, so
// "customer" gives "customerHeading". The gaps of 14 above the heading and 6 below it are the only
// ones, because the body's column has a spacing of 0.
void odvAddSection(QVBoxLayout* column, QWidget* parent, const QString& title, const QString& name, QWidget* block)
{
    column->addSpacing(14);
    column->addWidget(detailparts::heading(title, parent, name + QStringLiteral("Heading")));
    column->addSpacing(6);
    column->addWidget(block);
}

// Makes one print button in its enabled or greyed look. Colours are baked into the icon's pixmap
// and the style sheet here, so a change of theme or of the enabled state needs a new button, which
// the view's rebuild provides.
QPushButton* odvPrintButton(const QString& label, const QString& name, char16_t glyph, QColor fg, QColor bg, bool enabled,
                            QWidget* parent)
{
    const auto colours = resolveStatusPillColors(bg, fg, fg);
    const QColor mutedText = detailparts::kMuted.now();
    const QColor mutedFill = resolveColor(QColor(0x33, 0x41, 0x55), QColor(0xE2, 0xE8, 0xF0));
    auto* b = new QPushButton(label, parent);
    b->setObjectName(name);
    b->setEnabled(enabled);
    b->setCursor(enabled ? Qt::PointingHandCursor : Qt::ArrowCursor);
    // One ink serves the label, the icon and, thinned out, the border, so a disabled button turns
    // grey in all three together.
    const QColor ink = enabled ? fg : mutedText;
    b->setIcon(QIcon(materialicons::pixmap(static_cast<MaterialIcon>(glyph), 16, ink, 2.0)));
    // The fill and border are written with HexArgb because they can be translucent: plain name()
    // leaves the alpha out and would paint them solid. The label's ink is written without alpha.
    b->setStyleSheet(QStringLiteral("QPushButton { color: %1; background: %2; border: 1px solid %3; border-radius: 8px;"
                                    " padding: 5px 10px; font-weight: 600; }")
                         .arg(ink.name(), (enabled ? colours.background : mutedFill).name(QColor::HexArgb),
                              colourAtOpacity(ink, enabled ? 0.28 : 0.18).name(QColor::HexArgb)));
    return b;
}

// The print buttons side by side, in a phone's app bar beside the order's title. Where the bar
// has less room than their labels need, each shows its icon alone, its label as its tooltip and
// accessible name, so none is cut at the bar's edge. The desktop's detail panel lays them out in
// a strip of their own instead (odvPrintStrip), where they keep their labels.
class OdvPrintRow final : public QWidget {
public:
    explicit OdvPrintRow(QWidget* parent) : QWidget(parent)
    {
        m_layout = new QHBoxLayout(this);
        // widthWith() counts only buttons and gaps, so margins other than zero here would have to
        // be added to its result as well.
        m_layout->setContentsMargins(0, 0, 0, 0);
        m_layout->setSpacing(6);
    }
    // Takes a button that already has its label, because the label is remembered from the button's
    // text at this moment and later resizes write that copy back. Both widths are measured again
    // after each button, so they cover the whole row so far.
    void add(QPushButton* button)
    {
        m_buttons.push_back({button, button->text()});
        if (button->toolTip().isEmpty())
            button->setToolTip(button->text());
        button->setAccessibleName(button->text());
        m_layout->addWidget(button);
        m_full = widthWith(true);
        m_compact = widthWith(false);
    }
    bool compact() const { return m_isCompact; }
    // The wished width is that of the labelled row even while only icons show. If it followed the
    // current look, a row once shrunk would ask for the small width and might never be given the
    // room to show its labels again.
    QSize sizeHint() const override { return {m_full, QWidget::sizeHint().height()}; }
    // The least width is that of the icons alone, which lets the bar's layout squeeze the row
    // below its labelled width and so set off the change in resizeEvent().
    QSize minimumSizeHint() const override { return {m_compact, QWidget::minimumSizeHint().height()}; }

protected:
    // Switches between labels and icons by comparing the new width with the fixed labelled width.
    // With four buttons of 90 and gaps of 6, m_full is 4 * 90 + 3 * 6 = 378: at 377 the labels go,
    // at 378 they come back.
    void resizeEvent(QResizeEvent* event) override
    {
        QWidget::resizeEvent(event);
        const bool shrink = width() < m_full;
        // Most resizes do not cross the limit. Leaving here spares the buttons a new text, and
        // with it another layout pass, on each of them.
        if (shrink == m_isCompact)
            return;
        m_isCompact = shrink;
        for (const auto& [button, label] : m_buttons)
            button->setText(shrink ? QString() : label);
    }

private:
    // Measures the row in one look or the other without changing what is on screen: each button is
    // given the text to be measured, asked for its size hint and then given back the text it had.
    // It is const for the row itself, though it briefly changes the buttons.
    int widthWith(bool labels) const
    {
        int total = 0;
        for (const auto& [button, label] : m_buttons) {
            const QString shown = button->text();
            button->setText(labels ? label : QString());
            total += button->sizeHint().width();
            button->setText(shown);
        }
        // The count is cast to int before 1 is taken off, since an unsigned 0 - 1 would wrap to a
        // huge number. An empty row thus has no gaps, and four buttons have three, or 18 pixels.
        return total + m_layout->spacing() * std::max(0, int(m_buttons.size()) - 1);
    }

    QHBoxLayout* m_layout = nullptr;
    // Each button with its full label, kept here because the button's own text is empty while the
    // row is compact. The row's layout owns no copy of the label.
    std::vector<std::pair<QPushButton*, QString>> m_buttons;
    // The labelled width, set by add() and left alone by resizes, so that it can serve as a steady
    // limit.
    int m_full = 0;
    int m_compact = 0;
    // Starts as false because buttons arrive showing their labels, and changes only in
    // resizeEvent().
    bool m_isCompact = false;
};

// The desktop panel's print buttons, icon and label each, in rows as wide as the panel: the panel
// beside the order board is about 300 wide at 1280 with the side menu open, less than the four
// labelled buttons need side by side, so those that do not fit go on to a second row rather than
// lose their labels.
QWidget* odvPrintStrip(QWidget* parent, const std::vector<QPushButton*>& buttons)
{
    // The margins take 24 of the panel's width, so a panel of 300 leaves 276 for buttons. At 80
    // each, three need 3 * 80 + 2 * 6 = 252 and fit, while a fourth would need 338 and goes to the
    // next row.
    auto* strip = new QWidget(parent);
    auto* flow = new kitcards::FlowLayout(6, 6, strip);
    flow->setContentsMargins(12, 10, 12, 10);
    for (QPushButton* b : buttons) {
        // The buttons were made under the caller's parent, which is null when the call comes from
        // buildAppBar(). From here on the strip owns them and deletes them with itself.
        b->setParent(strip);
        if (b->toolTip().isEmpty())
            b->setToolTip(b->text());
        b->setAccessibleName(b->text());
        flow->addWidget(b);
    }
    return strip;
}


} // namespace

// The order detail's loading skeleton: grey blocks in the shape of the detail.
QWidget* orderDetailLoadingSkeleton(QWidget* parent)
{
    auto* skeleton = new QWidget(parent);
    skeleton->setObjectName(QStringLiteral("orderDetailSkeleton"));
    auto* column = new QVBoxLayout(skeleton);
    column->setContentsMargins(15, 20, 15, 20);
    column->setSpacing(10);
    // Adds a short heading block and a card with the given number of bars. It captures the
    // skeleton and its column by reference, which holds because it is called only within this
    // function.
    const auto titled = [&](int rows) {
        column->addWidget(new ShimmerBox(120, 16, 4, skeleton));
        auto* card = detailparts::card(skeleton, {});
        auto* inner = new QVBoxLayout(card);
        inner->setContentsMargins(10, 10, 10, 10);
        for (int i = 0; i < rows; ++i)
            inner->addWidget(new ShimmerBox(0, 14, 4, card));
        column->addWidget(card);
        column->addSpacing(10);
    };
    auto* top = detailparts::card(skeleton, {});
    auto* topRows = new QVBoxLayout(top);
    topRows->setContentsMargins(10, 5, 10, 5);
    // Each number is the width of the right-hand block in one row. The left-hand block is 80
    // throughout, and the stretch between them pushes the two to opposite edges like a label and
    // its value.
    for (int w : {100, 120, 150, 100}) {
        auto* row = new QHBoxLayout;
        row->addWidget(new ShimmerBox(80, 14, 4, top));
        row->addStretch(1);
        row->addWidget(new ShimmerBox(w, 14, 4, top));
        topRows->addLayout(row);
    }
    column->addWidget(top);
    column->addSpacing(10);
    titled(2);
    titled(2);
    titled(1);
    titled(7);
    titled(1);
    // The scroll area stretches its content to the height of the view, so without this the spare
    // height would be shared out among the blocks.
    column->addStretch(1);
    return skeleton;
}

// The controller must not be null, since its layout is already read to choose the object name. The
// name matters beyond lookup: rebuild() uses it as the selector of the page's background style.
OrderDetailView::OrderDetailView(std::shared_ptr<OrderDetailController> controller, QWidget* parent)
    : ControllerView(controller,
                     controller->layout() == OrderDetailController::Layout::Desktop
                         ? QStringLiteral("orderDetailWebRightPanelView")
                         : QStringLiteral("orderDetailMobView"),
                     parent)
{
    // A QWidget subclass does not paint a style sheet background by itself; without this attribute
    // the colour set in rebuild() would not show.
    setAttribute(Qt::WA_StyledBackground, true);
    m_root = new QVBoxLayout(this);
    m_root->setContentsMargins(0, 0, 0, 0);
    m_root->setSpacing(0);
    OrderDetailController& c = *m_controller;
    // The detail is built again, once after the frame, whenever what it shows changes.
    m_region = new fw::Region([this](QVBoxLayout* into) { rebuild(into); }, this);
    m_root->addWidget(m_region);
    // What is not in this chain does not redraw the page by itself. rebuild() also reads plain
    // members such as order, products, deals and refundDetail, and values such as rejectionReason;
    // a change to one of these appears only once a watched value changes too. The theme is watched
    // because colours are baked into style sheets and icons at build time.
    m_region->watch(c.orderTitle)
        .watch(c.isLoading)
        .watch(c.orderRevision)
        .watch(c.refundRevision)
        .watch(c.showActivityCard)
        .watch(c.customerVerified)
        .watch(c.isPrintingThermalReceipt)
        .watch(c.timelineRevision)
        .watch(c.pointsEarned)
        .watch(c.pointsRedeemed)
        .watch(c.isLoadingLoyalty)
        .watch(ThemeState::instance().isDark());
}

// Puts one fresh content widget into the region: bar, scroll area and footer from top to bottom.
// Nothing in the widgets is carried over from an earlier build, so anything that must survive
// belongs in the controller.
void OrderDetailView::rebuild(QVBoxLayout* into)
{
    // The selector limits the background to this widget; a bare "background" rule would be
    // inherited by the children as well. It is set on each build so that it follows the theme.
    setStyleSheet(QStringLiteral("#%1 { background: %2; }").arg(objectName(), odvPageBackground().name()));
    auto* content = new QWidget(into->parentWidget());
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    const OrderDetailController& c = *m_controller;
    const bool desktop = c.layout() == OrderDetailController::Layout::Desktop;
    // On the desktop an empty title means that no order is chosen. The early return keeps the
    // print strip, the body and the footer from being built out of an order that is not there.
    if (desktop && c.orderTitle.value().isEmpty()) {
        column->addWidget(detailparts::noOrderChosen(QStringLiteral("orderDetailEmpty"), content), 1);
        into->addWidget(content);
        return;
    }
    // The bar is null on the desktop while the order loads. Otherwise it comes without a parent,
    // so it is handed to the content before being laid out.
    if (QWidget* bar = buildAppBar()) {
        bar->setParent(content);
        column->addWidget(bar);
    }
    auto* scroll = new QScrollArea(content);
    scroll->setObjectName(QStringLiteral("orderDetailScroll"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
    // While loading, buildBody() is not called at all, so the body's sections are never filled
    // from an order that is still on its way.
    QWidget* body = c.isLoading.value() ? orderDetailLoadingSkeleton(scroll) : buildBody(scroll);
    scroll->setWidget(body);
    // This has to come after setWidget(), which turns the widget's own background fill on. With
    // the fill left on, the body would cover the page's background colour.
    body->setAutoFillBackground(false);
    scroll->viewport()->setAutoFillBackground(false);
    // Only the scroll area stretches, so the bar and the footer keep their height and stay in view
    // while the body scrolls between them.
    column->addWidget(scroll, 1);
    if (QWidget* footer = buildFooter(content))
        column->addWidget(footer);
    into->addWidget(content);
}

// Makes the same buttons for both layouts and then places them in the wrapping strip or the
// shrinking row. The result carries one object name in either case. The parent may be null, in
// which case the caller has to adopt the result.
QWidget* OrderDetailView::buildPrintActions(QWidget* parent)
{
    const OrderDetailController& c = *m_controller;
    const bool desktop = c.layout() == OrderDetailController::Layout::Desktop;
    std::vector<QPushButton*> buttons;
    struct ButtonShape {
        const char* label;
        const char* name;
        char16_t glyph;
        QColor fg, bg;
        bool enabled;
        // Which of the controller's coroutines the button runs, as a member pointer, so one loop
        // can connect all the shapes.
        QCoro::Task<void> (OrderWorkflowBaseController::*print)();
    };
    const QColor primary = AppColors::primary();
    // The order here is the order on screen. The answers to whether each receipt can be printed
    // are taken now, so a button changes between enabled and greyed only with the next rebuild.
    const ButtonShape shapes[] = {
        {"Guest", "printGuestButton", 0xef6e, QColor(0x1D, 0x4E, 0xD8), QColor(0xCD, 0xE1, 0xFF), c.canPrintGuestThermalReceipt(),
         &OrderWorkflowBaseController::printGuestThermalReceipt},
        {"Kitchen", "printKitchenButton", 0xe561, primary, colourAtOpacity(QColor(0xFF, 0xAB, 0x91), 0.22),
         c.canPrintKitchenThermalReceipt(), &OrderWorkflowBaseController::printKitchenThermalReceipt},
        {"Packaging", "printPackagingButton", 0xe1a1, status_colors::goodText(), status_colors::goodFill(),
         c.canPrintPackagingThermalReceipt(), &OrderWorkflowBaseController::printPackagingThermalReceipt},
    };
    for (const ButtonShape& s : shapes) {
        auto* b = odvPrintButton(QString::fromLatin1(s.label), QString::fromLatin1(s.name), s.glyph, s.fg, s.bg, s.enabled, parent);
        // Copied out of the table, because the table is local to this method and is gone by the
        // time of a click.
        const auto print = s.print;
        // The click handler lives as long as the button, and a strong pointer in it would keep the
        // controller alive just as long. The lock is taken at the click, and a click after the
        // controller has gone does nothing.
        std::weak_ptr<OrderDetailController> weak = m_controller;
        connect(b, &QPushButton::clicked, b, [weak, print] {
            if (auto held = weak.lock())
                fw::spawn([held, print]() -> QCoro::Task<> { co_await ((*held).*print)(); }, QStringLiteral("orderDetail.print"));
        });
        buttons.push_back(b);
    }
    // Unlike the three receipts, which stay in place greyed out, the invoice button is left out
    // when it does not apply, so there are either three or four buttons.
    if (c.canDownloadInvoice()) {
        // The A4 invoice, printed or saved as a PDF from the print dialog.
        auto* invoice = odvPrintButton(QStringLiteral("Invoice"), QStringLiteral("downloadInvoiceButton"), 0xe2c4, primary,
                                       colourAtOpacity(primary, 0.12), true, parent);
        std::weak_ptr<OrderDetailController> weak = m_controller;
        connect(invoice, &QPushButton::clicked, invoice, [weak] {
            if (auto held = weak.lock())
                fw::spawn([held]() -> QCoro::Task<> { co_await held->shareOrDownloadOrder(); },
                          QStringLiteral("orderDetail.invoice"));
        });
        buttons.push_back(invoice);
    }
    QWidget* shown = nullptr;
    if (desktop) {
        shown = odvPrintStrip(parent, buttons);
    } else {
        auto* row = new OdvPrintRow(parent);
        for (QPushButton* b : buttons) {
            // Takes the button over from the parent it was made with, which is null when
            // buildAppBar() asks for the actions.
            b->setParent(row);
            row->add(b);
        }
        shown = row;
    }
    shown->setObjectName(QStringLiteral("orderPrintActions"));
    return shown;
}

// Returns the top part without a parent, or null when there is nothing to show, so the caller has
// to check it and take ownership.
QWidget* OrderDetailView::buildAppBar()
{
    const OrderDetailController& c = *m_controller;
    const bool desktop = c.layout() == OrderDetailController::Layout::Desktop;
    if (desktop)
        // The panel has no title or back button: its top is the print strip, shown once the
        // order has loaded.
        return c.isLoading.value() ? nullptr : buildPrintActions(nullptr);
    CustomAppBarOptions options;
    options.showBackButton = true;
    // On a phone the bar is built during loading too, so the way back is there from the start and
    // the buttons' state comes from the controller's checks.
    options.actions.push_back(buildPrintActions(nullptr));
    std::weak_ptr<OrderDetailController> weak = m_controller;
    auto* bar = new CustomAppBarCustom(
        [weak] {
            if (auto held = weak.lock())
                fw::spawn([held]() -> QCoro::Task<> { co_await held->handleBackClicked(); }, QStringLiteral("orderDetail.back"));
        },
        desktop ? QString() : c.orderTitle.value(), std::move(options));
    bar->setObjectName(QStringLiteral("orderDetailAppBar"));
    return bar;
}

// The card with the order's state, number, payer and date, and the link to its activity.
QWidget* OrderDetailView::buildTopCard(QWidget* parent)
{
    const OrderDetailController& c = *m_controller;
    const bool desktop = c.layout() == OrderDetailController::Layout::Desktop;
    auto* card = detailparts::card(parent, QStringLiteral("orderTopCard"));
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(14, 12, 14, 12);
    column->setSpacing(6);
    if (c.showCurrentState.value()) {
        auto* pill = new OrderStatusPill(std::nullopt, c.stateBackgroundColor.value(), c.stateDotColor.value(),
                                         c.stateTextColor.value(), c.currentStateLabel.value(), false, card);
        // The alignment lets the pill keep its own width; without it the column would stretch the
        // pill across the card.
        column->addWidget(pill, 0, Qt::AlignRight);
    }
    // The desktop panel has no title bar, so the card carries the order's title there. A phone
    // already has the title in its bar, and the card shows the formatted serial number instead.
    const QString number = desktop ? c.orderTitle.value() : AppUtils::formatDatabaseNumber(c.order.serialNo);
    column->addWidget(detailparts::valueRow(TranslationKeys::textOrderNo(), number, false, card, QStringLiteral("orderNumber")));
    column->addWidget(
        detailparts::valueRow(TranslationKeys::textBillTo(), c.order.receiverInfo.name, false, card, QStringLiteral("billTo")));
    column->addWidget(
        detailparts::valueRow(TranslationKeys::textOrderDate(),
                              BusinessDateTime::formatDateTime(c.order.createdDate, QStringLiteral("dd MMM yyyy, hh:mm aa")),
                              false, card, QStringLiteral("orderDate")));
    auto* link = detailparts::activityLink(m_controller, QStringLiteral("viewActivityLink"), card);
    link->setCursor(Qt::PointingHandCursor);
    link->setStyleSheet(
        QStringLiteral("QPushButton { color: %1; text-decoration: underline; border: none; background: transparent;"
                       " padding: 0; text-align: left; }")
            .arg(AppColors::primary().name()));
    column->addWidget(link, 0, Qt::AlignLeft);
    return card;
}

// Shows the customer, the delivery address, both or neither, each part by its own test. The
// address part fills in a name and number of its own only when the customer part is missing.
QWidget* OrderDetailView::buildCustomerCard(QWidget* parent)
{
    const OrderDetailController& c = *m_controller;
    const bool desktop = c.layout() == OrderDetailController::Layout::Desktop;
    auto* card = detailparts::card(parent, QStringLiteral("customerCard"));
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(14, 12, 14, 12);
    column->setSpacing(6);
    const ShippingAddress& address = c.order.shippingAddress;
    // Either a name or a phone number is enough for the customer part, while the address part
    // needs both the recipient's name and the address. An address without a name is therefore not
    // shown.
    const bool customerPart = !c.customerName.value().isEmpty() || !c.customerPhone.value().isEmpty();
    const bool addressPart = !address.fullName.isEmpty() && !address.address.isEmpty();
    std::weak_ptr<OrderDetailController> weak = m_controller;
    if (customerPart) {
        auto* row = new QHBoxLayout;
        auto* who = new QVBoxLayout;
        auto* name = detailparts::text(c.customerName.value(), 14, QFont::DemiBold, card, detailparts::kStrong,
                                       kitcards::CardText::Lines::OneLineElided);
        name->setObjectName(QStringLiteral("customerNameValue"));
        who->addWidget(name);
        auto* phone = detailparts::text(QStringLiteral("\u260E ") + c.customerPhone.value(), 13, QFont::Normal, card,
                                        detailparts::kMuted, kitcards::CardText::Lines::OneLineElided);
        phone->setObjectName(QStringLiteral("customerPhoneValue"));
        who->addWidget(phone);
        row->addLayout(who, 1);
        // A number that cannot be dialled gets no call button.
        if (c.canCallCustomer()) {
            auto* call = new QPushButton(card);
            call->setObjectName(QStringLiteral("callCustomerButton"));
            call->setFixedSize(40, 40);
            const QColor fill = desktop ? AppColors::primary() : status_colors::goodDot();
            call->setIcon(QIcon(materialicons::pixmap(MaterialIcon::phone, 20, Qt::white, 2.0)));
            call->setStyleSheet(QStringLiteral("background: %1; border: none; border-radius: 10px;").arg(fill.name()));
            connect(call, &QPushButton::clicked, call, [weak] {
                if (auto held = weak.lock())
                    held->contactToCustomer();
            });
            row->addWidget(call, 0, Qt::AlignTop);
        }
        column->addLayout(row);
    }
    // The line separates two parts, so it is drawn only when both are there.
    if (customerPart && addressPart)
        column->addWidget(detailparts::divider(card));
    if (addressPart) {
        column->addWidget(detailparts::text(TranslationKeys::textDeliveryAddress(), 13, QFont::DemiBold, card));
        // With a customer part above, the name and number are already on the card, and the address
        // stands alone.
        if (!customerPart)
            column->addWidget(detailparts::text(address.fullName, 13, QFont::Normal, card));
        auto* where = detailparts::text(address.displayLine(), 13, QFont::Normal, card, detailparts::kMuted);
        where->setObjectName(QStringLiteral("deliveryAddressValue"));
        column->addWidget(where);
        if (!customerPart && !address.contactNo.isEmpty())
            column->addWidget(detailparts::text(QStringLiteral("\u260E ") + address.contactNo, 13, QFont::Normal, card));
        // Directions need an address to go to, hence the place inside the address part, and are
        // offered only on a phone with map navigation enabled.
        if (!desktop && c.enableMapNavigation) {
            auto* map = new QPushButton(QStringLiteral("Directions"), card);
            map->setObjectName(QStringLiteral("mapButton"));
            map->setStyleSheet(
                QStringLiteral("background: #22C55E; color: white; border: none; border-radius: 10px; padding: 6px 12px;"));
            connect(map, &QPushButton::clicked, map, [weak] {
                if (auto held = weak.lock())
                    held->navigateToMap();
            });
            column->addWidget(map, 0, Qt::AlignLeft);
        }
    }
    // An empty card is hidden rather than replaced by null, because buildBody() lays the result
    // out without a check. An explicit hide() lasts when the parent is shown later.
    if (!customerPart && !addressPart)
        card->hide();
    return card;
}

// Lists the products, then the deals, then the removed lines, and below them the rows of figures.
// The figures are worked out by summaryRows(); this method only gathers its input and lays out the
// result.
QWidget* OrderDetailView::buildSummary(QWidget* parent)
{
    const OrderDetailController& c = *m_controller;
    auto* card = detailparts::card(parent, QStringLiteral("orderSummaryCard"));
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(12, 12, 12, 12);
    column->setSpacing(8);
    for (const Product& line : c.products)
        column->addWidget(OrderDetailSharedWidgets::productItem(line, card));
    for (const Deal& line : c.deals)
        column->addWidget(OrderDetailSharedWidgets::dealItem(line, card));
    for (const jsonio::JsonMap& row : c.order.removedLines)
        column->addWidget(OrderDetailSharedWidgets::removedLineItem(row, card));
    // The loyalty figures are gathered in a plain struct, so the code that makes the rows needs no
    // controller. Whether the programme runs is read from the default business, not from the
    // order.
    OrderLoyaltyFigures loyalty;
    loyalty.programEnabled = BusinessContext::getDefaultBusiness().loyaltyProgramEnabled;
    loyalty.pointsEarned = c.pointsEarned.value();
    loyalty.pointsRedeemed = c.pointsRedeemed.value();
    loyalty.loading = c.isLoadingLoyalty.value();
    const QString serviceLabel = printing::PrintDataUtil::serviceChargeLineLabel(printing::ReceiptBusiness::ofOrder(c.order));
    const auto rows = OrderDetailSharedWidgets::summaryRows(c.order, serviceLabel, loyalty);
    for (const OrderSummaryRow& row : rows) {
        // The divider finds its place by the row's object name, so a new name for the total in
        // summaryRows() has to be made here as well or the divider disappears.
        if (row.objectName == QLatin1String("summaryTotal"))
            column->addWidget(detailparts::divider(card));
        column->addWidget(detailparts::valueRow(row.label, row.value, row.emphasize, card, row.objectName));
    }
    return card;
}

// Builds the sections in reading order. The customer and summary sections are there for each
// order, the others only when their data or the controller's flags call for them.
QWidget* OrderDetailView::buildBody(QWidget* parent)
{
    const OrderDetailController& c = *m_controller;
    const bool desktop = c.layout() == OrderDetailController::Layout::Desktop;
    auto* body = new QWidget(parent);
    body->setObjectName(QStringLiteral("orderDetailBody"));
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(15, 14, 15, 20);
    // The sections bring their own gaps, and a spacing here would be added to each of them.
    column->setSpacing(0);
    column->addWidget(buildTopCard(body));
    if (c.showActivityCard.value()) {
        column->addSpacing(14);
        column->addWidget(new OrderActivityCard(
            c.order.statusLogs, Session::getLoggedInUser().role,
            [weak = std::weak_ptr<OrderDetailController>(m_controller)](const QString& s) {
                // The card may ask for a status after the controller has gone, and then gets a
                // default StatusConfig instead of a call through a dead pointer.
                auto held = weak.lock();
                return held ? held->getStatusConfigForLog(s) : StatusConfig{};
            },
            BusinessDateTime::offsetHoursForBusiness(), body));
    }
    odvAddSection(column, body, TranslationKeys::textCustomerDetails(), QStringLiteral("customer"), buildCustomerCard(body));
    // The verification line appears only while the order is PENDING; in a later state it is gone
    // whether or not the customer was verified.
    if (c.showCustomerVerification && c.order.currentState == QLatin1String("PENDING")) {
        const bool ok = c.customerVerified.value();
        auto* line = detailparts::fixedColourText(
            ok ? QStringLiteral("Verified Customer") : QStringLiteral("Customer verification is required"), 13, QFont::DemiBold,
            ok ? status_colors::goodStrong() : status_colors::badStrong(), body);
        line->setObjectName(QStringLiteral("verificationLine"));
        column->addSpacing(6);
        column->addWidget(line);
    }
    if (!c.rejectionReason.value().isEmpty())
        odvAddSection(
            column, body, TranslationKeys::textRejectionReason(), QStringLiteral("rejectionReason"),
            OrderDetailSharedWidgets::textBlock(c.rejectionReason.value(), QStringLiteral("rejectionReasonBlock"), body));
    // Any one sign of a refund is enough to ask for the section: a reason, the order's own refund
    // data, its state or a loaded refund detail. section() may still answer null, so the gap is
    // added only along with a widget.
    if (!c.refundReason.value().isEmpty() || c.order.hasRefund() || c.order.currentState == QLatin1String("REFUNDED")
        || c.refundDetail) {
        if (QWidget* refund = OrderRefundSummaryWidgets::section(c.order, c.refundDetail, desktop, body)) {
            column->addSpacing(14);
            column->addWidget(refund);
        }
    }
    odvAddSection(column, body, TranslationKeys::textOrderSummary(), QStringLiteral("orderSummary"), buildSummary(body));
    // The test ignores surrounding blanks, so a reference of spaces alone gives no section, though
    // the text is shown as it was entered. For an IN_STORE order the same field is headed as the
    // table number.
    if (!c.reference.value().trimmed().isEmpty())
        odvAddSection(column, body,
                      c.order.deliveryType == QLatin1String("IN_STORE") ? TranslationKeys::textTableNo()
                                                                        : QStringLiteral("Reference"),
                      QStringLiteral("reference"),
                      OrderDetailSharedWidgets::textBlock(c.reference.value(), QStringLiteral("referenceBlock"), body));
    if (!c.specialInstruction.value().isEmpty())
        odvAddSection(
            column, body, TranslationKeys::textSpecialInstruction(), QStringLiteral("specialInstruction"),
            OrderDetailSharedWidgets::textBlock(c.specialInstruction.value(), QStringLiteral("specialInstructionBlock"), body));
    // Takes up the spare height of a short order, so the sections stay together at the top.
    column->addStretch(1);
    return body;
}

// Returns the strip for changing the status, or null when the order's status is not to be changed
// here. Only the desktop also drops it while loading.
QWidget* OrderDetailView::buildFooter(QWidget* parent)
{
    const OrderDetailController& c = *m_controller;
    const bool desktop = c.layout() == OrderDetailController::Layout::Desktop;
    if (!c.showStatusChange.value() || !c.enableStatusChange || (desktop && c.isLoading.value()))
        return nullptr;
    auto* footer = new QWidget(parent);
    footer->setObjectName(QStringLiteral("orderDetailFooter"));
    auto* layout = new QHBoxLayout(footer);
    layout->setContentsMargins(15, 10, 15, 15);
    std::weak_ptr<OrderDetailController> weak = m_controller;
    // Quick actions need both the flag and at least one option. With the flag set but an empty
    // list, the code goes on to the single button below, so the footer is not left blank.
    if (c.useQuickActions.value() && !c.quickStatusOptions.value().empty()) {
        layout->addWidget(new OrderStatusQuickActionsBar(
            c.quickStatusOptions.value(),
            [weak](const OrderStatusOption& option) {
                // The controller is locked at the tap and handed to the spawned work together with
                // the option that was chosen.
                if (auto held = weak.lock())
                    fw::spawnHeld(held, &OrderDetailController::handleQuickStatusOption, QStringLiteral("orderDetail.quick"),
                                  option);
            },
            footer));
        return footer;
    }
    // The controller can name the next step itself; an empty label falls back to the general text
    // for changing the status.
    const QString label =
        c.statusButtonLabel.value().isEmpty() ? TranslationKeys::textChangeStatus() : c.statusButtonLabel.value();
    CustomButtonOptions options;
    options.buttonHeight = 44;
    auto* button = new CustomButtonNew(
        label,
        [weak] {
            if (auto held = weak.lock())
                fw::spawnHeld(held, &OrderDetailController::handleChangingOrderStatus, QStringLiteral("orderDetail.status"));
        },
        options, footer);
    button->setObjectName(QStringLiteral("changeStatusButton"));
    layout->addWidget(button);
    return footer;
}
