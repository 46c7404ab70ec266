#include "app/modules/inventory/mobile/views/phone_supplier_step_view.h"

#include "app/base/json/json_read.h"
#include "app/core/config/config_readers.h"
#include "app/core/inventory/inventory_field_resolver.h"
#include "app/core/session/app_config_store.h"
#include "app/core/session/business_context.h"
#include "app/custom_widgets/dialogs/pop_dialog.h"
#include "app/custom_widgets/dialogs/screen_popup.h"
#include "app/custom_widgets/empty_states/no_record_body.h"
#include "app/custom_widgets/images/product_cached_network_image.h"
#include "app/models/unit.h"
#include "app/modules/inventory/shared/controllers/stock_in_controller.h"
#include "app/shell/theme/app_colors.h"
#include "framework/async.h"
#include "framework/feedback.h"
#include "framework/navigator.h"

#include <QtCore/QPointer>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QFrame>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QToolButton>

namespace {

QLabel* supplierStepLabel(const QString& text, QWidget* parent, int px, QFont::Weight weight = QFont::Normal)
{
    auto* l = new QLabel(text, parent);
    l->setTextFormat(Qt::PlainText);
    QFont f = l->font();
    f.setPixelSize(px);
    f.setWeight(weight);
    l->setFont(f);
    return l;
}

QLineEdit* supplierStepField(const QString& text, const QString& hint, const QString& name, QWidget* parent)
{
    auto* e = new QLineEdit(text, parent);
    e->setObjectName(name);
    e->setPlaceholderText(hint);
    e->setMinimumHeight(36);
    return e;
}

QString supplierStepPrimaryStyle()
{
    return QStringLiteral("QPushButton{background:%1;color:white;border-radius:8px;font-weight:600;}"
                          "QPushButton:disabled{background:%2;}")
        .arg(AppColors::primary().name(), AppColors::primary().lighter(150).name());
}

// The business's suppliers as one button each; a tap hands the supplier's id on.
class SupplierStepPicker : public QWidget {
public:
    SupplierStepPicker(StockInController* controller, std::function<void(QString)> chosen, QWidget* parent = nullptr)
        : QWidget(parent)
    {
        setObjectName(QStringLiteral("phoneSupplierPicker"));
        auto* v = new QVBoxLayout(this);
        v->setContentsMargins(16, 14, 16, 16);
        v->setSpacing(8);
        v->addWidget(supplierStepLabel(QStringLiteral("Select Supplier"), this, 17, QFont::Bold));
        for (const VendorInfo& vendor : controller->suppliers.value()) {
            QString text = vendor.name;
            if (!vendor.phoneNo.trimmed().isEmpty())
                text += QStringLiteral("  ·  ") + vendor.phoneNo;
            auto* b = new QPushButton(text, this);
            b->setObjectName(QStringLiteral("phoneSupplier_") + vendor.id);
            b->setMinimumHeight(42);
            b->setStyleSheet(QStringLiteral("QPushButton{text-align:left;padding:0 12px;border:1px solid %1;border-radius:8px;}")
                                 .arg(AppColors::instance().borderSoft.name()));
            const QString id = vendor.id;
            connect(b, &QPushButton::clicked, this, [chosen, id] { chosen(id); });
            v->addWidget(b);
        }
        if (controller->suppliers.value().empty())
            v->addWidget(supplierStepLabel(QStringLiteral("No suppliers yet"), this, 13));
        v->addStretch();
    }
};

} // namespace

PhoneSupplierStepView::PhoneSupplierStepView(std::shared_ptr<StockInController> controller, QWidget* parent)
    : QWidget(parent),
      m_controller(std::move(controller))
{
    setObjectName(QStringLiteral("PhoneSupplierStepView"));
    StockInController* c = m_controller.get();
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(12, 8, 12, 8);
    v->setSpacing(10);
    auto* bar = new QHBoxLayout;
    auto* back = new QToolButton(this);
    back->setObjectName(QStringLiteral("supplierStepBack"));
    back->setText(QStringLiteral("‹"));
    back->setAutoRaise(true);
    QFont bf = back->font();
    bf.setPixelSize(26);
    back->setFont(bf);
    bar->addWidget(back);
    bar->addWidget(supplierStepLabel(QStringLiteral("Add Supplier Details"), this, 19, QFont::Bold), 1);
    v->addLayout(bar);
    m_search = supplierStepField(QString(), QStringLiteral("Search..."), QStringLiteral("supplierStepSearch"), this);
    m_search->setClearButtonEnabled(true);
    v->addWidget(m_search);

    auto* tile = new QPushButton(this);
    tile->setObjectName(QStringLiteral("supplierTile"));
    tile->setMinimumHeight(64);
    tile->setStyleSheet(QStringLiteral("#supplierTile{border:1px solid %1;border-radius:10px;background:%2;text-align:left;}")
                            .arg(AppColors::instance().borderSoft.name(), AppColors::instance().cardSurface.name()));
    auto* th = new QHBoxLayout(tile);
    th->setContentsMargins(12, 8, 12, 8);
    QLabel* icon = supplierStepLabel(QStringLiteral("👤"), tile, 20);
    th->addWidget(icon);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(1);
    m_supplierName = supplierStepLabel(QString(), tile, 14, QFont::DemiBold);
    m_supplierName->setObjectName(QStringLiteral("supplierTileName"));
    m_supplierContact = supplierStepLabel(QString(), tile, 12);
    m_supplierPhone = supplierStepLabel(QString(), tile, 12);
    for (QLabel* l : {m_supplierName, m_supplierContact, m_supplierPhone}) {
        l->setAttribute(Qt::WA_TransparentForMouseEvents);
        texts->addWidget(l);
    }
    icon->setAttribute(Qt::WA_TransparentForMouseEvents);
    th->addLayout(texts, 1);
    QLabel* arrow = supplierStepLabel(QStringLiteral("›"), tile, 22);
    arrow->setAttribute(Qt::WA_TransparentForMouseEvents);
    th->addWidget(arrow);
    v->addWidget(tile);

    const InventoryConfig& config = c->config();
    if (InventoryFieldResolver::isFieldEnabled(config, QStringLiteral("invoiceNumber"))) {
        v->addWidget(supplierStepLabel(QStringLiteral("Invoice #"), this, 12));
        auto* invoice = supplierStepField(c->invoiceNumber.text.value(), QStringLiteral("Bill / GRN reference"),
                                          QStringLiteral("phoneInvoiceField"), this);
        connect(invoice, &QLineEdit::textEdited, this, [c](const QString& t) { c->invoiceNumber.text.set(t); });
        v->addWidget(invoice);
    }
    if (InventoryFieldResolver::isFieldEnabled(config, QStringLiteral("notes"))) {
        v->addWidget(supplierStepLabel(QStringLiteral("Notes"), this, 12));
        auto* notes = supplierStepField(c->notes.text.value(), QStringLiteral("Delivery or purchase notes"),
                                        QStringLiteral("phoneNotesField"), this);
        connect(notes, &QLineEdit::textEdited, this, [c](const QString& t) { c->notes.text.set(t); });
        v->addWidget(notes);
    }

    auto* scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* holder = new QWidget(scroll);
    m_products = new QVBoxLayout(holder);
    m_products->setContentsMargins(0, 0, 0, 0);
    scroll->setWidget(holder);
    v->addWidget(scroll, 1);

    m_save = new QPushButton(QStringLiteral("☑  Save"), this);
    m_save->setObjectName(QStringLiteral("phoneStockInSave"));
    m_save->setMinimumHeight(44);
    m_save->setStyleSheet(supplierStepPrimaryStyle());
    v->addWidget(m_save);

    connect(back, &QToolButton::clicked, this, [] {
        if (fw::Navigator* navigator = fw::Navigator::root(); navigator && navigator->canPop())
            navigator->back();
    });
    connect(m_search, &QLineEdit::textEdited, this, [this] { rebuildProducts(); });
    connect(tile, &QPushButton::clicked, this, [this] { pickSupplier(false); });
    connect(m_save, &QPushButton::clicked, this, [this] { save(true); });
    m_bindings += c->selectedSupplier.subscribe([this](const auto&) { showSupplier(); });
    m_bindings += c->isSaving.subscribe([this](bool saving) {
        m_save->setEnabled(!saving);
        m_save->setText(saving ? QStringLiteral("Saving…") : QStringLiteral("☑  Save"));
    });
    m_bindings += c->saved.subscribe([this](bool saved) {
        if (!saved)
            return;
        if (m_picker.isOpen())
            m_picker.close();
        if (fw::Navigator* navigator = fw::Navigator::root(); navigator && navigator->canPop())
            navigator->back(std::any(true));
    });
    showSupplier();
    rebuildProducts();
}

PhoneSupplierStepView::~PhoneSupplierStepView() = default;

void PhoneSupplierStepInput::bind(const fw::RouteContext& ctx)
{
    auto input = std::make_shared<PhoneSupplierStepInput>();
    if (auto handed = fw::argValue<std::shared_ptr<StockInController>>(ctx.arguments, QStringLiteral("stockIn"));
        handed && *handed)
        input->stockIn = *handed;
    else
        input->stockIn = std::make_shared<StockInController>(BusinessContext::getDefaultBusiness());
    ctx.registry().put(std::move(input));
}

QWidget* PhoneSupplierStepView::page(const fw::RouteContext& ctx)
{
    return new PhoneSupplierStepView(ctx.find<PhoneSupplierStepInput>()->stockIn);
}

void PhoneSupplierStepView::showSupplier()
{
    const VendorInfo& s = m_controller->selectedSupplier.value();
    m_supplierName->setText(s.name.trimmed().isEmpty() ? QStringLiteral("Select Supplier") : s.name);
    m_supplierContact->setText(s.contactPersonName);
    m_supplierContact->setVisible(!s.contactPersonName.trimmed().isEmpty());
    m_supplierPhone->setText(s.phoneNo);
    m_supplierPhone->setVisible(!s.phoneNo.trimmed().isEmpty());
}

void PhoneSupplierStepView::rebuildProducts()
{
    while (QLayoutItem* item = m_products->takeAt(0)) {
        if (QWidget* w = item->widget())
            w->deleteLater();
        delete item;
    }
    QWidget* holder = m_products->parentWidget();
    const QStringList words = m_search->text().toLower().simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    jsonio::ReadStatus status;
    const std::vector<Unit> units = config::configUnits(AppConfigStore::current(), status);
    std::vector<const StockInRow*> shown;
    for (const StockInRow& row : m_controller->rows()) {
        const Product& p = row.product;
        const QString haystack =
            (p.productName + u' ' + p.baseCatalogProductName + u' ' + p.displayName + u' ' + p.code + u' ' + p.barCode).toLower();
        // The search narrows what is shown; Save always takes every line with a quantity.
        if (row.quantity > 0 && std::all_of(words.begin(), words.end(), [&](const QString& w) { return haystack.contains(w); }))
            shown.push_back(&row);
    }
    if (shown.empty()) {
        auto* none = new CustomNoRecord(CustomNoRecord::defaultTitle(), CustomNoRecord::defaultSubtitle(), holder);
        none->setObjectName(QStringLiteral("supplierStepNoRecord"));
        m_products->addWidget(none);
        m_products->addStretch();
        return;
    }
    auto* box = new QFrame(holder);
    box->setObjectName(QStringLiteral("supplierStepProducts"));
    box->setStyleSheet(QStringLiteral("#supplierStepProducts{border:1px solid %1;border-radius:10px;}")
                           .arg(AppColors::instance().borderSoft.name()));
    auto* list = new QVBoxLayout(box);
    list->setContentsMargins(12, 0, 12, 10);
    list->setSpacing(5);
    auto* head = new QWidget(box);
    head->setFixedHeight(50);
    auto* hh = new QHBoxLayout(head);
    hh->setContentsMargins(0, 0, 0, 0);
    hh->addWidget(supplierStepLabel(QStringLiteral("Product"), head, 13, QFont::DemiBold), 1);
    hh->addWidget(supplierStepLabel(QStringLiteral("Quantity"), head, 13, QFont::DemiBold));
    list->addWidget(head);
    for (const StockInRow* row : shown) {
        const Product& p = row->product;
        auto* item = new QWidget(box);
        auto* h = new QHBoxLayout(item);
        h->setContentsMargins(0, 0, 0, 0);
        h->setSpacing(10);
        ProductCachedNetworkImage::Options o;
        o.imageUrl = p.firstImage();
        o.width = 40;
        o.height = 40;
        h->addWidget(new ProductCachedNetworkImage(o, item));
        auto* texts = new QVBoxLayout;
        texts->setSpacing(1);
        texts->addWidget(supplierStepLabel(p.productName, item, 13, QFont::DemiBold));
        // A code the configured units do not name is shown as it is stored.
        const QString unitName = p.getUnitLabel(units);
        QLabel* unit = supplierStepLabel(QStringLiteral("Unit: ") + (unitName.isEmpty() ? p.unitCode : unitName), item, 12);
        unit->setStyleSheet(QStringLiteral("color:%1").arg(AppColors::instance().shade600.name()));
        texts->addWidget(unit);
        h->addLayout(texts, 1);
        auto* rule = new QFrame(item);
        rule->setFrameShape(QFrame::VLine);
        rule->setFixedHeight(30);
        h->addWidget(rule);
        QLabel* qty = supplierStepLabel(QString::number(row->quantity), item, 14, QFont::DemiBold);
        qty->setObjectName(QStringLiteral("supplierStepQty_") + p.id);
        qty->setMinimumWidth(48);
        qty->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        h->addWidget(qty);
        list->addWidget(item);
        auto* line = new QFrame(box);
        line->setFrameShape(QFrame::HLine);
        line->setStyleSheet(QStringLiteral("color:%1").arg(AppColors::instance().borderSoft.name()));
        list->addWidget(line);
    }
    m_products->addWidget(box);
    m_products->addStretch();
}

void PhoneSupplierStepView::pickSupplier(bool saveAfter)
{
    QPointer<PhoneSupplierStepView> self(this);
    ScreenPopupOptions options;
    options.showCenter = true;
    options.barrierDismissible = true;
    // Most of a phone's width, so a supplier's name and number fit on one line.
    options.desktopWebPopupWidthFraction = 0.9;
    StockInController* c = m_controller.get();
    m_picker = showScreenDesignInPopup(
        [self, c, saveAfter](const fw::RouteContext& ctx) -> QWidget* {
            fw::DialogHandle dialog = ctx.dialog();
            return new SupplierStepPicker(c, [self, c, saveAfter, dialog](const QString& id) {
                c->selectSupplier(id);
                dialog.close();
                if (self && saveAfter)
                    self->save(false);
            });
        },
        options);
}

void PhoneSupplierStepView::save(bool askForSupplier)
{
    StockInController* c = m_controller.get();
    if (c->isSaving.value())
        return;
    if (askForSupplier && c->selectedSupplier.value().id.trimmed().isEmpty()) {
        // Without a supplier the delivery may still be saved, once the user says so.
        QPointer<PhoneSupplierStepView> self(this);
        PopDialogOptions options;
        options.negativeButtonText = QStringLiteral("No, Thanks");
        options.onNegativeTap = [self] {
            if (self)
                self->save(false);
        };
        PopDialog::confirmationDialog(
            QStringLiteral("Do you want to select a supplier?"),
            [self] {
                if (self)
                    QMetaObject::invokeMethod(
                        self, [self] { self->pickSupplier(true); }, Qt::QueuedConnection);
            },
            QStringLiteral("Yes, Select"), QStringLiteral("Confirmation"), options);
        return;
    }
    fw::spawn(c->save(), QStringLiteral("stockIn.phone.save"));
}
