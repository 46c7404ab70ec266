/*
 * Builds the phone's order screen from an app bar above the shared order detail panel, which is
 * handed the controller's order once the layout is in place. The bar's back button and the Escape
 * key both go to the controller's back handler, so the two ways out behave the same.
 */
#include "app/modules/my_orders/views/my_order_detail_mob_view.h"
#include "app/custom_widgets/layout/flat_layout.h"

#include "app/custom_widgets/app_bars/custom_app_bar.h"
#include "app/modules/my_orders/shared/my_order_detail_mob_controller.h"
#include "app/modules/order_detail/order_detail_feature.h"
#include "framework/async.h"
#include "framework/navigator.h"
#include "framework/route_context.h"

#include <QtGui/QKeyEvent>
#include <QtWidgets/QBoxLayout>

MyOrderDetailMobView::MyOrderDetailMobView(const fw::RouteContext& ctx, std::shared_ptr<MyOrderDetailMobController> controller,
                                           QWidget* parent)
    : QWidget(parent),
      m_controller(std::move(controller))
{
    setObjectName(QStringLiteral("MyOrderDetailMobView"));
    // Key presses reach a widget only while it has focus, so without this Escape could miss the
    // view.
    setFocusPolicy(Qt::StrongFocus);
    // The callback below holds a plain pointer; the view's own share of the controller keeps it
    // valid while the view is in use.
    MyOrderDetailMobController* c = m_controller.get();
    auto* column = kit::flatLayout<QVBoxLayout>(this, 0);
    auto* bar = new CustomAppBarCustom([c] { fw::spawn(c->handleBackClicked(), QStringLiteral("myOrderDetail.back")); },
                                       QStringLiteral("Order Details"), {}, this);
    bar->setObjectName(QStringLiteral("myOrderDetailBar"));
    column->addWidget(bar);
    m_panel = createMyOrderDetailPanel(ctx, this, false);
    m_panel->widget()->setObjectName(QStringLiteral("myOrderDetail"));
    column->addWidget(m_panel->widget(), 1);
    // A constructor cannot await, so showing the order runs as a spawned task.
    fw::spawn(m_panel->showOrder(c->order()), QStringLiteral("myOrderDetail.show"));
}

MyOrderDetailMobView::~MyOrderDetailMobView() = default;

void MyOrderDetailMobView::keyPressEvent(QKeyEvent* event)
{
    // The system back of a phone: Escape on the desktop's keyboard.
    if (event->key() == Qt::Key_Escape) {
        fw::spawn(m_controller->handleBackClicked(), QStringLiteral("myOrderDetail.back"));
        // Accepting the event keeps Escape from travelling on to the parent widget, which might
        // act on it a second time.
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

QWidget* MyOrderDetailMobView::page(const fw::RouteContext& ctx)
{
    return new MyOrderDetailMobView(ctx, ctx.find<MyOrderDetailMobController>());
}
