/*
 * Checks kit::TextInputField on real pages: what it writes to its labels and editor, which
 * colours, fonts and heights it takes in each style, and how it answers typing, focus, clicks and
 * theme changes. Most tests keep an fw::FormField, show it through the fixture and then look up
 * the parts by object name, which is the field's name option plus an ending such as Input, Label
 * or Error. Input goes in at the editor and is checked both there and in the model's text, since
 * the two must agree. Labels and icons that follow a validation are read after settle(), because
 * validate() itself leaves them as they were. The dial country table behind the phone field is
 * checked here too.
 */
#include "app/custom_widgets/fields/input_type.h"
#include "app/custom_widgets/fields/text_input_field.h"
#include "app/theme/app_colors.h"
#include "app/theme/theme_state.h"
#include "l10n/english.h"
#include "support/layout_check.h"
#include "support/screen_fixture.h"
#include "ui_kit/kept_fields.h"

#include "app/custom_widgets/fields/country_code_picker.h"

#include <QtTest/QTest>

#include <cmath>
#include <set>
#include <QtCore/QRegularExpression>
#include <QtGui/QImage>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QStyle>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

namespace {

// The order of the bases matters: C++ destroys them in reverse, so the KeptFields part outlives
// the ScreenTest part. The widgets are built on references to the kept fields, and a field must
// not go before the widgets that use it.
class TextInputFieldView : protected kittest::KeptFields, public testsupport::ScreenTest {
protected:
    // The tests compare with English texts such as "Enter Name" and "This field is required", so
    // the translations have to be in place before a field is built.
    void SetUp() override { l10n::installTranslations(); }
    // The translations live in one instance shared by the whole process; clearing them keeps one
    // test's texts from reaching the next.
    void TearDown() override { fw::Translations::instance().clear(); }

    // Puts a single field on a page of its own and hands back the widget, which the page owns as
    // its parent; callers must not delete it. Tests that need several fields on a page, or an
    // instance in place of a form field, call showPage() themselves.
    kit::TextInputField* show(fw::FormField& field, kit::TextInputOptions options)
    {
        // Filled in by the builder below, which captures it by reference: the builder has to run
        // before showPage() returns, or the caller would get null.
        kit::TextInputField* made = nullptr;
        showPage([&] {
            auto* page = new QWidget;
            auto* column = new QVBoxLayout(page);
            // The options are moved out here, so the builder is good for one run only; a second
            // run would build the field from emptied options.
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
    fw::FormField& name = keepField();
    name.setRequired(true);
    auto* field = show(name, {.name = "name", .labelText = "Name"});
    EXPECT_EQ(find<QLabel>("nameLabel")->text(), "Name");
    EXPECT_EQ(find<QLineEdit>("nameInput")->placeholderText(), "Enter Name");

    // The verdict comes back at once, but the message does not: the label is still empty right
    // after validate() and carries its text only after settle(). Swapping these steps would lose
    // the check that the error waits for the frame.
    EXPECT_FALSE(field->validate());
    EXPECT_TRUE(find<QLabel>("nameError")->text().isEmpty());
    settle();
    EXPECT_EQ(find<QLabel>("nameError")->text(), "This field is required");

    QLineEdit* input = find<QLineEdit>("nameInput");
    input->setFocus();
    // keyClick delivers the key before it returns, so the next two lines see the result with no
    // settle() between. Key_A without Shift types a small "a".
    QTest::keyClick(input, Qt::Key_A);
    EXPECT_TRUE(find<QLabel>("nameError")->text().isEmpty()); // at once, before any frame
    EXPECT_EQ(name.text.value(), "a");
}

TEST_F(TextInputFieldView, PasswordStartsObscuredAndTheEyeToggles)
{
    // Separates the eye's state from what the editor does with it. The state starts obscured in
    // both rows, but the echo mode follows it only for a password: "password" goes Password,
    // Normal, Password over two presses, while "eyeOnly" stays Normal throughout.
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
        fw::FormField& secret = keepField(QStringLiteral("s3cret"));
        auto* field =
            show(secret, {.name = row.name, .labelText = "Password", .isPassword = row.isPassword, .requiredPasswordIcon = true});
        EXPECT_TRUE(field->isObscured()) << row.name;
        EXPECT_EQ(field->input()->echoMode(), row.start) << row.name;
        click(QString::fromUtf8(row.name) + "Eye");
        EXPECT_FALSE(field->isObscured()) << row.name;
        EXPECT_EQ(field->input()->echoMode(), row.afterPress) << row.name;
        click(QString::fromUtf8(row.name) + "Eye");
        EXPECT_EQ(field->input()->echoMode(), row.start) << row.name;
    }
}

// The text reaches the editor key by key, so each formatter judges the text as it grows and a
// refused key leaves the earlier text standing. That is why "100.5" ends as "100.": the dot is
// accepted after 100, then the 5 would pass the limit of 100 and is dropped.
TEST_F(TextInputFieldView, AmountFormattersShapeWhatIsTyped)
{
    struct Row {
        const char* typed;
        const char* shown;
    };
    // The other rows: "99.99" is within the limit and passes whole, "12.345" loses its third
    // decimal, and "1a2" loses the letter but keeps the digit typed after it.
    const Row rows[] = {{"99.99", "99.99"}, {"100.5", "100."}, {"12.345", "12.34"}, {"1a2", "12"}};
    for (const Row& row : rows) {
        fw::FormField& percent = keepField();
        percent.addFormatter(kit::asFieldFormatter(percent, kit::InputType::maxValueFilter(100, true, 2)));
        show(percent, {.name = "percent", .labelText = "Discount"});
        type("percentInput", QString::fromUtf8(row.typed));
        // The editor and the model are both compared, as a formatter that corrected only one of
        // them would leave the user seeing a value other than the one kept.
        EXPECT_EQ(find<QLineEdit>("percentInput")->text(), QString::fromUtf8(row.shown)) << row.typed;
        EXPECT_EQ(percent.text.value(), QString::fromUtf8(row.shown)) << row.typed;
    }
}

TEST_F(TextInputFieldView, StylesInLightAndDark)
{
    // Each mode builds its own page (the live switch is checked in ColoursFollowALiveThemeSwitch).
    for (const bool dark : {false, true}) {
        // The mode is set and the colours are cleared before anything of this pass is built,
        // because the page background below is read from AppColors while the page is being made.
        ThemeState::instance().setMode(dark ? ThemeMode::Dark : ThemeMode::Light);
        AppColors::clear();
        fw::FormField& outlined = keepField();
        fw::FormField& filled = keepField();
        fw::FormField& box = keepField();
        fw::FormField& underline = keepField();
        fw::FormField& error = keepField();
        fw::FormField& password = keepField(QStringLiteral("hunter2"));
        // All but the password are required, which gives their labels a mark in the picture. Being
        // required shows no error by itself: of the empty ones, only the field validated below
        // turns to its error state.
        for (fw::FormField* f : {&outlined, &filled, &box, &underline, &error})
            f->setRequired(true);
        outlined.text.set("Ana Lima");
        kit::TextInputField* inError = nullptr;
        showPage([&] {
            auto* page = new QWidget;
            page->setStyleSheet(QStringLiteral("background: %1;").arg(AppColors::instance().pageBackground.name()));
            auto* column = new QVBoxLayout(page);
            column->addWidget(new kit::TextInputField(outlined, {.name = "outlined", .labelText = "Full name"}, page));
            column->addWidget(
                new kit::TextInputField(filled, {.name = "filled", .labelText = "Email", .inputFieldStyle = "filled"}, page));
            column->addWidget(
                new kit::TextInputField(box, {.name = "box", .labelText = "City", .inputFieldStyle = "box", .radius = 12}, page));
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
        // An ASSERT, so that no picture is taken of a page whose error has not come up yet. The
        // name is the field's own name, "error", followed by the ending "Error".
        ASSERT_EQ(find<QLabel>("errorError")->text(), "This field is required");
        EXPECT_FALSE(screenshot(dark ? "ui_kit_text_fields_dark" : "ui_kit_text_fields_light").isEmpty());
    }
}

TEST_F(TextInputFieldView, PhoneFieldKeepsDigitsUpToTheNumberLength)
{
    struct Row {
        const char* typed;
        const char* kept;
    };
    // The dash and the space in the second row are dropped as they are typed and take none of the
    // ten places, so all ten digits fit. The third row has fourteen digits and stops after the
    // tenth.
    const Row rows[] = {
        {"3001234567", "3001234567"},
        {"300-123 4567", "3001234567"},
        {"30012345678901", "3001234567"},
        {"abc", ""},
    };
    for (const Row& row : rows) {
        fw::FormField& phone = keepField();
        phone.addFormatter(kit::asFieldFormatter(phone, {kit::InputType::number()}));
        phone.addFormatter(fw::formatters::maxLength(10));
        show(phone, {.name = "phone", .labelText = "Phone", .isCountryPicker = true, .phonePlaceholder = "3xxxxxxxxx"});
        type("phoneInput", QString::fromUtf8(row.typed));
        EXPECT_EQ(phone.text.value(), QString::fromUtf8(row.kept)) << row.typed;
    }
    // Read after the loop, when the last row's "abc" has left the field empty. The label is what
    // decides here: the same phone placeholder does show in ThePickedCountryLeadsTheNumber, where
    // the label is switched off.
    EXPECT_EQ(find<QLineEdit>("phoneInput")->placeholderText(), "Enter Phone"); // the hint rules come first
}

TEST_F(TextInputFieldView, ThePickedCountryLeadsTheNumber)
{
    fw::FormField& phone = keepField(QStringLiteral("501234567"));
    // The field is built on an instance held by the test, not on the form field directly, so that
    // getCustomText() can be asked for the number with and without its code.
    kit::CustomInputFieldCustom& instance = keepInstance(phone);
    showPage([&] {
        auto* page = new QWidget;
        auto* column = new QVBoxLayout(page);
        column->addWidget(new kit::TextInputField(
            instance, {.name = "phone", .showLabel = false, .isCountryPicker = true, .phonePlaceholder = "3xxxxxxxxx"}, page));
        column->addStretch(1);
        return page;
    });
    settle();
    EXPECT_EQ(find<QLineEdit>("phoneInput")->placeholderText(), "3xxxxxxxxx"); // no label: the owner's phone placeholder
    // The button shows +92 from the start, but that is only a display: until the user picks a
    // country, the text asked for with its code comes back as the bare number.
    EXPECT_TRUE(find<QToolButton>("phoneCountry")->text().endsWith("+92"));
    EXPECT_EQ(instance.getCustomText(true), "501234567"); // no pick yet: no code

    click("phoneCountry");
    auto* list = find<QListWidget>("phoneCountryList");
    ASSERT_NE(list, nullptr);
    QListWidgetItem* emirates = nullptr;
    // The row is found by the country code stored under Qt::UserRole, so the test depends neither
    // on the order of the list nor on how a row is worded.
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->data(Qt::UserRole).toString() == "AE")
            emirates = list->item(i);
    ASSERT_NE(emirates, nullptr);
    EXPECT_FALSE(screenshot(QStringLiteral("ui_kit_country_list")).isEmpty());
    // visualItemRect() answers in viewport coordinates, and a row far down the list lies outside
    // the viewport; without scrolling first, the click would miss it.
    list->scrollToItem(emirates);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(emirates).center());
    settle();
    EXPECT_TRUE(find<QToolButton>("phoneCountry")->text().endsWith("+971"));
    // After the pick the code is put before the number without a separator: "+971" and "501234567"
    // give "+971501234567". Asked without the argument, the number still comes back alone, so the
    // code is not written into the text itself.
    EXPECT_EQ(instance.getCustomText(true), "+971501234567");
    EXPECT_EQ(instance.getCustomText(), "501234567");
}

// Plain functions on the country table, so no page or fixture is needed. A flag needs exactly two
// letters in either case: one letter, or a letter with a digit, gives an empty string. The lookup
// ignores case and surrounding spaces, and answers null for a code it does not hold, so callers
// must check before reading dialCode.
TEST(DialCountries, FlagsAndLookups)
{
    EXPECT_EQ(kit::flagEmoji("pk"), QString::fromUtf8("\xF0\x9F\x87\xB5\xF0\x9F\x87\xB0"));
    EXPECT_TRUE(kit::flagEmoji("P").isEmpty());
    EXPECT_TRUE(kit::flagEmoji("P1").isEmpty());
    ASSERT_NE(kit::findDialCountry(" ae "), nullptr);
    EXPECT_STREQ(kit::findDialCountry("AE")->dialCode, "+971");
    EXPECT_EQ(kit::findDialCountry("XX"), nullptr);
}

// A drop-down is a line edit that only displays: read-only and without focus, so a click runs
// onClick and leaves no cursor behind. The value comes in from outside through
// setDropDownOption().
TEST_F(TextInputFieldView, DropDownTakesNoKeysAndReportsTheChoice)
{
    fw::FormField& city = keepField();
    city.setRequired(true);
    int clicks = 0;
    QString chosen;
    auto* field = show(city,
                       {.name = "city",
                        .labelText = "Select city",
                        .isDropDown = true,
                        .onClick = [&clicks] { ++clicks; },
                        .onItemSelected = [&chosen](const DropDown& d) { chosen = d.id; }});
    QLineEdit* input = find<QLineEdit>("cityInput");
    EXPECT_EQ(input->placeholderText(), "Select city");
    EXPECT_TRUE(input->isReadOnly());
    EXPECT_EQ(input->focusPolicy(), Qt::NoFocus);
    EXPECT_TRUE(find<QLabel>("cityArrow")->isVisible());
    click("cityInput");
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(input->hasFocus());

    // In error the red mark stands in for the arrow; a choice clears it.
    field->validate();
    settle();
    EXPECT_TRUE(find<QLabel>("cityErrorIcon")->isVisible());
    EXPECT_FALSE(find<QLabel>("cityArrow")->isVisible());
    // One call does four things checked below: it shows the option's label, reports the option to
    // onItemSelected, keeps it on the instance, and ends the error. The label "Lahore" is what is
    // shown, while the callback here picks out the id "lhr".
    field->setDropDownOption(DropDown(QStringLiteral("lhr"), QStringLiteral("Lahore")));
    EXPECT_EQ(input->text(), "Lahore");
    EXPECT_EQ(chosen, "lhr");
    ASSERT_NE(field->instance().selectedOption(), nullptr);
    EXPECT_EQ(field->instance().selectedOption()->label, "Lahore");
    settle();
    EXPECT_TRUE(find<QLabel>("cityError")->text().isEmpty());
    EXPECT_TRUE(find<QLabel>("cityArrow")->isVisible());
}

// With its label on, a filled field has three labels: one above the field, one resting where the
// text goes, and one floating. Focus swaps the resting one for the floating one, and only then is
// the place free for the placeholder.
TEST_F(TextInputFieldView, FloatingLabelAndPrefixFollowTheText)
{
    fw::FormField& email = keepField();
    fw::FormField& amount = keepField();
    showPage([&] {
        auto* page = new QWidget;
        auto* column = new QVBoxLayout(page);
        column->addWidget(
            new kit::TextInputField(email, {.name = "email", .labelText = "Email", .inputFieldStyle = "filled"}, page));
        column->addWidget(new kit::TextInputField(amount, {.name = "amount", .labelText = "Amount", .prefixText = "PKR"}, page));
        column->addStretch(1);
        return page;
    });
    settle();
    auto* floating = find<QLabel>("emailFloatingLabel");
    QLineEdit* emailInput = find<QLineEdit>("emailInput");
    EXPECT_EQ(find<QLabel>("emailLabel")->text(), "Email"); // above the field too
    EXPECT_FALSE(floating->isVisible());                    // at rest it stands where the text goes
    auto* resting = find<QLabel>("emailRestingLabel");
    ASSERT_NE(resting, nullptr);
    EXPECT_TRUE(resting->isVisible());
    EXPECT_EQ(resting->text(), "Email");
    EXPECT_TRUE(emailInput->placeholderText().isEmpty()) << "the hint does not show under the label";
    emailInput->setFocus();
    settle();
    EXPECT_TRUE(floating->isVisible());
    EXPECT_FALSE(resting->isVisible());
    EXPECT_EQ(emailInput->placeholderText(), "Enter Email");

    const kit::FieldTextStyles styles = kit::FieldTextStyles::current();
    auto* prefix = find<QLabel>("amountPrefix");
    // The prefix goes with the text: it has the hint's colour while the field is empty and the
    // value's colour as soon as something is typed.
    EXPECT_EQ(prefix->palette().color(QPalette::WindowText), styles.hint.color);
    type("amountInput", "5");
    EXPECT_EQ(prefix->palette().color(QPalette::WindowText), styles.outlinedFieldText.color);
    EXPECT_EQ(prefix->font().weight(), QFont::Medium);
}

// A text prefix carries the start inset and the text follows it at once, in each style; with no
// prefix the text stands at the style's own inset.
TEST_F(TextInputFieldView, TheTextFollowsATextPrefixWithNoSpaceOfItsOwn)
{
    for (const char* style : {"outlined", "filled", "box"}) {
        SCOPED_TRACE(style);
        fw::FormField& amount = keepField();
        showPage([&] {
            auto* page = new QWidget;
            auto* column = new QVBoxLayout(page);
            column->addWidget(new kit::TextInputField(
                amount, {.name = "amount", .labelText = "Amount", .inputFieldStyle = style, .prefixText = "PKR-"}, page));
            column->addStretch(1);
            return page;
        });
        settle();
        auto* prefix = find<QLabel>("amountPrefix");
        QLineEdit* input = find<QLineEdit>("amountInput");
        // Mapping the point at x = width gives the first pixel after the prefix, so touching
        // widgets compare equal: a prefix at 16 that is 40 wide ends at 56, and the editor has to
        // start at 56. Both are mapped to the window because the two need not share a parent.
        const int prefixEnd = prefix->mapTo(window(), QPoint(prefix->width(), 0)).x();
        const int inputStart = input->mapTo(window(), QPoint(0, 0)).x();
        EXPECT_EQ(inputStart, prefixEnd) << "space between the prefix and the text";
        // The prefix is held from both sides: wide enough for its text, so nothing is cut, but no
        // more than 2 pixels wider. Without the upper limit, a stretched prefix could still touch
        // the editor and pass the check above while leaving a visible gap.
        EXPECT_LE(prefix->sizeHint().width(), prefix->width() + 1);
        EXPECT_GE(prefix->width(), prefix->fontMetrics().horizontalAdvance(QStringLiteral("PKR-")));
        EXPECT_LE(prefix->width(), prefix->fontMetrics().horizontalAdvance(QStringLiteral("PKR-")) + 2)
            << "the prefix stretches past its text";
    }
}

// Qt draws a line edit's placeholder in the editor's own font, so the field has to change that
// font whenever it passes between empty and filled. Each case is followed through three states: at
// rest, with text typed, and emptied again while it keeps the focus.
TEST_F(TextInputFieldView, TheHintShowsInTheHintStyleAndTheTextInTheValueStyle)
{
    const kit::FieldTextStyles styles = kit::FieldTextStyles::current();
    struct Case {
        const char* style;
        bool showLabel;
        const char* restingPlaceholder; // what the empty field shows before it is focused
        QFont atRest;                   // the editor's font then
        QFont typed;                    // and once something is typed
        bool labelRests;                // the label stands in the hint's place
    };
    const Case cases[] = {
        {"outlined", true, "Enter Name", styles.hint.font(), styles.outlinedFieldText.font(), false},
        {"box", false, "Enter Name", styles.hint.font(), styles.value.font(), false},
        {"filled", false, "Enter Name", styles.hint.font(), styles.value.font(), false},
        {"underline", false, "Enter Name", styles.hint.font(), styles.value.font(), false},
        // The label resting where the text goes is no hint: the editor shows none, and the label
        // is drawn there in the label's style (its required mark red, see FloatingLabelAnd…).
        {"filled", true, "", styles.value.font(), styles.value.font(), true},
        {"underline", true, "", styles.value.font(), styles.value.font(), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.style) + (c.showLabel ? " with its label" : ""));
        fw::FormField& name = keepField();
        show(name, {.name = "name", .labelText = "Name", .showLabel = c.showLabel, .inputFieldStyle = c.style});
        QLineEdit* input = find<QLineEdit>("nameInput");
        ASSERT_NE(input, nullptr);
        EXPECT_EQ(input->placeholderText().toStdString(), c.restingPlaceholder);
        EXPECT_EQ(input->font(), c.atRest);
        QLabel* resting = nullptr; // on the page shown now (earlier pages stay, hidden)
        for (QLabel* l : window()->findChildren<QLabel*>("nameRestingLabel"))
            if (input->parentWidget()->isAncestorOf(l))
                resting = l;
        // A style without a resting label leaves the pointer null, which counts as not resting;
        // the check covers both a missing label and a hidden one.
        EXPECT_EQ(resting && resting->isVisible(), c.labelRests);
        if (c.labelRests) {
            EXPECT_EQ(resting->text(), "Name");
            EXPECT_EQ(resting->font(), kit::labelTextStyle(std::nullopt).font());
            // Both rectangles are in window coordinates. The label's centre must fall inside the
            // editor and its left edge may start at most 4 pixels in, so the label stands where
            // the first letter will appear.
            const QRect line(input->mapTo(window(), QPoint()), input->size());
            const QRect label(resting->mapTo(window(), QPoint()), resting->size());
            EXPECT_TRUE(line.contains(label.center())) << "where the text goes";
            EXPECT_LE(label.left() - line.left(), 4);
        }
        type("nameInput", "Ayesha");
        EXPECT_EQ(input->font(), c.typed);
        // The focus stays on the editor, so the label keeps floating and does not come back to
        // rest. That is why "Enter Name" is expected in every case here, also in the two whose
        // placeholder was empty at the start.
        input->clear();
        settle();
        EXPECT_EQ(input->placeholderText().toStdString(), "Enter Name");
        EXPECT_EQ(input->font(), styles.hint.font()) << "emptied while it has the focus, the field shows its hint again";
    }
    EXPECT_NE(styles.hint.font(), styles.value.font()) << "the hint is regular, the value medium";

    // A field of several lines alike.
    fw::FormField& notes = keepField();
    show(notes, {.name = "notes", .labelText = "Notes", .inputFieldStyle = "outlined", .maxLines = 3});
    auto* multi = find<QPlainTextEdit>("notesInput");
    ASSERT_NE(multi, nullptr);
    EXPECT_EQ(multi->placeholderText().toStdString(), "Enter Notes");
    EXPECT_EQ(multi->font(), styles.hint.font());
    // The text is set on the model, with no typing and no focus, so this shows that the font
    // follows the model's text in both directions.
    notes.text.set(QStringLiteral("Ring twice"));
    settle();
    EXPECT_EQ(multi->font(), styles.outlinedFieldText.font());
    notes.text.set(QString());
    settle();
    EXPECT_EQ(multi->font(), styles.hint.font());
}

TEST_F(TextInputFieldView, ColoursFollowALiveThemeSwitch)
{
    ThemeState::instance().setMode(ThemeMode::Light);
    fw::FormField& name = keepField();
    name.setRequired(true);
    auto* field = show(name, {.name = "name", .labelText = "Name"});
    const auto light = kit::FieldBaseColors::forMode(false);
    const auto dark = kit::FieldBaseColors::forMode(true);
    EXPECT_EQ(find<QLabel>("nameLabel")->palette().color(QPalette::WindowText), light.label);
    EXPECT_EQ(field->currentBorder().color, light.disabledBorder); // the outlined enabled border
    // No settle() follows the switch: the palettes and the border are expected to have changed by
    // the time setMode() returns, on widgets that were built in the other mode.
    ThemeState::instance().setMode(ThemeMode::Dark);
    EXPECT_EQ(find<QLabel>("nameLabel")->palette().color(QPalette::WindowText), dark.label);
    EXPECT_EQ(field->currentBorder().color, dark.disabledBorder);
    EXPECT_EQ(field->input()->palette().color(QPalette::Text), dark.value);
    // Back to light before the loop, whose expected underline border comes from the light colours.
    ThemeState::instance().setMode(ThemeMode::Light);

    // A caller's enabled border colour: taken by the outlined, filled and box styles, not by the
    // underline style, which keeps the base's enabled border colour.
    for (const char* style : {"outlined", "filled", "box", "underline"}) {
        fw::FormField& other = keepField();
        auto* styled = show(other, {.name = "bordered", .labelText = "Name", .inputFieldStyle = style,
                                    .customEnabledBorderColor = QColor(0x123456)});
        // The style is wrapped before comparing because == on two C strings would compare their
        // addresses, not their letters.
        const QColor expected = QByteArray(style) == "underline" ? light.enabledBorder : QColor(0x123456);
        EXPECT_EQ(styled->currentBorder().color, expected) << style;
    }
}

// The caret: the caller's colour, else the base cursor colour of the mode, whatever colour the
// caller gives the text. Where it differs from the text's, the field draws it and the editor
// draws none of its own; it shows only while the editor has the focus.
TEST_F(TextInputFieldView, TheCaretTakesTheCallersColourElseTheBaseCursorColour)
{
    const auto light = kit::FieldBaseColors::forMode(false);
    // The rows cover who draws the caret. With defaults the editor does. With only a text colour
    // given, the caret keeps the base colour, which now differs from the text, so the field draws
    // it. In the last row the caller's caret colour differs from its half-transparent black text,
    // so the field draws it again.
    struct Row {
        const char* name;
        std::optional<QColor> cursor;
        std::optional<TextStyle> style;
        QColor shown;
        bool ownCaret;
    };
    const Row rows[] = {
        {"defaults", std::nullopt, std::nullopt, light.cursor, false},
        {"a text colour of the caller's", std::nullopt, TextStyle{QColor(0x0F172A), 500, 14}, light.cursor, true},
        {"a caret colour of the caller's", QColor(0x1E293B), TextStyle{QColor(0, 0, 0, 128), 500, 18}, QColor(0x1E293B), true},
    };
    ThemeState::instance().setMode(ThemeMode::Light);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        fw::FormField& text = keepField();
        auto* field = show(text, {.name = "caret", .labelText = "Street", .style = row.style, .cursorColor = row.cursor});
        EXPECT_EQ(field->cursorColor(), row.shown);
        // The field's own caret is a separate child, and findChild() gives null where there is
        // none. The style's cursor width is checked along with it: 0 exactly when the field draws
        // the caret, so there are never two carets and never none.
        QWidget* own = field->findChild<QWidget*>(QStringLiteral("caretInputCaret"));
        EXPECT_EQ(own != nullptr, row.ownCaret);
        EXPECT_EQ(field->input()->style()->pixelMetric(QStyle::PM_TextCursorWidth, nullptr, field->input()) == 0, row.ownCaret)
            << "the editor's own caret is taken away only where the field draws one";
        if (own) {
            field->input()->setFocus();
            settle();
            // The cursor rectangle is in the editor's coordinates and is used unchanged on the
            // caret widget's picture, so that widget has to share the editor's origin. The scan
            // goes down the middle column of the rectangle and stops at the first pixel in the
            // expected colour.
            const QRect at = field->input()->inputMethodQuery(Qt::ImCursorRectangle).toRect();
            const QImage picture = own->grab().toImage();
            bool drawn = false;
            for (int y = at.top(); y <= at.bottom() && !drawn; ++y)
                drawn = picture.pixelColor(at.center().x(), y).rgb() == row.shown.rgb();
            EXPECT_TRUE(drawn) << "the caret bar in its colour where the cursor stands";
        }
    }
}

TEST_F(TextInputFieldView, LinesLengthAndActions)
{
    struct Row {
        const char* name;
        int maxLines;
        bool isPassword;
        bool multiLine;
    };
    // A line count below 2 gives a line edit, zero and negative counts included, and a password
    // stays on one line even when 5 are asked for. Exactly one of input() and multiLineInput() is
    // set, so callers must know which kind they made before using either.
    const Row rows[] = {
        {"one", 1, false, false},
        {"zero counts as one", 0, false, false},
        {"negative counts as one", -3, false, false},
        {"three lines", 3, false, true},
        {"a password has one line", 5, true, false},
    };
    for (const Row& row : rows) {
        fw::FormField& note = keepField();
        auto* field = show(note, {.name = "note", .labelText = "Note", .isPassword = row.isPassword, .maxLines = row.maxLines});
        EXPECT_EQ(field->multiLineInput() != nullptr, row.multiLine) << row.name;
        EXPECT_EQ(field->input() != nullptr, !row.multiLine) << row.name;
    }

    fw::FormField& code = keepField();
    QStringList changed, submitted;
    show(code,
         {.name = "code",
          .labelText = "Code",
          .maxLength = 4,
          .onChanged = [&changed](const QString& t) { changed << t; },
          .onSubmitted = [&submitted](const QString& t) { submitted << t; }});
    // Six keys are typed against a length of 4. The refused E and F change nothing, so onChanged
    // runs four times, not six, and nothing is submitted until Return is pressed.
    type("codeInput", "ABCDEF");
    EXPECT_EQ(code.text.value(), "ABCD");
    EXPECT_EQ(changed, (QStringList{"A", "AB", "ABC", "ABCD"}));
    EXPECT_TRUE(submitted.isEmpty());
    press(Qt::Key_Return, "codeInput");
    EXPECT_EQ(submitted, QStringList{"ABCD"});
}

TEST_F(TextInputFieldView, SuffixByStyleInError)
{
    struct Row {
        const char* style;
        bool callerSuffix;
        bool shownCallerSuffix;
        bool errorIcon;
    };
    // The caller's suffix takes the place of the error icon where both could stand, as in the
    // outlined rows. The box style shows a caller's suffix but has no error icon of its own, and
    // the underline style shows neither.
    const Row rows[] = {
        {"outlined", false, false, true},   {"filled", false, false, true},  {"box", false, false, false},
        {"underline", false, false, false}, {"outlined", true, true, false}, {"box", true, true, false},
        {"underline", true, false, false},
    };
    for (const Row& row : rows) {
        // The style and the suffix flag both go into the name, so the lookups by name cannot meet
        // a part belonging to another row.
        const QString name = QStringLiteral("f%1%2").arg(QLatin1String(row.style)).arg(row.callerSuffix);
        fw::FormField& model = keepField();
        model.setRequired(true);
        kit::TextInputOptions options{.name = name, .labelText = "Name", .inputFieldStyle = row.style};
        // The option is a factory, not a widget: it gets the parent and makes the label under it,
        // so the label is owned and deleted by that parent.
        if (row.callerSuffix)
            options.suffixIcon = [](QWidget* parent) { return new QLabel(QStringLiteral("kg"), parent); };
        auto* field = show(model, std::move(options));
        field->validate();
        settle();
        const QString what = name;
        EXPECT_EQ(field->findChild<QLabel*>(name + "Suffix") != nullptr, row.shownCallerSuffix) << what.toStdString();
        auto* icon = field->findChild<QLabel*>(name + "ErrorIcon");
        EXPECT_EQ(icon && icon->isVisible(), row.errorIcon) << what.toStdString();
    }
}

// A filled field's label at rest is the label style's, with its required mark in red; in error
// the label itself turns red. An underline field's stays in the label colour.
TEST_F(TextInputFieldView, TheRestingLabelCarriesARedMarkAndTurnsRedInError)
{
    const kit::FieldBaseColors colors = kit::FieldBaseColors::current();
    const QColor red = kit::FieldBaseColors::error();
    for (const char* style : {"filled", "underline"}) {
        SCOPED_TRACE(style);
        fw::FormField& model = keepField();
        model.setRequired(true);
        auto* field = show(model, {.name = "rest", .labelText = "Email", .inputFieldStyle = style});
        auto* resting = find<QLabel>("restRestingLabel");
        auto* mark = find<QLabel>("restRestingMark");
        ASSERT_NE(resting, nullptr);
        ASSERT_NE(mark, nullptr);
        EXPECT_TRUE(mark->isVisible());
        EXPECT_EQ(resting->palette().color(QPalette::WindowText), colors.label);
        EXPECT_EQ(mark->palette().color(QPalette::WindowText), red);
        // QRect::right() is the last pixel inside the label, one less than x plus width. A label
        // at 16 that is 40 wide has right() = 55, so a mark at 56 gives 0; a pixel either way is
        // allowed.
        EXPECT_LE(std::abs(mark->x() - resting->geometry().right() - 1), 1) << "the mark follows the label";
        field->validate();
        settle();
        EXPECT_EQ(resting->palette().color(QPalette::WindowText), std::string(style) == "filled" ? red : colors.label);
        screenshot(QStringLiteral("ui_kit_resting_label_%1").arg(QLatin1String(style)));
    }
}

// The box, filled and underline fields stand at least their minimum height; an outlined field is
// its padding around its line of text, a text prefix giving it the field height.
TEST_F(TextInputFieldView, HeightsByStyle)
{
    // Design sizes go through the app's scaler and are rounded to whole pixels, so the expected
    // heights hold at whatever scale the test runs.
    const auto px = [](qreal design) { return int(std::lround(customSizeScaler(design))); };
    struct Row {
        const char* name;
        kit::TextInputOptions options;
        bool inError;
        int padding; // above and below the text of an outlined field; 0: the height is fixed
        int height;  // the frame's height when fixed
    };
    // Each row fills either padding or height and leaves the other 0. The error row has the same
    // padding as the plain outlined one, so an error icon that made the frame taller would fail
    // it.
    const std::vector<Row> rows = {
        {"outlined", {.labelText = "Name"}, false, px(16), 0},
        {"outlined drop-down", {.labelText = "City", .isDropDown = true}, false, px(12), 0},
        {"outlined, in error", {.labelText = "Name"}, true, px(16), 0},
        {"outlined with a text prefix", {.labelText = "Amount", .prefixText = "PKR"}, false, 0, px(56)},
        {"box", {.labelText = "Name", .inputFieldStyle = "box"}, false, 0, px(56)},
        {"filled", {.labelText = "Name", .showLabel = false, .inputFieldStyle = "filled"}, false, 0, px(56)},
        {"underline", {.labelText = "Name", .showLabel = false, .inputFieldStyle = "underline"}, false, 0, px(56)},
    };
    // Taken by copy because the options get their name below and the rows are const.
    for (Row row : rows) {
        SCOPED_TRACE(row.name);
        fw::FormField& model = keepField();
        row.options.name = QStringLiteral("height");
        const bool validate = row.inError;
        model.setRequired(validate);
        auto* field = show(model, row.options);
        if (validate) {
            field->validate();
            settle();
            ASSERT_TRUE(find<QLabel>("heightErrorIcon")->isVisible());
        }
        QLineEdit* input = find<QLineEdit>("heightInput");
        QWidget* frame = input->parentWidget();
        if (row.padding > 0) {
            EXPECT_EQ(frame->height(), input->height() + 2 * row.padding);
            EXPECT_EQ(input->mapTo(frame, QPoint()).y(), row.padding);
            EXPECT_LT(frame->height(), px(56)) << "an outlined field grows with its content only";
        } else {
            EXPECT_EQ(frame->height(), row.height);
        }
    }
}

// Only a drop-down field shows the hand: a read-only field with a tap action (the date field's
// box) keeps the cursor of a text box.
TEST_F(TextInputFieldView, OnlyADropDownFieldShowsTheHand)
{
    struct Row {
        const char* name;
        kit::TextInputOptions options;
        bool hand;
    };
    const std::vector<Row> rows = {
        {"drop-down", {.labelText = "City", .isDropDown = true}, true},
        {"read-only with a tap action", {.labelText = "Date", .readOnly = true, .onClick = [] {}}, false},
        {"typed", {.labelText = "Name"}, false},
    };
    for (Row row : rows) {
        SCOPED_TRACE(row.name);
        fw::FormField& model = keepField();
        row.options.name = QStringLiteral("pointer");
        show(model, row.options);
        QLineEdit* input = find<QLineEdit>("pointerInput");
        EXPECT_EQ(input->cursor().shape() == Qt::PointingHandCursor, row.hand);
        // The frame is checked as well as the editor, since the pointer over the padding around
        // the text gets the frame's cursor.
        EXPECT_EQ(input->parentWidget()->cursor().shape() == Qt::PointingHandCursor, row.hand);
    }
}

// A phone field draws its own decoration whatever the caller passes for text fields: the base
// hint style, the primary colour when focused, the outlined fill, and the error line kept (also
// in the filled style); a text field with the same options takes the caller's.
TEST_F(TextInputFieldView, APhoneFieldKeepsItsOwnHintFocusFillAndErrorLine)
{
    const kit::FieldTextStyles styles = kit::FieldTextStyles::current();
    const kit::FieldBaseColors colors = kit::FieldBaseColors::current();
    const TextStyle callerHint{QColor(0x94A3B8), QFont::Normal, 13.5};
    const QColor callerFocus(0x22C55E);
    const QColor callerFill(0xF8FAFC);
    struct Row {
        const char* name;
        bool phone;
        const char* style;
    };
    // Phone and text rows come in pairs with the same options, so any difference within a pair
    // comes from isCountryPicker alone.
    for (const Row& row : {Row{"phone, outlined", true, "outlined"}, Row{"text, outlined", false, "outlined"},
                           Row{"phone, filled", true, "filled"}, Row{"text, filled", false, "filled"}}) {
        SCOPED_TRACE(row.name);
        fw::FormField& model = keepField();
        auto* field = show(model, {.name = "deco",
                                   .labelText = "Phone",
                                   .hintText = "3xxxxxxxxx",
                                   .showLabel = false,
                                   .inputFieldStyle = row.style,
                                   .hintStyle = callerHint,
                                   .inputFocusedBorderColor = callerFocus,
                                   .fillColor = callerFill,
                                   .isCountryPicker = row.phone});
        QLineEdit* input = find<QLineEdit>("decoInput");
        EXPECT_EQ(input->font(), row.phone ? styles.hint.font() : callerHint.font());
        EXPECT_EQ(input->palette().color(QPalette::PlaceholderText), row.phone ? colors.hint : callerHint.color);
        auto* error = find<QLabel>("decoError");
        // No error is set here, so a visible label with a height means room held for a message to
        // come. A filled text field holds none; a phone field does in either style.
        EXPECT_EQ(error->isVisible() && error->height() > 0, row.phone || std::string(row.style) == "outlined")
            << "the error line is kept";
        QWidget* frame = input->parentWidget();
        const QImage shot = frame->grab().toImage();
        // Samples the fill halfway across and 4 pixels below the top, inside the border and above
        // the text. The grab is in device pixels, so both coordinates are scaled: a frame 300 wide
        // at a ratio of 2 is read at (300, 8).
        const QColor fill = shot.pixelColor(int(frame->width() / 2 * shot.devicePixelRatio()), int(4 * shot.devicePixelRatio()));
        const QColor ownFill = std::string(row.style) == "outlined" ? colors.outlinedFill : colors.filledFill;
        EXPECT_EQ(fill.rgb(), (row.phone ? ownFill : callerFill).rgb());
        if (std::string(row.style) == "outlined") {
            input->setFocus();
            settle();
            EXPECT_EQ(field->currentBorder().color.rgb(), (row.phone ? AppColors::primary() : callerFocus).rgb());
        }
    }
}

// The country list holds every country by name, the picker's text takes the field's style at a
// line height of 1.3, and a name longer than its room ends with an ellipsis.
TEST_F(TextInputFieldView, TheCountryPickerListsEveryCountryInTheFieldsStyle)
{
    const auto countries = kit::dialCountries();
    EXPECT_GE(countries.size(), 240u);
    std::set<QString> codes;
    for (const kit::DialCountry& c : countries) {
        const QString iso = QLatin1String(c.isoCode);
        // insert() reports false for a code already in the set, so a country listed twice fails
        // here by its code.
        EXPECT_TRUE(codes.insert(iso).second) << c.isoCode << " twice";
        EXPECT_EQ(iso.size(), 2) << c.isoCode;
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\+[0-9]{1,4}$")).match(QLatin1String(c.dialCode)).hasMatch())
            << c.isoCode << " " << c.dialCode;
    }
    // The first entry is written out as std::pair to give the list its type; the braces after it
    // rely on that.
    for (const auto& [iso, dial] : {std::pair{"NZ", "+64"}, {"BR", "+55"}, {"NG", "+234"}, {"JP", "+81"}, {"US", "+1"},
                                   {"PK", "+92"}}) {
        ASSERT_NE(kit::findDialCountry(QLatin1String(iso)), nullptr) << iso;
        EXPECT_STREQ(kit::findDialCountry(QLatin1String(iso))->dialCode, dial) << iso;
    }
    EXPECT_STREQ(countries.front().name, "Afghanistan");
    EXPECT_STREQ(countries.back().name, "Zimbabwe");

    const TextStyle style{QColor(0x0F172A), QFont::Medium, 18};
    fw::FormField& phone = keepField();
    show(phone, {.name = "nation", .showLabel = false, .style = style, .isCountryPicker = true, .showOnlyCountryName = true});
    auto* picker = dynamic_cast<kit::CountryCodePicker*>(find<QToolButton>("nationCountry"));
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->font().pixelSize(), style.font().pixelSize());
    const int pad = int(std::lround(customSizeScaler(8)));
    // The line is 18 * 1.3 = 23.4, rounded up to 24, with the scaled padding above and below: at a
    // scale of 1 that makes 24 + 2 * 8 = 40.
    EXPECT_EQ(picker->sizeHint().height(), int(std::ceil(18 * 1.3)) + 2 * pad);
    click("nationCountry");
    auto* list = find<QListWidget>("nationCountryList");
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(size_t(list->count()), countries.size());
    QListWidgetItem* emirates = nullptr;
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->data(Qt::UserRole).toString() == "AE")
            emirates = list->item(i);
    ASSERT_NE(emirates, nullptr);
    list->scrollToItem(emirates);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(emirates).center());
    settle();
    EXPECT_EQ(picker->shownText(), "United Arab Emirates");
    // Leaves room for "United Arab" and the side padding only, so the full name cannot fit.
    // shownText() answers for the new width at once, while the tooltip keeps the whole name for
    // the reader.
    picker->resize(picker->fontMetrics().horizontalAdvance(QStringLiteral("United Arab")) + 2 * pad, picker->height());
    EXPECT_TRUE(picker->shownText().endsWith(QChar(0x2026))) << picker->shownText().toStdString();
    EXPECT_EQ(picker->toolTip(), "United Arab Emirates");
}

// A caption too long to be sure of one line keeps one line while the field has room for it, and
// wraps whole (never cut) only in a field narrower than it; a required one keeps its mark right
// after its text.
TEST_F(TextInputFieldView, ALongCaptionTakesTheRowItNeedsAndWrapsOnlyWhenNarrower)
{
    struct Case {
        const char* name;
        int width;
        bool required;
        bool oneLine;
    };
    const Case cases[] = {
        {"a field as wide as a sheet's", 320, false, true},
        {"a field as wide as a sheet's, required", 320, true, true},
        {"a field narrower than the caption", 160, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fw::FormField& notes = keepField();
        notes.setRequired(c.required);
        show(notes, {.name = "notes", .labelText = "Work Handover Notes (Optional)", .maxLines = 5, .minLines = 3});
        // The width is set after the page is shown, so the caption has to settle again for a new
        // width and not just start out right.
        window()->setFixedSize(c.width + 40, 600);
        settle();
        auto* label = find<QLabel>("notesLabel");
        ASSERT_NE(label, nullptr);
        const QFontMetrics metrics(label->font());
        // Less than two line spacings means one line: with a spacing of 17, a label 20 high counts
        // as one line and one 34 high as wrapped. The narrow case must wrap, so this fails in both
        // directions.
        EXPECT_EQ(label->height() < 2 * metrics.lineSpacing(), c.oneLine) << label->height();
        EXPECT_GE(label->height(), label->heightForWidth(label->width())) << "the caption is cut";
        if (c.oneLine) {
            EXPECT_GE(label->width(), metrics.horizontalAdvance(label->text()));
        }
        if (c.required) {
            QLabel* mark = nullptr;
            // The mark is looked up by its text and visibility among the labels under the
            // caption's parent, so changing the " *" text of the mark means changing it here too.
            for (QLabel* l : label->parentWidget()->findChildren<QLabel*>())
                if (l->text() == QStringLiteral(" *") && l->isVisible())
                    mark = l;
            ASSERT_NE(mark, nullptr);
            EXPECT_LE(mark->x() - (label->x() + label->width()), 2) << "the mark sits right after the caption";
        }
    }
}

} // namespace
