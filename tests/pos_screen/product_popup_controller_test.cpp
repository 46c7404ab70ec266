// The product pop-up's controller against the real catalogue controller and sale: what the
// cashier may add (variation, options within their minimum and maximum, quantity, stock counted
// over the sale's lines, the time-deal window on the virtual clock, the edit right) and the line
// that lands in the sale with its unit price with options.
#include "pos_core/pos_catalogue_test_support.h"
#include "app/core/utils/business_date_time.h"
#include "pos_screen/product_popup_fixtures.h"

#include "app/core/utils/pos_line_readers.h"
#include "app/core/utils/pos_order_payload_builder.h"
#include "app/modules/pos/shared/controllers/product_detail_pos_mob_controller.h"
#include "data/local/pos/pos_catalog_store.h"
#include "framework/translations.h"
#include "l10n/english.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>

namespace product_popup_controller_test {

using namespace popup_fixtures;
using poscatalogue_test::CatalogueBench;
using Popup = ProductDetailPosMobController;

// How the edit right is answered. show() turns the value into two callbacks, the permission check
// and the text for a refusal, so the last two values differ only in whether a text comes with the
// refusal.
enum class Right { granted, refusedWithText, refusedWithoutText };

// Fixture for the tests that sell through the till's controller. A test calls show() to open a
// pop-up, drives it as a cashier would, and then reads toasts, closes and the lines of the sale.
class PopupBench : public CatalogueBench {
public:
    void SetUp() override
    {
        CatalogueBench::SetUp();
        // The refusals read their texts from the English table.
        fw::Translations::instance().clear();
        l10n::installTranslations();
        open();
        // A Tuesday at 10:00 on the business's clock, outside the lunch window; rows move it when they need noon.
        clock->setNow(QDateTime(QDate(2026, 3, 3), QTime(10, 0), BusinessDateTime::defaultBusinessZone()).toUTC());
    }
    void TearDown() override
    {
        // The pointer is still null when a test stops at an assertion before opening its pop-up.
        // The pop-up goes before the base fixture is torn down, because it was built on that
        // fixture's controller.
        if (popup)
            popup->close();
        popup.reset();
        fw::Translations::instance().clear();
        CatalogueBench::TearDown();
    }

    // Opens a pop-up the way the till does and hands back a reference to the object in popup. The
    // next show() replaces that object, so a reference from an earlier call must not be used after
    // it.
    Popup& show(std::vector<Product> products, std::optional<Product> edit = std::nullopt, Right right = Right::granted)
    {
        Popup::Options options;
        // With the content deferred, the explicit initPopupContent() below fills the pop-up, after
        // start() and with the close watcher already in place.
        options.deferPopupContentInit = true;
        options.hasTaskPermission = [right](const QString& task) {
            // Any task other than editing the cart is refused, so a pop-up that asked for a
            // different right would fail these tests even with Right::granted.
            return task == Popup::kEditCartTask && right == Right::granted;
        };
        options.taskErrorMessage = [right](const QString&) -> std::optional<QString> {
            if (right == Right::refusedWithText)
                return QStringLiteral("You are not allowed to edit cart.");
            return std::nullopt;
        };
        popup = std::make_shared<Popup>(controller, std::move(edit), std::move(products), std::move(options));
        // Only a true value counts as a close. The subscription is made before start(), so a close
        // requested during opening would be counted too.
        watches += popup->closeRequested.subscribe([this](bool close) { closes += close ? 1 : 0; });
        popup->start();
        popup->initPopupContent();
        return *popup;
    }

    // The sale's line of that product, a line with options before the plain one; null when
    // there is none.
    static const Product* lineOf(const QString& canonicalId)
    {
        const Product* plain = nullptr;
        for (const auto& [id, line] : sale()->selectedProducts) {
            // Skips lines of other products and lines whose quantity has fallen below one. The
            // comparison drops the options part of the id, so a burger with extras still counts as
            // "burger".
            if (pos_line_id::canonicalId(id) != canonicalId || line.selectedQuantity.value() < 1)
                continue;
            // An id that differs from its canonical form belongs to a line with options, and that
            // one wins at once. With two plain burgers and one with extras in the sale, the caller
            // gets the line of one unit. The pointer refers to the sale's own line, so it is to be
            // read before the sale changes again.
            if (id != canonicalId)
                return &line;
            plain = &line;
        }
        return plain;
    }

    // Covers the whole sale and not just the pop-up's line: three plain burgers put in beforehand
    // already give 1500.
    static int64_t saleSubtotal() { return sale()->currentOrder.value().cart.productsTotalAmount; }

    std::shared_ptr<Popup> popup;
    // Runs on over all pop-ups opened within one test; show() does not set it back to zero.
    int closes = 0;
    // Keeps the close subscriptions of the opened pop-ups together for the life of the fixture.
    fw::SubscriptionBag watches;
};

// ---- what may be added, and what lands in the sale -------------------------------------------

struct Tap {
    const char* group;
    const char* option;
};

// One row of the table below. The rows are filled by position, so a field that is added or moved
// here has to be added or moved in every row.
struct AddRow {
    const char* name;
    const char* product; // "burger", "tea" or "lunch"
    int variation;       // -1: none chosen
    std::vector<Tap> taps;
    // Clicks on plus, made after the variation and the options are chosen. The pop-up starts at
    // one unit, so one click asks for two.
    int plusClicks;
    bool enforceStock;
    // Handed to the burger fixture alone; the tea and lunch rows take their stock from their own
    // fixtures, whatever stands here.
    int64_t stock;           // the burger's stock
    int64_t plainLineBefore; // units of a plain line of the product already in the sale
    int noonOffsetMinutes;   // minutes after 12:00 on the business's clock; -120 is 10:00, outside the lunch window
    Right right;
    QStringList toasts;    // every error toast, in order
    const char* addedLine; // canonical id of the line the pop-up adds; empty: nothing added
    int64_t unitPrice;     // of the added line, by the sale's price rule
    int64_t addedQuantity; // units on the added line
    int64_t subtotal;      // the sale's subtotal afterwards
};

// GoogleTest prints the parameter with this operator when a row fails; without it the message
// would show the raw bytes of the struct.
std::ostream& operator<<(std::ostream& out, const AddRow& row)
{
    return out << row.name;
}

// Joins the bench with a table row, so each row runs as a test of its own with a fresh SetUp and
// TearDown.
class PopupAdds : public PopupBench, public testing::WithParamInterface<AddRow> {};

// Arranges stock rule, clock and earlier lines first, then opens the pop-up, makes the row's
// choices and clicks next once. A refusal has to leave the pop-up open and the sale as it was
// before; an accepted add has to close it exactly once.
TEST_P(PopupAdds, RefusesWithThePartsMessageOrAddsTheLineAtItsPriceWithOptions)
{
    const AddRow& row = GetParam();
    enforceStock();
    // Set after enforceStock(), so the row has the last word on whether the stock is checked.
    session->business->checkAndUpdateInventory = row.enforceStock;
    // The offset is in minutes and addSecs() takes seconds. An offset of -1 gives 11:59, 30 gives
    // 12:30 and 121 gives 14:01; the lunch deal is sold at the second of these and refused at the
    // other two.
    clock->setNow(QDateTime(QDate(2026, 3, 3), QTime(12, 0), BusinessDateTime::defaultBusinessZone())
                      .addSecs(row.noonOffsetMinutes * 60)
                      .toUTC());
    std::vector<Product> products;
    const QString which = QString::fromLatin1(row.product);
    if (which == QLatin1String("burger"))
        products = {burger(row.stock)};
    else if (which == QLatin1String("tea"))
        products = teaVariations();
    else
        products = {lunchDeal()};
    // The earlier line is put in through the controller before the pop-up opens, so the sale
    // already holds its units when the pop-up counts stock. It carries no chosen options and stays
    // apart from the line with extras.
    if (row.plainLineBefore > 0) {
        Product plain = products.front();
        plain.selectedQuantity.set(row.plainLineBefore);
        controller->putConfiguredLine(plain);
    }
    Popup& c = show(products, std::nullopt, row.right);
    // Choosing a variation resets the options to their defaults, so it has to come before the taps
    // or they would be lost.
    if (row.variation >= 0)
        c.handleVariationSelection(row.variation);
    for (const Tap& tap : row.taps)
        c.toggleOptionSelection(QString::fromLatin1(tap.group), QString::fromLatin1(tap.option));
    // Clicks come last because the stock they are judged by depends on the chosen variation. For
    // the large tea with a stock of 5, five clicks from one unit would reach six: the fifth is
    // refused with a toast and the quantity stays at 5, which makes 5 × 150 = 750.
    for (int i = 0; i < row.plusClicks; ++i)
        c.handlePlusClick();

    const bool added = c.handleNextClick();

    // Compares the whole list, so an extra toast fails the row just as a missing one does.
    EXPECT_EQ(toasts, row.toasts);
    EXPECT_EQ(added, *row.addedLine != '\0');
    EXPECT_EQ(closes, added ? 1 : 0);
    if (added) {
        const Product* line = lineOf(QString::fromLatin1(row.addedLine));
        // Stops the row here when the line is missing, since the checks below dereference the
        // pointer.
        ASSERT_NE(line, nullptr);
        EXPECT_EQ(line->selectedQuantity.value(), row.addedQuantity);
        // Both figures are for one unit with its options and do not grow with the quantity: two
        // burgers at 710 give 710 here and 1420 in the subtotal. Asking the line and the pop-up
        // separately shows that the two agree.
        EXPECT_EQ(pos_lines::unitPriceWithOptions(*line), row.unitPrice);
        EXPECT_EQ(c.getTotalPriceWithOptions(), row.unitPrice);
    }
    // Checked for refused adds as well. When the extra burger is refused for stock, the three
    // plain ones must still stand at 3 × 500 = 1500.
    EXPECT_EQ(saleSubtotal(), row.subtotal);
}

const QString kExtrasShort0 = QStringLiteral("Extras: select at least 2 items (0 of 2 selected)");
const QString kExtrasShort1 = QStringLiteral("Extras: select at least 2 items (1 of 2 selected)");

// The burger costs 500, and an egg adds 60 to the cheese's 50, so cheese and egg make 610. With
// two plain burgers before it the subtotal is 2 × 500 + 610 = 1610. With three before it and two
// units added it is 3 × 500 + 2 × 610 = 2720. Cheese, bacon and egg together make 500 + 50 + 160 +
// 60 = 770.
INSTANTIATE_TEST_SUITE_P(
    Table, PopupAdds,
    testing::Values(
        // Options: the required extras (2 to 3), the default ketchup, free and counted options.
        AddRow{"ExtrasMissing", "burger", -1, {}, 0, false, 20, 0, 0, Right::granted, {kExtrasShort0}, "", 0, 0, 0},
        AddRow{"ExtrasOneOfTwo",
               "burger",
               -1,
               {{"g-extras", "cheese"}},
               0,
               false,
               20,
               0,
               0,
               Right::granted,
               {kExtrasShort1},
               "",
               0,
               0,
               0},
        // 500 + cheese 50 + bacon 80 × 2 (ketchup costs nothing), two units.
        AddRow{"CheeseAndDoubleBaconTwice",
               "burger",
               -1,
               {{"g-extras", "cheese"}, {"g-extras", "bacon"}},
               1,
               false,
               20,
               0,
               0,
               Right::granted,
               {},
               "burger",
               710,
               2,
               1420},
        // Mayo replaces ketchup (+30); onion rings are free although priced.
        AddRow{"MayoCheeseFreeOnion",
               "burger",
               -1,
               {{"g-sauce", "mayo"}, {"g-extras", "cheese"}, {"g-extras", "onion"}},
               0,
               false,
               20,
               0,
               0,
               Right::granted,
               {},
               "burger",
               580,
               1,
               580},
        // A fourth extra is refused at the maximum; the three taken are sold.
        AddRow{"FourthExtraRefusedAtMaximum",
               "burger",
               -1,
               {{"g-extras", "cheese"}, {"g-extras", "bacon"}, {"g-extras", "egg"}, {"g-extras", "onion"}},
               0,
               false,
               20,
               0,
               0,
               Right::granted,
               {QStringLiteral("Extras: maximum 3 items allowed (3 of 3 selected)")},
               "burger",
               770,
               1,
               770},
        // Variations: one must be chosen; the chosen one's price and stock count.
        AddRow{"NoVariationChosen",
               "tea",
               -1,
               {},
               0,
               true,
               0,
               0,
               0,
               Right::granted,
               {QStringLiteral("Please select variation and then proceed")},
               "",
               0,
               0,
               0},
        AddRow{"ChosenVariationOutOfStock",
               "tea",
               0,
               {},
               0,
               true,
               0,
               0,
               0,
               Right::granted,
               {QStringLiteral("Tea is out of stock.")},
               "",
               0,
               0,
               0},
        // Small has no stock, large 5: plus on the large one is judged by the large one's stock.
        AddRow{"SecondVariationPlusJudgedByItsOwnStock",
               "tea",
               1,
               {{"g-sweet", "honey"}},
               1,
               true,
               0,
               0,
               0,
               Right::granted,
               {},
               "tea_large",
               175,
               2,
               350},
        AddRow{"SecondVariationBeyondItsStock",
               "tea",
               1,
               {},
               5,
               true,
               0,
               0,
               0,
               Right::granted,
               {QStringLiteral("Only 5 in stock for Tea.")},
               "tea_large",
               150,
               5,
               750},
        // Stock belongs to the product: the plain line's units count against the options line.
        AddRow{"StockCountsThePlainLine",
               "burger",
               -1,
               {{"g-extras", "cheese"}, {"g-extras", "egg"}},
               0,
               true,
               3,
               3,
               0,
               Right::granted,
               {QStringLiteral("Only 3 in stock for Burger.")},
               "",
               0,
               0,
               1500},
        AddRow{"PlusCountsThePlainLine",
               "burger",
               -1,
               {{"g-extras", "cheese"}, {"g-extras", "egg"}},
               1,
               true,
               3,
               2,
               0,
               Right::granted,
               {QStringLiteral("Only 3 in stock for Burger.")},
               "burger",
               610,
               1,
               1610},
        AddRow{"StockNotEnforced",
               "burger",
               -1,
               {{"g-extras", "cheese"}, {"g-extras", "egg"}},
               1,
               false,
               3,
               3,
               0,
               Right::granted,
               {},
               "burger",
               610,
               2,
               2720},
        // Time deals: the window is checked on the clock when the line is added.
        AddRow{"LunchBeforeItsWindow",
               "lunch",
               -1,
               {{"g-side", "fries"}},
               0,
               false,
               20,
               0,
               -1,
               Right::granted,
               {PointOfSaleSelectItemsListingBaseController::kTimeDealClosedText},
               "",
               0,
               0,
               0},
        AddRow{"LunchInItsWindow",
               "lunch",
               -1,
               {{"g-side", "fries"}},
               0,
               false,
               20,
               0,
               30,
               Right::granted,
               {},
               "lunch",
               1020,
               1,
               1020},
        AddRow{"LunchAfterItsWindow",
               "lunch",
               -1,
               {},
               0,
               false,
               20,
               0,
               121,
               Right::granted,
               {PointOfSaleSelectItemsListingBaseController::kTimeDealClosedText},
               "",
               0,
               0,
               0},
        // The edit right comes first, with the task's own text when it has one.
        AddRow{"NoEditRightWithText",
               "burger",
               -1,
               {{"g-extras", "cheese"}, {"g-extras", "egg"}},
               0,
               false,
               20,
               0,
               0,
               Right::refusedWithText,
               {QStringLiteral("You are not allowed to edit cart.")},
               "",
               0,
               0,
               0},
        AddRow{"NoEditRightWithoutText",
               "burger",
               -1,
               {},
               0,
               false,
               20,
               0,
               0,
               Right::refusedWithoutText,
               {QStringLiteral("Operation not allowed")},
               "",
               0,
               0,
               0}),
    [](const testing::TestParamInfo<AddRow>& info) { return std::string(info.param.name); });

// ---- the rules of one option group ---------------------------------------------------------

struct GroupRow {
    // The first fields describe the group and how many options get chosen; needed and the fields
    // after it are the answers expected from the pop-up. Rows are filled by position, and the name
    // becomes part of the test's name, so it must be unique and hold no spaces.
    const char* name;
    const char* type;
    bool required;
    int64_t min;
    // Zero stands for no upper limit: two options chosen in a group with a maximum of 0 are not at
    // the maximum.
    int64_t max;
    // At most 3, because the test has just three taps to make.
    int chosen;
    // The larger of the group's minimum and, for a required group, one. A group of type single
    // ignores its minimum, so a required single group with a minimum of 2 still needs only one.
    int64_t needed;
    // The number the progress pill counts towards: the maximum when it is above one, otherwise the
    // minimum when that is above one, otherwise 0. So 1 to 3 gives 3, at least 2 without a maximum
    // gives 2, and exactly one gives 0.
    int64_t cap;
    bool atMax;
    // Tells whether the chosen count reaches needed. It is separate from blocksAdd, because a
    // group can be unmet and still let the line be added.
    bool met;
    bool blocksAdd;
};

std::ostream& operator<<(std::ostream& out, const GroupRow& row)
{
    return out << row.name;
}

class PopupGroupRules : public PopupBench, public testing::WithParamInterface<GroupRow> {};

// Builds a product with this one group, so the pop-up's answer about all required options speaks
// of this group alone.
TEST_P(PopupGroupRules, NeededCapMaximumAndWhetherItBlocksTheAdd)
{
    const GroupRow& row = GetParam();
    Product p = base("p", "Wrap", 300, 10);
    p.optionGroups = {group("g", "Fillings", row.type, row.required, row.min, row.max,
                            {option("a", "A", 1), option("b", "B", 1), option("c", "C", 1), option("d", "D", 1)})};
    Popup& c = show({p});
    // The count is read before each tap, so a row with nothing chosen makes no tap at all. The
    // options a, b and c are taken in order until the row's number is reached, and d is left over.
    for (const char* id : {"a", "b", "c"}) {
        if (c.selectedCountForGroup(p.optionGroups.front()) >= row.chosen)
            break;
        c.toggleOptionSelection(QStringLiteral("g"), QString::fromLatin1(id));
    }
    const OptionGroup& g = c.shownOptionGroups.value().front();
    // The expectations below hold only for this count, so the row stops here if the pop-up took
    // more or fewer taps than planned.
    ASSERT_EQ(c.selectedCountForGroup(g), row.chosen);
    EXPECT_EQ(Popup::requiredMinSelection(g), row.needed);
    EXPECT_EQ(Popup::selectionProgressCap(g), row.cap);
    // The pill is for groups where more than one choice is counted; in every row the cap is either
    // 0 or at least 2.
    EXPECT_EQ(Popup::shouldShowSelectionProgressPill(g), row.cap > 1);
    EXPECT_EQ(c.isSelectionAtMax(g), row.atMax);
    EXPECT_EQ(c.isOptionGroupRequirementMet(g), row.met);
    EXPECT_EQ(c.areAllRequiredOptionsSelected(), !row.blocksAdd);
}

// The rows pair required and optional groups with and without limits. A group with a minimum and a
// maximum of one is complete after one tap: needed 1, cap 0, at its maximum and met. A required
// group without a minimum still needs one choice and blocks the add while it has none.
INSTANTIATE_TEST_SUITE_P(
    Table, PopupGroupRules,
    testing::Values(GroupRow{"MultipleNoLimits", "multiple", false, 0, 0, 2, 0, 0, false, true, false},
                    GroupRow{"MultipleAtMostOne", "multiple", false, 0, 1, 1, 0, 0, true, true, false},
                    GroupRow{"MultipleAtLeastTwoNoMax", "multiple", true, 2, 0, 1, 2, 2, false, false, true},
                    GroupRow{"MultipleUpToThreeOptional", "multiple", false, 0, 3, 3, 0, 3, true, true, false},
                    GroupRow{"MultipleOneToThree", "multiple", true, 1, 3, 0, 1, 3, false, false, true},
                    GroupRow{"MultipleOneToOne", "multiple", true, 1, 1, 1, 1, 0, true, true, false},
                    GroupRow{"RequiredMultipleWithoutMinimumNeedsOne", "multiple", true, 0, 0, 0, 1, 0, false, false, true},
                    // A minimum on a group that is not required is shown as unmet but never blocks.
                    GroupRow{"OptionalWithMinimumNeverBlocks", "multiple", false, 2, 0, 1, 2, 2, false, false, false},
                    GroupRow{"SingleIgnoresMinAndMax", "single", false, 2, 3, 1, 0, 0, false, true, false},
                    GroupRow{"RequiredSingleUnchosen", "single", true, 2, 3, 0, 1, 0, false, false, true}),
    [](const testing::TestParamInfo<GroupRow>& info) { return std::string(info.param.name); });

// ---- taps, defaults and the scroll to the next group still short -----------------------------

TEST_F(PopupBench, ATapOnAChosenSingleOptionKeepsItOnlyWhenTheGroupIsRequired)
{
    Product p = base("p", "Soup", 200, 10);
    OptionItem first = option("a", "A", 0);
    first.isDefault = true;
    OptionItem second = option("b", "B", 0);
    second.isDefault = true; // a single group takes only its first default
    // Both groups hold the same two options and differ only in being required, so the same tap can
    // be compared between them.
    p.optionGroups = {group("req", "Bowl", "single", true, 0, 0, {first, second}),
                      group("opt", "Bread", "single", false, 0, 0, {first, second})};
    Popup& c = show({p});
    EXPECT_EQ(c.selectedOptionIds.value().value(QStringLiteral("req")), QStringList{QStringLiteral("a")});
    // Option a is already chosen by default here, so this tap would take it away if the group were
    // optional.
    c.toggleOptionSelection(QStringLiteral("req"), QStringLiteral("a"));
    c.toggleOptionSelection(QStringLiteral("opt"), QStringLiteral("a"));
    EXPECT_EQ(c.selectedOptionIds.value().value(QStringLiteral("req")), QStringList{QStringLiteral("a")});
    EXPECT_TRUE(c.selectedOptionIds.value().value(QStringLiteral("opt")).isEmpty());
    // In a single group another option takes the place of the chosen one, so the list still holds
    // one id and the required group is never left empty.
    c.toggleOptionSelection(QStringLiteral("req"), QStringLiteral("b"));
    EXPECT_EQ(c.selectedOptionIds.value().value(QStringLiteral("req")), QStringList{QStringLiteral("b")});
}

TEST_F(PopupBench, AcceptedTapsAskForTheNextShortRequiredGroupBelowNeverAbove)
{
    Product p = base("p", "Bowl", 400, 10);
    // The first and last groups are short when the pop-up opens; the middle one is optional. A tap
    // in the middle therefore has a short group on either side of it.
    p.optionGroups = {group("g0", "Base", "single", true, 0, 0, {option("rice", "Rice", 0)}),
                      group("g1", "Protein", "single", false, 0, 0, {option("tofu", "Tofu", 90)}),
                      group("g2", "Toppings", "multiple", true, 2, 0, {option("corn", "Corn", 10), option("kale", "Kale", 10)})};
    Popup& c = show({p});
    // Cleared by hand so that the value read after the tap can come only from the tap and not from
    // the opening of the pop-up.
    c.scrollTargetGroupIndex.set(std::nullopt);
    c.toggleOptionSelection(QStringLiteral("g1"), QStringLiteral("tofu"));
    EXPECT_EQ(c.scrollTargetGroupIndex.value(), std::optional<int>(2)); // g0 above is short too, but not sought
    c.scrollTargetGroupIndex.set(std::nullopt);
    // One topping of the two needed leaves the group itself short, yet it is not named as a
    // target: the search begins below the tapped group.
    c.toggleOptionSelection(QStringLiteral("g2"), QStringLiteral("corn"));
    EXPECT_EQ(c.scrollTargetGroupIndex.value(), std::nullopt); // nothing short below the last group
    // A refused add asks for the first short group, the upper one.
    EXPECT_FALSE(c.handleNextClick());
    EXPECT_EQ(c.scrollTargetGroupIndex.value(), std::optional<int>(0));
    // Both g0 and g2 are short, but a refused add complains about the first one only. A single
    // group's text names no counts, unlike the "at least 2 items" text of a group with a minimum.
    EXPECT_EQ(toasts, QStringList{QStringLiteral("Base: please select a required option")});
}

TEST_F(PopupBench, AVariationStartsUnchosenAndChoosingOneLoadsItsGroupsAndPrice)
{
    Popup& c = show(teaVariations());
    EXPECT_TRUE(c.hasVariations.value());
    EXPECT_EQ(c.popupProductName.value(), QStringLiteral("Tea"));
    EXPECT_EQ(c.selectedVariationIndex.value(), -1);
    // Without a chosen variation there is no product to price, so the add stays disabled and the
    // total is 0.
    EXPECT_FALSE(c.isAddToCartEnabled());
    EXPECT_EQ(c.getTotalPriceWithOptions(), 0);
    // The small tea has no option groups and costs 100; the large one below costs 150 and brings
    // the sweetener group, where honey adds 25.
    c.handleVariationSelection(0);
    EXPECT_TRUE(c.shownOptionGroups.value().empty());
    EXPECT_EQ(c.getTotalPriceWithOptions(), 100);
    c.handleVariationSelection(1);
    ASSERT_EQ(c.shownOptionGroups.value().size(), 1u);
    EXPECT_EQ(c.scrollTargetGroupIndex.value(), std::optional<int>(0)); // the first group not required
    c.toggleOptionSelection(QStringLiteral("g-sweet"), QStringLiteral("honey"));
    EXPECT_EQ(c.getTotalPriceWithOptions(), 175);
    c.handleVariationSelection(1); // choosing it again resets the options to their defaults
    EXPECT_EQ(c.getTotalPriceWithOptions(), 150);
}

// Follows one pizza from its split into sizes through the pop-up and the sale to the order line,
// to show where its groups, its price and its name come from at each stage.
TEST_F(PopupBench, ASizedProductOffersItsProductWideGroupsWithEverySizeAndTheLineKeepsItsName)
{
    // A pizza: sizes of its own, a required crust and toppings that go with any size.
    Product pizza = base("pizza", "Margherita", 0, 0);
    CombinedVariant small;
    small.id = QStringLiteral("S");
    small.combinedTitle = QStringLiteral("Size(Small)");
    small.displayName = QStringLiteral("Small");
    small.price = 900;
    small.stock = 10;
    // Copied from the small size, so the stock of 10 carries over; id, titles and price are
    // replaced below and the dip group is added to this size alone.
    CombinedVariant large = small;
    large.id = QStringLiteral("L");
    large.combinedTitle = QStringLiteral("Size(Large)");
    large.displayName = QStringLiteral("Large");
    large.price = 1800;
    large.optionGroups = {group("g-dip", "Dip", "single", false, 0, 0, {option("garlic", "Garlic dip", 50)})};
    pizza.variations.combinedVariants = {small, large};
    pizza.optionGroups = {
        group("g-crust", "Crust", "single", true, 1, 1, {option("thin", "Thin", 0), option("stuffed", "Stuffed", 250)}),
        group("g-top", "Extra toppings", "multiple", false, 0, 3, {option("cheese", "Extra cheese", 150)})};
    // The split gives entries that pair a key with the products made from one original. Its only
    // entry here holds the pizza's sizes, and these are the list the pop-up offers as variations.
    Popup& c = show(Product::splitAllVariantsIntoListPutIntoMap({pizza}, true).front().second);
    c.handleVariationSelection(1);
    QStringList titles;
    for (const OptionGroup& g : c.shownOptionGroups.value())
        titles << g.title;
    // The size's own group comes first and the product-wide groups follow in their order, so a
    // scroll index counts over this joined list.
    EXPECT_EQ(titles, (QStringList{QStringLiteral("Dip"), QStringLiteral("Crust"), QStringLiteral("Extra toppings")}));
    EXPECT_FALSE(c.handleNextClick()); // the crust is required
    // The dip stands above the crust but is optional, so the first complaint is about the crust.
    EXPECT_EQ(toasts, QStringList{QStringLiteral("Crust: please select a required option")});
    c.toggleOptionSelection(QStringLiteral("g-crust"), QStringLiteral("stuffed"));
    c.toggleOptionSelection(QStringLiteral("g-top"), QStringLiteral("cheese"));
    // The size sets the base price, as the product itself costs 0: 1800 for large, 250 for the
    // stuffed crust and 150 for the cheese make 2200.
    EXPECT_EQ(c.getTotalPriceWithOptions(), 1800 + 250 + 150);
    ASSERT_TRUE(c.handleNextClick());
    ASSERT_EQ(saleQuantities().size(), 1u);
    EXPECT_EQ(saleSubtotal(), 2200);
    // The payload builder reads its lines from an order's cart, so the sale's lines are copied
    // into a fresh order. This local variable hides the fixture's sale(), which is why the loop
    // reaches the running sale through getInstance().
    Order sale = Order::empty();
    for (const auto& [id, line] : OfflineOrderUtilTest::getInstance()->selectedProducts)
        sale.cart.productsList.push_back(line);
    const std::vector<PosOrderLine> lines = PosOrderPayloadBuilder::buildOrderLines(sale);
    ASSERT_EQ(lines.size(), 1u);
    // The order line is named by its product; the size travels in its variant key, and the
    // receipts and screens name it from there.
    EXPECT_EQ(lines[0].name, "Margherita");
    EXPECT_EQ(lines[0].productId, "pizza");
    EXPECT_EQ(lines[0].variantKey, "Size(Large)");
    // Screens and receipts join the product's name with the size's display name, while the order
    // line above keeps the two apart in name and variantKey.
    EXPECT_EQ(pos_lines::soldLineName(sale.cart.productsList.front()), "Margherita (Large)");
    EXPECT_EQ(lines[0].lineTotal, 2200);
}

// ---- merging, editing and the additions-only rule ------------------------------------------

TEST_F(PopupBench, TheSameOptionsInAnotherOrderMakeOneLineAndReopeningShowsItsQuantity)
{
    // One unit to start with and two clicks on plus make a line of three burgers with egg and
    // cheese.
    Popup& first = show({burger()});
    first.toggleOptionSelection(QStringLiteral("g-extras"), QStringLiteral("egg"));
    first.toggleOptionSelection(QStringLiteral("g-extras"), QStringLiteral("cheese"));
    first.handlePlusClick();
    first.handlePlusClick();
    ASSERT_TRUE(first.handleNextClick());
    popup->close();

    Popup& second = show({burger()});
    second.toggleOptionSelection(QStringLiteral("g-extras"), QStringLiteral("cheese"));
    second.toggleOptionSelection(QStringLiteral("g-extras"), QStringLiteral("egg"));
    // Adds one unit: no line matched when this pop-up opened, so its quantity began at one, and
    // choosing the same extras later did not change it. The order of the taps must not matter to
    // the line's id, so 3 + 1 = 4 units end up on one line.
    ASSERT_TRUE(second.handleNextClick());
    EXPECT_EQ(saleQuantities().size(), 1u);
    EXPECT_EQ(lineOf(QStringLiteral("burger"))->selectedQuantity.value(), 4);
    // Four units at 500 + 60 + 50 = 610 each, 2440 in all.
    EXPECT_EQ(saleSubtotal(), 4 * 610);
    popup->close();

    // The default configuration of a product with a line of 3 opens at 3; adding makes it 6.
    Product soup = base("soup", "Soup", 200, 50);
    OptionItem bowl = option("bowl", "Bowl", 0);
    bowl.isDefault = true;
    // The required group is satisfied by its default option, so these pop-ups can add at once and
    // their opening state already matches the line in the sale.
    soup.optionGroups = {group("g", "Serving", "single", true, 0, 0, {bowl, option("cup", "Cup", 0)})};
    Popup& third = show({soup});
    third.handlePlusClick();
    third.handlePlusClick();
    ASSERT_TRUE(third.handleNextClick());
    popup->close();
    Popup& fourth = show({soup});
    EXPECT_EQ(fourth.popupQuantity.value(), 3);
    ASSERT_TRUE(fourth.handleNextClick());
    EXPECT_EQ(lineOf(QStringLiteral("soup"))->selectedQuantity.value(), 6);
}

// Turns a burger with cheese and egg into one with cheese and bacon, which the sale already has.
// The edited line has to disappear into the other one instead of staying beside it under a second
// id.
TEST_F(PopupBench, EditingIntoAnotherLinesOptionsMergesAndTheTotalsFollowTheLines)
{
    // Adds a burger with cheese and one further extra, since the extras need at least two. Each
    // call opens and closes a pop-up of its own.
    auto add = [this](const char* extra, int plus) {
        Popup& c = show({burger()});
        c.toggleOptionSelection(QStringLiteral("g-extras"), QStringLiteral("cheese"));
        c.toggleOptionSelection(QStringLiteral("g-extras"), QString::fromLatin1(extra));
        for (int i = 0; i < plus; ++i)
            c.handlePlusClick();
        EXPECT_TRUE(c.handleNextClick());
        popup->close();
    };
    add("egg", 0);   // 610 × 1
    add("bacon", 1); // 710 × 2
    ASSERT_EQ(saleQuantities().size(), 2u);
    QString eggLine;
    // The id of a line with options is generated, so the egg line is found by its price: 610
    // against 710 for the one with bacon.
    for (const auto& [id, quantity] : saleQuantities())
        if (sale()->selectedProducts.find(id)->unitPriceWithOptions() == 610)
            eggLine = id;
    ASSERT_FALSE(eggLine.isEmpty());

    // Passes a copy of the line as the one being edited, so the pop-up does not depend on the
    // sale's own line, which is removed when the edit is saved.
    Popup& edit = show({burger()}, *sale()->selectedProducts.find(eggLine));
    // The pop-up has to open with the line's options already chosen, or the next tap on the egg
    // would add it instead of taking it off.
    EXPECT_TRUE(edit.isOptionSelected(QStringLiteral("g-extras"), QStringLiteral("egg")));
    // Taking the egg off leaves one extra, below the minimum of two. That is allowed while
    // choosing, because the minimum is enforced at the click on next, and by then bacon has been
    // added.
    edit.toggleOptionSelection(QStringLiteral("g-extras"), QStringLiteral("egg"));
    edit.toggleOptionSelection(QStringLiteral("g-extras"), QStringLiteral("bacon"));
    ASSERT_TRUE(edit.handleNextClick());

    EXPECT_EQ(sale()->selectedProducts.find(eggLine), nullptr);
    ASSERT_EQ(saleQuantities().size(), 1u);
    // The edited unit joins the two already there. It takes on their price as well: the subtotal
    // goes from 610 + 2 × 710 = 2030 to 3 × 710 = 2130.
    EXPECT_EQ(saleQuantities().begin()->second, 3);
    EXPECT_EQ(saleSubtotal(), 3 * 710);
    EXPECT_EQ(sale()->currentOrder.value().cart.totalItemInCart, 3);
}

// Options and quantity live in the pop-up until the click on next; going back closes it once and
// writes nothing.
TEST_F(PopupBench, ClosingWithoutAddingLeavesTheSaleAsItWas)
{
    Popup& c = show({burger()});
    c.toggleOptionSelection(QStringLiteral("g-extras"), QStringLiteral("cheese"));
    c.handlePlusClick();
    c.handleBackClicked();
    EXPECT_EQ(closes, 1);
    EXPECT_TRUE(saleQuantities().empty());
    EXPECT_EQ(saleSubtotal(), 0);
}

TEST_F(PopupBench, InAnAdditionsOnlyModificationMinusStopsAtThePlacedQuantity)
{
    Product placed = burger();
    placed.selectedQuantity.set(2);
    // Makes the sale look like a placed order of two burgers that is being modified: the earlier
    // order with its id and line, the rule that allows additions only, and the same line in the
    // current sale.
    sale()->orderBeforeModification.id = QStringLiteral("ord-1");
    sale()->orderBeforeModification.cart.productsList = {placed};
    sale()->allowOnlyAdditionsInModification = true;
    controller->putConfiguredLine(placed);

    Popup& c = show({burger()}, placed);
    c.handlePlusClick();
    EXPECT_EQ(c.popupQuantity.value(), 3);
    // From three back to two is accepted without a toast, because the unit taken away was added in
    // this pop-up and was not part of the placed order.
    c.handleMinusClick();
    EXPECT_EQ(c.popupQuantity.value(), 2);
    // Going below the two placed units is refused. The single toast checked below belongs to this
    // click.
    c.handleMinusClick();
    EXPECT_EQ(c.popupQuantity.value(), 2);
    EXPECT_EQ(toasts, QStringList{QStringLiteral("Cannot remove items. Only additions allowed.")});
}

TEST_F(PopupBench, ABundleListsItsFixedItemsWithTheirQuantities)
{
    // The labels prefer a display name over the product name and trim both. The cola has no
    // quantity set here and is shown as one, and the item with the blank id is left out.
    Product box = base("box", "Family box", 2500, 10);
    Product wings = base("wings", "Wings", 0, 0);
    wings.displayName = QStringLiteral("  Hot wings ");
    wings.selectedQuantity.set(6);
    Product cola = base("cola", "Cola ", 0, 0);
    Product blank = base(" ", "No id", 0, 0);
    box.fixedItems = {wings, cola, blank};
    Popup& c = show({box});
    QStringList labels;
    for (const Product& item : c.catalogFixedItemsForPopup())
        labels << c.fixedBundleDisplayLabel(item);
    EXPECT_EQ(labels, (QStringList{QStringLiteral("6x Hot wings"), QStringLiteral("1x Cola")}));
    EXPECT_EQ(c.popupImageUrls.value(), QStringList{});
    // The six wings belong to the bundle's contents; the box itself still starts at one.
    EXPECT_EQ(c.popupQuantity.value(), 1);
}

// A disk that holds nothing and takes every write: the store's memory is what the test merged.
struct BlankCatalogDisk : PosCatalogDisk {
    // The answers suit a till that starts empty: nothing to load, no watermark, a current payload
    // version and success for every write. The merge in a test then puts in the only products the
    // store has.
    std::vector<Product> load(const QString&, size_t) override { return {}; }
    QString watermark(const QString&) override { return {}; }
    bool setWatermark(const QString&, const QString&, QString*) override { return true; }
    VersionCheck ensurePayloadVersion(const QString&) override { return VersionCheck::Current; }
    bool persist(const QString&, const PosCatalogChange&, QString*) override { return true; }
};

// The store's box and the opened line carry different quantities for the same items, so the
// expected labels tell which of the two was used.
struct StoredBundleCase {
    const char* name;
    const char* shownId;                   // id of the product the pop-up is opened with
    bool storeHoldsTheBox;
    // The test turns "wings" and "cola" into full items; any other id becomes an item named
    // "Blank" under that id. A blank id stands for an item that must not be shown.
    std::vector<const char*> storedItemIds; // the store's copy of the box: its fixed items
    bool lineCarriesItems;                  // the opened product still carries its own items
    QStringList labels;
};

class StoredBundle : public PopupBench, public testing::WithParamInterface<StoredBundleCase> {};

TEST_P(StoredBundle, TheStoreGivesTheFixedItemsAndTheirQuantitiesBeforeTheProductsOwn)
{
    const StoredBundleCase& row = GetParam();
    // Builds the wings with a given quantity: the store gets 6, while the line gets 0, a quantity
    // that has been lost and is shown as 1x.
    auto wingsOf = [](int64_t quantity) {
        Product wings = base("wings", "Wings", 0, 0);
        wings.displayName = QStringLiteral("Hot wings");
        wings.selectedQuantity.set(quantity);
        return wings;
    };
    auto colaOf = [](int64_t quantity) {
        Product cola = base("cola", "Cola", 0, 0);
        cola.selectedQuantity.set(quantity);
        return cola;
    };

    // The store takes a function that makes its disk and not the disk itself.
    auto store = std::make_shared<PosCatalogStore>([] { return std::make_shared<BlankCatalogDisk>(); });
    Product stored = base("box", "Family box", 2500, 10);
    for (const char* id : row.storedItemIds) {
        const QString itemId = QString::fromLatin1(id);
        stored.fixedItems.push_back(itemId == QLatin1String("wings") ? wingsOf(6)
                                    : itemId == QLatin1String("cola") ? colaOf(2)
                                                                      : base(id, "Blank", 0, 0));
    }
    // The other product is merged in each case, so the store has a catalogue even when the box is
    // missing from it.
    std::vector<Product> catalogue{base("other", "Other", 100, 5)};
    if (row.storeHoldsTheBox)
        catalogue.push_back(stored);
    ASSERT_TRUE(store->mergeDelta(QStringLiteral("b1"), {}, catalogue, true, {}, QStringLiteral("w1")));

    // The line as a resumed order gives it back: its quantity, and the fixed items' quantities lost.
    Product line = base(row.shownId, "Family box", 2500, 10);
    line.selectedQuantity.set(2);
    if (row.lineCarriesItems)
        line.fixedItems = {wingsOf(0), colaOf(3)};

    // Set up by hand because show() passes no catalogue store, and the store is what this test is
    // about.
    Popup::Options options;
    options.deferPopupContentInit = true;
    options.hasTaskPermission = [](const QString&) { return true; };
    options.catalogStore = store;
    // The same line is given as the one being edited and as the product on offer, as when a line
    // of a resumed order is opened again.
    popup = std::make_shared<Popup>(controller, line, std::vector<Product>{line}, std::move(options));
    popup->start();
    popup->initPopupContent();

    QStringList labels;
    for (const Product& item : popup->catalogFixedItemsForPopup())
        labels << popup->fixedBundleDisplayLabel(item);
    EXPECT_EQ(labels, row.labels) << row.name;
    // Opening the pop-up and reading the bundle must leave the store bound to the business it was
    // filled for.
    EXPECT_EQ(store->boundBusinessId(), QStringLiteral("b1"));
    // The products the pop-up sells carry the same items, so the line it writes keeps them.
    QStringList carried;
    // Reads the items from the product itself and not through the lookup used above, so a pop-up
    // that only displayed the store's items without putting them on its product would fail here.
    for (const Product& item : popup->popupProducts.value().front().fixedItems)
        carried << popup->fixedBundleDisplayLabel(item);
    EXPECT_EQ(carried, row.labels) << row.name;
    // The quantity comes from the edited line, whichever source gave the fixed items.
    EXPECT_EQ(popup->popupQuantity.value(), 2);
}

// A sized line with options is looked up by its product, so "box_large_opt_1a2b3c4d" finds "box".
// A stored box whose only item has a blank id counts as having none, and the line's own items are
// used: wings with 0 as 1x and cola as 3x.
INSTANTIATE_TEST_SUITE_P(
    Popup, StoredBundle,
    testing::Values(
        StoredBundleCase{"resumed line without its items", "box", true, {"wings", "cola", " "}, false,
                         {QStringLiteral("6x Hot wings"), QStringLiteral("2x Cola")}},
        StoredBundleCase{"the store wins over the line's own", "box", true, {"cola"}, true, {QStringLiteral("2x Cola")}},
        StoredBundleCase{"a size of the box with options", "box_large_opt_1a2b3c4d", true, {"wings"}, false,
                         {QStringLiteral("6x Hot wings")}},
        StoredBundleCase{"box not in the store", "box", false, {}, true,
                         {QStringLiteral("1x Hot wings"), QStringLiteral("3x Cola")}},
        StoredBundleCase{"stored box has only a blank item", "box", true, {" "}, true,
                         {QStringLiteral("1x Hot wings"), QStringLiteral("3x Cola")}}),
    [](const testing::TestParamInfo<StoredBundleCase>& info) {
        std::string name = info.param.name;
        // GoogleTest accepts only letters, digits and underscores in a test name, and these names
        // have spaces and apostrophes. The cast matters because isalnum() is undefined for a
        // negative char.
        std::replace_if(name.begin(), name.end(), [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
        return name;
    });

// An option tied to a catalogue product shows that product's stock as the till's catalogue holds
// it for the default business: a size's own stock, "Low: " at the product's alert, none for a
// composite product, and the option's own stock when the catalogue has no such product.
TEST_F(PopupBench, OptionPillsReadTheLinkedProductFromTheTillsCatalogue)
{
    enforceStock();
    auto store = std::make_shared<PosCatalogStore>([] { return std::make_shared<BlankCatalogDisk>(); });
    // The product has a stock of 40 of its own beside the stocks of its sizes, 3 and 12, so each
    // label shows which number was read. The alert of 5 on the product applies to its sizes too: 3
    // is low and 12 is not.
    Product fries = base("fries", "Fries", 300, 40);
    fries.lowInventoryAlert = 5;
    CombinedVariant small = CombinedVariant::empty();
    small.id = QStringLiteral("small");
    small.stock = 3;
    CombinedVariant large = CombinedVariant::empty();
    large.id = QStringLiteral("large");
    large.stock = 12;
    fries.variations.combinedVariants = {small, large};
    Product combo = base("combo", "Combo", 900, 0);
    combo.productType = QStringLiteral("CP");
    ASSERT_TRUE(store->mergeDelta(QStringLiteral("b1"), {}, {fries, combo}, true, {}, QStringLiteral("w1")));

    Product burgerWithSides = burger();
    Popup::Options options;
    options.deferPopupContentInit = true;
    options.hasTaskPermission = [](const QString&) { return true; };
    options.catalogStore = store;
    popup = std::make_shared<Popup>(controller, std::nullopt, std::vector<Product>{burgerWithSides}, std::move(options));
    popup->start();
    popup->initPopupContent();
    // The pills are asked with the view that the pop-up itself uses, not with one built by the
    // test.
    const PosCatalogView view = popup->catalogView();

    struct Row {
        const char* productId;
        // Chosen to differ from the catalogue's figure, so that a pill which wrongly used the
        // option's stock would show a different number: 50 against the small fries' 3.
        int64_t ownStock;
        const char* label; // "none": no pill
        bool low;
        bool out;
    };
    // "fries_medium" names a size the product does not have, so the product's own 40 is shown.
    // "combo" gets no pill in spite of its own 7. The two "gone" ids are not in the catalogue and
    // fall back to the option's stock, where 0 reads as out of stock.
    const Row rows[] = {
        {"fries_small", 50, "Low: 3", true, false},  {"fries_large", 0, "Stock: 12", false, false},
        {"fries", 0, "Stock: 40", false, false},      {"fries_medium", 0, "Stock: 40", false, false},
        {"combo", 7, "none", false, false},           {"gone", 4, "Stock: 4", false, false},
        {"gone_small", 0, "Out of stock", false, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.productId);
        OptionItem side = option("side", "Side", 0);
        side.productId = QString::fromLatin1(row.productId);
        side.stock = row.ownStock;
        // The label is empty for a product without a pill; "none" takes its place so that one
        // comparison covers both outcomes.
        EXPECT_EQ(side.posOptionStockPillLabel(view).value_or(QStringLiteral("none")), QString::fromLatin1(row.label));
        EXPECT_EQ(side.posOptionStockPillIsLow(view), row.low);
        EXPECT_EQ(side.posOptionStockPillIsOut(view), row.out);
    }
    EXPECT_EQ(store->boundBusinessId(), QStringLiteral("b1"));
}

// ---- waste: the line goes to the waste, the sale is neither read nor changed ----------------

struct WasteTake {
    // A copy of the line as it was handed over, which stays readable after the pop-up is replaced
    // by the next one.
    Product line;
    bool alone = false;
};

// Runs the same pop-up with a callback as its destination: an accepted line lands in taken, and
// the tests check that the till's sale does not move.
class WastePopup : public PopupBench {
protected:
    // The pop-up as waste opens it: no catalogue controller, the line handed back.
    Popup& showForWaste(Product product, bool choice, std::optional<Product> edit = std::nullopt)
    {
        Popup::Options options;
        options.deferPopupContentInit = true;
        options.hasTaskPermission = [](const QString& task) { return task == Popup::kEditCartTask; };
        options.taskErrorMessage = [](const QString&) -> std::optional<QString> { return std::nullopt; };
        // Decides whether the cashier is offered the choice between the product alone and the
        // product with options.
        options.wasteSelectionMode = choice;
        options.takeWasteLine = [this](const Product& line, bool alone) { taken.push_back({line, alone}); };
        // Without a controller the pop-up has to price, check and hand over the line on its own;
        // anything it still asked of the till's catalogue would show up in these tests.
        popup = std::make_shared<Popup>(nullptr, std::move(edit), std::vector<Product>{std::move(product)}, std::move(options));
        watches += popup->closeRequested.subscribe([this](bool close) { closes += close ? 1 : 0; });
        popup->start();
        popup->initPopupContent();
        return *popup;
    }
    // Collects over all pop-ups of a test, so the second accepted line is at index 1.
    std::vector<WasteTake> taken;
};

TEST_F(WastePopup, TheProductAloneSkipsItsRequiredOptionsWithOptionsChecksThemAndTheSaleStaysUntouched)
{
    // A sale in progress at the till, holding three burgers with their options.
    Product atTill = burger();
    // The id has the form of a burger with options and the line goes straight into the sale, so a
    // pop-up that looked there for its product would find three units.
    atTill.id = QStringLiteral("burger_opt_x");
    atTill.selectedQuantity.set(3);
    sale()->selectedProducts.insert(atTill.id, atTill);
    // Taken before any waste pop-up opens and compared at the end of the test.
    const auto before = saleQuantities();

    Popup& c = showForWaste(burger(), true);
    EXPECT_TRUE(c.isWasteSelectionMode());
    EXPECT_TRUE(c.wasteProductAlone.value()); // the product alone is chosen at the start
    // The pop-up counts nothing of the till's burgers: it starts at one, not at the sale's three.
    EXPECT_EQ(c.popupQuantity.value(), 1);
    c.handlePlusClick();
    // Accepted although the burger asks for two extras, because the product alone needs no
    // options. One unit and one click on plus give the quantity of 2.
    ASSERT_TRUE(c.handleNextClick());
    ASSERT_EQ(taken.size(), 1u);
    EXPECT_TRUE(taken[0].alone);
    EXPECT_EQ(taken[0].line.selectedQuantity.value(), 2);
    // Not even the default ketchup is carried along when the product is taken alone.
    EXPECT_TRUE(taken[0].line.selectedOptionGroups.empty());
    EXPECT_EQ(closes, 1);

    // With options: the extras' minimum of two holds as at the till.
    Popup& withOptions = showForWaste(burger(), true);
    // Switching to the product with options brings the group rules back, so the single cheese
    // below is refused and nothing more is handed over.
    withOptions.wasteProductAlone.set(false);
    withOptions.toggleOptionSelection(QStringLiteral("g-extras"), QStringLiteral("cheese"));
    EXPECT_FALSE(withOptions.handleNextClick());
    EXPECT_EQ(taken.size(), 1u);
    EXPECT_FALSE(toasts.isEmpty());
    withOptions.toggleOptionSelection(QStringLiteral("g-extras"), QStringLiteral("egg"));
    ASSERT_TRUE(withOptions.handleNextClick());
    ASSERT_EQ(taken.size(), 2u);
    EXPECT_FALSE(taken[1].alone);
    // Writes each choice as group/option and sorts the list, so the check does not depend on the
    // order in which groups and options are stored. The ketchup was never tapped: it comes from
    // the group's default.
    QStringList chosen;
    for (const OptionGroup& g : taken[1].line.selectedOptionGroups)
        for (const OptionItem& o : g.options)
            chosen << g.id + QLatin1Char('/') + o.id;
    chosen.sort();
    EXPECT_EQ(
        chosen,
        (QStringList{QStringLiteral("g-extras/cheese"), QStringLiteral("g-extras/egg"), QStringLiteral("g-sauce/ketchup")}));
    // Priced by the sale's one rule for options, without a catalogue controller.
    EXPECT_EQ(withOptions.getTotalPriceWithOptions(), 500 + 50 + 60);

    EXPECT_EQ(saleQuantities(), before);
}

// Two cases in one test: without the choice the options rules apply in full, and a product with
// one size opens with that size selected.
TEST_F(WastePopup, WithoutTheChoiceTheOptionsAreChosenAsAtTheTillAndASingleSizeIsChosenAlready)
{
    // Editing a configured waste line shows no choice: its options must hold.
    Popup& c = showForWaste(burger(), false);
    EXPECT_FALSE(c.isWasteSelectionMode());
    EXPECT_FALSE(c.wasteSkipsOptions());
    // Refused because none of the required extras is chosen.
    EXPECT_FALSE(c.handleNextClick());
    EXPECT_TRUE(taken.empty());

    // Waste lists each size as a product of its own; its one size needs no second choice.
    Product pizza = base("pizza", "Margherita", 0, 0);
    CombinedVariant large;
    large.id = QStringLiteral("L");
    large.combinedTitle = QStringLiteral("Size(Large)");
    large.displayName = QStringLiteral("Large");
    large.price = 1800;
    large.stock = 10;
    // A single variant is preselected at index 0, whereas the two teas at the till open at -1 and
    // wait for a choice.
    pizza.variations.combinedVariants = {large};
    Popup& sized = showForWaste(pizza, true);
    EXPECT_EQ(sized.selectedVariationIndex.value(), 0);
    ASSERT_TRUE(sized.handleNextClick());
    ASSERT_EQ(taken.size(), 1u);
    // The line handed over keeps the product's plain id, without a size added to it as in the
    // till's "tea_large".
    EXPECT_EQ(taken[0].line.id, QStringLiteral("pizza"));
}

} // namespace product_popup_controller_test
