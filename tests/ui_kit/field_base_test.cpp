/*
 * Checks the helpers that input fields share by running tables of inputs through them and
 * comparing each answer with the row's expected value. Style names, hints, label placement, label
 * length against height, and borders are tested without a widget. The fixture installs the
 * translations before a test and clears them after it, so no table is carried over. The last test
 * differs: it builds a real glyph and switches the shared theme under it.
 */
#include "app/theme/custom_font_style.h"
#include "app/custom_widgets/fields/field_base.h"
#include "app/theme/app_colors.h"
#include "app/theme/theme_state.h"
#include "l10n/english.h"

#include <QtWidgets/QLabel>

#include <memory>
#include <optional>

#include <gtest/gtest.h>

using kit::InputFieldStyle;

namespace {

class FieldBase : public ::testing::Test {
protected:
    void SetUp() override { l10n::installTranslations(); }
    void TearDown() override { fw::Translations::instance().clear(); }
};

TEST_F(FieldBase, StyleNamesNormalise)
{
    // Case and surrounding white space, tabs included, do not matter. An empty or unknown name
    // such as "dense" gives Underline rather than an error.
    const std::pair<const char*, InputFieldStyle> rows[] = {
        {"outlined", InputFieldStyle::Outlined}, {"  OUTLINED ", InputFieldStyle::Outlined},
        {"Filled", InputFieldStyle::Filled},     {"box", InputFieldStyle::Box},
        {" Box\t", InputFieldStyle::Box},        {"underline", InputFieldStyle::Underline},
        {"", InputFieldStyle::Underline},        {"dense", InputFieldStyle::Underline},
    };
    for (const auto& [name, style] : rows)
        EXPECT_EQ(kit::normalizeInputFieldStyle(QString::fromUtf8(name)), style) << '"' << name << '"';
}

TEST_F(FieldBase, HintFollowsLabelAndFieldKind)
{
    struct Row {
        const char* name;
        // Filled by position in the rows: given hint, label, label shown inside, label shown
        // above, date field, drop-down. Rows for plain fields leave the last two out.
        kit::HintInputs in;
        const char* hint;
    };
    // The verb is put before the label unless the label already has it, whatever its case: "Email"
    // becomes "Enter Email", "enter amount" stays. A blank label gives a plain field no hint, but
    // a date or drop-down still gets a bare one.
    const Row rows[] = {
        {"given hint wins, trimmed", {"  Type here ", "Name", true, true}, "Type here"},
        {"outlined label shown above", {"", "Name", false, true}, "Enter Name"},
        {"label above and inside", {"", "Email", true, true}, "Enter Email"},
        {"label hidden", {"", "Email", false, false}, "Enter Email"},
        {"label only inside", {"", "Email", true, false}, ""},
        {"label already says enter", {"", "enter amount", false, true}, "enter amount"},
        {"no label", {"", "  ", false, false}, ""},
        {"drop-down", {"", "City", true, true, false, true}, "Select City"},
        {"drop-down already says select", {"", "Select city", true, true, false, true}, "Select city"},
        {"drop-down without label", {"", "", true, false, false, true}, "Select"},
        {"date without label", {"", "", true, false, true, false}, "Select date"},
        {"date with label", {"", "Start", true, true, true, false}, "Select Start"},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(kit::resolveFieldHintText(row.in), QString::fromUtf8(row.hint)) << row.name;
        // An empty hint must come out as no value, not as an empty string; the first character of
        // the expected text tells which of the two a row wants.
        EXPECT_EQ(kit::resolveFieldHintForDecoration(row.in).has_value(), *row.hint != '\0') << row.name;
    }
}

TEST_F(FieldBase, LabelsAboveAndInside)
{
    struct Row {
        const char* label;
        bool showLabel;
        InputFieldStyle style;
        bool above;
        bool inside;
    };
    // An outlined field puts its label above even with showLabel off, a filled one does not. The
    // inside label needs showLabel and a text that is not empty.
    const Row rows[] = {
        {"Name", false, InputFieldStyle::Outlined, true, false},
        {"Name", true, InputFieldStyle::Underline, true, true},
        {"Name", false, InputFieldStyle::Filled, false, false},
        {"   ", true, InputFieldStyle::Outlined, false, true}, // blank but not empty: inside only
        {"", true, InputFieldStyle::Box, false, false},
    };
    for (const Row& row : rows) {
        const QString label = QString::fromUtf8(row.label);
        EXPECT_EQ(kit::shouldShowExternalFieldLabel(label, row.showLabel, row.style), row.above) << row.label;
        EXPECT_EQ(kit::resolveInternalFieldLabel(true, label, row.showLabel).has_value(), row.inside) << row.label;
    }
    // A label's style, the caller's or the base label style, at a line height of 1.2; the rest of
    // the caller's style is kept.
    const TextStyle given{QColor(0x0F172A), 500, 13};
    for (const auto& style : {std::optional<TextStyle>(), std::optional<TextStyle>(given)}) {
        const TextStyle label = kit::labelTextStyle(style);
        // With no style given, the expected values come from the current label style; with one
        // given, they are its own colour, weight 500 and size 13.
        const TextStyle base = style.value_or(kit::FieldTextStyles::current().label);
        EXPECT_DOUBLE_EQ(label.lineHeight, 1.2);
        EXPECT_EQ(label.color, base.color);
        EXPECT_EQ(label.weight, base.weight);
        EXPECT_DOUBLE_EQ(label.size, base.size);
    }
}

TEST_F(FieldBase, LongLabelsWrapAndRaiseTheMinimumHeight)
{
    struct Row {
        int length;
        bool showLabel;
        int lines;
        qreal height;
    };
    // The rows sit on both sides of each wrap: 28 characters fit one line and 29 need two, 52 fit
    // two and 53 need three. Each extra line adds 14 to the base of 56, so three lines give 56 + 2
    // * 14 = 84. With showLabel off, 60 characters still count as three lines but the height stays
    // 56.
    const Row rows[] = {
        {10, true, 1, 56}, {28, true, 1, 56}, {29, true, 2, 70}, {52, true, 2, 70},
        {53, true, 3, 84}, {60, false, 3, 56},
    };
    for (const Row& row : rows) {
        const QString label(row.length, u'x');
        const auto built = kit::buildRequiredLabelText(true, label);
        ASSERT_TRUE(built.has_value());
        EXPECT_EQ(built->maxLines, row.lines) << row.length;
        EXPECT_TRUE(built->required);
        EXPECT_DOUBLE_EQ(kit::effectiveFieldMinHeightForLabel(label, row.showLabel), customSizeScaler(row.height))
            << row.length;
    }
    EXPECT_FALSE(kit::buildRequiredLabelText(true, QString()).has_value());
}

TEST_F(FieldBase, BordersByStyleAndState)
{
    using Shape = kit::FieldBorder::Shape;
    const auto light = kit::FieldBaseColors::forMode(false);
    const QColor red = kit::FieldBaseColors::error();
    const QColor mine(0x12, 0x34, 0x56);
    struct Row {
        const char* name;
        kit::FieldBorder got;
        kit::FieldBorder expected;
    };
    // Optional arguments follow the style in the order colour, radius, width. An empty colour and
    // a radius of -1 keep the style's own values, so {}, -1, 2 changes just the width. Default
    // radii are scaled except Underline's plain 4, and a given radius such as 12 is taken as it
    // is.
    const Row rows[] = {
        {"outlined enabled", kit::resolveEnabledBorder(InputFieldStyle::Outlined),
         {Shape::AllSides, light.disabledBorder, 1, customSizeScaler(8)}},
        {"outlined focused is primary", kit::resolveFocusedBorder(InputFieldStyle::Outlined, {}, -1, 2),
         {Shape::AllSides, AppColors::primary(), 2, customSizeScaler(8)}},
        {"filled enabled", kit::resolveEnabledBorder(InputFieldStyle::Filled),
         {Shape::Underline, light.enabledBorder, 1, customSizeScaler(4)}},
        {"filled error", kit::resolveErrorBorder(InputFieldStyle::Filled, {}, -1, 2),
         {Shape::Underline, red, 2, customSizeScaler(4)}},
        {"box default radius is scaled", kit::resolveEnabledBorder(InputFieldStyle::Box),
         {Shape::AllSides, light.enabledBorder, 1, customSizeScaler(10)}},
        {"box radius as given", kit::resolveFocusedBorder(InputFieldStyle::Box, {}, 12),
         {Shape::AllSides, light.focusedBorder, 1, 12}},
        {"underline with own colour", kit::resolveEnabledBorder(InputFieldStyle::Underline, mine),
         {Shape::Underline, mine, 1, 4}},
        {"underline error", kit::resolveErrorBorder(InputFieldStyle::Underline), {Shape::Underline, red, 1, 4}},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(row.got.shape, row.expected.shape) << row.name;
        EXPECT_EQ(row.got.color, row.expected.color) << row.name;
        EXPECT_DOUBLE_EQ(row.got.width, row.expected.width) << row.name;
        EXPECT_DOUBLE_EQ(row.got.radius, row.expected.radius) << row.name;
    }
}

TEST(FieldBaseParts, CalendarSuffixFollowsTheThemeLive)
{
    ThemeState::instance().setMode(ThemeMode::Light);
    std::unique_ptr<QWidget> icon(kit::buildOutlinedSuffixIcon());
    auto* glyph = qobject_cast<QLabel*>(icon.get());
    ASSERT_NE(glyph, nullptr);
    EXPECT_EQ(glyph->palette().color(QPalette::WindowText), QColor::fromRgb(0x334155));
    EXPECT_GE(glyph->minimumWidth(), kit::outlinedSuffixIconConstraints().width());
    EXPECT_GE(glyph->minimumHeight(), kit::outlinedSuffixIconConstraints().height());
    ThemeState::instance().setMode(ThemeMode::Dark);
    // The same widget is read again with no event processing in between, so the colour has to
    // change inside setMode itself.
    EXPECT_EQ(glyph->palette().color(QPalette::WindowText), QColor::fromRgb(0xE2E8F0));
    // The theme state is one shared instance, so a mode left dark would carry over into later
    // tests.
    ThemeState::instance().setMode(ThemeMode::Light);
}

} // namespace
