/*
 * Lets the user set an hour and a minute and hands them back as the dialog's result. open() reads
 * the colour mode and gives the root navigator a builder for the sheet. The constructor styles it,
 * makes both fields with the same helper and keeps pointers to their spin boxes, which "OK" reads
 * at the moment it is clicked.
 */
#include "app/modules/base/widgets/time_picker_sheet.h"

#include "app/core/constants/translation_keys.h"
#include "app/core/utils/app_settings.h"
#include "app/theme/app_colors.h"
#include "app/theme/app_theme.h"
#include "framework/navigator.h"

#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QVBoxLayout>

namespace time_picker_detail {

QString hex(const QColor& c)
{
    return c.name(QColor::HexArgb);
}

// Shows its value with two digits, as a time reads ("09", "05").
class TwoDigitSpinBox : public QSpinBox {
protected:
    // Pads to a width of 2 in base 10, so 5 shows as "05"; only the text changes, and value()
    // still gives 5.
    QString textFromValue(int value) const override { return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0')); }
};

// A field with a step button above and below it; the arrow keys and the wheel step it too.
QWidget* field(QSpinBox*& box, const QString& objectName, int max, int value)
{
    // The caller's pointer is set through `box` so that the value can be read later, while the
    // returned holder owns the spin box and both buttons through its layout.
    auto* holder = new QWidget;
    auto* column = new QVBoxLayout(holder);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    box = new TwoDigitSpinBox;
    box->setObjectName(objectName);
    // The range includes `max` and is set before the value, because setValue clamps to the range
    // in force.
    box->setRange(0, max);
    // Stepping past an end comes round to the other: 23 goes up to 0, and 0 goes down to 23. The
    // fields are not linked, so a minute going from 59 to 0 leaves the hour alone.
    box->setWrapping(true);
    box->setValue(value);
    box->setAlignment(Qt::AlignCenter);
    box->setButtonSymbols(QAbstractSpinBox::NoButtons);
    box->setMinimumSize(112, 80);
    auto* up = new QPushButton(QStringLiteral("\u25B2"));
    up->setObjectName(objectName + QStringLiteral("Up"));
    auto* down = new QPushButton(QStringLiteral("\u25BC"));
    down->setObjectName(objectName + QStringLiteral("Down"));
    for (QPushButton* step : {up, down}) {
        // A click on a step button leaves the focus where it was, and Tab passes these buttons by.
        step->setFocusPolicy(Qt::NoFocus);
        // The sheet's style picks the step buttons out by this property, so the name and value
        // must match its selector.
        step->setProperty("stepButton", true);
    }
    // The spin box is also the connection's context, so the lambda cannot run once the box is
    // gone.
    QObject::connect(up, &QPushButton::clicked, box, [box] { box->stepUp(); });
    QObject::connect(down, &QPushButton::clicked, box, [box] { box->stepDown(); });
    column->addWidget(up);
    column->addWidget(box);
    column->addWidget(down);
    return holder;
}

} // namespace time_picker_detail

TimePickerSheet::TimePickerSheet(const fw::RouteContext& ctx, QTime initial, bool dark)
{
    using time_picker_detail::hex;
    setObjectName(QStringLiteral("timePicker"));
    const AppColors& colors = AppColors::instance();
    // The picker's look for the mode read at opening; the accent is the brand.
    const AppTheme::TimePicker look = dark ? appTimePickerThemeDark() : appTimePickerThemeLight();
    const QColor buttonText = dark ? colors.shade950 : colors.shade800;
    // The placeholders are filled in two ways, and the order matters. The first arg call replaces
    // %1 to %8 in a single pass; each chained call after it takes the lowest number left, so the
    // help text's size, weight and colour go to %9, %10 and %11 and the digits' size and weight to
    // %12 and %13. A new placeholder must fit into that order.
    setStyleSheet(QStringLiteral("QFrame#timePicker { background: %1; border-radius: 20px; border: 1px solid %2; }"
                                 "QLabel { color: %3; background: transparent; }"
                                 "QLabel#timePickerHelp { font-size: %9px; font-weight: %10; color: %11; }"
                                 "QSpinBox { background: %4; color: %3; border: 2px solid %8; border-radius: 10px;"
                                 " font-size: %12px; font-weight: %13; padding: 4px 8px; }"
                                 "QSpinBox:focus { border-color: %5; }"
                                 "QPushButton { background: transparent; color: %6; border: none; font-size: 14px;"
                                 " font-weight: 600; padding: 8px 14px; border-radius: 8px; }"
                                 "QPushButton:focus { background: %7; }"
                                 "QPushButton[stepButton=\"true\"] { font-size: 11px; padding: 2px; color: %3; }")
                      .arg(hex(look.background), hex(colors.borderSoft), hex(look.hourMinuteDigits.color),
                           hex(look.hourMinuteBox), hex(AppColors::primary()), hex(buttonText), hex(colors.shade200),
                           hex(colors.borderStrong))
                      .arg(look.helpText.size)
                      .arg(look.helpText.weight)
                      .arg(hex(look.helpText.color))
                      .arg(look.hourMinuteDigits.size)
                      .arg(look.hourMinuteDigits.weight));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 20, 24, 14);
    column->setSpacing(14);

    auto* row = new QHBoxLayout;
    // An invalid initial time starts the picker at 00:00.
    QWidget* hour =
        time_picker_detail::field(m_hour, QStringLiteral("timePickerHour"), 23, initial.isValid() ? initial.hour() : 0);
    QWidget* minute =
        time_picker_detail::field(m_minute, QStringLiteral("timePickerMinute"), 59, initial.isValid() ? initial.minute() : 0);
    auto* colon = new QLabel(QStringLiteral(":"));
    // Only the size is set here, to match the digits beside it; the colour still comes from the
    // sheet's QLabel rule.
    colon->setStyleSheet(QStringLiteral("font-size: %1px;").arg(look.hourMinuteDigits.size));
    row->addStretch(1);
    row->addWidget(hour);
    row->addWidget(colon);
    row->addWidget(minute);
    row->addStretch(1);
    column->addLayout(row);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto* cancel = new QPushButton(TranslationKeys::textCancel());
    cancel->setObjectName(QStringLiteral("timePickerCancel"));
    auto* ok = new QPushButton(TranslationKeys::textOk());
    ok->setObjectName(QStringLiteral("timePickerOk"));
    ok->setDefault(true);
    buttons->addWidget(cancel);
    buttons->addWidget(ok);
    column->addLayout(buttons);

    const fw::DialogHandle handle = ctx.dialog();
    // Closing without a value is how the caller tells a cancel from a chosen time, midnight
    // included.
    connect(cancel, &QPushButton::clicked, this, [handle] { handle.close(); });
    // The ranges of 0 to 23 and 0 to 59 mean the QTime built here is a valid one, with its seconds
    // at zero.
    connect(ok, &QPushButton::clicked, this, [this, handle] { handle.close(QTime(m_hour->value(), m_minute->value())); });
    setFixedWidth(320);
}

fw::DialogHandle TimePickerSheet::open(QTime initial)
{
    fw::Navigator* navigator = fw::Navigator::root();
    if (!navigator)
        return {};
    const bool dark = AppSettings::isDarkMode().value(); // read once, as it opens
    fw::PopupOptions options;
    options.name = QStringLiteral("/time-picker");
    // The time and the mode are captured by copy, so the builder needs nothing from this call's
    // stack.
    return navigator->openDialog(
        [initial, dark](const fw::RouteContext& ctx) -> QWidget* { return new TimePickerSheet(ctx, initial, dark); },
        std::move(options));
}
