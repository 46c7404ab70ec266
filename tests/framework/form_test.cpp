/*
 * Tests form fields, the groups that judge and save them, and the bindings that tie a field to a
 * Qt widget. What a user types passes through the field's formatters before it is stored, a
 * controller sets the text directly, and the rules turn the stored text into a message that is
 * empty when nothing is wrong. A group takes its fields in the order they were added, both to pick
 * the first invalid one and to move on Enter. Tables of cases cover the rules and the bindings, a
 * sign-up screen covers the path from key press to submit, and the later tests cover money text,
 * visibility, saving, edited copies and relayed submissions.
 */
#include "app/core/constants/form_field_constants.h"
#include "framework/form_bindings.h"
#include "framework/form_group.h"
#include "support/async.h"
#include "support/screen_fixture.h"
#include "framework/completer.h"

#include <QtCore/QPointer>
#include <QtGui/QValidator>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDateEdit>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QVBoxLayout>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

using fw::FormField;

// ---------------------------------------------------------------------------------------------
// Rules on the model alone.

struct RuleCase {
    // Becomes the last part of the test's name, so it must be unique in the table and made of
    // letters, digits or underscores.
    const char* name;
    // Runs on a fresh field before the text goes in, so the formatters it adds already apply to
    // that text.
    std::function<void(FormField&)> setUp;
    QString typed;
    bool viaInput; // typed by the user (input) or set by a controller (text.set)
    // Differs from the typed text only where a formatter changed it; a text set by a controller is
    // expected back unchanged.
    QString stored;
    // An empty string means the text passes.
    QString error;
};

class FormRules : public testing::TestWithParam<RuleCase> {};

// Judges the same text twice. check() returns the message and leaves the field's error alone,
// while validate() also stores it and answers whether the text passed. The order matters: with
// validate() first, the look at the still empty error would fail for the cases that expect a
// message.
TEST_P(FormRules, StoreAndJudgeTheText)
{
    const RuleCase& c = GetParam();
    FormField field;
    c.setUp(field);
    // The assertion macro can stand without braces here because GoogleTest writes its macros so
    // that the else still belongs to this if.
    if (c.viaInput)
        EXPECT_EQ(field.input(c.typed), c.stored);
    else
        field.text.set(c.typed);
    EXPECT_EQ(field.text.value(), c.stored);
    EXPECT_EQ(field.check(), c.error);
    EXPECT_TRUE(field.error.value().isEmpty()) << "judging alone shows nothing";
    EXPECT_EQ(field.validate(), c.error.isEmpty());
    EXPECT_EQ(field.error.value(), c.error);
}

// Builds a rule that passes with an empty string and otherwise returns the message. The rule keeps
// the pointer, not a copy of the text, so the message must outlive the field; the string literals
// used here do. An empty text is judged like any other: with size 3 it has 0 characters and fails.
FormField::Validator atLeast(int size, const char* message)
{
    return [size, message](const QString& v) { return v.size() >= size ? QString() : QString::fromUtf8(message); };
}

// Gives no message of its own, so these cases expect the default wording.
void requiredOnly(FormField& f)
{
    f.setRequired(true);
}

// The formatter runs before the range is judged, so "t-1 2" is stored as "12" and passes. A text
// the QIntValidator finds merely Intermediate, such as "0", counts as an error just like one out
// of range.
void tableRange(FormField& f)
{
    f.addFormatter(fw::formatters::digitsOnly());
    f.addValidator(fw::validators::acceptedBy(std::make_shared<QIntValidator>(1, 40), QStringLiteral("Table 1 to 40")));
}

// The order of the formatters shows in the result. "1a2b3c4d5" becomes "12345" and is then cut to
// "1234"; cutting first would leave "1a2b" and so "12". Typing "ab" leaves nothing, which makes
// the required message win over the length one.
void pinOfFour(FormField& f)
{
    f.setRequired(true, QStringLiteral("Enter the PIN"));
    f.addFormatter(fw::formatters::digitsOnly());
    f.addFormatter(fw::formatters::maxLength(4));
    f.addValidator(fw::validators::exactLength(4, QStringLiteral("The PIN has 4 digits")));
}

// The first string of a pair is the value the field stores, the second is the label people see. An
// unknown value gets the message given with the choices, while an empty one gets the required
// message.
void servingChoice(FormField& f)
{
    f.setRequired(true, QStringLiteral("Choose one"));
    f.setChoices(
        {{QStringLiteral("dine-in"), QStringLiteral("Dine in")}, {QStringLiteral("takeaway"), QStringLiteral("Takeaway")}},
        QStringLiteral("Pick a way of serving"));
}

// Has no formatter, so a refused amount stays as it was typed: "1.255" is still in the field next
// to its error. A comma between the thousands is accepted.
void moneyField(FormField& f)
{
    f.addValidator(fw::validators::money(QStringLiteral("Not an amount")));
}

// One message serves both ways to fail: "0" lies below the range and "1.5" is not a whole number.
void quantityField(FormField& f)
{
    f.addValidator(fw::validators::wholeNumber(1, 999, QStringLiteral("1 to 999")));
}

// The function at the end names each test after its case, so a failure reads as
// FormRules.StoreAndJudgeTheText/PinTooShort under the Cases prefix rather than as a bare index.
INSTANTIATE_TEST_SUITE_P(
    Cases, FormRules,
    testing::Values(RuleCase{"RequiredEmpty", requiredOnly, "", true, "", "This field is required"},
                    RuleCase{"RequiredBlankCountsAsEmpty", requiredOnly, "   ", true, "   ", "This field is required"},
                    RuleCase{"RequiredFilled", requiredOnly, "Ana", true, "Ana", ""},
                    RuleCase{"RequiredComesBeforeValidators",
                             [](FormField& f) {
                                 // The empty text breaks both rules, as its 0 characters are also
                                 // fewer than 3, so the expected message tells which one is asked
                                 // first.
                                 f.setRequired(true, QStringLiteral("Enter a name"));
                                 f.addValidator(atLeast(3, "Too short"));
                             },
                             "", true, "", "Enter a name"},
                    RuleCase{"ValidatorsJudgeAnEmptyOptionalText", [](FormField& f) { f.addValidator(atLeast(3, "Too short")); },
                             "", true, "", "Too short"},
                    RuleCase{"FirstFailingValidatorWins",
                             [](FormField& f) {
                                 // An empty answer means the rule is content and the next one is
                                 // asked. "abc" then fails both 5 and 9, and the earlier of the
                                 // two gives the message.
                                 f.addValidator([](const QString&) { return QString(); });
                                 f.addValidator(atLeast(5, "First"));
                                 f.addValidator(atLeast(9, "Second"));
                             },
                             "abc", true, "abc", "First"},
                    RuleCase{"SetValidatorReplacesTheOthers",
                             [](FormField& f) {
                                 // "a" would fail this rule too, and it was added first, so
                                 // getting "Kept" proves that setValidator took it away.
                                 f.addValidator(atLeast(5, "Dropped"));
                                 f.setValidator(atLeast(2, "Kept"));
                             },
                             "a", true, "a", "Kept"},
                    RuleCase{"QValidatorAccepts", tableRange, "12", true, "12", ""},
                    RuleCase{"QValidatorRejectsOutOfRange", tableRange, "41", true, "41", "Table 1 to 40"},
                    RuleCase{"QValidatorRejectsIntermediate", tableRange, "0", true, "0", "Table 1 to 40"},
                    RuleCase{"DigitsOnlyDropsTheRest", tableRange, "t-1 2", true, "12", ""},
                    RuleCase{"UpperCase", [](FormField& f) { f.addFormatter(fw::formatters::upperCase()); }, "ab-12ç", true,
                             "AB-12Ç", ""},
                    RuleCase{"FormattersRunInOrder", pinOfFour, "1a2b3c4d5", true, "1234", ""},
                    RuleCase{"PinTooShort", pinOfFour, "12", true, "12", "The PIN has 4 digits"},
                    RuleCase{"PinEmpty", pinOfFour, "ab", true, "", "Enter the PIN"},
                    RuleCase{"ControllerValuesAreNotFormatted", pinOfFour, "12ab", false, "12ab", ""},
                    RuleCase{"ChoiceKnownValue", servingChoice, "takeaway", false, "takeaway", ""},
                    RuleCase{"ChoiceUnknownValueFails", servingChoice, "drive-in", false, "drive-in", "Pick a way of serving"},
                    RuleCase{"ChoiceNothingChosenIsRequired", servingChoice, "", false, "", "Choose one"},
                    RuleCase{"MoneyAcceptsAnAmount", moneyField, "1,250.5", true, "1,250.5", ""},
                    RuleCase{"MoneyRefusesThreePlaces", moneyField, "1.255", true, "1.255", "Not an amount"},
                    RuleCase{"MoneyRefusesLetters", moneyField, "12a", true, "12a", "Not an amount"},
                    RuleCase{"WholeNumberInRange", quantityField, "12", true, "12", ""},
                    RuleCase{"WholeNumberBelowRange", quantityField, "0", true, "0", "1 to 999"},
                    RuleCase{"WholeNumberNotANumber", quantityField, "1.5", true, "1.5", "1 to 999"}),
    [](const testing::TestParamInfo<RuleCase>& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------------
// A small sign-up form, as a controller would hold it, and its view.

struct SignUpForm {
    // The submit callback holds this object's address, so the form must stay where it was built
    // and not be copied or moved afterwards.
    SignUpForm()
    {
        name.setRequired(true, QStringLiteral("Enter your name"));
        notes.addFormatter(fw::formatters::maxLength(40));
        kind.setRequired(true, QStringLiteral("Choose how you serve"));
        opened.setRequired(true, QStringLiteral("Pick the opening day"));
        pin.setRequired(true, QStringLiteral("Enter a PIN"));
        pin.addValidator(fw::validators::exactLength(4, QStringLiteral("The PIN has 4 digits")));
        terms.setRequired(true, QStringLiteral("Accept the terms"));
        // The order here is the order on the screen. It decides which invalid field gets the focus
        // and where Enter goes next, and it makes the terms the last field, where Enter submits.
        for (FormField* f : {&name, &notes, &kind, &opened, &pin, &terms})
            group.add(*f);
        group.setOnSubmit([this] { ++submissions; });
    }

    // Declared before the group, so the fields are destroyed after it and the group does not
    // outlive what it points to.
    FormField name, notes, kind, opened, pin, terms;
    fw::FormGroup group;
    // Rises only when the group's submit callback runs, so a refused submit leaves it unchanged.
    int submissions = 0;
};

// Builds the page and binds each field to its widget and error label. The object names are what
// the tests search for, so they must match the names used there. The handles are released because
// nothing here keeps them: the bindings have to live on after this function returns.
QWidget* buildSignUpView(SignUpForm& form)
{
    auto* page = new QWidget;
    auto* outer = new QVBoxLayout(page);
    auto* card = new QWidget(page);
    card->setObjectName(QStringLiteral("card"));
    card->setFixedWidth(420);
    card->setAutoFillBackground(true);
    outer->addWidget(card, 0, Qt::AlignCenter);
    auto* column = new QVBoxLayout(card);

    // Adds caption, input and error label to the card, which becomes their parent and owner. It
    // returns the error label so that the call can sit inside the bind call as its last argument.
    // The label's name is the input's name plus "Error", which errorText and errorShown rely on.
    auto row = [&](const char* caption, const char* name, QWidget* input) {
        auto* label = new QLabel(QString::fromUtf8(caption), card);
        auto* error = new QLabel(card);
        input->setParent(card);
        input->setObjectName(QString::fromUtf8(name));
        error->setObjectName(QString::fromUtf8(name) + QStringLiteral("Error"));
        error->setStyleSheet(QStringLiteral("color: #F44336;"));
        column->addWidget(label);
        column->addWidget(input);
        column->addWidget(error);
        return error;
    };
    auto* name = new QLineEdit;
    fw::bindText(form.name, name, row("Name", "name", name)).release();
    auto* notes = new QPlainTextEdit;
    notes->setFixedHeight(60);
    fw::bindMultiLine(form.notes, notes, row("Notes", "notes", notes)).release();
    auto* kind = new QComboBox;
    // The second string is the item's data and is what the field stores; the first is only shown.
    kind->addItem(QStringLiteral("Dine in"), QStringLiteral("DINE_IN"));
    kind->addItem(QStringLiteral("Take away"), QStringLiteral("TAKE_AWAY"));
    fw::bindChoice(form.kind, kind, row("Service", "kind", kind)).release();
    auto* opened = new QDateEdit;
    opened->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    // The earliest date doubles as "nothing chosen": at that date the widget shows the special
    // text and the field is empty. A day at the minimum can therefore not be picked as a real
    // value.
    opened->setMinimumDate(QDate(2000, 1, 1));
    opened->setSpecialValueText(QStringLiteral("Select date"));
    fw::bindDate(form.opened, opened, row("Opening day", "opened", opened)).release();
    auto* pin = new QLineEdit;
    fw::bindPin(form.pin, pin, 4, row("PIN", "pin", pin)).release();
    auto* terms = new QCheckBox(QStringLiteral("I accept the terms"));
    // The caption is empty because the check box carries its own text.
    fw::bindSwitch(form.terms, terms, row("", "terms", terms)).release();
    return page;
}

// GoogleTest builds a new fixture for each test, so the form starts empty every time. The page is
// made in SetUp, when the form member already exists for the builder to bind to.
class FormScreen : public testsupport::ScreenTest {
protected:
    void SetUp() override
    {
        page = showPage([this] { return buildSignUpView(form); });
    }

    // Reads the label's text whether or not the label is visible, and needs the label to exist.
    // errorShown below asks more: the label must be found, visible and not empty.
    QString errorText(const char* field) { return find<QLabel>(QString::fromUtf8(field) + QStringLiteral("Error"))->text(); }
    bool errorShown(const char* field)
    {
        auto* label = window()->findChild<QLabel*>(QString::fromUtf8(field) + QStringLiteral("Error"));
        return label && label->isVisible() && !label->text().isEmpty();
    }
    QWidget* focused() const { return QApplication::focusWidget(); }

    SignUpForm form;
    QWidget* page = nullptr;
};

// Name is filled in and notes has no rule to break, so kind, opened, pin and terms fail. Kind
// comes first among them and should get the focus. The verdict comes back at once, while the
// messages and the move of the focus follow later.
TEST_F(FormScreen, ValidateAllShowsErrorsAfterTheFrameAndFocusesTheFirstInvalidField)
{
    ASSERT_NE(page, nullptr);
    type(QStringLiteral("name"), QStringLiteral("Ana"));
    type(QStringLiteral("pin"), QStringLiteral("12"));
    // Fixes where the focus is before validating, so that the later check on kind shows a real
    // move.
    ASSERT_EQ(focused(), find(QStringLiteral("pin")));

    EXPECT_FALSE(form.group.validateAll());
    // Not yet: the errors wait for the current event to end.
    EXPECT_TRUE(form.kind.error.value().isEmpty());
    EXPECT_FALSE(errorShown("kind"));
    EXPECT_EQ(focused(), find(QStringLiteral("pin")));

    settle();
    EXPECT_FALSE(errorShown("name"));
    EXPECT_FALSE(errorShown("notes"));
    EXPECT_EQ(errorText("kind"), QStringLiteral("Choose how you serve"));
    EXPECT_EQ(errorText("opened"), QStringLiteral("Pick the opening day"));
    EXPECT_EQ(errorText("pin"), QStringLiteral("The PIN has 4 digits"));
    EXPECT_EQ(errorText("terms"), QStringLiteral("Accept the terms"));
    EXPECT_EQ(focused(), find(QStringLiteral("kind"))) << "the first field that failed takes the focus";
    EXPECT_EQ(form.submissions, 0);

    const QString shot = screenshot(QStringLiteral("form_errors"));
    EXPECT_FALSE(shot.isEmpty());

    // Fixing a field clears its error after the key press, not during it.
    auto* pin = find<QLineEdit>(QStringLiteral("pin"));
    pin->setFocus();
    // The field already holds "12", so two more digits make "1234", which the length rule accepts.
    // The text is stored during the key presses; the old error stays until the event has ended.
    QTest::keyClicks(pin, QStringLiteral("34"));
    EXPECT_EQ(form.pin.text.value(), QStringLiteral("1234"));
    EXPECT_TRUE(errorShown("pin"));
    settle();
    EXPECT_FALSE(errorShown("pin"));
    // A field without an error stays quiet while typed in, even when emptied.
    auto* name = find<QLineEdit>(QStringLiteral("name"));
    // Name is required, so emptying it makes it invalid. The message still waits for the next
    // validation, because typing clears or renews an error already shown but does not raise a new
    // one.
    name->setFocus();
    name->selectAll();
    QTest::keyClick(name, Qt::Key_Backspace);
    settle();
    EXPECT_TRUE(form.name.text.value().isEmpty());
    EXPECT_FALSE(errorShown("name"));
}

// Uses a second group over the empty, required name field. Validation fails at once and leaves its
// errors to be stored later, and the group is destroyed in between. The pending work must end with
// the group, even though the field itself is still alive and on the screen.
TEST_F(FormScreen, ErrorsOfAGroupThatWentAreNotShown)
{
    auto group = std::make_unique<fw::FormGroup>();
    group->add(form.name);
    EXPECT_FALSE(group->validateAll());
    group.reset();
    settle();
    EXPECT_TRUE(form.name.error.value().isEmpty());
    EXPECT_FALSE(errorShown("name"));
}

// Follows Enter through the form: name, notes, then by hand to kind, then opened, past the
// disabled PIN to terms, and there it submits. Submitting is tried once with errors and once with
// a valid form.
TEST_F(FormScreen, EnterMovesToTheNextFieldAndSubmitsOnTheLast)
{
    ASSERT_NE(page, nullptr);
    form.pin.enabled.set(false); // a disabled field is passed over
    type(QStringLiteral("name"), QStringLiteral("Ana"));
    press(Qt::Key_Return);
    EXPECT_EQ(focused(), find(QStringLiteral("notes")));
    press(Qt::Key_Return); // a new line in the notes, not a move
    EXPECT_EQ(focused(), find(QStringLiteral("notes")));
    EXPECT_EQ(form.notes.text.value(), QStringLiteral("\n"));

    // The notes keep Enter for themselves, so the test has to move the focus on its own.
    find(QStringLiteral("kind"))->setFocus();
    // Nothing is selected at first, so one step down lands on the first item.
    press(Qt::Key_Down);
    EXPECT_EQ(form.kind.text.value(), QStringLiteral("DINE_IN"));
    press(Qt::Key_Enter); // the keypad's Enter too
    EXPECT_EQ(focused(), find(QStringLiteral("opened")));
    press(Qt::Key_Up); // from "Select date" (the minimum) one year on
    EXPECT_EQ(form.opened.text.value(), QStringLiteral("2001-01-01"));
    press(Qt::Key_Return);
    EXPECT_EQ(focused(), find(QStringLiteral("terms")));

    // The last field: Enter submits, which judges the form first.
    press(Qt::Key_Return);
    EXPECT_EQ(form.submissions, 0);
    EXPECT_EQ(errorText("terms"), QStringLiteral("Accept the terms"));
    // Being disabled takes the PIN out of the walk but not out of the judging: it is empty and
    // required, so it fails as well.
    EXPECT_EQ(errorText("pin"), QStringLiteral("Enter a PIN"));

    click(QStringLiteral("terms"));
    EXPECT_EQ(form.terms.text.value(), fw::switchText(true));
    form.pin.enabled.set(true);
    // Typing puts the focus on the PIN. It is enabled again, so Enter there moves on to terms, and
    // a second Enter is needed to submit.
    type(QStringLiteral("pin"), QStringLiteral("4321"));
    press(Qt::Key_Return);
    EXPECT_EQ(focused(), find(QStringLiteral("terms"))) << "the PIN is not the last field";
    EXPECT_EQ(form.submissions, 0);
    press(Qt::Key_Return);
    // With all rules met the callback runs, and exactly once over the whole test.
    EXPECT_EQ(form.submissions, 1);
    EXPECT_FALSE(errorShown("terms"));
    EXPECT_FALSE(errorShown("pin"));
}

// ---------------------------------------------------------------------------------------------
// Each binding, both ways, with its own handle.

struct BindingCase {
    // Names the case in a failure message, as the cases run in a loop inside one test.
    const char* name;
    // Returns a new widget without a parent; the caller has to give it an owner.
    std::function<QWidget*()> make;
    std::function<fw::Subscription(FormField&, QWidget*)> bind;
    std::function<QString(QWidget*)> shown; // what the widget shows, as text
    QString fromModel;                      // set on the field...
    QString shownFromModel;                 // ...and then shown
    // Acts on the widget as a user would. It is also run after the binding has ended, so it must
    // work from whatever state the widget is in.
    std::function<void(QWidget*)> userEdit;
    QString afterUser; // the field's text after the user's edit
};

// The cast is unchecked. It holds because within one case the functions ask for the same type that
// make creates.
template <typename W>
W* widgetAs(QWidget* w)
{
    return static_cast<W*>(w);
}

// Builds the table anew at each call. The switch is clicked near its left edge, where the box is
// drawn, since a layout may stretch the widget far beyond the part that reacts to the mouse.
std::vector<BindingCase> bindingCases()
{
    return {
        {"Text", [] { return new QLineEdit; }, [](FormField& f, QWidget* w) { return fw::bindText(f, widgetAs<QLineEdit>(w)); },
         [](QWidget* w) { return widgetAs<QLineEdit>(w)->text(); }, "Ana", "Ana",
         [](QWidget* w) { QTest::keyClicks(w, QStringLiteral("-b")); }, "Ana-b"},
        {"MultiLine", [] { return new QPlainTextEdit; },
         [](FormField& f, QWidget* w) { return fw::bindMultiLine(f, widgetAs<QPlainTextEdit>(w)); },
         [](QWidget* w) { return widgetAs<QPlainTextEdit>(w)->toPlainText(); }, "no\nonions", "no\nonions",
         [](QWidget* w) {
             // Setting the whole text leaves the cursor at the start, where the "!" would come
             // before "no" instead of after "onions".
             widgetAs<QPlainTextEdit>(w)->moveCursor(QTextCursor::End);
             QTest::keyClicks(w, QStringLiteral("!"));
         },
         "no\nonions!"},
        {"Choice",
         [] {
             auto* box = new QComboBox;
             box->addItem(QStringLiteral("Dine in"), QStringLiteral("DINE_IN"));
             box->addItem(QStringLiteral("Take away"), QStringLiteral("TAKE_AWAY"));
             // As the third item it also sets up the user's edit: from "Delivery" at index 2 the
             // Up key moves to index 1, which stores TAKE_AWAY.
             box->addItem(QStringLiteral("Delivery")); // no data: its text is its value
             return box;
         },
         [](FormField& f, QWidget* w) { return fw::bindChoice(f, widgetAs<QComboBox>(w)); },
         [](QWidget* w) {
             // Reads the value by the rule the binding uses: the item's data when it has some,
             // otherwise its text.
             const auto* box = widgetAs<QComboBox>(w);
             return box->currentData().isValid() ? box->currentData().toString() : box->currentText();
         },
         "Delivery", "Delivery",
         [](QWidget* w) { QTest::keyClick(w, widgetAs<QComboBox>(w)->currentIndex() == 0 ? Qt::Key_Down : Qt::Key_Up); },
         "TAKE_AWAY"},
        {"Date",
         [] {
             auto* edit = new QDateEdit;
             edit->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
             edit->setMinimumDate(QDate(2000, 1, 1));
             return edit;
         },
         [](FormField& f, QWidget* w) { return fw::bindDate(f, widgetAs<QDateEdit>(w)); },
         [](QWidget* w) { return widgetAs<QDateEdit>(w)->date().toString(Qt::ISODate); }, "2026-03-05", "2026-03-05",
         [](QWidget* w) {
             // The arrow key steps the current section, so the day must be chosen first to get
             // from the 5th to the 6th rather than to another year.
             widgetAs<QDateEdit>(w)->setCurrentSection(QDateTimeEdit::DaySection);
             QTest::keyClick(w, Qt::Key_Up);
         },
         "2026-03-06"},
        {"Pin", [] { return new QLineEdit; }, [](FormField& f, QWidget* w) { return fw::bindPin(f, widgetAs<QLineEdit>(w), 4); },
         [](QWidget* w) { return widgetAs<QLineEdit>(w)->text(); }, "12", "12",
         [](QWidget* w) {
             // Replaces the "12" set by the model. The typed "9x8765" loses its letter and is cut
             // to four digits, leaving "9876". Without the selection a full field would leave no
             // room for a later edit.
             widgetAs<QLineEdit>(w)->selectAll();
             QTest::keyClicks(w, QStringLiteral("9x8765"));
         },
         "9876"},
        {"Switch", [] { return new QCheckBox(QStringLiteral("Open")); },
         [](FormField& f, QWidget* w) { return fw::bindSwitch(f, widgetAs<QCheckBox>(w)); },
         [](QWidget* w) { return fw::switchText(widgetAs<QCheckBox>(w)->isChecked()); }, fw::switchText(true),
         fw::switchText(true), [](QWidget* w) { QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(8, w->height() / 2)); },
         fw::switchText(false)},
    };
}

// Takes each kind of widget through one life of a binding: the field changes the widget, the user
// changes the field, the enabled state follows, and after the cancel neither side reaches the
// other.
TEST(FormBindings, EachWidgetFollowsItsFieldAndWritesTheUsersEditsBack)
{
    for (const BindingCase& c : bindingCases()) {
        SCOPED_TRACE(c.name);
        QWidget window;
        window.resize(300, 100);
        auto* layout = new QVBoxLayout(&window);
        QWidget* widget = c.make();
        // The window takes ownership through its layout. It is declared before the field and the
        // binding, so these go first at the end of a round.
        layout->addWidget(widget);
        // The window is shown and the widget focused so that the simulated keys and clicks act as
        // they would for a user.
        window.show();
        widget->setFocus();

        FormField field;
        int announced = 0;
        auto counting = field.text.subscribe([&](const QString&) { ++announced; });
        fw::Subscription binding = c.bind(field, widget);

        field.text.set(c.fromModel);
        EXPECT_EQ(c.shown(widget), c.shownFromModel);
        EXPECT_EQ(announced, 1) << "the widget did not echo the field's change back";

        announced = 0;
        c.userEdit(widget);
        EXPECT_EQ(field.text.value(), c.afterUser);
        // Not exactly one, because an edit may take several keys: "-b" passes through "Ana-"
        // before it becomes "Ana-b".
        EXPECT_GE(announced, 1);
        // The widget must show what was stored, not what was typed: in the PIN case the "x" is
        // gone from both.
        EXPECT_EQ(c.shown(widget), c.afterUser);

        field.enabled.set(false);
        EXPECT_FALSE(widget->isEnabled());
        // Must be undone before the last part: a disabled widget ignores the user, and the check
        // after the cancel would then pass without proving anything.
        field.enabled.set(true);

        // Dropping the handle ends the binding both ways.
        binding.cancel();
        const QString before = c.shown(widget);
        // The added "9" gives the field a text it has not held before, so a binding still at work
        // would show.
        field.text.set(c.fromModel + QStringLiteral("9"));
        EXPECT_EQ(c.shown(widget), before);
        const QString kept = field.text.value();
        c.userEdit(widget);
        EXPECT_EQ(field.text.value(), kept);
    }
}

// Destroys one end of a live binding and then uses the other. Much of what is tested is that these
// calls return at all, so several of them have no expectation after them.
TEST(FormBindings, EitherSideMayGoFirst)
{
    for (const BindingCase& c : bindingCases()) {
        SCOPED_TRACE(c.name);
        {
            // The widget goes: the field carries on and can be bound again.
            FormField field;
            auto widget = std::unique_ptr<QWidget>(c.make());
            fw::Subscription binding = c.bind(field, widget.get());
            widget.reset();
            // These calls would have reached the widget, which is gone by now. The field has to
            // store the values all the same.
            field.text.set(c.fromModel);
            field.enabled.set(false);
            field.requestFocus();
            // Ending a binding whose widget has already gone must be harmless.
            binding.cancel();
            auto rebuilt = std::unique_ptr<QWidget>(c.make());
            fw::Subscription again = c.bind(field, rebuilt.get());
            // The new widget takes over the stored text and the disabled state as soon as it is
            // bound, without either being set again.
            EXPECT_EQ(c.shown(rebuilt.get()), c.shownFromModel);
            EXPECT_FALSE(rebuilt->isEnabled());
        }
        {
            // The field goes: the widget still takes edits, and they go nowhere.
            QWidget window;
            auto* layout = new QVBoxLayout(&window);
            QWidget* widget = c.make();
            layout->addWidget(widget);
            window.show();
            auto field = std::make_unique<FormField>();
            fw::Subscription binding = c.bind(*field, widget);
            field.reset();
            c.userEdit(widget);
            // Enter would be passed to the field, so it is tried without one too.
            QTest::keyClick(widget, Qt::Key_Return);
        }
    }
}

// Covers a list that arrives after the value. The value stays in the field while no item matches
// it, and the item is selected as soon as it is added.
TEST(FormBindings, FillingADropDownKeepsTheFieldsValue)
{
    FormField field(QStringLiteral("TAKE_AWAY"));
    QComboBox box;
    fw::Subscription binding = fw::bindChoice(field, &box);
    EXPECT_EQ(box.currentIndex(), -1);
    // A QComboBox selects the first item put into an empty list by itself. Taken for a choice by
    // the user, that would overwrite TAKE_AWAY with DINE_IN.
    box.addItem(QStringLiteral("Dine in"), QStringLiteral("DINE_IN"));
    EXPECT_EQ(field.text.value(), QStringLiteral("TAKE_AWAY")) << "the first item did not become the value";
    EXPECT_EQ(box.currentIndex(), -1);
    box.addItem(QStringLiteral("Take away"), QStringLiteral("TAKE_AWAY"));
    EXPECT_EQ(box.currentText(), QStringLiteral("Take away"));
    // A value without an item clears the selection instead of leaving the previous item on show.
    field.text.set(QStringLiteral("GONE"));
    EXPECT_EQ(box.currentIndex(), -1);
}

TEST(FormBindings, EmptyDateShowsTheMinimumAndTheMinimumEmptiesTheField)
{
    FormField field(QStringLiteral("2026-03-05"));
    QDateEdit edit;
    edit.setMinimumDate(QDate(2000, 1, 1));
    edit.setSpecialValueText(QStringLiteral("Select date"));
    fw::Subscription binding = fw::bindDate(field, &edit);
    EXPECT_EQ(edit.date(), QDate(2026, 3, 5));
    // An empty text has no date, so the widget falls back to its minimum and shows the special
    // text.
    field.text.set({});
    EXPECT_EQ(edit.date(), QDate(2000, 1, 1));
    EXPECT_EQ(edit.text(), QStringLiteral("Select date"));
    edit.setDate(QDate(2026, 4, 1));
    EXPECT_EQ(field.text.value(), QStringLiteral("2026-04-01"));
    // The same rule in the other direction: going back to the minimum stores an empty text, not
    // "2000-01-01".
    edit.setDate(edit.minimumDate());
    EXPECT_TRUE(field.text.value().isEmpty());
}

TEST(FormBindings, PinIsMaskedAndKeepsDigitsOnly)
{
    FormField pin;
    QLineEdit edit;
    fw::Subscription binding = fw::bindPin(pin, &edit, 6);
    EXPECT_EQ(edit.echoMode(), QLineEdit::Password);
    // Without the space and dash characters this is "12345678", and the limit of 6 keeps "123456".
    QTest::keyClicks(&edit, QStringLiteral("12 34-56 78"));
    EXPECT_EQ(pin.text.value(), QStringLiteral("123456"));
    EXPECT_EQ(edit.text(), QStringLiteral("123456"));
}

// ---------------------------------------------------------------------------------------------
// The text registry's controllers keep their text in a framework field.

TEST(FormRegistryField, ControllerAndFieldShareOneText)
{
    auto scope = FormFieldScope::forFixedNames(QStringLiteral("FormTestDialog"));
    auto controller = scope.controller(QStringLiteral("amount"));
    // Collects what the controller announces, which shows both the order of the changes and that
    // none is told twice.
    QStringList heard;
    auto listening = controller->onChanged([&](const QString& t) { heard << t; });

    QLineEdit edit;
    fw::Subscription binding = fw::bindText(controller->field(), &edit);
    controller->setText(QStringLiteral("12"));
    EXPECT_EQ(edit.text(), QStringLiteral("12"));
    QTest::keyClicks(&edit, QStringLiteral("5"));
    EXPECT_EQ(controller->text(), QStringLiteral("125"));
    // The controller follows the cursor in the widget, which stands behind the third character of
    // "125".
    EXPECT_EQ(controller->selectionStart(), 3);
    EXPECT_EQ(heard, (QStringList{"12", "125"}));

    // A form group judges the registry's field like any other.
    fw::FormGroup group;
    group.add(controller->sharedField());
    // Added after the field joined the group and still counts, since the group asks the field's
    // present rules: 125 is over 100 and fails, 50 passes.
    controller->field().addValidator(
        fw::validators::acceptedBy(std::make_shared<QIntValidator>(1, 100), QStringLiteral("Too much")));
    EXPECT_FALSE(group.isValid());
    controller->setText(QStringLiteral("50"));
    EXPECT_TRUE(group.isValid());

    // Disposal empties and locks the field: a secret typed afterwards cannot land in it.
    EXPECT_TRUE(controller->dispose());
    EXPECT_TRUE(edit.text().isEmpty());
    EXPECT_FALSE(edit.isEnabled());
    controller->setText(QStringLiteral("99"));
    EXPECT_TRUE(controller->text().isEmpty());
    // Neither the emptying at disposal nor the refused "99" was announced; the last thing heard is
    // the "50" from before.
    EXPECT_EQ(heard, (QStringList{"12", "125", "50"}));
}

} // namespace

namespace {

// Amounts are read digit by digit into minor units, and written back so they read the same.
TEST(FormMoney, AmountsAreReadAsMinorUnitsWithoutRounding)
{
    struct Case {
        const char* typed;
        // How many places the amount may have. "1.005" is 1005 with three, while "1.234" is
        // refused with two rather than rounded.
        int decimals;
        // No value means the text is not an amount, which differs from an amount of zero.
        std::optional<qint64> minor;
    };
    // Missing places are filled up, so "12.5" gives 1250 and ".5" gives 50. Floating point would
    // not do: 19.99 times 100 comes out just below 1999. The seventeen nines are refused because a
    // hundred times as much no longer fits into 64 bits.
    const Case cases[] = {
        {"12.50", 2, 1250},
        {"12.5", 2, 1250},
        {"12", 2, 1200},
        {" 0.07 ", 2, 7},
        {"1,250.75", 2, 125075},
        {".5", 2, 50},
        {"-3.10", 2, -310},
        {"0.1", 2, 10}, // 0.1 is not 0.1000000001
        {"19.99", 2, 1999},
        {"250", 0, 250},
        {"1.005", 3, 1005},
        {"", 2, std::nullopt},
        {"-", 2, std::nullopt},
        {".", 2, std::nullopt},
        {"1.234", 2, std::nullopt},
        {"1.2.3", 2, std::nullopt},
        {"12e3", 2, std::nullopt},
        {",5", 2, std::nullopt},
        {"99999999999999999", 2, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(fw::minorUnits(QString::fromUtf8(c.typed), c.decimals), c.minor);
        // Writes each amount that was read and reads it again, as with 1250, "12.50" and 1250. The
        // text may differ from the typed one, the value may not.
        if (c.minor) {
            EXPECT_EQ(fw::minorUnits(fw::majorText(*c.minor, c.decimals), c.decimals), c.minor);
        }
    }
    EXPECT_EQ(fw::majorText(1250), QStringLiteral("12.50"));
    // The whole part is zero and cannot carry the sign, so the minus has to be written separately.
    EXPECT_EQ(fw::majorText(-5), QStringLiteral("-0.05"));
    // The smallest 64-bit number has no positive counterpart, so code that simply flips the sign
    // before writing the digits would overflow here.
    EXPECT_EQ(fw::majorText(std::numeric_limits<qint64>::min(), 0), QStringLiteral("-9223372036854775808"));
}

// The first list contains "b" and keeps it; the second does not, and the field is emptied. It
// remains a choice field after that.
TEST(FormChoice, NewChoicesDropAValueTheyDoNotHave)
{
    FormField f;
    f.text.set(QStringLiteral("b"));
    f.setChoices({{QStringLiteral("a"), QStringLiteral("A")}, {QStringLiteral("b"), QStringLiteral("Bee")}});
    EXPECT_EQ(f.text.value(), QStringLiteral("b"));
    f.setChoices({{QStringLiteral("a"), QStringLiteral("A")}});
    EXPECT_TRUE(f.text.value().isEmpty()) << "a value no choice has is not kept";
    EXPECT_TRUE(f.isChoice());
}

// A widget built again over a field kept across rebuilds sets its rule again: the rule is held
// once, in its place, and a form that takes the field afresh starts from no rules.
TEST(FormTaggedRules, ARuleSetAgainReplacesItselfInPlaceAndResetForgetsEveryRule)
{
    FormField f;
    f.addValidator([](const QString& t) { return t == QStringLiteral("x") ? QStringLiteral("first") : QString(); });
    int calls = 0;
    // Sets the rule under one tag three times, as three builds of the same widget would.
    for (int build = 0; build < 3; ++build)
        f.setTaggedValidator(QStringLiteral("date"), [&calls](const QString& t) {
            ++calls;
            return t.startsWith(u'x') ? QStringLiteral("tagged") : QString();
        });
    f.addValidator([](const QString& t) { return t == QStringLiteral("xy") ? QStringLiteral("last") : QString(); });
    f.text.set(QStringLiteral("x"));
    EXPECT_EQ(f.check(), QStringLiteral("first")) << "an untagged rule set before it still comes first";
    f.text.set(QStringLiteral("xy"));
    // Starts the count afresh so that it covers just the next check.
    calls = 0;
    EXPECT_EQ(f.check(), QStringLiteral("tagged")) << "the tagged rule keeps its first place";
    EXPECT_EQ(calls, 1) << "held once, however often it was set";
    // "xy" passes the first rule and now reaches the last one, so no copy of the tagged rule is
    // left over from the three builds.
    f.setTaggedValidator(QStringLiteral("date"), {});
    EXPECT_EQ(f.check(), QStringLiteral("last")) << "an empty rule removes the tagged one";

    f.setRequired(true, QStringLiteral("needed"));
    f.addFormatter(fw::formatters::upperCase());
    f.setChoices({{QStringLiteral("A"), QStringLiteral("A")}});
    f.resetRules();
    f.text.set(QString());
    EXPECT_TRUE(f.check().isEmpty()) << "not required any more";
    // With the old rules "zz" would come back as "ZZ", and it would also fail the choices, whose
    // one value is "A".
    EXPECT_EQ(f.input(QStringLiteral("zz")), QStringLiteral("zz")) << "no formatter, no choice";
    EXPECT_TRUE(f.check().isEmpty());
    EXPECT_FALSE(f.isChoice());
}

// The reading check asks what says the text is not a value of its kind: the required rule, the
// choices and the reading rules, in their order; the form's other rules are left to its save.
TEST(FormReadingRules, TheReadingCheckSkipsTheFormsOwnRules)
{
    FormField f;
    f.setRequired(true, QStringLiteral("needed"));
    // Given no kind, this rule belongs to the form and is skipped by checkReading().
    f.addValidator([](const QString& t) { return t.size() < 4 ? QStringLiteral("too short") : QString(); });
    f.addValidator([](const QString& t) { return t.contains(u'x') ? QStringLiteral("not a number") : QString(); },
                   FormField::RuleKind::Reading);
    struct Row {
        const char* text;
        const char* check;
        const char* reading;
    };
    // "12" is only too short, which the reading check does not mind. "1x" breaks both rules:
    // check() reports the earlier one, and the reading check passes over it to "not a number".
    const Row rows[] = {{"", "needed", "needed"}, {"12", "too short", ""}, {"1x", "too short", "not a number"}, {"1234", "", ""}};
    for (const Row& row : rows) {
        f.text.set(QString::fromUtf8(row.text));
        EXPECT_EQ(f.check(), QString::fromUtf8(row.check)) << row.text;
        EXPECT_EQ(f.checkReading(), QString::fromUtf8(row.reading)) << row.text;
    }
    // A tagged rule set again takes the kind it is given.
    f.setTaggedValidator(QStringLiteral("day"), [](const QString& t) { return t == QStringLiteral("1234") ? QStringLiteral("no day") : QString(); });
    // The tagged rule was set without a kind, so although it refuses "1234" the reading check
    // stays silent until the rule is set again as a reading rule.
    f.text.set(QStringLiteral("1234"));
    EXPECT_TRUE(f.checkReading().isEmpty());
    f.setTaggedValidator(QStringLiteral("day"), [](const QString& t) { return t == QStringLiteral("1234") ? QStringLiteral("no day") : QString(); },
                         FormField::RuleKind::Reading);
    EXPECT_EQ(f.checkReading(), QStringLiteral("no day"));
    // A choice field refuses a value none of its choices has in either check.
    FormField choice;
    choice.setChoices({{QStringLiteral("a"), QStringLiteral("A")}}, QStringLiteral("pick one"));
    choice.text.set(QStringLiteral("b"));
    EXPECT_EQ(choice.checkReading(), QStringLiteral("pick one"));
}

// A field shown only when another says so is neither judged nor walked while hidden.
TEST(FormVisibility, AHiddenFieldIsNotJudged)
{
    FormField delivery;
    FormField address;
    address.setRequired(true, QStringLiteral("Enter the address"));
    fw::FormGroup group;
    group.add(delivery);
    group.add(address);
    // The condition is asked at once, so the address is hidden before anything changes, and again
    // when the delivery field changes. It reads that field by reference, so the field must outlive
    // the group.
    group.showWhen(address, [&] { return delivery.text.value() == fw::switchText(true); });
    EXPECT_FALSE(address.visible.value());
    // The address is empty and required, and the group passes only because the field is hidden.
    EXPECT_TRUE(group.isValid());
    EXPECT_TRUE(group.validateAll());
    delivery.input(fw::switchText(true));
    EXPECT_TRUE(address.visible.value());
    EXPECT_FALSE(group.isValid());
    EXPECT_FALSE(group.validateAll());
    // The errors of the failed validation are stored after the current event, which has not ended
    // here. The test sets one by hand so that hiding the field has something to clear.
    address.error.set(QStringLiteral("Enter the address"));
    delivery.input({});
    EXPECT_FALSE(address.visible.value());
    EXPECT_TRUE(address.error.value().isEmpty()) << "a hidden field shows no error";
}

// What a save answers, per what its action says; a refusal about a field lands on that field.
TEST(FormSave, SaveAnswersWhatCameOfIt)
{
    struct Case {
        const char* name;
        // Also steers the action: "1111" makes it refuse, "9999" makes it fail, and "12" breaks
        // the length rule, so the action is not started.
        QString pin;
        fw::SaveOutcome expected;
        QString pinError;
        int actionRuns;
    };
    const Case cases[] = {
        {"Invalid", QStringLiteral("12"), fw::SaveOutcome::Invalid, QStringLiteral("Four digits"), 0},
        {"Saved", QStringLiteral("1234"), fw::SaveOutcome::Saved, {}, 1},
        {"RefusedOnTheField", QStringLiteral("1111"), fw::SaveOutcome::Refused, QStringLiteral("That PIN is taken"), 1},
        {"Failed", QStringLiteral("9999"), fw::SaveOutcome::Failed, {}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FormField pin;
        pin.addValidator(fw::validators::exactLength(4, QStringLiteral("Four digits")));
        fw::FormGroup group;
        group.add(pin);
        int runs = 0;
        // Holds the action at its wait until the test opens it, so that the second save is sure to
        // arrive while the first is still running.
        auto gate = std::make_shared<fw::Completer<bool>>();
        struct Saver {
            FormField* pin;
            int* runs;
            fw::Completion<bool> gate;
            QCoro::Task<fw::SaveResult> operator()() const
            {
                // Counted before the wait, so a second start would show even while the gate is
                // closed.
                ++*runs;
                const fw::Completion<bool> opened = gate;
                co_await opened;
                // The refusal names the field, which is how the message gets onto it. The failure
                // below names none, and the field is left without an error.
                if (pin->text.value() == QStringLiteral("1111"))
                    co_return fw::SaveResult::refused(QStringLiteral("That PIN is taken"), pin);
                if (pin->text.value() == QStringLiteral("9999"))
                    co_return fw::SaveResult::failed(QStringLiteral("No connection"));
                co_return fw::SaveResult::saved();
            }
        };
        group.setOnSave(Saver{&pin, &runs, gate->completion()});
        pin.input(c.pin);
        auto first = group.save();
        // A second save while the first runs is turned away without running the action.
        const auto second = testsupport::await(group.save());
        // An invalid form turns both saves away by its rules, because no action is running. In the
        // other cases the second save is refused because the first still waits.
        EXPECT_EQ(second->outcome, c.actionRuns ? fw::SaveOutcome::Refused : fw::SaveOutcome::Invalid);
        // True only while an action is under way, so it stays false for the invalid form.
        EXPECT_EQ(group.saving.value(), c.actionRuns == 1);
        gate->complete(true);
        const auto result = testsupport::await(std::move(first));
        ASSERT_TRUE(result.has_value());
        EXPECT_EQ(result->outcome, c.expected);
        EXPECT_FALSE(group.saving.value());
        EXPECT_EQ(runs, c.actionRuns);
        // The rules' errors are stored after the frame; a refusal's at once.
        testsupport::waitUntil([&] { return pin.error.value() == c.pinError; });
        EXPECT_EQ(pin.error.value(), c.pinError);
    }
}

// The caller still gets the action's answer, but putting a refusal onto the field is the group's
// work, and the group has gone. The field is still alive, so its empty error shows that nothing
// was written.
TEST(FormSave, AGroupThatGoesWhileSavingIsNotTouched)
{
    FormField pin;
    auto group = std::make_unique<fw::FormGroup>();
    group->add(pin);
    auto gate = std::make_shared<fw::Completer<bool>>();
    struct Saver {
        FormField* pin;
        fw::Completion<bool> gate;
        QCoro::Task<fw::SaveResult> operator()() const
        {
            const fw::Completion<bool> opened = gate;
            co_await opened;
            co_return fw::SaveResult::refused(QStringLiteral("Taken"), pin);
        }
    };
    group->setOnSave(Saver{&pin, gate->completion()});
    auto saving = group->save();
    // Has to come before the gate opens, so that the action ends in a world without its group.
    group.reset();
    gate->complete(true);
    const auto result = testsupport::await(std::move(saving));
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(result->outcome, fw::SaveOutcome::Refused);
    EXPECT_TRUE(pin.error.value().isEmpty());
}

struct PrinterSettings {
    QString name;
    int copies = 1;
    // Compares member by member, so two records are equal when both name and copies match.
    bool operator==(const PrinterSettings&) const = default;
};

// The settings variant: the form edits a copy; apply keeps it, cancel brings back the applied.
TEST(FormEditedCopy, ApplyKeepsTheCopyAndCancelBringsBackTheApplied)
{
    fw::EditedCopy<PrinterSettings> settings(PrinterSettings{QStringLiteral("Kitchen"), 1});
    EXPECT_FALSE(settings.dirty.value());
    // Changes the copy alone: the applied record keeps its 1 while the copy has 2.
    settings.edit([](PrinterSettings& p) { p.copies = 2; });
    EXPECT_TRUE(settings.dirty.value());
    EXPECT_EQ(settings.applied().copies, 1);
    settings.cancel();
    EXPECT_FALSE(settings.dirty.value());
    EXPECT_EQ(settings.edited.value().copies, 1);
    // Two edits that cancel each other out. The state depends on comparing the records, not on
    // whether an edit was made.
    settings.edit([](PrinterSettings& p) { p.name = QStringLiteral("Bar"); });
    settings.edit([](PrinterSettings& p) { p.name = QStringLiteral("Kitchen"); });
    EXPECT_FALSE(settings.dirty.value()) << "an edit back to the applied record is no change";
    settings.edit([](PrinterSettings& p) { p.copies = 3; });
    settings.apply();
    EXPECT_FALSE(settings.dirty.value());
    EXPECT_EQ(settings.applied().copies, 3);
    // Starts over from a new record, replacing the applied "Kitchen" with 3 copies. The copy
    // follows it, so there is nothing to apply or cancel.
    settings.reset(PrinterSettings{QStringLiteral("Front"), 1});
    EXPECT_EQ(settings.edited.value().name, QStringLiteral("Front"));
    EXPECT_FALSE(settings.dirty.value());
}

} // namespace

// A field standing in for another in a widget takes Enter only when the one it stands for does,
// and passes it on; a field gone by then takes nothing.
TEST(FormFieldRelay, TakesEnterOnlyWhenTheFieldItStandsForDoes)
{
    struct Case {
        const char* name;
        // Decides whether a listener is put on the target, without which the target itself does
        // not take Enter.
        bool targetListens;
        bool targetGone;
        bool takes;
        int reached;
    };
    const Case cases[] = {
        {"the form listens", true, false, true, 1},
        {"nothing listens", false, false, false, 0},
        {"the field stood for is gone", true, true, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Held by pointer so that it can be destroyed while the field relaying to it lives on.
        auto target = std::make_unique<fw::FormField>();
        int reached = 0;
        fw::Subscription listening;
        if (c.targetListens)
            listening = target->onSubmitted([&reached] { ++reached; });
        fw::FormField box;
        box.relaySubmissionsTo(*target);
        if (c.targetGone) {
            // The listener goes first and the target after it, so the relay is left pointing to a
            // field that no longer exists.
            listening = {};
            target.reset();
        }
        EXPECT_EQ(box.takesSubmission(), c.takes);
        // Called even where the box does not take Enter; it must then do nothing, and the count
        // stays 0.
        box.submitted();
        EXPECT_EQ(reached, c.reached);
    }
}
