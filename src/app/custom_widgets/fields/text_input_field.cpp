#include "app/custom_widgets/fields/text_input_field.h"

#include "app/core/constants/custom_font_style.h"
#include "app/core/constants/translation_keys.h"
#include "framework/form_bindings.h"
#include "framework/theme.h"

#include <QtCore/QEvent>
#include <QtGui/QFont>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

namespace kit {

namespace {

// Material Icons code points of the eye button: shown while obscured, crossed while visible.
constexpr char16_t kTextFieldEyeOpen = 0xE8F4;
constexpr char16_t kTextFieldEyeCrossed = 0xE8F5;

InputFieldStyle textFieldStyleOf(const TextInputOptions& options)
{
    if (options.inputFieldStyle.trimmed().isEmpty())
        return options.isBoxDecoration ? InputFieldStyle::Filled : InputFieldStyle::Outlined;
    return normalizeInputFieldStyle(options.inputFieldStyle);
}

QString textFieldRgb(const QColor& color)
{
    return color.isValid() ? color.name(QColor::HexArgb) : QStringLiteral("transparent");
}

} // namespace

TextInputField::TextInputField(fw::FormField& field, TextInputOptions options, QWidget* parent)
    : QWidget(parent)
    , m_field(field)
    , m_options(std::move(options))
    , m_style(textFieldStyleOf(m_options))
    , m_errors(field)
{
    setObjectName(m_options.name);
    // A form group validating the model shows the same message as the field's own check.
    m_field.setRequired(m_field.isRequired(), TranslationKeys::textErrorRequired());
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    if (m_options.isTopMarginRequired) {
        const qreal gap = m_style == InputFieldStyle::Outlined ? 0 : m_style == InputFieldStyle::Box ? 2 : 10;
        column->addSpacing(int(customSizeScaler(gap)));
    }

    const FieldBaseColors colors = FieldBaseColors::current();
    if (shouldShowExternalFieldLabel(m_options.labelText, m_options.showLabel, m_style)) {
        const auto label = buildRequiredLabelText(m_field.isRequired(), m_options.labelText);
        auto* row = new QHBoxLayout;
        row->setSpacing(0);
        auto* text = new QLabel(label->text, this);
        text->setObjectName(m_options.name + QStringLiteral("Label"));
        text->setTextFormat(Qt::PlainText);
        text->setWordWrap(label->maxLines > 1);
        QFont font = text->font();
        font.setPixelSize(int(customSizeScaler(m_style == InputFieldStyle::Outlined ? 13 : 14)));
        font.setWeight(QFont::Medium);
        text->setFont(font);
        text->setStyleSheet(QStringLiteral("color: %1;").arg(textFieldRgb(colors.label)));
        row->addWidget(text);
        if (label->required) {
            auto* mark = new QLabel(QStringLiteral(" *"), this);
            mark->setTextFormat(Qt::PlainText);
            QFont bold = font;
            bold.setWeight(QFont::Bold);
            mark->setFont(bold);
            mark->setStyleSheet(QStringLiteral("color: %1;").arg(textFieldRgb(FieldBaseColors::error())));
            row->addWidget(mark);
        }
        row->addStretch(1);
        column->addLayout(row);
        column->addSpacing(int(customSizeScaler(6)));
    }

    m_input = new QLineEdit(this);
    m_input->setObjectName(m_options.name + QStringLiteral("Input"));
    m_input->setReadOnly(m_options.readOnly);
    m_input->installEventFilter(this);
    const bool externalShown = shouldShowExternalFieldLabel(m_options.labelText, m_options.showLabel, m_style);
    m_input->setPlaceholderText(resolveFieldHintText(
        {m_options.hintText, m_options.labelText, m_options.showLabel, externalShown, false, false}));
    QFont valueFont = m_input->font();
    valueFont.setPixelSize(int(customSizeScaler(14)));
    valueFont.setWeight(QFont::Medium);
    m_input->setFont(valueFont);
    const qreal minHeight = m_style == InputFieldStyle::Box || m_style == InputFieldStyle::Outlined
            ? customSizeScaler(kFieldHeight)
            : effectiveFieldMinHeightForLabel(m_options.labelText, m_options.showLabel);
    m_input->setMinimumHeight(int(minHeight));
    if (m_options.isPassword)
        m_input->setEchoMode(QLineEdit::Password);
    column->addWidget(m_input);

    if (m_options.requiredPasswordIcon) {
        // The eye sits inside the line edit, at its trailing edge.
        m_eye = new QToolButton(m_input);
        m_eye->setObjectName(m_options.name + QStringLiteral("Eye"));
        m_eye->setCursor(Qt::PointingHandCursor);
        m_eye->setAutoRaise(true);
        QFont icons(QStringLiteral("Material Icons"));
        icons.setPixelSize(int(customSizeScaler(18)));
        m_eye->setFont(icons);
        auto* trailing = new QHBoxLayout(m_input);
        trailing->setContentsMargins(0, 0, int(customSizeScaler(12)), 0);
        trailing->addStretch(1);
        trailing->addWidget(m_eye);
        connect(m_eye, &QToolButton::clicked, this, [this] { toggleObscured(); });
    }

    m_error = new QLabel(this);
    m_error->setObjectName(m_options.name + QStringLiteral("Error"));
    m_error->setTextFormat(Qt::PlainText);
    m_error->setWordWrap(true);
    QFont errorFont = m_error->font();
    errorFont.setPixelSize(int(customSizeScaler(12)));
    m_error->setFont(errorFont);
    m_error->setStyleSheet(QStringLiteral("color: %1;").arg(textFieldRgb(FieldBaseColors::error())));
    column->addWidget(m_error);

    m_subscriptions.push_back(fw::bindText(m_field, m_input, m_error));
    // Typing into a field in error clears the error at once, not after the frame.
    connect(m_input, &QLineEdit::textEdited, this, [this](const QString& text) { m_errors.clearOnInput(text); });
    m_subscriptions.push_back(m_field.error.subscribe([this](const QString&) { applyFrame(); }));
    m_subscriptions.push_back(fw::Theme::instance().isDark().subscribe([this](const bool&) { applyFrame(); }));
    applyFrame();
}

TextInputField::~TextInputField() = default;

void TextInputField::setText(const QString& text)
{
    m_field.text.set(text);
    m_errors.markFieldAsValid(true);
}

QString TextInputField::getCustomText(bool withPrefix) const
{
    return customText({m_field.text.value(), false, {}, m_options.prefixCode}, false, withPrefix);
}

bool TextInputField::validate()
{
    return m_errors.validate(m_field.text.value(), m_field.isRequired());
}

bool TextInputField::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_input && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut))
        applyFrame();
    return QWidget::eventFilter(watched, event);
}

void TextInputField::toggleObscured()
{
    m_obscured = !m_obscured;
    applyFrame();
}

void TextInputField::applyFrame()
{
    const FieldBaseColors colors = FieldBaseColors::current();
    const bool inError = !m_field.error.value().isEmpty();
    const bool focused = m_input->hasFocus();
    const qreal radius = m_style == InputFieldStyle::Box ? m_options.radius : -1;
    const qreal focusWidth = m_style == InputFieldStyle::Filled ? customSizeScaler(2) : customSizeScaler(1);
    const FieldBorder border = inError ? resolveErrorBorder(m_style, {}, radius, focused ? focusWidth : 1)
            : focused                  ? resolveFocusedBorder(m_style, {}, radius, focusWidth)
                                       : resolveEnabledBorder(m_style, {}, radius);

    QColor fill; // none for box and underline
    qreal padH = 10; // the minimum height gives the vertical room
    switch (m_style) {
    case InputFieldStyle::Outlined: fill = colors.outlinedFill; padH = 12; break;
    case InputFieldStyle::Filled: fill = colors.filledFill; padH = 16; break;
    case InputFieldStyle::Box: padH = 14; break;
    case InputFieldStyle::Underline: break;
    }
    const int width = std::max(1, int(std::lround(border.width)));
    const int r = int(std::lround(border.radius));
    QString frame;
    if (border.shape == FieldBorder::Shape::Underline)
        frame = QStringLiteral("border: none; border-bottom: %1px solid %2; border-top-left-radius: %3px;"
                               " border-top-right-radius: %3px;")
                    .arg(width)
                    .arg(textFieldRgb(border.color))
                    .arg(r);
    else
        frame = QStringLiteral("border: %1px solid %2; border-radius: %3px;").arg(width).arg(textFieldRgb(border.color)).arg(r);
    const int eyeRoom = m_eye ? int(customSizeScaler(18 + 12 + 4)) : 0;
    m_input->setStyleSheet(QStringLiteral("QLineEdit { %1 background: %2; color: %3; padding: 0 %4px 0 %5px; }")
                               .arg(frame, textFieldRgb(fill), textFieldRgb(colors.value))
                               .arg(int(customSizeScaler(padH)) + eyeRoom)
                               .arg(int(customSizeScaler(padH))));
    QPalette palette = m_input->palette();
    palette.setColor(QPalette::PlaceholderText, colors.hint);
    m_input->setPalette(palette);

    if (m_eye) {
        m_eye->setText(QString(QChar(m_obscured ? kTextFieldEyeOpen : kTextFieldEyeCrossed)));
        m_eye->setStyleSheet(QStringLiteral("QToolButton { border: none; background: transparent; color: %1; }")
                                 .arg(textFieldRgb(colors.enabledBorder)));
    }
    // Only a password field hides its text; the eye alone never obscures it.
    if (m_options.isPassword)
        m_input->setEchoMode(m_obscured ? QLineEdit::Password : QLineEdit::Normal);
}

} // namespace kit
