#include "app/modules/inventory/mobile/views/phone_stock_in_view.h"

#include "app/core/inventory/inventory_field_resolver.h"
#include "app/custom_widgets/dialogs/pop_dialog.h"
#include "app/modules/inventory/shared/controllers/stock_in_controller.h"
#include "app/shell/theme/app_colors.h"
#include "framework/async.h"
#include "framework/feedback.h"
#include "framework/navigator.h"

#include <QtCore/QPointer>
#include <QtGui/QIntValidator>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QFrame>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QStackedWidget>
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

} // namespace

PhoneStockInView::PhoneStockInView(std::shared_ptr<StockInController> controller, QWidget* parent)
    : QWidget(parent),
      m_controller(std::move(controller))
{
    setObjectName(QStringLiteral("PhoneStockInView"));
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(12, 8, 12, 8);
    m_steps = new QStackedWidget(this);
    m_steps->addWidget(buildProductsStep());
    m_steps->addWidget(buildSupplierStep());
    root->addWidget(m_steps);
    StockInController* c = m_controller.get();
    // Only a new list rebuilds the cards: a typed cell replaces its own row, and rebuilding then
    // would take the field away from under the typing.
    m_bindings += c->visibleRows.onChange([this](const auto& change) {
        if (change.kind != fw::RxChangeKind::Reset)
            return;
        m_page = 0;
        rebuildCards();
    });
    m_bindings += c->isLoading.subscribe([this](bool) { rebuildCards(); });
    m_bindings += c->suppliers.subscribe([this](const auto&) { rebuildSuppliers(); });
    m_bindings += c->isSaving.subscribe([this](bool saving) { m_save->setEnabled(!saving); });
    m_bindings += c->saved.subscribe([](bool saved) {
        if (fw::Navigator* navigator = fw::Navigator::root(); saved && navigator && navigator->canPop())
            navigator->back(std::any(true));
    });
    rebuildCards();
    rebuildSuppliers();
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
    bar->addWidget(phoneStockInLabel(QStringLiteral("Add Stock"), step, 19, QFont::Bold), 1);
    v->addLayout(bar);
    auto* search = phoneStockInField(QString(), QStringLiteral("Search..."), QStringLiteral("phoneStockInSearch"), step);
    search->setClearButtonEnabled(true);
    v->addWidget(search);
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
    connect(search, &QLineEdit::textEdited, this, [c](const QString& t) { c->filter(t); });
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
    const bool costing = c->previewShowsCosting();
    for (size_t i = size_t(m_page * kPageSize); i < std::min(rows.size(), size_t((m_page + 1) * kPageSize)); ++i) {
        const StockInGridRow& r = rows[i];
        auto* card = new QFrame(holder);
        card->setObjectName(QStringLiteral("phoneStockInCard"));
        card->setStyleSheet(QStringLiteral("#phoneStockInCard{background:%1;border:1px solid %2;border-radius:12px;}")
                                .arg(AppColors::instance().cardSurface.name(), AppColors::instance().borderSoft.name()));
        auto* g = new QGridLayout(card);
        g->setContentsMargins(12, 10, 12, 10);
        g->setHorizontalSpacing(8);
        g->addWidget(phoneStockInLabel(r.name, card, 14, QFont::DemiBold), 0, 0, 1, 3);
        QLabel* onHand = phoneStockInLabel(QStringLiteral("In stock: %1 %2").arg(r.availableQty).arg(r.unit), card, 12);
        onHand->setStyleSheet(QStringLiteral("color:%1").arg(AppColors::instance().shade500.name()));
        g->addWidget(onHand, 1, 0, 1, 3);
        const QString id = r.productId;
        auto* qty = phoneStockInField(r.quantity > 0 ? QString::number(r.quantity) : QString(), QStringLiteral("Qty"),
                                      QStringLiteral("phoneQty_") + id, card);
        qty->setValidator(new QIntValidator(0, 999999, qty));
        g->addWidget(qty, 2, 0);
        connect(qty, &QLineEdit::textEdited, this, [c, id](const QString& t) { c->setQuantity(id, t); });
        if (costing) {
            auto* unit = phoneStockInField(r.unitCost, QStringLiteral("Unit cost"), QStringLiteral("phoneUnitCost_") + id, card);
            auto* total = phoneStockInField(r.totalCost, QStringLiteral("Total"), QStringLiteral("phoneTotal_") + id, card);
            g->addWidget(unit, 2, 1);
            g->addWidget(total, 2, 2);
            // The typed cost is kept; the other one follows for display only.
            connect(unit, &QLineEdit::textEdited, this, [c, id, total](const QString& t) {
                c->setUnitCost(id, t);
                for (const auto& row : c->visibleRows.value())
                    if (row.productId == id)
                        total->setText(row.totalCost);
            });
            connect(total, &QLineEdit::textEdited, this, [c, id, unit](const QString& t) {
                c->setTotalCost(id, t);
                for (const auto& row : c->visibleRows.value())
                    if (row.productId == id)
                        unit->setText(row.unitCost);
            });
        }
        m_cards->addWidget(card);
    }
    m_cards->addStretch();
}

QWidget* PhoneStockInView::buildSupplierStep()
{
    StockInController* c = m_controller.get();
    auto* step = new QWidget(this);
    auto* v = new QVBoxLayout(step);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(8);
    auto* bar = new QHBoxLayout;
    auto* back = new QToolButton(step);
    back->setObjectName(QStringLiteral("supplierStepBack"));
    back->setText(QStringLiteral("‹"));
    back->setAutoRaise(true);
    QFont bf = back->font();
    bf.setPixelSize(26);
    back->setFont(bf);
    bar->addWidget(back);
    bar->addWidget(phoneStockInLabel(QStringLiteral("Select Supplier"), step, 19, QFont::Bold), 1);
    v->addLayout(bar);
    v->addWidget(phoneStockInScroll(step, &m_suppliers), 1);
    const InventoryConfig& config = c->config();
    if (InventoryFieldResolver::isFieldEnabled(config, QStringLiteral("invoiceNumber"))) {
        v->addWidget(phoneStockInLabel(QStringLiteral("Invoice #"), step, 12));
        auto* invoice = phoneStockInField(c->invoiceNumber.text.value(), QStringLiteral("Bill / GRN reference"),
                                          QStringLiteral("phoneInvoiceField"), step);
        connect(invoice, &QLineEdit::textEdited, this, [c](const QString& t) { c->invoiceNumber.text.set(t); });
        v->addWidget(invoice);
    }
    if (InventoryFieldResolver::isFieldEnabled(config, QStringLiteral("notes"))) {
        v->addWidget(phoneStockInLabel(QStringLiteral("Notes"), step, 12));
        auto* notes = phoneStockInField(c->notes.text.value(), QStringLiteral("Delivery or purchase notes"),
                                        QStringLiteral("phoneNotesField"), step);
        connect(notes, &QLineEdit::textEdited, this, [c](const QString& t) { c->notes.text.set(t); });
        v->addWidget(notes);
    }
    m_save = phoneStockInPrimary(QStringLiteral("Save"), QStringLiteral("phoneStockInSave"), step);
    v->addWidget(m_save);
    connect(back, &QToolButton::clicked, this, [this] { m_steps->setCurrentIndex(0); });
    connect(m_save, &QPushButton::clicked, this, [this] { save(true); });
    return step;
}

void PhoneStockInView::rebuildSuppliers()
{
    StockInController* c = m_controller.get();
    clearPhoneStockInLayout(m_suppliers);
    QWidget* holder = m_suppliers->parentWidget();
    auto* group = new QButtonGroup(holder);
    for (const VendorInfo& v : c->suppliers.value()) {
        auto* b = new QRadioButton(v.name + (v.phoneNo.isEmpty() ? QString() : QStringLiteral("  ·  ") + v.phoneNo), holder);
        b->setObjectName(QStringLiteral("phoneSupplier_") + v.id);
        b->setChecked(v.id == c->selectedSupplier.value().id && !v.id.isEmpty());
        b->setMinimumHeight(40);
        group->addButton(b);
        const QString id = v.id;
        connect(b, &QRadioButton::toggled, this, [c, id](bool on) {
            if (on)
                c->selectSupplier(id);
        });
        m_suppliers->addWidget(b);
    }
    if (c->suppliers.value().empty())
        m_suppliers->addWidget(phoneStockInLabel(QStringLiteral("No suppliers yet"), holder, 13));
    m_suppliers->addStretch();
}

void PhoneStockInView::goToSupplierStep()
{
    if (const auto refusal = m_controller->validateItems()) {
        fw::toastError(*refusal);
        return;
    }
    m_steps->setCurrentIndex(1);
}

void PhoneStockInView::save(bool askForSupplier)
{
    StockInController* c = m_controller.get();
    if (askForSupplier && c->selectedSupplier.value().id.trimmed().isEmpty()) {
        // Without a supplier the delivery may still be saved, once the user says so.
        QPointer<PhoneStockInView> self(this);
        PopDialogOptions options;
        options.negativeButtonText = QStringLiteral("No, Thanks");
        options.onNegativeTap = [self] {
            if (self)
                self->save(false);
        };
        PopDialog::confirmationDialog(
            QStringLiteral("Do you want to select a supplier?"), [] {}, QStringLiteral("Yes, Select"),
            QStringLiteral("Confirmation"), options);
        return;
    }
    fw::spawn(c->save(), QStringLiteral("stockIn.phone.save"));
}
