#include "app/custom_widgets/pickers/custom_date_picker.h"

#include "app/base/date_pattern.h"
#include "app/base/typed_value.h"
#include "app/core/constants/form_field_constants.h"

#include "app/theme/custom_font_style.h"
#include "app/theme/theme_state.h"
#include "app/custom_widgets/fields/custom_input_field.h"
#include "app/custom_widgets/fields/text_input_field.h"
#include "app/custom_widgets/pickers/date_picker_dialogs.h"
#include "framework/async.h"
#include "framework/clock.h"
#include "framework/log.h"
#include "framework/navigator.h"

#include <QtCore/QDebug>
#include <QtCore/QPointer>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QVBoxLayout>

namespace kit {

// The date field's box. Its text changes by picks, which clear a shown error themselves, and by
// setText, which leaves the field valid: a change alone checks nothing.
class DatePickerBoxField final : public CustomInputFieldCustom {
public:
    using CustomInputFieldCustom::CustomInputFieldCustom;
    void onTextChanged(const QString&) override {}
};

QDate businessDayOf(const QDateTime& moment, int offsetHours)
{
    return date_pattern::atOffset(moment, offsetHours).date();
}

QDateTime businessDayStartUtc(QDate day, int offsetHours)
{
    return QDateTime(day, QTime(0, 0), Qt::UTC).addSecs(-qint64(offsetHours) * 3600);
}

QDateTime businessDayEndUtc(QDate day, int offsetHours)
{
    return QDateTime(day, QTime(23, 59, 59, 999), Qt::UTC).addSecs(-qint64(offsetHours) * 3600);
}

CustomDatePicker::CustomDatePicker(fw::FormField& controller, DatePickerOptions options, QWidget* parent)
    : QWidget(parent),
      m_field(controller),
      m_options(std::move(options))
{
    setObjectName(m_options.name);
    attachWidget(this);
    // Set before the box's instance reads it: the label's mark and the form's check follow it.
    m_field.setRequired(m_options.isRequired);
    m_box = std::make_unique<DatePickerBoxField>(m_field);
    // The rule every date field has, typed or picked; after the box's instance, which gives a
    // required field the kit's own message for a form's check.
    typed::makeDateField(m_field, m_options.isRequired);

    TextInputOptions box;
    box.name = m_options.name;
    // A date field shows its label above the box whenever it has one.
    box.labelText = m_options.label;
    box.hintText = effectiveHintText();
    box.inputFieldStyle = QStringLiteral("outlined");
    box.readOnly = true;
    box.suffixIcon = [](QWidget* parent) { return buildOutlinedSuffixIcon(parent); };
    // The calendar icon keeps its own gap to the trailing border, and the box is as high as its
    // padding and the date's line: a date field is no taller than its text needs.
    box.suffixOwnsTrailingInset = true;
    box.heightFromContent = true;
    box.onClick = [this] { fw::spawn([this] { return openPicker(); }, QStringLiteral("CustomDatePicker.open")); };
    m_boxWidget = new TextInputField(*m_box, std::move(box), this);
    m_boxWidget->setObjectName(m_options.name + QStringLiteral("Field"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(m_boxWidget);
    // Space opens the dialog as a tap does.
    m_boxWidget->input()->installEventFilter(this);
    if (m_options.formKey)
        m_options.formKey->attach([this] { return formFieldCheck(); });
}

CustomDatePicker::~CustomDatePicker()
{
    // The key outlives the field (it stays registered): it must not reach a field that is gone.
    if (m_options.formKey)
        m_options.formKey->detach();
    // The box reads its field instance until it goes (a focus change while children are deleted
    // repaints it): it goes first, while the instance still lives.
    m_boxWidget->input()->removeEventFilter(this);
    delete m_boxWidget;
}

FieldErrorState& CustomDatePicker::errorState()
{
    return m_box->errorState();
}

QLineEdit* CustomDatePicker::input() const
{
    return m_boxWidget->input();
}

FieldBorder CustomDatePicker::currentBorder() const
{
    return m_boxWidget->currentBorder();
}

QString CustomDatePicker::effectiveHintText() const
{
    return resolveFieldHintText({QString(), m_options.label, true, true, true, false});
}

bool CustomDatePicker::validate(const QString& text)
{
    return errorState().validate(text, m_options.isRequired);
}

void CustomDatePicker::markFieldAsValid()
{
    errorState().markFieldAsValid();
}

void CustomDatePicker::markFieldAsInvalid()
{
    errorState().markFieldAsInvalid();
}

void CustomDatePicker::clearValidationErrorOnInput(const QString& text)
{
    // Cleared at once; the form then checks the field again after the frame.
    m_box->clearValidationErrorOnInput(text);
}

QString CustomDatePicker::formFieldCheck()
{
    if (errorState().hasError.value())
        return m_field.error.value();
    const QString text = m_field.text.value().trimmed();
    QString message;
    if (text.isEmpty()) {
        m_selected.reset();
        if (m_options.isRequired)
            message = typed::dateRequiredText();
    } else if (const typed::Reading<QDate> day = typed::readDate(text); !day) {
        m_selected.reset();
        message = typed::invalidDateText();
    } else {
        m_selected = *day.value;
        validate(text);
    }
    m_field.error.set(message);
    return message;
}

bool CustomDatePicker::validateFormState()
{
    return validate();
}

bool CustomDatePicker::validateField()
{
    return validate();
}

void CustomDatePicker::clearField()
{
    m_selected.reset();
    setText(fw::Clock::instance().now());
}

QString CustomDatePicker::getCustomText() const
{
    return m_field.text.value();
}

void CustomDatePicker::setText(const std::optional<QDateTime>& value)
{
    const bool has = value && value->isValid();
    m_field.text.set(has ? businessDayOf(*value, m_options.businessOffsetHours).toString(kDateFieldFormat) : QString());
    errorState().markFieldAsValid(true);
}

std::optional<QDate> CustomDatePicker::initialValueFromController() const
{
    const QString text = m_field.text.value().trimmed();
    if (!text.isEmpty()) {
        const QDate shown = QDate::fromString(text, kDateFieldFormat);
        if (shown.isValid())
            return shown;
    }
    return m_selected;
}

QDateTime CustomDatePicker::getTimeStamp(bool isDayStart) const
{
    // The last pick, else the shown day, and only then "now".
    std::optional<QDate> day = m_selected;
    if (!day)
        day = initialValueFromController();
    if (!day)
        return fw::Clock::instance().now().toUTC();
    return isDayStart ? businessDayStartUtc(*day, m_options.businessOffsetHours)
                      : businessDayEndUtc(*day, m_options.businessOffsetHours);
}

void CustomDatePicker::pick(QDate day)
{
    if (!day.isValid())
        return;
    m_selected = day;
    const QString text = day.toString(kDateFieldFormat);
    m_field.text.set(text);
    try {
        clearValidationErrorOnInput(text);
        if (m_options.onChanged)
            m_options.onChanged(date_pattern::qt(QDateTime(day, QTime(0, 0)), QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz")));
    } catch (const std::exception& error) {
        // The caller did not take the day: the field holds no pick.
        m_selected.reset();
        qCDebug(lcUi).noquote() << QStringLiteral("Error in onChanged: ") + QString::fromUtf8(error.what());
    }
}

QCoro::Task<> CustomDatePicker::openPicker()
{
    fw::Navigator* navigator = m_options.navigator ? m_options.navigator : fw::Navigator::root();
    if (!navigator || m_open || !m_field.enabled.value())
        co_return;
    m_open = true;
    const QDate first = m_options.firstDate;
    const QDate last = m_options.lastDate;
    const std::optional<QDate> initial = initialValueFromController();
    const QDate today = businessDayOf(fw::Clock::instance().now(), m_options.businessOffsetHours);
    fw::PopupOptions popup;
    popup.name = QStringLiteral("/date-picker");
    // The calendar's own scrim: black at 50 % over a dark page, 10 % over a light one.
    popup.barrierColor = QColor(0, 0, 0, appThemeIsDarkMode().value() ? 128 : 26);
    fw::PageFactory content = [first, last, initial, today](const fw::RouteContext& ctx) -> QWidget* {
        return new DatePickerDialog(ctx.dialog(), first, last, initial, today);
    };
    const fw::TypedRouteResult<QDate> opened = navigator->openDialog<QDate>(std::move(content), std::move(popup));
    QPointer<CustomDatePicker> self(this);
    const fw::RouteOutcome<QDate> outcome = co_await opened;
    if (!self)
        co_return;
    m_open = false;
    if (outcome.hasValue())
        pick(*outcome.value);
}

bool CustomDatePicker::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == input() && event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Space) {
        fw::spawn([this] { return openPicker(); }, QStringLiteral("CustomDatePicker.open"));
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

CustomDatePicker* registeredDateField(const QString& registered, DatePickerOptions options, QWidget* parent)
{
    auto& registry = FormFieldConstants::instance();
    if (options.name == DatePickerOptions().name)
        options.name = registered;
    options.formKey = registry.getFormKey(registered);
    // The registry keeps the controller, and so the field, for the program's run.
    return new CustomDatePicker(registry.getController(registered)->field(), std::move(options), parent);
}

CustomDatePicker* registeredFilterDateField(const QString& registered, const QString& name, const QString& label,
                                            int businessOffsetHours, std::function<void(QDate)> onDay, QWidget* parent)
{
    DatePickerOptions o;
    o.name = name;
    o.label = label;
    o.isRequired = false;
    o.firstDate = QDate(2000, 1, 1);
    o.lastDate = QDate(2100, 1, 1);
    o.businessOffsetHours = businessOffsetHours;
    o.onChanged = [onDay = std::move(onDay)](const QString& iso) {
        const QDate day = QDate::fromString(iso.left(10), Qt::ISODate);
        if (day.isValid() && onDay)
            onDay(day);
    };
    auto* field = registeredDateField(registered, std::move(o), parent);
    field->setMinimumWidth(170);
    return field;
}

} // namespace kit
