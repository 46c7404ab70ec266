#include "app/modules/pos/item_listings/views/point_of_sale_select_items_listing_web_view.h"

#include "app/modules/pos/item_listings/widgets/pos_order_panel.h"

#include "app/custom_widgets/cards/card_parts.h"
#include "app/custom_widgets/layout/web_split_panel_layout.h"
#include "app/custom_widgets/pickers/custom_search_field.h"
#include "app/custom_widgets/visuals/focus_ring.h"
#include "app/theme/material_icon.h"
#include "app/models/offline_order_util.h"
#include "app/modules/pos/item_listings/controllers/point_of_sale_select_items_listing_web_controller.h"
#include "app/modules/pos/item_listings/controllers/pos_till_sale.h"
#include "app/modules/pos/item_listings/widgets/pos_held_orders_overlay.h"
#include "app/modules/pos/item_listings/widgets/pos_catalogue_slot.h"
#include "app/modules/pos/shared/widgets/pos_drag_drop_widgets.h"
#include "app/modules/pos/shared/widgets/pos_thermal_print_actions.h"
#include "app/modules/pos/shared/widgets/pos_widget_parts.h"
#include "app/modules/settings/settings_feature.h"
#include "app/theme/app_colors.h"
#include "app/theme/custom_font_style.h"
#include "framework/async.h"
#include "framework/navigator.h"
#include "framework/route_context.h"

#include <QtCore/QPointer>
#include <QtGui/QIcon>
#include <QtGui/QKeyEvent>
#include <QtGui/QShortcut>
#include <QtGui/QPainter>
#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

namespace {

QString cssColour(const QColor& colour)
{
    return colour.name(QColor::HexArgb);
}

QToolButton* barAction(const QString& objectName, const QString& text, const QString& glyph, QWidget* parent)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(objectName);
    button->setText(glyph + QStringLiteral("  ") + text);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    button->setCursor(Qt::PointingHandCursor);
    button->setFocusPolicy(Qt::StrongFocus);
    button->setToolTip(text);
    kit::addFocusRing(button, 8);
    return button;
}

// A panel's title row: its title (kept in `titles`, which the theme recolours), then the room the
// panel's own controls take at the end.
QHBoxLayout* panelTitleRow(const QString& text, QWidget* parent, std::vector<QLabel*>& titles)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QStringLiteral("posPanelTitle"));
    label->setTextFormat(Qt::PlainText);
    QFont font = label->font();
    font.setPointSizeF(font.pointSizeF() * 1.15);
    font.setWeight(QFont::DemiBold);
    label->setFont(font);
    titles.push_back(label);
    auto* row = new QHBoxLayout;
    row->addWidget(label);
    row->addStretch(1);
    return row;
}

void styleEach(const std::vector<QWidget*>& widgets, const QString& sheet)
{
    for (QWidget* widget : widgets)
        if (widget)
            widget->setStyleSheet(sheet);
}

// The product list shown in the card now: the table in list mode, the grid in grid mode.
QAbstractItemView* shownProducts(QWidget* card)
{
    for (const char* name : {"posProductTable", "posProductGrid"})
        for (auto* view : card->findChildren<QAbstractItemView*>(QLatin1String(name)))
            if (view->isVisibleTo(card))
                return view;
    return nullptr;
}

// Down or Enter in the search goes on to the products, on the first one when none is current yet,
// so a cashier searches and adds without the mouse.
class SearchToProducts : public QObject {
public:
    SearchToProducts(QWidget* input, QWidget* card) : QObject(input), m_card(card) { input->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Down || key == Qt::Key_Return || key == Qt::Key_Enter) {
                QAbstractItemView* products = m_card ? shownProducts(m_card) : nullptr;
                if (products && products->model() && products->model()->rowCount() > 0) {
                    if (!products->currentIndex().isValid())
                        products->setCurrentIndex(products->model()->index(0, 0));
                    products->setFocus(Qt::TabFocusReason);
                    return true;
                }
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QPointer<QWidget> m_card;
};

} // namespace

PointOfSaleSelectItemsListingWebView::PointOfSaleSelectItemsListingWebView(
    std::shared_ptr<PointOfSaleSelectItemsListingWebController> controller, QWidget* parent)
    : ControllerView(std::move(controller), QStringLiteral("PointOfSaleSelectItemsListingWebView"), parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    WebSplitPanelOptions options;
    options.nextLabel = QStringLiteral("Next");
    options.backLabel = QStringLiteral("Point Of Sales");
    layout->addWidget(new WebSplitPanelLayout(buildCataloguePanel(), buildOrderPanel(), options, this));

    // The toggle shows the mode in force from the start (the mode is loaded before the screen is
    // drawn), and follows every change of it.
    const auto showMode = [this](const QString& mode) {
        m_listSegment->setChecked(mode == PointOfSaleSelectItemsListingWebController::kList);
        m_gridSegment->setChecked(mode == PointOfSaleSelectItemsListingWebController::kGrid);
    };
    showMode(m_controller->displayMode.value());
    m_bindings += m_controller->displayMode.subscribe(showMode);
    // A press shows at once what the checkout waits for, on the button itself, until it is done.
    const auto showCheckout = [this] {
        const PosCheckoutBaseController& checkout = m_controller->checkout();
        const QString busy = checkout.busyText.value();
        m_checkoutButton->setText(busy.isEmpty() ? QStringLiteral("Checkout") : busy);
        m_checkoutButton->setEnabled(checkout.isCheckoutEnabled.value() && busy.isEmpty());
    };
    m_bindings += m_controller->checkout().isCheckoutEnabled.subscribe([showCheckout](bool) { showCheckout(); });
    m_bindings += m_controller->checkout().busyText.subscribe([showCheckout](const QString&) { showCheckout(); });
    m_bindings += m_controller->heldOrdersOverlayOpen.subscribe([this](bool open) {
        PosHeldOrdersOverlay::showOver(m_heldOrders, open, m_controller, m_heldOrdersButton, this);
    });
    m_bindings += appThemeIsDarkMode().subscribe([this](bool) { restyle(); });
    restyle();
    m_controller->attachView(this);
}

QWidget* PointOfSaleSelectItemsListingWebView::page(const fw::RouteContext& ctx)
{
    auto controller = ctx.find<PointOfSaleSelectItemsListingWebController>();
    auto* view = new PointOfSaleSelectItemsListingWebView(controller);
    // Escape is the back action: over a sale with lines it must not take the cashier off the
    // till. A pop-up above the till still closes on Escape; it answers the key before this.
    if (fw::Navigator* navigator = ctx.navigator()) {
        std::weak_ptr<PointOfSaleSelectItemsListingWebController> weak = controller;
        navigator->setBackGuard(ctx.id, [weak]() -> QCoro::Task<bool> {
            const auto c = weak.lock();
            co_return !c || !PosTillSale::cartHoldsAnything(c->orderHolder().currentOrder.value().cart);
        });
    }
    return view;
}

QWidget* PointOfSaleSelectItemsListingWebView::buildCataloguePanel()
{
    auto* panel = new QWidget;
    panel->setObjectName(QStringLiteral("posCataloguePanel"));
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(16, 12, 12, 12);
    column->setSpacing(10);

    auto* bar = panelTitleRow(QStringLiteral("Point Of Sales"), panel, m_titles);
    // The stations' printers are chosen here, where the receipts are printed from: the first of
    // the bar's actions.
    auto* printers = barAction(QStringLiteral("posReceiptPrintersButton"), QStringLiteral("Receipt printers"), QString(), panel);
    printers->setToolButtonStyle(Qt::ToolButtonIconOnly);
    m_printersButton = printers;
    connect(printers, &QToolButton::clicked, this, [c = m_controller.get()] {
        if (fw::Navigator* navigator = fw::Navigator::root())
            fw::spawn(showReceiptPrinterSettings(*navigator, c->defaultBusinessId()), QStringLiteral("pos.printers"));
    });
    bar->addWidget(printers);
    bar->addWidget(new PosDragDropToggle(m_controller->dragDrop(), panel));
    m_heldOrdersButton =
        barAction(QStringLiteral("posHeldOrdersButton"), QStringLiteral("Previous held orders"), QStringLiteral("⟲"), panel);
    connect(m_heldOrdersButton, &QToolButton::clicked, this, [c = m_controller.get()] { c->showHoldOrdersPopup(); });
    bar->addWidget(m_heldOrdersButton);
    auto* refresh = barAction(QStringLiteral("posRefreshButton"), QStringLiteral("Refresh"), QStringLiteral("↻"), panel);
    m_refreshButton = refresh;
    connect(refresh, &QToolButton::clicked, this,
            [c = m_controller.get()] { fw::spawn(c->forceSyncPosCatalog(), QStringLiteral("pos.refresh")); });
    bar->addWidget(refresh);
    column->addLayout(bar);

    // The category card and the product card stand side by side under the bar.
    column->addWidget(buildCatalogueBody(panel), 1);
    return panel;
}

QWidget* PointOfSaleSelectItemsListingWebView::buildProductsCard(QWidget* catalogue, QWidget* parent)
{
    auto* card = new kitcards::ThemedCard({1, pos_ui::kBorder, customSizeScaler(14), pos_ui::kSurface}, parent);
    card->setObjectName(QStringLiteral("posProductsCard"));
    auto* cardColumn = new QVBoxLayout(card);
    cardColumn->setContentsMargins(12, 10, 12, 12);
    cardColumn->setSpacing(8);
    auto* header = panelTitleRow(QStringLiteral("Products"), card, m_titles);
    auto* segments = new QButtonGroup(card);
    segments->setExclusive(true);
    auto segment = [&](const QString& objectName, const QString& text) {
        auto* button = new QToolButton(card);
        button->setObjectName(objectName);
        button->setText(text);
        button->setCheckable(true);
        button->setToolTip(QStringLiteral("View as"));
        button->setCursor(Qt::PointingHandCursor);
        segments->addButton(button);
        header->addWidget(button);
        kit::addFocusRing(button, 8);
        return button;
    };
    m_listSegment = segment(QStringLiteral("posDisplayList"), QStringLiteral("☰  List"));
    m_gridSegment = segment(QStringLiteral("posDisplayGrid"), QStringLiteral("▦  Grid"));
    // A press on the segment already shown changes nothing and stores nothing.
    connect(m_listSegment, &QToolButton::clicked, this, [c = m_controller.get()] {
        if (c->displayMode.value() != PointOfSaleSelectItemsListingWebController::kList)
            c->handleChangeDisplayMode();
    });
    connect(m_gridSegment, &QToolButton::clicked, this, [c = m_controller.get()] {
        if (c->displayMode.value() != PointOfSaleSelectItemsListingWebController::kGrid)
            c->handleChangeDisplayMode();
    });
    cardColumn->addLayout(header);

    kit::SearchFieldOptions search;
    search.name = QStringLiteral("posProductSearch");
    search.hintText = QStringLiteral("Search...");
    search.onChanged = [this](const QString& text) {
        m_controller->filterList(text);
        currentPage.set(0);
    };
    auto* searchField = new kit::CustomSearchField(&m_controller->productSearchField, search, card);
    auto busy = [this, searchField] {
        searchField->setLoading(m_controller->isLoading.value() || m_controller->isRemoteSearching.value());
    };
    m_bindings += m_controller->isLoading.subscribe([busy](bool) { busy(); });
    m_bindings += m_controller->isRemoteSearching.subscribe([busy](bool) { busy(); });
    cardColumn->addWidget(searchField);
    cardColumn->addWidget(catalogue, 1);
    // Ctrl+F reaches the search from anywhere on the screen.
    QLineEdit* input = searchField->input();
    input->setToolTip(QStringLiteral("Search products (Ctrl+F); Down goes to the list"));
    auto* find = new QShortcut(QKeySequence::Find, this);
    connect(find, &QShortcut::activated, input, [input] {
        // Not from under a pop-up: the keys stay with the dialog the cashier is in.
        const fw::Navigator* navigator = fw::Navigator::root();
        const std::optional<fw::RouteInfo> top = navigator ? navigator->top() : std::nullopt;
        if (!input->isVisible() || (top && top->isPopup()))
            return;
        input->setFocus(Qt::ShortcutFocusReason);
        input->selectAll();
    });
    new SearchToProducts(input, card);
    // Tab from the search goes on to the products (the list or the grid, whichever shows): both
    // were made before the search, so the toolkit's order went from it to the order panel.
    QWidget* previous = input;
    for (const QString& name : {QStringLiteral("posProductTable"), QStringLiteral("posProductGrid")})
        if (QWidget* view = catalogue->findChild<QWidget*>(name)) {
            QWidget::setTabOrder(previous, view);
            previous = view;
        }
    return card;
}

QWidget* PointOfSaleSelectItemsListingWebView::buildOrderPanel()
{
    auto* panel = new QWidget;
    panel->setObjectName(QStringLiteral("posOrderPanel"));
    // The narrowest column that holds an order line (picture, name, edit and delete, the
    // quantity and the line's amount) inside the summary card; the catalogue beside it reflows
    // into what is left. A narrower column cut the lines, the fields and the totals at its right.
    panel->setMinimumWidth(int(customSizeScaler(280)));
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(12, 12, 16, 12);
    column->setSpacing(10);

    PointOfSaleSelectItemsListingWebController* c = m_controller.get();
    auto saleWatch = [c](std::function<void()> changed) {
        return c->cartChanged.connect([changed = std::move(changed)](const QString&) { changed(); });
    };
    auto* prints = new PosThermalPrintAppBarActions(c->printing(), saleWatch, panel);
    column->addWidget(prints);
    // A new sale (once one is placed or held) and a resumed one take the place of the order in
    // progress without naming a line: the print buttons read their flags again, so an empty sale
    // never shows them live.
    m_bindings += c->orderHolder().currentOrder.subscribe([prints](const Order&) { prints->refresh(); });

    auto* scroll = new QScrollArea(panel);
    scroll->setObjectName(QStringLiteral("posOrderDetailsScroll"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidget(buildOrderPanelBody(scroll));
    column->addWidget(new PosCatalogDropTarget(c->dragDrop(), scroll, panel), 1);

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(10);
    m_holdButton = new QPushButton(QStringLiteral("⏸  Hold Order"), panel);
    m_holdButton->setObjectName(QStringLiteral("posHoldOrderButton"));
    connect(m_holdButton, &QPushButton::clicked, this, [c] { fw::spawn(c->handleOnHoldClick(), QStringLiteral("pos.hold")); });
    m_checkoutButton = new QPushButton(QStringLiteral("Checkout"), panel);
    m_checkoutButton->setObjectName(QStringLiteral("posCheckoutButton"));
    m_checkoutButton->setDefault(true);
    connect(m_checkoutButton, &QPushButton::clicked, this,
            [c] { fw::spawn(c->handleCheckoutClicked(), QStringLiteral("pos.checkout")); });
    for (QPushButton* button : {m_holdButton, m_checkoutButton}) {
        button->setMinimumHeight(44);
        button->setCursor(Qt::PointingHandCursor);
        kit::addFocusRing(button, 10);
        buttons->addWidget(button, 1);
    }
    column->addLayout(buttons);
    return panel;
}

QWidget* PointOfSaleSelectItemsListingWebView::buildCatalogueBody(QWidget* parent)
{
    // The catalogue (the category card, and the grid or list in the product card) fills this slot.
    auto* slot = new QWidget(parent);
    slot->setObjectName(QStringLiteral("posCatalogueSlot"));
    auto* slotLayout = new QVBoxLayout(slot);
    slotLayout->setContentsMargins(0, 0, 0, 0);
    auto productsCard = [this](QWidget* catalogue, QWidget* parent) { return buildProductsCard(catalogue, parent); };
    slotLayout->addWidget(buildPosCatalogueBody(m_controller, {currentPage, rowsPerPage}, productsCard, slot));
    return slot;
}

QWidget* PointOfSaleSelectItemsListingWebView::buildOrderPanelBody(QWidget* parent)
{
    // The order's lines, type, customer, discount, payment and totals fill this slot.
    auto* slot = new PosOrderPanel(m_controller, parent);
    slot->setObjectName(QStringLiteral("posOrderPanelSlot"));
    return slot;
}

void PointOfSaleSelectItemsListingWebView::paintEvent(QPaintEvent*)
{
    QPainter(this).fillRect(rect(), AppColors::instance().pageBackground);
}

void PointOfSaleSelectItemsListingWebView::restyle()
{
    // Each of the view's own controls gets its own sheet. A sheet on the screen itself would
    // cascade into the catalogue and the order panel, and Qt then pins every descendant's palette
    // to the one it had when first styled, so a change of theme would leave the kit's texts and
    // the product table in the old mode's colours.
    const AppColors& colours = AppColors::instance();
    const QString primary = cssColour(AppColors::primary());
    const QString surface = cssColour(colours.cardSurface);
    const QString border = cssColour(colours.borderSoft);
    const QString strong = cssColour(colours.shade900);
    // The ring of the focus is the kit's, drawn over each control (addFocusRing); a focus border
    // of the sheet's vanished on the checkout button, filled with the same colour.
    const QString focus = QStringLiteral("QToolButton:focus, QPushButton:focus { outline: none; }");
    styleEach({m_listSegment, m_gridSegment},
              QStringLiteral("QToolButton { padding: 4px 10px; border: 1px solid %1; border-radius: 8px; background: transparent;"
                             " color: %2; }"
                             "QToolButton:checked { background: %3; color: white; border-color: %3; }")
                      .arg(border, strong, primary)
                  + focus);
    m_printersButton->setIcon(QIcon(materialicons::pixmap(MaterialIcon::print, 18, colours.shade900, devicePixelRatioF())));
    styleEach(
        {m_heldOrdersButton, m_refreshButton, m_printersButton},
        QStringLiteral("QToolButton { padding: 6px 10px; border: 1px solid %1; border-radius: 8px; background: %2; color: %3; }")
                .arg(border, surface, strong)
            + focus);
    styleEach(
        {m_holdButton},
        QStringLiteral("QPushButton { border: 1px solid %1; border-radius: 10px; background: %2; color: %1; font-weight: 600; }")
                .arg(primary, surface)
            + focus);
    styleEach({m_checkoutButton},
              QStringLiteral("QPushButton { border: none; border-radius: 10px; background: %1; color: white; font-weight: 600; }"
                             "QPushButton:disabled { background: %2; color: %3; }")
                      .arg(primary, border, cssColour(colours.shade500))
                  + focus);
    for (QLabel* title : m_titles)
        title->setStyleSheet(QStringLiteral("QLabel { color: %1; }").arg(strong));
    update();
}
