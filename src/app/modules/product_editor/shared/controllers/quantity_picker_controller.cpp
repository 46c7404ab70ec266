/*
 * Reads items and sub-categories under a request guard, keeps the typed quantities by key, and
 * connects both to the kit's picker. The picker's load callback runs loadTab, which calls the
 * subclass's readForPicker when a read is due and then its fillTab; typed text goes through
 * setQuantity, and the final choice through confirmChoice. The callbacks hold the controller
 * weakly and answer with an empty result or false once it is gone.
 */
#include "app/modules/product_editor/shared/controllers/quantity_picker_controller.h"

#include "app/custom_widgets/toasts/snack_bar_helper.h"
#include "app/modules/product_editor/shared/controllers/raw_material_selection.h"

QuantityPickerController::QuantityPickerController(ItemsLoader items, SubCategoriesLoader subCategories, Business businessArg)
    : business(std::move(businessArg)),
      m_loadItems(std::move(items)),
      m_loadSubCategories(std::move(subCategories))
{}

QCoro::Task<QuantityPickerController::Read> QuantityPickerController::readItems()
{
    Read read;
    auto ticket = m_guard.next();
    if (m_loadSubCategories) {
        auto loadingSubs = m_loadSubCategories(business.id);
        read.subCategories = co_await std::move(loadingSubs);
        if (!ticket.isCurrent())
            co_return read;
    }
    auto loading = m_loadItems(business.id);
    read.items = co_await std::move(loading);
    if (!ticket.isCurrent())
        co_return read;
    read.current = true;
    // Written only after the last ticket check, so a superseded read cannot overwrite a newer
    // one's outcome. An empty list counts as success; only a missing one is a failure.
    m_loadFailed = !read.items;
    co_return read;
}

void QuantityPickerController::refillBoxes(const std::vector<std::pair<QString, QString>>& presets)
{
    // Emptying the map first drops the boxes of items no longer offered. The test below asks
    // whether the key exists, not whether it has text, so a box left empty stays empty on a second
    // read instead of returning to its preset.
    const QHash<QString, QString> typed = std::exchange(m_boxes, {});
    for (const auto& [key, preset] : presets)
        m_boxes.insert(key, m_fetched && typed.contains(key) ? typed.value(key) : preset);
    m_fetched = true;
}

std::vector<SubCategory> QuantityPickerController::tabsOver(const std::vector<SubCategory>& subCategories,
                                                            const QStringList& used)
{
    SubCategory all;
    all.id = kAllId;
    all.name = QStringLiteral("All");
    std::vector<SubCategory> tabs{all};
    for (const SubCategory& s : subCategories)
        if (!s.id.isEmpty() && used.contains(s.id))
            tabs.push_back(s);
    return tabs;
}

void QuantityPickerController::refuse(const QString& text)
{
    SnackBarHelper::error(text);
}

QString QuantityPickerController::setQuantity(const QString& key, const QString& typed)
{
    // When boxDigits gives nothing, the box keeps its former text, and that text is what the
    // caller gets back.
    if (std::optional<QString> digits = RawMaterialSelection::boxDigits(typed))
        m_boxes[key] = *digits;
    return m_boxes.value(key);
}

QCoro::Task<kit::PickLoad> QuantityPickerController::loadTab(std::weak_ptr<QuantityPickerController> weak, QString tab,
                                                             QString failedText)
{
    kit::PickLoad out;
    auto c = weak.lock();
    if (!c)
        co_return out;
    // Until refillBoxes has run once, each call reads, whichever tab is asked for. The strong
    // pointer taken above keeps the controller alive across the await.
    if (!c->m_fetched || tab == c->m_shownTab) {
        auto reading = c->readForPicker();
        co_await std::move(reading);
        if (c->m_loadFailed) {
            const QString told = c->loadFailure();
            out.error = told.isEmpty() ? failedText : told;
            co_return out;
        }
    }
    c->m_shownTab = tab;
    c->fillTab(tab, out);
    co_return out;
}

kit::PickSetup QuantityPickerController::quantityPick(const std::shared_ptr<QuantityPickerController>& controller, PickPage page)
{
    std::weak_ptr<QuantityPickerController> weak = controller;
    kit::PickSetup setup;
    setup.title = std::move(page.title);
    setup.name = std::move(page.name);
    setup.mode = kit::PickMode::TypedQuantity;
    setup.quantityHint = QStringLiteral("Enter Quantity");
    setup.selectWithoutChoice = true;
    setup.load = [weak, failedText = std::move(page.loadFailedText)](QString, QString tab) {
        return loadTab(weak, std::move(tab), failedText);
    };
    setup.quantityFilter = [weak](const QString& key, const QString& typed) {
        auto c = weak.lock();
        return c ? c->setQuantity(key, typed) : QString();
    };
    setup.confirm = [weak](kit::PickChoice) -> QCoro::Task<bool> {
        // The captured pointer lives in the lambda object and not in the coroutine's frame, so it
        // is locked before anything can suspend.
        auto c = weak.lock();
        co_return c && c->confirmChoice();
    };
    return setup;
}
