// The product form's field settings as the platform edits them: the built-in table in its
// order, which switches may be flipped, and a flip of each kind.
#include "app/models/config/default_config_data.h"
#include "app/modules/vendor_modules/shared/product_form_configurations_controller.h"

#include <boost/json.hpp>
#include <gtest/gtest.h>

#include <iterator>

namespace product_form_configurations_test {

using Controller = ProductFormConfigurationsController;

// Runs the built-in section through the controller's own ordering, so a test works on the kind of
// list a live controller holds instead of the raw map. The section is kept in a named local
// because as_object() and at() give references into it, which must stay alive while ordered reads
// them.
std::vector<Controller::Field> builtIn()
{
    const jsonio::Value section = DefaultConfigData::section("formFieldsConfig");
    return Controller::ordered(section.as_object().at("productFormFields").as_object());
}

// Searches from the front and returns a reference into the caller's vector, so the result is good
// only while that vector lives unchanged. Calls that pass a controller's current value use the
// result within the same expression.
const Controller::Field& fieldOf(const std::vector<Controller::Field>& fields, const QString& id)
{
    for (const auto& f : fields)
        if (f.id == id)
            return f;
    // An unknown id ends the test with that id as the message, so a misspelt id cannot pass as a
    // field with its switches off.
    throw std::runtime_error(id.toStdString());
}

TEST(ProductFormConfigurations, TheBuiltInTableOpensInItsOrderWithItsSwitchRules)
{
    const auto fields = builtIn();
    // Fatal on purpose: front() and back() below are undefined on an empty vector.
    ASSERT_EQ(fields.size(), 20u);
    EXPECT_EQ(fields.front().id, QStringLiteral("PRODUCTS_FILED_IMAGE"));
    EXPECT_EQ(fields.back().id, QStringLiteral("PRODUCTS_FILED_TAX_APPLIED"));
    // Holds the expected answers of canToggle, not the flags' values: the barcode's isAvailable is
    // false in the table, yet it may be flipped, so its row says true.
    struct Case {
        const char* id;
        bool available;
        bool required;
    };
    const Case cases[] = {
        {"PRODUCTS_FILED_NAME", false, false},  // not modifiable
        {"PRODUCTS_FILED_IMAGE", false, true},  // no "isAvailable" key
        {"PRODUCTS_TYPE_GENERAL", true, false}, // no "isRequired" key
        {"PRODUCTS_FILED_SELL_ONLINE", true, false}, {"PRODUCTS_FILED_BARCODE", true, true},
    };
    for (const Case& c : cases) {
        const auto& f = fieldOf(fields, QString::fromUtf8(c.id));
        EXPECT_EQ(Controller::canToggle(f, QStringLiteral("isAvailable")), c.available) << c.id;
        EXPECT_EQ(Controller::canToggle(f, QStringLiteral("isRequired")), c.required) << c.id;
    }
    EXPECT_EQ(Controller::labelOf(fieldOf(fields, QStringLiteral("PRODUCTS_FILED_BARCODE"))), QStringLiteral("Product Barcode"));
}

// Every field of the built-in table with its label, its flags (or none: '-') and its place.
TEST(ProductFormConfigurations, TheBuiltInTableHoldsEachFieldsLabelFlagsAndPlace)
{
    const jsonio::Value section = DefaultConfigData::section("formFieldsConfig");
    ASSERT_TRUE(section.is_object());
    const boost::json::object& table = section.as_object().at("productFormFields").as_object();
    // The letters are what flag returns below: T and F for a stored boolean, a dash for a missing
    // key. The order column runs from 0 to 19 without a gap.
    const struct {
        const char* id;
        const char* label;
        char modifiable, available, required;
        int64_t order;
    } rows[] = {
        {"PRODUCTS_FILED_IMAGE", "Product Image", 'T', '-', 'T', 0},
        {"PRODUCTS_FILED_NAME", "Product Name", 'F', 'T', 'T', 1},
        {"PRODUCTS_FILED_DESCRIPTION", "Product Description", 'T', 'T', 'T', 2},
        {"PRODUCTS_TYPE_GENERAL", "Product Type General", 'T', 'T', '-', 3},
        {"PRODUCTS_TYPE_COMPOSITE", "Product Type Composite", 'T', 'T', '-', 4},
        {"PRODUCTS_FILED_CONTAIN_VARIATION", "Product Contain Variation", 'T', 'T', '-', 5},
        {"PRODUCTS_FILED_CODE", "Product Code", 'T', 'T', 'F', 6},
        {"PRODUCTS_FILED_BARCODE", "Product Barcode", 'T', 'F', 'T', 7},
        {"PRODUCTS_FILED_BATCH_NUMBER", "Product Batch Number", 'T', 'F', 'F', 8},
        {"PRODUCTS_FILED_SHELF_NUMBER", "Product Shelf Number", 'T', 'F', 'F', 9},
        {"PRODUCTS_FILED_EXPIRY_DATE", "Product Expiry Date", 'T', 'F', 'F', 10},
        {"PRODUCT_VARIATION_FILED_PRICE", "Product Variation Price", 'T', 'T', 'T', 11},
        {"PRODUCT_VARIATION_FILED_DESCRIPTION", "Product Variation Description", 'T', 'T', 'F', 12},
        {"PRODUCT_VARIATION_FILED_PRODUCT_CODE", "Product Variation Product Code", 'T', 'T', 'F', 13},
        {"PRODUCT_VARIATION_FILED_PRODUCT_BARCODE", "Product Variation Product Barcode", 'T', 'F', 'F', 14},
        {"PRODUCT_VARIATION_FILED_PRODUCT_BATCH_NUMBER", "Product Variation Product Batch Number", 'T', 'F', 'F', 15},
        {"PRODUCT_VARIATION_FILED_PRODUCT_SHELF_NUMBER", "Product Variation Product Shelf Number", 'T', 'F', 'F', 16},
        {"PRODUCT_VARIATION_FILED_PRODUCT_EXPIRY_DATE", "Product Variation Product Expiry Date", 'T', 'F', 'F', 17},
        {"PRODUCTS_FILED_SELL_ONLINE", "Product Sell Online", 'T', 'T', '-', 18},
        {"PRODUCTS_FILED_TAX_APPLIED", "Product Tax Applied", 'T', 'T', '-', 19},
    };
    // The loop below looks up just the ids listed here, so an extra entry in the table would be
    // noticed by this count alone.
    EXPECT_EQ(table.size(), std::size(rows));
    // Tells a missing key from a false one, which a plain boolean read would merge. A value of
    // another kind becomes '?', which matches no row, so a flag stored as text fails the
    // comparison instead of throwing.
    const auto flag = [](const boost::json::object& f, const char* key) {
        const auto* v = f.if_contains(key);
        return !v ? '-' : !v->is_bool() ? '?' : v->as_bool() ? 'T' : 'F';
    };
    for (const auto& r : rows) {
        const auto* entry = table.if_contains(r.id);
        ASSERT_TRUE(entry && entry->is_object()) << r.id;
        const boost::json::object& f = entry->as_object();
        EXPECT_EQ(f.at("label"), r.label) << r.id;
        EXPECT_EQ(flag(f, "isModifiable"), r.modifiable) << r.id;
        EXPECT_EQ(flag(f, "isAvailable"), r.available) << r.id;
        EXPECT_EQ(flag(f, "isRequired"), r.required) << r.id;
        ASSERT_TRUE(f.contains("showOrder")) << r.id;
        // to_number accepts a signed or an unsigned integer, so the check does not depend on which
        // of the two the table stores.
        EXPECT_EQ(f.at("showOrder").to_number<int64_t>(), r.order) << r.id;
    }
}

TEST(ProductFormConfigurations, UnnumberedFieldsSortLastAndUnlabelledShowTheirId)
{
    // The entries go in against the expected result: insertion order would put Z_NO_ORDER first,
    // and sorting by id would put A_SECOND before B_FIRST. Only sorting by showOrder, with the
    // missing number last, gives the order below.
    jsonio::Object table;
    table["Z_NO_ORDER"] = boost::json::object{{"isAvailable", true}};
    table["A_SECOND"] = boost::json::object{{"showOrder", 2}};
    table["B_FIRST"] = boost::json::object{{"showOrder", 1}, {"label", "First"}};
    const auto fields = Controller::ordered(table);
    ASSERT_EQ(fields.size(), 3u);
    EXPECT_EQ(fields[0].id, QStringLiteral("B_FIRST"));
    EXPECT_EQ(fields[1].id, QStringLiteral("A_SECOND"));
    EXPECT_EQ(fields[2].id, QStringLiteral("Z_NO_ORDER"));
    EXPECT_EQ(Controller::labelOf(fields[2]), QStringLiteral("Z_NO_ORDER"));
}

TEST(ProductFormConfigurations, AFlipChangesOnlyAModifiableFieldAndTwoFlipsRestoreIt)
{
    Controller c(nullptr);
    c.formFields.set(builtIn());
    // Reads the list again at each call, since a flip may replace it and a field looked up earlier
    // would then be out of date.
    const auto barcodeAvailable = [&] {
        return Controller::isOn(fieldOf(c.formFields.value(), QStringLiteral("PRODUCTS_FILED_BARCODE")),
                                QStringLiteral("isAvailable"));
    };
    ASSERT_FALSE(barcodeAvailable());
    c.toggleFieldValue(QStringLiteral("PRODUCTS_FILED_BARCODE"), QStringLiteral("isAvailable"));
    EXPECT_TRUE(barcodeAvailable());
    EXPECT_TRUE(c.table().at("PRODUCTS_FILED_BARCODE").at("isAvailable").as_bool()) << "the table sent carries the flip";
    c.toggleFieldValue(QStringLiteral("PRODUCTS_FILED_BARCODE"), QStringLiteral("isAvailable"));
    EXPECT_FALSE(barcodeAvailable());

    // A copy, not a reference, so the three calls that follow cannot change what they are compared
    // with.
    const auto before = c.formFields.value();
    // Three refusals in a row: a field that is not modifiable, an id the list lacks, which must be
    // ignored and not throw, and a key that is no switch.
    c.toggleFieldValue(QStringLiteral("PRODUCTS_FILED_NAME"), QStringLiteral("isRequired"));
    c.toggleFieldValue(QStringLiteral("NO_SUCH_FIELD"), QStringLiteral("isRequired"));
    c.toggleFieldValue(QStringLiteral("PRODUCTS_FILED_BARCODE"), QStringLiteral("label"));
    EXPECT_EQ(c.formFields.value(), before);

    // A flag the field's map lacks is switched on by its first flip.
    c.toggleFieldValue(QStringLiteral("PRODUCTS_TYPE_GENERAL"), QStringLiteral("isRequired"));
    // canToggle answers false for this very switch in the first test, while toggleFieldValue
    // accepts it, so the two do not follow the same rule for a missing key.
    EXPECT_TRUE(
        Controller::isOn(fieldOf(c.formFields.value(), QStringLiteral("PRODUCTS_TYPE_GENERAL")), QStringLiteral("isRequired")));
}

} // namespace product_form_configurations_test
