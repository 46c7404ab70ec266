// The product form's Save: the checks in their order with their messages and scroll targets, the
// guard against a second press, the discard question on the virtual clock, and what goes out.
#include "product_editor/product_form_fixture.h"
#include "app/modules/product_editor/product_editor_feature.h"
#include "app/modules/product_editor/shared/services/product_save_core.h"

#include "app/base/json/json_read.h"
#include "app/core/utils/business_date_time.h"
#include "app/core/storage/hive_service.h"
#include "data/remote/v1/products/product_api.h"
#include "framework/async.h"
#include "framework/clock.h"
#include "support/virtual_clock.h"
#include "support/program_probes.h"

#include <QtCore/QSet>
#include <QtCore/QUuid>

#include <gtest/gtest.h>

#include <iostream>

using namespace producttest;
using testsupport::await;
using testsupport::ScriptedReply;

namespace {

using Setup = std::function<void(CreateUpdateProductWebController&, RecordingEnvironment&)>;
using BodyCheck = std::function<void(const boost::json::object&)>;

// One case of the save table. The setup runs on a form that filledForm has already made valid, so
// the row states just what differs from a product that would be sent. An empty setup leaves the
// form as it is.
struct SaveRow {
    const char* name;
    Setup setup;
    QStringList toasts; // the error toasts, in order
    // Counts creates and updates together, as writes() collects them; a check that stops the save
    // expects 0.
    size_t requests;
    // A field on a variation card is written as variation:index:field with the index from zero,
    // whereas the messages count from one: index 1 is "Variation 2" in a toast.
    QString scroll; // the field brought into view; empty for none
    // Runs only if a request went out. The default lets the rows that expect a refusal leave it
    // off.
    BodyCheck body = {};
};

// Switches the form to sizes and prices each card, so that a row which then breaks one thing is
// not stopped by an empty price first. With the three default cards the prices are 100, 150 and
// 200.
void variations(CreateUpdateProductWebController& c)
{
    c.setProductStructureMode(true);
    for (size_t i = 0; i < c.variationWidgets.size(); ++i)
        c.variationWidgets.at(i)->priceField.text.set(QString::number(100 + 50 * i));
}

// The name is the id in capitals, which is why the expected body further down holds "FLOUR" beside
// "flour". Price and unit are fixed, so callers vary the id and the quantity alone.
CompositeProductInfo ingredient(const char* id, int64_t quantity)
{
    CompositeProductInfo i;
    i.productId = QString::fromLatin1(id);
    i.productName = QString::fromLatin1(id).toUpper();
    i.quantity = quantity;
    i.sellingPrice = 10;
    i.unitCode = QStringLiteral("g");
    return i;
}

// Several checks end in this same text, so in those rows the scroll target, where there is one,
// tells which field stopped the save.
const QString kInput = QStringLiteral("Please input and then proceed");

// Adds nothing to the fixture but a suite name, and serves as the base of CategoryLink below.
class SavePath : public ProductFormTest {};

// Drives one table through the same steps: fresh environment, valid form, the row's change, one
// save. Toasts are compared as a whole list, so a second message after the expected one fails the
// row as well, which is how the rows prove that a check stops the save or adds no generic toast.
TEST_F(SavePath, ChecksStopOrContinueWithTheirMessagesAndScrollTargets)
{
    const SaveRow rows[] = {
        {"valid_simple_product_is_sent_once",
         {},
         {},
         1,
         {},
         [](const auto& b) {
             // as_int64 throws on a floating-point value, so this also pins that the price goes
             // out as an integer and not as 120.0.
             EXPECT_EQ(b.at("sellingPrice").as_int64(), 120);
             EXPECT_EQ(b.at("originalPrice").as_int64(), -1); // empty original: not set
             EXPECT_EQ(b.at("approvalStatus").as_string(), "10") << "a new product waits for approval";
             ASSERT_TRUE(b.contains("expiryDate"));
             EXPECT_TRUE(b.at("expiryDate").is_null()) << "no expiry date is written as none";
             EXPECT_EQ(b.at("status").as_string(), "01");
         }},
        {"empty_name_marks_it_and_scrolls_there",
         [](auto& c, auto&) { c.productNameField.text.set({}); },
         {kInput},
         0,
         QStringLiteral("productNameField")},
        // The price's own rule marks it now, so the form scrolls to it.
        {"fraction_price_stops_at_once_and_scrolls_to_it",
         [](auto& c, auto&) { c.productPriceField.text.set(QStringLiteral("12.5")); },
         {QStringLiteral("Selling price must be a whole number.")},
         0,
         QStringLiteral("productPriceField")},
        {"negative_price_typed_keeps_its_sign_and_is_refused",
         // Typing cannot put a sign in (the field takes digits only); a text that holds one anyway
         // is still refused by Save.
         [](auto& c, auto&) { c.productPriceField.text.set(QStringLiteral("-100")); },
         {QStringLiteral("Selling price cannot be negative.")},
         0,
         QStringLiteral("productPriceField")},
        {"fraction_price_scrolls_to_an_earlier_empty_field",
         [](auto& c, auto&) {
             // Two faults at once: the toast speaks of the price, while the form scrolls to the
             // emptied category. The scroll target is therefore not simply the field whose check
             // wrote the message, and the empty category adds no toast of its own.
             c.productPriceField.text.set(QStringLiteral("12.5"));
             c.productCategoryField.text.set({});
         },
         {QStringLiteral("Selling price must be a whole number.")},
         0,
         QStringLiteral("productCategoryField")},
        {"negative_original_is_stored_as_unset",
         [](auto& c, auto&) { c.productOriginalPriceField.text.set(QStringLiteral("-5")); },
         {},
         1,
         {},
         [](const auto& b) { EXPECT_EQ(b.at("originalPrice").as_int64(), -1); }},
        {"original_below_selling_stops",
         [](auto& c, auto&) { c.productOriginalPriceField.text.set(QStringLiteral("0")); },
         {QStringLiteral("Original price must be greater than or equal to selling price.")},
         0,
         {}},
        {"price_above_32_bits_is_kept_whole",
         [](auto& c, auto&) { c.productPriceField.text.set(QStringLiteral("112233445555")); },
         {},
         1,
         {},
         [](const auto& b) { EXPECT_EQ(b.at("sellingPrice").as_int64(), 112233445555); }},
        {"code_of_121_characters_stops_without_the_generic_toast",
         [](auto& c, auto&) { c.productCodeField.text.set(QString(121, QLatin1Char('x'))); },
         {QStringLiteral("Product code must be at most 120 characters.")},
         0,
         {}},
        {"code_of_120_characters_passes_trimmed",
         [](auto& c, auto&) { c.productCodeField.text.set(QStringLiteral("  ") + QString(120, QLatin1Char('x'))); },
         {},
         1,
         {},
         [](const auto& b) { EXPECT_EQ(b.at("code").as_string().size(), 120u); }},
        {"fixed_items_switch_without_items_stops",
         [](auto& c, auto&) { c.onProductContainFixedItemsChanged(true); },
         {QStringLiteral("Please select fixed items and then proceed")},
         0,
         {}},
        {"composite_without_ingredients_stops",
         [](auto& c, auto&) { c.onProductTypeSelected(QStringLiteral("CP")); },
         {QStringLiteral("Please select raw product and then proceed")},
         0,
         {}},
        {"composite_variation_without_ingredients_stops",
         [](auto& c, auto&) {
             // The first card gets its ingredient and the other two stay without, so a check that
             // looked at the first variation alone would let this through.
             c.onProductTypeSelected(QStringLiteral("CP"));
             variations(c);
             c.variationWidgets.at(0)->compositeProducts.set({ingredient("flour", 200)});
         },
         {QStringLiteral("Please select raw product and then proceed")},
         0,
         {}},
        {"empty_variation_price_scrolls_into_its_card",
         [](auto& c, auto&) {
             // The cards must exist before one can be collapsed or emptied, and variations() also
             // fills the prices, so clearing the price has to come after it.
             variations(c);
             c.expandedVariations.set({{1, false}});
             c.variationWidgets.at(1)->priceField.text.set({});
         },
         {kInput},
         0,
         QStringLiteral("variation:1:priceField")},
        {"group_without_items_in_the_second_variation_stops",
         [](auto& c, auto&) {
             // The first argument of mergeOptionGroup picks the card by its index from zero, here
             // the second one. The rows below pass -1 to put the group on the product itself.
             variations(c);
             c.cbDoesVariationHaveOptions.set(true);
             c.mergeOptionGroup(1, std::nullopt, group("g1", "Sauces", {}));
         },
         {QStringLiteral("Variation 2, Option Group 'Sauces': Please add at least one option item")},
         0,
         {}},
        {"variation_with_its_switch_on_and_no_group_stops",
         [](auto& c, auto&) {
             // Both switches are needed for this case: the one for the whole form, and the first
             // card's own, which promises a group that was never added.
             variations(c);
             c.cbDoesVariationHaveOptions.set(true);
             c.variationWidgets.at(0)->hasOptionGroups.set(true);
         },
         {QStringLiteral("Variation 1: Please add at least one option group")},
         0,
         {}},
        {"product_group_with_blank_description_stops",
         [](auto& c, auto&) {
             // group() fills in a description, so it is overwritten here. Two spaces must count as
             // empty, and the rest of the group is valid, so nothing else can stop the save.
             OptionGroup g = group("g1", "Toppings", {option("o1", "Cheese", 50)});
             g.description = QStringLiteral("  ");
             c.mergeOptionGroup(-1, std::nullopt, g);
         },
         {kInput},
         0,
         {}},
        {"option_with_unset_price_stops",
         [](auto& c, auto&) { c.mergeOptionGroup(-1, std::nullopt, group("g1", "Toppings", {option("o1", "Cheese", -1)})); },
         {kInput},
         0,
         {}},
        {"product_group_goes_out_with_the_product",
         [](auto& c, auto&) { c.mergeOptionGroup(-1, std::nullopt, group("g1", "Toppings", {option("o1", "Cheese", 50)})); },
         {},
         1,
         {},
         [](const auto& b) { EXPECT_EQ(b.at("optionGroups").as_array().size(), 1u); }},
        {"creating_without_the_right_is_refused",
         [](auto&, auto& e) { e.rights.remove(QStringLiteral("PRODUCTS_CREATE")); },
         {QStringLiteral("Operation not allowed")},
         0,
         {}},
        {"images_still_uploading_send_nothing",
         [](auto&, auto& e) { e.uploads = true; },
         {QStringLiteral("Please wait for image upload to finish, then save again.")},
         0,
         {}},
        {"shown_expiry_without_a_day_sends_no_expiry",
         [](auto& c, auto& e) {
             // The form was built before the setup runs, so the changed rule is handed to it
             // directly as well as kept in the environment. The pair reads shown, then required;
             // the barcode row below uses {true, true} and is refused when left empty.
             e.rules[QStringLiteral("PRODUCTS_FILED_EXPIRY_DATE")] = {true, false};
             c.productFormFields = e.rules;
         },
         {},
         1,
         {},
         [](const auto& b) {
             // The key has to be present with a null value. Checking that first turns a missing
             // key into a plain failure, where at() would throw.
             ASSERT_TRUE(b.contains("expiryDate"));
             EXPECT_TRUE(b.at("expiryDate").is_null());
         }},
        {"picked_day_expires_at_its_end",
         [](auto& c, auto& e) {
             e.rules[QStringLiteral("PRODUCTS_FILED_EXPIRY_DATE")] = {true, false};
             c.productFormFields = e.rules;
             c.productExpiryDateField.text.set(QStringLiteral("2026-03-04"));
         },
         {},
         1,
         {},
         [](const auto& b) {
             // The end of the picked day on the business's clock, whatever zone the device keeps.
             const QDateTime end(QDate(2026, 3, 4), QTime(23, 59, 59, 999), BusinessDateTime::zone());
             // The sent text is parsed back and compared as a moment in time, with its
             // milliseconds, so 23:59:59.999 in the business's zone and the same moment written in
             // UTC are equal.
             const QString sent = QString::fromStdString(std::string(b.at("expiryDate").as_string()));
             EXPECT_EQ(QDateTime::fromString(sent, Qt::ISODateWithMs), end.toUTC()) << sent.toStdString();
         }},
        {"required_barcode_left_empty_is_marked",
         [](auto& c, auto& e) {
             e.rules[QStringLiteral("PRODUCTS_FILED_BARCODE")] = {true, true};
             c.productFormFields = e.rules;
         },
         {kInput},
         0,
         QStringLiteral("productBarCodeField")},
        {"reservation_mode_without_fixed_items_stops",
         [](auto& c, auto&) {
             // An ASSERT inside a lambda leaves only the lambda. If the mode were refused, the row
             // would still go on to save, with the failure already recorded.
             ASSERT_TRUE(c.setFormMode(true));
             // Fills in the other reservation rules, with today taken from the business's calendar
             // and not the device's, so that the missing fixed item is what the save stops at.
             c.reservationRules.reservationDate = BusinessDateTime::today().toString(QStringLiteral("yyyy-MM-dd"));
             c.reservationRules.adultPrice = 500;
             c.reservationRules.maxPartySize = 12;
             c.reservationRules.openingTime = QStringLiteral("11:00");
             c.reservationRules.closingTime = QStringLiteral("23:00");
         },
         {QStringLiteral("Please add at least one fixed item for reservation.")},
         0,
         {}},
    };
    // The rows share one fake back end and one toast list, both emptied at the start of each pass
    // so that counts and messages belong to the current row.
    for (const SaveRow& row : rows) {
        SCOPED_TRACE(row.name);
        backend.clearRequests();
        toasts.clear();
        // Must come before filledForm, which hands the environment to the new controller. A fresh
        // one also undoes what an earlier row did to the rights, the uploads and the field rules.
        env = std::make_shared<RecordingEnvironment>();
        auto c = filledForm();
        // Calling an empty std::function throws, and the first row has no setup.
        if (row.setup)
            row.setup(*c, *env);
        save(*c);
        EXPECT_EQ(errorToasts(), row.toasts);
        const auto sent = writes();
        ASSERT_EQ(sent.size(), row.requests);
        EXPECT_EQ(c->scrollTarget.value(), row.scroll);
        if (row.body && !sent.empty())
            row.body(bodyOf(sent.front()));
        // Checked for refused and sent saves alike: a flag left on would keep Save disabled after
        // the user has corrected the field.
        EXPECT_FALSE(c->isSaving.value());
    }
}

TEST_F(SavePath, ScrollingIntoACollapsedVariationExpandsIt)
{
    auto c = filledForm();
    variations(*c);
    // Collapses the third card explicitly, so the expansion at the end can come only from the
    // save.
    c->expandedVariations.set({{2, false}});
    c->variationWidgets.at(2)->displayNameField.text.set({});
    save(*c);
    EXPECT_EQ(c->scrollTarget.value(), QStringLiteral("variation:2:displayNameField"));
    // value(2) answers false for a key that is not in the map, so an entry that was dropped
    // instead of switched on fails here too.
    EXPECT_TRUE(c->expandedVariations.value().value(2));
}

// A double press sends one request, and a press before the product has loaded sends none.
TEST_F(SavePath, SaveIsGuardedFromThePress)
{
    fw::ScopedVirtualClock clock;
    backend.on("POST", "/api/v1/products", ScriptedReply::json(200, areatest::envelope(R"({"id":"new-1"})")));
    // Built by hand because form() calls setValues, and this case needs a controller on which it
    // has not run yet.
    auto unloaded = std::make_shared<CreateUpdateProductWebController>(
        env, CreateUpdateProductWebController::Args{true, Product::empty(), business});
    save(*unloaded);
    EXPECT_TRUE(writes().empty());

    auto c = filledForm();
    // Spawned and not awaited, so control comes back while the save is still under way. Awaiting
    // it would run it to the end, and the second press would then be an ordinary second save.
    fw::spawn(c->handleNextClickLeftPanel(), QStringLiteral("first press"));
    // Read straight after the spawn with no turn of the event loop between, so the flag must be
    // set before the save first waits for anything.
    EXPECT_TRUE(c->isSaving.value());
    EXPECT_FALSE(c->isSaveEnabled());
    fw::spawn(c->handleNextClickLeftPanel(), QStringLiteral("second press"));
    ASSERT_TRUE(testsupport::waitUntil([&] { return !c->isSaving.value(); }));
    EXPECT_EQ(writes().size(), 1u);
    EXPECT_EQ(c->product.id, QStringLiteral("new-1"));
    // One close for two presses: the second press must neither send nor close the form again.
    ASSERT_EQ(env->closed.size(), 1u);
    EXPECT_EQ(std::any_cast<ProductFormResult>(env->closed.front()).productId, QStringLiteral("new-1"));
}

// A create from the menu import hands the product back at once: the "add more" offer is not made
// (here it would be taken and the form would start over instead of closing).
TEST_F(SavePath, ACreateFromTheMenuImportClosesWithTheProduct)
{
    env->addMore = true;
    // The pass without the import is the control: it shows that the accepted offer really keeps
    // the form open, without which the single close of the import pass would prove little.
    for (const bool fromImport : {false, true}) {
        // Both passes use the same environment, so the record of closes has to start empty in
        // each.
        env->closed.clear();
        auto c = std::make_shared<CreateUpdateProductWebController>(
            env, CreateUpdateProductWebController::Args{true, Product::empty(), business, fromImport});
        c->setValues();
        c->productNameField.text.set(QStringLiteral("Masala Tea"));
        c->onSubCategoryPicked(namedSubCategory(QStringLiteral("Drinks")));
        c->productPriceField.text.set(QStringLiteral("120"));
        save(*c);
        // Fatal, because the front of the list is read next and an empty list has none.
        ASSERT_EQ(env->closed.size(), fromImport ? 1u : 0u) << fromImport;
        if (fromImport) {
            EXPECT_EQ(std::any_cast<ProductFormResult>(env->closed.front()).productId, QStringLiteral("new-1"));
        }
    }
}

// What the opener is handed: nothing before a save; after one save the saved product; once a
// second product was saved in the same opening (the "add more" offer taken) only that something
// was saved, so the opener reads everything again rather than taking the last product alone.
TEST_F(SavePath, TheOpenerIsHandedTheSavedProductOrOnlyThatSomethingWasSaved)
{
    // Fills a form with the least a valid product needs. It is called again after "add more",
    // since the form starts over and keeps nothing that could be relied on.
    const auto fill = [this](CreateUpdateProductWebController& c, const char* name) {
        c.productNameField.text.set(QString::fromLatin1(name));
        c.onSubCategoryPicked(namedSubCategory(QStringLiteral("Drinks")));
        c.productPriceField.text.set(QStringLiteral("120"));
    };
    // The answer has two layers: an empty outer optional means nothing was saved, and an empty
    // inner one means something was saved without saying which product. A filled inner one carries
    // the product, so a save answered with new-1 reads "product new-1".
    const auto outcome = [](const std::any& closed) -> QString {
        const std::optional<std::optional<Product>> saved = savedProductOutcome(closed);
        if (!saved)
            return QStringLiteral("nothing saved");
        return *saved ? QStringLiteral("product ") + (*saved)->id : QStringLiteral("something saved");
    };
    auto once = std::make_shared<CreateUpdateProductWebController>(
        env, CreateUpdateProductWebController::Args{true, Product::empty(), business});
    once->setValues();
    // Asked before any save, to show that merely opening the form and leaving it reports nothing
    // to the opener.
    EXPECT_EQ(outcome(once->backResult()), QStringLiteral("nothing saved"));
    fill(*once, "Masala Tea");
    env->closed.clear();
    save(*once);
    ASSERT_EQ(env->closed.size(), 1u);
    EXPECT_EQ(outcome(env->closed.front()), QStringLiteral("product new-1"));

    // A new controller, because the first has a save behind it and would no longer start from
    // nothing saved.
    auto twice = std::make_shared<CreateUpdateProductWebController>(
        env, CreateUpdateProductWebController::Args{true, Product::empty(), business});
    twice->setValues();
    env->addMore = true;
    fill(*twice, "Masala Tea");
    env->closed.clear();
    save(*twice);
    ASSERT_TRUE(env->closed.empty()) << "the form starts over for the next product";
    // Just one product has gone out at this point, yet the wider answer is already given: taking
    // the "add more" offer is enough, and leaving by the back arrow must not lose the save.
    EXPECT_EQ(outcome(twice->backResult()), QStringLiteral("something saved")) << "the back arrow after a save";
    // The offer is declined from here on, so the second save closes the form and its result can be
    // read.
    env->addMore = false;
    fill(*twice, "Green Tea");
    save(*twice);
    ASSERT_EQ(env->closed.size(), 1u);
    EXPECT_EQ(outcome(env->closed.front()), QStringLiteral("something saved"));
}

// Updating a product loaded with variations after turning it into a raw material asks first;
// only a yes inside the two minutes sends the update.
TEST_F(SavePath, DiscardingVariationsWaitsForAYesWithinTwoMinutes)
{
    backend.on("PUT", "/api/v1/products/p1", ScriptedReply::json(200, areatest::envelope(R"({"id":"p1"})")));
    // Makes a new product for each row, with one variation that gives the form something to
    // discard. The price sits on that variation only.
    auto loaded = [] {
        Product p = Product::empty();
        p.id = QStringLiteral("p1");
        p.productName = QStringLiteral("Tea");
        p.productType = QStringLiteral("G");
        p.subCategory.name = QStringLiteral("Drinks");
        CombinedVariant v = CombinedVariant::empty();
        v.id = QStringLiteral("v1");
        v.combinedTitle = QStringLiteral("Tea (Small)");
        v.displayName = QStringLiteral("Small");
        v.price = 100;
        p.variations.combinedVariants = {v};
        return p;
    };
    struct Row {
        const char* name;
        // Empty means the question is left open, which is different from a no: a no ends the wait
        // at once, silence ends it by the clock.
        std::optional<bool> answer; // none: nobody answers
        // Completes the question after the wait has ended, to show that a yes arriving too late
        // sends nothing.
        bool lateYes;
        size_t puts;
    } rows[] = {
        {"yes_sends", true, false, 1}, {"no_stops", false, false, 0}, {"silence_stops_after_120_s", std::nullopt, true, 0}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Each row has its own clock, so time advanced in one cannot shorten the two minutes of
        // another.
        fw::ScopedVirtualClock clock;
        backend.clearRequests();
        // The question's answer and the count of questions belong to one environment, so reusing
        // it would carry an earlier row's answer into the next.
        env = std::make_shared<RecordingEnvironment>();
        auto c = form(false, loaded());
        c->onProductTypeSelected(QStringLiteral("RM"));
        // loaded() prices the variation and not the product, so a price for the product itself is
        // typed before the save.
        c->productPriceField.text.set(QStringLiteral("40"));
        // The save stops at the question until it is answered, so it runs on its own while the
        // test plays the user. Awaiting it here would wait for an answer that comes only further
        // down.
        fw::spawn(c->handleNextClickLeftPanel(), QStringLiteral("save"));
        // The question must be open before the clock moves, otherwise the seconds would pass
        // before the wait has begun.
        ASSERT_TRUE(testsupport::waitUntil([&] { return env->questions == 1; }));
        if (row.answer) {
            env->confirmAnswer->complete(*row.answer);
        } else {
            // Stops one second short of the limit and lets pending events run, so a wait that
            // ended early would show. The next second makes 120 and ends it.
            clock->advance(std::chrono::seconds(119));
            QCoreApplication::processEvents();
            EXPECT_TRUE(c->isSaving.value()); // still waiting
            clock->advance(std::chrono::seconds(1));
        }
        ASSERT_TRUE(testsupport::waitUntil([&] { return !c->isSaving.value(); }));
        if (row.lateYes) {
            // Events are processed after the late yes so that a save resumed by it would have its
            // chance to send before the requests are counted.
            env->confirmAnswer->complete(true);
            QCoreApplication::processEvents();
        }
        EXPECT_EQ(writes().size(), row.puts);
        if (row.puts) {
            // A yes must discard the sizes in what is sent and not just on the screen, so the list
            // goes out empty.
            EXPECT_TRUE(bodyOf(writes().front()).at("variations").at("combinedVariants").as_array().empty());
        }
    }
}

// Load, Save unchanged: the update carries the record as it was loaded, whatever the form's
// switches, hidden fields and the user's rights would otherwise have changed.
TEST_F(SavePath, SavingAnUnchangedProductSendsWhatWasLoaded)
{
    // The second and third records price their sizes and leave the product's own price at -1, the
    // unset value, which must come back as it was and not be refused or replaced.
    const char* records[] = {
        // A deal with fixed items, an expiry, an inactive status, an approval and stale reservation
        // rules, saved by a user without the reservation right.
        R"json({"id":"p1","productName":"Family Deal","productType":"G","status":"02","approvalStatus":"01",
            "subCategory":{"id":"s1","name":"Deals","emoji":"🍔"},"sellingPrice":1500,"originalPrice":1800,
            "code":"FD-1","barCode":"889","batchNumber":"B7","shelfNumber":"S2","lowInventoryAlert":5,
            "expiryDate":"2027-01-31T18:59:59.999Z","imageUrls":["https://img.example/deal.webp"],
            "taxApplied":true,"sellOnline":true,"isPopular":true,
            "fixedItems":[{"id":"burger","productName":"Burger","selectedQuantity":2}],
            "isReservationDeal":false,"reservationRules":{"reservationDate":"2020-01-01","maxPartySize":4},
            "optionGroups":[{"id":"g1","title":"Drinks","description":"Pick one","selectionType":"single",
              "options":[{"id":"o1","name":"Cola","price":0,"isFree":false}]}]})json",
        // A composite product with three variations, ingredients and a group on one of them.
        R"json({"id":"p2","productName":"Pizza","productType":"CP","status":"01","sellingPrice":-1,"originalPrice":-1,
            "subCategory":{"id":"s2","name":"Pizza"},
            "variations":{"combinedVariants":[
              {"id":"v1","combinedTitle":"Pizza (Small)","displayName":"Small","price":800,"originalPrice":0,
               "expiryDate":"2026-05-01T00:00:00.000Z","compositeProducts":[{"productId":"flour","productName":"Flour","quantity":200,"sellingPrice":1,"unitCode":"g"}]},
              {"id":"v2","combinedTitle":"Pizza (Medium)","displayName":"Medium","price":1200,"originalPrice":1400,
               "expiryDate":"2026-05-01T00:00:00.000Z","compositeProducts":[{"productId":"flour","productName":"Flour","quantity":300,"sellingPrice":1,"unitCode":"g"}],
               "optionGroups":[{"id":"g2","title":"Crust","description":"Pick","selectionType":"multiple","minSelection":1,"maxSelection":2,
                 "options":[{"id":"o2","name":"Thin","price":0,"isFree":true},{"id":"o3","name":"Stuffed","price":250}]}]},
              {"id":"v3","combinedTitle":"Pizza (Large)","displayName":"Large","price":1600,"originalPrice":0,
               "expiryDate":"2026-05-01T00:00:00.000Z","compositeProducts":[{"productId":"flour","productName":"Flour","quantity":400,"sellingPrice":1,"unitCode":"g"}]}]}})json",
        // A general product in sizes whose crust and toppings belong to the product itself, offered
        // with every size; its sizes have no groups of their own.
        R"json({"id":"p3","productName":"Margherita","productType":"G","status":"01","sellingPrice":-1,"originalPrice":-1,
            "subCategory":{"id":"s2","name":"Pizza"},
            "variations":{"combinedVariants":[
              {"id":"v4","combinedTitle":"Size(Small)","displayName":"Small","price":900,"originalPrice":900,"expiryDate":"2026-05-01T00:00:00.000Z"},
              {"id":"v5","combinedTitle":"Size(Large)","displayName":"Large","price":1800,"originalPrice":1800,"expiryDate":"2026-05-01T00:00:00.000Z"}]},
            "optionGroups":[
              {"id":"og-crust","title":"Crust","description":"Choose your crust","selectionType":"single","isRequired":true,"minSelection":1,"maxSelection":1,
               "options":[{"id":"thin","name":"Thin","price":0,"isDefault":true},{"id":"stuffed","name":"Stuffed","price":250}]},
              {"id":"og-top","title":"Extra toppings","description":"Add extra toppings","selectionType":"multiple","minSelection":0,"maxSelection":3,
               "options":[{"id":"cheese","name":"Extra cheese","price":150}]}]})json",
    };
    for (const char* record : records) {
        SCOPED_TRACE(record);
        backend.clearRequests();
        toasts.clear();
        env = std::make_shared<RecordingEnvironment>();
        // Without this right the form might be tempted to drop the reservation rules; the first
        // record carries some, dated 2020, that have to survive the save.
        env->rights.remove(QStringLiteral("PRODUCTS_CREATE_UPDATE_RESERVATION"));
        jsonio::ReadStatus status;
        // Parsing reports its problems through the status, which is checked first so that a
        // mistake in a record is not taken for a mistake of the form.
        const Product loaded = Product::fromMap(boost::json::parse(record).as_object(), status);
        ASSERT_TRUE(status.ok()) << status.message().toStdString();
        // The address holds the product's id, so the reply is registered anew for each record,
        // after parsing.
        backend.on("PUT", "/api/v1/products/" + loaded.id.toStdString(),
                   ScriptedReply::json(200, areatest::envelope("{\"id\":\"" + loaded.id.toStdString() + "\"}")));
        auto c = form(false, loaded);
        save(*c);
        EXPECT_TRUE(errorToasts().isEmpty()) << errorToasts().join(QLatin1Char('|')).toStdString();
        const auto sent = writes();
        ASSERT_EQ(sent.size(), 1u);
        // The expected body is built from the parsed product and not from the record's text.
        // Defaults filled in by parsing are therefore on both sides, and any difference was made
        // by the form between opening and saving.
        EXPECT_EQ(areatest::canonicalJson(sent.front().body),
                  areatest::canonicalJson(boost::json::serialize(ProductPayload::forUpdate(loaded, QStringLiteral("b1")))));
        const auto body = bodyOf(sent.front());
        // The first record is the telling one: its approval is "01", while a new product is sent
        // with "10", so an update that took the create path's value would show here. Its status
        // "02" does the same for the next check.
        EXPECT_EQ(body.at("approvalStatus").as_string(), loaded.approvalStatus.toStdString()) << "an update keeps the approval";
        EXPECT_EQ(body.at("status").as_string(), loaded.status.toStdString());
    }
}

// A reservation deal opened by someone without the reservation right opens in the product layout,
// not the reservation one whose Save could only refuse; its Save keeps the deal and its rules as
// they were loaded. With the right it opens in the reservation layout.
TEST_F(SavePath, AReservationDealWithoutTheRightOpensAndSavesAsLoaded)
{
    const char* record = R"json({"id":"p3","productName":"Rooftop Dinner","productType":"G","status":"01",
        "subCategory":{"id":"s3","name":"Dinner"},"sellingPrice":2500,"originalPrice":-1,"isReservationDeal":true,
        "reservationDealCategory":"Dinner","reservationRules":{"reservationDate":"2027-02-14","maxPartySize":4}})json";
    jsonio::ReadStatus status;
    const Product loaded = Product::fromMap(boost::json::parse(record).as_object(), status);
    ASSERT_TRUE(status.ok()) << status.message().toStdString();
    {
        // Opened with the fixture's environment, which has the right, as the counterpart to the
        // case below; it is closed again without saving.
        auto c = form(false, loaded);
        EXPECT_TRUE(c->isReservationForm.value()) << "with the right: the reservation layout";
    }
    // Replaced and not edited, and before the second form is built, since a controller works with
    // the environment it was given.
    env = std::make_shared<RecordingEnvironment>();
    env->rights.remove(QStringLiteral("PRODUCTS_CREATE_UPDATE_RESERVATION"));
    backend.on("PUT", "/api/v1/products/p3", ScriptedReply::json(200, areatest::envelope(R"({"id":"p3"})")));
    auto c = form(false, loaded);
    EXPECT_FALSE(c->isReservationForm.value()) << "without the right: the product layout";
    // The layout and the product's own mark are separate: the form shows the product layout while
    // the deal mark stays on, and that mark is what the save writes back.
    EXPECT_TRUE(c->cbIsReservationDeal.value());
    save(*c);
    EXPECT_TRUE(errorToasts().isEmpty()) << errorToasts().join(QLatin1Char('|')).toStdString();
    const auto sent = writes();
    ASSERT_EQ(sent.size(), 1u);
    const auto body = bodyOf(sent.front());
    EXPECT_TRUE(body.at("isReservationDeal").as_bool());
    EXPECT_EQ(body.at("reservationRules").at("reservationDate"), "2027-02-14");
    EXPECT_EQ(body.at("reservationRules").at("maxPartySize").to_number<int64_t>(), 4);
}

// Typing in the name field renames the variations in place: the cards, what was typed in them,
// their groups and ingredients stay.
TEST_F(SavePath, TypingTheNameKeepsTheVariationCards)
{
    auto c = filledForm();
    c->onProductTypeSelected(QStringLiteral("CP"));
    variations(*c);
    // Holds on to the first card so that it can be compared later as an object and not just by its
    // content.
    auto first = c->variationWidgets.at(0);
    first->originalPriceField.text.set(QStringLiteral("190"));
    first->compositeProducts.set({ingredient("flour", 200)});
    c->mergeOptionGroup(0, std::nullopt, group("g1", "Sauces", {option("o1", "Garlic", 30)}));
    // The subscription is made after the setup, so the count covers only changes of the card list
    // caused by typing.
    int rebuilds = 0;
    auto sub = c->variationWidgets.subscribe([&](const auto&) { ++rebuilds; });
    // Goes through input, the path of a key press, one letter after another, because a rebuild at
    // any single step would already lose what was typed in the cards.
    for (const char* typed : {"C", "Ch", "Chai"})
        c->productNameField.input(QString::fromLatin1(typed));
    EXPECT_EQ(rebuilds, 0);
    // Compares the pointers, so a new card filled with the same texts would fail too.
    EXPECT_EQ(c->variationWidgets.at(0), first);
    EXPECT_EQ(first->originalPriceField.text.value(), QStringLiteral("190"));
    EXPECT_EQ(first->optionGroups.size(), 1u);
    EXPECT_EQ(first->compositeProducts.size(), 1u);
    // The combined title is the product's name followed by the size in brackets, so the last text
    // typed gives "Chai (Small)" while the size's own name is untouched.
    EXPECT_EQ(c->product.variations.combinedVariants[0].combinedTitle, QStringLiteral("Chai (Small)"));
}

const char* const kCompositeGolden = R"json({
    "timeDealSchedule": null,
    "createdDate": "2026-01-01T09:00:00.000Z",
    "expiryDate": null,
    "workflowLineExtras": "",
    "productName": "Pizza",
    "baseCatalogProductName": "",
    "displayName": "",
    "businessId": "b1",
    "businessName": "",
    "productType": "CP",
    "currentState": "",
    "inventoryState": "",
    "description": "",
    "status": "01",
    "categoryId": "",
    "businessType": "",
    "approvalStatus": "10",
    "reservationDealCategory": "",
    "perHourService": false,
    "reservationRules": null,
    "subCategory": {
        "id": "",
        "key": "",
        "name": "Pizza",
        "emoji": "",
        "showOrder": 0,
        "isAvailable": true,
        "categoryId": "",
        "orderIndex": 0,
        "source": ""
    },
    "imageUrls": [],
    "sellingPrice": -1,
    "originalPrice": -1,
    "buyingPrice": 0,
    "stock": 0,
    "lowInventoryAlert": -1,
    "unitCode": "",
    "isTimeDealProduct": false,
    "ifNotAvailableOption": "",
    "code": "",
    "barCode": "",
    "shelfNumber": "",
    "batchNumber": "",
    "sellOnline": false,
    "isCurrentlyAvailable": true,
    "taxApplied": false,
    "usedAsAddOns": false,
    "isPopular": false,
    "reservationDealProducts": [],
    "sellRawProductAsIndividual": false,
    "orderIndex": 0,
    "compositeProducts": [],
    "rating": {
        "totalVoters": 0,
        "totalRating": 0.0,
        "star1": 0,
        "star2": 0,
        "star3": 0,
        "star4": 0,
        "star5": 0,
        "average": 0.0
    },
    "variations": {
        "combinedVariants": [
            {
                "id": "v_1",
                "createdDate": "2026-01-01T09:00:00.000Z",
                "expiryDate": null,
                "title": "Pizza",
                "combinedTitle": "Pizza (Small)",
                "displayName": "Small",
                "description": "",
                "setCurrentState": "",
                "price": 800,
                "originalPrice": 0,
                "isRequired": false,
                "selectedQuantity": 0,
                "discountAppliedUsingPromo": false,
                "productCode": "",
                "barCode": "",
                "batchNumber": "",
                "shelfNumber": "",
                "isAvailable": true,
                "lowInventoryAlert": -1,
                "stock": 0,
                "compositeProducts": [
                    {"productId": "flour", "productName": "FLOUR", "quantity": 200, "sellingPrice": 10, "unitCode": "g"},
                    {"productId": "cheese", "productName": "CHEESE", "quantity": 50, "sellingPrice": 10, "unitCode": "g"}
                ],
                "optionGroups": []
            },
            {
                "id": "v_2",
                "createdDate": "2026-01-01T09:00:00.000Z",
                "expiryDate": null,
                "title": "Pizza",
                "combinedTitle": "Pizza (Medium)",
                "displayName": "Medium",
                "description": "",
                "setCurrentState": "",
                "price": 1200,
                "originalPrice": 1400,
                "isRequired": false,
                "selectedQuantity": 0,
                "discountAppliedUsingPromo": false,
                "productCode": "",
                "barCode": "",
                "batchNumber": "",
                "shelfNumber": "",
                "isAvailable": true,
                "lowInventoryAlert": -1,
                "stock": 0,
                "compositeProducts": [
                    {"productId": "flour", "productName": "FLOUR", "quantity": 300, "sellingPrice": 10, "unitCode": "g"},
                    {"productId": "cheese", "productName": "CHEESE", "quantity": 50, "sellingPrice": 10, "unitCode": "g"}
                ],
                "optionGroups": [
                    {
                        "id": "g1",
                        "title": "Crust",
                        "description": "Choose",
                        "isRequired": false,
                        "selectionType": "multiple",
                        "minSelection": 1,
                        "maxSelection": 2,
                        "orderIndex": 0,
                        "options": [
                            {
                                "id": "o1",
                                "name": "Thin",
                                "displayName": "Thin",
                                "description": "",
                                "price": 0,
                                "originalPrice": 0,
                                "isAvailable": true,
                                "isSelected": false,
                                "imageUrl": "",
                                "orderIndex": 0,
                                "stock": 0,
                                "productId": "o1",
                                "isDefault": false,
                                "isFree": true,
                                "quantity": 0,
                                "inventoryType": ""
                            },
                            {
                                "id": "o2",
                                "name": "Stuffed",
                                "displayName": "Stuffed",
                                "description": "",
                                "price": 250,
                                "originalPrice": 0,
                                "isAvailable": true,
                                "isSelected": false,
                                "imageUrl": "",
                                "orderIndex": 0,
                                "stock": 0,
                                "productId": "o2",
                                "isDefault": false,
                                "isFree": false,
                                "quantity": 0,
                                "inventoryType": ""
                            }
                        ],
                        "isVisible": true
                    }
                ]
            },
            {
                "id": "v_3",
                "createdDate": "2026-01-01T09:00:00.000Z",
                "expiryDate": null,
                "title": "Pizza",
                "combinedTitle": "Pizza (Large)",
                "displayName": "Large",
                "description": "",
                "setCurrentState": "",
                "price": 1600,
                "originalPrice": 0,
                "isRequired": false,
                "selectedQuantity": 0,
                "discountAppliedUsingPromo": false,
                "productCode": "",
                "barCode": "",
                "batchNumber": "",
                "shelfNumber": "",
                "isAvailable": true,
                "lowInventoryAlert": -1,
                "stock": 0,
                "compositeProducts": [
                    {"productId": "flour", "productName": "FLOUR", "quantity": 400, "sellingPrice": 10, "unitCode": "g"},
                    {"productId": "cheese", "productName": "CHEESE", "quantity": 50, "sellingPrice": 10, "unitCode": "g"}
                ],
                "optionGroups": []
            }
        ]
    },
    "optionGroups": [],
    "isReservationDeal": false,
    "fixedItems": [],
    "specialInstructions": ""
})json";

// A composite product with three variations, their ingredients and one option group: one POST
// whose body is exactly this.
TEST_F(SavePath, ACompositeProductWithVariationsGoesOutAsOneCreate)
{
    // Stands before the form is built, so that any time stamp taken from then on is the fixed one
    // in the expected body.
    fw::ScopedVirtualClock clock;
    auto c = form(true, Product::empty());
    c->productNameField.text.set(QStringLiteral("Pizza"));
    c->onSubCategoryPicked(namedSubCategory(QStringLiteral("Pizza")));
    c->onProductTypeSelected(QStringLiteral("CP"));
    c->setProductStructureMode(true);
    // The loops and indexes below rely on exactly three default sizes.
    ASSERT_EQ(c->variationWidgets.size(), 3u);
    const char* prices[] = {"800", "1200", "1600"};
    for (size_t i = 0; i < 3; ++i) {
        auto& v = *c->variationWidgets.at(i);
        v.priceField.input(QString::fromLatin1(prices[i]));
        // The flour grows with the size, 200, 300 and 400, and the cheese stays at 50, so
        // ingredients ending up on the wrong card would be seen in the flour.
        v.compositeProducts.set({ingredient("flour", int64_t(200 + 100 * i)), ingredient("cheese", 50)});
    }
    // Only the middle size gets an original price. The others are left empty and go out as 0,
    // whereas the product's own empty original price goes out as -1.
    c->variationWidgets.at(1)->originalPriceField.input(QStringLiteral("1400"));
    OptionGroup crust = group("g1", "Crust", {option("o1", "Thin", 0), option("o2", "Stuffed", 250)});
    crust.options[0].isFree = true;
    crust.selectionType = QStringLiteral("multiple");
    crust.minSelection = 1;
    crust.maxSelection = 2;
    // Index 1 is the medium size, so the group must appear there and the other two sizes must keep
    // an empty list.
    c->mergeOptionGroup(1, std::nullopt, crust);
    save(*c);
    EXPECT_TRUE(errorToasts().isEmpty()) << errorToasts().join(QLatin1Char('|')).toStdString();
    const auto sent = writes();
    ASSERT_EQ(sent.size(), 1u);
    auto body = bodyOf(sent.front());
    // Each new size goes out with a random id of its own; the rest of the body is exact.
    QStringList ids;
    for (auto& v : body.at("variations").at("combinedVariants").as_array()) {
        // A reference into the body, so that the assignment at the end of the loop changes the
        // document compared below.
        auto& id = v.as_object().at("id");
        ids << QString::fromStdString(std::string(id.as_string()));
        // Text that is no UUID parses to a null one, whose version is unknown, so this rejects a
        // malformed id as well as one of another version.
        EXPECT_EQ(QUuid(ids.back()).version(), QUuid::Random) << ids.back().toStdString();
        // The id was appended just before, so the size counts from one and gives v_1 for the
        // first.
        id = "v_" + std::to_string(ids.size());
    }
    // A set drops repeats, so three entries mean that no two sizes share an id.
    EXPECT_EQ(QSet<QString>(ids.begin(), ids.end()).size(), 3);
    // A product or variant without a picked day goes out with no expiry (null); a new product waits
    // for approval.
    const boost::json::value golden = boost::json::parse(kCompositeGolden);
    // Prints the body as sent, after the ids were replaced, so a difference can be found by
    // comparing it with the expected text.
    EXPECT_EQ(boost::json::value(body), golden) << boost::json::serialize(body);
}

// A low-stock alert is a count kept as typed, on the product and on each variation: "2.5" was
// once stripped to 25 and "-5" to 5. A fraction, a sign or an exponent is refused under the field
// and nothing is saved; an empty box is no alert.
TEST_F(SavePath, ALowStockAlertIsSavedAsTypedOrRefused)
{
    const QString whole = QStringLiteral("Enter a whole quantity, without decimals");
    const struct {
        const char* typed;
        // -2 is used as the mark because -1 is a real value here: it is what an empty box is saved
        // as.
        int64_t sent; // -2: refused, nothing saved
        QString refusal;
    } rows[] = {
        {"12", 12, {}},
        {"12.50", -2, whole},
        {"2.5", -2, whole},
        {"-5", -2, QStringLiteral("Quantity cannot be negative")},
        {"1e3", -2, QStringLiteral("Enter a quantity in digits, such as 2 or 1.5")},
        {"1,250", 1250, {}},
        {"0", 0, {}},
        {" ", -1, {}},
    };
    // Set before any form is built; the environment is not replaced in the loops, so it holds for
    // all rows. The alert belongs to inventory checking, which the recording environment leaves
    // off by default.
    env->inventory = true;
    for (const bool onVariation : {false, true}) {
        for (const auto& row : rows) {
            SCOPED_TRACE(std::string(onVariation ? "variation " : "product ") + row.typed);
            backend.clearRequests();
            toasts.clear();
            auto c = filledForm();
            if (onVariation)
                variations(*c);
            // Picks the field under test, so the same texts are tried on the product and on the
            // first card. The reference points into the form and must not be used after it.
            fw::FormField& field =
                onVariation ? c->variationWidgets.at(0)->lowInventoryAlertField : c->productLowInventoryAlertField;
            // Typing lets only digits in (pinned on screen); Save reads whatever text the field holds.
            field.text.set(QString::fromLatin1(row.typed));
            save(*c);
            // Also checked for accepted texts, whose refusal is empty: "1,250" is read as 1250 and
            // must leave no error under the field.
            EXPECT_EQ(field.error.value(), row.refusal);
            const auto sent = writes();
            if (row.sent == -2) {
                EXPECT_TRUE(sent.empty());
                // Only the presence of a toast is required, since the exact wording was just
                // checked under the field.
                EXPECT_FALSE(errorToasts().isEmpty());
                continue;
            }
            ASSERT_EQ(sent.size(), 1u) << errorToasts().join(QLatin1Char('|')).toStdString();
            const auto body = bodyOf(sent.front());
            // Both branches refer into the body, which is why it is held in a named local first.
            // An alert typed on a card is expected in that variation, not on the product.
            const boost::json::value& alert = onVariation
                ? body.at("variations").at("combinedVariants").at(0).at("lowInventoryAlert")
                : body.at("lowInventoryAlert");
            EXPECT_EQ(alert.to_number<int64_t>(), row.sent);
        }
    }
}

} // namespace

namespace {

// An update names its product and its business in the request: without either it is refused,
// in the user's words, before anything is sent.
TEST_F(SavePath, AnUpdateWithoutItsIdsIsRefusedBeforeAnythingIsSent)
{
    const struct {
        const char* name;
        const char* businessId;
        // The missing ids are spaces and not empty texts, so a check for emptiness alone would let
        // them through.
        const char* productId;
    } rows[] = {{"no product id", "b1", "  "}, {"no business id", " ", "p1"}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Hides the fixture's business on purpose of the row's id: each row needs one that may be
        // blank. The call goes straight to the save core, without a form and its checks.
        Business business;
        business.id = QString::fromLatin1(row.businessId);
        Product product = Product::empty();
        product.id = QString::fromLatin1(row.productId);
        const auto reply = testsupport::await(ProductSaveCore::update(business, product));
        ASSERT_TRUE(reply.has_value());
        // Fatal, because the lines below read the error, which a success would not have.
        ASSERT_TRUE(reply->isFailure());
        EXPECT_EQ(reply->error()->code(), QStringLiteral("VALIDATION_ERROR"));
        // Both rows expect the same words, so a missing product id is also told to the user as a
        // business to be selected.
        EXPECT_EQ(ProductSaveCore::errorMessage(*reply->error(), false), QStringLiteral("Please select a business and try again."));
    }
    // Checked once after both rows: one request from either would be found here.
    EXPECT_TRUE(writes().empty());
}

// Images: only https addresses and data URLs, at most three; upload folders only of safe parts.
TEST_F(SavePath, ImagesAndUploadFoldersAreKeptToSafeForms)
{
    const struct {
        const char* reference;
        bool accepted;
    } references[] = {
        {"https://cdn.example/p.webp", true},
        {" data:image/png;base64,iVBOR ", true},
        {"http://cdn.example/p.webp", false},
        {"file:///etc/passwd", false},
        {"/home/me/p.png", false},
        {"https://", false},
        {"javascript:alert(1)", false},
    };
    for (const auto& r : references)
        EXPECT_EQ(CreateUpdateProductWebController::isAcceptedImageReference(QString::fromLatin1(r.reference)), r.accepted)
            << r.reference;
    // Each part is reduced to the characters allowed in a folder name and then joined: "../../etc"
    // becomes "etc", and "biz 1/x" becomes "biz1x", so a slash inside a part cannot add a level. A
    // part of which nothing is left, such as "..", is dropped without leaving an empty level.
    EXPECT_EQ(CreateUpdateProductWebController::uploadFolderFor(
                  {QStringLiteral("../../etc"), QStringLiteral("biz 1/x"), QStringLiteral("products")}),
              QStringLiteral("etc/biz1x/products"));
    EXPECT_EQ(CreateUpdateProductWebController::uploadFolderFor({QStringLiteral(".."), QStringLiteral("b_1-2")}),
              QStringLiteral("b_1-2"));

    auto c = filledForm();
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(c->addProductImage(QStringLiteral("https://cdn.example/%1.webp").arg(i)));
    // The fourth image is turned away by the return value, and the save afterwards shows that the
    // first three were kept and sent.
    EXPECT_FALSE(c->addProductImage(QStringLiteral("https://cdn.example/4.webp")));
    save(*c);
    ASSERT_EQ(writes().size(), 1u);
    EXPECT_EQ(bodyOf(writes().front()).at("imageUrls").as_array().size(), 3u);
}

} // namespace

namespace {

// The business as the back end holds it: one category with one sub-category, neither of them tea.
const char* kStoredBusiness = R"({"data":{"business":{"id":"b1","name":"Cafe","categoryIds":["c-food"],
    "businessSubCategories":[{"id":"s-mains","key":"s-mains","name":"Mains","orderIndex":1,"categoryId":"c-food"}]}}})";

// Its category is also absent from the stored business, so linking it has to add two things, the
// category's id and the sub-category. The key equals the id, as it does in the stored
// sub-category.
SubCategory teaUnderDrinks()
{
    SubCategory s;
    s.id = s.key = QStringLiteral("s-tea");
    s.name = QStringLiteral("Tea");
    s.categoryId = QStringLiteral("c-drinks");
    return s;
}

// A linked business is also written to the stored default business, so the box is open.
class CategoryLink : public SavePath {
protected:
    // The base goes first, since it makes the business and the environment. The storage is shared
    // by the whole program, so whatever an earlier test left is reset before it is opened on this
    // test's own folder.
    void SetUp() override
    {
        SavePath::SetUp();
        HiveServiceProbe::reset();
        ASSERT_TRUE(await(HiveService::init({&secure, boxDir.path(), nullptr})).value_or(HiveService::InitResult{}).ok);
    }
    // Undoes the setup in reverse: the storage lets go before the base is torn down, and before
    // the members it was given are destroyed.
    void TearDown() override
    {
        HiveServiceProbe::reset();
        SavePath::TearDown();
    }
    // The storage is handed a pointer to this store and the path of the folder below, so both are
    // members and live until after TearDown; the folder is deleted with its object.
    InMemorySecureStore secure;
    QTemporaryDir boxDir;
};

} // namespace

// The picked category joins the business only once the back end took the product, and only when
// the business lacks it; a failed link leaves the product saved and is not reported.
TEST_F(CategoryLink, ThePickedCategoryIsLinkedToTheBusinessOnlyAfterTheSave)
{
    struct Row {
        const char* name;
        bool create;
        int productStatus;     // the reply to the create or update
        bool businessHoldsTea; // the session's business already links the tea sub-category
        bool loadedAsTea;      // the product was under tea when the form opened (an update)
        int patchStatus;       // the reply to the business update
        // How often the form asked for a link, kept apart from the requests: a business that
        // already holds the sub-category gives 0 asks, so the form decides that itself before the
        // environment is involved.
        int linkAsks;
        size_t patches;
        bool saved;
    };
    const Row rows[] = {
        {"refused_create_links_nothing", true, 422, false, false, 200, 0, 0, false},
        {"refused_update_links_nothing", false, 500, false, false, 200, 0, 0, false},
        {"accepted_create_links_once", true, 200, false, false, 200, 1, 1, true},
        {"accepted_update_links_once", false, 200, false, false, 200, 1, 1, true},
        {"already_linked_sends_nothing", true, 200, true, false, 200, 0, 0, true},
        {"failed_link_keeps_the_save", true, 200, false, false, 500, 1, 1, true},
        {"failed_link_of_a_moved_product_keeps_the_save", false, 200, false, false, 403, 1, 1, true},
        // The product was under tea already: the link is still tried.
        {"failed_link_of_an_unmoved_product_keeps_the_save", false, 200, false, true, 403, 1, 1, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        backend.clearRequests();
        toasts.clear();
        const std::string productReply = row.productStatus == 200 ? areatest::envelope(R"({"id":"p1"})")
                                                                  : R"({"error":{"code":"VALIDATION_ERROR","message":"bad"}})";
        // The same reply is set for create and update; the row decides which of them the form
        // uses.
        backend.on("POST", "/api/v1/products", ScriptedReply::json(row.productStatus, productReply));
        backend.on("PUT", "/api/v1/products/p1", ScriptedReply::json(row.productStatus, productReply));
        backend.on("GET", "/api/v1/businesses/b1", ScriptedReply::json(200, kStoredBusiness));
        backend.on("PATCH", "/api/v1/businesses/b1",
                   ScriptedReply::json(row.patchStatus,
                                       row.patchStatus == 200 ? R"({"data":{"id":"b1"}})"
                                                              : R"({"error":{"code":"INTERNAL","message":"down"}})"));
        // The fixture's business is reused by the rows and copied into the form's arguments, so it
        // is brought to the row's state before form() is called.
        business.categoryIds.clear();
        business.businessSubCategories.clear();
        if (row.businessHoldsTea) {
            business.categoryIds = {QStringLiteral("c-drinks")};
            business.businessSubCategories = {teaUnderDrinks()};
        }
        env = std::make_shared<RecordingEnvironment>();
        Product loaded = Product::empty();
        if (!row.create) {
            loaded.id = QStringLiteral("p1");
            loaded.productType = QStringLiteral("G");
        }
        // Gives the product the same sub-category that is picked below, so the pick changes
        // nothing on it and yet the link must still be asked for.
        if (row.loadedAsTea) {
            loaded.categoryId = QStringLiteral("c-drinks");
            loaded.subCategory = teaUnderDrinks();
        }
        auto c = form(row.create, loaded);
        c->productNameField.text.set(QStringLiteral("Masala Tea"));
        c->productPriceField.text.set(QStringLiteral("120"));
        c->onSubCategoryPicked(teaUnderDrinks());
        save(*c);

        // writes() leaves out the business update, so this stays 1 even when a link is sent, and
        // for a refused save too, since the refusal is the back end's reply to that one request.
        EXPECT_EQ(writes().size(), 1u);
        // A refused save must leave the form open with what was typed; a failed link must not.
        EXPECT_EQ(env->closed.size(), row.saved ? 1u : 0u);
        EXPECT_EQ(env->linkAsks, row.linkAsks);
        // A failed link is silent in both ways: no warning here, and no error in the check after
        // it. For a refused save only the error toasts are left unchecked, since that one does
        // have something to report.
        QStringList warnings;
        for (const auto& t : toasts)
            if (t.kind == fw::ToastKind::Warning)
                warnings << t.message;
        EXPECT_TRUE(warnings.isEmpty()) << warnings.join(QLatin1Char('|')).toStdString();
        if (row.saved) {
            EXPECT_TRUE(errorToasts().isEmpty()) << errorToasts().join(QLatin1Char('|')).toStdString();
        }
        const auto patches = backend.requestsTo("PATCH", "/api/v1/businesses/b1");
        ASSERT_EQ(patches.size(), row.patches);
        // Nothing is read either when no link is needed.
        EXPECT_EQ(backend.requestsTo("GET", "/api/v1/businesses/b1").size(), row.patches);
        if (patches.empty())
            continue;
        const auto body = bodyOf(patches.front());
        const auto& ids = body.at("categoryIds").as_array();
        // "c-food" is known only to the stored business, as the session's lists were cleared
        // above. Finding it first in the list shows that the link adds to what the back end holds
        // and does not overwrite it with the session's copy.
        EXPECT_EQ(ids, (boost::json::array{"c-food", "c-drinks"}));
        const auto& subs = body.at("businessSubCategories").as_array();
        // The stored sub-category comes first and the picked one after it, so index 1 is tea; its
        // category id must travel with it.
        ASSERT_EQ(subs.size(), 2u);
        EXPECT_EQ(subs[1].at("id").as_string(), "s-tea");
        EXPECT_EQ(subs[1].at("categoryId").as_string(), "c-drinks");
        // A link that held is kept by the form, so a second save asks nothing more.
        const bool linkHeld = row.patchStatus == 200;
        // After a failed update the form must not believe in the link, so the category is expected
        // in its business exactly when the back end accepted the change.
        EXPECT_EQ(c->business.categoryIds.contains(QStringLiteral("c-drinks")), linkHeld);
    }
}
