/*
 * Checks the required rule and the building of a field's text as plain functions, then the state
 * object that shows a form field's error. That object answers a check at once but queues the
 * change of what is shown, so the tests look before and after finishFrame, which runs the queue.
 * Clearing on typing and the immediate form of marking valid skip the queue. Both fixture names
 * stand for one class, so both groups have the English table installed.
 */
#include "app/custom_widgets/fields/field_error_state.h"
#include "l10n/english.h"

#include <QtCore/QCoreApplication>

#include <functional>

#include <gtest/gtest.h>

namespace {

const QString kRequired = QStringLiteral("This field is required");

// The required message is looked up in the English table.
class FieldValidation : public ::testing::Test {
protected:
    void SetUp() override { l10n::installTranslations(); }
    void TearDown() override { fw::Translations::instance().clear(); }
};
using FieldErrorState = FieldValidation;

// Lets the changes queued for after this frame run.
void finishFrame()
{
    // No event loop runs during a test, so queued changes wait until this call.
    QCoreApplication::processEvents();
}

TEST_F(FieldValidation, OnlyARequiredBlankFieldFails)
{
    struct Row {
        const char* text;
        bool required;
        bool fails;
    };
    // Tabs and line breaks count as blank like spaces, while " a " passes although it has spaces
    // round it. Without the required flag even an empty text passes.
    const Row rows[] = {
        {"", true, true},   {"   ", true, true},   {"\t\n ", true, true},      {" a ", true, false},
        {"", false, false}, {"   ", false, false}, {"anything", false, false},
    };
    for (const Row& row : rows) {
        const auto message = kit::resolveValidationError(QString::fromUtf8(row.text), row.required);
        EXPECT_EQ(message.has_value(), row.fails) << '"' << row.text << "\" required=" << row.required;
        if (message) {
            EXPECT_EQ(*message, kRequired);
        }
    }
}

TEST_F(FieldValidation, CustomTextPutsTheDialCodeOrPrefixFirst)
{
    struct Row {
        const char* name;
        kit::CustomTextParts parts;
        bool withCode;
        bool withPrefix;
        const char* expected;
    };
    // The parts are text, phone field, dial code and prefix, in that order. The dial code is used
    // when it is asked for, the field is a phone field and the code is not empty; it then shuts
    // out the prefix, so "+44" and "PK-" asked for together give "+445551234".
    const Row rows[] = {
        {"plain", {"5551234", true, "+44", "PK-"}, false, false, "5551234"},
        {"picked country", {"5551234", true, "+44", "PK-"}, true, false, "+445551234"},
        {"code wins over prefix", {"5551234", true, "+44", "PK-"}, true, true, "+445551234"},
        {"no country picked", {"5551234", true, "", "PK-"}, true, false, "5551234"},
        {"not a phone field", {"5551234", false, "+44", "PK-"}, true, false, "5551234"},
        {"prefix alone", {"77", false, "", "PK-"}, false, true, "PK-77"},
        {"no prefix", {"77", false, "", ""}, false, true, "77"},
    };
    for (const Row& row : rows)
        EXPECT_EQ(kit::customText(row.parts, row.withCode, row.withPrefix), QString::fromUtf8(row.expected)) << row.name;
}

TEST_F(FieldErrorState, FailedValidationShowsAfterTheFrame)
{
    // Declared before the state that is built on it, so that it is destroyed after it.
    fw::FormField field;
    kit::FieldErrorState state(field);
    EXPECT_FALSE(state.validate("  ", true));
    EXPECT_FALSE(state.showsError());
    finishFrame();
    EXPECT_EQ(state.errorText.value(), kRequired);
    EXPECT_TRUE(state.hasError.value());

    EXPECT_TRUE(state.validate("x", true));
    EXPECT_TRUE(state.showsError()); // a passed check clears after the frame too
    finishFrame();
    EXPECT_FALSE(state.showsError());
    EXPECT_FALSE(state.hasError.value());
}

TEST_F(FieldErrorState, ErrorsOfOneFrameApplyInOrder)
{
    fw::FormField field;
    kit::FieldErrorState state(field);
    std::vector<QString> shown;
    auto sub = state.errorText.subscribe([&shown](const QString& text) { shown.push_back(text); });
    state.setError("second");
    state.setError("third");
    EXPECT_TRUE(shown.empty());
    finishFrame();
    // The two changes are not merged: the listener sees both, oldest first.
    EXPECT_EQ(shown, (std::vector<QString>{"second", "third"}));
    EXPECT_TRUE(state.hasError.value());
}

TEST_F(FieldErrorState, TypingClearsAtOnceButNotWithEmptyText)
{
    // However the error came to be shown: through this state, or by the model's own check (a
    // controller validating the form field directly) without this state knowing.
    struct Row {
        const char* name;
        std::function<void(fw::FormField&, kit::FieldErrorState&)> fail;
    };
    const Row rows[] = {
        {"through the state", [](fw::FormField&, kit::FieldErrorState& state) { state.markFieldAsInvalid(); }},
        {"by the model's check",
         [](fw::FormField& field, kit::FieldErrorState&) {
             // The field starts empty, so making it required is enough for the model's own check
             // to fail.
             field.setRequired(true, kRequired);
             EXPECT_FALSE(field.validate());
         }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        fw::FormField field;
        kit::FieldErrorState state(field);
        row.fail(field, state);
        finishFrame();
        ASSERT_EQ(state.errorText.value(), kRequired);

        // The result tells whether an error was cleared; an empty text leaves the error in place.
        EXPECT_FALSE(state.clearOnInput(""));
        EXPECT_TRUE(state.showsError());
        EXPECT_TRUE(state.clearOnInput("a"));
        EXPECT_FALSE(state.showsError());
        EXPECT_TRUE(field.error.value().isEmpty());
        EXPECT_FALSE(state.hasError.value());
        EXPECT_FALSE(state.clearOnInput("ab")); // nothing left to clear, so no re-check is asked for
    }
}

TEST_F(FieldErrorState, ValidImmediatelyOrAfterTheFrame)
{
    fw::FormField field;
    kit::FieldErrorState state(field);
    state.setError("bad");
    finishFrame();
    state.markFieldAsValid();
    EXPECT_TRUE(state.showsError());
    finishFrame();
    EXPECT_FALSE(state.showsError());

    state.setError("bad");
    finishFrame();
    // With true the change is made in the call itself, so no finishFrame comes before the next
    // check.
    state.markFieldAsValid(true);
    EXPECT_FALSE(state.showsError());
}

} // namespace
