#include "app/modules/pos/item_listings/widgets/pos_held_orders_overlay.h"

#include "app/core/utils/app_utils.h"
#include "app/core/utils/business_date_time.h"
#include "app/custom_widgets/pickers/custom_search_field.h"
#include "app/modules/pos/item_listings/controllers/point_of_sale_select_items_listing_web_controller.h"
#include "app/shell/theme/app_colors.h"
#include "framework/async.h"

#include <QtGui/QMouseEvent>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

PosHeldOrdersOverlay::PosHeldOrdersOverlay(std::shared_ptr<PointOfSaleSelectItemsListingWebController> screen, QWidget* anchor,
                                           QWidget* parent)
    : QWidget(parent),
      m_screen(std::move(screen)),
      m_anchor(anchor)
{
    setObjectName(QStringLiteral("posHeldOrdersOverlay"));
    m_panel = new QWidget(this);
    m_panel->setObjectName(QStringLiteral("posHeldOrdersPanel"));
    m_panel->setAttribute(Qt::WA_StyledBackground, true);
    auto* column = new QVBoxLayout(m_panel);
    column->setContentsMargins(14, 12, 14, 14);
    column->setSpacing(10);
    auto* header = new QHBoxLayout;
    auto* title = new QLabel(QStringLiteral("Previous held orders"), m_panel);
    title->setTextFormat(Qt::PlainText);
    QFont font = title->font();
    font.setWeight(QFont::DemiBold);
    title->setFont(font);
    header->addWidget(title, 1);
    auto* close = new QToolButton(m_panel);
    close->setObjectName(QStringLiteral("posHeldOrdersClose"));
    close->setText(QStringLiteral("✕"));
    close->setToolTip(QStringLiteral("Close"));
    connect(close, &QToolButton::clicked, this, [s = m_screen.get()] { s->closeHeldOrdersOverlay(); });
    header->addWidget(close);
    column->addLayout(header);

    kit::SearchFieldOptions search;
    search.name = QStringLiteral("posHeldOrdersSearch");
    search.hintText = QStringLiteral("Search...");
    search.onChanged = [this](const QString&) { refill(); };
    column->addWidget(new kit::CustomSearchField(&m_screen->heldOrdersSearch, search, m_panel));

    m_list = new QListWidget(m_panel);
    m_list->setObjectName(QStringLiteral("posHeldOrdersList"));
    m_list->setFrameShape(QFrame::NoFrame);
    m_list->setSpacing(4);
    connect(m_list, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) { resumeRow(m_list->row(item)); });
    column->addWidget(m_list, 1);
    m_empty = new QLabel(m_panel);
    m_empty->setObjectName(QStringLiteral("posHeldOrdersEmpty"));
    m_empty->setAlignment(Qt::AlignCenter);
    m_empty->setTextFormat(Qt::PlainText);
    column->addWidget(m_empty, 1);

    const AppColors& colours = AppColors::instance();
    setStyleSheet(QStringLiteral("#posHeldOrdersPanel { background: %1; border: 1px solid %2; border-radius: 16px; }"
                                 "#posHeldOrdersList::item { padding: 10px; border: 1px solid %2; border-radius: 12px; }"
                                 "#posHeldOrdersList::item:selected { border: 2px solid %3; background: %4; color: %5; }")
                      .arg(colours.cardSurface.name(), colours.borderSoft.name(), AppColors::primary().name(),
                           colourAtOpacity(AppColors::primary(), 0.10).name(QColor::HexArgb), colours.shade900.name()));

    m_bindings += m_screen->heldOrders.subscribe([this](const std::vector<Order>&) { refill(); });
    m_bindings += m_screen->heldOrdersLoading.subscribe([this](bool) { refill(); });
    m_arm = fw::Clock::instance().singleShot(kArmDelay, this, [this] { m_armed = true; });
    setGeometry(parent->rect());
    placePanel();
    refill();
    show();
    raise();
    m_list->setFocus();
}

PosHeldOrdersOverlay::~PosHeldOrdersOverlay()
{
    m_arm.cancel();
}

void PosHeldOrdersOverlay::mousePressEvent(QMouseEvent* event)
{
    // Taps outside the panel never reach the screen below; once armed they close the panel.
    event->accept();
    if (m_armed && !m_panel->geometry().contains(event->position().toPoint()))
        m_screen->closeHeldOrdersOverlay();
}

void PosHeldOrdersOverlay::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    placePanel();
}

void PosHeldOrdersOverlay::placePanel()
{
    // Under the action that opened it, right edges lined up, kept on screen; above it when there
    // is no room below.
    const int w = width();
    const int h = height();
    const int panelWidth = std::min(420, w - 32);
    const int panelHeight = std::min(520, std::max(280, h - 24));
    const QRect anchor =
        m_anchor ? QRect(m_anchor->mapTo(parentWidget(), QPoint(0, 0)), m_anchor->size()) : QRect(w - 16, 0, 0, 0);
    int top = anchor.bottom() + 8;
    if (top + panelHeight > h - 12)
        top = std::max(12, anchor.top() - panelHeight - 8);
    int left = anchor.right() - panelWidth;
    if (left + panelWidth > w - 16)
        left = w - panelWidth - 16;
    left = std::max(16, left);
    m_panel->setGeometry(left, top, panelWidth, panelHeight);
}

void PosHeldOrdersOverlay::refill()
{
    m_list->clear();
    if (m_screen->heldOrdersLoading.value()) {
        m_list->hide();
        m_empty->setText(QStringLiteral("Loading…"));
        m_empty->show();
        return;
    }
    for (const Order& order : m_screen->filteredHeldOrders()) {
        const QString text = QStringLiteral("%1    %2    %3 items    %4")
                                 .arg(AppUtils::formatDatabaseNumber(order.serialNo),
                                      BusinessDateTime::formatDateTime(order.createdDate, QStringLiteral("MMM d, h:mm a")))
                                 .arg(order.cart.totalItemInCart)
                                 .arg(AppUtils::getAmountWithCurrency(QString::number(order.cart.cartGrandTotalAmount)));
        auto* item = new QListWidgetItem(QStringLiteral("🧾  ") + text, m_list);
        item->setData(Qt::UserRole, order.holdId);
    }
    const bool empty = m_list->count() == 0;
    m_list->setVisible(!empty);
    m_empty->setVisible(empty);
    m_empty->setText(QStringLiteral("No held orders found"));
    if (!empty)
        m_list->setCurrentRow(0);
}

void PosHeldOrdersOverlay::resumeRow(int row)
{
    const std::vector<Order> shown = m_screen->filteredHeldOrders();
    if (row < 0 || row >= int(shown.size()))
        return;
    fw::spawn(m_screen->resumeHeldOrder(shown[size_t(row)]), QStringLiteral("pos.resume"));
}
