#include "app/custom_widgets/pickers/custom_date_picker.h"

#include "app/core/constants/custom_font_style.h"
#include "app/core/constants/translation_keys.h"
#include "app/core/utils/business_date_time.h"
#include "app/custom_widgets/fields/field_base.h"
#include "app/custom_widgets/pickers/date_picker_dialogs.h"
#include "app/custom_widgets/pickers/picker_style.h"
#include "framework/async.h"
#include "framework/clock.h"
#include "framework/form_bindings.h"
#include "framework/navigator.h"
#include "framework/theme.h"

#include <QtCore/QDebug>
#include <QtCore/QPointer>
#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QVBoxLayout>

namespace kit {

namespace {

int datePx(qreal design)
{
    return int(std::lround(customSizeScaler(design)));
}

qint64 businessOffsetSeconds()
{
    return qint64(BusinessDateTime::offsetHoursForBusiness()) * 3600;
}

} // namespace

QDate businessDayOf(const QDateTime& moment)
{
    return moment.toUTC().addSecs(businessOffsetSeconds()).date();
}

QDateTime businessDayStartUtc(QDate day)
{
    return QDateTime(day, QTime(0, 0), Qt::UTC).addSecs(-businessOffsetSeconds());
}

QDateTime businessDayEndUtc(QDate day)
{
    return QDateTime(day, QTime(23, 59, 59, 999), Qt::UTC).addSecs(-businessOffsetSeconds());
}

CustomDatePicker::CustomDatePicker(fw::FormField& controller, DatePickerOptions options, QWidget* parent)
    : QWidget(parent),
      m_field(controller),
      m_options(std::move(options)),
      m_errors(controller)
{
    setObjectName(m_options.name);
    // A form group validating the model shows the same message as the field's own check.
    m_field.setRequired(m_options.isRequired, TranslationKeys::textErrorRequired());
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    // The outlined style always shows a label that is not blank, with the required mark apart.
    if (shouldShowExternalFieldLabel(m_options.label, true, InputFieldStyle::Outlined)) {
        const auto label = buildRequiredLabelText(m_options.isRequired, m_options.label);
        auto* row = new QHBoxLayout;
        row->setSpacing(0);
        m_label = new QLabel(label->text, this);
        m_label->setObjectName(m_options.name + QStringLiteral("Label"));
        m_label->setTextFormat(Qt::PlainText);
        m_label->setWordWrap(label->maxLines > 1);
        QFont font(QStringLiteral("CustomFont"));
        font.setPixelSize(datePx(13));
        font.setWeight(QFont::Medium);
        m_label->setFont(font);
        row->addWidget(m_label);
        if (label->required) {
            m_mark = new QLabel(QStringLiteral(" *"), this);
            m_mark->setTextFormat(Qt::PlainText);
            font.setWeight(QFont::Bold);
            m_mark->setFont(font);
            row->addWidget(m_mark);
        }
        row->addStretch(1);
        column->addLayout(row);
        column->addSpacing(datePx(6));
    }

    m_input = new QLineEdit(this);
    m_input->setObjectName(m_options.name + QStringLiteral("Input"));
    m_input->setReadOnly(true);
    m_input->setCursor(Qt::PointingHandCursor);
    m_input->setPlaceholderText(effectiveHintText());
    m_input->installEventFilter(this);
    QFont valueFont(QStringLiteral("CustomFont"));
    valueFont.setPixelSize(datePx(14));
    valueFont.setWeight(QFont::Medium);
    m_input->setFont(valueFont);
    m_input->setMinimumHeight(datePx(kFieldHeight));
    column->addWidget(m_input);

    // The calendar icon sits inside the box at its trailing edge and lets taps through to it.
    m_icon = new QLabel(pickers::glyphText(pickers::Glyph::calendarMonth), m_input);
    m_icon->setFont(materialicons::font(datePx(18)));
    m_icon->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_icon->setAlignment(Qt::AlignCenter);
    m_icon->setMinimumSize(datePx(30), datePx(30));
    auto* trailing = new QHBoxLayout(m_input);
    trailing->setContentsMargins(0, 0, datePx(12), 0);
    trailing->addStretch(1);
    trailing->addWidget(m_icon);

    m_error = new QLabel(this);
    m_error->setObjectName(m_options.name + QStringLiteral("Error"));
    m_error->setTextFormat(Qt::PlainText);
    m_error->setWordWrap(true);
    QFont errorFont(QStringLiteral("CustomFont"));
    errorFont.setPixelSize(datePx(12));
    m_error->setFont(errorFont);
    column->addWidget(m_error);

    m_subscriptions.push_back(fw::bindText(m_field, m_input, m_error));
    m_subscriptions.push_back(m_field.error.subscribe([this](const QString&) { applyFrame(); }));
    m_subscriptions.push_back(fw::Theme::instance().isDark().subscribe([this](const bool&) { applyFrame(); }));
    applyFrame();
}

CustomDatePicker::~CustomDatePicker() = default;

QString CustomDatePicker::effectiveHintText() const
{
    return resolveFieldHintText({QString(), m_options.label, true, true, true, false});
}

bool CustomDatePicker::validate(const QString& text)
{
    return m_errors.validate(text, m_options.isRequired);
}

void CustomDatePicker::markFieldAsValid()
{
    m_errors.markFieldAsValid();
}

void CustomDatePicker::markFieldAsInvalid()
{
    m_errors.markFieldAsInvalid();
}

void CustomDatePicker::clearValidationErrorOnInput(const QString& text)
{
    // Cleared at once; the form then checks the model again after the frame.
    if (m_errors.clearOnInput(text))
        fw::afterFrame(this, [this] { m_field.validate(); });
}

QString CustomDatePicker::getCustomText() const
{
    return m_field.text.value();
}

void CustomDatePicker::setText(const std::optional<QDateTime>& value)
{
    const bool has = value && value->isValid();
    m_field.text.set(has ? businessDayOf(*value).toString(kDateFieldFormat) : QString());
    m_errors.markFieldAsValid(true);
}

void CustomDatePicker::setTextDateTime(const QDateTime& value)
{
    setText(value.toUTC());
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
    return isDayStart ? businessDayStartUtc(*day) : businessDayEndUtc(*day);
}

void CustomDatePicker::pick(QDate day)
{
    if (!day.isValid())
        return;
    m_selected = day;
    const QString text = day.toString(kDateFieldFormat);
    m_field.text.set(text);
    clearValidationErrorOnInput(text);
    if (m_options.onChanged)
        m_options.onChanged(QDateTime(day, QTime(0, 0)).toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz")));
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
    const QDate today = businessDayOf(fw::Clock::instance().now());
    fw::PopupOptions popup;
    popup.name = QStringLiteral("/date-picker");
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
    if (watched == m_input) {
        bool open = false;
        if (event->type() == QEvent::MouseButtonRelease)
            open = static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton;
        else if (event->type() == QEvent::KeyPress)
            open = static_cast<QKeyEvent*>(event)->key() == Qt::Key_Space;
        if (open) {
            fw::spawn([this] { return openPicker(); }, QStringLiteral("CustomDatePicker.open"));
            return true;
        }
        if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)
            applyFrame();
    }
    return QWidget::eventFilter(watched, event);
}

void CustomDatePicker::applyFrame()
{
    const FieldBaseColors colors = FieldBaseColors::current();
    const bool inError = !m_field.error.value().isEmpty();
    const bool focused = m_input->hasFocus();
    const FieldBorder border = inError ? resolveErrorBorder(InputFieldStyle::Outlined)
        : focused                      ? resolveFocusedBorder(InputFieldStyle::Outlined)
                                       : resolveEnabledBorder(InputFieldStyle::Outlined);
    m_input->setStyleSheet(QStringLiteral("QLineEdit { border: %1px solid %2; border-radius: %3px; background: %4; color: %5;"
                                          " padding: 0 %6px 0 %7px; }")
                               .arg(std::max(1, int(std::lround(border.width))))
                               .arg(pickers::cssColor(border.color))
                               .arg(int(std::lround(border.radius)))
                               .arg(pickers::cssColor(colors.outlinedFill), pickers::cssColor(colors.value))
                               .arg(datePx(12 + 30 + 12))
                               .arg(datePx(12)));
    QPalette palette = m_input->palette();
    palette.setColor(QPalette::PlaceholderText, colors.hint);
    m_input->setPalette(palette);
    m_icon->setStyleSheet(
        QStringLiteral("color: %1; background: transparent;").arg(pickers::cssColor(pickers::pick(0x334155, 0xE2E8F0))));
    m_error->setStyleSheet(QStringLiteral("color: %1;").arg(pickers::cssColor(FieldBaseColors::error())));
    if (m_label)
        m_label->setStyleSheet(QStringLiteral("color: %1;").arg(pickers::cssColor(colors.label)));
    if (m_mark)
        m_mark->setStyleSheet(QStringLiteral("color: %1;").arg(pickers::cssColor(FieldBaseColors::error())));
}

} // namespace kit
