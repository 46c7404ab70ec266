// The category picker: tabs, the "All" list, search, marking and confirming; adding and renaming
// custom sub-categories with their checks, one write at a time; and the picker on screen from the
// product form's category field.
#include "framework/async.h"
#include "product_editor/product_form_fixture.h"

#include "app/modules/product_editor/shared/controllers/select_sub_category_controller.h"
#include "app/modules/product_editor/web/views/create_update_product_web_view.h"
#include "app/modules/product_editor/web/views/select_sub_category_view.h"
#include "app/custom_widgets/pickers/kit_pick.h"
#include "app/shell/theme_applier.h"
#include "app/theme/app_theme.h"
#include "framework/list_model.h"
#include "framework/completer.h"
#include "support/caught_toasts.h"
#include "support/screen_fixture.h"

#include <QtCore/QCoreApplication>
#include <QtTest/QTest>

#include <algorithm>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListView>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabBar>

#include <gtest/gtest.h>

using namespace producttest;

namespace {

SubCategory sub(const char* id, const char* name, const char* categoryId, const char* source = "system", const char* emoji = "")
{
    SubCategory s;
    s.id = QString::fromUtf8(id);
    s.name = QString::fromUtf8(name);
    s.categoryId = QString::fromUtf8(categoryId);
    s.source = QString::fromUtf8(source);
    s.emoji = QString::fromUtf8(emoji);
    return s;
}

Category category(const char* id, const char* name, std::vector<SubCategory> subs)
{
    Category c;
    c.id = QString::fromUtf8(id);
    c.name = QString::fromUtf8(name);
    c.subCategories = std::move(subs);
    return c;
}

// The business's categories as a fake catalogue; a write changes what the next fresh load reads.
struct CategoryStore {
    std::vector<Category> categories{category("c-food", "Food",
                                              {sub("s-tikka", "Chicken Tikka", "c-food", "system", "🍗"),
                                               sub("s-rice", "fried rice", "c-food", "custom", "🍚")}),
                                     category("c-drinks", "Drinks", {sub("s-tea", "Masala Tea", "", "system", "☕")})};
    int loads = 0;
    int freshLoads = 0;
    std::vector<SubCategory> writes;
    bool writesSucceed = true;
    std::shared_ptr<fw::Completer<bool>> pendingWrite; // when set, a write waits for it

    // Another editor's write: the list moves on without this picker.
    void changedElsewhere(const QString& id, const QString& name)
    {
        for (Category& k : categories)
            for (SubCategory& old : k.subCategories)
                if (old.id == id)
                    old.name = name;
    }

    SelectSubCategoryController::Ports ports()
    {
        SelectSubCategoryController::Ports p;
        p.loadCategories = [this](Business, bool fresh) -> QCoro::Task<std::vector<Category>> {
            ++loads;
            freshLoads += fresh ? 1 : 0;
            std::vector<Category> read = categories; // a copy: the task's result is moved out of what it is given
            co_return read;
        };
        p.addSubCategory = [this](Business, Category c, SubCategory s) -> QCoro::Task<bool> {
            writes.push_back(s);
            if (pendingWrite) {
                auto waiting = pendingWrite->completion();
                co_await std::move(waiting);
            }
            if (!writesSucceed)
                co_return false;
            for (Category& k : categories)
                if (k.id == c.id)
                    k.subCategories.push_back(s);
            co_return true;
        };
        p.updateSubCategory = [this](Business, SubCategory s) -> QCoro::Task<bool> {
            writes.push_back(s);
            if (!writesSucceed)
                co_return false;
            for (Category& k : categories)
                for (SubCategory& old : k.subCategories)
                    if (old.id == s.id)
                        old = s;
            co_return true;
        };
        return p;
    }
};

QStringList rowNames(const SelectSubCategoryController& c)
{
    QStringList out;
    for (const SubCategory& s : c.filteredSubCategories)
        out << s.name;
    return out;
}

class SubCategoryPicker : public ProductFormTest, public testsupport::ScreenFixture {
protected:
    std::shared_ptr<SelectSubCategoryController> picker()
    {
        auto c = std::make_shared<SelectSubCategoryController>(store.ports(), business);
        c->close = [this](std::optional<SelectSubCategoryController::Choice> choice) { answers.push_back(std::move(choice)); };
        testsupport::await(c->start());
        return c;
    }
    // The picker's shown rows are `titles`, once it has loaded.
    bool showsRows(const QStringList& titles)
    {
        return testsupport::waitUntil([&] {
            settle();
            auto* list = find<QListView>(QStringLiteral("pickList"));
            const auto* rows = list ? dynamic_cast<const fw::RowSource<kit::ChoiceRow>*>(list->model()) : nullptr;
            QStringList shown;
            // As the row reads: its emoji, then its name.
            for (int r = 0; rows && list->isVisible() && r < list->model()->rowCount(); ++r) {
                const kit::ChoiceRow* row = rows->rowAt(r);
                shown << (row->leading.isEmpty() ? row->title : row->leading + QStringLiteral("  ") + row->title);
            }
            return shown == titles;
        });
    }
    // Clicks the row titled `title`, `fromRight` pixels in from its right edge (its middle when -1).
    void clickRow(const QString& title, int fromRight = -1)
    {
        auto* list = find<QListView>(QStringLiteral("pickList"));
        const auto* rows = dynamic_cast<const fw::RowSource<kit::ChoiceRow>*>(list->model());
        for (int r = 0; rows && r < list->model()->rowCount(); ++r)
            if (rows->rowAt(r)->leading + QStringLiteral("  ") + rows->rowAt(r)->title == title || rows->rowAt(r)->title == title) {
                const QRect rect = list->visualRect(list->model()->index(r, 0));
                const QPoint at = fromRight < 0 ? rect.center() : QPoint(rect.right() - fromRight, rect.center().y());
                QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
                settle();
                return;
            }
        ADD_FAILURE() << "no row " << title.toStdString();
    }
    void typeInto(const QString& name, const QString& text)
    {
        auto* edit = find<QLineEdit>(name);
        ASSERT_NE(edit, nullptr) << name.toStdString();
        edit->clear();
        type(name, text);
    }
    CategoryStore store;
    std::vector<std::optional<SelectSubCategoryController::Choice>> answers;
};

TEST_F(SubCategoryPicker, TabsSearchMarksAndSelect)
{
    auto c = picker();
    EXPECT_TRUE(c->isAllTab());
    EXPECT_FALSE(c->showsAddNew());
    EXPECT_EQ(rowNames(*c),
              (QStringList{QStringLiteral("Chicken Tikka"), QStringLiteral("fried rice"), QStringLiteral("Masala Tea")}));
    c->filterList(QStringLiteral("chick  tik"));
    EXPECT_EQ(rowNames(*c), QStringList{QStringLiteral("Chicken Tikka")}) << "every word in the name, blanks removed";
    c->handSelection();
    EXPECT_TRUE(answers.empty());
    EXPECT_EQ(errorToasts(), QStringList{QStringLiteral("Please select an option and then proceed")});

    // On "All" the tea's copy carries its category; the answer is the category's own record.
    c->filterList({});
    c->onSubCategorySelected(c->filteredSubCategories.at(2));
    EXPECT_EQ(c->selectedCategoryId.value(), QStringLiteral("c-drinks"));
    EXPECT_TRUE(c->showsAddNew()) << "a marked row names the category an add goes to";
    c->handSelection();
    ASSERT_EQ(answers.size(), 1u);
    ASSERT_TRUE(answers[0]);
    EXPECT_EQ(answers[0]->first.id, QStringLiteral("c-drinks"));
    EXPECT_EQ(answers[0]->second.id, QStringLiteral("s-tea"));
    EXPECT_TRUE(answers[0]->second.categoryId.isEmpty());

    // A tab switch clears the search and keeps the mark, which then names no row of the tab.
    c->filterList(QStringLiteral("tea"));
    c->onCategoryClick(QStringLiteral("c-food"));
    EXPECT_TRUE(c->searchQuery.value().isEmpty());
    EXPECT_EQ(rowNames(*c).size(), 2);
    c->handSelection();
    EXPECT_EQ(answers.size(), 1u);
}

// Through the picker's own add and rename (what its form's Save runs): each refusal keeps the form
// open with its text and writes nothing; an accepted write answers the row the reload marks.
TEST_F(SubCategoryPicker, AddAndRenameCustomSubCategoriesWithTheirChecks)
{
    auto c = std::make_shared<SelectSubCategoryController>(store.ports(), business);
    c->close = [this](std::optional<SelectSubCategoryController::Choice> choice) { answers.push_back(std::move(choice)); };
    const kit::PickSetup setup = SelectSubCategoryController::pick(c);
    ASSERT_TRUE(setup.addNew && setup.rowAction);
    const auto load = [&](const QString& tab) { return testsupport::await(setup.load({}, tab)).value_or(kit::PickLoad{}); };
    // The form's Save: an add when `key` is empty, else the rename of that row.
    const auto start = [&](const char* key, const char* name, const char* emoji = "") {
        const QMap<QString, QString> values{{QStringLiteral("name"), QString::fromUtf8(name)},
                                            {QStringLiteral("emoji"), QString::fromUtf8(emoji)}};
        return *key ? setup.rowAction->save(QString::fromLatin1(key), values) : setup.addNew->save(values);
    };
    const auto answered = [](QCoro::Task<kit::PickCreated> saving) {
        return testsupport::await(std::move(saving)).value_or(kit::PickCreated{{}, QStringLiteral("no answer")});
    };
    load({});

    struct Refusal {
        const char* tab;
        const char* key; // empty: an add; else a rename of that row
        const char* name;
        const char* error;
    };
    const Refusal refusals[] = {
        {"c-food", "", "  ", "Please enter sub category name"},
        {"__all__", "", "Naan", "Please select a category tab before adding a custom category"},
        {"c-food", "", "fried rice", "Sub category already exists"},
        {"c-food", "s-tikka", "Tikka", "Only custom sub categories can be edited"},
        {"c-food", "s-gone", "Tikka", "Only custom sub categories can be edited"},
        {"c-food", "s-rice", "  ", "Please enter sub category name"},
        {"c-food", "s-rice", "CHICKEN TIKKA", "Sub category with this name already exists"},
        {"__all__", "s-rice", "chicken tikka", "Sub category with this name already exists"},
    };
    for (const Refusal& r : refusals) {
        load(QString::fromLatin1(r.tab));
        const kit::PickCreated created = answered(start(r.key, r.name));
        EXPECT_EQ(created.error, QString::fromUtf8(r.error)) << r.tab << " " << r.key << " " << r.name;
        EXPECT_TRUE(created.key.isEmpty()) << r.name;
    }
    EXPECT_TRUE(store.writes.empty());

    // "Fried Rice" differs from "fried rice" by case and is added. The business record is written
    // whole: a rename started while that write runs waits for it, so neither change is lost.
    load(QStringLiteral("c-food"));
    store.pendingWrite = std::make_shared<fw::Completer<bool>>();
    QCoro::Task<kit::PickCreated> first = start("", " Fried  Rice ", " 🍛 ");
    ASSERT_EQ(store.writes.size(), 1u);
    EXPECT_TRUE(c->isWriting.value());
    QCoro::Task<kit::PickCreated> second = start("s-rice", "Egg fried rice", "🥚");
    QCoreApplication::processEvents();
    EXPECT_EQ(store.writes.size(), 1u) << "nothing else is sent while the first write runs";
    EXPECT_FALSE(second.isReady());
    store.pendingWrite->complete(true);
    const kit::PickCreated accepted = answered(std::move(first));
    const kit::PickCreated renamed = answered(std::move(second));
    EXPECT_FALSE(c->isWriting.value());
    ASSERT_EQ(store.writes.size(), 2u) << "the waiting rename went out once the add had ended";
    const SubCategory& added = store.writes[0];
    EXPECT_TRUE(accepted.error.isEmpty());
    EXPECT_EQ(accepted.key, added.id) << "the picker marks the new row after its reload";
    EXPECT_EQ(added.name, QStringLiteral("Fried  Rice"));
    EXPECT_EQ(added.key, QStringLiteral("Fried__Rice"));
    EXPECT_EQ(added.emoji, QStringLiteral("🍛"));
    EXPECT_EQ(added.source, QStringLiteral("custom"));
    EXPECT_EQ(added.showOrder, 2);
    EXPECT_EQ(added.categoryId, QStringLiteral("c-food"));

    // The accepted rename keeps the row's id and takes the new name, key and emoji.
    EXPECT_TRUE(renamed.error.isEmpty());
    EXPECT_EQ(renamed.key, QStringLiteral("s-rice"));
    EXPECT_EQ(store.writes.back().id, QStringLiteral("s-rice"));
    EXPECT_EQ(store.writes.back().name, QStringLiteral("Egg fried rice"));
    EXPECT_EQ(store.writes.back().key, QStringLiteral("Egg_fried_rice"));
    EXPECT_EQ(store.writes.back().emoji, QStringLiteral("🥚"));
    store.pendingWrite.reset();

    // The reload after the writes reads the business afresh, comes back on Food holding the new
    // row and the renamed one, and Select answers the new row with its category.
    const int freshBefore = store.freshLoads;
    const kit::PickLoad reloaded = load(QStringLiteral("c-food"));
    EXPECT_EQ(store.freshLoads, freshBefore + 1);
    EXPECT_EQ(c->selectedTabIndex.value(), 1);
    ASSERT_EQ(reloaded.rows.size(), 3u);
    EXPECT_EQ(reloaded.rows[2].key, added.id);
    EXPECT_TRUE(rowNames(*c).contains(QStringLiteral("Egg fried rice")));
    EXPECT_TRUE(rowNames(*c).contains(QStringLiteral("Fried  Rice")));
    ASSERT_EQ(testsupport::await(setup.confirm(kit::PickChoice{{accepted.key}, {}})), std::optional<bool>(true));
    ASSERT_EQ(answers.size(), 1u);
    ASSERT_TRUE(answers[0]);
    EXPECT_EQ(answers[0]->first.id, QStringLiteral("c-food"));
    EXPECT_EQ(answers[0]->second.id, added.id);

    // A failed write keeps the form open with its text; the reload does not show the row.
    store.writesSucceed = false;
    struct Failure {
        const char* key;
        const char* name;
        const char* error;
    };
    const Failure failures[] = {{"", "Biryani", "Failed to save custom category. Please try again."},
                                {"s-rice", "Biryani", "Failed to update sub category"}};
    for (const Failure& f : failures) {
        const kit::PickCreated failed = answered(start(f.key, f.name));
        EXPECT_EQ(failed.error, QString::fromUtf8(f.error));
        EXPECT_TRUE(failed.key.isEmpty());
        EXPECT_FALSE(c->isWriting.value()) << "a failed write lets the next one start";
    }
    load(QStringLiteral("c-food"));
    EXPECT_FALSE(rowNames(*c).contains(QStringLiteral("Biryani")));
}

// Another editor's change to the list never stops a write: every write reads the business afresh
// and sends its list, so the later write decides; after each write the rows are read again from
// the back end and show the other editor's change beside this picker's own.
TEST_F(SubCategoryPicker, AfterAnotherEditorsChangeAWriteLandsAndTheRowsAreReadAgain)
{
    testsupport::CaughtToasts toasts(testsupport::CaughtToasts::Kinds::All);
    auto c = std::make_shared<SelectSubCategoryController>(store.ports(), business);
    const kit::PickSetup setup = SelectSubCategoryController::pick(c);
    const auto load = [&](const QString& tab) { return testsupport::await(setup.load({}, tab)).value_or(kit::PickLoad{}); };
    const auto rename = [&](const char* key, const char* name) {
        const QMap<QString, QString> values{{QStringLiteral("name"), QString::fromUtf8(name)}, {QStringLiteral("emoji"), {}}};
        return testsupport::await(setup.rowAction->save(QString::fromLatin1(key), values)).value_or(kit::PickCreated{{}, QStringLiteral("no answer")});
    };
    const auto add = [&](const char* name) {
        const QMap<QString, QString> values{{QStringLiteral("name"), QString::fromUtf8(name)}, {QStringLiteral("emoji"), {}}};
        return testsupport::await(setup.addNew->save(values)).value_or(kit::PickCreated{{}, QStringLiteral("no answer")});
    };
    load(QStringLiteral("c-food"));
    EXPECT_EQ(rowNames(*c), (QStringList{QStringLiteral("Chicken Tikka"), QStringLiteral("fried rice")}));

    struct Step {
        const char* what;
        const char* key; // empty: an add
        const char* name;
        const char* elsewhere; // another editor's name for "s-rice" before this write, or empty
        const char* said;
        QStringList rowsAfter;
    };
    const Step steps[] = {
        {"an add after another editor's rename lands and both show",
         "",
         "Biryani",
         "Rice of the other editor",
         "Sub category added successfully!",
         {QStringLiteral("Chicken Tikka"), QStringLiteral("Rice of the other editor"), QStringLiteral("Biryani")}},
        {"a rename of the row the other editor renamed lands: the later write decides",
         "s-rice",
         "Egg fried rice",
         "Another rice",
         "Sub category updated successfully!",
         {QStringLiteral("Chicken Tikka"), QStringLiteral("Egg fried rice"), QStringLiteral("Biryani")}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        if (*step.elsewhere)
            store.changedElsewhere(QStringLiteral("s-rice"), QString::fromUtf8(step.elsewhere));
        toasts.caught.clear();
        const int freshBefore = store.freshLoads;
        const kit::PickCreated answered = *step.key ? rename(step.key, step.name) : add(step.name);
        EXPECT_TRUE(answered.error.isEmpty()) << answered.error.toStdString();
        EXPECT_FALSE(answered.key.isEmpty()) << "the written row is marked after the reload";
        EXPECT_FALSE(c->isWriting.value());
        EXPECT_EQ(toasts.caught, QStringList{QString::fromUtf8(step.said)}) << "only the success is said";
        load(QStringLiteral("c-food"));
        EXPECT_EQ(store.freshLoads, freshBefore + 1) << "the rows are read again from the back end";
        EXPECT_EQ(rowNames(*c), step.rowsAfter);
    }
}

TEST_F(SubCategoryPicker, TheFormsCategoryFieldTakesThePickedSubCategory)
{
    struct PickerEnvironment final : RecordingEnvironment {
        fw::Navigator* navigator = nullptr;
        CategoryStore* store = nullptr;
        QCoro::Task<std::optional<std::pair<Category, SubCategory>>> openSubCategoryPicker(Business b) override
        {
            auto c = std::make_shared<SelectSubCategoryController>(store->ports(), b);
            auto opened = openSelectSubCategoryDialog(*navigator, b, c);
            co_return co_await std::move(opened);
        }
    };
    auto pickerEnv = std::make_shared<PickerEnvironment>();
    pickerEnv->navigator = &navigator();
    pickerEnv->store = &store;
    env = pickerEnv;
    auto form = std::make_shared<CreateUpdateProductWebController>(
        env, CreateUpdateProductWebController::Args{true, Product::empty(), business});
    form->setValues();
    ASSERT_NE(showPage([form] { return new CreateUpdateProductWebView(form, false); }), nullptr);
    settle();
    // The field takes no typing; its tap opens the picker.
    auto* field = find<QLineEdit>(QStringLiteral("productCategoryFieldInput"));
    ASSERT_NE(field, nullptr);
    auto* emoji = find<QLabel>(QStringLiteral("productCategoryFieldEmoji"));
    ASSERT_NE(emoji, nullptr);
    EXPECT_FALSE(emoji->isVisible()) << "no emoji in front before a choice";
    EXPECT_TRUE(field->isReadOnly());
    EXPECT_EQ(field->placeholderText(), QStringLiteral("Select category"));
    type(QStringLiteral("productCategoryFieldInput"), QStringLiteral("Burgers"));
    EXPECT_EQ(form->productCategoryField.text.value(), QString());
    click(QStringLiteral("productCategoryFieldInput"));
    ASSERT_TRUE(
        showsRows({QStringLiteral("🍗  Chicken Tikka"), QStringLiteral("🍚  fried rice"), QStringLiteral("☕  Masala Tea")}));
    screenshot(QStringLiteral("sub_category_picker_all"), find<QWidget>(QStringLiteral("subCategoryPicker")));
    find<QTabBar>(QStringLiteral("pickTabs"))->setCurrentIndex(1); // Food
    ASSERT_TRUE(showsRows({QStringLiteral("🍗  Chicken Tikka"), QStringLiteral("🍚  fried rice")}));
    clickRow(QStringLiteral("🍗  Chicken Tikka"));
    screenshot(QStringLiteral("sub_category_picker"), find<QWidget>(QStringLiteral("subCategoryPicker")));
    applyAppTheme(true, true);
    settle();
    screenshot(QStringLiteral("sub_category_picker_dark"), find<QWidget>(QStringLiteral("subCategoryPicker")));
    applyAppTheme(true, false);
    settle();
    click(QStringLiteral("pickSelect"));
    ASSERT_TRUE(testsupport::waitUntil([&] {
        settle();
        return form->product.subCategory.id == QLatin1String("s-tikka");
    }));
    EXPECT_EQ(form->product.categoryId, QStringLiteral("c-food"));
    EXPECT_EQ(form->productCategoryField.text.value(), QStringLiteral("Chicken Tikka"));
    // The chosen sub-category's emoji stands in front of its name, inside the field.
    EXPECT_TRUE(emoji->isVisible());
    EXPECT_EQ(emoji->text(), QStringLiteral("🍗"));
    EXPECT_LT(emoji->mapToGlobal(QPoint(0, 0)).x(), field->mapToGlobal(QPoint(0, 0)).x());
    screenshot(QStringLiteral("product_form_category_emoji"), find<QWidget>(QStringLiteral("productCategoryField")));
    // An existing product opens with its sub-category's emoji.
    Product stored = Product::empty();
    stored.subCategory = form->product.subCategory;
    auto reopened = std::make_shared<CreateUpdateProductWebController>(
        env, CreateUpdateProductWebController::Args{false, stored, business});
    reopened->setValues();
    EXPECT_EQ(reopened->categoryEmoji.value(), QStringLiteral("🍗"));
}

// In the picker itself: "Add New" only on a category's tab, its refusals said in the form, a saved
// sub-category read back fresh and marked; "Edit" only on custom rows, renaming in the same form;
// Select answers the marked row with its category.
TEST_F(SubCategoryPicker, OnScreenCustomSubCategoriesAreAddedAndRenamedInThePickersForm)
{
    auto c = std::make_shared<SelectSubCategoryController>(store.ports(), business);
    auto answer = std::make_shared<std::optional<std::optional<SelectSubCategoryController::Choice>>>();
    fw::spawn([](std::shared_ptr<SelectSubCategoryController> c, fw::Navigator* nav, Business b,
                 decltype(answer) out) -> QCoro::Task<> {
        auto opened = openSelectSubCategoryDialog(*nav, b, c);
        *out = co_await std::move(opened);
    }(c, &navigator(), business, answer));
    ASSERT_TRUE(
        showsRows({QStringLiteral("🍗  Chicken Tikka"), QStringLiteral("🍚  fried rice"), QStringLiteral("☕  Masala Tea")}));
    EXPECT_FALSE(find<QWidget>(QStringLiteral("pickAddNew"))->isVisible()) << "no add on All";
    EXPECT_EQ(store.loads, 1);
    EXPECT_EQ(store.freshLoads, 0);
    // A row is one line: the emoji, the note-and-pencil mark and the pencil only on the business's
    // own sub-category, the name, the radio mark.
    {
        auto* list = find<QListView>(QStringLiteral("pickList"));
        const auto* rows = dynamic_cast<const fw::RowSource<kit::ChoiceRow>*>(list->model());
        ASSERT_NE(rows, nullptr);
        const struct {
            const char* name;
            bool custom;
        } looks[] = {{"Chicken Tikka", false}, {"fried rice", true}, {"Masala Tea", false}};
        for (int r = 0; r < list->model()->rowCount(); ++r) {
            const kit::ChoiceRow* row = rows->rowAt(r);
            SCOPED_TRACE(row->title.toStdString());
            const auto look = std::find_if(std::begin(looks), std::end(looks),
                                           [&](const auto& l) { return row->title == QString::fromUtf8(l.name); });
            ASSERT_NE(look, std::end(looks));
            EXPECT_FALSE(row->leading.isEmpty());
            EXPECT_TRUE(row->badges.isEmpty()) << "no pill under the name";
            EXPECT_EQ(row->hasAction, look->custom);
            EXPECT_EQ(row->icon.has_value(), look->custom);
            if (look->custom) {
                EXPECT_EQ(row->iconSize, 22);
            }
        }
        EXPECT_LT(list->visualRect(list->model()->index(0, 0)).height(), 70) << "one line a row";
    }
    // On "All" a marked row brings "Add New" for its own category.
    clickRow(QStringLiteral("☕  Masala Tea"));
    ASSERT_TRUE(find<QWidget>(QStringLiteral("pickAddNew"))->isVisible()) << "a row marked on All";
    click(QStringLiteral("pickAddNew"));
    EXPECT_EQ(find<QLabel>(QStringLiteral("pickFormSubtitle"))->text(), QStringLiteral("Drinks"));
    click(QStringLiteral("pickFormClose"));

    find<QTabBar>(QStringLiteral("pickTabs"))->setCurrentIndex(1); // Food
    ASSERT_TRUE(showsRows({QStringLiteral("🍗  Chicken Tikka"), QStringLiteral("🍚  fried rice")}));
    EXPECT_EQ(store.loads, 1) << "a tab change reads nothing";
    EXPECT_FALSE(find<QWidget>(QStringLiteral("pickRefresh"))->isVisible()) << "nothing to read again while open";
    // "Add New" is the bar's action, beside the title, with its plus icon.
    auto* add = find<QPushButton>(QStringLiteral("pickAddNew"));
    ASSERT_TRUE(add->isVisible());
    EXPECT_EQ(add->text(), QStringLiteral("Add New"));
    EXPECT_FALSE(add->icon().isNull());
    const QRect titleBox(find<QWidget>(QStringLiteral("pickTitle"))->mapToGlobal(QPoint(0, 0)),
                         find<QWidget>(QStringLiteral("pickTitle"))->size());
    const QPoint addMiddle = add->mapToGlobal(add->rect().center());
    EXPECT_TRUE(addMiddle.y() >= titleBox.top() && addMiddle.y() <= titleBox.bottom()) << "on the title's line";
    EXPECT_GT(addMiddle.x(), titleBox.left());
    EXPECT_FALSE(find<QPushButton>(QStringLiteral("pickSelect"))->icon().isNull());
    // The add sheet names the category it adds to under its heading; its close button and Cancel
    // both go back to the rows.
    for (const char* leave : {"pickFormClose", "pickFormBack"}) {
        SCOPED_TRACE(leave);
        click(QStringLiteral("pickAddNew"));
        EXPECT_EQ(find<QLabel>(QStringLiteral("pickFormTitle"))->text(), QStringLiteral("Add New Sub Category"));
        EXPECT_EQ(find<QLabel>(QStringLiteral("pickFormSubtitle"))->text(), QStringLiteral("Food"));
        EXPECT_EQ(find<QPushButton>(QStringLiteral("pickFormBack"))->text(), QStringLiteral("Cancel"));
        click(QString::fromLatin1(leave));
        EXPECT_FALSE(find<QLineEdit>(QStringLiteral("pickField_name"))->isVisible());
        EXPECT_TRUE(find<QWidget>(QStringLiteral("pickList"))->isVisible());
    }
    EXPECT_TRUE(store.writes.empty());
    // The sheet's row: the emoji box with its picker, then the name; what was typed before a
    // Cancel waits there at the next opening.
    click(QStringLiteral("pickAddNew"));
    auto* emojiBox = find<QWidget>(QStringLiteral("pickField_emojiBox"));
    ASSERT_NE(emojiBox, nullptr);
    EXPECT_NE(find<QWidget>(QStringLiteral("pickEmoji_emojiPicker")), nullptr);
    auto* nameBox = find<QLineEdit>(QStringLiteral("pickField_name"));
    EXPECT_EQ(nameBox->placeholderText(), QStringLiteral("Enter sub category name"));
    EXPECT_LT(emojiBox->mapToGlobal(QPoint(0, 0)).x(), nameBox->mapToGlobal(QPoint(0, 0)).x());
    EXPECT_NEAR(emojiBox->mapToGlobal(emojiBox->rect().center()).y(), nameBox->mapToGlobal(nameBox->rect().center()).y(),
                emojiBox->height() / 2);
    click(QStringLiteral("pickFormSave"));
    EXPECT_EQ(find<QLabel>(QStringLiteral("pickFormError"))->text(), QStringLiteral("Please enter sub category name"));
    typeInto(QStringLiteral("pickField_name"), QStringLiteral("Dal"));
    find<QLineEdit>(QStringLiteral("pickField_emoji"))->setText(QStringLiteral("🍲"));
    click(QStringLiteral("pickFormBack"));
    click(QStringLiteral("pickAddNew"));
    EXPECT_EQ(find<QLineEdit>(QStringLiteral("pickField_name"))->text(), QStringLiteral("Dal"));
    EXPECT_EQ(find<QLineEdit>(QStringLiteral("pickField_emoji"))->text(), QStringLiteral("🍲"));
    EXPECT_TRUE(find<QLabel>(QStringLiteral("pickFormError"))->text().isEmpty());
    screenshot(QStringLiteral("sub_category_picker_add"), find<QWidget>(QStringLiteral("subCategoryPicker")));
    // The emoji box is a free text input: a long sequence typed into it is kept whole.
    typeInto(QStringLiteral("pickField_emoji"), QStringLiteral("abcdefghijkl"));
    EXPECT_EQ(find<QLineEdit>(QStringLiteral("pickField_emoji"))->text(), QStringLiteral("abcdefghijkl"));
    find<QLineEdit>(QStringLiteral("pickField_emoji"))->clear();
    typeInto(QStringLiteral("pickField_name"), QStringLiteral("fried rice"));
    click(QStringLiteral("pickFormSave"));
    EXPECT_EQ(find<QLabel>(QStringLiteral("pickFormError"))->text(), QStringLiteral("Sub category already exists"));
    EXPECT_TRUE(store.writes.empty());
    typeInto(QStringLiteral("pickField_name"), QStringLiteral(" Fried  Rice "));
    find<QLineEdit>(QStringLiteral("pickField_emoji"))->setText(QStringLiteral("🍛")); // no key types an emoji
    click(QStringLiteral("pickFormSave"));
    ASSERT_TRUE(
        showsRows({QStringLiteral("🍗  Chicken Tikka"), QStringLiteral("🍚  fried rice"), QStringLiteral("🍛  Fried  Rice")}));
    ASSERT_EQ(store.writes.size(), 1u);
    EXPECT_EQ(store.writes[0].name, QStringLiteral("Fried  Rice"));
    EXPECT_EQ(store.writes[0].source, QStringLiteral("custom"));
    EXPECT_EQ(store.freshLoads, 1) << "read back from the back end once after the write";
    click(QStringLiteral("pickAddNew"));
    EXPECT_TRUE(find<QLineEdit>(QStringLiteral("pickField_name"))->text().isEmpty()) << "a save that went through empties it";
    EXPECT_TRUE(find<QLineEdit>(QStringLiteral("pickField_emoji"))->text().isEmpty());
    click(QStringLiteral("pickFormClose"));

    // The system row has no Edit: a tap there marks it. The custom row's Edit opens the form on it.
    const int editFromRight = 2 + 14 + 20 + 10 + 16;
    clickRow(QStringLiteral("🍗  Chicken Tikka"), editFromRight);
    EXPECT_FALSE(find<QLineEdit>(QStringLiteral("pickField_name"))->isVisible());
    clickRow(QStringLiteral("🍚  fried rice"), editFromRight);
    ASSERT_TRUE(find<QLineEdit>(QStringLiteral("pickField_name"))->isVisible());
    EXPECT_EQ(find<QLineEdit>(QStringLiteral("pickField_name"))->text(), QStringLiteral("fried rice"));
    EXPECT_EQ(find<QLineEdit>(QStringLiteral("pickField_emoji"))->text(), QStringLiteral("🍚"));
    EXPECT_EQ(find<QLabel>(QStringLiteral("pickFormTitle"))->text(), QStringLiteral("Edit Sub Category"));
    EXPECT_EQ(find<QLabel>(QStringLiteral("pickFormSubtitle"))->text(), QStringLiteral("Custom category"));
    EXPECT_TRUE(find<QLabel>(QStringLiteral("pickFormSubtitle"))->isVisible());
    EXPECT_TRUE(find<QWidget>(QStringLiteral("pickFormClose"))->isVisible());
    EXPECT_EQ(find<QPushButton>(QStringLiteral("pickFormBack"))->text(), QStringLiteral("Cancel"));
    screenshot(QStringLiteral("sub_category_picker_edit"), find<QWidget>(QStringLiteral("subCategoryPicker")));
    typeInto(QStringLiteral("pickField_name"), QStringLiteral("CHICKEN TIKKA"));
    click(QStringLiteral("pickFormSave"));
    EXPECT_EQ(find<QLabel>(QStringLiteral("pickFormError"))->text(),
              QStringLiteral("Sub category with this name already exists"));
    typeInto(QStringLiteral("pickField_name"), QStringLiteral("Egg fried rice"));
    click(QStringLiteral("pickFormSave"));
    ASSERT_TRUE(
        showsRows({QStringLiteral("🍗  Chicken Tikka"), QStringLiteral("🍚  Egg fried rice"), QStringLiteral("🍛  Fried  Rice")}));
    EXPECT_EQ(store.writes.back().id, QStringLiteral("s-rice"));
    EXPECT_EQ(store.writes.back().key, QStringLiteral("Egg_fried_rice"));

    // The renamed row came back marked; Select answers it with its category.
    click(QStringLiteral("pickSelect"));
    ASSERT_TRUE(testsupport::waitUntil([&] {
        settle();
        return answer->has_value();
    }));
    ASSERT_TRUE(answer->value());
    EXPECT_EQ(answer->value()->first.id, QStringLiteral("c-food"));
    EXPECT_EQ(answer->value()->second.name, QStringLiteral("Egg fried rice"));
}

} // namespace
