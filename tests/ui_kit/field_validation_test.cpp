#include "app/custom_widgets/fields/custom_input_field.h"
#include "app/custom_widgets/fields/field_validation.h"
#include "app/custom_widgets/fields/text_input_field.h"
#include "app/custom_widgets/pickers/custom_date_picker.h"
#include "framework/clock.h"
#include "l10n/english.h"
#include "support/screen_fixture.h"
#include "ui_kit/kept_fields.h"

#include <QtTest/QTest>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QVBoxLayout>

namespace {

const QString kValidationRequired = QStringLiteral("This field is required");

// A form of three fields (name and phone required, note optional) the way a screen controller
// keeps them. The program's navigator keeps a route's controller until the page that shows its
// fields is deleted; this base comes first so that it, too, is destroyed after the screen
// fixture has deleted the pages.
struct FieldValidationForm {
    fw::FormField nameModel, phoneModel, noteModel, startModel;
    kit::CustomInputFieldCustom name{nameModel}, phone{phoneModel}, note{noteModel};
};

class FieldValidationView : public FieldValidationForm, public testsupport::ScreenTest {
protected:
    void SetUp() override
    {
        l10n::installTranslations();
        nameModel.setRequired(true);
        phoneModel.setRequired(true);
    }
    void TearDown() override { fw::Translations::instance().clear(); }

    void showForm()
    {
        showPage([this] {
            auto* page = new QWidget;
            auto* column = new QVBoxLayout(page);
            column->addWidget(new kit::TextInputField(name, {.name = "name", .labelText = "Name"}, page));
            column->addWidget(
                new kit::TextInputField(phone, {.name = "phone", .labelText = "Phone", .isCountryPicker = true}, page));
            column->addWidget(new kit::TextInputField(note, {.name = "note", .labelText = "Note"}, page));
            column->addStretch(1);
            return page;
        });
        settle();
    }
    QString errorOf(const char* field) { return find<QLabel>(QString::fromUtf8(field) + "Error")->text(); }
};

TEST_F(FieldValidationView, ValidateAllShowsEveryErrorAfterTheFrame)
{
    showForm();
    noteModel.text.set(QString()); // not required: valid when empty
    EXPECT_FALSE(kit::FieldValidation::validateAll({&name, nullptr, &phone, &note}));
    EXPECT_TRUE(errorOf("name").isEmpty()); // nothing before the frame
    settle();
    EXPECT_EQ(errorOf("name"), kValidationRequired);
    EXPECT_EQ(errorOf("phone"), kValidationRequired);
    EXPECT_TRUE(errorOf("note").isEmpty());
    EXPECT_TRUE(name.errorState().hasError.value());

    // A required field of spaces alone fails; filled ones pass and clear after the frame.
    nameModel.text.set(QStringLiteral("   "));
    phoneModel.text.set(QStringLiteral("3001234567"));
    EXPECT_FALSE(kit::FieldValidation::validateAll({&name, &phone}));
    settle();
    EXPECT_EQ(errorOf("name"), kValidationRequired);
    EXPECT_TRUE(errorOf("phone").isEmpty());
}

// The form's check is the required rule; of the model's other rules only those that refuse a
// text which cannot be read as its value (it would be saved as another value) take part. A rule
// of the screen's own form is the screen's to run at its save.
class FieldValidationRules : protected kittest::KeptFields, public testsupport::ScreenTest {};

TEST_F(FieldValidationRules, TheFormsCheckAsksTheRequiredRuleAndTheReadingRulesOnly)
{
    struct Row {
        const char* name;
        fw::FormField::RuleKind kind;
        bool passes;
    };
    const Row rows[] = {{"a rule of the screen's form", fw::FormField::RuleKind::Check, true},
                        {"a reading rule", fw::FormField::RuleKind::Reading, false}};
    const QString notAnAmount = QStringLiteral("Not an amount");
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        fw::FormField& model = keepField();
        kit::CustomInputFieldCustom& field = keepInstance(model);
        model.addValidator([notAnAmount](const QString& t) { return t.count(u'.') > 1 ? notAnAmount : QString(); }, row.kind);
        model.text.set(QStringLiteral("12.5.3"));
        QWidget* page = showPage([&] {
            auto* holder = new QWidget;
            auto* column = new QVBoxLayout(holder);
            column->addWidget(new kit::TextInputField(field, {.name = "amount", .labelText = "Amount"}, holder));
            return holder;
        });
        auto* error = page->findChild<QLabel*>(QStringLiteral("amountError"));
        ASSERT_NE(error, nullptr);
        // Run twice: with the message already shown, the field's own pass does not hide it.
        for (int run = 0; run < 2; ++run) {
            EXPECT_EQ(kit::FieldValidation::validateAll({&field}), row.passes);
            settle();
            EXPECT_EQ(error->text(), row.passes ? QString() : notAnAmount);
        }
        EXPECT_EQ(model.check(), notAnAmount) << "the screen's own form still runs every rule";
    }
}

TEST_F(FieldValidationView, TypingClearsAtOnceAndTheFormChecksAgainAfterTheFrame)
{
    showForm();
    phoneModel.addValidator(fw::validators::exactLength(2, QStringLiteral("Two digits")), fw::FormField::RuleKind::Reading);
    kit::FieldValidation::validateAll({&phone});
    settle();
    ASSERT_EQ(errorOf("phone"), kValidationRequired);
    QLineEdit* input = find<QLineEdit>("phoneInput");
    input->setFocus();
    QTest::keyClick(input, Qt::Key_3);
    EXPECT_TRUE(errorOf("phone").isEmpty()); // at once
    settle();
    EXPECT_EQ(errorOf("phone"), "Two digits"); // the form's check after the frame
    QTest::keyClick(input, Qt::Key_0);
    settle();
    EXPECT_TRUE(errorOf("phone").isEmpty());
}

TEST_F(FieldValidationView, SettingAnEmptyTextClearsWithoutCheckingAgain)
{
    showForm();
    kit::FieldValidation::validateAll({&name});
    settle();
    name.setText(QString());
    EXPECT_TRUE(errorOf("name").isEmpty());
    settle();
    EXPECT_TRUE(errorOf("name").isEmpty());
}

TEST_F(FieldValidationView, ClearFieldsEmptiesAndClearsErrorsAtOnce)
{
    showForm();
    nameModel.text.set(QStringLiteral("Ana"));
    kit::FieldValidation::validateAll({&phone});
    settle();
    kit::FieldValidation::clearFields({&name, nullptr, &phone});
    EXPECT_TRUE(nameModel.text.value().isEmpty());
    EXPECT_TRUE(find<QLineEdit>("nameInput")->text().isEmpty());
    EXPECT_TRUE(errorOf("phone").isEmpty());
    EXPECT_FALSE(phone.errorState().hasError.value());
}

TEST_F(FieldValidationView, ADateFieldIsValidatedAndClearedWithTheTextFields)
{
    kit::CustomDatePicker* start = nullptr;
    showPage([&] {
        auto* page = new QWidget;
        auto* column = new QVBoxLayout(page);
        column->addWidget(new kit::TextInputField(name, {.name = "name", .labelText = "Name"}, page));
        start = new kit::CustomDatePicker(
            startModel, {.name = "start", .label = "Start Date", .navigator = &navigator(), .businessOffsetHours = 5}, page);
        column->addWidget(start);
        column->addStretch(1);
        return page;
    });
    settle();
    EXPECT_EQ(kit::FieldValidation::contextForField(start), start);

    EXPECT_FALSE(kit::FieldValidation::validateAll({&name, start}));
    settle();
    EXPECT_EQ(errorOf("name"), kValidationRequired);
    EXPECT_EQ(errorOf("start"), kValidationRequired);

    // Cleared: the text field is empty, the date field shows today's business day; both valid at once.
    start->pick(QDate(2025, 3, 5));
    start->markFieldAsInvalid();
    settle();
    ASSERT_EQ(errorOf("start"), kValidationRequired);
    kit::FieldValidation::clearFields({&name, start});
    const QDate today = kit::businessDayOf(fw::Clock::instance().now(), 5);
    EXPECT_TRUE(nameModel.text.value().isEmpty());
    EXPECT_EQ(startModel.text.value(), today.toString(kit::kDateFieldFormat));
    EXPECT_EQ(find<QLineEdit>("startInput")->text(), today.toString(kit::kDateFieldFormat));
    EXPECT_TRUE(errorOf("start").isEmpty());
    EXPECT_FALSE(start->errorState().hasError.value());
    EXPECT_EQ(start->getTimeStamp(true), kit::businessDayStartUtc(today, 5)) << "the earlier pick is forgotten";

    // Today passes; the empty text field still fails.
    EXPECT_FALSE(kit::FieldValidation::validateAll({&name, start}));
    settle();
    EXPECT_EQ(errorOf("name"), kValidationRequired);
    EXPECT_TRUE(errorOf("start").isEmpty());
}

TEST_F(FieldValidationView, ContextIsTheWidgetOnScreenWhileItLives)
{
    EXPECT_EQ(kit::FieldValidation::contextForField(&name), nullptr);
    EXPECT_EQ(kit::FieldValidation::contextForField(nullptr), nullptr);
    showForm();
    QWidget* shown = kit::FieldValidation::contextForField(&name);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->objectName(), "name");
    delete shown;
    EXPECT_EQ(kit::FieldValidation::contextForField(&name), nullptr);
    // Off screen the form has no state: only the field's own check counts.
    EXPECT_FALSE(kit::FieldValidation::validateAll({&name}));
    EXPECT_TRUE(kit::FieldValidation::validateAll({&note}));
}

TEST_F(FieldValidationView, ScrollBringsTheFieldNearTheTop)
{
    QScrollArea* area = nullptr;
    showPage([&] {
        auto* page = new QWidget;
        auto* outer = new QVBoxLayout(page);
        area = new QScrollArea(page);
        area->setWidgetResizable(true);
        area->setFixedHeight(300);
        auto* content = new QWidget;
        auto* column = new QVBoxLayout(content);
        column->addSpacing(1500);
        column->addWidget(new kit::TextInputField(name, {.name = "name", .labelText = "Name"}, content));
        column->addSpacing(1500);
        area->setWidget(content);
        outer->addWidget(area);
        return page;
    });
    settle();
    QWidget* context = kit::FieldValidation::contextForField(&name);
    kit::FieldValidation::scrollToContext(context);
    EXPECT_EQ(area->verticalScrollBar()->value(), 0); // after the frame, not before
    settle();
    const int top = context->mapTo(area->viewport(), QPoint(0, 0)).y();
    EXPECT_NEAR(top, 300 * 0.12, 2);

    // A field removed before the frame is left alone.
    area->verticalScrollBar()->setValue(0);
    kit::FieldValidation::scrollToContext(context);
    delete context;
    settle();
    EXPECT_EQ(area->verticalScrollBar()->value(), 0);
}

} // namespace
