/*
 * Feeds the input filters an old and a proposed EditValue and compares the text, and in places the
 * cursor, that comes back. The parameterised cases judge one edit at a time through
 * kit::applyFormatters. Others type key by key, with each result serving as the old value for the
 * next key, or go through fw::FormField, whose own text is the old value. A refused edit shows up
 * as the old text, a cut one as a shortened form of the new text.
 */
#include "app/custom_widgets/fields/input_type.h"

#include <gtest/gtest.h>

using kit::EditValue;
using kit::InputType;

namespace {

struct MaxValueEdit {
    // Becomes the suffix of the generated test name, so it must be unique in the table and hold
    // only letters, digits and underscores.
    const char* name;
    // Zero or less switches the limit off: 999999 passes with 0, and 7.5 passes with -5.
    // InputType::noLimit still has a ceiling, as 112233445555 passes and one more digit is
    // refused.
    double maximum;
    bool decimals;
    int places;
    EditValue before;
    EditValue after;
    EditValue expected;
};

// Leaves the cursor behind the last character, as plain typing does. Rows that need it elsewhere
// spell out EditValue{text, cursor}.
EditValue end(const char* text)
{
    return EditValue::atEnd(QString::fromUtf8(text));
}

class MaxValueFilterEdits : public ::testing::TestWithParam<MaxValueEdit> {};

// Going over the maximum gives back the whole old value, so 100. followed by 5 stays 100. while a
// wrong shape under the decimal filter keeps the valid front part: 12.345 becomes 12.34. Without
// decimals, a point, minus or letter empties the field instead of being cut off.
TEST_P(MaxValueFilterEdits, KeepsShapesOrRefusesTheEdit)
{
    const MaxValueEdit& row = GetParam();
    const auto formatters = InputType::maxValueFilter(row.maximum, row.decimals, row.places);
    // The expected values describe the combined effect of both formatters, not of either one
    // alone.
    ASSERT_EQ(formatters.size(), 2u);
    const EditValue got = kit::applyFormatters(formatters, row.before, row.after);
    EXPECT_EQ(got.text, row.expected.text);
    // Compared separately because a correct text can still carry a stale cursor: 1a2 with the
    // cursor at 2 is cut to 1, where position 2 would lie past the end.
    EXPECT_EQ(got.cursor, row.expected.cursor);
}

// Percentages: at most 100 with two decimals. No limit: 112233445555 (or 0) without decimals.
INSTANTIATE_TEST_SUITE_P(
    InputType, MaxValueFilterEdits,
    ::testing::Values(
        MaxValueEdit{"PercentTwoDecimalsAccepted", 100, true, 2, end("99.9"), end("99.99"), end("99.99")},
        MaxValueEdit{"PercentTrailingPointAccepted", 100, true, 2, end("100"), end("100."), end("100.")},
        MaxValueEdit{"PercentAboveMaximumKeepsOld", 100, true, 2, end("100."), end("100.5"), end("100.")},
        MaxValueEdit{"PercentThirdDecimalCut", 100, true, 2, end("12.34"), end("12.345"), end("12.34")},
        MaxValueEdit{"PercentSecondPointCut", 100, true, 2, end("1.2"), end("1.2."), end("1.2")},
        MaxValueEdit{"ClearedIsEmptyWithCursorAtZero", 100, true, 2, end("12.5"), end(""), EditValue{"", 0}},
        MaxValueEdit{"LeadingPointEmpties", 100, true, 2, end(""), end("."), EditValue{"", 0}},
        MaxValueEdit{"LetterInsideCutsAtIt", 100, true, 2, end("12"), EditValue{"1a2", 2}, EditValue{"1", 1}},
        MaxValueEdit{"NoLimitPointEmpties", InputType::noLimit, false, 0, end("12"), end("12."), EditValue{"", 0}},
        MaxValueEdit{"NoLimitMinusEmpties", InputType::noLimit, false, 0, end("12"), end("-12"), EditValue{"", 0}},
        MaxValueEdit{"NoLimitLetterEmpties", InputType::noLimit, false, 0, end("12"), end("12x"), EditValue{"", 0}},
        MaxValueEdit{"NoLimitUpToTheBound", InputType::noLimit, false, 0, end("11223344555"), end("112233445555"),
                     end("112233445555")},
        MaxValueEdit{"NoLimitPastTheBoundKeepsOld", InputType::noLimit, false, 0, end("112233445555"),
                     end("1122334455556"), end("112233445555")},
        MaxValueEdit{"ZeroMaximumMeansNoLimit", 0, false, 0, end("99999"), end("999999"), end("999999")},
        MaxValueEdit{"NegativeMaximumMeansNoLimit", -5, true, 1, end("7"), end("7.5"), end("7.5")}),
    [](const ::testing::TestParamInfo<MaxValueEdit>& info) { return std::string(info.param.name); });

TEST(InputType, TypingThroughThePercentFilterKeepsOnlyValidSteps)
{
    struct Row {
        const char* typed;
        const char* shown;
    };
    const Row rows[] = {{"99.99", "99.99"}, {"100.5", "100."}, {"12.345", "12.34"}, {"101", "10"}, {"0.05", "0.05"}};
    const auto formatters = InputType::maxValueFilter(100, true, 2);
    for (const Row& row : rows) {
        EditValue value;
        // Each key is added to what the filter last let through, not to the raw typing. For 100.5
        // the steps are 1, 10, 100 and 100. and then the 5 is dropped because 100.5 exceeds 100.
        for (QChar c : QString::fromUtf8(row.typed))
            value = kit::applyFormatters(formatters, value, EditValue::atEnd(value.text + c));
        EXPECT_EQ(value.text, QString::fromUtf8(row.shown)) << row.typed;
    }
}

TEST(InputType, MaximumIsReadAtEveryEdit)
{
    double maximum = 50;
    // The lambda holds a reference, so maximum must outlive the formatters. They are built once; a
    // limit copied at that point would still refuse 150 after the change to 200.
    const auto formatters = InputType::maxValueFilterFrom([&maximum] { return maximum; }, false, 0);
    EXPECT_EQ(kit::applyFormatters(formatters, end("15"), end("150")).text, "15");
    maximum = 200;
    EXPECT_EQ(kit::applyFormatters(formatters, end("15"), end("150")).text, "150");
}

TEST(InputType, NumberKeepsDigitsAndPointsAndFollowsTheCursor)
{
    struct Row {
        EditValue typed;
        EditValue kept;
    };
    // Unwanted characters are dropped one by one and points are not counted, so 1..2 survives. The
    // cursor moves back by the number of characters dropped before it: in a1b2c at 3, only the 1
    // of a1b is kept, giving 1.
    const Row rows[] = {
        {end("+1 (555) 123-45.67"), end("155512345.67")},
        {end("1..2"), end("1..2")},
        {EditValue{"a1b2c", 3}, EditValue{"12", 1}},
        {end("abc"), EditValue{"", 0}},
    };
    const auto number = InputType::number();
    for (const Row& row : rows) {
        const EditValue got = number(EditValue{}, row.typed);
        EXPECT_EQ(got.text, row.kept.text) << row.typed.text.toStdString();
        EXPECT_EQ(got.cursor, row.kept.cursor) << row.typed.text.toStdString();
    }
}

TEST(InputType, CoordinateKeepsOnlyWhatCanFormALatitudeOrLongitude)
{
    struct Row {
        QString before;
        QString typed;
        QString kept;
    };
    const Row rows[] = {
        {"", "-", "-"},                                                            // a sign alone while typing
        {"", ".", "."},                                                            // a point alone while typing
        {"33", "33.", "33."},                                                      // the one point
        {"-33.7", "-33.71", "-33.71"},                                             // digits after it
        {"33.7", "33.7.", "33.7"},                                                 // a second point refused
        {"33", "33-", "33"},                                                       // a minus only at the front
        {"-", "--", "-"},                                                          // and only one
        {"33.7", "33.7a", "33.7"},                                                 // a letter refused
        {"73", "73 ", "73"},                                                       // a space refused
        {"", "33.7104, 73.0598", ""},                                              // a pasted pair is no one coordinate
        {"", "+33", ""},                                                           // no plus sign
        {"", "12345678901234567890", "12345678901234567890"},                      // twenty characters
        {"12345678901234567890", "123456789012345678901", "12345678901234567890"}, // not twenty-one
        {"33.7", "", ""},                                                          // emptied
    };
    // An edit is taken whole or refused whole, unlike with the number filter. Shape and length
    // decide, not the size of the number, since twenty digits in a row are accepted.
    const auto coordinate = InputType::coordinate();
    for (const Row& row : rows)
        EXPECT_EQ(coordinate(EditValue::atEnd(row.before), EditValue::atEnd(row.typed)).text, row.kept)
            << row.before.toStdString() << " -> " << row.typed.toStdString();

    fw::FormField field;
    field.addFormatter(kit::asFieldFormatter(field, {InputType::coordinate()}));
    // Reading the field's text before each key makes a refused key vanish: -3x falls back to -3,
    // so the next 3 gives -33.
    for (const QChar c : QStringLiteral("-3x3.,7"))
        field.input(field.text.value() + c);
    EXPECT_EQ(field.text.value(), "-33.7") << "typed key by key, only the coordinate's characters stay";
}

TEST(InputType, FieldFormatterRefusesAgainstTheFieldsCurrentText)
{
    fw::FormField field;
    field.addFormatter(kit::asFieldFormatter(field, InputType::maxValueFilter(100, true, 2)));
    EXPECT_EQ(field.input("99"), "99");
    // 100.5 is refused as a whole, so the field stays at 99, whereas 12.345 below is only cut to
    // its second decimal.
    EXPECT_EQ(field.input("100.5"), "99");
    EXPECT_EQ(field.text.value(), "99");
    EXPECT_EQ(field.input("12.345"), "12.34");
    EXPECT_EQ(field.input(""), "");
}

} // namespace
