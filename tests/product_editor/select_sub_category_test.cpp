// The category picker: tabs, the "All" list, search, marking and confirming; adding and renaming
// custom sub-categories with their checks, one write at a time; and the picker on screen from the
// product form's category field.
#include "product_editor/product_form_fixture.h"

#include "app/modules/product_editor/shared/controllers/select_sub_category_controller.h"
#include "app/modules/product_editor/web/views/create_update_product_web_view.h"
#include "app/modules/product_editor/web/views/select_sub_category_view.h"
#include "app/custom_widgets/pickers/kit_pick.h"
#include "app/shell/theme/app_theme.h"
#include "framework/list_model.h"
#include "framework/completer.h"
#include "support/screen_fixture.h"

#include <QtTest/QTest>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListView>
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

    SelectSubCategoryController::Ports ports()
    {
        SelectSubCategoryController::Ports p;
        p.loadCategories = [this](Business, bool fresh) -> QCoro::Task<std::vector<Category>> {
            ++loads;
            freshLoads += fresh ? 1 : 0;
            std::vector<Category> copy = categories; // co_return of a name moves from it
            co_return copy;
        };
        p.addSubCategory = [this](Business, Category c, SubCategory s) -> QCoro::Task<bool> {
            writes.push_back(s);
            if (pendingWrite) {
                auto waiting = pendingWrite->completion();
                co_await std::move(waiting);
            }
            if (writesSucceed)
                for (Category& k : categories)
                    if (k.id == c.id)
                        k.subCategories.push_back(s);
            co_return writesSucceed;
        };
        p.updateSubCategory = [this](Business, SubCategory s) -> QCoro::Task<bool> {
            writes.push_back(s);
            if (writesSucceed)
                for (Category& k : categories)
                    for (SubCategory& old : k.subCategories)
                        if (old.id == s.id)
                            old = s;
            co_return writesSucceed;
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
    void settleWrites(SelectSubCategoryController& c)
    {
        ASSERT_TRUE(testsupport::waitUntil([&] {
            settle(std::chrono::milliseconds(300));
            return !c.isWriting.value();
        }));
    }
    // The picker's shown rows are `titles`, once it has loaded.
    bool showsRows(const QStringList& titles)
    {
        return testsupport::waitUntil([&] {
            settle();
            auto* list = find<QListView>(QStringLiteral("pickList"));
            const auto* rows = list ? dynamic_cast<const fw::RowSource<kit::ChoiceRow>*>(list->model()) : nullptr;
            QStringList shown;
            for (int r = 0; rows && list->isVisible() && r < list->model()->rowCount(); ++r)
                shown << rows->rowAt(r)->title;
            return shown == titles;
        });
    }
    // Clicks the row titled `title`, `fromRight` pixels in from its right edge (its middle when -1).
    void clickRow(const QString& title, int fromRight = -1)
    {
        auto* list = find<QListView>(QStringLiteral("pickList"));
        const auto* rows = dynamic_cast<const fw::RowSource<kit::ChoiceRow>*>(list->model());
        for (int r = 0; rows && r < list->model()->rowCount(); ++r)
            if (rows->rowAt(r)->title == title) {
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

TEST_F(SubCategoryPicker, AddAndRenameCustomSubCategoriesWithTheirChecks)
{
    auto c = picker();
    struct Row {
        const char* tab;
        const char* name;
        const char* toast; // empty: accepted
    };
    const Row adds[] = {
        {"c-food", "  ", "Please enter sub category name"},
        {"__all__", "Naan", "Please select a category tab before adding a custom category"},
        {"c-food", "fried rice", "Sub category already exists"},
    };
    for (const Row& r : adds) {
        toasts.clear();
        c->onCategoryClick(QString::fromLatin1(r.tab));
        c->newSubCategoryNameField.text.set(QString::fromUtf8(r.name));
        EXPECT_FALSE(c->saveNewSubCategory()) << r.name;
        EXPECT_EQ(errorToasts(), QStringList{QString::fromUtf8(r.toast)}) << r.name;
    }
    EXPECT_TRUE(store.writes.empty());

    // "Fried Rice" differs from "fried rice" by case and is added; the picker comes back on Food
    // with it marked.
    toasts.clear();
    c->onCategoryClick(QStringLiteral("c-food"));
    c->newSubCategoryNameField.text.set(QStringLiteral(" Fried  Rice "));
    c->newSubCategoryEmojiField.text.set(QStringLiteral(" 🍛 "));
    store.pendingWrite = std::make_shared<fw::Completer<bool>>();
    ASSERT_TRUE(c->saveNewSubCategory());
    settle(std::chrono::milliseconds(300));
    ASSERT_EQ(store.writes.size(), 1u);
    EXPECT_FALSE(c->saveNewSubCategory()) << "a second write waits for the first";
    store.pendingWrite->complete(true);
    settleWrites(*c);
    const SubCategory& added = store.writes[0];
    EXPECT_EQ(added.name, QStringLiteral("Fried  Rice"));
    EXPECT_EQ(added.key, QStringLiteral("Fried__Rice"));
    EXPECT_EQ(added.emoji, QStringLiteral("🍛"));
    EXPECT_EQ(added.source, QStringLiteral("custom"));
    EXPECT_EQ(added.showOrder, 2);
    EXPECT_EQ(c->selectedTabIndex.value(), 1);
    EXPECT_EQ(c->selectedSubCategoryId.value(), added.id);
    EXPECT_TRUE(c->newSubCategoryNameField.text.value().isEmpty()) << "a reload clears the add sheet";
    EXPECT_EQ(store.freshLoads, 1);

    // Renames: system rows are refused, another row's name in any case is refused.
    store.pendingWrite.reset();
    toasts.clear();
    c->beginEdit(c->filteredSubCategories.at(0));
    EXPECT_FALSE(c->updateCustomSubCategory(c->filteredSubCategories.at(0)));
    EXPECT_EQ(errorToasts(), QStringList{QStringLiteral("Only custom sub categories can be edited")});
    const SubCategory rice = c->filteredSubCategories.at(1);
    c->beginEdit(rice);
    EXPECT_EQ(c->editSubCategoryNameField.text.value(), QStringLiteral("fried rice"));
    c->editSubCategoryNameField.text.set(QStringLiteral("CHICKEN TIKKA"));
    toasts.clear();
    EXPECT_FALSE(c->updateCustomSubCategory(rice));
    EXPECT_EQ(errorToasts(), QStringList{QStringLiteral("Sub category with this name already exists")});
    c->editSubCategoryNameField.text.set(QStringLiteral("Egg fried rice"));
    ASSERT_TRUE(c->updateCustomSubCategory(rice));
    settleWrites(*c);
    EXPECT_EQ(store.writes.back().id, rice.id);
    EXPECT_EQ(store.writes.back().key, QStringLiteral("Egg_fried_rice"));
    EXPECT_TRUE(rowNames(*c).contains(QStringLiteral("Egg fried rice")));

    store.writesSucceed = false;
    c->newSubCategoryNameField.text.set(QStringLiteral("Biryani"));
    toasts.clear();
    ASSERT_TRUE(c->saveNewSubCategory());
    settleWrites(*c);
    EXPECT_EQ(errorToasts(), QStringList{QStringLiteral("Failed to save custom category. Please try again.")});
    EXPECT_FALSE(rowNames(*c).contains(QStringLiteral("Biryani")));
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
    click(QStringLiteral("productCategoryPick"));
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

    find<QTabBar>(QStringLiteral("pickTabs"))->setCurrentIndex(1); // Food
    ASSERT_TRUE(showsRows({QStringLiteral("🍗  Chicken Tikka"), QStringLiteral("🍚  fried rice")}));
    EXPECT_EQ(store.loads, 1) << "a tab change reads nothing";
    click(QStringLiteral("pickAddNew"));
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

    // The system row has no Edit: a tap there marks it. The custom row's Edit opens the form on it.
    const int editFromRight = 2 + 14 + 20 + 10 + 32;
    clickRow(QStringLiteral("🍗  Chicken Tikka"), editFromRight);
    EXPECT_FALSE(find<QLineEdit>(QStringLiteral("pickField_name"))->isVisible());
    clickRow(QStringLiteral("🍚  fried rice"), editFromRight);
    ASSERT_TRUE(find<QLineEdit>(QStringLiteral("pickField_name"))->isVisible());
    EXPECT_EQ(find<QLineEdit>(QStringLiteral("pickField_name"))->text(), QStringLiteral("fried rice"));
    EXPECT_EQ(find<QLineEdit>(QStringLiteral("pickField_emoji"))->text(), QStringLiteral("🍚"));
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
