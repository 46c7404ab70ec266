/*
 * Types into the pin field through its inner line edit on a shown page and checks what reaches the
 * form field, which cell is active, when the digits are submitted and what is painted. Each test
 * takes a form field from the kept fields, hands it to show() and then works on the widget that
 * comes back. Typing and clicking find the line edit by name: the option name "otp" gives
 * "otpInput".
 */
#include "app/custom_widgets/fields/pin_field.h"
#include "app/theme/app_colors.h"
#include "framework/form_field.h"
#include "app/theme/theme_state.h"
#include "support/screen_fixture.h"
#include "ui_kit/kept_fields.h"

#include <QtWidgets/QLineEdit>
#include <QtWidgets/QVBoxLayout>

namespace {

// KeptFields stands first among the bases, so it is built before ScreenTest and destroyed after
// it: a form field kept there is still alive while ScreenTest's destructor runs.
class PinFieldView : protected kittest::KeptFields, public testsupport::ScreenTest {
protected:
    kit::AppMaterialPinField* show(fw::FormField& code, kit::PinFieldOptions options)
    {
        kit::AppMaterialPinField* made = nullptr;
        showPage([&] {
            auto* page = new QWidget;
            auto* column = new QVBoxLayout(page);
            made = new kit::AppMaterialPinField(code, std::move(options), page);
            column->addWidget(made);
            column->addStretch(1);
            return page;
        });
        settle();
        return made;
    }
};

TEST_F(PinFieldView, KeepsSixDigitsOfWhatIsTyped)
{
    struct Row {
        const char* typed;
        const char* kept;
        int active; // the cell the next digit goes to
    };
    // A full field keeps its last cell active, 5 and not 6, since cells count from 0. In "48a2-9"
    // the letter and the dash are dropped, which leaves four digits and makes cell 4 the next.
    const Row rows[] = {
        {"482913", "482913", 5},
        {"48a2-9", "4829", 4},
        {"48291377", "482913", 5},
        {"x", "", 0},
    };
    for (const Row& row : rows) {
        fw::FormField& code = keepField();
        auto* pin = show(code, {.name = "otp"});
        type("otpInput", QString::fromUtf8(row.typed));
        EXPECT_EQ(code.text.value(), QString::fromUtf8(row.kept)) << row.typed;
        EXPECT_EQ(pin->activeCell(), row.active) << row.typed;
        EXPECT_TRUE(pin->input()->hasFocus()) << row.typed;
    }
}

TEST_F(PinFieldView, SixCellsWhateverTheLengthAndCentred)
{
    fw::FormField& code = keepField();
    auto* pin = show(code, {.name = "otp", .length = 4});
    const QRectF first = pin->cellRect(0);
    const QRectF last = pin->cellRect(kit::AppMaterialPinField::kCells - 1);
    EXPECT_TRUE(pin->rect().contains(last.toAlignedRect()));
    // QRect::right() is the last pixel inside, one less than the true edge that QRectF::right()
    // gives, hence the + 1 before the two side gaps are compared.
    EXPECT_NEAR(first.left() - pin->rect().left(), pin->rect().right() + 1 - last.right(), 1.0);
    type("otpInput", "123456");
    EXPECT_EQ(code.text.value(), "123456");
}

TEST_F(PinFieldView, OnlyTheDoneKeySubmits)
{
    fw::FormField& code = keepField();
    QStringList submitted;
    show(code, {.name = "otp", .onSubmitted = [&submitted](const QString& digits) { submitted << digits; }});
    type("otpInput", "482913");
    EXPECT_TRUE(submitted.isEmpty());
    press(Qt::Key_Return, "otpInput");
    EXPECT_EQ(submitted, QStringList{"482913"});
}

TEST_F(PinFieldView, CursorShowsInTheActiveCellWhileFocused)
{
    fw::FormField& code = keepField(QStringLiteral("48"));
    auto* pin = show(code, {.name = "otp"});
    EXPECT_FALSE(pin->cursorShown());
    click("otpInput");
    EXPECT_TRUE(pin->cursorShown());
    EXPECT_EQ(pin->activeCell(), 2);
    // The active cell is drawn apart from the others (its thicker border and the cursor).
    const QImage picture = pin->grab().toImage();
    // With "48" entered, cells 2 and 3 are both empty, so no digit accounts for the difference
    // between the pictures.
    const QRect active = pin->cellRect(2).toAlignedRect();
    const QRect idle = pin->cellRect(3).toAlignedRect();
    EXPECT_NE(picture.copy(active), picture.copy(idle));
    EXPECT_FALSE(screenshot(QStringLiteral("ui_kit_pin_focused"), pin).isEmpty());
}

// Typed digits are drawn in the cells' slate of the mode (#64748B light, #94A3B8 dark), inside
// the cell, away from its border; a field built in light follows a switch to dark.
TEST_F(PinFieldView, TypedDigitsUseTheCellsSlateOfTheMode)
{
    fw::FormField& code = keepField(QStringLiteral("8"));
    auto* pin = show(code, {.name = "otp"});
    struct Mode {
        bool dark;
        QRgb digit;
    };
    for (const Mode mode : {Mode{false, 0xFF64748B}, Mode{true, 0xFF94A3B8}}) {
        SCOPED_TRACE(mode.dark ? "dark" : "light");
        // The mode changes before the colours are cleared, and the page settles after both, so the
        // grab shows the new colours. The widget was built once, before the loop.
        ThemeState::instance().setMode(mode.dark ? ThemeMode::Dark : ThemeMode::Light);
        AppColors::clear();
        settle();
        const QImage cell = pin->grab().toImage().copy(pin->cellRect(0).adjusted(4, 4, -4, -4).toAlignedRect());
        bool found = false;
        for (int y = 0; y < cell.height() && !found; ++y)
            for (int x = 0; x < cell.width() && !found; ++x)
                found = cell.pixel(x, y) == mode.digit; // the solid inside of the digit's strokes
        EXPECT_TRUE(found) << "no pixel of the digit in " << QColor(mode.digit).name().toStdString();
    }
}

} // namespace
