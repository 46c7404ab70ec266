// The product form's field settings as the platform edits them: the built-in table in its
// order, which switches may be flipped, and a flip of each kind.
#include "app/models/config/default_config_data.h"
#include "app/modules/vendor_modules/shared/product_form_configurations_controller.h"

#include <boost/json.hpp>
#include <gtest/gtest.h>

namespace product_form_configurations_test {

using Controller = ProductFormConfigurationsController;

std::vector<Controller::Field> builtIn()
{
    const jsonio::Value section = DefaultConfigData::section("formFieldsConfig");
    return Controller::ordered(section.as_object().at("productFormFields").as_object());
}

const Controller::Field& fieldOf(const std::vector<Controller::Field>& fields, const QString& id)
{
    for (const auto& f : fields)
        if (f.id == id)
            return f;
    throw std::runtime_error(id.toStdString());
}

TEST(ProductFormConfigurations, TheBuiltInTableOpensInItsOrderWithItsSwitchRules)
{
    const auto fields = builtIn();
    ASSERT_EQ(fields.size(), 20u);
    EXPECT_EQ(fields.front().id, QStringLiteral("PRODUCTS_FILED_IMAGE"));
    EXPECT_EQ(fields.back().id, QStringLiteral("PRODUCTS_FILED_TAX_APPLIED"));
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

TEST(ProductFormConfigurations, UnnumberedFieldsSortLastAndUnlabelledShowTheirId)
{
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

    const auto before = c.formFields.value();
    c.toggleFieldValue(QStringLiteral("PRODUCTS_FILED_NAME"), QStringLiteral("isRequired"));
    c.toggleFieldValue(QStringLiteral("NO_SUCH_FIELD"), QStringLiteral("isRequired"));
    c.toggleFieldValue(QStringLiteral("PRODUCTS_FILED_BARCODE"), QStringLiteral("label"));
    EXPECT_EQ(c.formFields.value(), before);

    // A flag the field's map lacks is switched on by its first flip.
    c.toggleFieldValue(QStringLiteral("PRODUCTS_TYPE_GENERAL"), QStringLiteral("isRequired"));
    EXPECT_TRUE(
        Controller::isOn(fieldOf(c.formFields.value(), QStringLiteral("PRODUCTS_TYPE_GENERAL")), QStringLiteral("isRequired")));
}

} // namespace product_form_configurations_test
