#include "app/modules/product_editor/web/views/select_raw_materials_web_popup_view.h"

#include "app/custom_widgets/pickers/kit_pick_cards.h"
#include "app/modules/product_editor/shared/controllers/select_raw_materials_web_popup_controller.h"
#include "app/modules/product_editor/shared/services/product_form_services.h"
#include "app/modules/product_editor/web/views/closing_dialog.h"
#include "framework/async.h"
#include "framework/navigator.h"
#include "framework/route_context.h"
#include "framework/signal.h"

#include <QtWidgets/QVBoxLayout>

namespace {

std::vector<kit::PickCard> rawCards(const SelectRawMaterialsWebPopupController& c)
{
    std::vector<kit::PickCard> cards;
    cards.reserve(c.visibleProducts.size());
    for (const Product* p : c.visibleProducts) {
        kit::PickCard card;
        card.key = p->id;
        card.title = p->productName;
        card.price = SelectRawMaterialsWebPopupController::priceText(p->sellingPrice);
        card.detail = SelectRawMaterialsWebPopupController::unitText(p->unitCode);
        card.imageUrl = p->firstImage();
        card.ticked = c.isSelected(p->id);
        cards.push_back(std::move(card));
    }
    return cards;
}

std::vector<kit::PickLine> rawLines(const SelectRawMaterialsWebPopupController& c)
{
    std::vector<kit::PickLine> lines;
    for (const RawIngredientRow& row : c.selectedRows) {
        kit::PickLine line;
        line.key = row.id;
        line.title = row.name;
        line.summary = row.details;
        if (row.unavailable)
            line.summary += QStringLiteral(" · unavailable now");
        if (row.unpriced)
            line.summary += QStringLiteral(" · unpriced");
        line.warning = row.unavailable || row.unpriced;
        line.imageUrl = row.imageUrl;
        line.quantityText = row.quantityText;
        lines.push_back(std::move(line));
    }
    return lines;
}

} // namespace

struct SelectRawMaterialsWebPopupView::Parts {
    std::shared_ptr<SelectRawMaterialsWebPopupController> controller;
    std::shared_ptr<kit::PickCardsState> state = std::make_shared<kit::PickCardsState>();
    fw::SubscriptionBag bindings;
};

SelectRawMaterialsWebPopupView::SelectRawMaterialsWebPopupView(std::shared_ptr<SelectRawMaterialsWebPopupController> controller,
                                                               QWidget* parent)
    : QWidget(parent),
      m_parts(std::make_unique<Parts>())
{
    setObjectName(QStringLiteral("selectRawMaterialsWebPopupView"));
    setMinimumSize(1024, 700);
    auto& p = *m_parts;
    p.controller = std::move(controller);
    const std::shared_ptr<SelectRawMaterialsWebPopupController> ctl = p.controller;
    SelectRawMaterialsWebPopupController* c = ctl.get();
    kit::PickCardsState* state = p.state.get();

    kit::PickCardsSetup setup;
    setup.name = QStringLiteral("rawMaterialsPicker");
    setup.title = QStringLiteral("Select product");
    if (!c->contextLabel.isEmpty())
        setup.contextChip = QStringLiteral("📦 Ingredients for: ") + c->contextLabel;
    setup.hint = QStringLiteral("Add ingredients or raw materials that make up this product. Select from the left and enter "
                                "quantity on the right.");
    setup.panelTitle = QStringLiteral("Selected ingredients");
    setup.mark = kit::PickCardMark::Tick;
    setup.lineStyle = kit::PickLineStyle::TypedQuantity;
    setup.cardRatio = 0.74;
    setup.gridShare = 5;
    setup.panelShare = 4;
    setup.loadingText = QStringLiteral("Loading raw materials…");
    setup.addNewText = QStringLiteral("Add New");

    kit::PickCardsActions actions;
    actions.search = [c](const QString& text) { c->filterBySearch(text); };
    actions.searchLines = [c](const QString& text) { c->filterRightPanelBySearch(text); };
    actions.tapCard = [c](const QString& key) { c->toggleSelection(key); };
    actions.line = [c](const QString& key, kit::PickLineAction action) {
        if (action == kit::PickLineAction::Untick)
            c->toggleSelection(key);
    };
    actions.typeQuantity = [c](const QString& key, const QString& typed) { return c->setQuantity(key, typed); };
    if (c->quickAdd)
        actions.addNew = [c] { fw::spawn(c->openAddRawMaterial(), QStringLiteral("rawMaterials.quickAdd")); };
    actions.select = [c] { c->confirmSelection(); };
    actions.cancel = [c] { c->cancel(); };

    const bool canAdd = bool(c->quickAdd);
    const auto publish = [c, state, canAdd] {
        state->cards.set(rawCards(*c));
        state->lines.set(rawLines(*c));
        state->gridEmptyText.set(
            c->hasAnyOffered.value() ? QStringLiteral("No raw materials\nNo matching raw materials. Try a different search.")
                : canAdd ? QStringLiteral("No raw materials\nNo raw materials found. Click \"Add New\" to create one.")
                         : QStringLiteral("No raw materials\nNo raw materials found."));
        state->panelEmptyText.set(
            c->hasAnySelected() ? QStringLiteral("No matching ingredients.\nAdjust the search above.")
                                : QStringLiteral("No ingredients selected.\nSelect items from the left panel to add them here."));
    };
    p.bindings += c->isLoading.subscribe([state](bool on) { state->loading.set(on); });
    p.bindings += c->visibleProducts.subscribe([publish](const auto&) { publish(); });
    p.bindings += c->hasAnyOffered.subscribe([publish](bool) { publish(); });
    // The cards' ticks follow the lines.
    p.bindings += c->selectionRevision.subscribe([publish](int) { publish(); });
    state->loading.set(c->isLoading.value());
    publish();

    auto* box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    box->addWidget(kit::pickCards(std::move(setup), p.state, std::move(actions), this));
}

SelectRawMaterialsWebPopupView::~SelectRawMaterialsWebPopupView() = default;

QCoro::Task<std::optional<std::vector<CompositeProductInfo>>>
openSelectRawMaterialsDialog(fw::Navigator& navigator, std::vector<CompositeProductInfo> previous, Business business,
                             int selectedIndex, QString contextLabel, std::shared_ptr<RawMaterialCatalogue> catalogue,
                             RawPickerQuickAdd quickAdd)
{
    if (!catalogue)
        catalogue = std::make_shared<RestRawMaterialCatalogue>();
    auto controller = std::make_shared<SelectRawMaterialsWebPopupController>(catalogue, std::move(previous), std::move(business),
                                                                             selectedIndex, std::move(contextLabel));
    controller->quickAdd = std::move(quickAdd);
    fw::PopupOptions options;
    options.barrierDismissible = false;
    options.name = QStringLiteral("/select-raw-materials");
    auto opening = openClosingDialog<std::vector<CompositeProductInfo>>(
        navigator, std::move(controller), std::move(options), [](std::shared_ptr<SelectRawMaterialsWebPopupController> c) {
            fw::spawn(c->loadRawMaterials(), QStringLiteral("rawMaterials.load"));
            return new SelectRawMaterialsWebPopupView(std::move(c));
        });
    co_return co_await std::move(opening);
}
