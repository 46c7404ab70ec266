#include "app/modules/inventory/mobile/views/phone_stock_in_view.h"

#include "app/core/constants/routes.h"
#include "app/custom_widgets/controls/scrollable_tab_bar.h"
#include "app/modules/inventory/shared/controllers/stock_in_controller.h"
#include "app/shell/theme/app_colors.h"
#include "framework/async.h"
#include "framework/feedback.h"
#include "framework/navigator.h"
#include "framework/route_context.h"

#include <QtCore/QPointer>
#include <QtGui/QIntValidator>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QFrame>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QToolButton>

namespace {

QLabel* phoneStockInLabel(const QString& text, QWidget* parent, int px, QFont::Weight weight = QFont::Normal)
{
    auto* l = new QLabel(text, parent);
    l->setTextFormat(Qt::PlainText);
    QFont f = l->font();
    f.setPixelSize(px);
    f.setWeight(weight);
    l->setFont(f);
    return l;
}

void clearPhoneStockInLayout(QLayout* layout)
{
    while (QLayoutItem* item = layout->takeAt(0)) {
        if (QWidget* w = item->widget())
            w->deleteLater();
        delete item;
    }
}

QPushButton* phoneStockInPrimary(const QString& text, const QString& name, QWidget* parent)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    b->setMinimumHeight(44);
    b->setStyleSheet(QStringLiteral("QPushButton{background:%1;color:white;border-radius:8px;font-weight:600;}"
                                    "QPushButton:disabled{background:%2;}")
                         .arg(AppColors::primary().name(), AppColors::primary().lighter(150).name()));
    return b;
}

QScrollArea* phoneStockInScroll(QWidget* parent, QVBoxLayout** content)
{
    auto* scroll = new QScrollArea(parent);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* holder = new QWidget(scroll);
    *content = new QVBoxLayout(holder);
    (*content)->setContentsMargins(0, 0, 0, 0);
    (*content)->setSpacing(10);
    scroll->setWidget(holder);
    return scroll;
}

QLineEdit* phoneStockInField(const QString& text, const QString& hint, const QString& name, QWidget* parent)
{
    auto* e = new QLineEdit(text, parent);
    e->setObjectName(name);
    e->setPlaceholderText(hint);
    e->setMinimumHeight(36);
    return e;
}

// One captioned field of a card: the caption stays when the field is filled.
QWidget* phoneStockInCaptioned(const QString& caption, QLineEdit* field, QWidget* parent)
{
    auto* box = new QWidget(parent);
    auto* v = new QVBoxLayout(box);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(2);
    QLabel* label = phoneStockInLabel(caption, box, 11, QFont::DemiBold);
    label->setObjectName(QStringLiteral("caption_") + field->objectName());
    label->setStyleSheet(QStringLiteral("color:%1").arg(AppColors::instance().shade600.name()));
    v->addWidget(label);
    v->addWidget(field);
    return box;
}

// The card field of one input column: its object name prefix, hint and whether it takes digits only.
struct PhoneStockInFieldKind {
    const char* prefix;
    const char* hint;
};

std::optional<PhoneStockInFieldKind> phoneStockInFieldFor(const QString& key)
{
    if (key == QLatin1String("addNewQty"))
        return PhoneStockInFieldKind{"phoneQty_", "0"};
    if (key == QLatin1String("purchaseUnitCost"))
        return PhoneStockInFieldKind{"phoneUnitCost_", "0.00"};
    if (key == QLatin1String("totalPrice"))
        return PhoneStockInFieldKind{"phoneTotal_", "0.00"};
    if (key == QLatin1String("newProductPrice"))
        return PhoneStockInFieldKind{"phoneSelling_", "\u2014"};
    if (key == QLatin1String("batchNumber"))
        return PhoneStockInFieldKind{"phoneBatch_", "Batch"};
    if (key == QLatin1String("expiryDate"))
        return PhoneStockInFieldKind{"phoneExpiry_", "YYYY-MM-DD"};
    return std::nullopt;
}

QString phoneStockInCellText(const StockInGridRow& r, const QString& key)
{
    if (key == QLatin1String("addNewQty"))
        return r.quantity > 0 ? QString::number(r.quantity) : QString();
    if (key == QLatin1String("purchaseUnitCost"))
        return r.unitCost;
    if (key == QLatin1String("totalPrice"))
        return r.totalCost;
    if (key == QLatin1String("newProductPrice"))
        return r.sellingPrice;
    if (key == QLatin1String("batchNumber"))
        return r.batchNumber;
    return r.expiry;
}

} // namespace

PhoneStockInView::PhoneStockInView(std::shared_ptr<StockInController> controller, QWidget* parent)
    : QWidget(parent),
      m_controller(std::move(controller))
{
    setObjectName(QStringLiteral("PhoneStockInView"));
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(12, 8, 12, 8);
    root->addWidget(buildProductsStep());
    StockInController* c = m_controller.get();
    // Only a new list rebuilds the cards: a typed cell replaces its own row, and rebuilding then
    // would take the field away from under the typing.
    m_bindings += c->visibleRows.onChange([this](const auto& change) {
        if (change.kind != fw::RxChangeKind::Reset)
            return;
        m_page = 0;
        rebuildTabs();
        rebuildCards();
    });
    m_bindings += c->isLoading.subscribe([this](bool) {
        rebuildTabs();
        rebuildCards();
    });
    m_bindings += c->search.text.subscribe([this](const QString& text) {
        if (m_search->text() != text)
            m_search->setText(text);
    });
    rebuildTabs();
    rebuildCards();
}

PhoneStockInView::~PhoneStockInView() = default;

QWidget* PhoneStockInView::page(const fw::RouteContext& ctx)
{
    return new PhoneStockInView(ctx.find<StockInController>());
}

QWidget* PhoneStockInView::buildProductsStep()
{
    StockInController* c = m_controller.get();
    auto* step = new QWidget(this);
    auto* v = new QVBoxLayout(step);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(8);
    auto* bar = new QHBoxLayout;
    auto* back = new QToolButton(step);
    back->setObjectName(QStringLiteral("backButton"));
    back->setText(QStringLiteral("‹"));
    back->setAutoRaise(true);
    QFont bf = back->font();
    bf.setPixelSize(26);
    back->setFont(bf);
    bar->addWidget(back);
    bar->addWidget(phoneStockInLabel(QStringLiteral("Add Product Quantity"), step, 19, QFont::Bold), 1);
    v->addLayout(bar);
    m_search = phoneStockInField(QString(), QStringLiteral("Search..."), QStringLiteral("phoneStockInSearch"), step);
    m_search->setClearButtonEnabled(true);
    v->addWidget(m_search);
    auto* tabs = new QWidget(step);
    m_tabs = new QVBoxLayout(tabs);
    m_tabs->setContentsMargins(0, 0, 0, 0);
    v->addWidget(tabs);
    v->addWidget(phoneStockInScroll(step, &m_cards), 1);
    auto* pager = new QHBoxLayout;
    m_prev = new QToolButton(step);
    m_prev->setObjectName(QStringLiteral("phoneStockInPrev"));
    m_prev->setText(QStringLiteral("‹"));
    m_prev->setAutoRaise(true);
    m_pages = phoneStockInLabel(QString(), step, 13, QFont::DemiBold);
    m_pages->setObjectName(QStringLiteral("phoneStockInPages"));
    m_next = new QToolButton(step);
    m_next->setObjectName(QStringLiteral("phoneStockInNext"));
    m_next->setText(QStringLiteral("›"));
    m_next->setAutoRaise(true);
    pager->addStretch();
    pager->addWidget(m_prev);
    pager->addWidget(m_pages);
    pager->addWidget(m_next);
    pager->addStretch();
    v->addLayout(pager);
    auto* next = phoneStockInPrimary(QStringLiteral("Continue"), QStringLiteral("phoneStockInContinue"), step);
    v->addWidget(next);
    connect(back, &QToolButton::clicked, this, [c] { fw::spawn(c->handleBackClicked(), QStringLiteral("stockIn.phone.back")); });
    connect(m_search, &QLineEdit::textEdited, this, [c](const QString& t) { c->filter(t); });
    connect(m_prev, &QToolButton::clicked, this, [this] {
        if (m_page > 0) {
            --m_page;
            rebuildCards();
        }
    });
    connect(m_next, &QToolButton::clicked, this, [this] {
        const int rows = int(m_controller->visibleRows.value().size());
        if ((m_page + 1) * kPageSize < rows) {
            ++m_page;
            rebuildCards();
        }
    });
    connect(next, &QPushButton::clicked, this, [this] { goToSupplierStep(); });
    return step;
}

void PhoneStockInView::rebuildTabs()
{
    StockInController* c = m_controller.get();
    clearPhoneStockInLayout(m_tabs);
    // A search that matches nothing hides the tabs with the cards.
    if (c->isLoading.value() || c->visibleRows.value().empty())
        return;
    std::vector<ScrollableTabItem> items;
    int selected = 0;
    for (size_t i = 0; i < c->tabs().size(); ++i) {
        items.push_back({c->tabs()[i].name, {}});
        if (c->tabs()[i].id == c->selectedTabId.value())
            selected = int(i);
    }
    QPointer<PhoneStockInView> self(this);
    auto* bar = new ScrollableTabBar(
        std::move(items),
        [self, c](int index) {
            if (!self || index < 0 || index >= int(c->tabs().size()))
                return;
            // Deferred: the tap comes from a tab of the bar this rebuilds.
            const QString id = c->tabs()[size_t(index)].id;
            QMetaObject::invokeMethod(
                self, [c, id] { c->selectTab(id); }, Qt::QueuedConnection);
        },
        selected, selected, Qt::AlignLeft, m_tabs->parentWidget());
    bar->setObjectName(QStringLiteral("phoneStockInTabs"));
    m_tabs->addWidget(bar);
}

void PhoneStockInView::rebuildCards()
{
    StockInController* c = m_controller.get();
    clearPhoneStockInLayout(m_cards);
    QWidget* holder = m_cards->parentWidget();
    const auto& rows = c->visibleRows.value();
    const int pages = rows.empty() ? 1 : int((rows.size() - 1) / kPageSize) + 1;
    m_page = std::clamp(m_page, 0, pages - 1);
    m_pages->setText(QStringLiteral("%1/%2").arg(m_page + 1).arg(pages));
    if (c->isLoading.value() || rows.empty()) {
        QLabel* note = phoneStockInLabel(
            c->isLoading.value() ? QStringLiteral("Loading products…") : QStringLiteral("No Record Found"), holder, 14);
        note->setAlignment(Qt::AlignCenter);
        m_cards->addWidget(note);
        m_cards->addStretch();
        return;
    }
    // The same columns as the desktop grid, so one inventory profile decides both.
    std::vector<StockInColumnDef> inputs;
    for (const auto& col : c->columns())
        if (col.isInput && phoneStockInFieldFor(col.key))
            inputs.push_back(col);
    const bool prices = c->mayChangeSellingPrices();
    for (size_t i = size_t(m_page * kPageSize); i < std::min(rows.size(), size_t((m_page + 1) * kPageSize)); ++i) {
        const StockInGridRow& r = rows[i];
        auto* card = new QFrame(holder);
        card->setObjectName(QStringLiteral("phoneStockInCard"));
        card->setStyleSheet(QStringLiteral("#phoneStockInCard{background:%1;border:1px solid %2;border-radius:12px;}")
                                .arg(AppColors::instance().cardSurface.name(), AppColors::instance().borderSoft.name()));
        auto* g = new QGridLayout(card);
        g->setContentsMargins(12, 10, 12, 10);
        g->setHorizontalSpacing(8);
        g->setVerticalSpacing(6);
        g->addWidget(phoneStockInLabel(r.name, card, 14, QFont::DemiBold), 0, 0, 1, 3);
        QLabel* onHand = phoneStockInLabel(QStringLiteral("In stock: %1 %2").arg(r.availableQty).arg(r.unit), card, 12);
        onHand->setStyleSheet(QStringLiteral("color:%1").arg(AppColors::instance().shade500.name()));
        g->addWidget(onHand, 1, 0, 1, 3);
        const QString id = r.productId;
        QHash<QString, QLineEdit*> fields;
        int at = 0;
        for (const auto& col : inputs) {
            const PhoneStockInFieldKind kind = *phoneStockInFieldFor(col.key);
            auto* field = phoneStockInField(phoneStockInCellText(r, col.key), QString::fromUtf8(kind.hint),
                                            QString::fromLatin1(kind.prefix) + id, card);
            if (col.key == QLatin1String("addNewQty"))
                field->setValidator(new QIntValidator(0, 999999, field));
            if (col.key == QLatin1String("newProductPrice"))
                field->setReadOnly(!prices);
            fields.insert(col.key, field);
            g->addWidget(phoneStockInCaptioned(col.label, field, card), 2 + at / 3, at % 3);
            ++at;
        }
        // The typed cost is kept; the other one follows for display only.
        auto follow = [c, id, fields] {
            for (const auto& row : c->visibleRows.value())
                if (row.productId == id) {
                    if (QLineEdit* unit = fields.value(QStringLiteral("purchaseUnitCost")))
                        unit->setText(row.unitCost);
                    if (QLineEdit* total = fields.value(QStringLiteral("totalPrice")))
                        total->setText(row.totalCost);
                }
        };
        for (auto it = fields.cbegin(); it != fields.cend(); ++it) {
            const QString key = it.key();
            QLineEdit* field = it.value();
            connect(field, &QLineEdit::textEdited, this, [c, id, key, field, follow](const QString& t) {
                if (key == QLatin1String("addNewQty"))
                    c->setQuantity(id, t);
                else if (key == QLatin1String("purchaseUnitCost"))
                    c->setUnitCost(id, t);
                else if (key == QLatin1String("totalPrice"))
                    c->setTotalCost(id, t);
                else if (key == QLatin1String("newProductPrice"))
                    c->setSellingPrice(id, t);
                else if (key == QLatin1String("batchNumber"))
                    c->setBatchNumber(id, t);
                else
                    c->setExpiry(id, t);
                // The field being typed in keeps its text; only the worked-out cost changes.
                const QString kept = field->text();
                const int cursor = field->cursorPosition();
                follow();
                field->setText(kept);
                field->setCursorPosition(cursor);
            });
        }
        m_cards->addWidget(card);
    }
    m_cards->addStretch();
}

void PhoneStockInView::goToSupplierStep()
{
    if (const auto refusal = m_controller->validateItems()) {
        fw::toastError(*refusal);
        return;
    }
    fw::Navigator* navigator = fw::Navigator::root();
    if (!navigator)
        return;
    QPointer<PhoneStockInView> self(this);
    auto opened =
        navigator->toNamed(Routes::CREATE_UPDATE_INVENTORY_SELECT_VENDOR, fw::ArgMap{{QStringLiteral("stockIn"), m_controller}});
    fw::spawn(
        [](QPointer<PhoneStockInView> view, fw::RouteResult result) -> QCoro::Task<void> {
            const std::any value = co_await std::move(result);
            const bool* stored = std::any_cast<bool>(&value);
            // Going back from the supplier step keeps every typed value here.
            if (!view || !stored || !*stored)
                co_return;
            if (fw::Navigator* nav = fw::Navigator::root(); nav && nav->canPop())
                nav->back(std::any(true));
        }(self, std::move(opened)),
        QStringLiteral("stockIn.phone.supplierStep"));
}
