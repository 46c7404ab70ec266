// The option-group editor over a catalogue served in pages by the fake back end: the rows it
// offers, the items the pop-up makes, and the checks of Save.
#include "product_editor/product_form_fixture.h"

#include "app/modules/product_editor/shared/controllers/add_update_option_group_with_items_web_controller.h"
#include "framework/async.h"

#include <gtest/gtest.h>

#include <QtCore/QUrlQuery>

#include <algorithm>

using namespace producttest;
using testsupport::await;
using testsupport::ScriptedReply;

namespace {

// Answers the pop-up with the next scripted value and every delete question with yes.
struct ScriptedPopups final : OptionItemPopupOpener {
    // Used front to back, one per call of open. Once the list is empty, open returns no value,
    // which stands for a pop-up closed without an answer.
    std::vector<std::optional<OptionItemPopupValue>> answers;
    std::vector<OptionItem> shown;
    // The item comes by value, so the coroutine frame holds its own copy and does not depend on
    // the caller's object staying alive.
    QCoro::Task<std::optional<OptionItemPopupValue>> open(OptionItem item, QString, std::optional<int>) override
    {
        shown.push_back(item);
        std::optional<OptionItemPopupValue> next;
        if (!answers.empty()) {
            next = answers.front();
            answers.erase(answers.begin());
        }
        co_return next;
    }
    // Answering yes without suspending lets deleteOptionItem run straight through to the removal.
    QCoro::Task<bool> confirmDelete() override { co_return true; }
};

// Leaving isFree unset hands the decision to the editor, which then goes by the price: 0 gives a
// free item, 150 a charged one. A set flag wins over the price in both directions.
OptionItemPopupValue answer(const char* name, int64_t price, std::optional<bool> isFree = std::nullopt)
{
    OptionItemPopupValue v;
    v.name = QString::fromLatin1(name);
    v.price = price;
    v.isFree = isFree;
    return v;
}

// 120 products: p7 with three variants, every 10th composite, every 15th a reservation deal,
// every 20th a deal with fixed items; p0 is the oldest.
std::string catalogueProduct(int i)
{
    // Fields are computed from i so that a test can work out any row by hand: i = 13 has code
    // C-1013 and price 113. Minutes and seconds are padded to two digits, so i = 119 becomes
    // 00:01:59 and the dates rise with i even when compared as text. p3 is the one product of type
    // RM and the one at price 0.
    boost::json::object p{{"id", "p" + std::to_string(i)},
                          {"productName", "Product " + std::to_string(i)},
                          {"productType", i % 10 == 9 ? "CP" : (i == 3 ? "RM" : "G")},
                          {"code", "C-" + std::to_string(1000 + i)},
                          {"sellingPrice", i == 3 ? 0 : 100 + i},
                          {"createdDate",
                           "2026-01-01T00:" + std::string(i / 60 < 10 ? "0" : "") + std::to_string(i / 60) + ":"
                               + std::string(i % 60 < 10 ? "0" : "") + std::to_string(i % 60) + ".000Z"},
                          {"isReservationDeal", i % 15 == 14}};
    // These are 19, 39, 59 and so on, which are composites as well, since each of them also ends
    // in 9.
    if (i % 20 == 19)
        p["fixedItems"] = boost::json::array{boost::json::object{{"id", "p1"}, {"productName", "Product 1"}}};
    // The variants go out in the order Small, Medium, Large, which the listing test expects back.
    // Each has its own code, so a search can find one variant without the others.
    if (i == 7) {
        boost::json::array variants;
        for (const char* size : {"Small", "Medium", "Large"})
            variants.push_back(boost::json::object{{"id", std::string("v") + size},
                                                   {"combinedTitle", std::string("Tea (") + size + ")"},
                                                   {"displayName", size},
                                                   {"productCode", std::string("TEA-") + size},
                                                   {"price", 150}});
        p["variations"] = boost::json::object{{"combinedVariants", variants}};
    }
    return boost::json::serialize(p);
}

// Fixture for the editor tests. SetUp installs the paged catalogue and the scripted pop-up,
// editor() builds a controller on them and registers it, and TearDown takes it out of the registry
// again. A test that builds several editors has to remove the previous one itself.
class OptionGroupEditorTest : public ProductFormTest {
protected:
    void SetUp() override
    {
        ProductFormTest::SetUp();
        // Installed after the base SetUp and before an editor is built, because the editor starts
        // loading the catalogue without being asked and would otherwise find no answer.
        backend.onRequest("GET", "/api/v1/products", [](const testsupport::RecordedRequest& r) {
            // The recorded target is only a path and a query, so a dummy host is put in front to
            // make it a full URL that QUrl can take apart.
            const QUrlQuery query(QUrl(QString::fromStdString("http://x" + r.target)).query());
            const int page = query.queryItemValue(QStringLiteral("page")).toInt();
            std::string items;
            // Pages count from 1 and hold 100 products: page 1 gives p0 to p99, page 2 stops at
            // the catalogue's end with p100 to p119.
            for (int i = (page - 1) * 100; i < std::min(120, page * 100); ++i)
                items += (items.empty() ? "" : ",") + catalogueProduct(i);
            // Only page 1 announces a next page. That flag is what makes the editor ask a second
            // time and then stop.
            const std::string meta =
                R"({"pagination":{"page":)" + std::to_string(page) + R"(,"hasNext":)" + (page < 2 ? "true" : "false") + "}}";
            return ScriptedReply::json(200, areatest::envelope("[" + items + "]", meta));
        });
        // A new object for each test, so no scripted answers are left over from the one before.
        // The editor shares it, which lets a test queue answers after the editor exists.
        popups = std::make_shared<ScriptedPopups>();
    }

    // Returns an editor whose rows have already arrived. The product id is passed with blanks
    // around it, so the listing test also shows that it is trimmed before the product being edited
    // is left out of its own catalogue.
    std::shared_ptr<AddUpdateOptionGroupWithItemsWebController> editor(std::optional<OptionGroup> group = std::nullopt)
    {
        auto c = std::make_shared<AddUpdateOptionGroupWithItemsWebController>(
            std::make_shared<RestOptionGroupCatalogue>(), popups, QStringLiteral(" p5 "), std::move(group), business);
        fw::Registry::instance().put(c);
        // Loading is asynchronous, so the event loop has to run until rows appear. EXPECT is used
        // because an ASSERT returns without a value and cannot stand in a function that returns
        // one.
        EXPECT_TRUE(testsupport::waitUntil([&] { return !c->leftPanelProducts.empty(); }));
        return c;
    }

    void TearDown() override
    {
        // Done before the base class takes down what the editor was built on. It also runs after
        // tests that never registered an editor.
        fw::Registry::instance().remove<AddUpdateOptionGroupWithItemsWebController>({}, fw::Registry::RemoveMode::Force);
        ProductFormTest::TearDown();
    }

    // The reference points into the editor's own list, so use it before anything reloads that
    // list.
    const LeftPanelProductRow& rowNamed(AddUpdateOptionGroupWithItemsWebController& c, const QString& name)
    {
        for (const auto& r : c.leftPanelProducts)
            if (r.displayName == name)
                return r;
        // Marks the test as failed but does not stop it, so some row must still be returned. The
        // first one exists because editor() waited for the list to fill.
        ADD_FAILURE() << "no row " << name.toStdString();
        return c.leftPanelProducts.at(0);
    }

    std::shared_ptr<ScriptedPopups> popups;
};

TEST_F(OptionGroupEditorTest, ListsTheCatalogueOneRowPerSimpleProductOrVariant)
{
    auto c = editor();
    const auto pages = backend.requestsTo("GET", "/api/v1/products");
    // Two requests for 120 products: the editor followed hasNext and did not ask for a third page.
    // It must be an ASSERT, as pages[0] is read next.
    ASSERT_EQ(pages.size(), 2u);
    // The commas between the three product types are percent-encoded in the query, hence %2C.
    EXPECT_NE(pages[0].target.find("productType=G%2CCP%2CRM"), std::string::npos) << pages[0].target;
    QStringList names;
    for (const auto& r : c->leftPanelProducts)
        names << r.displayName;
    EXPECT_EQ(names.first(), QStringLiteral("Product 118")); // newest first; 119 is a composite
    EXPECT_TRUE(names.contains(QStringLiteral("Product 7 - Tea (Medium)")));
    // Each name is gone for its own reason: 7 is replaced by its variants, 9 is a composite, 14 a
    // reservation deal, 19 a deal with fixed items, and 5 is the product being edited.
    for (const char* gone : {"Product 7", "Product 9", "Product 14", "Product 19", "Product 5"})
        EXPECT_FALSE(names.contains(QString::fromLatin1(gone))) << gone;
    const int p7 = int(names.indexOf(QStringLiteral("Product 7 - Tea (Small)")));
    // Products run from newest to oldest, but the variants inside a product keep the order the
    // server sent them in.
    EXPECT_EQ(names.mid(p7, 3), QStringList({"Product 7 - Tea (Small)", "Product 7 - Tea (Medium)", "Product 7 - Tea (Large)"}));

    // The queries cover, in turn, part of a variant's title with leading blanks and other letter
    // case, a product's code, a variant's code, and a text that matches nothing.
    const struct {
        const char* query;
        QStringList expected;
    } searches[] = {
        {"  TEA (l", {"Product 7 - Tea (Large)"}},
        {"c-1013", {"Product 13"}},
        {"tea-medium", {"Product 7 - Tea (Medium)"}},
        {"no such thing", {}},
    };
    for (const auto& s : searches) {
        SCOPED_TRACE(s.query);
        c->onLeftPanelSearchChanged(QString::fromLatin1(s.query));
        QStringList found;
        // Searching does not shorten leftPanelProducts. The rows all stay and isShownInLeftPanel
        // decides for each, so the test has to filter them itself.
        for (const LeftPanelProductRow& r : c->leftPanelProducts)
            if (c->isShownInLeftPanel(r))
                found << r.displayName;
        EXPECT_EQ(found, s.expected);
    }
    c->onLeftPanelSearchChanged(QStringLiteral("   "));
    EXPECT_TRUE(std::all_of(c->leftPanelProducts.begin(), c->leftPanelProducts.end(), [&](const LeftPanelProductRow& r) {
        return c->isShownInLeftPanel(r);
    })) << "a blank search hides nothing";
}

TEST_F(OptionGroupEditorTest, PickedProductsBecomeItemsWithTheirOwnIds)
{
    auto c = editor();
    const auto& rm = rowNamed(*c, QStringLiteral("Product 3"));
    // Product 3 costs 0, so the item proposed to the pop-up is already marked free, and it takes
    // over the product's type as its inventory type.
    const OptionItem proposed = AddUpdateOptionGroupWithItemsWebController::proposedItem(rm);
    EXPECT_TRUE(proposed.isFree);
    EXPECT_EQ(proposed.inventoryType, QStringLiteral("RM"));

    // What the pop-up answers for a picked row, followed by what the stored item must hold. A
    // variant's productId joins the product's id and its own with an underscore, as in p7_vSmall,
    // and its inventoryType is "variation" instead of the product's type.
    struct Row {
        const char* rowName;
        OptionItemPopupValue value;
        int64_t price;
        bool isFree;
        const char* productId;
        const char* inventoryType;
    } rows[] = {
        {"Product 7 - Tea (Small)", answer("Small tea", 150), 150, false, "p7_vSmall", "variation"},
        {"Product 12", answer("Sauce", 0), 0, true, "p12", "G"},
        {"Product 12", answer("Sauce again", 150, true), 150, true, "p12", "G"},
    };
    for (const Row& r : rows) {
        // The answer must be queued before the pop-up opens, since open takes it from the front
        // during the call.
        popups->answers.push_back(r.value);
        // A row without an index adds an item; further down, an index without a row edits the item
        // at that place.
        await(c->openOptionItemCenterPopup(rowNamed(*c, QString::fromLatin1(r.rowName)), std::nullopt));
    }
    ASSERT_EQ(c->optionItems.size(), std::size(rows));
    QSet<QString> ids;
    for (size_t i = 0; i < std::size(rows); ++i) {
        SCOPED_TRACE(rows[i].value.name.toStdString());
        const OptionItem& item = c->optionItems.at(i).item;
        EXPECT_EQ(item.price, rows[i].price);
        EXPECT_EQ(item.isFree, rows[i].isFree);
        EXPECT_EQ(item.productId, QString::fromLatin1(rows[i].productId));
        EXPECT_EQ(item.inventoryType, QString::fromLatin1(rows[i].inventoryType));
        EXPECT_EQ(item.orderIndex, int64_t(i));
        ids.insert(item.id);
    }
    EXPECT_EQ(ids.size(), 3); // the product picked twice has two options, not one id twice

    // An explicit "not free" at price 0 stays, through the pop-up and through Save.
    popups->answers.push_back(answer("Sauce", 0, false));
    // The same item became free when it was first answered with price 0 and no flag. Now the flag
    // is given, and the price no longer decides.
    await(c->openOptionItemCenterPopup(std::nullopt, 1));
    EXPECT_FALSE(c->optionItems.at(1).item.isFree);

    // Removing the middle one of three items must close the gap: the item that was at 2 moves to
    // 1, and both its orderIndex and its row index follow. A stale index would make the next edit
    // or delete hit the wrong item.
    await(c->deleteOptionItem(1));
    ASSERT_EQ(c->optionItems.size(), 2u);
    EXPECT_EQ(c->optionItems.at(1).item.orderIndex, 1);
    EXPECT_EQ(c->optionItems.at(1).index, 1);
    EXPECT_EQ(c->optionItems.at(1).item.displayName, QStringLiteral("Sauce again"));
}

// Save checks the fields and the items only: a minimum above the maximum or above the available
// items is kept as typed, as the editor has no rule comparing them.
TEST_F(OptionGroupEditorTest, SaveChecksFieldsAndItemsButNotTheLimitsAgainstEachOther)
{
    // The group carries values that a save could easily lose: it is hidden, has orderIndex 3, and
    // holds an option at price 0 that is not free. The rows that save start from this group, so
    // the loop can check these values once for all of them.
    OptionGroup hidden = group("g1", "Toppings", {option("o1", "Cheese", 50), option("o2", "Olives", 0)});
    hidden.isVisible = false;
    hidden.options[1].isFree = false; // price 0 but charged nothing and not "free"
    hidden.orderIndex = 3;
    struct Row {
        const char* name;
        std::optional<OptionGroup> group;
        // Applied to a freshly opened editor just before Save, as the user's changes would be.
        std::function<void(AddUpdateOptionGroupWithItemsWebController&)> edit;
        bool saved;
        QStringList toasts;
        const char* fieldError; // the field marked: "desc", "min" or none
        // The defaults fit the rows that type a minimum of 2 and leave the maximum at 0; only the
        // row with 5 and 2 overrides them.
        int64_t savedMin = 2;   // for a multiple group
        int64_t savedMax = 0;
    } rows[] = {
        {"new_group_without_items",
         std::nullopt,
         [](auto& c) {
             // Title and description are both filled in, so the missing item is the only thing
             // left to refuse.
             c.groupFields->titleField.text.set(QStringLiteral("Sauces"));
             c.groupFields->descField.text.set(QStringLiteral("Pick"));
         },
         false,
         {QStringLiteral("Please add at least one option item")},
         nullptr},
        {"blank_description_marks_the_field",
         hidden,
         [](auto& c) { c.groupFields->descField.text.set(QStringLiteral(" ")); },
         false,
         {},
         "desc"},
        {"multiple_with_empty_minimum",
         hidden,
         [](auto& c) {
             // The type has to be switched first: the limits are checked only for a multiple
             // group, and a blank minimum in a single one would pass.
             c.updateSelectionType(QStringLiteral("multiple"));
             c.groupFields->minSelField.text.set({});
         },
         false,
         {},
         "min"},
        {"minimum_above_maximum_is_kept",
         hidden,
         [](auto& c) {
             c.updateSelectionType(QStringLiteral("multiple"));
             c.groupFields->minSelField.text.set(QStringLiteral("5"));
             c.groupFields->maxSelField.text.set(QStringLiteral("2"));
         },
         true,
         {},
         nullptr,
         5,
         2},
        {"minimum_above_the_available_items_is_kept",
         hidden,
         [](auto& c) {
             c.updateSelectionType(QStringLiteral("multiple"));
             c.groupFields->minSelField.text.set(QStringLiteral("2"));
             c.groupFields->maxSelField.text.set(QStringLiteral("0"));
             // The name and price are given again unchanged, so the only difference is that Cheese
             // is unavailable. One available option is left against a minimum of 2, and Save still
             // accepts it.
             c.updateOptionItem(0, [] {
                 OptionItemPopupValue v = answer("Cheese", 50);
                 v.isAvailable = false;
                 return v;
             }());
         },
         true,
         {},
         nullptr},
        {"minimum_two_of_two_unlimited",
         hidden,
         [](auto& c) {
             c.updateSelectionType(QStringLiteral("multiple"));
             c.groupFields->minSelField.text.set(QStringLiteral("2"));
         },
         true,
         {},
         nullptr},
        {"single_ignores_the_limits",
         hidden,
         [](auto& c) { c.groupFields->minSelField.text.set(QStringLiteral("9")); },
         true,
         {},
         nullptr},
        {"item_with_unset_price",
         hidden,
         [](auto& c) { c.optionItems.at(0).itemPriceField->text.set({}); },
         false,
         {QStringLiteral("Please input and then proceed")},
         nullptr},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Toasts collect across rows, so without this a row would also see the messages of the
        // rows before it.
        toasts.clear();
        // The editor of the previous row is still registered and must go before editor() puts the
        // next one in its place.
        fw::Registry::instance().remove<AddUpdateOptionGroupWithItemsWebController>({}, fw::Registry::RemoveMode::Force);
        auto c = editor(row.group);
        row.edit(*c);
        EXPECT_EQ(c->validateAndSave(), row.saved);
        EXPECT_EQ(errorToasts(), row.toasts);
        const QString desc = c->groupFields->descField.error.value();
        const QString min = c->groupFields->minSelField.error.value();
        // Checked in both directions: the named field must show an error and the other must not.
        // With no field named, the null test ends the expression before the pointer is turned into
        // a string.
        EXPECT_EQ(!desc.isEmpty(), row.fieldError && QLatin1String(row.fieldError) == QLatin1String("desc"));
        EXPECT_EQ(!min.isEmpty(), row.fieldError && QLatin1String(row.fieldError) == QLatin1String("min"));
        // A refused save has no result to compare, so the remaining checks are for saved rows
        // only.
        if (!row.saved)
            continue;
        const OptionGroup g = c->getOptionGroup();
        EXPECT_EQ(g.id, QStringLiteral("g1"));
        EXPECT_FALSE(g.isVisible); // a hidden group stays hidden
        EXPECT_EQ(g.orderIndex, 3);
        EXPECT_FALSE(g.options[1].isFree);
        // A single group stores 0 for both limits whatever the fields say: the 9 typed as minimum
        // in one row comes back as 0.
        const bool single = g.selectionType == QLatin1String("single");
        EXPECT_EQ(g.minSelection, single ? 0 : row.savedMin);
        EXPECT_EQ(g.maxSelection, single ? 0 : row.savedMax);
    }
}

// A price typed into an item's row decides whether it is charged: above 0 it is, whatever made it
// free before (a sauce free at 0 and then priced was once sold for nothing); 0 makes it free; a
// price left as it was keeps the flag it had.
TEST_F(OptionGroupEditorTest, APriceTypedInTheRowChargesTheOption)
{
    // The starting price and flag, the text typed, and the price and flag expected after Save. The
    // two rows at 150 differ only in whether the typed price is a new one.
    const struct {
        const char* name;
        int64_t price;
        bool free;
        const char* typed;
        int64_t savedPrice;
        bool savedFree;
    } rows[] = {
        {"free at 0, priced", 0, true, "50", 50, false},
        {"given away at 150, re-priced", 150, true, "120", 120, false},
        {"given away at 150, price kept", 150, true, "150", 150, true},
        {"charged at 40, made 0", 40, false, "0", 0, true},
        {"charged at 40, price kept", 40, false, "40", 40, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        fw::Registry::instance().remove<AddUpdateOptionGroupWithItemsWebController>({}, fw::Registry::RemoveMode::Force);
        OptionGroup sauces = group("g1", "Sauces", {option("o1", "Garlic", row.price)});
        // Set by hand after building the option, because some rows need a flag that the price
        // alone would not give, such as free at 150.
        sauces.options[0].isFree = row.free;
        auto c = editor(sauces);
        // Uses input, as typing does, even when the text equals the present price. Typing "150"
        // over 150 must count as no change, so the option stays free, while "120" turns the flag
        // off.
        c->optionItems.at(0).itemPriceField->input(QString::fromLatin1(row.typed));
        // A refusal stops the test here and prints the toasts, which give the reason.
        ASSERT_TRUE(c->validateAndSave()) << errorToasts().join(QLatin1Char('|')).toStdString();
        const OptionGroup g = c->getOptionGroup();
        EXPECT_EQ(g.options[0].price, row.savedPrice);
        EXPECT_EQ(g.options[0].isFree, row.savedFree);
    }
}

// Prices and quantities are whole 64-bit numbers; one past the largest, or one with letters, is
// kept as typed and refused (it was once cut back to the text before it), and changes nothing.
TEST_F(OptionGroupEditorTest, AmountFieldsRefuseAValuePastTheLargest)
{
    auto c = editor(group("g1", "Toppings", {option("o1", "Cheese", 50)}));
    // The same field is used through every refusal, so the test also shows that a refused save
    // leaves the row and its field in place.
    auto& price = *c->optionItems.at(0).itemPriceField;
    EXPECT_EQ(price.input(QStringLiteral("112233445555")), QStringLiteral("112233445555"));
    for (const char* refused : {"1122334455556", "12a"}) {
        SCOPED_TRACE(refused);
        // input returns the text the field now holds; getting the same text back shows that
        // nothing was cut off.
        EXPECT_EQ(price.input(QString::fromLatin1(refused)), QString::fromLatin1(refused));
        EXPECT_FALSE(c->validateAndSave());
        EXPECT_FALSE(price.error.value().isEmpty());
        // The item keeps its last good price while the field shows the refused text, so the two
        // differ until a valid amount is saved.
        EXPECT_EQ(c->optionItems.at(0).item.price, 50);
    }
    // A refusal must not stick: once the text is valid again, the same editor saves.
    price.input(QStringLiteral("112233445555"));
    ASSERT_TRUE(c->validateAndSave());
    EXPECT_EQ(c->getOptionGroup().options[0].price, 112233445555);
}

// An item's price and quantity and the group's minimum are kept as typed: "12.50" was once
// stripped to a price of 1250 and "2.5" to 25. What cannot be read is refused under its field and
// the group is not saved. The minimum takes digits alone as it is typed, so a point or a sign never
// gets in and the empty field is refused.
TEST_F(OptionGroupEditorTest, PricesQuantitiesAndSelectionsAreSavedAsTypedOrRefused)
{
    // Prices and quantities are refused in different words, so a field wired to the wrong check
    // shows up by its message.
    const QString whole = QStringLiteral("Enter a whole amount, without decimals");
    const QString wholeCount = QStringLiteral("Enter a whole quantity, without decimals");
    enum Which { Price, Quantity, Minimum };
    const struct {
        Which which;
        const char* typed;
        // The value -1 can mark a refusal because negative input is itself refused and never
        // becomes a saved value.
        int64_t saved; // -1: refused
        QString refusal;
        const char* kept = nullptr; // what the field holds once typed; null: as typed
    } rows[] = {
        {Price, "12", 12, {}},
        {Price, "12.50", -1, whole},
        {Price, "2.5", -1, whole},
        {Price, "-5", -1, QStringLiteral("Amount cannot be negative")},
        {Price, "1e3", -1, QStringLiteral("Enter a number in digits, such as 1250")},
        {Price, "1,250", 1250, {}},
        {Price, " ", -1, QStringLiteral("This field is required")},
        {Quantity, "3", 3, {}},
        {Quantity, "2.5", -1, wholeCount},
        {Quantity, "-5", -1, QStringLiteral("Quantity cannot be negative")},
        {Quantity, "1e3", -1, QStringLiteral("Enter a quantity in digits, such as 2 or 1.5")},
        {Quantity, "1,250", 1250, {}},
        {Minimum, "1", 1, {}},
        {Minimum, "1.5", -1, QStringLiteral("This field is required"), ""},
        {Minimum, "-1", -1, QStringLiteral("This field is required"), ""},
        {Minimum, "1122334455556", 0, {}, "0"}, // past the largest: the field keeps what it held
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.typed);
        fw::Registry::instance().remove<AddUpdateOptionGroupWithItemsWebController>({}, fw::Registry::RemoveMode::Force);
        auto c = editor(group("g1", "Toppings", {option("o1", "Cheese", 50), option("o2", "Olives", 30)}));
        // Needed for the minimum rows: a single group would save 0 and never look at the field.
        c->updateSelectionType(QStringLiteral("multiple"));
        // Gives the minimum a known content. The last row relies on it: the oversized number is
        // turned away as it is typed, the field still holds "0", and the group saves with 0.
        c->groupFields->minSelField.text.set(QStringLiteral("0"));
        c->groupFields->maxSelField.text.set(QStringLiteral("0"));
        fw::FormField& field = row.which == Price ? *c->optionItems.at(0).itemPriceField
            : row.which == Quantity               ? *c->optionItems.at(0).itemQuantityField
                                                  : c->groupFields->minSelField;
        // Price and quantity hold even unreadable text exactly as typed, and the complaint comes
        // only at Save. The minimum filters while typing, so its rows state separately what is
        // left.
        EXPECT_EQ(field.input(QString::fromLatin1(row.typed)), QString::fromLatin1(row.kept ? row.kept : row.typed));
        const bool saved = c->validateAndSave();
        // Rows that save have no refusal text, so this also checks that an accepted value leaves
        // no error under its field.
        EXPECT_EQ(field.error.value(), row.refusal);
        EXPECT_EQ(saved, row.saved >= 0);
        if (!saved)
            continue;
        const OptionGroup g = c->getOptionGroup();
        const int64_t value = row.which == Price ? g.options[0].price
            : row.which == Quantity              ? g.options[0].quantity
                                                 : g.minSelection;
        // Compares the number and not the text: "1,250" is accepted with its comma and must be
        // stored as 1250.
        EXPECT_EQ(value, row.saved);
    }
}

// The form hands the editor copies: a cancelled editor leaves its groups as they were, a saved
// one replaces the group at its index.
TEST_F(OptionGroupEditorTest, TheFormChangesOnlyWhenTheEditorSaves)
{
    auto form = filledForm();
    // With -1 as the first argument the group goes to productOptionGroups, and without an index it
    // is added; the 0 passed to the pop-up below picks that same group for editing.
    form->mergeOptionGroup(-1, std::nullopt, group("g1", "Toppings", {option("o1", "Cheese", 50)}));
    // No answer stands for an editor closed without saving.
    env->editorAnswer.reset();
    await(form->openOptionGroupPopup(-1, 0));
    ASSERT_EQ(form->productOptionGroups.size(), 1u);
    EXPECT_EQ(form->productOptionGroups.at(0).options.size(), 1u);
    env->editorAnswer = group("g1", "Toppings", {option("o1", "Cheese", 60), option("o2", "Corn", 20)});
    await(form->openOptionGroupPopup(-1, 0));
    // Still one group: the saved one took the old one's place and was not added beside it.
    ASSERT_EQ(form->productOptionGroups.size(), 1u);
    EXPECT_EQ(form->productOptionGroups.at(0).options.size(), 2u);
    EXPECT_EQ(form->productOptionGroups.at(0).orderIndex, 0);
    // Deletes by id, and the id is matched despite the blanks around it.
    form->deleteOptionGroupDirectly(-1, QStringLiteral(" g1 "));
    EXPECT_TRUE(form->productOptionGroups.empty());
    // Removing the last group also switches off the flag that says there are options.
    EXPECT_FALSE(form->cbDoesVariationHaveOptions.value());
}

// A catalogue row's second line carries the price only where there is one: a variant's own, else
// the product's; a free or unpriced row shows no price line at all.
TEST(OptionGroupCatalogueRow, ThePriceLineShowsOnlyAPriceAboveZero)
{
    Product burger = Product::empty();
    burger.productName = QStringLiteral("Burger");
    CombinedVariant large;
    // A variant at 0 is still the one that counts: the row for a product at 900 must show no
    // price, not fall back to 900.
    large.price = 0;
    CombinedVariant small;
    small.price = 450;
    const struct {
        const char* name;
        int64_t productPrice;
        std::optional<CombinedVariant> variant;
        // No value means that the line is left out altogether, which is not the same as a line
        // with empty text.
        std::optional<QString> line;
    } rows[] = {
        {"a priced product", 60, std::nullopt, QStringLiteral("PKR 60")},
        {"a product at 0", 0, std::nullopt, std::nullopt},
        {"an unpriced product", -1, std::nullopt, std::nullopt},
        {"a variant at 0 of a priced product", 900, large, std::nullopt},
        {"a priced variant of a product at 0", 0, small, QStringLiteral("PKR 450")},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // A fresh copy for each row, so one row's price does not carry over into the next.
        Product p = burger;
        p.sellingPrice = row.productPrice;
        EXPECT_EQ(LeftPanelProductRow::make(p, row.variant).priceLine(), row.line);
    }
}

} // namespace
