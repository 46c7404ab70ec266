/*
 * Holds the look and the label, hint and border rules shared by the input fields. A style name
 * becomes an InputFieldStyle, and that style then decides the label's place, the height rule and
 * the border. Colours and text styles are plain snapshots for one mode: the current() functions
 * read the theme when called, so code that keeps a result has to ask again after a mode change, as
 * the calendar icon does. The end of the code lets a field re-check itself after a frame, guarded
 * against its own destruction.
 */
#include "app/custom_widgets/fields/field_base.h"

#include "app/theme/custom_font_style.h"
#include "app/core/constants/translation_keys.h"
#include "app/theme/material_icon.h"
#include "app/theme/app_colors.h"
#include "framework/async.h"
#include "app/theme/theme_state.h"

#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>

namespace kit {

// Case and surrounding blanks do not matter, so " Box " gives Box. Any other text, an empty one
// included, falls back to Underline instead of failing.
InputFieldStyle normalizeInputFieldStyle(const QString& name)
{
    const QString key = name.trimmed().toLower();
    if (key == u"box")
        return InputFieldStyle::Box;
    if (key == u"filled")
        return InputFieldStyle::Filled;
    if (key == u"outlined")
        return InputFieldStyle::Outlined;
    return InputFieldStyle::Underline;
}

QString inputFieldStyleName(InputFieldStyle style)
{
    switch (style) {
    case InputFieldStyle::Outlined: return QStringLiteral("outlined");
    case InputFieldStyle::Filled: return QStringLiteral("filled");
    case InputFieldStyle::Box: return QStringLiteral("box");
    case InputFieldStyle::Underline: break;
    }
    return QStringLiteral("underline");
}

bool usesFixedFieldHeight(InputFieldStyle style)
{
    return style == InputFieldStyle::Box || style == InputFieldStyle::Filled;
}

bool usesExternalFieldLabel(InputFieldStyle style)
{
    return style == InputFieldStyle::Box || style == InputFieldStyle::Outlined;
}

// A blank label never takes room above the field. An outlined field shows its label even with
// showLabel off; for the other styles showLabel alone decides.
bool shouldShowExternalFieldLabel(const QString& label, bool showLabel, InputFieldStyle style)
{
    if (label.trimmed().isEmpty())
        return false;
    return style == InputFieldStyle::Outlined || showLabel;
}

// Estimates the lines a label may take from its character count, not from measured text: up to 28
// characters get one line, up to 52 two, longer ones three. The limits match those of
// effectiveFieldMinHeightForLabel, and both must move together or the label and its room disagree.
std::optional<RequiredLabel> buildRequiredLabelText(bool isRequired, const QString& label)
{
    if (label.isEmpty())
        return std::nullopt;
    const qsizetype length = label.size();
    return RequiredLabel{label, isRequired, length <= 28 ? 1 : length <= 52 ? 2 : 3};
}

std::optional<RequiredLabel> resolveInternalFieldLabel(bool isRequired, const QString& label, bool showLabel)
{
    if (!showLabel || label.isEmpty())
        return std::nullopt;
    return buildRequiredLabelText(isRequired, label);
}

// Picks the hint in order: a given hint, then one made from the label. A drop-down labelled
// "Country" gets the select word and "Country", while one labelled "Select country" is used as it
// is, so the verb is not doubled. A text field labelled "City" gets "Enter City".
QString resolveFieldHintText(const HintInputs& in)
{
    const QString hint = in.hint.trimmed();
    if (!hint.isEmpty())
        return hint;
    const QString label = in.label.trimmed();
    if (in.isDatePicker || in.isDropDown) {
        if (label.isEmpty())
            return in.isDatePicker ? TranslationKeys::textSelectDate() : TranslationKeys::textSelect();
        if (label.startsWith(u"select", Qt::CaseInsensitive))
            return label;
        return TranslationKeys::textSelect() + u' ' + label;
    }
    // A label drawn inside the field already says what to enter, so no hint is made from it. This
    // applies to text fields only; date pickers and drop-downs have returned above.
    const bool labelInside = in.showLabel && !label.isEmpty() && !in.externalLabelShown;
    if (label.isEmpty() || labelInside)
        return {};
    if (label.startsWith(u"enter", Qt::CaseInsensitive))
        return label;
    return QStringLiteral("Enter ") + label;
}

std::optional<QString> resolveFieldHintForDecoration(const HintInputs& in)
{
    QString hint = resolveFieldHintText(in);
    if (hint.isEmpty())
        return std::nullopt;
    return hint;
}

// Adds 14 for a second label line and 28 for a third, before scaling. A label of 30 characters
// gives kFieldHeight + 14, and one of 60 gives kFieldHeight + 28. A hidden label adds nothing,
// whatever its length.
qreal effectiveFieldMinHeightForLabel(const QString& label, bool showLabel)
{
    qreal height = kFieldHeight;
    if (showLabel && !label.isEmpty()) {
        if (label.size() > 52)
            height += 28;
        else if (label.size() > 28)
            height += 14;
    }
    return customSizeScaler(height);
}

FieldBaseColors FieldBaseColors::forMode(bool dark)
{
    // The values carry no alpha byte. QColor::fromRgb ignores alpha and makes an opaque colour;
    // fromRgba would read these same values as fully transparent.
    auto pick = [dark](QRgb light, QRgb darkValue) { return QColor::fromRgb(dark ? darkValue : light); };
    FieldBaseColors c;
    c.label = pick(0x1E293B, 0xF1F5F9);
    c.cursor = pick(0x020617, 0xFFFFFF);
    c.focusedBorder = pick(0x64748B, 0x94A3B8);
    c.disabledBorder = pick(0x94A3B8, 0x64748B);
    c.enabledBorder = pick(0x475569, 0xCBD5E1);
    c.filledFill = pick(0xE2E8F0, 0x334155);
    c.outlinedFill = pick(0xFFFFFF, 0x1E293B);
    c.value = pick(0x020617, 0xFFFFFF);
    c.hint = pick(0x64748B, 0x94A3B8);
    return c;
}

FieldBaseColors FieldBaseColors::current()
{
    return forMode(appThemeIsDarkMode().value());
}

namespace {

enum class FieldBorderState { Enabled, Focused, Error };

// Chooses the state's colour first, lets a valid caller colour replace it, then sets shape and
// radius by style. An invalid QColor is thus the way to ask for the default.
FieldBorder fieldBaseBorder(InputFieldStyle style, FieldBorderState state, QColor color, qreal radius, qreal width)
{
    const FieldBaseColors colors = FieldBaseColors::current();
    QColor own;
    switch (state) {
    case FieldBorderState::Enabled:
        own = style == InputFieldStyle::Outlined ? colors.disabledBorder : colors.enabledBorder;
        // The enabled border is 1 wide whatever width was passed; only the focused and error
        // states use the caller's.
        width = 1;
        break;
    case FieldBorderState::Focused: own = style == InputFieldStyle::Outlined ? AppColors::primary() : colors.focusedBorder; break;
    case FieldBorderState::Error: own = FieldBaseColors::error(); break;
    }
    FieldBorder border;
    border.color = color.isValid() ? color : own;
    border.width = width;
    switch (style) {
    case InputFieldStyle::Filled:
        border.shape = FieldBorder::Shape::Underline;
        border.radius = customSizeScaler(4);
        break;
    case InputFieldStyle::Outlined: border.radius = customSizeScaler(8); break;
    // A radius of -1 asks for the scaled default of 10. Another value is used as given, without
    // scaling, and only Box looks at it: the other styles set their own.
    case InputFieldStyle::Box: border.radius = radius == -1 ? customSizeScaler(10) : radius; break;
    case InputFieldStyle::Underline:
        border.shape = FieldBorder::Shape::Underline;
        border.radius = 4; // the toolkit's underline: square bottom, top corners of 4 as given
        break;
    }
    return border;
}

} // namespace

FieldBorder resolveEnabledBorder(InputFieldStyle style, QColor color, qreal radius)
{
    return fieldBaseBorder(style, FieldBorderState::Enabled, color, radius, 1);
}

FieldBorder resolveFocusedBorder(InputFieldStyle style, QColor color, qreal radius, qreal width)
{
    return fieldBaseBorder(style, FieldBorderState::Focused, color, radius, width);
}

FieldBorder resolveErrorBorder(InputFieldStyle style, QColor color, qreal radius, qreal width)
{
    return fieldBaseBorder(style, FieldBorderState::Error, color, radius, width);
}

// Colours come from the mode asked for and sizes go through the scaler at the time of the call, so
// a kept result follows neither a later mode change nor a later change of scale.
FieldTextStyles FieldTextStyles::forMode(bool dark)
{
    const FieldBaseColors c = FieldBaseColors::forMode(dark);
    auto style = [](QColor color, int weight, qreal size) {
        TextStyle made;
        made.color = color;
        made.weight = weight;
        made.size = customSizeScaler(size);
        return made;
    };
    FieldTextStyles s;
    s.label = style(c.label, 400, 16);
    s.value = style(c.value, 500, 14);
    s.hint = style(c.hint, 400, 14);
    s.error = style(FieldBaseColors::error(), 400, 12);
    s.outlinedFieldText = style(c.value, 500, 14);
    s.outlinedFieldLabel = style(c.label, 500, 13);
    return s;
}

FieldTextStyles FieldTextStyles::current()
{
    return forMode(appThemeIsDarkMode().value());
}

// The line height becomes 1.2 even for a style the caller supplies; the rest of that style is
// kept.
TextStyle labelTextStyle(const std::optional<TextStyle>& style)
{
    TextStyle label = style ? *style : FieldTextStyles::current().label;
    label.lineHeight = 1.2;
    return label;
}

QColor outlinedSuffixIconColor()
{
    return QColor::fromRgb(appThemeIsDarkMode().value() ? 0xE2E8F0 : 0x334155);
}

// The extra 8 in the width is the right margin that FieldCalendarIcon sets, which leaves a 30 by
// 30 area for the glyph when the scaler returns its input. The two values have to stay equal.
QSize outlinedSuffixIconConstraints()
{
    return {int(std::lround(customSizeScaler(30 + 8))), int(std::lround(customSizeScaler(30)))};
}

namespace {

// The calendar glyph of the date field; repaints itself in the colour of the mode in force.
class FieldCalendarIcon : public QLabel {
public:
    explicit FieldCalendarIcon(QWidget* parent) : QLabel(parent)
    {
        setText(QString(QChar(char16_t(0xE935)))); // Material Icons "calendar_today"
        setFont(materialicons::font(int(std::lround(customSizeScaler(18)))));
        setAlignment(Qt::AlignCenter);
        setContentsMargins(0, 0, int(std::lround(customSizeScaler(8))), 0);
        setMinimumSize(outlinedSuffixIconConstraints());
        recolor();
        // The first colour is set by the direct call above; the subscription repeats it at each
        // mode change.
        m_theme = ThemeState::instance().isDark().subscribe([this](bool) { recolor(); });
    }

private:
    void recolor()
    {
        QPalette p = palette();
        // WindowText is the palette role a QLabel draws its text with, and the glyph is text in an
        // icon font.
        p.setColor(QPalette::WindowText, outlinedSuffixIconColor());
        setPalette(p);
    }
    fw::Subscription m_theme;
};

} // namespace

QWidget* buildOutlinedSuffixIcon(QWidget* parent)
{
    auto* icon = new FieldCalendarIcon(parent);
    icon->setObjectName(QStringLiteral("outlinedSuffixIcon"));
    return icon;
}

CustomFieldBase::~CustomFieldBase()
{
    *m_alive = false;
}

// Queues validateFormState to run once the frame is over. The field may be destroyed in the
// meantime, so the callback holds only a weak reference to the alive flag and does not touch the
// field until that flag has been checked.
void CustomFieldBase::refreshLinkedFormFieldValidation()
{
    fw::afterFrame(nullptr, [alive = std::weak_ptr<bool>(m_alive), this] {
        const auto living = alive.lock();
        // The order matters: m_context is a member, so it may be read only after the flag shows
        // that the field still exists. Without a context the re-check is dropped.
        if (!living || !*living || !m_context)
            return;
        validateFormState();
    });
}

} // namespace kit
