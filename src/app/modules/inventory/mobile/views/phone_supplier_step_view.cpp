/*
 * Builds the supplier step as a form over a StockInController and turns taps on it into calls to
 * that controller. The route's bind must run before page, because page reads the controller from
 * the PhoneSupplierStepInput that bind put in the registry. The view owns little beyond the search
 * text and its widgets: the supplier, the document fields and the saving state live in the
 * controller, and subscriptions carry their changes back to the tile, the button and the closing
 * of the step. A tap on Save may pass through a confirmation dialog and the supplier picker before
 * the controller is asked to save.
 */
#include "app/modules/inventory/mobile/views/phone_supplier_step_view.h"

#include "app/base/json/json_read.h"
#include "app/core/config/config_readers.h"
#include "app/core/constants/routes.h"
#include "app/core/inventory/inventory_field_resolver.h"
#include "app/core/session/app_config_store.h"
#include "app/core/session/business_context.h"
#include "app/custom_widgets/dialogs/pop_dialog.h"
#include "app/custom_widgets/empty_states/no_record_body.h"
#include "app/custom_widgets/forms/kit_form.h"
#include "app/custom_widgets/layout/listing_page.h"
#include "app/custom_widgets/images/product_cached_network_image.h"
#include "app/models/unit.h"
#include "app/modules/inventory/shared/controllers/stock_in_controller.h"
#include "framework/async.h"
#include "framework/feedback.h"
#include "framework/navigator.h"
#include "framework/region.h"

#include <QtCore/QPointer>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QFrame>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

namespace {

// The supplier picker over the step; the chosen supplier becomes the delivery's (a supplier added
// in the picker too, which the step's list does not hold yet).
QCoro::Task<void> pickFromSupplierPicker(QPointer<PhoneSupplierStepView> self, std::shared_ptr<StockInController> c,
                                         bool saveAfter)
{
    // The arguments are held by value, so the controller outlives the wait below even when the
    // view does not; the view itself is only watched through a QPointer.
    fw::Navigator* navigator = fw::Navigator::root();
    if (!navigator)
        co_return;
    auto opened = navigator->toNamed<VendorInfo>(Routes::SELECT_VENDOR);
    fw::RouteOutcome<VendorInfo> outcome = co_await std::move(opened);
    // The view can be destroyed while the picker is open, so it is checked again after the wait.
    // Leaving the picker without a choice ends here too, and the supplier chosen before stays as
    // it was.
    if (!outcome.hasValue() || !self)
        co_return;
    // A supplier without a phone number stays chosen but is told, and nothing is saved with it yet.
    if (c->takePickedSupplier(*outcome.value) && saveAfter)
        self->saveWithoutAsking();
}

} // namespace

// Fills a FormSetup first and builds the form from it once, then subscribes to the controller. The
// subscriptions capture this view or shared state and are kept in m_bindings.
PhoneSupplierStepView::PhoneSupplierStepView(std::shared_ptr<StockInController> controller, QWidget* parent)
    : ControllerView(std::move(controller), QStringLiteral("PhoneSupplierStepView"), parent)
{
    StockInController* c = m_controller.get();
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);

    kit::FormSetup setup;
    setup.names = QStringLiteral("supplierStep");
    setup.title = QStringLiteral("Add Supplier Details");
    // Going back this way returns no result, unlike the close after a finished save, which returns
    // true.
    setup.back = [] {
        if (fw::Navigator* navigator = fw::Navigator::root(); navigator && navigator->canPop())
            navigator->back();
    };
    kit::FormSection section;
    // The search text belongs to this view and goes with it, while the invoice number and notes
    // below are bound to the controller's own fields and so stay with the stock-in when the step
    // is closed and opened again.
    section.rows.push_back(kit::textRow(m_search, QStringLiteral("supplierStepSearch"), {}, QStringLiteral("Search...")));
    section.rows.push_back(kit::customRow(QStringLiteral("supplierTile"), [this](QWidget* parent) { return buildTile(parent); }));
    // The delivery's documents wherever the inventory profile shows them, so a profile that
    // requires them can be saved here too.
    const InventoryConfig& config = c->config();
    if (InventoryFieldResolver::isFieldEnabled(config, QStringLiteral("invoiceNumber")))
        section.rows.push_back(kit::textRow(c->invoiceNumber, QStringLiteral("phoneInvoice"), QStringLiteral("Invoice #"),
                                            QStringLiteral("Bill / GRN reference")));
    if (InventoryFieldResolver::isFieldEnabled(config, QStringLiteral("notes")))
        section.rows.push_back(kit::textRow(c->notes, QStringLiteral("phoneNotes"), QStringLiteral("Notes"),
                                            QStringLiteral("Delivery or purchase notes")));
    section.rows.push_back(kit::customRow(QStringLiteral("supplierStepLines"), [this](QWidget* parent) {
        // The lines sit in a region of their own that watches the search text, so typing redraws
        // the products and leaves the search field and the other rows in place.
        auto* lines = new fw::Region([this](QVBoxLayout* into) { fillProducts(into); }, parent);
        lines->watch(m_search.text);
        return lines;
    }));
    setup.sections = {std::move(section)};
    // The form action takes a shared flag, while isSaving is a member of the controller. This copy
    // starts with the current value and then follows it; without the subscription the button would
    // not learn that a save began or ended.
    auto saving = std::make_shared<fw::Rx<bool>>(c->isSaving.value());
    m_bindings += c->isSaving.subscribe([saving](bool on) { saving->set(on); });
    setup.primary =
        kit::FormAction{QStringLiteral("☑  Save"), QStringLiteral("phoneStockInSave"), [this] { save(true); }, saving, {}};
    m_form = kit::form(std::move(setup), this);
    v->addWidget(m_form);

    m_bindings += c->selectedSupplier.subscribe([this](const auto&) { showSupplier(); });
    // The success dialog's Continue leaves this step, and the table after it.
    m_bindings += c->finished.subscribe([](bool finished) {
        // The flag may also be set back to false, which must not close anything.
        if (!finished)
            return;
        if (fw::Navigator* navigator = fw::Navigator::root(); navigator && navigator->canPop())
            navigator->back(std::any(true));
    });
    // The tile is built with empty labels, so the supplier already held by the controller is
    // written once here; later changes come through the subscription above.
    showSupplier();
}

// The form is bound to this view's search field: it goes first.
PhoneSupplierStepView::~PhoneSupplierStepView()
{
    // Left to Qt, the form would be deleted by the QWidget base, which runs after the members are
    // destroyed, and its search row would then outlive m_search.
    delete m_form;
}

// Keeps the three labels it creates in members, so showSupplier can rewrite them in place without
// rebuilding the tile.
QWidget* PhoneSupplierStepView::buildTile(QWidget* parent)
{
    QPushButton* tile = kit::listing_card::tappable(QStringLiteral("supplierTile"), parent);
    auto* th = new QHBoxLayout(tile);
    th->setContentsMargins(12, 8, 12, 8);
    th->addWidget(kit::listing_card::text(QStringLiteral("👤"), theme::TextRole::Glyph, tile));
    auto* texts = new QVBoxLayout;
    texts->setSpacing(1);
    m_supplierName = kit::listing_card::text(QString(), theme::TextRole::BodyStrong, tile);
    m_supplierName->setObjectName(QStringLiteral("supplierTileName"));
    m_supplierContact = kit::listing_card::muted(QString(), theme::TextRole::Label, tile);
    m_supplierPhone = kit::listing_card::muted(QString(), theme::TextRole::Label, tile);
    for (QLabel* l : {m_supplierName, m_supplierContact, m_supplierPhone})
        texts->addWidget(l);
    th->addLayout(texts, 1);
    th->addWidget(kit::listing_card::text(QStringLiteral("›"), theme::TextRole::Chevron, tile));
    kit::listing_card::passClicks(tile);
    // A tap on the tile only changes the supplier; saving right after the choice is kept for the
    // path that starts at Save.
    connect(tile, &QPushButton::clicked, this, [this] { pickSupplier(false); });
    return tile;
}

// Takes the controller from the "stockIn" argument. When the argument is absent or holds a null
// pointer, a new controller for the default business takes its place, so page does not receive a
// null one from here.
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

// Runs from the constructor and on each change of the selected supplier. A blank name shows the
// prompt text, and a blank contact or phone hides its label so that it leaves no empty line in the
// tile.
void PhoneSupplierStepView::showSupplier()
{
    const VendorInfo& s = m_controller->selectedSupplier.value();
    // The labels exist only once buildTile has run, and a supplier change may be announced before
    // that.
    if (!m_supplierName)
        return;
    m_supplierName->setText(s.name.trimmed().isEmpty() ? QStringLiteral("Select Supplier") : s.name);
    m_supplierContact->setText(s.contactPersonName);
    m_supplierContact->setVisible(!s.contactPersonName.trimmed().isEmpty());
    m_supplierPhone->setText(s.phoneNo);
    m_supplierPhone->setVisible(!s.phoneNo.trimmed().isEmpty());
}

// Draws the products for one pass of the region: lines with a quantity above zero that match the
// search, or the "no record" body when none is left.
void PhoneSupplierStepView::fillProducts(QVBoxLayout* into)
{
    QWidget* holder = into->parentWidget();
    // Each word must occur somewhere in the joined names and codes, in any order. "  Red  Shirt "
    // becomes "red" and "shirt", so "Shirt, dark red" matches and "red cap" does not. A blank
    // search gives no words, and all_of on an empty list is true, so the quantity alone decides.
    const QStringList words = m_search.text.value().toLower().simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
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
        into->addWidget(none);
        return;
    }
    QFrame* box = kit::listing_card::plain(holder);
    box->setObjectName(QStringLiteral("supplierStepProducts"));
    auto* list = new QVBoxLayout(box);
    list->setContentsMargins(12, 0, 12, 10);
    list->setSpacing(5);
    auto* head = new QWidget(box);
    head->setFixedHeight(50);
    auto* hh = new QHBoxLayout(head);
    hh->setContentsMargins(0, 0, 0, 0);
    hh->addWidget(kit::listing_card::text(QStringLiteral("Product"), theme::TextRole::BodyStrong, head), 1);
    hh->addWidget(kit::listing_card::text(QStringLiteral("Quantity"), theme::TextRole::BodyStrong, head));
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
        texts->addWidget(kit::listing_card::text(p.productName, theme::TextRole::BodyStrong, item));
        // A code the configured units do not name is shown as it is stored.
        const QString unitName = p.getUnitLabel(units);
        texts->addWidget(kit::listing_card::muted(QStringLiteral("Unit: ") + (unitName.isEmpty() ? p.unitCode : unitName),
                                                  theme::TextRole::Label, item, 600));
        h->addLayout(texts, 1);
        auto* rule = new QFrame(item);
        rule->setFrameShape(QFrame::VLine);
        rule->setFixedHeight(30);
        h->addWidget(rule);
        QLabel* qty = kit::listing_card::text(QString::number(row->quantity), theme::TextRole::BodyStrong, item);
        // The product id makes the name of each quantity label distinct, so a label can be looked
        // up by its product.
        qty->setObjectName(QStringLiteral("supplierStepQty_") + p.id);
        qty->setMinimumWidth(48);
        qty->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        h->addWidget(qty);
        list->addWidget(item);
        auto* line = new QFrame(box);
        line->setFrameShape(QFrame::HLine);
        list->addWidget(line);
    }
    into->addWidget(box);
}

// Returns at once; the choice is handled later in the coroutine, which receives a guarded pointer
// because this view may be gone by then.
void PhoneSupplierStepView::pickSupplier(bool saveAfter)
{
    fw::spawn(pickFromSupplierPicker(QPointer<PhoneSupplierStepView>(this), m_controller, saveAfter),
              QStringLiteral("stockIn.phone.pickSupplier"));
}

// Gives the picker coroutine, which is outside the class, a way into the private save with the
// question turned off.
void PhoneSupplierStepView::saveWithoutAsking()
{
    save(false);
}

// With askForSupplier the question comes first, and both answers lead back here with false: "No,
// Thanks" directly, "Yes, Select" after a supplier has been accepted. Passing false is what keeps
// the question from being asked twice.
void PhoneSupplierStepView::save(bool askForSupplier)
{
    StockInController* c = m_controller.get();
    // A second tap, or a dialog answer that arrives during a save, is dropped here so that the
    // same delivery is not sent again.
    if (c->isSaving.value())
        return;
    const VendorInfo& chosen = c->selectedSupplier.value();
    // Both the id and the name must be filled for the supplier to count as chosen: an id of "7"
    // with a blank name still brings up the question.
    if (askForSupplier && (chosen.id.trimmed().isEmpty() || chosen.name.trimmed().isEmpty())) {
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
                // Queued, so the picker opens from the event loop after the dialog's own handler
                // has returned. The view is the context object, so Qt drops the call if the view
                // is destroyed before it runs.
                if (self)
                    QMetaObject::invokeMethod(
                        self, [self] { self->pickSupplier(true); }, Qt::QueuedConnection);
            },
            QStringLiteral("Yes, Select"), QStringLiteral("Confirmation"), options);
        return;
    }
    // Not awaited: a finished save is noticed through the subscription in the constructor, which
    // closes the step.
    fw::spawn(c->save(), QStringLiteral("stockIn.phone.save"));
}
