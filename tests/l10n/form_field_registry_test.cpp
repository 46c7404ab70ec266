#include "app/core/constants/form_field_constants.h"
#include "app/core/constants/registered_form_field.h"

#include <gtest/gtest.h>

namespace {

// Each test starts with an empty set: the set lives in the service registry, which every test
// begins empty.
class FormFieldRegistry : public testing::Test {
protected:
    static FormFieldConstants& registry() { return FormFieldConstants::instance(); }
};

TEST_F(FormFieldRegistry, SameNameGivesSameEntriesUntilRemoved)
{
    auto first = registry().getController("CreateUpdateCustomerViewnameField");
    first->setText("Ana");
    EXPECT_EQ(registry().getController("CreateUpdateCustomerViewnameField"), first);
    auto key = registry().getFormKey("CreateUpdateCustomerViewnameField");
    EXPECT_EQ(registry().getFormKey("CreateUpdateCustomerViewnameField"), key);

    registry().removeControllersByClassName("CreateUpdateCustomerViewnameField");
    auto second = registry().getController("CreateUpdateCustomerViewnameField");
    EXPECT_NE(second, first);
    EXPECT_TRUE(second->text().isEmpty());
    EXPECT_TRUE(first->isDisposed());
    EXPECT_TRUE(first->text().isEmpty());
    EXPECT_EQ(registry().getFormKey("CreateUpdateCustomerViewnameField"), key) << "keys stay";
}

struct RemovalCase {
    const char* name;
    bool byKeys; // removeKeysByClassName, else removeControllersByClassName
    const char* part;
    QStringList keysLeft;
    QStringList controllersLeft;
};

class FormFieldRemoval : public FormFieldRegistry, public testing::WithParamInterface<RemovalCase> {};

TEST_P(FormFieldRemoval, MatchesThePartAnywhereInTheName)
{
    // Keys and controllers: "VendorAddPaymentDialogamount" and "_VendorAddPaymentDialognotes"
    // have both, "CustomerAddSettlementDialognotes" only a key, "VendorAddPaymentDialogdate" only
    // a controller.
    for (const char* name : {"VendorAddPaymentDialogamount", "_VendorAddPaymentDialognotes", "CustomerAddSettlementDialognotes"})
        registry().getFormKey(name);
    for (const char* name : {"VendorAddPaymentDialogamount", "_VendorAddPaymentDialognotes", "VendorAddPaymentDialogdate"})
        registry().getController(name)->setText("typed");
    auto sharedWithKey = registry().getController("VendorAddPaymentDialogamount");

    const RemovalCase& c = GetParam();
    if (c.byKeys)
        registry().removeKeysByClassName(c.part);
    else
        registry().removeControllersByClassName(c.part);

    EXPECT_EQ(registry().getAllFormKeyNames(), c.keysLeft);
    EXPECT_EQ(registry().getAllControllerKeys(), c.controllersLeft);
    EXPECT_EQ(sharedWithKey->isDisposed(), !c.controllersLeft.contains("VendorAddPaymentDialogamount"));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FormFieldRemoval,
    testing::Values(
        RemovalCase{"KeysTakeTheirControllersAlong",
                    true,
                    "VendorAddPaymentDialog",
                    {"CustomerAddSettlementDialognotes"},
                    {"VendorAddPaymentDialogdate"}},
        RemovalCase{"ControllersLeaveKeys",
                    false,
                    "VendorAddPaymentDialog",
                    {"VendorAddPaymentDialogamount", "_VendorAddPaymentDialognotes", "CustomerAddSettlementDialognotes"},
                    {}},
        RemovalCase{"EmptyPartRemovesEveryKey", true, "", {}, {"VendorAddPaymentDialogdate"}},
        RemovalCase{"CaseSensitive",
                    true,
                    "vendoraddpaymentdialog",
                    {"VendorAddPaymentDialogamount", "_VendorAddPaymentDialognotes", "CustomerAddSettlementDialognotes"},
                    {"VendorAddPaymentDialogamount", "_VendorAddPaymentDialognotes", "VendorAddPaymentDialogdate"}},
        RemovalCase{"NothingMatches",
                    false,
                    "Nope",
                    {"VendorAddPaymentDialogamount", "_VendorAddPaymentDialognotes", "CustomerAddSettlementDialognotes"},
                    {"VendorAddPaymentDialogamount", "_VendorAddPaymentDialognotes", "VendorAddPaymentDialogdate"}}),
    [](const testing::TestParamInfo<RemovalCase>& info) { return std::string(info.param.name); });

TEST_F(FormFieldRegistry, NameListsAreSnapshots)
{
    registry().getFormKey("a");
    registry().getController("a");
    const QStringList keys = registry().getAllFormKeyNames();
    const QStringList controllers = registry().getAllControllerKeys();
    registry().getFormKey("b");
    registry().removeControllersByClassName("a");
    EXPECT_EQ(keys, QStringList{"a"});
    EXPECT_EQ(controllers, QStringList{"a"});
}

TEST_F(FormFieldRegistry, ControllerDisposedElsewhereDoesNotStopRemoval)
{
    registry().getController("Dlgone")->dispose();
    auto two = registry().getController("Dlgtwo");
    registry().removeControllersByClassName("Dlg");
    EXPECT_TRUE(two->isDisposed());
    EXPECT_TRUE(registry().getAllControllerKeys().isEmpty());
}

TEST_F(FormFieldRegistry, DisposedControllerIgnoresEditsAndListeners)
{
    auto controller = registry().getController("f");
    int calls = 0;
    auto sub = controller->onChanged([&](const QString&) { ++calls; });
    controller->setText("x");
    controller->dispose();
    controller->setText("y");
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(controller->text().isEmpty());
}

// A reset-credentials dialog opened twice: the second opening must not show the first password,
// and nothing of the dialog stays in the registry once it is closed.
TEST_F(FormFieldRegistry, ClosingAScopeClearsAndRemovesItsFields)
{
    std::shared_ptr<TextEditingController> heldByWidget;
    {
        auto scope = FormFieldScope::forFixedNames("RoleResetCredentialsDialog");
        heldByWidget = scope.controller("passwordField");
        heldByWidget->setText("s3cret!");
        scope.controller("pinCodeField")->setText("123456");
        scope.formKey("passwordField")->attach([] { return QString("weak"); });
        EXPECT_EQ(registry().getController("RoleResetCredentialsDialogpasswordField")->text(), "s3cret!");
    }
    EXPECT_TRUE(registry().getAllControllerKeys().isEmpty());
    EXPECT_TRUE(registry().getAllFormKeyNames().isEmpty());
    EXPECT_TRUE(heldByWidget->isDisposed());
    EXPECT_TRUE(heldByWidget->text().isEmpty());

    auto reopened = FormFieldScope::forFixedNames("RoleResetCredentialsDialog");
    EXPECT_TRUE(reopened.controller("passwordField")->text().isEmpty());
    EXPECT_FALSE(reopened.formKey("passwordField")->isAttached());
}


TEST_F(FormFieldRegistry, FormKeyValidatesThroughItsField)
{
    auto key = registry().getFormKey("form");
    EXPECT_TRUE(key->validate().isEmpty());
    key->attach([] { return QString("Required"); });
    EXPECT_EQ(key->validate(), "Required");
    key->detach();
    EXPECT_TRUE(key->validate().isEmpty());
}

// What a form holds of a registered input: the same field for the same name, a key that checks
// it, and a field that outlives its removal (a widget or form still bound to it reads it safely).
TEST_F(FormFieldRegistry, ARegisteredInputIsTheRegistrysEntryAndOutlivesItsRemoval)
{
    const QString name = QStringLiteral("VendorAddPaymentDialogamount");
    const auto kept = RegisteredFormFields::Rules::kept;
    auto first = std::make_unique<RegisteredFormFields>();
    RegisteredFormFields second;
    fw::FormField& firstAmount = first->field(name, kept);
    fw::FormField& secondAmount = second.field(name, kept);
    EXPECT_TRUE(first->isNew(name));
    EXPECT_FALSE(second.isNew(name)) << "the second form finds the first one's";
    EXPECT_FALSE(second.isNew(QStringLiteral("VendorAddPaymentDialognotes"))) << "a name it never took";
    EXPECT_EQ(&firstAmount, &secondAmount);
    EXPECT_EQ(&registry().getController(name)->field(), &firstAmount);

    firstAmount.setRequired(true, QStringLiteral("Enter amount"));
    EXPECT_EQ(registry().getFormKey(name)->validate(), QStringLiteral("Enter amount"));
    EXPECT_EQ(firstAmount.error.value(), QStringLiteral("Enter amount")) << "the key shows the error under the field";
    firstAmount.input(QStringLiteral("600"));
    EXPECT_TRUE(registry().getFormKey(name)->validate().isEmpty());

    // A form that goes leaves the entry to the other.
    first.reset();
    EXPECT_TRUE(second.isRegistered(name));
    EXPECT_EQ(secondAmount.text.value(), QStringLiteral("600"));

    // Removed by the dialog's name: the entry is disposed, the field read as empty and shut, and
    // a new holder of the name gets a new, empty one.
    removeDialogFormFields(QStringLiteral("VendorAddPaymentDialog"));
    EXPECT_TRUE(registry().getAllControllerKeys().isEmpty());
    EXPECT_TRUE(registry().getAllFormKeyNames().isEmpty());
    EXPECT_FALSE(second.isRegistered(name));
    EXPECT_TRUE(secondAmount.text.value().isEmpty());
    EXPECT_FALSE(secondAmount.enabled.value());
    EXPECT_EQ(second.heldField(name).get(), &secondAmount) << "still held for what is bound to it";
    RegisteredFormFields reopened;
    fw::FormField& reopenedAmount = reopened.field(name, kept);
    EXPECT_TRUE(reopened.isNew(name));
    EXPECT_NE(&reopenedAmount, &secondAmount);
    EXPECT_FALSE(second.isRegistered(name)) << "the old holder never takes the new entry for its own";
    EXPECT_TRUE(reopenedAmount.enabled.value());
}

// A form holds each of its fields once, however often it asks for it: the registry and the one
// holder are all that keep the entry. Taken again after a removal, the name gives the registry's
// new entry, and the old field is still held for a widget bound to it.
TEST_F(FormFieldRegistry, AFormHoldsEachFieldOnceAndTakesANewEntryAfterItsRemoval)
{
    const QString name = QStringLiteral("LeaveFormdays");
    RegisteredFormFields form;
    fw::FormField& days = form.field(name);
    for (int again = 0; again < 3; ++again)
        EXPECT_EQ(&form.field(name), &days);
    {
        const auto controller = registry().getController(name);
        EXPECT_EQ(controller.use_count(), 3) << "the registry, this form once however often it asked, and this check";
    }
    EXPECT_EQ(form.sharedField(name).get(), &days);
    days.input(QStringLiteral("5"));

    std::weak_ptr<fw::FormField> old = form.heldField(name);
    registry().removeControllersByClassName(name);
    ASSERT_FALSE(form.isRegistered(name));
    fw::FormField& fresh = form.field(name);
    EXPECT_NE(&fresh, &days);
    EXPECT_TRUE(form.isRegistered(name));
    EXPECT_TRUE(form.isNew(name)) << "nobody held the name since its removal";
    EXPECT_EQ(&registry().getController(name)->field(), &fresh);
    EXPECT_FALSE(old.expired()) << "the removed field is not freed under what is bound to it";
    EXPECT_TRUE(days.text.value().isEmpty());
    fresh.setRequired(true, QStringLiteral("Enter days"));
    EXPECT_EQ(registry().getFormKey(name)->validate(), QStringLiteral("Enter days")) << "the key checks the new field";
    registry().removeKeysByClassName(name);
    registry().removeControllersByClassName(name);
}

// The key stays registered after every form of its name is gone and then checks nothing.
TEST_F(FormFieldRegistry, AKeyWhoseFieldIsGoneValidatesNothing)
{
    auto key = registry().getFormKey("CustomerAddSettlementDialognotes");
    {
        RegisteredFormFields notes;
        notes.field(QStringLiteral("CustomerAddSettlementDialognotes")).setRequired(true);
        EXPECT_FALSE(key->validate().isEmpty());
        registry().removeControllersByClassName("CustomerAddSettlementDialog");
    }
    EXPECT_EQ(registry().getAllFormKeyNames(), QStringList{"CustomerAddSettlementDialognotes"});
    EXPECT_TRUE(key->validate().isEmpty());
}

// A form's fields taken by name: the same text a form built again finds, its rules set afresh
// each time (no error left from the last opening), and, under a scope, every field gone from the
// registry (disposed) when the form goes.
TEST_F(FormFieldRegistry, AFormsFieldsKeepTheirTextTakeFreshRulesAndLeaveWithTheirScope)
{
    struct Case {
        const char* name;
        bool scoped;
    };
    for (const Case& c : {Case{"plain names", false}, Case{"under a scope", true}}) {
        SCOPED_TRACE(c.name);
        QString registered;
        {
            auto form = c.scoped ? std::make_unique<RegisteredFormFields>(FormFieldScope::forFixedNames(QStringLiteral("LeaveForm")))
                                 : std::make_unique<RegisteredFormFields>();
            registered = form->nameOf(QStringLiteral("days"));
            EXPECT_EQ(registered, c.scoped ? QStringLiteral("LeaveFormdays") : QStringLiteral("days"));
            fw::FormField& days = form->field(QStringLiteral("days"));
            EXPECT_EQ(&registry().getController(registered)->field(), &days);
            days.setRequired(true, QStringLiteral("Enter days"));
            days.validate();
            EXPECT_EQ(days.error.value(), QStringLiteral("Enter days"));
            days.input(QStringLiteral("3"));

            // Built again over the same name: the text it had, no rule and no error from before.
            fw::FormField& again = form->field(QStringLiteral("days"));
            EXPECT_EQ(&again, &days);
            EXPECT_EQ(again.text.value(), QStringLiteral("3"));
            again.input(QString());
            again.validate();
            EXPECT_TRUE(again.error.value().isEmpty()) << "the required rule was set afresh, not kept";
            again.input(QStringLiteral("4"));
        }
        // The form is gone: a scoped field left the registry and reads empty; a plain one stays.
        EXPECT_EQ(registry().getAllControllerKeys().contains(registered), !c.scoped);
        if (!c.scoped) {
            EXPECT_EQ(registry().getController(registered)->text(), QStringLiteral("4"));
        }
        registry().removeKeysByClassName(registered);
        registry().removeControllersByClassName(registered);
    }
}

} // namespace
