// The customer form's name and phone inputs live in the form-field registry under the name of the
// view that shows the form: a form built again, or the same view beside the till's picker, finds
// what was typed; two views keep theirs apart; a form that goes leaves the others theirs.
#include "remote_fixture.h"

#include "app/core/constants/form_field_constants.h"
#include "app/modules/customers/web/controllers/manage_customers_web_controller.h"
#include "support/answering_dialogs.h"

#include <gtest/gtest.h>

namespace customer_form_fields_test {

class CustomerFormFields : public remotetest::RemoteFixture {
protected:
    std::unique_ptr<ManageCustomersWebController> form(const QString& view)
    {
        Business business;
        business.id = QStringLiteral("b1");
        return std::make_unique<ManageCustomersWebController>(std::make_shared<testsupport::AnsweringDialogs>(), nullptr,
                                                              business, view);
    }
    static FormFieldConstants& registry() { return FormFieldConstants::instance(); }
};

TEST_F(CustomerFormFields, TheInputsAreTheRegistrysEntriesOfTheShowingView)
{
    const struct {
        const char* view;
        QStringList names;
    } rows[] = {
        {"CreateUpdateCustomerView", {"CreateUpdateCustomerViewnameField", "CreateUpdateCustomerViewphoneNumberField"}},
        {"ManageCustomersWebView", {"ManageCustomersWebViewnameField", "ManageCustomersWebViewphoneNumberField"}},
        {"", {}}, // the phone's list, which shows no form
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.view);
        registry().removeKeysByClassName(QString()); // the earlier row's entries, which stay for the run
        auto c = form(QString::fromLatin1(r.view));
        EXPECT_EQ(registry().getAllControllerKeys(), r.names);
        EXPECT_EQ(registry().getAllFormKeyNames(), r.names);
        if (r.names.isEmpty())
            continue;
        c->nameField.input(QStringLiteral("Bilal Ahmed"));
        // The phone keeps the national number's digits, at most the country's length.
        EXPECT_EQ(c->phoneNumberField.input(QStringLiteral("300-555 0001x99")), QStringLiteral("3005550001"));
        EXPECT_EQ(registry().getController(r.names[0])->text(), QStringLiteral("Bilal Ahmed"));
        EXPECT_EQ(registry().getController(r.names[1])->text(), QStringLiteral("3005550001"));
        // The key validates the input it names.
        c->nameField.input(QStringLiteral("  "));
        EXPECT_EQ(registry().getFormKey(r.names[0])->validate(), QStringLiteral("This field is required"));
    }
}

TEST_F(CustomerFormFields, TwoFormsOfOneViewShareTheirInputsAndOneThatGoesLeavesThemWorking)
{
    auto route = form(QStringLiteral("CreateUpdateCustomerView"));
    auto beside = form(QStringLiteral("CreateUpdateCustomerView"));
    auto desk = form(QStringLiteral("ManageCustomersWebView"));
    route->nameField.input(QStringLiteral("Ayesha Khan"));
    EXPECT_EQ(&route->nameField, &beside->nameField);
    EXPECT_EQ(beside->nameField.text.value(), QStringLiteral("Ayesha Khan"));
    EXPECT_TRUE(desk->nameField.text.value().isEmpty()) << "another view, other inputs";

    route.reset();
    EXPECT_EQ(beside->phoneNumberField.input(QStringLiteral("3001112233444")), QStringLiteral("3001112233"))
        << "the rules stay with the input, given once";
    EXPECT_TRUE(beside->form.validateAll());
    EXPECT_EQ(registry().getController(QStringLiteral("CreateUpdateCustomerViewphoneNumberField"))->text(),
              QStringLiteral("3001112233"));
    EXPECT_TRUE(beside->nameField.enabled.value());
}

} // namespace customer_form_fields_test
