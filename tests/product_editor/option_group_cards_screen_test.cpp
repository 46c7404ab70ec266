// The option groups of the product form on screen: a variation card's heading, link and empty
// text, the Display Name hint, and each group's card with its badges, its items table and its
// texts; a card that follows the group now at its place; and a group without an id, which is
// never deleted (and never asked about); a deleted card leaving before its group goes.
#include "product_editor/product_form_fixture.h"

#include "app/custom_widgets/fields/text_input_field.h"
#include "app/custom_widgets/tables/component_table.h"
#include "app/custom_widgets/tables/data_table_view.h"
#include "app/custom_widgets/tables/grid_cell_delegate.h"
#include "app/custom_widgets/text/custom_text.h"
#include "app/modules/product_editor/web/views/create_update_product_web_view.h"
#include "app/modules/product_editor/web/views/option_group_card.h"
#include "framework/animation.h"
#include "support/caught_toasts.h"
#include "support/screen_fixture.h"

#include <QtWidgets/QGraphicsEffect>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QToolButton>

#include <gtest/gtest.h>

using namespace producttest;

namespace {

class OptionGroupCards : public testsupport::ScreenTest {
protected:
    // A new "Burger" on screen, in variation mode (its three cards) or as a simple product.
    std::shared_ptr<CreateUpdateProductWebController> burger(bool variations = true)
    {
        business = Business::empty(BusinessConfigDefaults::builtIn());
        business.id = QStringLiteral("b1");
        auto c = std::make_shared<CreateUpdateProductWebController>(
            env, CreateUpdateProductWebController::Args{true, Product::empty(), business});
        c->setValues();
        showPage([c] { return new CreateUpdateProductWebView(c, false); });
        settle();
        c->productNameField.text.set(QStringLiteral("Burger"));
        if (variations)
            c->setProductStructureMode(true);
        settle();
        return c;
    }

    OptionGroupCard* card(int variation, int group)
    {
        return dynamic_cast<OptionGroupCard*>(find<QWidget>(QStringLiteral("optionGroupCard_%1_%2").arg(variation).arg(group)));
    }
    // The text a part of a card shows: a label's, or a kit text's as drawn.
    QString textOf(const QString& name)
    {
        QWidget* w = find<QWidget>(name);
        if (auto* label = qobject_cast<QLabel*>(w))
            return label->text();
        if (auto* text = dynamic_cast<CustomText*>(w))
            return text->shownText();
        return QStringLiteral("<none>");
    }
    // Whether the window holds a shown widget of that name (without failing when it does not).
    bool shown(const QString& name)
    {
        for (QWidget* w : window()->findChildren<QWidget*>(name))
            if (w->isVisible())
                return true;
        return false;
    }
    // One row of a card's items table as the user reads it: name, description, quantity, and the
    // two marks as "Yes"/"No".
    static QStringList rowOf(kit::ComponentTable* table, int row)
    {
        QStringList out;
        auto* model = table->area()->table()->model();
        for (int col = 0; col < model->columnCount(); ++col) {
            const QModelIndex index = model->index(row, col);
            const auto cell = grid::gridCellAt(index);
            if (cell && std::holds_alternative<grid::CheckCell>(cell->content))
                out << std::get<grid::CheckCell>(cell->content).label;
            else
                out << index.data().toString();
        }
        return out;
    }

    // The table's sideways fit is taken after the frame its new width is laid out in.
    static bool scrollsSideways(kit::ComponentTable* table)
    {
        return table->area()->table()->horizontalScrollBarPolicy() == Qt::ScrollBarAlwaysOn;
    }
    bool settleUntilOverflow(kit::ComponentTable* table)
    {
        for (int i = 0; i < 5 && !scrollsSideways(table); ++i)
            settle();
        return scrollsSideways(table);
    }

    std::shared_ptr<RecordingEnvironment> env = std::make_shared<RecordingEnvironment>();
    Business business;
};

OptionItem cardItem(const char* id, const char* name, const char* display, const char* description, int64_t quantity,
                bool available, bool free)
{
    OptionItem o = option(id, name, 0);
    o.displayName = QString::fromUtf8(display);
    o.description = QString::fromUtf8(description);
    o.quantity = quantity;
    o.isAvailable = available;
    o.isFree = free;
    return o;
}

// The rules of the card's texts, read off a group.
TEST(OptionGroupCardTexts, TitleSelectionLimitsAndItemNames)
{
    struct Case {
        const char* name;
        const char* type;
        int64_t min, max;
        const char* selection;
        const char* limits; // null: no badge
    } cases[] = {
        {"multiple without a maximum", "multiple", 1, 0, "Multi Selection", "Min: 1 | Max: Unlimited"},
        {"multiple with a maximum", "multiple", 2, 4, "Multi Selection", "Min: 2 | Max: 4"},
        {"multiple with a negative maximum", "multiple", 0, -1, "Multi Selection", "Min: 0 | Max: Unlimited"},
        {"single", "single", 1, 0, "Single Selection", nullptr},
        {"an unknown type reads as single", "", 1, 3, "Single Selection", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OptionGroup g = group("g", "Sauces", {});
        g.selectionType = QString::fromLatin1(c.type);
        g.minSelection = c.min;
        g.maxSelection = c.max;
        EXPECT_EQ(option_group_card::selectionText(g), QString::fromLatin1(c.selection));
        const auto limits = option_group_card::limitsText(g);
        ASSERT_EQ(limits.has_value(), c.limits != nullptr);
        if (c.limits) {
            EXPECT_EQ(*limits, QString::fromLatin1(c.limits));
        }
    }
    EXPECT_EQ(option_group_card::titleOf(group("g", "", {})), QStringLiteral("Untitled Group"));
    EXPECT_EQ(option_group_card::titleOf(group("g", "Sides", {})), QStringLiteral("Sides"));
    EXPECT_EQ(option_group_card::itemTitle(cardItem("o", "Fries", "  ", "", 0, true, false)), QStringLiteral("Fries"))
        << "a display name of blanks gives way to the name";
    EXPECT_EQ(option_group_card::itemTitle(cardItem("o", "Fries", "Crinkle fries", "", 0, true, false)),
              QStringLiteral("Crinkle fries"));
    EXPECT_EQ(option_group_card::itemTitle(cardItem("o", "", "", "", 0, true, false)), QStringLiteral("Unnamed"));
    // Ten tints that repeat: the eleventh group has the first one's, in both looks.
    for (bool dark : {false, true}) {
        EXPECT_EQ(option_group_card::tint(10, dark), option_group_card::tint(0, dark));
        EXPECT_NE(option_group_card::tint(1, dark), option_group_card::tint(0, dark));
    }
    EXPECT_NE(option_group_card::tint(0, true), option_group_card::tint(0, false));
}

// A variation's area: the heading, the link that opens the editor for that variation, the empty
// text in its box, and then the group's card with its badges and items.
TEST_F(OptionGroupCards, AVariationShowsItsGroupsAsCards)
{
    auto c = burger();
    ASSERT_EQ(c->variationWidgets.size(), 3u);
    auto* display = dynamic_cast<kit::TextInputField*>(find<QWidget>(QStringLiteral("variation1DisplayName")));
    ASSERT_NE(display, nullptr);
    ASSERT_NE(display->findChild<QLineEdit*>(), nullptr);
    EXPECT_EQ(display->findChild<QLineEdit*>()->placeholderText(), QStringLiteral("Enter display name (without brackets)"));
    EXPECT_TRUE(shown(QStringLiteral("variation1NoOptionGroups")));
    bool found = false;
    for (auto* label : find<QWidget>(QStringLiteral("variation1NoOptionGroups"))->findChildren<QLabel*>())
        found = found || label->text() == QStringLiteral("No option groups added. Click \"Add Option Group\" above to add.");
    EXPECT_TRUE(found) << "the empty text, its inner quotation marks included";
    auto* add = find<QPushButton>(QStringLiteral("variation1AddOptionGroup"));
    ASSERT_NE(add, nullptr);
    EXPECT_EQ(add->text(), QStringLiteral("Add Option Group"));
    EXPECT_FALSE(add->icon().isNull());
    screenshot(QStringLiteral("variation_card_no_option_groups"), find<QWidget>(QStringLiteral("variationCard_1")));

    // The link opens the editor for the second variation; what it saves becomes a card.
    OptionGroup sauces = group("g1", "Sauces", {cardItem("o1", "Garlic", "Garlic mayo", "House made", 2, true, false),
                                                 cardItem("o2", "Chili", "  ", "", 1, false, true)});
    sauces.isRequired = true;
    sauces.selectionType = QStringLiteral("multiple");
    sauces.minSelection = 1;
    sauces.maxSelection = 0;
    env->editorAnswer = sauces;
    click(QStringLiteral("variation1AddOptionGroup"));
    settle();
    ASSERT_EQ(env->editorPlaces.size(), 1u);
    EXPECT_EQ(env->editorPlaces.back().variationIndex, 1);
    ASSERT_EQ(c->variationWidgets.at(1)->optionGroups.size(), 1u);
    EXPECT_FALSE(shown(QStringLiteral("variation1NoOptionGroups")));
    EXPECT_TRUE(shown(QStringLiteral("variation0NoOptionGroups"))) << "the other cards keep their empty text";

    OptionGroupCard* sauceCard = card(1, 0);
    ASSERT_NE(sauceCard, nullptr);
    const QString n = sauceCard->objectName();
    EXPECT_EQ(textOf(n + QStringLiteral("Title")), QStringLiteral("Sauces"));
    EXPECT_EQ(textOf(n + QStringLiteral("Description")), QStringLiteral("Choose"));
    EXPECT_EQ(textOf(n + QStringLiteral("Need")), QStringLiteral("Required"));
    EXPECT_EQ(textOf(n + QStringLiteral("Selection")), QStringLiteral("Multi Selection"));
    EXPECT_EQ(textOf(n + QStringLiteral("Limits")), QStringLiteral("Min: 1 | Max: Unlimited"));
    kit::ComponentTable* items = sauceCard->itemsTable();
    ASSERT_TRUE(items->isVisible());
    ASSERT_EQ(items->rowCount(), 2);
    auto* model = items->area()->table()->model();
    ASSERT_EQ(model->columnCount(), 5) << "no button column: the table only lists";
    QStringList header;
    for (int col = 0; col < model->columnCount(); ++col)
        header << model->headerData(col, Qt::Horizontal).toString();
    EXPECT_EQ(header, (QStringList{"Name", "Description", "Qty", "Available", "Is Free"}));
    EXPECT_EQ(rowOf(items, 0), (QStringList{"Garlic mayo", "House made", "2", "Yes", "No"}));
    EXPECT_EQ(rowOf(items, 1), (QStringList{"Chili", "-", "1", "No", "Yes"}));
    EXPECT_FALSE(shown(n + QStringLiteral("NoItems")));
    settle();
    screenshot(QStringLiteral("variation_card_option_groups"), find<QWidget>(QStringLiteral("variationCard_1")));
    EXPECT_FALSE(scrollsSideways(items)) << "at 1280x800 the five columns fit";
    // At phone width the card keeps its texts inside it; the table keeps every header whole and
    // scrolls sideways.
    window()->setFixedSize(420, 800);
    settle();
    EXPECT_LE(sauceCard->itemsTable()->width(), sauceCard->width());
    EXPECT_TRUE(settleUntilOverflow(items));
    for (const char* part : {"Title", "Need", "Selection", "Limits"}) {
        QWidget* w = find<QWidget>(n + QString::fromLatin1(part));
        ASSERT_NE(w, nullptr) << part;
        const QRect inCard(w->mapTo(sauceCard, QPoint(0, 0)), w->size());
        EXPECT_TRUE(sauceCard->rect().contains(inCard)) << part;
    }
    screenshot(QStringLiteral("variation_card_option_groups_phone"), sauceCard);
    window()->setFixedSize(testsupport::ScreenFixture::kWindowSize);
    settle();

    // Edit opens the editor on that group; its answer replaces it in the card.
    OptionGroup single = group("g1", "", {});
    single.selectionType = QStringLiteral("single");
    single.description.clear();
    env->editorAnswer = single;
    click(n + QStringLiteral("Edit"));
    settle();
    ASSERT_EQ(env->editorPlaces.size(), 2u);
    EXPECT_EQ(env->editorPlaces.back().variationIndex, 1);
    EXPECT_EQ(env->editorPlaces.back().groupIndex, 0);
    sauceCard = card(1, 0);
    ASSERT_NE(sauceCard, nullptr);
    EXPECT_EQ(textOf(n + QStringLiteral("Title")), QStringLiteral("Untitled Group"));
    EXPECT_EQ(textOf(n + QStringLiteral("Need")), QStringLiteral("Optional"));
    EXPECT_EQ(textOf(n + QStringLiteral("Selection")), QStringLiteral("Single Selection"));
    EXPECT_FALSE(shown(n + QStringLiteral("Limits")));
    EXPECT_FALSE(shown(n + QStringLiteral("Description"))) << "a group without a description shows none";
    EXPECT_EQ(textOf(n + QStringLiteral("NoItems")), QStringLiteral("No option items added. Click 'Update' to add items."));
    EXPECT_FALSE(sauceCard->itemsTable()->isVisible());
}

// The product's own groups in their section card; a card shows the group now at its place, so
// after the first is deleted the next card shows what moved up; a group without an id is refused
// with the toast and no question, and stays.
TEST_F(OptionGroupCards, ProductGroupsFollowTheirPlacesAndOneWithoutAnIdIsNotDeleted)
{
    testsupport::CaughtToasts errors;
    auto c = burger(false);
    EXPECT_TRUE(shown(QStringLiteral("productNoOptionGroups")));
    EXPECT_EQ(textOf(QStringLiteral("productOptionGroupsSubtitle")), QStringLiteral("Add-ons or options (e.g. toppings)."));
    OptionGroup unnamed = group("  ", "Extras", {cardItem("o9", "Cheese", "", "", 1, true, false)});
    c->productOptionGroups.set({group("g1", "Drinks", {}), group("g2", "Sides", {}), unnamed});
    settle();
    EXPECT_FALSE(shown(QStringLiteral("productNoOptionGroups")));
    ASSERT_NE(card(-1, 2), nullptr);
    screenshot(QStringLiteral("product_option_groups_card"), find<QWidget>(QStringLiteral("productOptionGroupsCard")));

    // A card looks the group up at its place: the list changed under it, the card follows.
    OptionGroupCard* second = card(-1, 1);
    ASSERT_NE(second, nullptr);
    c->productOptionGroups.update([](std::vector<OptionGroup>& groups) { groups[1].title = QStringLiteral("Fries & more"); });
    EXPECT_EQ(second->shownGroup().title, QStringLiteral("Fries & more"));

    env->confirmAnswer->complete(true);
    click(card(-1, 0)->objectName() + QStringLiteral("Delete"));
    settle();
    ASSERT_EQ(env->asked.size(), 1u);
    EXPECT_EQ(env->asked.back(), (QStringList{"Confirmation", "Are you sure you want to delete this option group?", "Yes, Delete",
                                              "Cancel"}));
    ASSERT_EQ(c->productOptionGroups.size(), 2u);
    EXPECT_EQ(textOf(QStringLiteral("optionGroupCard_-1_0Title")), QStringLiteral("Fries & more"));
    EXPECT_EQ(textOf(QStringLiteral("optionGroupCard_-1_1Title")), QStringLiteral("Extras"));

    // The group without an id: refused at once, nothing asked, nothing removed.
    click(QStringLiteral("optionGroupCard_-1_1Delete"));
    settle();
    EXPECT_EQ(env->asked.size(), 1u) << "no question for a group that cannot be deleted";
    EXPECT_EQ(c->productOptionGroups.size(), 2u);
    ASSERT_FALSE(errors.caught.isEmpty());
    EXPECT_EQ(errors.caught.back(), QStringLiteral("Cannot delete: Option group ID is missing"));
}

// With its motion on, a deleted card leaves first: after the yes it slides and fades on the
// program's clock, a second delete while it goes asks nothing and changes nothing, and only when
// it has gone does its group leave the form (once), the next card then showing what moved up.
TEST_F(OptionGroupCards, ADeletedCardLeavesBeforeItsGroupGoesAndASecondDeleteMeanwhileDoesNothing)
{
    struct AnimationsOn {
        AnimationsOn() { fw::setAnimationsEnabled(true); }
        ~AnimationsOn() { fw::setAnimationsEnabled(false); }
    } animationsOn;
    auto c = burger(false);
    c->productOptionGroups.set({group("g1", "Drinks", {}), group("g2", "Sides", {}), group("g3", "Sauces", {})});
    settle();
    env->confirmAnswer->complete(true);
    // Read only while the card lives: until its group has gone.
    OptionGroupCard* leaving = card(-1, 0);
    ASSERT_NE(leaving, nullptr);
    EXPECT_FALSE(leaving->isDeleting());

    click(leaving->objectName() + QStringLiteral("Delete"));
    ASSERT_EQ(env->asked.size(), 1u);
    EXPECT_TRUE(leaving->isDeleting()) << "marked once the user said yes";
    EXPECT_NE(leaving->graphicsEffect(), nullptr) << "it is leaving";
    EXPECT_EQ(c->productOptionGroups.size(), 3u) << "the group stays while its card goes";

    settle(std::chrono::milliseconds(150));
    screenshot(QStringLiteral("product_option_group_card_leaving"), find<QWidget>(QStringLiteral("productOptionGroupsCard")));
    ASSERT_EQ(c->productOptionGroups.size(), 3u);
    click(leaving->objectName() + QStringLiteral("Delete"));
    EXPECT_EQ(env->asked.size(), 1u) << "a second delete asks nothing";
    EXPECT_EQ(c->productOptionGroups.size(), 3u);

    settle(std::chrono::milliseconds(200));
    settle();
    EXPECT_EQ(env->asked.size(), 1u);
    ASSERT_EQ(c->productOptionGroups.size(), 2u) << "gone once, when the card had gone";
    EXPECT_EQ(c->productOptionGroups.at(0).id, QStringLiteral("g2"));
    EXPECT_EQ(c->productOptionGroups.at(1).id, QStringLiteral("g3"));
    EXPECT_EQ(textOf(QStringLiteral("optionGroupCard_-1_0Title")), QStringLiteral("Sides"));
    OptionGroupCard* next = card(-1, 0);
    ASSERT_NE(next, nullptr);
    EXPECT_FALSE(next->isDeleting());
    EXPECT_EQ(next->graphicsEffect(), nullptr) << "the cards that stay draw straight";
}

} // namespace
