#include "app/modules/pos/mobile/views/pos_check_mob_view.h"

#include "app/custom_widgets/app_bars/custom_app_bar.h"
#include "app/custom_widgets/controls/bottom_bar.h"
#include "app/custom_widgets/controls/themed_looks.h"
#include "app/modules/pos/item_listings/widgets/pos_order_panel.h"
#include "app/modules/pos/mobile/bindings/pos_items_listing_mob_binding.h"
#include "app/modules/pos/mobile/controllers/pos_items_listing_mob_controller.h"
#include "app/modules/pos/shared/widgets/pos_thermal_print_actions.h"
#include "app/shell/theme/app_colors.h"
#include "framework/async.h"
#include "framework/navigator.h"
#include "framework/route_context.h"

#include <QtGui/QPainter>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QVBoxLayout>

PosCheckMobController::PosCheckMobController(std::shared_ptr<PosItemsListingMobController> sale, std::function<void()> leave)
    : m_sale(std::move(sale)),
      m_leave(std::move(leave))
{}

QCoro::Task<> PosCheckMobController::handleCheckoutClicked()
{
    auto checking = m_sale->handleCheckoutClicked();
    co_await std::move(checking);
}

QCoro::Task<> PosCheckMobController::handleOnHoldClick()
{
    auto holding = m_sale->handleOnHoldClick();
    co_await std::move(holding);
}

void PosCheckMobController::handleBackClicked()
{
    if (m_leave)
        m_leave();
}

PosCheckMobView::PosCheckMobView(std::shared_ptr<PosCheckMobController> controller, QWidget* parent)
    : QWidget(parent),
      m_controller(std::move(controller))
{
    setObjectName(QStringLiteral("posMobCheckout"));
    PosCheckMobController* c = m_controller.get();
    PosItemsListingMobController& sale = c->sale();
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new CustomAppBarCustom([c] { c->handleBackClicked(); }, QStringLiteral("Checkout"), {}, this));

    auto saleWatch = [s = &sale](std::function<void()> changed) {
        return s->cartChanged.connect([changed = std::move(changed)](const QString&) { changed(); });
    };
    auto* prints = new PosThermalPrintAppBarActions(sale.printing(), saleWatch, this);
    auto* printRow = new QHBoxLayout;
    printRow->setContentsMargins(12, 6, 12, 0);
    printRow->addWidget(prints);
    column->addLayout(printRow);

    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("posMobCheckoutScroll"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* panel = new PosOrderPanel(c->saleShared(), scroll);
    panel->setObjectName(QStringLiteral("posOrderPanelSlot"));
    scroll->setWidget(panel);
    column->addWidget(scroll, 1);

    auto* content = new QWidget;
    auto* buttons = new QHBoxLayout(content);
    buttons->setContentsMargins(15, 10, 15, 10);
    buttons->setSpacing(10);
    auto* hold = new QPushButton(QStringLiteral("Hold Order"), content);
    hold->setObjectName(QStringLiteral("posMobHoldOrder"));
    connect(hold, &QPushButton::clicked, this, [c] { fw::spawn(c->handleOnHoldClick(), QStringLiteral("posMob.hold")); });
    m_checkout = new QPushButton(QStringLiteral("Checkout"), content);
    m_checkout->setObjectName(QStringLiteral("posMobCheckoutButton"));
    connect(m_checkout, &QPushButton::clicked, this,
            [c] { fw::spawn(c->handleCheckoutClicked(), QStringLiteral("posMob.checkout")); });
    kitlooks::outlinedAction(hold);
    kitlooks::filledAction(m_checkout);
    for (QPushButton* button : {hold, m_checkout}) {
        button->setMinimumHeight(44);
        button->setCursor(Qt::PointingHandCursor);
        buttons->addWidget(button, 1);
    }
    column->addWidget(new CustomBottomContainerWithShadow(content, this));
    m_bindings += sale.checkout().isCheckoutEnabled.subscribe([this](bool enabled) { m_checkout->setEnabled(enabled); });
    m_checkout->setEnabled(sale.checkout().isCheckoutEnabled.value());
    m_controller->attachView(this);
}

PosCheckMobView::~PosCheckMobView() = default;

void PosCheckMobView::dependencies(const fw::RouteContext& ctx)
{
    std::shared_ptr<PosItemsListingMobController> sale = posMobSaleOf(ctx);
    if (!sale)
        return;
    const fw::RouteId route = ctx.id;
    auto leave = [route] {
        if (fw::Navigator* navigator = fw::Navigator::root())
            navigator->close(route, std::any(fw::ArgMap{{QStringLiteral("result"), std::any(true)}}));
    };
    ctx.registry().put(std::make_shared<PosCheckMobController>(std::move(sale), std::move(leave)));
}

QWidget* PosCheckMobView::page(const fw::RouteContext& ctx)
{
    auto controller = ctx.find<PosCheckMobController>();
    if (!controller)
        return posMobNoSalePage(QStringLiteral("Checkout"), QStringLiteral("Open the point of sale to check out a sale."));
    return new PosCheckMobView(std::move(controller));
}

void PosCheckMobView::paintEvent(QPaintEvent*)
{
    QPainter(this).fillRect(rect(), AppColors::instance().pageBackground);
}
