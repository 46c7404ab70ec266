/*
 * Opens a dialog for picking products and returns the picked list to the awaiting caller. Both
 * public functions end in openPicker, which creates the controller, sets the dialog's options and
 * supplies the function that starts loading and builds the view. The view copies the controller's
 * observable values into the shared card state and sends taps and line actions back to the
 * controller. It holds no selection of its own, so cards and lines are republished whenever the
 * controller reports a change.
 */
#include "app/base/number_format.h"
#include "app/modules/product_editor/web/views/select_fixed_products_web_popup_view.h"
#include "app/core/utils/business_date_time.h"

#include "app/modules/base/widgets/pop_dialog_controller_dialogs.h"

#include "app/custom_widgets/pickers/kit_pick_cards.h"
#include "app/modules/product_editor/shared/controllers/select_fixed_products_web_popup_controller.h"
#include "app/modules/product_editor/shared/services/product_form_services.h"
#include "app/modules/product_editor/shared/widgets/picker_grid_view.h"
#include "app/modules/product_editor/web/views/closing_dialog.h"
#include "app/modules/product_editor/web/views/product_fixed_item_configuration_view.h"
#include "framework/async.h"
#include "framework/navigator.h"
#include "framework/route_context.h"
#include "framework/subscription.h"

namespace {

// The first combined variant's price wins over the product's own. With a selling price of 500 and
// variants at 450 and 600, the card shows 450; without variants it shows 500.
int64_t fixedCardPrice(const Product& p)
{
    return p.variations.combinedVariants.empty() ? p.sellingPrice : p.variations.combinedVariants.front().price;
}

// The key is what the line's buttons later send back to the controller. The summary is split at
// comma plus space and empty parts are dropped, so "Large, , No onion" becomes "Large • No onion",
// while a comma without a space stays.
void fixedLine(kit::PickLine& line, const FixedItemLineRow& row)
{
    line.key = row.key;
    line.title = row.title;
    line.summary = row.summary.split(QStringLiteral(", "), Qt::SkipEmptyParts).join(QStringLiteral(" • "));
    line.imageUrl = row.imageUrl;
    line.quantity = row.quantity;
}

} // namespace

SelectFixedProductsWebPopupView::SelectFixedProductsWebPopupView(
    std::shared_ptr<SelectFixedProductsWebPopupController> controller, QWidget* parent, ProductPickerLook look)
    : CardPickerPopupView(QStringLiteral("selectFixedProductsWebPopupView"), !look.onePanelAtATime, controller, parent)
{
    // The shared pointer goes into the actions that start coroutines, which need the controller
    // alive until they finish. The raw pointer serves callbacks that only make a direct call.
    const std::shared_ptr<SelectFixedProductsWebPopupController> ctl = std::move(controller);
    SelectFixedProductsWebPopupController* c = ctl.get();
    kit::PickCardsState* state = this->state();
    state->gridEmptyText.set(QStringLiteral("No products\nNo products found for this business."));
    // With one panel at a time there is no left panel in view, so the hint tells the user to go
    // back instead.
    state->panelEmptyText.set(look.onePanelAtATime ? QStringLiteral("No items selected.\nGo back and add products using +.")
                                                   : QStringLiteral("No items selected.\nAdd products from left panel using +."));

    kit::PickCardsSetup setup;
    setup.name = look.name.isEmpty() ? QStringLiteral("fixedItemsPicker") : look.name;
    setup.title = look.title.isEmpty() ? QStringLiteral("Select products") : look.title;
    setup.onePanelAtATime = look.onePanelAtATime;
    setup.panelTitle = QStringLiteral("Selected Products");
    setup.mark = kit::PickCardMark::Add;
    setup.lineStyle = kit::PickLineStyle::Stepper;
    setup.cardRatio = 0.86;
    setup.outlinedCount = look.outlinedCount;
    setup.gridShare = 6;
    setup.panelShare = 3;
    setup.refreshable = true;

    // The shared actions must be taken first: assigning the whole struct later would overwrite the
    // handlers set below.
    kit::PickCardsActions actions = sharedActions(c);
    actions.chooseTab = [c](int index) { c->onCategoryClick(index); };
    // A card's key is the product's id, looked up among the products now visible. If the list has
    // changed and the id is no longer there, the tap does nothing.
    actions.tapCard = [ctl](const QString& key) {
        for (const Product* product : ctl->visibleProducts)
            if (product->id == key) {
                // The product is passed as a copy, because the visible list holds pointers and may
                // be replaced while the coroutine is still running.
                fw::spawnHeld(ctl, &SelectFixedProductsWebPopupController::onLeftProductPlus, QStringLiteral("fixedItems.plus"),
                              Product(*product));
                return;
            }
    };
    actions.line = [ctl](const QString& key, kit::PickLineAction action) {
        using A = kit::PickLineAction;
        using C = SelectFixedProductsWebPopupController;
        // Edit, Remove and Less run as coroutines that hold the controller, while More is a direct
        // call. Any other action is ignored.
        if (action == A::Edit)
            fw::spawnHeld(ctl, &C::onEditSelectedItem, QStringLiteral("fixedItems.edit"), key);
        else if (action == A::Remove)
            fw::spawnHeld(ctl, &C::confirmRemoveSelectedItem, QStringLiteral("fixedItems.remove"), key);
        else if (action == A::Less)
            fw::spawnHeld(ctl, &C::decrementSelectedItem, QStringLiteral("fixedItems.minus"), key);
        else if (action == A::More)
            ctl->incrementSelectedItem(key);
    };
    actions.refresh = [c] { c->refreshProducts(); };

    // Besides price and label, each card carries the count already selected, so the cards must be
    // rebuilt when the selection changes and not only when the product list does.
    const auto publishCards = [c, state] {
        state->cards.set(productCards(c->visibleProducts, [c](kit::PickCard& card, const Product& product) {
            card.price = number_format::withCurrency(QString::number(fixedCardPrice(product)));
            card.pill = product.posCatalogTypePillLabel(BusinessDateTime::defaultBusinessZone()).value_or(QString());
            card.count = c->getLeftPanelCartCount(product);
        }));
    };
    // Labels keep the order of the categories, because a tab's index is used as the category's
    // index in both directions.
    const auto publishTabs = [c, state] {
        std::vector<QString> labels;
        for (const SubCategory& category : c->categories)
            labels.push_back(category.name);
        state->tabs.set(std::move(labels));
    };
    followLoading(c->isLoading);
    fw::SubscriptionBag& bag = bindings();
    bag += c->isApplyingConfiguration.subscribe([state](bool on) { state->busy.set(on); });
    bag += c->categories.subscribe([publishTabs](const auto&) { publishTabs(); });
    bag += c->selectedCategoryIndex.subscribe([state](int index) { state->tab.set(index); });
    bag += c->visibleProducts.subscribe([publishCards](const auto&) { publishCards(); });
    // The cards' counts follow the lines.
    bag += c->selectionRevision.subscribe([c, state, publishCards](int) {
        publishCards();
        state->lines.set(pickLines(c->selectedLines, fixedLine));
    });
    // Copies the present values once, since loading may have started before this view existed.
    // Mounting comes last, when the state is filled and the setup and actions can be given away.
    state->tab.set(c->selectedCategoryIndex.value());
    publishTabs();
    publishCards();
    state->lines.set(pickLines(c->selectedLines, fixedLine));
    mount(std::move(setup), std::move(actions));
}

namespace {

// Everything but the navigator is taken by value, as the coroutine may be suspended long after the
// caller's arguments are gone. The navigator must outlive the dialog.
QCoro::Task<std::optional<std::vector<Product>>> openPicker(fw::Navigator& navigator, QString currentProductId,
                                                            std::vector<Product> previous, Business business,
                                                            std::shared_ptr<OptionGroupCatalogue> catalogue,
                                                            ProductPickerLook look)
{
    // A null catalogue selects the REST one, which is how openProductPicker gets it.
    if (!catalogue)
        catalogue = std::make_shared<RestOptionGroupCatalogue>();
    fw::Navigator* nav = &navigator;
    // The configuration dialog opens over the same navigator as the picker.
    auto configure = [nav](Product product, std::optional<Product> existing, int64_t quantity) {
        return openFixedItemConfigurationDialog(*nav, std::move(product), std::move(existing), quantity);
    };
    auto controller = std::make_shared<SelectFixedProductsWebPopupController>(catalogue, std::move(currentProductId),
                                                                              std::move(previous), std::move(business),
                                                                              std::move(configure), popDialogControllerDialogs());
    // Set before the dialog opens, because the load starts while the view is being built.
    controller->offerDeals = look.offerDeals;
    fw::PopupOptions options;
    // A click beside the dialog does not close it, so a selection in progress is not lost that
    // way.
    options.barrierDismissible = false;
    if (look.onePanelAtATime)
        options.placement = fw::Placement::Fill;
    // The route name is the look's name with a slash in front: "extras" opens as "/extras", while
    // the view's setup uses "extras".
    options.name = look.name.isEmpty() ? QStringLiteral("/select-fixed-products") : QStringLiteral("/") + look.name;
    // The picker's lines are copies; nothing of the controller is kept past the dialog.
    auto opening = openClosingDialog<std::vector<Product>>(
        navigator, std::move(controller), std::move(options), [look](std::shared_ptr<SelectFixedProductsWebPopupController> c) {
            // Started without waiting, so the dialog can appear while the products are still
            // loading.
            fw::spawn(c->loadProducts(), QStringLiteral("fixedItems.load"));
            return new SelectFixedProductsWebPopupView(std::move(c), nullptr, look);
        });
    co_return co_await std::move(opening);
}

} // namespace

QCoro::Task<std::optional<std::vector<Product>>> openSelectFixedProductsDialog(fw::Navigator& navigator, QString currentProductId,
                                                                               std::vector<Product> previous, Business business,
                                                                               std::shared_ptr<OptionGroupCatalogue> catalogue,
                                                                               bool narrow)
{
    // `narrow` changes only the one-panel layout; name, title and the other settings keep their
    // defaults.
    ProductPickerLook look;
    look.onePanelAtATime = narrow;
    auto opening = openPicker(navigator, std::move(currentProductId), std::move(previous), std::move(business),
                              std::move(catalogue), std::move(look));
    co_return co_await std::move(opening);
}

QCoro::Task<std::optional<std::vector<Product>>> openProductPicker(std::vector<Product> previous, Business business,
                                                                   ProductPickerLook look)
{
    // Callers of this variant have no navigator at hand, so the root one is used. If there is
    // none, no dialog opens and the result is empty.
    fw::Navigator* navigator = fw::Navigator::root();
    if (!navigator)
        co_return std::nullopt;
    // The empty first argument means that no current product is named to the controller.
    auto opening = openPicker(*navigator, {}, std::move(previous), std::move(business), {}, std::move(look));
    co_return co_await std::move(opening);
}
