/*
 * Builds the two-panel ingredient picker from a controller's observable state and opens it as a
 * dialog. The view's constructor prepares fixed texts and proportions, actions that call the
 * controller, and one publish step that copies the controller's products, rows and empty texts
 * into the card state. Data runs in a circle: a tap changes the controller, its observables fire,
 * and publish writes the card state anew. The opener makes the controller and starts its load just
 * before the view is built.
 */
#include "app/modules/product_editor/web/views/select_raw_materials_web_popup_view.h"

#include "app/custom_widgets/pickers/kit_pick_cards.h"
#include "app/modules/product_editor/shared/controllers/select_raw_materials_web_popup_controller.h"
#include "app/modules/product_editor/shared/services/product_form_services.h"
#include "app/modules/product_editor/web/views/closing_dialog.h"
#include "framework/async.h"
#include "framework/navigator.h"
#include "framework/route_context.h"
#include "framework/subscription.h"

namespace {

// The row mapping given to pickLines. Details of "2 kg" on a row that is both unavailable and
// unpriced read "2 kg · unavailable now · unpriced"; either condition alone is enough to set the
// warning.
void rawLine(kit::PickLine& line, const RawIngredientRow& row)
{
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
}

} // namespace

SelectRawMaterialsWebPopupView::SelectRawMaterialsWebPopupView(std::shared_ptr<SelectRawMaterialsWebPopupController> controller,
                                                               QWidget* parent)
    : CardPickerPopupView(QStringLiteral("selectRawMaterialsWebPopupView"), true, controller, parent)
{
    // The lambdas below capture these raw pointers, which keep nothing alive: the controller and
    // the state must outlive the actions and subscriptions that use them.
    SelectRawMaterialsWebPopupController* c = controller.get();
    kit::PickCardsState* state = this->state();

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
    setup.addNewText = QStringLiteral("Add New");
    setup.panelSearchFirst = true;

    kit::PickCardsActions actions = sharedActions(c);
    actions.tapCard = [c](const QString& key) { c->toggleSelection(key); };
    // Untick is the one line action handled here; others have no effect, since the quantity is
    // typed rather than stepped. A line stands for a selected row, so toggling it removes it.
    actions.line = [c](const QString& key, kit::PickLineAction action) {
        if (action == kit::PickLineAction::Untick)
            c->toggleSelection(key);
    };
    actions.typeQuantity = [c](const QString& key, const QString& typed) { return c->setQuantity(key, typed); };
    if (c->quickAdd)
        actions.addNew = [c] { fw::spawn(c->openAddRawMaterial(), QStringLiteral("rawMaterials.quickAdd")); };

    const bool canAdd = bool(c->quickAdd);
    // Rewrites cards, lines and both empty texts together, so a signal from any one source brings
    // the whole screen up to date. It is copied into the subscriptions because they outlive this
    // constructor.
    const auto publish = [c, state, canAdd] {
        state->cards.set(productCards(c->visibleProducts, [c](kit::PickCard& card, const Product& product) {
            card.price = SelectRawMaterialsWebPopupController::priceText(product.sellingPrice);
            card.detail = SelectRawMaterialsWebPopupController::unitText(product.unitCode);
            card.ticked = c->isSelected(product.id);
        }));
        state->lines.set(pickLines(c->selectedRows, rawLine));
        // Three cases: materials exist but the search hides them; none exist and one can be added;
        // none exist and there is no way to add one.
        state->gridEmptyText.set(
            c->hasAnyOffered.value() ? QStringLiteral("No raw materials\nNo matching raw materials. Try a different search.")
                : canAdd ? QStringLiteral("No raw materials\nNo raw materials found. Click \"Add New\" to create one.")
                         : QStringLiteral("No raw materials\nNo raw materials found."));
        state->panelEmptyText.set(
            c->hasAnySelected() ? QStringLiteral("No matching ingredients.\nAdjust the search above.")
                                : QStringLiteral("No ingredients selected.\nSelect items from the left panel to add them here."));
    };
    followLoading(c->isLoading);
    fw::SubscriptionBag& bag = bindings();
    bag += c->visibleProducts.subscribe([publish](const auto&) { publish(); });
    bag += c->hasAnyOffered.subscribe([publish](bool) { publish(); });
    // The cards' ticks follow the lines.
    bag += c->selectionRevision.subscribe([publish](int) { publish(); });
    // Fills the state before mounting, so the form starts from the controller's present values
    // instead of waiting for a change.
    publish();
    mount(std::move(setup), std::move(actions));
}

QCoro::Task<std::optional<std::vector<CompositeProductInfo>>>
openSelectRawMaterialsDialog(fw::Navigator& navigator, std::vector<CompositeProductInfo> previous, Business business,
                             int selectedIndex, QString contextLabel, std::shared_ptr<RawMaterialCatalogue> catalogue,
                             RawPickerQuickAdd quickAdd)
{
    if (!catalogue)
        catalogue = std::make_shared<RestRawMaterialCatalogue>();
    // The list, the business and the label are moved into the controller and must not be read from
    // the parameters after this.
    auto controller = std::make_shared<SelectRawMaterialsWebPopupController>(catalogue, std::move(previous), std::move(business),
                                                                             selectedIndex, std::move(contextLabel));
    // Has to be set before the view is built: the view's constructor tests it once, for the action
    // and for the empty text, and does not look again.
    controller->quickAdd = std::move(quickAdd);
    fw::PopupOptions options;
    // A tap outside must not close the dialog, or a half-entered list of quantities would be lost.
    options.barrierDismissible = false;
    options.name = QStringLiteral("/select-raw-materials");
    auto opening = openClosingDialog<std::vector<CompositeProductInfo>>(
        navigator, std::move(controller), std::move(options), [](std::shared_ptr<SelectRawMaterialsWebPopupController> c) {
            // A QCoro task starts when it is called, so the load runs up to its first suspension
            // before the view exists, and the view's first publish reads whatever the controller
            // holds by then.
            fw::spawn(c->loadRawMaterials(), QStringLiteral("rawMaterials.load"));
            return new SelectRawMaterialsWebPopupView(std::move(c));
        });
    co_return co_await std::move(opening);
}
