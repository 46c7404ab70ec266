#include "app/custom_widgets/fields/input_type.h"
#include "app/custom_widgets/fields/text_input_field.h"
#include "app/shell/theme/app_colors.h"
#include "framework/theme.h"
#include "l10n/english.h"
#include "support/screen_fixture.h"

#include <QtTest/QTest>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

namespace {

class TextInputFieldView : public testsupport::ScreenTest {
protected:
    void SetUp() override { l10n::installTranslations(); }
    void TearDown() override { fw::Translations::instance().clear(); }

    kit::TextInputField* show(fw::FormField& field, kit::TextInputOptions options)
    {
        kit::TextInputField* made = nullptr;
        showPage([&] {
            auto* page = new QWidget;
            auto* column = new QVBoxLayout(page);
            made = new kit::TextInputField(field, std::move(options), page);
            column->addWidget(made);
            column->addStretch(1);
            return page;
        });
        settle();
        return made;
    }
};

TEST_F(TextInputFieldView, RequiredErrorShowsAfterTheFrameAndTypingClearsIt)
{
    fw::FormField name;
    name.setRequired(true);
    auto* field = show(name, {.name = "name", .labelText = "Name"});
    EXPECT_EQ(find<QLabel>("nameLabel")->text(), "Name");
    EXPECT_EQ(find<QLineEdit>("nameInput")->placeholderText(), "Enter Name");

    EXPECT_FALSE(field->validate());
    EXPECT_TRUE(find<QLabel>("nameError")->text().isEmpty());
    settle();
    EXPECT_EQ(find<QLabel>("nameError")->text(), "This field is required");

    QLineEdit* input = find<QLineEdit>("nameInput");
    input->setFocus();
    QTest::keyClick(input, Qt::Key_A);
    EXPECT_TRUE(find<QLabel>("nameError")->text().isEmpty()); // at once, before any frame
    EXPECT_EQ(name.text.value(), "a");
}

TEST_F(TextInputFieldView, PasswordStartsObscuredAndTheEyeToggles)
{
    struct Row {
        const char* name;
        bool isPassword;
        QLineEdit::EchoMode start;
        QLineEdit::EchoMode afterPress;
    };
    const Row rows[] = {
        {"password", true, QLineEdit::Password, QLineEdit::Normal},
        {"eyeOnly", false, QLineEdit::Normal, QLineEdit::Normal},
    };
    for (const Row& row : rows) {
        fw::FormField secret(QStringLiteral("s3cret"));
        auto* field = show(secret, {.name = row.name, .labelText = "Password", .isPassword = row.isPassword,
                                    .requiredPasswordIcon = true});
        EXPECT_TRUE(field->isObscured()) << row.name;
        EXPECT_EQ(field->input()->echoMode(), row.start) << row.name;
        click(QString::fromUtf8(row.name) + "Eye");
        EXPECT_FALSE(field->isObscured()) << row.name;
        EXPECT_EQ(field->input()->echoMode(), row.afterPress) << row.name;
        click(QString::fromUtf8(row.name) + "Eye");
        EXPECT_EQ(field->input()->echoMode(), row.start) << row.name;
    }
}

TEST_F(TextInputFieldView, AmountFormattersShapeWhatIsTyped)
{
    struct Row {
        const char* typed;
        const char* shown;
    };
    const Row rows[] = {{"99.99", "99.99"}, {"100.5", "100."}, {"12.345", "12.34"}, {"1a2", "12"}};
    for (const Row& row : rows) {
        fw::FormField percent;
        percent.addFormatter(kit::asFieldFormatter(percent, kit::InputType::maxValueFilter(100, true, 2)));
        show(percent, {.name = "percent", .labelText = "Discount"});
        type("percentInput", QString::fromUtf8(row.typed));
        EXPECT_EQ(find<QLineEdit>("percentInput")->text(), QString::fromUtf8(row.shown)) << row.typed;
        EXPECT_EQ(percent.text.value(), QString::fromUtf8(row.shown)) << row.typed;
    }
}

TEST_F(TextInputFieldView, StylesInLightAndDark)
{
    // Fields take their colours when built, so each mode builds its own page.
    for (const bool dark : {false, true}) {
        fw::Theme::instance().setMode(dark ? fw::ThemeMode::Dark : fw::ThemeMode::Light);
        AppColors::clear();
        fw::FormField outlined, filled, box, underline, error, password(QStringLiteral("hunter2"));
        for (fw::FormField* f : {&outlined, &filled, &box, &underline, &error})
            f->setRequired(true);
        outlined.text.set("Ana Lima");
        kit::TextInputField* inError = nullptr;
        showPage([&] {
            auto* page = new QWidget;
            page->setStyleSheet(QStringLiteral("background: %1;").arg(AppColors::instance().pageBackground.name()));
            auto* column = new QVBoxLayout(page);
            column->addWidget(new kit::TextInputField(outlined, {.name = "outlined", .labelText = "Full name"}, page));
            column->addWidget(new kit::TextInputField(
                filled, {.name = "filled", .labelText = "Email", .inputFieldStyle = "filled"}, page));
            column->addWidget(new kit::TextInputField(
                box, {.name = "box", .labelText = "City", .inputFieldStyle = "box", .radius = 12}, page));
            column->addWidget(new kit::TextInputField(
                underline, {.name = "underline", .labelText = "Notes", .inputFieldStyle = "underline"}, page));
            inError = new kit::TextInputField(error, {.name = "error", .labelText = "Phone"}, page);
            column->addWidget(inError);
            column->addWidget(new kit::TextInputField(
                password, {.name = "pw", .labelText = "Password", .isPassword = true, .requiredPasswordIcon = true}, page));
            column->addStretch(1);
            return page;
        });
        inError->validate();
        settle();
        ASSERT_EQ(find<QLabel>("errorError")->text(), "This field is required");
        EXPECT_FALSE(screenshot(dark ? "ui_kit_text_fields_dark" : "ui_kit_text_fields_light").isEmpty());
    }
}

} // namespace
