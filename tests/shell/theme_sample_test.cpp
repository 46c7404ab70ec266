// A sample page of the theme, shown in light and dark mode and saved as screenshots: the text
// roles, the kit's buttons and field, the toolkit's check boxes, radio buttons and scroll bar, a
// dialog surface with the date picker's two button looks, the kit's date picker, and the time
// picker opened over the page.
#include "app/core/utils/app_settings.h"
#include "app/custom_widgets/controls/custom_button_new.h"
#include "app/custom_widgets/fields/text_input_field.h"
#include "app/custom_widgets/pickers/date_picker_dialogs.h"
#include "app/modules/base/widgets/time_picker_sheet.h"
#include "app/shell/theme_applier.h"
#include "app/theme/app_theme.h"
#include "framework/form_field.h"
#include "framework/translations.h"
#include "l10n/english.h"
#include "support/screen_fixture.h"
#include "support/screenshot.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QFrame>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QVBoxLayout>

namespace theme_sample {

// HexArgb writes alpha first, so opaque white becomes "#ffffffff", a form Qt style sheets accept.
// The pixel checks below compare this same text, so both sides must keep the format.
QString cssOf(const QColor& c)
{
    return c.name(QColor::HexArgb);
}

// The font goes in through setFont and the colour through the style sheet, which names no font and
// so leaves the role's font in force. The sheet is a bare declaration list without a selector,
// which lets buildPage append more declarations to it. The label has no parent until a layout
// takes it.
QLabel* roleLabel(const AppTheme::TextRole& role, const QString& text)
{
    auto* label = new QLabel(text);
    // Plain text stops QLabel from guessing at rich text when a string happens to look like
    // markup.
    label->setTextFormat(Qt::PlainText);
    label->setFont(role.font());
    label->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(cssOf(role.color)));
    return label;
}

QPushButton* lookButton(const AppTheme::ButtonLook& look, const QString& text)
{
    auto* button = new QPushButton(text);
    button->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: %2; border: 1px solid %3; border-radius: 8px;"
                                         " padding: 8px 18px; font-weight: 600; }")
                              .arg(cssOf(look.background), cssOf(look.text), cssOf(look.border)));
    return button;
}

// Adding each child to the holder's layout also makes the holder its parent, so the widgets passed
// in need no other owner. The list order is the order on screen, and the closing stretch takes
// spare height so the children stay packed at the top.
QWidget* column(std::initializer_list<QWidget*> children, int spacing = 10)
{
    auto* holder = new QWidget;
    auto* layout = new QVBoxLayout(holder);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);
    for (QWidget* child : children)
        layout->addWidget(child);
    layout->addStretch(1);
    return holder;
}

// The page, built from the theme in force.
QWidget* buildPage(fw::FormField& nameField)
{
    // The colours read here are written into style sheets as fixed text, so the mode must be
    // applied before the page is built. These sheets do not follow a later theme change.
    const AppTheme t = appTheme();
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("themeSample"));
    auto* grid = new QGridLayout(page);
    grid->setContentsMargins(24, 20, 24, 20);
    grid->setHorizontalSpacing(28);

    // Text roles, each named in its own style; the small label is white, so it sits on a chip.
    auto* roles = new QWidget;
    auto* rolesLayout = new QVBoxLayout(roles);
    rolesLayout->setContentsMargins(0, 0, 0, 0);
    rolesLayout->setSpacing(4);
    for (const AppTheme::TextRole& role : t.textRoles) {
        // A role of size 14 and weight 500 shows its name followed by "14/500", so each line of
        // the screenshot can be checked against the theme's values.
        QLabel* label = roleLabel(role, QStringLiteral("%1 %2/%3").arg(QLatin1String(role.name)).arg(role.size).arg(role.weight));
        // The comparison is by content, not by pointer. The background appended for this role
        // comes after the "transparent" set by roleLabel, and in a style sheet the later
        // declaration wins.
        if (qstrcmp(role.name, "labelSmall") == 0)
            label->setStyleSheet(
                label->styleSheet()
                + QStringLiteral("background: %1; border-radius: 6px; padding: 2px 6px;").arg(cssOf(t.primaryColor)));
        // Left alignment keeps a label at its own width; without it the chip's background would
        // stretch across the whole column.
        rolesLayout->addWidget(label, 0, Qt::AlignLeft);
    }
    rolesLayout->addStretch(1);
    // The roles take two grid rows, while the other columns sit in row 0.
    grid->addWidget(roles, 0, 0, 2, 1);

    // Buttons, the kit's field, a plain editor with a selection, check boxes and radio buttons.
    CustomButtonOptions saveOptions;
    saveOptions.buttonHeight = 44;
    auto* save = new CustomButtonNew(
        QStringLiteral("Save order"), [] {}, saveOptions);
    CustomButtonOptions offOptions = saveOptions;
    // The copied options keep the 44-pixel height, so the two buttons differ only in text and in
    // this flag. The flag is an observable value held by shared pointer rather than a plain bool.
    offOptions.isEnabled = std::make_shared<fw::Rx<bool>>(false);
    auto* off = new CustomButtonNew(
        QStringLiteral("Disabled"), [] {}, offOptions);
    auto* fab = new QPushButton(QStringLiteral("+"));
    fab->setFixedSize(56, 56);
    // A radius of 16 on a 56-pixel square gives a rounded square; a circle would need 28.
    fab->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: white; border: none; border-radius: 16px;"
                                      " font-size: 26px; }")
                           .arg(cssOf(t.floatingActionButton)));
    kit::TextInputOptions fieldOptions;
    fieldOptions.name = QStringLiteral("customerName");
    fieldOptions.labelText = QStringLiteral("Customer name");
    fieldOptions.hintText = QStringLiteral("Walk-in");
    auto* field = new kit::TextInputField(nameField, fieldOptions);
    auto* editor = new QLineEdit(QStringLiteral("Table 12, two guests"));
    // Selects the eight characters of "Table 12", so the screenshot shows both selected and normal
    // text.
    editor->setSelection(0, 8);
    auto* checked = new QCheckBox(QStringLiteral("Print receipt"));
    checked->setChecked(true);
    auto* unchecked = new QCheckBox(QStringLiteral("Send by e-mail"));
    auto* dineIn = new QRadioButton(QStringLiteral("Dine in"));
    dineIn->setChecked(true);
    auto* takeaway = new QRadioButton(QStringLiteral("Takeaway"));
    // Both radio buttons end up under the same parent here, which is what makes Qt treat them as
    // one exclusive group.
    grid->addWidget(column({save, off, fab, field, editor, checked, unchecked, dineIn, takeaway}), 0, 1);

    // A dialog surface holding the date picker's button looks, and a scrolled list.
    auto* dialog = new QFrame;
    dialog->setObjectName(QStringLiteral("sampleDialog"));
    // The rule is bound to the object name, so the labels and buttons inside do not pick up the
    // dialog's background or radius. Renaming the frame without changing this selector would drop
    // the styling.
    dialog->setStyleSheet(QStringLiteral("QFrame#sampleDialog { background: %1; border-radius: %2px; }")
                              .arg(cssOf(t.dialog.background))
                              .arg(t.dialog.cornerRadius));
    auto* dialogLayout = new QVBoxLayout(dialog);
    dialogLayout->setContentsMargins(20, 18, 20, 18);
    dialogLayout->addWidget(roleLabel(*t.role("titleLarge"), QStringLiteral("Close the business day?")));
    auto* message = roleLabel(*t.role("labelLarge"), QStringLiteral("Open orders stay on the board until tomorrow."));
    // Wrapping lets the message break into lines instead of forcing the dialog as wide as the
    // sentence.
    message->setWordWrap(true);
    dialogLayout->addWidget(message);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(lookButton(t.datePicker.cancel, QStringLiteral("Cancel")));
    buttons->addWidget(lookButton(t.datePicker.confirm, QStringLiteral("Confirm")));
    dialogLayout->addLayout(buttons);

    auto* list = new QWidget;
    auto* listLayout = new QVBoxLayout(list);
    // Rows run from "Order #1001" to "Order #1030", far more than the 220-pixel view can show, so
    // the scroll bar has a real range and a handle shorter than its track.
    for (int i = 1; i <= 30; ++i)
        listLayout->addWidget(roleLabel(*t.role("titleMedium"), QStringLiteral("Order #%1").arg(1000 + i)));
    auto* scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("sampleScroll"));
    // The list is handed over after its rows are in place, because the scroll area takes the
    // widget's size from its layout at this point and does not resize it to the view.
    scroll->setWidget(list);
    scroll->setFixedHeight(220);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    grid->addWidget(column({dialog, scroll}, 18), 0, 2);

    // The kit's date picker, as it shows in its pop-up.
    auto* picker = new kit::DatePickerDialog(fw::DialogHandle{}, QDate(2026, 1, 1), QDate(2027, 12, 31), QDate(2026, 12, 17),
                                             QDate(2026, 12, 17), QStringLiteral("Select date"));
    picker->setFixedWidth(340);
    grid->addWidget(column({picker}), 0, 3);
    return page;
}

} // namespace theme_sample

class ThemeSample : public testsupport::ScreenTest, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override { l10n::installTranslations(); }
    // The mode and the translations are shared by the whole process, so each run puts back light
    // mode and clears what SetUp installed. This also happens when an ASSERT leaves the test
    // early.
    void TearDown() override
    {
        fw::Translations::instance().clear();
        AppSettings::isDarkMode().set(false);
        applyAppTheme(false, false);
    }
};

TEST_P(ThemeSample, PageAndTimePickerInTheMode)
{
    const bool dark = GetParam();
    const QString mode = dark ? QStringLiteral("dark") : QStringLiteral("light");
    // The setting and the applied theme must agree before appTheme() is read, since both the
    // expected colours and the page come from it.
    AppSettings::isDarkMode().set(dark);
    applyAppTheme(false, dark);
    const AppTheme t = appTheme();

    // The field's model outlives every page that shows it.
    static fw::FormField name;
    // The lambda needs no capture because the model is a static local.
    QWidget* page = showPage([] { return theme_sample::buildPage(name); });
    ASSERT_NE(page, nullptr);
    // The probe that follows sits 4 pixels in from the bottom left corner, inside the page margins
    // of 24 and 20, so no child covers it. Widget coordinates are used directly as image pixels,
    // which holds at a device pixel ratio of 1.
    const QImage shot = window()->grab().toImage();
    // The page and the field's surface are the theme's, whatever the platform would draw.
    EXPECT_EQ(shot.pixelColor(page->mapTo(window(), QPoint(4, page->height() - 4))).name(QColor::HexArgb),
              theme_sample::cssOf(t.pageBackground));
    screenshot(QStringLiteral("theme_sample_%1").arg(mode));

    // An editor's context menu, as the toolkit builds it.
    QMenu menu;
    // Text after the tab is drawn in the menu's shortcut column; no working shortcut is
    // registered.
    menu.addAction(QStringLiteral("Copy\tCtrl+C"));
    menu.addAction(QStringLiteral("Paste\tCtrl+V"))->setEnabled(false);
    menu.addSeparator();
    menu.addAction(QStringLiteral("Select all\tCtrl+A"));
    // The menu is never popped up, so the highlighted entry, the polish and the size all have to
    // be set by hand before it is captured.
    menu.setActiveAction(menu.actions().first());
    menu.ensurePolished();
    menu.adjustSize();
    testsupport::saveScreenshot(&menu, QStringLiteral("theme_menu_%1").arg(mode));

    const fw::DialogHandle picker = TimePickerSheet::open(QTime(9, 30));
    settle();
    auto* hour = find<QSpinBox>(QStringLiteral("timePickerHour"));
    ASSERT_NE(hour, nullptr);
    // The expected look is chosen by mode directly, so a picker that kept the other mode's colours
    // would fail.
    const AppTheme::TimePicker look = dark ? appTimePickerThemeDark() : appTimePickerThemeLight();
    const QImage withPicker = window()->grab().toImage();
    // Half the height and 6 pixels in is clear of the box's corners, so the sample hits the fill.
    EXPECT_EQ(withPicker.pixelColor(hour->mapTo(window(), QPoint(6, hour->height() / 2))).name(QColor::HexArgb),
              theme_sample::cssOf(look.hourMinuteBox));
    // pixelSize() is -1 for a font sized in points, so this also requires the digits to be sized
    // in pixels.
    EXPECT_EQ(hour->font().pixelSize(), look.hourMinuteDigits.size);
    screenshot(QStringLiteral("theme_time_picker_%1").arg(mode));
    picker.close();
    settle();
}

INSTANTIATE_TEST_SUITE_P(Modes, ThemeSample, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Dark" : "Light"; });
