// The product editor through the program's window against the local back end: the owner opens
// Manage Products from the side menu, makes a burger with sizes, adds a fourth, deletes one after
// the question, takes one size off sale, and saves; the back end's product holds exactly those
// sizes with their prices and availability, and no size carries an expiry.
#include "e2e/program_journey.h"

#include "app/custom_widgets/tables/component_table.h"
#include "app/modules/product_editor/web/views/option_group_card.h"
#include "app/core/constants/form_field_constants.h"
#include "app/custom_widgets/controls/switch_tile.h"
#include "app/custom_widgets/pickers/kit_pick.h"
#include "framework/list_model.h"

#include <QtCore/QSet>
#include <QtTest/QTest>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListView>
#include <QtWidgets/QTabBar>

namespace {

class ProductCardsJourney : public journey::ProgramJourney {
protected:
    QWidget* shownOnTop(const QString& name)
    {
        QWidget* w = find(name);
        return w && w->isVisible() ? w : nullptr;
    }
    // The titles of the category picker's shown rows.
    QStringList pickerRows()
    {
        auto* list = qobject_cast<QListView*>(shownAnywhere(QStringLiteral("pickList")));
        const auto* rows = list ? dynamic_cast<const fw::RowSource<kit::ChoiceRow>*>(list->model()) : nullptr;
        QStringList shown;
        for (int r = 0; rows && r < list->model()->rowCount(); ++r)
            shown << rows->rowAt(r)->title;
        return shown;
    }
    QStringList pickerTabs()
    {
        auto* tabs = qobject_cast<QTabBar*>(shownAnywhere(QStringLiteral("pickTabs")));
        QStringList shown;
        for (int i = 0; tabs && i < tabs->count(); ++i)
            shown << tabs->tabText(i).replace(QStringLiteral("&&"), QStringLiteral("&")); // a tab's "&" is doubled
        return shown;
    }
    // A footer button as drawn: not squeezed below its own size, nor to its label's line.
    static void expectWhole(const QWidget* button, const char* name)
    {
        ASSERT_NE(button, nullptr) << name;
        EXPECT_GE(button->height(), button->sizeHint().height()) << name << " squeezed by its row";
        EXPECT_GE(button->width(), button->sizeHint().width()) << name << " squeezed by its row";
        EXPECT_GE(button->height(), 40) << name << " squashed to its label";
    }
    // The picker (opened by a tap on the category field) on tab `tab`, its one row chosen.
    void chooseTheOnlyRowOfTab(int tab)
    {
        qobject_cast<QTabBar*>(shownAnywhere(QStringLiteral("pickTabs")))->setCurrentIndex(tab);
        ASSERT_TRUE(settleUntil([&] { return pickerRows().size() == 1; })) << pickerRows().join(u'|').toStdString();
        auto* list = qobject_cast<QListView*>(shownAnywhere(QStringLiteral("pickList")));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(list->model()->index(0, 0)).center());
        settle();
        clickThroughWindow(shownAnywhere(QStringLiteral("pickSelect")));
        ASSERT_TRUE(settleUntil([&] { return shownAnywhere(QStringLiteral("pickList")) == nullptr; }));
    }
};

// The category picker of a new product offers the business's own categories with the
// sub-categories its till groups products under, then every other category of the platform (the
// business's chosen categories do not narrow it), so the platform's "Fast Food" brings a second
// "Burgers". The owner files the product under the till's own, in its "Burgers" tab.
TEST_F(ProductCardsJourney, TheOwnerFilesANewProductUnderTheTillsOwnBurgers)
{
    openDay();
    signInAsDemo(QStringLiteral("owner"));
    openFromSideMenu(QStringLiteral("ID_BD_PARENT_INVENTORY_AND_PRODUCT_MANAGEMENT"), QStringLiteral("ID_BD_MANAGE_PRODUCTS"),
                     [&] { return shownOnTop(QStringLiteral("addProductButton")) != nullptr; });
    click(QStringLiteral("addProductButton"));
    ASSERT_TRUE(settleUntil([&] { return shownOnTop(QStringLiteral("productNameFieldInput")) != nullptr; }));
    typeInto(QStringLiteral("productNameFieldInput"), QStringLiteral("Journey Tower Burger"));
    typeInto(QStringLiteral("productPriceFieldInput"), QStringLiteral("900"));

    // The category is chosen, not typed: the field takes no keys and its tap opens the picker.
    typeInto(QStringLiteral("productCategoryFieldInput"), QStringLiteral("Burgers"));
    EXPECT_EQ(find<QLineEdit>(QStringLiteral("productCategoryFieldInput"))->text(), QString());
    EXPECT_EQ(find<QLineEdit>(QStringLiteral("productCategoryFieldInput"))->placeholderText(), QStringLiteral("Select category"));
    click(QStringLiteral("productCategoryFieldInput"));
    ASSERT_TRUE(settleUntil([&] { return !pickerRows().isEmpty(); })) << toastText().toStdString();
    const QStringList tabs = pickerTabs();
    EXPECT_EQ(tabs.mid(0, 6),
              (QStringList{QStringLiteral("All"), QStringLiteral("Burgers"), QStringLiteral("Pizza"),
                           QStringLiteral("Karahi & BBQ"), QStringLiteral("Drinks"), QStringLiteral("Desserts")}))
        << tabs.join(u'|').toStdString();
    EXPECT_TRUE(tabs.contains(QStringLiteral("Fast Food"))) << tabs.join(u'|').toStdString();
    EXPECT_EQ(pickerRows().filter(QStringLiteral("Burgers")).size(), 2) << pickerRows().join(u'|').toStdString();
    screenshot(QStringLiteral("journey_category_picker_all"));
    qobject_cast<QTabBar*>(shownAnywhere(QStringLiteral("pickTabs")))->setCurrentIndex(1);
    ASSERT_TRUE(settleUntil([&] { return pickerRows().size() == 1; })) << pickerRows().join(u'|').toStdString();
    EXPECT_TRUE(pickerRows().constFirst().endsWith(QStringLiteral("Burgers"))) << pickerRows().join(u'|').toStdString();
    ASSERT_NO_FATAL_FAILURE(chooseTheOnlyRowOfTab(1));
    EXPECT_EQ(find<QLineEdit>(QStringLiteral("productCategoryFieldInput"))->text(), QStringLiteral("Burgers"));

    click(QStringLiteral("saveProductButton"));
    ASSERT_TRUE(settleUntil([&] { return shownAnywhere(QStringLiteral("dialogSecondaryButton")) != nullptr; }))
        << toastText().toStdString();
    clickThroughWindow(shownAnywhere(QStringLiteral("dialogSecondaryButton")));

    e2e::SecondTill reader(m_backend.apiRoot());
    ASSERT_TRUE(reader.signIn(QStringLiteral("owner")));
    const auto [status, reply] = reader.call("GET", QStringLiteral("products?businessId=%1&limit=100").arg(kDemoBusiness));
    ASSERT_EQ(status, 200) << boost::json::serialize(reply);
    const boost::json::object* stored = nullptr;
    for (const auto& p : reply.at("data").as_array())
        if (p.at("productName") == "Journey Tower Burger")
            stored = &p.as_object();
    ASSERT_NE(stored, nullptr) << boost::json::serialize(reply);
    EXPECT_EQ(stored->at("subCategory").at("id"), "sub-demo-001-burgers") << boost::json::serialize(*stored);
    EXPECT_EQ(stored->at("categoryId"), "cat-burgers") << boost::json::serialize(*stored);
}

TEST_F(ProductCardsJourney, TheOwnerAddsAndDeletesSizesAndTheBackEndStoresThem)
{
    openDay();
    signInAsDemo(QStringLiteral("owner"));
    openFromSideMenu(QStringLiteral("ID_BD_PARENT_INVENTORY_AND_PRODUCT_MANAGEMENT"), QStringLiteral("ID_BD_MANAGE_PRODUCTS"),
                     [&] { return shownOnTop(QStringLiteral("addProductButton")) != nullptr; });
    click(QStringLiteral("addProductButton"));
    ASSERT_TRUE(settleUntil([&] { return shownOnTop(QStringLiteral("productNameFieldInput")) != nullptr; }));
    typeInto(QStringLiteral("productNameFieldInput"), QStringLiteral("Journey Smash Burger"));
    click(QStringLiteral("productCategoryFieldInput"));
    ASSERT_TRUE(settleUntil([&] { return !pickerRows().isEmpty(); })) << toastText().toStdString();
    ASSERT_NO_FATAL_FAILURE(chooseTheOnlyRowOfTab(1)); // Burgers
    // The type list offers General and Composite Product: a menu item is never turned into a raw
    // material here.
    click(QStringLiteral("productTypeFieldInput"));
    ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("selectOptionRow_G")) != nullptr; }));
    EXPECT_NE(shown(QStringLiteral("selectOptionRow_CP")), nullptr);
    EXPECT_EQ(shown(QStringLiteral("selectOptionRow_RM")), nullptr);
    screenshot(QStringLiteral("journey_product_type_choices_1280x800"));
    click(QStringLiteral("selectOptionRow_G"));
    click(QStringLiteral("selectOptionButton"));
    ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("selectOptionRow_G")) == nullptr; }));
    screenshot(QStringLiteral("journey_product_basic_details_1280x800"));
    EXPECT_FALSE(find(QStringLiteral("productStatusField"))->isVisible()) << "the status is an administrator's";
    click(QStringLiteral("structureVariation"));
    ASSERT_TRUE(settleUntil([&] { return shownOnTop(QStringLiteral("variation2Price")) != nullptr; }));
    click(QStringLiteral("addVariationButton"));
    ASSERT_TRUE(settleUntil([&] { return shownOnTop(QStringLiteral("variation3Price")) != nullptr; }));
    typeInto(QStringLiteral("variation3DisplayNameInput"), QStringLiteral("Double"));
    const char* prices[] = {"500", "650", "800", "1100"};
    for (int i = 0; i < 4; ++i)
        typeInto(QStringLiteral("variation%1PriceInput").arg(i), QString::fromLatin1(prices[i]));
    typeInto(QStringLiteral("variation0DescriptionInput"), QStringLiteral("One patty"));
    screenshot(QStringLiteral("journey_product_four_sizes"));

    // The medium size goes, after the question.
    click(QStringLiteral("variation1Delete"));
    ASSERT_TRUE(settleUntil([&] { return shownAnywhere(QStringLiteral("dialogPrimaryButton")) != nullptr; }));
    clickThroughWindow(shownAnywhere(QStringLiteral("dialogPrimaryButton")));
    ASSERT_TRUE(settleUntil([&] { return shownOnTop(QStringLiteral("variation3Price")) == nullptr; }));
    // The large size is taken off sale with its card's own switch.
    click(QStringLiteral("variation1Available"));
    screenshot(QStringLiteral("journey_product_three_sizes"));

    click(QStringLiteral("saveProductButton"));
    ASSERT_TRUE(settleUntil([&] { return shownAnywhere(QStringLiteral("dialogSecondaryButton")) != nullptr; }))
        << toastText().toStdString();
    clickThroughWindow(shownAnywhere(QStringLiteral("dialogSecondaryButton")));

    e2e::SecondTill reader(m_backend.apiRoot());
    ASSERT_TRUE(reader.signIn(QStringLiteral("owner")));
    const auto [status, reply] = reader.call("GET", QStringLiteral("products?businessId=%1&limit=100").arg(kDemoBusiness));
    ASSERT_EQ(status, 200) << boost::json::serialize(reply);
    const boost::json::object* stored = nullptr;
    for (const auto& p : reply.at("data").as_array())
        if (p.at("productName") == "Journey Smash Burger")
            stored = &p.as_object();
    ASSERT_NE(stored, nullptr) << boost::json::serialize(reply);
    const auto& variants = stored->at("variations").at("combinedVariants").as_array();
    ASSERT_EQ(variants.size(), 3u) << boost::json::serialize(*stored);
    const struct {
        const char* displayName;
        int64_t price;
        bool available;
    } expected[] = {{"Small", 500, true}, {"Large", 800, false}, {"Double", 1100, true}};
    for (size_t i = 0; i < 3; ++i) {
        const auto& v = variants[i].as_object();
        EXPECT_EQ(v.at("displayName"), expected[i].displayName) << i;
        EXPECT_EQ(v.at("price").to_number<int64_t>(), expected[i].price) << i;
        EXPECT_EQ(v.at("isAvailable").as_bool(), expected[i].available) << i;
        EXPECT_TRUE(!v.contains("expiryDate") || v.at("expiryDate").is_null()) << i;
    }
    EXPECT_EQ(variants[0].at("description"), "One patty");

    // Each size has an id of its own, none reused from another product, and no stock level the
    // form could have set: the new burger sells at once, before any stock-in.
    QSet<QString> ids;
    for (const auto& v : variants) {
        const QString id = QString::fromStdString(std::string(v.at("id").as_string()));
        EXPECT_FALSE(id.startsWith(QStringLiteral("v_"))) << id.toStdString();
        ids.insert(id);
        EXPECT_FALSE(v.as_object().contains("stock")) << boost::json::serialize(v);
    }
    EXPECT_EQ(ids.size(), 3);
    EXPECT_FALSE(stored->contains("stock")) << boost::json::serialize(*stored);
    boost::json::object line{{"productId", stored->at("id")},
                             {"variantKey", variants[0].at("id")},
                             {"qty", 2},
                             {"expectedPrice", 500},
                             {"meta", boost::json::object{}}};
    const boost::json::value cart =
        boost::json::object{{"businessId", kDemoBusiness.toStdString()}, {"lines", boost::json::array{line}}};
    const auto [checked, verdict] = reader.call("POST", QStringLiteral("pos/cart/validate"), &cart);
    ASSERT_EQ(checked, 200) << boost::json::serialize(verdict);
    EXPECT_TRUE(verdict.at("data").at("unavailable").as_array().empty()) << boost::json::serialize(verdict);
}

// The option-group editor as the owner meets it at 1280×800 beside the side menu: the group's
// details and its items in their section cards, "Required" a switch, whole Cancel and Save
// buttons; an item picked from the catalogue on the left, its "Available" and "Is Free" switch
// rows flipped in its pop-up, and the saved product holds the group and the item as built.
TEST_F(ProductCardsJourney, TheOwnerBuildsAnOptionGroupInItsCardsAndTheBackEndKeepsIt)
{
    openDay();
    signInAsDemo(QStringLiteral("owner"));
    openFromSideMenu(QStringLiteral("ID_BD_PARENT_INVENTORY_AND_PRODUCT_MANAGEMENT"), QStringLiteral("ID_BD_MANAGE_PRODUCTS"),
                     [&] { return shownOnTop(QStringLiteral("addProductButton")) != nullptr; });
    click(QStringLiteral("addProductButton"));
    ASSERT_TRUE(settleUntil([&] { return shownOnTop(QStringLiteral("productNameFieldInput")) != nullptr; }));
    typeInto(QStringLiteral("productNameFieldInput"), QStringLiteral("Journey Saucy Burger"));
    typeInto(QStringLiteral("productPriceFieldInput"), QStringLiteral("950"));
    click(QStringLiteral("productCategoryFieldInput"));
    ASSERT_TRUE(settleUntil([&] { return !pickerRows().isEmpty(); })) << toastText().toStdString();
    ASSERT_NO_FATAL_FAILURE(chooseTheOnlyRowOfTab(1)); // Burgers

    click(QStringLiteral("addOptionGroupButton"));
    ASSERT_TRUE(settleUntil([&] {
        auto* list = qobject_cast<QListView*>(shownAnywhere(QStringLiteral("optionGroupProductList")));
        return list && list->model()->rowCount() > 0;
    })) << toastText().toStdString();
    EXPECT_EQ(shownAnywhere(QStringLiteral("optionGroupProductList"))->window()->size(), QSize(1280, 800));
    EXPECT_NE(shownAnywhere(QStringLiteral("sidebarRow_ID_BD_PARENT_LOGOUT")), nullptr);
    for (const char* card : {"optionGroupDetailsCard", "optionItemsCard", "optionGroupEditorCancel", "groupRequired"})
        EXPECT_NE(shownAnywhere(QString::fromLatin1(card)), nullptr) << card;
    typeInto(QStringLiteral("groupTitleFieldInput"), QStringLiteral("Sauces"));
    typeInto(QStringLiteral("groupDescFieldInput"), QStringLiteral("Pick one"));
    // The editor's texts are the form-field registry's, named by the group's place in the form.
    auto& fields = FormFieldConstants::instance();
    const auto groupTitle = fields.textControllers.value(QStringLiteral("_OptionGroupCardgroupTitle_-1_0"));
    ASSERT_NE(groupTitle, nullptr) << fields.getAllControllerKeys().join(u'|').toStdString();
    EXPECT_EQ(groupTitle->text(), QStringLiteral("Sauces"));
    clickThroughWindow(shownAnywhere(QStringLiteral("groupRequired")));
    auto* list = qobject_cast<QListView*>(shownAnywhere(QStringLiteral("optionGroupProductList")));
    ASSERT_NE(list, nullptr);
    for (const char* button : {"optionGroupCancel", "optionGroupSave"})
        expectWhole(shownAnywhere(QString::fromLatin1(button)), button);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(list->model()->index(0, 0)).center());
    ASSERT_TRUE(settleUntil([&] { return shownAnywhere(QStringLiteral("optionItemSave")) != nullptr; }));
    for (const char* button : {"optionItemCancel", "optionItemSave"})
        expectWhole(shownAnywhere(QString::fromLatin1(button)), button);
    // The catalogue item is on sale and priced: both rows flip, one by its switch's end and one
    // by its name.
    auto* available = dynamic_cast<SwitchTile*>(shownAnywhere(QStringLiteral("optionItemAvailable")));
    auto* free = dynamic_cast<SwitchTile*>(shownAnywhere(QStringLiteral("optionItemFree")));
    ASSERT_NE(available, nullptr) << "Available is no switch row";
    ASSERT_NE(free, nullptr) << "Is Free is no switch row";
    ASSERT_TRUE(available->value());
    ASSERT_FALSE(free->value());
    QTest::mouseClick(available, Qt::LeftButton, {}, QPoint(available->width() - 12, available->height() / 2));
    QTest::mouseClick(free, Qt::LeftButton, {}, QPoint(16, free->height() / 2));
    settle();
    EXPECT_FALSE(available->value());
    EXPECT_TRUE(free->value());
    screenshot(QStringLiteral("journey_option_item_popup_1280x800"));
    clickThroughWindow(shownAnywhere(QStringLiteral("optionItemSave")));
    ASSERT_TRUE(settleUntil([&] { return shownAnywhere(QStringLiteral("optionItemPopup")) == nullptr; }));
    ASSERT_TRUE(settleUntil([&] { return shownAnywhere(QStringLiteral("optionItemsTable")) != nullptr; }));
    screenshot(QStringLiteral("journey_option_group_editor_1280x800"));
    clickThroughWindow(shownAnywhere(QStringLiteral("optionGroupSave")));
    ASSERT_TRUE(settleUntil([&] { return shownAnywhere(QStringLiteral("optionGroupSave")) == nullptr; }))
        << toastText().toStdString();

    // Back on the form: the group is a card with its badges and its item in the table.
    ASSERT_TRUE(settleUntil([&] { return shownAnywhere(QStringLiteral("optionGroupCard_-1_0")) != nullptr; }));
    auto* groupCard = dynamic_cast<OptionGroupCard*>(shownAnywhere(QStringLiteral("optionGroupCard_-1_0")));
    ASSERT_NE(groupCard, nullptr);
    EXPECT_EQ(groupCard->shownGroup().title, QStringLiteral("Sauces"));
    auto* need = qobject_cast<QLabel*>(shownAnywhere(QStringLiteral("optionGroupCard_-1_0Need")));
    ASSERT_NE(need, nullptr);
    EXPECT_EQ(need->text(), QStringLiteral("Required"));
    EXPECT_EQ(groupCard->itemsTable()->rowCount(), 1);
    EXPECT_EQ(shownAnywhere(QStringLiteral("productNoOptionGroups")), nullptr);
    if (auto* scroll = qobject_cast<QScrollArea*>(shownAnywhere(QStringLiteral("productFormScroll"))))
        scroll->ensureWidgetVisible(groupCard, 0, 40);
    settle();
    screenshot(QStringLiteral("journey_product_option_group_card_1280x800"));

    click(QStringLiteral("saveProductButton"));
    ASSERT_TRUE(settleUntil([&] { return shownAnywhere(QStringLiteral("dialogSecondaryButton")) != nullptr; }))
        << toastText().toStdString();
    clickThroughWindow(shownAnywhere(QStringLiteral("dialogSecondaryButton")));
    // The closed form took its option-group texts along, disposed.
    ASSERT_TRUE(settleUntil([&] { return groupTitle->isDisposed(); })) << route().toStdString();
    EXPECT_TRUE(fields.getAllControllerKeys().filter(QStringLiteral("_Option")).isEmpty())
        << fields.getAllControllerKeys().join(u'|').toStdString();

    e2e::SecondTill reader(m_backend.apiRoot());
    ASSERT_TRUE(reader.signIn(QStringLiteral("owner")));
    const auto [status, reply] = reader.call("GET", QStringLiteral("products?businessId=%1&limit=100").arg(kDemoBusiness));
    ASSERT_EQ(status, 200) << boost::json::serialize(reply);
    const boost::json::object* stored = nullptr;
    for (const auto& p : reply.at("data").as_array())
        if (p.at("productName") == "Journey Saucy Burger")
            stored = &p.as_object();
    ASSERT_NE(stored, nullptr) << boost::json::serialize(reply);
    // The price went out as a whole number, the type as the form's general product, and the
    // online flag as a new product has it: no control of the form sets it.
    ASSERT_TRUE(stored->at("sellingPrice").is_int64()) << boost::json::serialize(*stored);
    EXPECT_EQ(stored->at("sellingPrice").as_int64(), 950);
    EXPECT_EQ(stored->at("productType"), "G");
    EXPECT_FALSE(stored->at("sellOnline").as_bool()) << boost::json::serialize(*stored);
    ASSERT_TRUE(stored->contains("optionGroups")) << boost::json::serialize(*stored);
    const auto& groups = stored->at("optionGroups").as_array();
    ASSERT_EQ(groups.size(), 1u) << boost::json::serialize(*stored);
    const auto& g = groups[0].as_object();
    EXPECT_EQ(g.at("title"), "Sauces");
    EXPECT_TRUE(g.at("isRequired").as_bool()) << boost::json::serialize(g);
    ASSERT_EQ(g.at("options").as_array().size(), 1u) << boost::json::serialize(g);
    const auto& item = g.at("options").as_array()[0].as_object();
    EXPECT_FALSE(item.at("name").as_string().empty()) << boost::json::serialize(g);
    EXPECT_FALSE(item.at("isAvailable").as_bool()) << boost::json::serialize(item);
    EXPECT_TRUE(item.at("isFree").as_bool()) << boost::json::serialize(item);
    ASSERT_TRUE(item.at("price").is_int64()) << boost::json::serialize(item);
    EXPECT_GT(item.at("price").as_int64(), 0) << "the item given away keeps its price";
}

} // namespace
