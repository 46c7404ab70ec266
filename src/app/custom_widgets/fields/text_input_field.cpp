#include "app/custom_widgets/fields/text_input_field.h"

#include "app/theme/custom_font_style.h"
#include "app/custom_widgets/fields/country_code_picker.h"
#include "app/custom_widgets/pickers/drop_down_bottom_sheet.h"
#include "app/custom_widgets/style/app_style.h"
#include "app/theme/material_icon.h"
#include "app/theme/screen_class.h"
#include "app/theme/app_colors.h"
#include "app/theme/app_theme.h"
#include "framework/async.h"
#include "framework/form_bindings.h"
#include "app/theme/theme_state.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QEvent>
#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtGui/QGuiApplication>
#include <QtGui/QStyleHints>
#include <QtGui/QFont>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtGui/QFontMetrics>
#include <QtGui/QFontMetricsF>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtGui/QTextDocument>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

#include <cmath>

namespace kit {

namespace {

// Material Icons code points: the eye (shown while obscured, crossed while visible), the error
// mark, and the drop-down arrows (a downward triangle in the outlined style, else a chevron).
constexpr char16_t kTextFieldEyeOpen = 0xE8F4;
constexpr char16_t kTextFieldEyeCrossed = 0xE8F5;
constexpr char16_t kTextFieldErrorGlyph = 0xE000;
constexpr char16_t kTextFieldArrowDown = 0xE5C5;
constexpr char16_t kTextFieldChevron = 0xE5CC;

InputFieldStyle textFieldStyleOf(const TextInputOptions& options)
{
    if (options.inputFieldStyle.trimmed().isEmpty())
        return options.isBoxDecoration ? InputFieldStyle::Filled : InputFieldStyle::Outlined;
    return normalizeInputFieldStyle(options.inputFieldStyle);
}

int textFieldPx(qreal designLength)
{
    return int(std::lround(customSizeScaler(designLength)));
}

void textFieldSetColor(QWidget* widget, QPalette::ColorRole role, const QColor& color)
{
    if (!widget)
        return;
    QPalette p = widget->palette();
    if (p.color(role) == color)
        return;
    p.setColor(role, color);
    widget->setPalette(p);
}

QMarginsF textFieldDefaultPadding(InputFieldStyle style, bool dropDown)
{
    switch (style) {
    case InputFieldStyle::Outlined: return dropDown ? QMarginsF(12, 12, 12, 12) : QMarginsF(12, 16, 12, 16);
    case InputFieldStyle::Filled: return {16, 16, 16, 16};
    case InputFieldStyle::Box: return {14, 18, 14, 18};
    case InputFieldStyle::Underline: break;
    }
    return {10, 10, 10, 10};
}

QLabel* textFieldGlyph(char16_t glyph, qreal size, const QString& name, QWidget* parent)
{
    auto* label = new QLabel(QString(QChar(glyph)), parent);
    label->setObjectName(name);
    label->setFont(materialicons::font(textFieldPx(size)));
    label->setAlignment(Qt::AlignCenter);
    label->setTextFormat(Qt::PlainText);
    return label;
}

// The program's style without the line edit's own caret, so that the field can draw one in its
// own colour (Qt draws the caret in the text's colour).
class NoCaretStyle : public AppStyle {
public:
    NoCaretStyle() : AppStyle(&installedAppTheme) {}
    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override
    {
        if (metric == PM_TextCursorWidth)
            return 0;
        return AppStyle::pixelMetric(metric, option, widget);
    }
};

} // namespace

// The caret of a one-line editor in a colour of its own: a blinking bar where the editor's
// cursor stands, while the editor has the focus and takes typing.
class TextInputField::Caret : public QWidget {
public:
    explicit Caret(QLineEdit* editor) : QWidget(editor), m_editor(editor)
    {
        setObjectName(editor->objectName() + QStringLiteral("Caret"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        auto* style = new NoCaretStyle;
        style->setParent(editor);
        editor->setStyle(style);
        editor->installEventFilter(this);
        const int flash = QGuiApplication::styleHints()->cursorFlashTime();
        m_blink.setInterval(flash > 0 ? flash / 2 : 500);
        QObject::connect(&m_blink, &QTimer::timeout, this, [this] {
            m_on = !m_on;
            update();
        });
        QObject::connect(editor, &QLineEdit::cursorPositionChanged, this, [this] { restart(); });
        QObject::connect(editor, &QLineEdit::textChanged, this, [this] { restart(); });
        setGeometry(editor->rect());
        restart();
    }
    void setColor(const QColor& color)
    {
        if (m_color == color)
            return;
        m_color = color;
        update();
    }
    const QColor& color() const { return m_color; }
    bool shows() const { return m_editor->hasFocus() && !m_editor->isReadOnly() && m_editor->isEnabled(); }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::Resize: setGeometry(m_editor->rect()); break;
        case QEvent::FocusIn:
        case QEvent::FocusOut:
        case QEvent::ReadOnlyChange:
        case QEvent::EnabledChange: restart(); break;
        default: break;
        }
        return false;
    }
    void paintEvent(QPaintEvent*) override
    {
        if (!m_on || !shows())
            return;
        // The editor answers with the cursor's box, a few pixels to each side of where it stands.
        const QRect box = m_editor->inputMethodQuery(Qt::ImCursorRectangle).toRect();
        if (!box.isValid())
            return;
        QPainter(this).fillRect(QRect(box.center().x(), box.top(), 1, box.height()), m_color);
    }

private:
    void restart()
    {
        m_on = true;
        if (shows())
            m_blink.start();
        else
            m_blink.stop();
        update();
    }
    QLineEdit* m_editor;
    QColor m_color;
    QTimer m_blink;
    bool m_on = true;
};

// The box the field's border and fill are drawn on; its children are the prefix, the editor and
// the suffix.
class TextInputField::Frame : public QWidget {
public:
    explicit Frame(TextInputField* owner) : QWidget(owner), m_owner(owner) {}

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        m_owner->paintFrame(painter, rect());
    }
    void mousePressEvent(QMouseEvent* event) override
    {
        QWidget::mousePressEvent(event);
        // A press on the padding or the prefix puts the caret in the editor, as on the text.
        QWidget* editor = m_owner->m_input ? static_cast<QWidget*>(m_owner->m_input) : m_owner->m_multi;
        if (editor && editor->focusPolicy() != Qt::NoFocus)
            editor->setFocus(Qt::MouseFocusReason);
    }
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        QWidget::mouseReleaseEvent(event);
        if (event->button() == Qt::LeftButton && (m_owner->m_options.onClick || m_owner->opensOptionSheet()))
            m_owner->tapped();
    }

private:
    TextInputField* m_owner;
};

TextInputField::TextInputField(fw::FormField& field, TextInputOptions options, QWidget* parent)
    : QWidget(parent),
      m_ownInstance(std::make_unique<CustomInputFieldCustom>(field, options.prefixCode)),
      m_instance(m_ownInstance.get()),
      m_options(std::move(options)),
      m_style(textFieldStyleOf(m_options))
{
    build();
}

TextInputField::TextInputField(CustomInputFieldCustom& instance, TextInputOptions options, QWidget* parent)
    : QWidget(parent),
      m_instance(&instance),
      m_options(std::move(options)),
      m_style(textFieldStyleOf(m_options))
{
    if (!m_options.prefixCode.isEmpty())
        m_instance->setPrefixCode(m_options.prefixCode);
    build();
}

TextInputField::~TextInputField()
{
    // The editors outlive this part of the object while QWidget deletes its children: they must
    // not reach the field through the filter or the connections any more.
    m_subscriptions.clear();
    for (QWidget* editor : {static_cast<QWidget*>(m_input), static_cast<QWidget*>(m_multi)}) {
        if (!editor)
            continue;
        editor->removeEventFilter(this);
        QObject::disconnect(editor, nullptr, this, nullptr);
    }
    if (m_multi)
        m_multi->viewport()->removeEventFilter(this);
}

void TextInputField::build()
{
    setObjectName(m_options.name);
    m_instance->attachWidget(this);
    m_instance->setCountryCodeField(m_options.isCountryPicker);
    fw::FormField& field = m_instance->field();
    const FieldTextStyles styles = FieldTextStyles::current();
    const bool dropDown = m_options.isDropDown;
    const bool multiLine = !m_options.isPassword && std::max(1, m_options.maxLines) > 1 && !dropDown;

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    if (m_options.isTopMarginRequired) {
        const qreal gap = m_style == InputFieldStyle::Outlined ? 0 : m_style == InputFieldStyle::Box ? 2 : 10;
        column->addSpacing(textFieldPx(gap));
    }

    const bool externalShown = shouldShowExternalFieldLabel(m_options.labelText, m_options.showLabel, m_style);
    if (externalShown) {
        const auto label = buildRequiredLabelText(m_instance->isRequired() || m_options.requiredMark, m_options.labelText);
        auto* row = new QHBoxLayout;
        row->setSpacing(0);
        m_label = new QLabel(label->text, this);
        m_label->setObjectName(m_options.name + QStringLiteral("Label"));
        m_label->setTextFormat(Qt::PlainText);
        m_label->setWordWrap(label->maxLines > 1);
        const TextStyle labelStyle = m_options.style ? *m_options.style
            : m_style == InputFieldStyle::Outlined   ? styles.outlinedFieldLabel
                                                     : styles.value;
        m_label->setFont(labelStyle.font());
        const bool wraps = label->maxLines > 1;
        // A long caption wraps only when the row is narrower than it: it may take the whole row,
        // up to its own width, with the required mark right after it. Sharing the row evenly with
        // the trailing space broke "Work Handover Notes (Optional)" at half a wide field's width.
        if (wraps)
            m_label->setMaximumWidth(int(std::ceil(QFontMetricsF(m_label->font()).horizontalAdvance(label->text))) + 1);
        row->addWidget(m_label, wraps ? 1 : 0);
        if (label->required) {
            m_mark = new QLabel(QStringLiteral(" *"), this);
            m_mark->setObjectName(m_options.name + QStringLiteral("RequiredMark"));
            m_mark->setTextFormat(Qt::PlainText);
            QFont bold = labelStyle.font();
            bold.setWeight(QFont::Bold);
            m_mark->setFont(bold);
            m_mark->setAlignment(Qt::AlignLeft | Qt::AlignTop);
            row->addWidget(m_mark, 0, Qt::AlignTop);
        }
        row->addStretch(wraps ? 0 : 1);
        column->addLayout(row);
        column->addSpacing(textFieldPx(6));
    }

    m_frame = new Frame(this);
    // The box, filled and underline fields stand at least their minimum height; an outlined field
    // is as tall as its content and padding.
    const qreal minHeight = m_style == InputFieldStyle::Box || m_style == InputFieldStyle::Outlined
        ? customSizeScaler(kFieldHeight)
        : effectiveFieldMinHeightForLabel(m_options.labelText, m_options.showLabel);
    if (m_style != InputFieldStyle::Outlined && !m_options.heightFromContent)
        m_frame->setMinimumHeight(int(std::lround(minHeight)));
    // Only a drop-down field is pressed rather than typed into: it alone shows the hand.
    m_frame->setCursor(dropDown ? Qt::PointingHandCursor : Qt::IBeamCursor);
    // The frame draws the field's fill; a background a page sets for its widgets must not paint
    // over it. Set once here, never per state.
    m_frame->setStyleSheet(
        QStringLiteral("QLabel, QLineEdit, QPlainTextEdit, QToolButton { background: transparent; border: none; }"));
    auto* row = new QHBoxLayout(m_frame);
    const QMarginsF pad = m_options.contentPadding.value_or(textFieldDefaultPadding(m_style, dropDown));
    const qreal inset = horizontalInset();
    const qreal prefixInset = m_style == InputFieldStyle::Outlined ? 12 : 8;
    row->setSpacing(textFieldPx(6));
    const bool anyPrefix = m_options.isCountryPicker || m_options.prefixIcon || !m_options.prefixText.isEmpty();
    // The padding's vertical part keeps a one-line field centred; the minimum height gives the
    // field its height (for a box sized by its content: the padding and the text's line).
    const qreal top = multiLine ? pad.top() / 2 : 0;
    const qreal bottom = multiLine ? pad.bottom() / 2 : 0;
    const bool bareTrailing = m_options.suffixOwnsTrailingInset && m_options.suffixIcon && m_style != InputFieldStyle::Underline;
    row->setContentsMargins(textFieldPx(anyPrefix ? prefixInset : inset), textFieldPx(top), bareTrailing ? 0 : textFieldPx(inset),
                            textFieldPx(bottom));

    if (m_options.isCountryPicker) {
        m_country = new CountryCodePicker(QStringLiteral("PK"), m_options.showOnlyCountryName, m_frame, m_options.style);
        m_country->setObjectName(m_options.name + QStringLiteral("Country"));
        if (!m_instance->pickedCountry().isEmpty())
            m_country->setCountry(m_instance->pickedCountry());
        m_country->setOnPicked([instance = m_instance](const DialCountry& country) {
            instance->setPickedCountry(QLatin1String(country.isoCode), QLatin1String(country.dialCode));
        });
        row->addWidget(m_country);
    } else if (m_options.prefixIcon) {
        m_prefixIcon = m_options.prefixIcon(m_frame);
        if (m_prefixIcon) {
            m_prefixIcon->setParent(m_frame);
            m_prefixIcon->setMinimumSize(textFieldPx(24), textFieldPx(24));
            m_prefixIcon->setMaximumWidth(textFieldPx(40));
            row->addWidget(m_prefixIcon);
        }
    } else if (!m_options.prefixText.isEmpty()) {
        m_prefixLabel = new QLabel(m_options.prefixText, m_frame);
        m_prefixLabel->setObjectName(m_options.name + QStringLiteral("Prefix"));
        m_prefixLabel->setTextFormat(Qt::PlainText);
        m_prefixLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
        // A text prefix stands the field's minimum height (the other styles' frames already do).
        if (m_style == InputFieldStyle::Outlined)
            m_prefixLabel->setFixedHeight(int(std::lround(minHeight)));
    }

    auto* middle = new QVBoxLayout;
    middle->setSpacing(0);
    // An outlined one-line field takes its padding above and below the text (the prefix and
    // suffix do not add to it); the others are centred in their minimum height.
    if (m_style == InputFieldStyle::Outlined && !multiLine)
        middle->setContentsMargins(0, textFieldPx(pad.top()), 0, textFieldPx(pad.bottom()));
    else
        middle->setContentsMargins(0, 0, 0, 0);
    const bool floatingLabel = !m_options.isCountryPicker
        ? (m_style == InputFieldStyle::Filled || m_style == InputFieldStyle::Underline)
        : !usesExternalFieldLabel(m_style);
    if (floatingLabel) {
        if (const auto inner = resolveInternalFieldLabel(m_instance->isRequired() || m_options.requiredMark, m_options.labelText,
                                                         m_options.showLabel)) {
            m_floatingRow = new QWidget(m_frame);
            m_floatingRow->setAttribute(Qt::WA_TransparentForMouseEvents);
            auto* floatRow = new QHBoxLayout(m_floatingRow);
            floatRow->setContentsMargins(0, 0, 0, 0);
            floatRow->setSpacing(0);
            m_floating = new QLabel(inner->text, m_floatingRow);
            m_floating->setObjectName(m_options.name + QStringLiteral("FloatingLabel"));
            m_floating->setTextFormat(Qt::PlainText);
            QFont small = labelTextStyle(m_options.style).font();
            small.setPixelSize(textFieldPx(12));
            m_floating->setFont(small);
            floatRow->addWidget(m_floating);
            if (inner->required) {
                m_floatingMark = new QLabel(QStringLiteral(" *"), m_floatingRow);
                m_floatingMark->setTextFormat(Qt::PlainText);
                small.setWeight(QFont::Bold);
                m_floatingMark->setFont(small);
                floatRow->addWidget(m_floatingMark);
            }
            floatRow->addStretch(1);
            // At rest the label stands where the text goes, in the label's own style, its required
            // mark in red after it (drawn over the empty editor, see placeRestingLabel).
            m_restingLabel = inner->text;
            m_restingRequired = inner->required;
            middle->addWidget(m_floatingRow);
            // Room above the floated label and below the text, so neither touches the frame.
            QMargins margins = row->contentsMargins();
            margins.setTop(std::max(margins.top(), textFieldPx(6)));
            margins.setBottom(std::max(margins.bottom(), textFieldPx(6)));
            row->setContentsMargins(margins);
        }
    }

    const TextStyle valueStyle = m_options.style ? *m_options.style
        : m_style == InputFieldStyle::Outlined   ? styles.outlinedFieldText
                                                 : styles.value;
    // A phone field's hint is always the base hint style; the others take the caller's.
    const TextStyle hintStyle = m_options.isCountryPicker ? styles.hint : m_options.hintStyle.value_or(styles.hint);
    m_hint = m_options.noHint ? QString()
                              : resolveFieldHintText({m_options.hintText, m_options.labelText, m_options.showLabel, externalShown, false, dropDown});
    if (m_hint.isEmpty() && m_options.isCountryPicker)
        m_hint = m_options.phonePlaceholder;
    if (multiLine) {
        m_multi = new QPlainTextEdit(m_frame);
        m_multi->setObjectName(m_options.name + QStringLiteral("Input"));
        m_multi->setFrameShape(QFrame::NoFrame);
        m_multi->setReadOnly(m_options.readOnly);
        m_valueFont = valueStyle.font();
        m_hintFont = hintStyle.font();
        m_multi->setFont(m_valueFont);
        m_multi->setPlaceholderText(m_hint);
        m_multi->viewport()->setAutoFillBackground(false);
        m_multi->installEventFilter(this);
        m_multi->viewport()->installEventFilter(this);
        const qreal line = QFontMetricsF(valueStyle.font()).lineSpacing();
        const int extra = 2 * int(m_multi->document()->documentMargin()) + 2;
        m_multi->setMinimumHeight(int(std::ceil(line * std::max(1, m_options.minLines))) + extra);
        m_multi->setMaximumHeight(int(std::ceil(line * std::max({1, m_options.maxLines, m_options.minLines}))) + extra);
        middle->addWidget(m_multi);
        m_subscriptions.push_back(fw::bindMultiLine(field, m_multi, nullptr));
        if (m_options.maxLength > 0)
            connect(m_multi, &QPlainTextEdit::textChanged, this, [this] {
                const QString text = m_multi->toPlainText();
                if (text.size() > m_options.maxLength)
                    m_multi->setPlainText(text.left(m_options.maxLength));
            });
        connect(m_multi, &QPlainTextEdit::textChanged, this, [this] {
            if (m_options.onChanged && m_multi->hasFocus())
                m_options.onChanged(m_instance->field().text.value());
        });
    } else {
        m_input = new QLineEdit(m_frame);
        m_input->setObjectName(m_options.name + QStringLiteral("Input"));
        m_input->setFrame(false);
        m_input->setReadOnly(m_options.readOnly || dropDown);
        m_valueFont = valueStyle.font();
        m_hintFont = hintStyle.font();
        m_input->setFont(m_valueFont);
        m_input->setAlignment(m_options.textAlign | Qt::AlignVCenter);
        m_input->setPlaceholderText(m_hint);
        m_input->setAttribute(Qt::WA_MacShowFocusRect, false);
        if (m_options.maxLength > 0)
            m_input->setMaxLength(m_options.maxLength);
        if (dropDown) {
            // Nothing to type and no cursor: a tap is the only way in.
            m_input->setFocusPolicy(Qt::NoFocus);
        }
        if (dropDown)
            m_input->setCursor(Qt::PointingHandCursor);
        if (m_options.isPassword)
            m_input->setEchoMode(QLineEdit::Password);
        if (m_options.isPassword && !m_options.maskCharacter.isNull()) {
            // The line edit read its mask from the style when it was made: it reads it again, with
            // the character asked for, on a style change.
            m_input->setProperty(AppStyle::kMaskCharacterProperty, int(m_options.maskCharacter.unicode()));
            QEvent restyled(QEvent::StyleChange);
            QCoreApplication::sendEvent(m_input, &restyled);
        }
        m_input->installEventFilter(this);
        middle->addWidget(m_input);
        m_subscriptions.push_back(fw::bindText(field, m_input, nullptr));
        connect(m_input, &QLineEdit::textChanged, this, [this](const QString&) { applyEditorFont(); });
        connect(m_input, &QLineEdit::textEdited, this, [this](const QString&) {
            if (m_options.onChanged)
                m_options.onChanged(m_instance->field().text.value());
        });
        // The binding takes Enter and reports it through the model (a form group moves on with
        // it); listened to only for a caller's handler, so Enter no one takes reaches the pop-up.
        if (m_options.onSubmitted)
            m_subscriptions.push_back(field.onSubmitted([this] {
                if (m_options.onSubmitted)
                    m_options.onSubmitted(m_instance->field().text.value());
            }));
    }
    if (m_floating && (m_input || m_multi)) {
        // Over the editor, in the frame: the label is taller than the editor's line.
        m_restingRow = new QWidget(m_frame);
        m_restingRow->setAttribute(Qt::WA_TransparentForMouseEvents);
        auto* restRow = new QHBoxLayout(m_restingRow);
        restRow->setContentsMargins(0, 0, 0, 0);
        restRow->setSpacing(0);
        const QFont labelFont = labelTextStyle(m_options.style).font();
        auto* resting = new QLabel(m_restingLabel, m_restingRow);
        resting->setObjectName(m_options.name + QStringLiteral("RestingLabel"));
        resting->setTextFormat(Qt::PlainText);
        resting->setFont(labelFont);
        restRow->addWidget(resting);
        if (m_restingRequired) {
            auto* mark = new QLabel(QStringLiteral(" *"), m_restingRow);
            mark->setObjectName(m_options.name + QStringLiteral("RestingMark"));
            mark->setTextFormat(Qt::PlainText);
            QFont bold = labelFont;
            bold.setWeight(QFont::Bold);
            mark->setFont(bold);
            restRow->addWidget(mark);
        }
        restRow->addStretch(1);
    }
    if (m_prefixLabel) {
        // The text prefix carries the start inset; the text follows it with no space of its own.
        auto* lead = new QHBoxLayout;
        lead->setContentsMargins(0, 0, 0, 0);
        lead->setSpacing(0);
        lead->addWidget(m_prefixLabel);
        lead->addLayout(middle, 1);
        row->addLayout(lead, 1);
    } else {
        row->addLayout(middle, 1);
    }

    // Suffixes: the caller's replaces the generated ones (the underline style ignores it).
    const bool callerSuffix = m_options.suffixIcon && m_style != InputFieldStyle::Underline;
    if (callerSuffix) {
        m_suffix = m_options.suffixIcon(m_frame);
        if (m_suffix) {
            m_suffix->setParent(m_frame);
            if (m_suffix->objectName().isEmpty())
                m_suffix->setObjectName(m_options.name + QStringLiteral("Suffix"));
            row->addWidget(m_suffix);
        }
    } else if (!m_options.isCountryPicker) {
        if (m_style == InputFieldStyle::Outlined || m_style == InputFieldStyle::Filled) {
            m_errorIcon = textFieldGlyph(kTextFieldErrorGlyph, 24, m_options.name + QStringLiteral("ErrorIcon"), m_frame);
            row->addWidget(m_errorIcon);
        }
        if (m_options.requiredPasswordIcon) {
            m_eye = new QToolButton(m_frame);
            m_eye->setObjectName(m_options.name + QStringLiteral("Eye"));
            m_eye->setCursor(Qt::PointingHandCursor);
            m_eye->setAutoRaise(true);
            m_eye->setFocusPolicy(Qt::NoFocus);
            m_eye->setFont(materialicons::font(textFieldPx(18)));
            connect(m_eye, &QToolButton::clicked, this, [this] { toggleObscured(); });
            row->addWidget(m_eye);
        } else if (dropDown) {
            const bool outlined = m_style == InputFieldStyle::Outlined;
            m_arrow = textFieldGlyph(outlined ? kTextFieldArrowDown : kTextFieldChevron, outlined ? 24 : 18,
                                     m_options.name + QStringLiteral("Arrow"), m_frame);
            m_arrow->setAttribute(Qt::WA_TransparentForMouseEvents);
            row->addWidget(m_arrow);
        }
    }
    // The suffix is not padded: a box sized by its content is its text line padded above and
    // below, or the suffix's own height when that is taller.
    if (m_options.heightFromContent && m_input)
        m_frame->setMinimumHeight(textFieldPx(pad.top()) + m_input->sizeHint().height() + textFieldPx(pad.bottom()));
    column->addWidget(m_frame);

    m_error = new QLabel(this);
    m_error->setObjectName(m_options.name + QStringLiteral("Error"));
    m_error->setTextFormat(Qt::PlainText);
    m_error->setWordWrap(true);
    m_error->setFont(styles.error.font());
    // Outlined, box and phone fields keep the error line's room even without an error, so a
    // message appearing does not push the form down.
    if (reservesErrorLine())
        m_error->setMinimumHeight(QFontMetrics(styles.error.font()).height());
    column->addWidget(m_error);

    m_subscriptions.push_back(field.error.subscribe([this](const QString& message) {
        m_error->setText(message);
        refresh();
    }));
    m_error->setText(field.error.value());
    // Any change of the text (typed or set by code) clears an error at once; the prefix and the
    // floating label follow the text.
    m_subscriptions.push_back(field.text.subscribe([this](const QString& text) {
        m_instance->onTextChanged(text);
        refresh();
    }));
    m_subscriptions.push_back(field.enabled.subscribe([this](bool) { refresh(); }));
    m_subscriptions.push_back(ThemeState::instance().isDark().subscribe([this](bool) { refresh(); }));
    // And once the new look's palette is in: it replaces the colours the mode flag's change set, so
    // a caption would keep the old look's ink (dark on dark) after a switch.
    m_subscriptions.push_back(appLookApplied().connect([this] { refresh(); }));
    refresh();
}

bool TextInputField::reservesErrorLine() const
{
    return m_style == InputFieldStyle::Outlined || m_style == InputFieldStyle::Box || m_options.isCountryPicker;
}

qreal TextInputField::horizontalInset() const
{
    if (m_options.contentPadding)
        return m_options.contentPadding->left();
    return textFieldDefaultPadding(m_style, false).left();
}

QString TextInputField::currentText() const
{
    return m_instance->field().text.value();
}

bool TextInputField::hasFocusInside() const
{
    return (m_input && m_input->hasFocus()) || (m_multi && m_multi->hasFocus());
}

QColor TextInputField::cursorColor() const
{
    if (m_caret)
        return m_caret->color();
    QWidget* editor = m_input ? static_cast<QWidget*>(m_input) : static_cast<QWidget*>(m_multi);
    return editor ? editor->palette().color(QPalette::Text) : QColor();
}

bool TextInputField::isLabelFloating() const
{
    return m_floating && (hasFocusInside() || !currentText().isEmpty());
}

FieldBorder TextInputField::currentBorder() const
{
    const bool inError = !m_instance->field().error.value().isEmpty();
    const bool focused = hasFocusInside();
    const bool enabled = m_instance->field().enabled.value();
    const qreal radius = m_style == InputFieldStyle::Box ? m_options.radius : -1;
    // The underline style keeps the base's enabled colour; the others take the caller's.
    const QColor enabledColor =
        m_style == InputFieldStyle::Underline ? QColor() : m_options.customEnabledBorderColor.value_or(QColor());
    if (inError) {
        const qreal width = m_style == InputFieldStyle::Filled ? customSizeScaler(2) : 1;
        return resolveErrorBorder(m_style, {}, radius, width);
    }
    if (!enabled) {
        FieldBorder border = resolveEnabledBorder(m_style, {}, radius);
        if (m_style == InputFieldStyle::Outlined || m_style == InputFieldStyle::Filled)
            border.color = FieldBaseColors::current().disabledBorder;
        return border;
    }
    if (focused) {
        QColor color;
        // A phone field's focused border is the style's own (the primary colour when outlined).
        if ((m_style == InputFieldStyle::Outlined || m_style == InputFieldStyle::Filled) && !m_options.isCountryPicker)
            color = m_options.inputFocusedBorderColor.value_or(QColor());
        const qreal width = m_style == InputFieldStyle::Filled ? customSizeScaler(2) : customSizeScaler(1);
        return resolveFocusedBorder(m_style, color, radius, width);
    }
    FieldBorder border = resolveEnabledBorder(m_style, enabledColor, radius);
    if (m_style == InputFieldStyle::Box)
        border.width = customSizeScaler(1);
    return border;
}

void TextInputField::paintFrame(QPainter& painter, const QRect& rect) const
{
    painter.setRenderHint(QPainter::Antialiasing);
    const FieldBaseColors colors = FieldBaseColors::current();
    QColor fill; // none for box and underline
    if (m_style == InputFieldStyle::Outlined)
        fill = colors.outlinedFill;
    else if (m_style == InputFieldStyle::Filled)
        fill = colors.filledFill;
    if (fill.isValid() && m_options.fillColor && !m_options.isCountryPicker)
        fill = *m_options.fillColor; // a phone field keeps its style's fill
    const FieldBorder border = currentBorder();
    const qreal w = std::max<qreal>(1, border.width);
    if (border.shape == FieldBorder::Shape::AllSides) {
        const QRectF box = QRectF(rect).adjusted(w / 2, w / 2, -w / 2, -w / 2);
        QPainterPath path;
        path.addRoundedRect(box, border.radius, border.radius);
        if (fill.isValid())
            painter.fillPath(path, fill);
        painter.setPen(QPen(border.color, w));
        painter.drawPath(path);
        return;
    }
    // Underline: rounded top corners, square bottom, the line along the bottom edge.
    if (fill.isValid()) {
        QPainterPath top;
        const qreal r = border.radius;
        top.moveTo(rect.left(), rect.bottom() + 1);
        top.lineTo(rect.left(), rect.top() + r);
        top.quadTo(rect.left(), rect.top(), rect.left() + r, rect.top());
        top.lineTo(rect.right() + 1 - r, rect.top());
        top.quadTo(rect.right() + 1, rect.top(), rect.right() + 1, rect.top() + r);
        top.lineTo(rect.right() + 1, rect.bottom() + 1);
        top.closeSubpath();
        painter.fillPath(top, fill);
    }
    painter.fillRect(QRectF(rect.left(), rect.bottom() + 1 - w, rect.width(), w), border.color);
}

void TextInputField::refresh()
{
    const FieldBaseColors colors = FieldBaseColors::current();
    const FieldTextStyles styles = FieldTextStyles::current();
    const bool inError = !m_instance->field().error.value().isEmpty();
    const bool hasText = !currentText().isEmpty();

    if (m_label)
        textFieldSetColor(m_label, QPalette::WindowText, m_options.style ? m_options.style->color : colors.label);
    textFieldSetColor(m_mark, QPalette::WindowText, m_options.requiredMark.value_or(FieldBaseColors::error()));
    textFieldSetColor(m_error, QPalette::WindowText, FieldBaseColors::error());
    if (!reservesErrorLine())
        m_error->setVisible(inError);

    const QColor valueColor = m_options.style ? m_options.style->color : colors.value;
    const QColor hintColor = m_options.hintStyle && !m_options.isCountryPicker ? m_options.hintStyle->color : colors.hint;
    // The label inside a filled field turns red while the field is in error.
    const QColor labelColor = m_style == InputFieldStyle::Filled && inError ? FieldBaseColors::error()
        : m_options.style                                                   ? m_options.style->color
                                                                            : colors.label;
    QWidget* editor = m_input ? static_cast<QWidget*>(m_input) : static_cast<QWidget*>(m_multi);
    if (editor) {
        QPalette p = editor->palette();
        p.setColor(QPalette::Base, Qt::transparent);
        p.setColor(QPalette::Text, valueColor);
        p.setColor(QPalette::PlaceholderText, hintColor);
        p.setColor(QPalette::Disabled, QPalette::Text, colors.hint); // a disabled value reads as inactive
        if (p != editor->palette()) // this runs on every keystroke: restyle only on a real change
            editor->setPalette(p);
    }
    // Qt draws a line edit's caret in the text's colour; where the caret's own colour differs,
    // the field draws it.
    const QColor caretColor = m_options.cursorColor.value_or(colors.cursor);
    if (m_input && !m_caret && caretColor != valueColor)
        m_caret = new Caret(m_input);
    if (m_caret)
        m_caret->setColor(caretColor);

    // The floating label: small above the text once focused or filled; at rest it stands where
    // the text goes, in place of the hint.
    if (m_floating) {
        const bool floating = isLabelFloating();
        m_floatingRow->setVisible(floating);
        textFieldSetColor(m_floatingMark, QPalette::WindowText, m_options.requiredMark.value_or(FieldBaseColors::error()));
        textFieldSetColor(m_floating, QPalette::WindowText, labelColor);
        // At rest the label is drawn in the hint's place, so the editor shows no hint then.
        if (m_input)
            m_input->setPlaceholderText(floating ? m_hint : QString());
        else if (m_multi)
            m_multi->setPlaceholderText(floating ? m_hint : QString());
        if (m_restingRow) {
            if (auto* resting = m_restingRow->findChild<QLabel*>(m_options.name + QStringLiteral("RestingLabel")))
                textFieldSetColor(resting, QPalette::WindowText, labelColor);
            if (auto* mark = m_restingRow->findChild<QLabel*>(m_options.name + QStringLiteral("RestingMark")))
                textFieldSetColor(mark, QPalette::WindowText, m_options.requiredMark.value_or(FieldBaseColors::error()));
            m_restingRow->setVisible(!floating);
            placeRestingLabel();
        }
    }

    // A text prefix looks like the hint while the field is empty and like the value once typed.
    if (m_prefixLabel) {
        const TextStyle valueStyle = m_options.style ? *m_options.style
            : m_style == InputFieldStyle::Outlined   ? styles.outlinedFieldText
                                                     : styles.value;
        const TextStyle hintStyle = m_options.hintStyle.value_or(styles.hint);
        const TextStyle& shown = hasText ? valueStyle : hintStyle;
        m_prefixLabel->setFont(shown.font());
        textFieldSetColor(m_prefixLabel, QPalette::WindowText, shown.color);
    }

    // The generated suffix: the error mark wins over the eye and the arrow.
    const bool showErrorIcon = m_errorIcon && inError;
    if (m_errorIcon) {
        m_errorIcon->setVisible(showErrorIcon);
        textFieldSetColor(m_errorIcon, QPalette::WindowText, FieldBaseColors::error());
    }
    const QColor iconColor = QColor::fromRgb(appThemeIsDarkMode().value() ? 0xE2E8F0 : 0x334155);
    if (m_eye) {
        m_eye->setVisible(!showErrorIcon);
        m_eye->setText(QString(QChar(m_obscured ? kTextFieldEyeOpen : kTextFieldEyeCrossed)));
        // Its colour goes in its own sheet: a page's style sheet would otherwise decide it. Set only
        // when the colour changes (a theme switch).
        const QString sheet = QStringLiteral("QToolButton { border: none; background: transparent; padding: 0; color: %1; }")
                                  .arg(colors.enabledBorder.name());
        if (m_eye->styleSheet() != sheet)
            m_eye->setStyleSheet(sheet);
    }
    if (m_arrow) {
        m_arrow->setVisible(!showErrorIcon);
        textFieldSetColor(m_arrow, QPalette::WindowText, iconColor);
    }
    // Only a password field hides its text; the eye alone never obscures it.
    if (m_input && m_options.isPassword)
        m_input->setEchoMode(m_obscured ? QLineEdit::Password : QLineEdit::Normal);
    applyEditorFont();
    if (m_frame)
        m_frame->update();
}

void TextInputField::setText(const QString& text)
{
    m_instance->setText(text);
}

QString TextInputField::getCustomText(bool withPrefix) const
{
    return m_instance->getCustomText(false, withPrefix);
}

bool TextInputField::validate()
{
    return m_instance->validate(currentText());
}

void TextInputField::setDropDownOption(const DropDown& choice)
{
    m_instance->setDropDownOption(choice);
    if (m_options.onItemSelected)
        m_options.onItemSelected(choice);
}

bool TextInputField::eventFilter(QObject* watched, QEvent* event)
{
    const bool editor = watched == m_input || watched == m_multi || (m_multi && watched == m_multi->viewport());
    if (editor) {
        if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)
            refresh();
        else if ((event->type() == QEvent::Resize || event->type() == QEvent::Move) && m_restingRow)
            placeRestingLabel();
        else if (event->type() == QEvent::MouseButtonRelease && (m_options.onClick || opensOptionSheet())
                 && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton && watched != m_multi)
            tapped(); // may rebuild the screen: nothing after it
    }
    return QWidget::eventFilter(watched, event);
}

void TextInputField::applyEditorFont()
{
    if (m_multi) {
        const bool showsHint =
            m_multi->document()->isEmpty() && !m_hint.isEmpty() && m_multi->placeholderText() == m_hint;
        const QFont& font = showsHint ? m_hintFont : m_valueFont;
        if (m_multi->font() != font)
            m_multi->setFont(font);
        return;
    }
    if (!m_input)
        return;
    // The hint is drawn in the hint's own style and the typed text in the value's.
    const bool showsHint = m_input->text().isEmpty() && !m_hint.isEmpty() && m_input->placeholderText() == m_hint;
    const QFont& font = showsHint ? m_hintFont : m_valueFont;
    if (m_input->font() != font)
        m_input->setFont(font);
}

void TextInputField::placeRestingLabel()
{
    if (!m_restingRow)
        return;
    // Where the editor starts its text: a line edit 2 in from its text margin, centred on its
    // line; a text box its document margin in, at its top.
    QWidget* editor = m_input ? static_cast<QWidget*>(m_input) : m_multi->viewport();
    const QRect room(editor->mapTo(m_frame, QPoint()), editor->size());
    const int left = m_input ? m_input->textMargins().left() + 2 : int(m_multi->document()->documentMargin());
    const int height = m_restingRow->sizeHint().height();
    const int top = m_input ? room.center().y() + 1 - height / 2 : room.top() + int(m_multi->document()->documentMargin());
    m_restingRow->setGeometry(room.left() + left, top, std::max(0, room.width() - left), height);
    m_restingRow->raise();
}

void TextInputField::tapped()
{
    const QPointer<TextInputField> self = this;
    if (m_options.onClick)
        m_options.onClick(); // may rebuild the screen and take this field away
    if (!self || !opensOptionSheet())
        return;
    DropDownSheetRequest request;
    request.options = m_options.items;
    request.type = m_options.dropDownType.isEmpty() ? QStringLiteral("01") : m_options.dropDownType;
    request.inPopup = m_options.showListItemsInPopUp;
    // The compact sheet's card follows the screen class: a corner card on the desktop, the whole
    // width at the bottom centre in the phone layout.
    const ScreenClass screen = currentScreenClass();
    request.largeScreen = screen.largeScreenPlatform;
    request.largeLayout = screen.largeScreenPlatform && screen.large;
    // The choice arrives after the sheet has closed; the field may be gone by then.
    request.onSingleSelection = [self](const DropDown& choice) {
        if (self)
            self->setDropDownOption(choice);
    };
    fw::spawn(CustomDropDownBottomSheet::showBottomSheet(std::move(request)), QStringLiteral("field.optionSheet"));
}

void TextInputField::toggleObscured()
{
    m_obscured = !m_obscured;
    refresh();
}

} // namespace kit
