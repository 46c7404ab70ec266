#include "app/modules/inventory/mobile/views/manage_inventory_view.h"

#include "app/core/constants/routes.h"
#include "app/core/inventory/inventory_field_resolver.h"
#include "app/core/inventory/inventory_stock_status_util.h"
#include "app/custom_widgets/dialogs/screen_popup.h"
#include "app/modules/inventory/shared/controllers/inventory_listing_controller.h"
#include "app/modules/inventory/shared/controllers/inventory_movements_controller.h"
#include "app/shell/theme/app_colors.h"
#include "framework/async.h"
#include "framework/navigator.h"

#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QDateEdit>
#include <QtWidgets/QFrame>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QToolButton>

namespace {

QLabel* phoneStockLabel(const QString& text, QWidget* parent, int px, QFont::Weight weight = QFont::Normal)
{
    auto* l = new QLabel(text, parent);
    l->setTextFormat(Qt::PlainText);
    QFont f = l->font();
    f.setPixelSize(px);
    f.setWeight(weight);
    l->setFont(f);
    return l;
}

void clearPhoneStockLayout(QLayout* layout)
{
    while (QLayoutItem* item = layout->takeAt(0)) {
        if (QWidget* w = item->widget())
            w->deleteLater();
        delete item;
    }
}

QString phoneStockTypeLabel(const QString& type)
{
    if (type == QLatin1String("RM"))
        return QStringLiteral("Raw Material");
    if (type == QLatin1String("CP"))
        return QStringLiteral("Composite Product");
    if (type == QLatin1String("G"))
        return QStringLiteral("General");
    return type;
}

// The app bar of both screens: back, title, and the actions at the right.
QHBoxLayout* phoneStockBar(QWidget* owner, QLabel* title, QToolButton** back)
{
    auto* bar = new QHBoxLayout;
    *back = new QToolButton(owner);
    (*back)->setObjectName(QStringLiteral("backButton"));
    (*back)->setText(QStringLiteral("‹"));
    (*back)->setAutoRaise(true);
    QFont bf = (*back)->font();
    bf.setPixelSize(26);
    (*back)->setFont(bf);
    bar->addWidget(*back);
    bar->addWidget(title, 1);
    return bar;
}

QToolButton* phoneStockAction(const QString& text, const QString& name, QWidget* parent)
{
    auto* b = new QToolButton(parent);
    b->setObjectName(name);
    b->setText(text);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    b->setStyleSheet(QStringLiteral("QToolButton{color:%1;border:1px solid %1;border-radius:14px;padding:4px 10px;}")
                         .arg(AppColors::primary().name()));
    return b;
}

QFrame* phoneStockCard(QWidget* parent)
{
    auto* card = new QFrame(parent);
    card->setObjectName(QStringLiteral("phoneStockCard"));
    card->setStyleSheet(QStringLiteral("#phoneStockCard{background:%1;border:1px solid %2;border-radius:12px;}")
                            .arg(AppColors::instance().cardSurface.name(), AppColors::instance().borderSoft.name()));
    return card;
}

// "Stock:" over the value, as both cards show it.
QVBoxLayout* phoneStockColumn(const QString& caption, const QString& value, QWidget* parent)
{
    auto* v = new QVBoxLayout;
    v->setSpacing(1);
    QLabel* c = phoneStockLabel(caption, parent, 11);
    c->setStyleSheet(QStringLiteral("color:%1").arg(AppColors::instance().shade500.name()));
    v->addWidget(c);
    v->addWidget(phoneStockLabel(value, parent, 13, QFont::DemiBold));
    return v;
}

QToolButton* phoneStockPagerButton(const QString& text, const QString& name, QWidget* parent)
{
    auto* b = new QToolButton(parent);
    b->setObjectName(name);
    b->setText(text);
    b->setAutoRaise(true);
    QFont f = b->font();
    f.setPixelSize(20);
    b->setFont(f);
    return b;
}

void phoneStockPagerLook(QToolButton* b, bool active)
{
    b->setStyleSheet(QStringLiteral("QToolButton{color:%1;}")
                         .arg(active ? AppColors::primary().name() : AppColors::instance().shade400.name()));
}

} // namespace

ManageInventoryView::ManageInventoryView(std::shared_ptr<InventoryListingController> controller, QWidget* parent)
    : QWidget(parent),
      m_controller(std::move(controller))
{
    setObjectName(QStringLiteral("ManageInventoryView"));
    InventoryListingController* c = m_controller.get();
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(12, 8, 12, 8);
    root->setSpacing(8);
    QToolButton* back = nullptr;
    auto* bar = phoneStockBar(this, phoneStockLabel(QStringLiteral("Inventory"), this, 19, QFont::Bold), &back);
    auto* history = phoneStockAction(QStringLiteral("🕘 History"), QStringLiteral("historyAction"), this);
    auto* addMore = phoneStockAction(QStringLiteral("+ Add More"), QStringLiteral("addMoreAction"), this);
    bar->addWidget(history);
    bar->addWidget(addMore);
    root->addLayout(bar);
    auto* search = new QLineEdit(this);
    search->setObjectName(QStringLiteral("inventorySearchField"));
    search->setPlaceholderText(QStringLiteral("Search..."));
    search->setClearButtonEnabled(true);
    search->setMinimumHeight(42);
    root->addWidget(search);
    auto* strip = new QScrollArea(this);
    strip->setFrameShape(QFrame::NoFrame);
    strip->setWidgetResizable(true);
    strip->setFixedHeight(40);
    strip->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    strip->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* tabsHolder = new QWidget(strip);
    m_tabs = new QHBoxLayout(tabsHolder);
    m_tabs->setContentsMargins(0, 0, 0, 0);
    m_tabs->setSpacing(6);
    strip->setWidget(tabsHolder);
    root->addWidget(strip);

    m_stack = new QStackedWidget(this);
    auto* scroll = new QScrollArea(m_stack);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* holder = new QWidget(scroll);
    m_cards = new QVBoxLayout(holder);
    m_cards->setContentsMargins(0, 0, 0, 0);
    m_cards->setSpacing(10);
    scroll->setWidget(holder);
    m_stack->addWidget(scroll);
    m_message = phoneStockLabel(QString(), m_stack, 14);
    m_message->setObjectName(QStringLiteral("inventoryMessage"));
    m_message->setAlignment(Qt::AlignCenter);
    m_message->setWordWrap(true);
    m_stack->addWidget(m_message);
    root->addWidget(m_stack, 1);

    m_footer = new QWidget(this);
    m_footer->setObjectName(QStringLiteral("inventoryPager"));
    auto* foot = new QHBoxLayout(m_footer);
    foot->setContentsMargins(4, 0, 4, 0);
    m_range = phoneStockLabel(QString(), m_footer, 12);
    m_range->setObjectName(QStringLiteral("inventoryPagerRange"));
    m_prev = phoneStockPagerButton(QStringLiteral("‹"), QStringLiteral("inventoryPrevPage"), m_footer);
    m_pages = phoneStockLabel(QString(), m_footer, 13, QFont::DemiBold);
    m_pages->setObjectName(QStringLiteral("inventoryPagerPages"));
    m_next = phoneStockPagerButton(QStringLiteral("›"), QStringLiteral("inventoryNextPage"), m_footer);
    foot->addWidget(m_range, 1);
    foot->addWidget(m_prev);
    foot->addWidget(m_pages);
    foot->addWidget(m_next);
    root->addWidget(m_footer);

    connect(back, &QToolButton::clicked, this,
            [c] { fw::spawn(c->handleBackClicked(), QStringLiteral("inventory.manage.back")); });
    connect(search, &QLineEdit::textChanged, this, [c](const QString& t) { c->filter(t); });
    connect(history, &QToolButton::clicked, this, [] {
        if (fw::Navigator* n = fw::Navigator::root()) {
            fw::ArgMap args;
            args[QStringLiteral("fetchAll")] = true;
            (void)n->toNamed(Routes::INVENTORY_INGREDENTS_S2, std::any(std::move(args)));
        }
    });
    connect(addMore, &QToolButton::clicked, this,
            [c] { fw::spawn(c->addNewInventory(), QStringLiteral("inventory.manage.add")); });
    connect(m_prev, &QToolButton::clicked, this, [c] {
        if (!c->isLoading.value() && c->page.value() > 0)
            c->setPage(c->page.value() - 1);
    });
    connect(m_next, &QToolButton::clicked, this, [c] {
        if (!c->isLoading.value() && c->page.value() < std::max(c->totalPages.value(), 1) - 1)
            c->setPage(c->page.value() + 1);
    });
    m_bindings += c->isLoading.subscribe([this](bool) { rebuildCards(); });
    m_bindings += c->rows.subscribe([this](const auto&) { rebuildCards(); });
    m_bindings += c->loadError.subscribe([this](const QString&) { rebuildCards(); });
    m_bindings += c->selectedTab.subscribe([this](const QString&) { rebuildTabs(); });
    m_bindings += c->totalRows.subscribe([this](int) { refreshFooter(); });
    rebuildTabs();
    rebuildCards();
}

ManageInventoryView::~ManageInventoryView() = default;

QWidget* ManageInventoryView::page(const fw::RouteContext& ctx)
{
    return new ManageInventoryView(ctx.find<InventoryListingController>());
}

void ManageInventoryView::rebuildTabs()
{
    InventoryListingController* c = m_controller.get();
    clearPhoneStockLayout(m_tabs);
    const QString selected = InventoryStockTab::tabDefForFilterKey(c->stockFilter()).first;
    for (const auto& [id, label] : InventoryStockTab::tabs()) {
        auto* b = new QPushButton(label, m_tabs->parentWidget());
        b->setObjectName(QStringLiteral("inventoryTab_") + id);
        b->setCheckable(true);
        b->setChecked(id == selected);
        b->setStyleSheet(
            QStringLiteral("QPushButton{border:1px solid %1;border-radius:15px;padding:5px 12px;background:%2;color:%3;}"
                           "QPushButton:checked{background:%4;color:white;border-color:%4;}")
                .arg(AppColors::instance().borderSoft.name(), AppColors::instance().cardSurface.name(),
                     AppColors::instance().shade800.name(), AppColors::primary().name()));
        const QString tabId = id;
        connect(b, &QPushButton::clicked, this, [c, tabId] { c->onTabClicked(tabId); });
        m_tabs->addWidget(b);
    }
    m_tabs->addStretch();
}

void ManageInventoryView::rebuildCards()
{
    InventoryListingController* c = m_controller.get();
    clearPhoneStockLayout(m_cards);
    QWidget* holder = m_cards->parentWidget();
    if (c->isLoading.value()) {
        m_message->setText(QStringLiteral("Loading stock…"));
        m_stack->setCurrentWidget(m_message);
    } else if (!c->loadError.value().isEmpty()) {
        m_message->setText(c->loadError.value());
        m_stack->setCurrentWidget(m_message);
    } else if (c->rows.value().empty()) {
        m_message->setText(QStringLiteral("No Record Found\nWe couldn't find any activity at this moment"));
        m_stack->setCurrentWidget(m_message);
    } else {
        for (const InventoryInfoData& row : c->rows.value()) {
            // The whole card is the button, so a tap anywhere on it opens the item.
            auto* card = new QPushButton(holder);
            card->setObjectName(QStringLiteral("stockCard_") + row.productId);
            card->setCursor(Qt::PointingHandCursor);
            card->setMinimumHeight(76);
            card->setStyleSheet(
                QStringLiteral("QPushButton{background:%1;border:1px solid %2;border-radius:12px;text-align:left;}"
                               "QPushButton:pressed{border-color:%3;}")
                    .arg(AppColors::instance().cardSurface.name(), AppColors::instance().borderSoft.name(),
                         AppColors::primary().name()));
            auto* h = new QHBoxLayout(card);
            h->setContentsMargins(12, 10, 8, 10);
            QLabel* well = phoneStockLabel(QStringLiteral("📦"), card, 18);
            well->setFixedSize(40, 40);
            well->setAlignment(Qt::AlignCenter);
            well->setStyleSheet(QStringLiteral("background:%1;border-radius:8px;")
                                    .arg(colourAtOpacity(AppColors::primary(), 0.12).name(QColor::HexArgb)));
            h->addWidget(well);
            auto* v = new QVBoxLayout;
            v->setSpacing(4);
            auto* top = new QHBoxLayout;
            QLabel* name = phoneStockLabel(row.productName, card, 14, QFont::DemiBold);
            name->setObjectName(QStringLiteral("stockCardName"));
            top->addWidget(name, 1);
            const InventoryStockStatusView status = InventoryStockStatusUtil::viewFor(row.totalQuantity, row.lowInventoryAlert);
            const ResolvedStatusPillColors pill = resolveStatusPillColors(status.background, status.text, status.dot);
            QLabel* state = phoneStockLabel(status.label, card, 11, QFont::DemiBold);
            state->setStyleSheet(QStringLiteral("background:%1;color:%2;border-radius:9px;padding:2px 8px;")
                                     .arg(pill.background.name(QColor::HexArgb), pill.foreground.name()));
            top->addWidget(state);
            v->addLayout(top);
            auto* cols = new QHBoxLayout;
            cols->addLayout(phoneStockColumn(QStringLiteral("Stock:"),
                                             QString::number(row.totalQuantity) + QLatin1Char(' ') + row.productUnitCode, card),
                            1);
            cols->addLayout(phoneStockColumn(QStringLiteral("Type:"), phoneStockTypeLabel(row.productType), card), 1);
            v->addLayout(cols);
            h->addLayout(v, 1);
            h->addWidget(phoneStockLabel(QStringLiteral("›"), card, 20));
            for (QLabel* l : card->findChildren<QLabel*>())
                l->setAttribute(Qt::WA_TransparentForMouseEvents);
            const InventoryInfoData tapped = row;
            connect(card, &QPushButton::clicked, this, [tapped] {
                if (fw::Navigator* n = fw::Navigator::root()) {
                    fw::ArgMap args;
                    args[QStringLiteral("fetchAll")] = false;
                    args[QStringLiteral("inventory_data")] = tapped;
                    (void)n->toNamed(Routes::INVENTORY_INGREDENTS_S2, std::any(std::move(args)));
                }
            });
            m_cards->addWidget(card);
        }
        m_cards->addStretch();
        m_stack->setCurrentIndex(0);
    }
    refreshFooter();
}

void ManageInventoryView::refreshFooter()
{
    InventoryListingController* c = m_controller.get();
    const int total = c->totalRows.value();
    const bool shown = !c->isLoading.value() && total > 0 && c->loadError.value().isEmpty();
    m_footer->setVisible(shown);
    if (!shown)
        return;
    const int size = c->effectiveRowsPerPage();
    const int page = c->page.value();
    const int pages = std::max(c->totalPages.value(), 1);
    const int count = int(c->rows.value().size());
    m_range->setText(
        QStringLiteral("%1\u2013%2 of %3").arg(size * page + 1).arg(std::min(size * page + count, total)).arg(total));
    m_pages->setText(QStringLiteral("%1/%2").arg(page + 1).arg(pages));
    phoneStockPagerLook(m_prev, page > 0);
    phoneStockPagerLook(m_next, page < pages - 1);
}

InventoryMovementsView::InventoryMovementsView(std::shared_ptr<InventoryMovementsController> controller, QWidget* parent)
    : QWidget(parent),
      m_controller(std::move(controller))
{
    setObjectName(QStringLiteral("InventoryMovementsView"));
    InventoryMovementsController* c = m_controller.get();
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(12, 8, 12, 8);
    root->setSpacing(8);
    QToolButton* back = nullptr;
    QLabel* title = phoneStockLabel(c->screenTitle.value(), this, 19, QFont::Bold);
    title->setObjectName(QStringLiteral("movementsTitle"));
    auto* bar = phoneStockBar(this, title, &back);
    auto* filter = phoneStockAction(QStringLiteral("⚲ Filter"), QStringLiteral("movementsFilter"), this);
    bar->addWidget(filter);
    root->addLayout(bar);
    auto* search = new QLineEdit(this);
    search->setObjectName(QStringLiteral("movementsSearchField"));
    search->setPlaceholderText(QStringLiteral("Search..."));
    search->setClearButtonEnabled(true);
    search->setMinimumHeight(42);
    root->addWidget(search);
    m_stack = new QStackedWidget(this);
    auto* scroll = new QScrollArea(m_stack);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* holder = new QWidget(scroll);
    m_cards = new QVBoxLayout(holder);
    m_cards->setContentsMargins(0, 0, 0, 0);
    m_cards->setSpacing(10);
    scroll->setWidget(holder);
    m_stack->addWidget(scroll);
    m_message = phoneStockLabel(QString(), m_stack, 14);
    m_message->setObjectName(QStringLiteral("movementsMessage"));
    m_message->setAlignment(Qt::AlignCenter);
    m_message->setWordWrap(true);
    m_stack->addWidget(m_message);
    root->addWidget(m_stack, 1);
    m_footer = new QWidget(this);
    m_footer->setObjectName(QStringLiteral("movementsPager"));
    auto* foot = new QHBoxLayout(m_footer);
    m_prev = phoneStockPagerButton(QStringLiteral("‹"), QStringLiteral("movementsPrevPage"), m_footer);
    m_pages = phoneStockLabel(QString(), m_footer, 13, QFont::DemiBold);
    m_pages->setObjectName(QStringLiteral("movementsPagerPages"));
    m_next = phoneStockPagerButton(QStringLiteral("›"), QStringLiteral("movementsNextPage"), m_footer);
    foot->addStretch();
    foot->addWidget(m_prev);
    foot->addWidget(m_pages);
    foot->addWidget(m_next);
    foot->addStretch();
    root->addWidget(m_footer);

    connect(back, &QToolButton::clicked, this,
            [c] { fw::spawn(c->handleBackClicked(), QStringLiteral("inventory.movements.back")); });
    connect(search, &QLineEdit::textChanged, this, [c](const QString& t) { c->onSearchChanged(t); });
    connect(filter, &QToolButton::clicked, this, [this] { showFilter(); });
    connect(m_prev, &QToolButton::clicked, this, [c] { c->setPage(c->page.value() - 1); });
    connect(m_next, &QToolButton::clicked, this, [c] { c->setPage(c->page.value() + 1); });
    m_bindings += c->isLoading.subscribe([this](bool) { rebuild(); });
    m_bindings += c->rows.subscribe([this](const auto&) { rebuild(); });
    m_bindings += c->searchText.subscribe([this](const QString&) { rebuild(); });
    rebuild();
}

InventoryMovementsView::~InventoryMovementsView() = default;

QWidget* InventoryMovementsView::page(const fw::RouteContext& ctx)
{
    return new InventoryMovementsView(ctx.find<InventoryMovementsController>());
}

void InventoryMovementsView::rebuild()
{
    InventoryMovementsController* c = m_controller.get();
    clearPhoneStockLayout(m_cards);
    QWidget* holder = m_cards->parentWidget();
    if (c->isLoading.value()) {
        m_message->setText(QStringLiteral("Loading movements…"));
        m_stack->setCurrentWidget(m_message);
    } else if (c->rows.value().empty()) {
        m_message->setText(QStringLiteral("No Record Found\nWe couldn't find any activity at this moment"));
        m_stack->setCurrentWidget(m_message);
    } else {
        for (const InventoryHistory& h : c->rows.value()) {
            auto* card = phoneStockCard(holder);
            auto* row = new QHBoxLayout(card);
            row->setContentsMargins(12, 10, 12, 10);
            QLabel* well = phoneStockLabel(QStringLiteral("🧺"), card, 18);
            well->setFixedSize(40, 40);
            well->setAlignment(Qt::AlignCenter);
            well->setStyleSheet(QStringLiteral("background:%1;border-radius:8px;")
                                    .arg(colourAtOpacity(AppColors::primary(), 0.12).name(QColor::HexArgb)));
            row->addWidget(well, 0, Qt::AlignTop);
            auto* v = new QVBoxLayout;
            v->setSpacing(3);
            auto* top = new QHBoxLayout;
            QLabel* name = phoneStockLabel(h.productName, card, 14, QFont::DemiBold);
            name->setObjectName(QStringLiteral("movementName"));
            top->addWidget(name, 1);
            QLabel* when = phoneStockLabel(h.createdDate.toLocalTime().toString(QStringLiteral("MMM d, yyyy")), card, 11);
            when->setStyleSheet(QStringLiteral("color:%1").arg(AppColors::instance().shade500.name()));
            top->addWidget(when);
            v->addLayout(top);
            QLabel* supplier = phoneStockLabel(QStringLiteral("Supplier ") + h.vendorInfo.name, card, 12);
            supplier->setStyleSheet(QStringLiteral("color:%1").arg(AppColors::instance().shade600.name()));
            v->addWidget(supplier);
            auto* cols = new QHBoxLayout;
            cols->addLayout(phoneStockColumn(QStringLiteral("Stock:"),
                                             QString::number(h.quantity) + QLatin1Char(' ') + h.productUnitCode, card),
                            1);
            cols->addLayout(phoneStockColumn(QStringLiteral("Type:"), phoneStockTypeLabel(h.productType), card), 1);
            v->addLayout(cols);
            row->addLayout(v, 1);
            m_cards->addWidget(card);
        }
        m_cards->addStretch();
        m_stack->setCurrentIndex(0);
    }
    m_footer->setVisible(c->showsPager());
    const int pages = std::max(c->pageCount(), 1);
    m_pages->setText(QStringLiteral("%1/%2").arg(c->page.value() + 1).arg(pages));
    phoneStockPagerLook(m_prev, c->page.value() > 0);
    phoneStockPagerLook(m_next, c->page.value() < pages - 1);
}

void InventoryMovementsView::showFilter()
{
    InventoryMovementsController* c = m_controller.get();
    if (auto* search = findChild<QLineEdit*>(QStringLiteral("movementsSearchField")))
        search->clear();
    ScreenPopupOptions options;
    options.showCenter = true;
    options.desktopWebPopupWidthFraction = 0.9;
    std::shared_ptr<InventoryMovementsController> keep = m_controller;
    showScreenDesignInPopup(
        [keep](const fw::RouteContext& ctx) -> QWidget* {
            auto* w = new QWidget;
            w->setObjectName(QStringLiteral("movementsFilterPopup"));
            auto* v = new QVBoxLayout(w);
            auto* head = new QHBoxLayout;
            head->addWidget(phoneStockLabel(QStringLiteral("Apply filters"), w, 17, QFont::DemiBold), 1);
            auto* close = new QToolButton(w);
            close->setText(QStringLiteral("✕"));
            close->setAutoRaise(true);
            head->addWidget(close);
            v->addLayout(head);
            const QDate today = fw::Clock::instance().now().toUTC().date();
            auto dateField = [&](const QString& caption, const QString& name, const QDate& value) {
                v->addWidget(phoneStockLabel(caption, w, 12));
                auto* d = new QDateEdit(value, w);
                d->setObjectName(name);
                d->setCalendarPopup(true);
                d->setDisplayFormat(QStringLiteral("MMM d, yyyy"));
                d->setDateRange(today.addDays(-180), today);
                v->addWidget(d);
                return d;
            };
            QDateEdit* from =
                dateField(QStringLiteral("From"), QStringLiteral("movementsFromDate"), keep->fromDate.value().date());
            QDateEdit* to = dateField(QStringLiteral("To"), QStringLiteral("movementsToDate"), keep->toDate.value().date());
            auto* buttons = new QHBoxLayout;
            auto* cancel = new QPushButton(QStringLiteral("Cancel"), w);
            cancel->setObjectName(QStringLiteral("movementsFilterCancel"));
            auto* confirm = new QPushButton(QStringLiteral("Confirm"), w);
            confirm->setObjectName(QStringLiteral("movementsFilterConfirm"));
            confirm->setStyleSheet(QStringLiteral("QPushButton{background:%1;color:white;border-radius:6px;padding:6px 16px;}")
                                       .arg(AppColors::primary().name()));
            buttons->addWidget(cancel);
            buttons->addWidget(confirm);
            v->addLayout(buttons);
            const fw::DialogHandle dialog = ctx.dialog();
            QObject::connect(close, &QToolButton::clicked, w, [dialog] { dialog.close(); });
            QObject::connect(cancel, &QPushButton::clicked, w, [dialog] { dialog.close(); });
            QObject::connect(confirm, &QPushButton::clicked, w, [keep, from, to, dialog] {
                if (keep->applyRange(from->date(), to->date()))
                    dialog.close();
            });
            return w;
        },
        options);
    (void)c;
}
