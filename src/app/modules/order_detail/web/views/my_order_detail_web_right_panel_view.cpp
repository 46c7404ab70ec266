/*
 * Builds the customer's view of one order from its controller: a scrolled column of cards with a
 * fixed row of action buttons beneath. The constructor sets up a region that calls rebuild when a
 * watched value changes, and rebuild makes the whole content anew from the controller's current
 * values. No widget is updated in place, so nothing may keep a pointer to a child across rebuilds.
 * Control goes back the other way through the buttons, which call the controller through a weak
 * pointer.
 */
#include "app/modules/order_detail/web/views/my_order_detail_web_right_panel_view.h"

#include "app/core/constants/translation_keys.h"
#include "app/core/printing/print_data_util.h"
#include "app/core/session/business_context.h"
#include "app/core/session/session.h"
#include "app/core/utils/business_date_time.h"
#include "app/custom_widgets/cards/order_activity_card.h"
#include "app/custom_widgets/controls/custom_button_new.h"
#include "app/custom_widgets/layout/scrolled_column.h"
#include "app/custom_widgets/order_status/order_status_components.h"
#include "app/custom_widgets/order_status_detail_card/order_status_detail_card.h"
#include "app/modules/order_detail/shared/widgets/order_detail_parts.h"
#include "app/modules/order_detail/shared/widgets/order_detail_shared_widgets.h"
#include "app/theme/app_colors.h"
#include "app/theme/theme_state.h"
#include "framework/async.h"
#include "framework/region.h"

#include <QtWidgets/QGridLayout>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QVBoxLayout>

#include <vector>

MyOrderDetailWebRightPanelView::MyOrderDetailWebRightPanelView(std::shared_ptr<MyOrderDetailWebRightPanelController> controller,
                                                               QWidget* parent, bool withTitle)
    : ControllerView(std::move(controller), QStringLiteral("myOrderDetailWebRightPanelView"), parent),
      m_withTitle(withTitle)
{
    // Has Qt paint the background that rebuild sets through the style sheet, which a QWidget
    // subclass may otherwise leave undrawn.
    setAttribute(Qt::WA_StyledBackground, true);
    m_root = new QVBoxLayout(this);
    m_root->setContentsMargins(0, 0, 0, 0);
    // The panel is built again, once after the frame, whenever what it shows changes.
    auto* region = new fw::Region([this](QVBoxLayout* into) { rebuild(into); }, this);
    m_root->addWidget(region);
    // The order is a plain member that cannot be watched, so orderRevision stands for changes
    // inside it. The theme is watched because rebuild writes colours into style sheets as fixed
    // names. Values that rebuild reads but this list lacks, such as refundReason or
    // isRiderOnTheWay, are picked up when one of the listed values triggers a rebuild.
    region->watch(m_controller->orderNumberText)
        .watch(m_controller->orderRevision)
        .watch(m_controller->showActivityCard)
        .watch(m_controller->canAddReview)
        .watch(ThemeState::instance().isDark());
}

void MyOrderDetailWebRightPanelView::rebuild(QVBoxLayout* into)
{
    // The selector goes by object name, which keeps this background off the cards inside. The name
    // must match the string the constructor passes to ControllerView.
    setStyleSheet(
        QStringLiteral("#myOrderDetailWebRightPanelView { background: %1; }").arg(AppColors::instance().pageBackground.name()));
    // All parts hang under this one widget, which joins the layout at the end of either path. A
    // new early return has to add it as well, or the panel stays blank.
    auto* content = new QWidget(into->parentWidget());
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    const MyOrderDetailWebRightPanelController& c = *m_controller;
    // An empty order number is the sign that no order is chosen. Everything below reads c.order
    // and relies on this return.
    if (c.orderNumberText.value().isEmpty()) {
        column->addWidget(detailparts::noOrderChosen(QStringLiteral("myOrderDetailEmpty"), content), 1);
        into->addWidget(content);
        return;
    }
    if (m_withTitle) {
        // In line with the cards below it, not against the panel's edge.
        auto* title = detailparts::heading(TranslationKeys::textOrderDetails(), content, QStringLiteral("myOrderDetailTitle"));
        title->setContentsMargins(15, 12, 15, 0);
        column->addWidget(title);
    }
    // scrolledColumn fills b with the layout inside the scroll area. Cards go into b and take body
    // as their parent, while column holds only the title, the scroll area and the footer.
    QVBoxLayout* b = nullptr;
    QScrollArea* scroll = kit::scrolledColumn(content, {15, 20, 15, 20}, 10, b);
    QWidget* body = scroll->widget();
    b->addWidget(OrderStatusDetailCard::forOrder(c.order, body));
    auto* top = detailparts::card(body, QStringLiteral("myOrderTopCard"));
    auto* t = new QVBoxLayout(top);
    t->setContentsMargins(14, 12, 14, 12);
    auto* pill = new OrderStatusPill(std::nullopt, c.stateBackgroundColor.value(), c.stateDotColor.value(),
                                     c.stateTextColor.value(), c.currentStateLabel.value(), false, top);
    pill->setObjectName(QStringLiteral("myOrderDetailStatus"));
    t->addWidget(pill, 0, Qt::AlignRight);
    t->addWidget(detailparts::valueRow(TranslationKeys::textOrderNo(), c.orderNumberText.value(), false, top,
                                       QStringLiteral("myOrderNumber")));
    t->addWidget(detailparts::valueRow(TranslationKeys::textBillTo(), c.order.receiverInfo.name, false, top));
    t->addWidget(detailparts::valueRow(
        TranslationKeys::textOrderDate(),
        BusinessDateTime::formatDateTime(c.order.createdDate, QStringLiteral("dd MMM yyyy, hh:mm aa")), false, top));
    auto* activity = detailparts::activityLink(m_controller, QStringLiteral("myViewActivityLink"), top);
    // The customer's own order keeps the button's own padding and arrow cursor under its link text.
    activity->setStyleSheet(QStringLiteral("color: %1; text-decoration: underline; border: none; text-align: left;")
                                .arg(AppColors::primary().name()));
    t->addWidget(activity, 0, Qt::AlignLeft);
    // The button callbacks further down capture this weak pointer, so a button that still exists
    // does not keep the controller alive.
    std::weak_ptr<MyOrderDetailWebRightPanelController> weak = m_controller;
    b->addWidget(top);
    // The flag is watched, so switching it rebuilds the panel with or without the card. The lambda
    // gives the card the status settings meant for customers' own orders.
    if (c.showActivityCard.value())
        b->addWidget(new OrderActivityCard(
            c.order.statusLogs, Session::getLoggedInUser().role,
            [](const QString& s) { return AppEnums::getStatusConfigForMyOrders(false, s); },
            BusinessDateTime::offsetHoursForBusiness(), body));
    b->addWidget(detailparts::heading(TranslationKeys::textCustomerDetails(), body));
    auto* customer = detailparts::card(body, QStringLiteral("myCustomerCard"));
    auto* cc = new QVBoxLayout(customer);
    cc->setContentsMargins(14, 12, 14, 12);
    cc->addWidget(detailparts::text(c.customerName.value(), 14, QFont::DemiBold, customer));
    cc->addWidget(
        detailparts::text(QStringLiteral("\u260E ") + c.customerPhone.value(), 13, QFont::Normal, customer, detailparts::kMuted));
    // The whole address the customer gave: the floor and street typed with the delivery details
    // as well as the place picked on the map.
    if (const QString line = c.order.shippingAddress.displayLine(); !line.isEmpty()) {
        QLabel* address = detailparts::text(line, 13, QFont::Normal, customer, detailparts::kMuted);
        address->setObjectName(QStringLiteral("myOrderShippingAddress"));
        address->setWordWrap(true);
        cc->addWidget(address);
    }
    b->addWidget(customer);
    // Heading and text are added together or not at all, so an order that was not rejected shows
    // no empty block. The refund reason and the special instruction follow the same rule.
    if (!c.rejectionReason.value().isEmpty()) {
        b->addWidget(detailparts::heading(TranslationKeys::textRejectionReason(), body));
        b->addWidget(OrderDetailSharedWidgets::textBlock(c.rejectionReason.value(), QStringLiteral("myRejectionReason"), body));
    }
    if (!c.refundReason.value().isEmpty()) {
        b->addWidget(detailparts::heading(TranslationKeys::textRefundReason(), body));
        b->addWidget(OrderDetailSharedWidgets::textBlock(c.refundReason.value(), QStringLiteral("myRefundReason"), body));
    }
    b->addWidget(detailparts::heading(TranslationKeys::textOrderSummary(), body));
    auto* summary = detailparts::card(body, QStringLiteral("myOrderSummary"));
    auto* sc = new QVBoxLayout(summary);
    sc->setContentsMargins(12, 12, 12, 12);
    for (const Product& line : c.order.cart.productsList)
        sc->addWidget(OrderDetailSharedWidgets::productItem(line, summary));
    for (const Deal& line : c.order.cart.dealsList)
        sc->addWidget(OrderDetailSharedWidgets::dealItem(line, summary));
    // Only the programme switch is filled in, from the default business; the other loyalty figures
    // keep their defaults. The service charge label is taken from the order itself.
    OrderLoyaltyFigures loyalty;
    loyalty.programEnabled = BusinessContext::getDefaultBusiness().loyaltyProgramEnabled;
    // The "my" prefix keeps these rows' object names apart from the names summaryRows hands out,
    // which the staff view lists as its own.
    for (const OrderSummaryRow& row : OrderDetailSharedWidgets::summaryRows(
             c.order, printing::PrintDataUtil::serviceChargeLineLabel(printing::ReceiptBusiness::ofOrder(c.order)), loyalty))
        sc->addWidget(detailparts::valueRow(row.label, row.value, row.emphasize, summary, QStringLiteral("my") + row.objectName));
    b->addWidget(summary);
    if (!c.specialInstruction.value().isEmpty()) {
        b->addWidget(detailparts::heading(TranslationKeys::textSpecialInstruction(), body));
        b->addWidget(
            OrderDetailSharedWidgets::textBlock(c.specialInstruction.value(), QStringLiteral("mySpecialInstruction"), body));
    }
    // Takes up the spare height of a short order, so the cards stay at the top instead of
    // spreading out.
    b->addStretch(1);
    // The scroll area takes all the free height and the footer is added after it, outside the
    // scrolling, so the actions stay in sight on a long order.
    column->addWidget(scroll, 1);

    // The actions two to a row: three side by side in the panel's width cut "Call Restaurant"
    // short. An odd last one takes the whole row.
    auto* footer = new QWidget(content);
    auto* f = new QGridLayout(footer);
    f->setContentsMargins(15, 10, 15, 15);
    f->setSpacing(10);
    // Equal stretch gives both columns the same width whatever the length of the labels.
    f->setColumnStretch(0, 1);
    f->setColumnStretch(1, 1);
    std::vector<CustomButtonNew*> actions;
    using Panel = MyOrderDetailWebRightPanelController;
    // Each action runs on the panel's controller while it is alive.
    const auto button = [&](const QString& label, const QString& name, std::function<void(const std::shared_ptr<Panel>&)> act,
                            bool enabled) {
        CustomButtonOptions options;
        options.buttonHeight = 44;
        // The enabled state is fixed when the button is made. A later change reaches it through a
        // rebuild, which is why canAddReview is among the watched values.
        options.isEnabled = std::make_shared<fw::Rx<bool>>(enabled);
        auto* b = new CustomButtonNew(
            label,
            [weak, act] {
                // The lock holds the controller for the length of the call; once the controller is
                // gone a click does nothing.
                if (auto held = weak.lock())
                    act(held);
            },
            options, footer);
        b->setObjectName(name);
        // Buttons are only collected here, because their placing depends on how many there are in
        // the end.
        actions.push_back(b);
    };
    // A restaurant without a number that can be dialled offers no call.
    if (c.canCallSeller())
        button(QStringLiteral("Call Restaurant"), QStringLiteral("callRestaurantButton"),
               [](const std::shared_ptr<Panel>& held) { held->contactToSeller(); }, true);
    // The rider's call and the review are started through spawnHeld under a name of their own,
    // while calling the restaurant and tracking the rider are direct calls.
    if (c.isRiderOnTheWay.value())
        button(QStringLiteral("Call Rider"), QStringLiteral("callRiderButton"),
               [](const std::shared_ptr<Panel>& held) {
                   fw::spawnHeld(held, &Panel::contactToRider, QStringLiteral("myOrderDetail.rider"));
               },
               true);
    if (c.canTrackRider())
        button(QStringLiteral("Track Rider"), QStringLiteral("trackRiderButton"),
               [](const std::shared_ptr<Panel>& held) { held->trackRider(); }, true);
    // Two separate questions: delivery and canOpenReviews decide whether the button is there,
    // canAddReview whether it can be pressed. A delivered order can therefore show it disabled.
    if (c.isDelivered.value() && c.canOpenReviews())
        button(TranslationKeys::textAddReview(), QStringLiteral("addReviewButton"),
               [](const std::shared_ptr<Panel>& held) {
                   fw::spawnHeld(held, &Panel::addProductReview, QStringLiteral("myOrderDetail.review"));
               },
               c.canAddReview.value());
    for (size_t i = 0; i < actions.size(); ++i) {
        // True only for the last button when it starts a row. With three actions, index 2 goes to
        // row 1, column 0 and spans both columns; with four, index 3 sits in column 1 and no
        // button spans.
        const bool alone = i + 1 == actions.size() && i % 2 == 0;
        f->addWidget(actions[i], int(i / 2), int(i % 2), 1, alone ? 2 : 1);
    }
    column->addWidget(footer);
    into->addWidget(content);
}
