// The shared rules of the kit's form fields: the four field styles, labels with their required
// mark, hint texts, minimum heights and the border of each style and state. The text input
// field and the date field build their decorations from these, so every field of the program
// looks and behaves alike.
//
// Lengths returned here are logical pixels, already passed through customSizeScaler() except
// where a rule says a length is used as given (a box field's own corner radius).
#pragma once

#include "app/theme/custom_font_style.h"

#include <QtCore/QPointer>
#include <QtCore/QString>
#include <QtGui/QColor>
#include <QtWidgets/QWidget>

#include <optional>

namespace kit {

enum class InputFieldStyle { Outlined, Filled, Box, Underline };

// Trimmed and lower-cased: "box", "filled" and "outlined" keep their style; every other name,
// the empty one included, is the underline style.
InputFieldStyle normalizeInputFieldStyle(const QString& name);
QString inputFieldStyleName(InputFieldStyle style);

// Box and filled fields have a fixed height; box and outlined fields put their label above.
bool usesFixedFieldHeight(InputFieldStyle style);
bool usesExternalFieldLabel(InputFieldStyle style);

// Design length of a field's height (before scaling).
inline constexpr qreal kFieldHeight = 56;

// The label above the field: never for a blank label, always for the outlined style, otherwise
// when the caller shows the label.
bool shouldShowExternalFieldLabel(const QString& label, bool showLabel, InputFieldStyle style);

// A label with its required mark. The mark (" *", red, bold) is drawn apart from the label text,
// so outside text stays plain; long labels wrap to at most `maxLines`.
struct RequiredLabel {
    QString text;
    bool required = false;
    int maxLines = 1;
};
// None for an empty label.
std::optional<RequiredLabel> buildRequiredLabelText(bool isRequired, const QString& label);
// The floating label inside the field: only when it is shown and not empty.
std::optional<RequiredLabel> resolveInternalFieldLabel(bool isRequired, const QString& label, bool showLabel);

struct HintInputs {
    QString hint;
    QString label;
    bool showLabel = true;
    bool externalLabelShown = false;
    bool isDatePicker = false;
    bool isDropDown = false;
};
// The hint a field shows when empty, or an empty text for none.
QString resolveFieldHintText(const HintInputs& in);
std::optional<QString> resolveFieldHintForDecoration(const HintInputs& in);

// 56, or 70 / 84 for a shown label long enough to wrap to two / three lines (scaled).
qreal effectiveFieldMinHeightForLabel(const QString& label, bool showLabel);

// How a field's frame is drawn in one state.
struct FieldBorder {
    enum class Shape { Underline, AllSides };
    Shape shape = Shape::AllSides;
    QColor color;
    qreal width = 1;
    // Corner radius: of every corner for AllSides, of the top corners for an underline.
    qreal radius = 0;
    bool operator==(const FieldBorder&) const = default;
};

// The colours of the base for one theme mode.
struct FieldBaseColors {
    QColor label, cursor, focusedBorder, disabledBorder, enabledBorder, filledFill, outlinedFill, value, hint;
    static QColor error() { return QColor(0xF4, 0x43, 0x36); }
    static FieldBaseColors forMode(bool dark);
    static FieldBaseColors current();
};

// Borders of each state in a style. An invalid `color` takes the style's own; `radius` -1 gives
// the box style 10 (scaled), any other radius is used as given.
FieldBorder resolveEnabledBorder(InputFieldStyle style, QColor color = {}, qreal radius = -1);
FieldBorder resolveFocusedBorder(InputFieldStyle style, QColor color = {}, qreal radius = -1, qreal width = 1);
FieldBorder resolveErrorBorder(InputFieldStyle style, QColor color = {}, qreal radius = -1, qreal width = 1);

// The text styles of the base in the theme mode in force (sizes scaled).
struct FieldTextStyles {
    TextStyle label;              // 16, 400, label colour
    TextStyle value;              // 14, 500
    TextStyle hint;               // 14, 400
    TextStyle error;              // 12, 400, red
    TextStyle outlinedFieldText;  // 14, 500 (the outlined style's value)
    TextStyle outlinedFieldLabel; // 13, 500 (the outlined style's label above the field)
    static FieldTextStyles forMode(bool dark);
    static FieldTextStyles current();
};
// The caller's label style, or the base label style, with a line height of 1.2.
TextStyle labelTextStyle(const std::optional<TextStyle>& style);

// The date field's calendar icon at the trailing edge of an outlined field: 18 px, with 8 px of
// room on its right, in a box of at least 38 x 30. It recolours itself when the theme changes.
QWidget* buildOutlinedSuffixIcon(QWidget* parent = nullptr);
QSize outlinedSuffixIconConstraints();
QColor outlinedSuffixIconColor();

// A field instance of the kit, owned by a screen controller for the life of the screen (apart
// from the widgets that show it), so that validation, clearing and scrolling reach the field on
// screen. The widget that shows the field attaches itself; it is the field's place on screen.
class CustomFieldBase {
public:
    CustomFieldBase() = default;
    virtual ~CustomFieldBase();
    CustomFieldBase(const CustomFieldBase&) = delete;
    CustomFieldBase& operator=(const CustomFieldBase&) = delete;

    // The widget that shows this field now (the last one attached that still lives), or null.
    QWidget* formFieldTreeKey() const { return m_context.data(); }
    void attachWidget(QWidget* widget) { m_context = widget; }

    // After the next frame, when a widget shows the field, the form's own check of the field runs
    // again, so what the form thinks agrees with the error the field shows. Requests no frame.
    void refreshLinkedFormFieldValidation();

    // The check a form runs on the field as shown (only while a widget shows it; true otherwise).
    virtual bool validateFormState() = 0;
    // The check of the whole field, run by FieldValidation::validateAll.
    virtual bool validateField() = 0;
    // Empties the field (or sets the field's own empty value) and clears its error at once.
    virtual void clearField() = 0;

private:
    QPointer<QWidget> m_context;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

} // namespace kit
