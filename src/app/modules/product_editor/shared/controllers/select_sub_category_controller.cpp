/*
 * Loads a business's categories through ports, turns them into tabs and rows, and answers with the
 * marked category and sub-category through a callback. pick() wires closures around a weak pointer
 * to one controller, which they lock when they run. loadTab does the first load or a reload, then
 * publishes the rows of the tab. Adding and renaming check the input before they queue in
 * runWrite, and a successful write sets a flag that makes the next loadTab read the categories
 * again. Marking a row also moves the selected category to the one that row names, and confirming
 * and adding depend on that.
 */
#include "app/modules/product_editor/shared/controllers/select_sub_category_controller.h"

#include "app/core/utils/app_utils.h"
#include "app/custom_widgets/toasts/snack_bar_helper.h"
#include "app/modules/base/base_controller.h"
#include "framework/async.h"
#include "framework/feedback.h"

namespace {

// The note-and-pencil ("edit note") glyph of the icon font that marks a business's own sub-category.
constexpr auto kCustomMark = static_cast<MaterialIcon>(0xe745);
} // namespace

SelectSubCategoryController::SelectSubCategoryController(Ports ports, Business businessArg)
    : business(std::move(businessArg)),
      m_ports(std::move(ports))
{}

// Opens on "All" whatever categoryId says, because onCategoryClick overwrites selectedCategoryId
// once there are categories to show. The mark in subCategoryId stays.
QCoro::Task<void> SelectSubCategoryController::start(QString categoryId, QString subCategoryId)
{
    isLoading.set(true);
    auto loading = m_ports.loadCategories(business, false);
    std::vector<Category> loaded = co_await fw::guarded(lifeToken(), std::move(loading));
    showCategories(std::move(loaded));
    selectedCategoryId.set(categoryId);
    selectedSubCategoryId.set(subCategoryId);
    // With no categories showTab is not reached, and that is where loading otherwise ends, so the
    // flag is cleared here.
    if (categoryList.empty()) {
        isLoading.set(false);
        co_return;
    }
    selectedTabIndex.set(0);
    onCategoryClick(kAllId);
}

// "All" goes into the tabs but not into categoryList, so lookups by category see loaded categories
// alone and tab numbers run one ahead: categoryList[0] is tab 1.
void SelectSubCategoryController::showCategories(std::vector<Category> loaded)
{
    categoryList = std::move(loaded);
    Category all;
    all.id = kAllId;
    all.name = QStringLiteral("All");
    std::vector<Category> tabs{all};
    tabs.insert(tabs.end(), categoryList.begin(), categoryList.end());
    categoryTabs.set(std::move(tabs));
}

// Rows follow the category order, then the order inside each category. The loop works on copies,
// so filling in a missing categoryId leaves categoryList untouched.
std::vector<SubCategory> SelectSubCategoryController::getAllSubCategoriesFlattened() const
{
    std::vector<SubCategory> out;
    for (const Category& c : categoryList)
        for (SubCategory s : c.subCategories) {
            // A row from "All" has to lead back to its category. A row without a categoryId under
            // category "c1" leaves here with "c1"; one that already names a category keeps it.
            if (s.categoryId.isEmpty())
                s.categoryId = c.id;
            out.push_back(std::move(s));
        }
    return out;
}

// Replaces the tab's rows and drops the search, so the filtered list starts out equal to the full
// one. It also ends the loading state that start and refreshScreen switched on.
void SelectSubCategoryController::showTab(const std::vector<SubCategory>& rows)
{
    tabSubCategories.set(rows);
    clearSearch();
    filteredSubCategories.set(rows);
    isLoading.set(false);
}

void SelectSubCategoryController::onCategoryClick(const QString& categoryId)
{
    selectedCategoryId.set(categoryId);
    if (categoryId == kAllId) {
        showTab(getAllSubCategoriesFlattened());
        return;
    }
    // These rows are shown as stored, without the category id that the flattened list fills in.
    // That is why onSubCategorySelected accepts a row with an empty categoryId and leaves the
    // tab's category selected.
    for (const Category& c : categoryList)
        if (c.id == categoryId && !c.id.isEmpty()) {
            showTab(c.subCategories);
            return;
        }
    // An id that matches no category keeps the current rows on screen, though selectedCategoryId
    // has already changed. The rows are copied first so that showTab does not set the list from
    // itself.
    showTab(std::vector<SubCategory>(tabSubCategories.begin(), tabSubCategories.end()));
}

void SelectSubCategoryController::clearSearch()
{
    searchQuery.set({});
}

// Filters from tabSubCategories and not from the previous result, so shortening the text brings
// rows back. The query is stored as typed; trimming just decides whether it counts as blank.
void SelectSubCategoryController::filterList(const QString& text)
{
    searchQuery.set(text);
    if (text.trimmed().isEmpty()) {
        filteredSubCategories.set(std::vector<SubCategory>(tabSubCategories.begin(), tabSubCategories.end()));
        return;
    }
    std::vector<SubCategory> kept;
    for (const SubCategory& s : tabSubCategories)
        if (BaseController::matchesSearchQuery(text, s.name))
            kept.push_back(s);
    filteredSubCategories.set(std::move(kept));
}

// On "All", marking a row of category "c2" changes selectedCategoryId from "__all__" to "c2". From
// then on isAllTab() is false, so "Add New" is offered and handSelection can find the category.
void SelectSubCategoryController::onSubCategorySelected(const SubCategory& subCategory)
{
    if (!subCategory.categoryId.isEmpty())
        selectedCategoryId.set(subCategory.categoryId);
    selectedSubCategoryId.set(subCategory.id);
}

// Returns a copy. On "All", or for an id no longer loaded, it is Category::empty(), which
// addRefusal recognises by its empty id.
Category SelectSubCategoryController::getSelectedCategory() const
{
    for (const Category& c : categoryList)
        if (c.id == selectedCategoryId.value())
            return c;
    return Category::empty();
}

// Looks both ids up again in categoryList, so the answer carries the loaded records, and a
// sub-category that is not in the selected category is refused. The result is true even when no
// close callback is set.
bool SelectSubCategoryController::handSelection()
{
    const QString categoryId = selectedCategoryId.value();
    const QString subId = selectedSubCategoryId.value();
    if (!categoryId.isEmpty() && categoryId != kAllId && !subId.isEmpty()) {
        for (const Category& c : categoryList) {
            if (c.id != categoryId)
                continue;
            for (const SubCategory& s : c.subCategories)
                if (s.id == subId) {
                    if (close)
                        close(Choice{c, s});
                    return true;
                }
            break;
        }
    }
    SnackBarHelper::error(QStringLiteral("Please select an option and then proceed"));
    return false;
}

// An empty optional tells the receiver that nothing was chosen, as opposed to the pair
// handSelection passes.
void SelectSubCategoryController::cancel()
{
    if (close)
        close(std::nullopt);
}

// Builds the record without adding it to the category. " Iced Tea " gives the name "Iced Tea" and
// the key "Iced_Tea"; in a category that holds four sub-categories its showOrder is 4, which
// places it after 0 to 3.
SubCategory SelectSubCategoryController::newCustomSubCategory(const QString& name, const QString& emoji, const Category& category)
{
    SubCategory s;
    s.id = AppUtils::newLocalTempKey();
    s.name = name.trimmed();
    s.key = s.name;
    s.key.replace(QLatin1Char(' '), QLatin1Char('_'));
    s.emoji = emoji.trimmed();
    s.showOrder = int64_t(category.subCategories.size());
    s.isAvailable = true;
    s.categoryId = category.id;
    s.orderIndex = 0;
    s.source = QStringLiteral("custom");
    return s;
}

// The checks run in order and the first that fails gives the message. A row marked on "All" has
// already moved the selection to its category, so the tab check lets it through.
QString SelectSubCategoryController::addRefusal(const QString& typed) const
{
    const QString name = typed.trimmed();
    if (name.isEmpty())
        return QStringLiteral("Please enter sub category name");
    if (isAllTab())
        return QStringLiteral("Please select a category tab before adding a custom category");
    const Category category = getSelectedCategory();
    if (category.id.isEmpty())
        return QStringLiteral("Please select a category");
    for (const SubCategory& s : category.subCategories)
        if (s.name == name)
            return QStringLiteral("Sub category already exists");
    return {};
}

QString SelectSubCategoryController::updateRefusal(const SubCategory& subCategory, const QString& typed) const
{
    if (!subCategory.isCustom())
        return QStringLiteral("Only custom sub categories can be edited");
    const QString name = typed.trimmed();
    if (name.isEmpty())
        return QStringLiteral("Please enter sub category name");
    // The row's own category when it names one (a row renamed from "All"), else the tab's.
    Category category = getSelectedCategory();
    for (const Category& c : categoryList)
        if (!subCategory.categoryId.isEmpty() && c.id == subCategory.categoryId)
            category = c;
    // The row itself is skipped by id, so changing just its emoji or the case of its name is
    // accepted. Renaming "Tea" to "tea" passes unless another row of the category is already
    // called "TEA".
    for (const SubCategory& s : category.subCategories)
        if (s.id != subCategory.id && s.name.toLower() == name.toLower())
            return QStringLiteral("Sub category with this name already exists");
    return {};
}

// Starts from a full copy, so id, category and order survive the rename. The key is derived from
// the new name by the same rule as in newCustomSubCategory.
SubCategory SelectSubCategoryController::renamedSubCategory(const SubCategory& subCategory, const QString& name,
                                                            const QString& emoji)
{
    SubCategory edited = subCategory;
    edited.name = name.trimmed();
    edited.key = edited.name;
    edited.key.replace(QLatin1Char(' '), QLatin1Char('_'));
    edited.emoji = emoji.trimmed();
    edited.source = QStringLiteral("custom");
    return edited;
}

std::optional<SubCategory> SelectSubCategoryController::subCategoryOf(const QString& id) const
{
    for (const SubCategory& s : getAllSubCategoriesFlattened())
        if (s.id == id)
            return s;
    return std::nullopt;
}

// Reads the categories afresh and then finds the tab and the mark again by id, since positions may
// have shifted between loads.
QCoro::Task<void> SelectSubCategoryController::refreshScreen(QString categoryId, QString subCategoryId)
{
    isLoading.set(true);
    clearSearch();
    auto loading = m_ports.loadCategories(business, true);
    std::vector<Category> loaded = co_await fw::guarded(lifeToken(), std::move(loading));
    showCategories(std::move(loaded));
    if (categoryList.empty()) {
        isLoading.set(false);
        co_return;
    }
    // -1 stands for a category that is gone, which falls back to "All". Otherwise one is added for
    // the "All" tab: index 2 opens tab 3.
    int index = -1;
    for (size_t i = 0; i < categoryList.size(); ++i)
        if (!categoryId.isEmpty() && categoryList[i].id == categoryId)
            index = int(i);
    if (index < 0 || categoryId == kAllId) {
        selectedTabIndex.set(0);
        onCategoryClick(kAllId);
    } else {
        selectedTabIndex.set(index + 1);
        onCategoryClick(categoryId);
    }
    if (subCategoryId.isEmpty())
        co_return;
    // Searches just the rows of the tab now shown. If the sub-category is not among them,
    // selectedSubCategoryId keeps its earlier value.
    for (const SubCategory& s : tabSubCategories)
        if (s.id == subCategoryId) {
            onSubCategorySelected(s);
            break;
        }
}

QCoro::Task<kit::PickLoad> SelectSubCategoryController::loadTab(std::weak_ptr<SelectSubCategoryController> weak, QString tab,
                                                                QString categoryId, QString subCategoryId)
{
    kit::PickLoad out;
    // The strong pointer lives in the coroutine frame and keeps the controller alive across the
    // awaits below.
    auto c = weak.lock();
    if (!c)
        co_return out;
    if (!c->m_started) {
        // Set before the await, so a second call that arrives during the first load does not run
        // start again.
        c->m_started = true;
        auto starting = c->start(categoryId, subCategoryId);
        co_await std::move(starting);
    } else if (c->m_needsFresh || tab == c->m_shownTab) {
        // Cleared before the reading starts, so a save that ends meanwhile can set it again and
        // the next load picks it up.
        c->m_needsFresh = false;
        auto reading = c->refreshScreen(tab.isEmpty() ? kAllId : tab, c->selectedSubCategoryId.value());
        co_await std::move(reading);
    }
    // The tab asked for while it is still among the categories; "All" otherwise (the first load
    // names no tab).
    QString shown = kAllId;
    std::vector<kit::PickTab> tabs;
    for (const Category& category : c->categoryTabs) {
        tabs.push_back({category.id, category.name});
        if (category.id == tab)
            shown = tab;
    }
    // A plain tab change gets its rows from this call alone, without reading the categories again.
    c->onCategoryClick(shown);
    // Keeps the tab as asked for, not the one shown, because the next request is compared with it.
    // After a first load with an empty tab, asking for "c2" just switches; asking for "c2" again
    // reloads.
    c->m_shownTab = tab;
    for (const SubCategory& s : c->tabSubCategories) {
        kit::ChoiceRow row;
        row.key = s.id;
        // The emoji large before the name; a custom one also carries the note-and-pencil mark and
        // its edit button.
        row.title = s.name;
        row.leading = s.emoji;
        if (s.isCustom()) {
            row.icon = kCustomMark;
            row.iconSize = 22;
            row.hasAction = true;
        }
        out.rows.push_back(std::move(row));
    }
    out.tabs = std::move(tabs);
    co_return out;
}

// Parameters are taken by value so that the controller, its lock and the write outlive each
// suspension.
QCoro::Task<kit::PickCreated> SelectSubCategoryController::runWrite(std::shared_ptr<SelectSubCategoryController> c, QString key,
                                                                    std::function<QCoro::Task<bool>()> write, QString failure,
                                                                    QString done)
{
    kit::PickCreated out;
    auto waiting = c->m_writes.lock();
    // The guard is held until the coroutine ends, and write() is called after it is obtained, so
    // the next write does not begin before this one's result has been handled.
    const fw::AsyncLock::Guard held = co_await std::move(waiting);
    c->isWriting.set(true);
    auto writing = write();
    const bool written = co_await std::move(writing);
    c->isWriting.set(false);
    if (!written) {
        out.error = failure;
        co_return out;
    }
    // Set on success alone; after a failure the loaded rows still stand and need no reload.
    c->m_needsFresh = true;
    fw::toast(fw::ToastKind::Success, done, QStringLiteral("Success"));
    out.key = key;
    co_return out;
}

QCoro::Task<kit::PickCreated> SelectSubCategoryController::addFromPicker(std::weak_ptr<SelectSubCategoryController> weak,
                                                                         QMap<QString, QString> values)
{
    auto c = weak.lock();
    if (!c)
        co_return kit::PickCreated{};
    kit::PickCreated out;
    const QString name = values.value(QStringLiteral("name")).trimmed();
    if (const QString refusal = c->addRefusal(name); !refusal.isEmpty()) {
        out.error = refusal;
        co_return out;
    }
    // Category and record are fixed before the wait for the lock, so switching tabs meanwhile does
    // not change where the row is added.
    const Category category = c->getSelectedCategory();
    const SubCategory created = newCustomSubCategory(name, values.value(QStringLiteral("emoji")), category);
    auto writing = runWrite(
        c, created.id, [c, category, created] { return c->m_ports.addSubCategory(c->business, category, created); },
        QStringLiteral("Failed to save custom category. Please try again."), QStringLiteral("Sub category added successfully!"));
    co_return co_await std::move(writing);
}

QCoro::Task<kit::PickCreated> SelectSubCategoryController::renameFromPicker(std::weak_ptr<SelectSubCategoryController> weak,
                                                                            QString id, QMap<QString, QString> values)
{
    auto c = weak.lock();
    if (!c)
        co_return kit::PickCreated{};
    kit::PickCreated out;
    // The row is looked up again by id, because the rows may have been reloaded since the form
    // opened.
    const std::optional<SubCategory> before = c->subCategoryOf(id);
    if (!before) {
        out.error = QStringLiteral("Only custom sub categories can be edited");
        co_return out;
    }
    const QString name = values.value(QStringLiteral("name")).trimmed();
    if (const QString refusal = c->updateRefusal(*before, name); !refusal.isEmpty()) {
        out.error = refusal;
        co_return out;
    }
    const SubCategory edited = renamedSubCategory(*before, name, values.value(QStringLiteral("emoji")));
    auto writing = runWrite(
        c, edited.id, [c, edited] { return c->m_ports.updateSubCategory(c->business, edited); },
        QStringLiteral("Failed to update sub category"), QStringLiteral("Sub category updated successfully!"));
    co_return co_await std::move(writing);
}

kit::PickSetup SelectSubCategoryController::pick(const std::shared_ptr<SelectSubCategoryController>& controller,
                                                 QString categoryId, QString subCategoryId)
{
    // The setup stores these closures, so a strong pointer in them would keep the controller alive
    // for as long as the setup exists.
    std::weak_ptr<SelectSubCategoryController> weak = controller;
    kit::PickSetup setup;
    setup.title = QStringLiteral("Choose Category");
    setup.name = QStringLiteral("subCategoryPicker");
    // The rows change only by this picker's own add and edit, which load them again themselves.
    setup.refresh = false;
    setup.formsAsSheets = true;
    setup.selectIcon = MaterialIcon::checklist;
    if (!subCategoryId.isEmpty())
        setup.preselected = {subCategoryId};
    // The two captured ids matter for the first load alone; later loads use the controller's own
    // selection.
    setup.load = [weak, categoryId, subCategoryId](QString, QString tab) {
        return loadTab(weak, std::move(tab), categoryId, subCategoryId);
    };
    // Every word typed in the name, as the rules search it; the emoji is not searched.
    setup.matches = [weak](const kit::ChoiceRow& row, const QString& query) {
        auto c = weak.lock();
        const std::optional<SubCategory> s = c ? c->subCategoryOf(row.key) : std::nullopt;
        return query.trimmed().isEmpty() || (s && BaseController::matchesSearchQuery(query, s->name));
    };
    // The emoji box with its picker, then the name, in one row.
    const std::vector<kit::PickFormField> fields{
        {.key = QStringLiteral("emoji"), .label = QStringLiteral("Category emoji"), .required = false, .emoji = true},
        {.key = QStringLiteral("name"),
         .label = QStringLiteral("Sub category name"),
         .hint = QStringLiteral("Enter sub category name"),
         .maxLength = 60,
         .requiredText = QStringLiteral("Please enter sub category name")}};
    kit::PickAddNew add;
    add.text = QStringLiteral("Add New");
    add.formTitle = QStringLiteral("Add New Sub Category");
    add.inBar = true;
    // An earlier attempt's text waits in the sheet; a save that goes through empties it.
    add.keepsTyped = true;
    add.fields = fields;
    // Offered on a category's tab, and on "All" once a row is marked (it adds to that row's
    // category).
    add.shownOn = [weak](const QString&) {
        auto c = weak.lock();
        return c && c->showsAddNew();
    };
    add.formSubtitle = [weak] {
        auto c = weak.lock();
        return c ? c->getSelectedCategory().name : QString();
    };
    add.save = [weak](QMap<QString, QString> values) { return addFromPicker(weak, std::move(values)); };
    setup.addNew = add;
    setup.oneLineRows = true;
    setup.chosen = [weak](const QString& id) {
        auto c = weak.lock();
        if (!c)
            return;
        if (const std::optional<SubCategory> s = c->subCategoryOf(id))
            c->onSubCategorySelected(*s);
    };
    kit::PickRowAction edit;
    edit.text = QStringLiteral("Edit");
    edit.icon = MaterialIcon::edit;
    edit.formTitle = QStringLiteral("Edit Sub Category");
    edit.formSubtitle = QStringLiteral("Custom category");
    edit.fields = fields;
    // The map keys must equal the field keys above, which are also the ones the save functions
    // read.
    edit.values = [weak](const QString& id) {
        auto c = weak.lock();
        const std::optional<SubCategory> s = c ? c->subCategoryOf(id) : std::nullopt;
        return s ? QMap<QString, QString>{{QStringLiteral("name"), s->name}, {QStringLiteral("emoji"), s->emoji}}
                 : QMap<QString, QString>();
    };
    edit.save = [weak](QString id, QMap<QString, QString> values) {
        return renameFromPicker(weak, std::move(id), std::move(values));
    };
    setup.rowAction = edit;
    // Marks the picker's first key once more before closing, so the answer follows what the picker
    // shows. An unknown key leaves the earlier selection for handSelection to judge.
    setup.confirm = [weak](kit::PickChoice choice) -> QCoro::Task<bool> {
        auto c = weak.lock();
        if (!c || choice.keys.isEmpty())
            co_return false;
        if (const std::optional<SubCategory> s = c->subCategoryOf(choice.keys.front()))
            c->onSubCategorySelected(*s);
        co_return c->handSelection();
    };
    return setup;
}
