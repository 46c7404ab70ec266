// The kit's text input field: an optional label above (plain text, with a red required mark), a
// frame drawn by the field styles of field_base.h for its state (enabled, focused, in error,
// disabled) holding an optional prefix (icon, text or country dial-code picker), the editor with
// the floating label of the filled and underline styles, and a suffix (the caller's, or the
// error icon, the password eye or the drop-down arrow), and the error line under it. The editor
// is bound to a form field model the caller's controller owns; the field instance
// (CustomInputFieldCustom) may be the controller's too, so its error state, picked country and
// chosen option outlive the widget. Colours follow the theme mode live.
//
// A password field with the eye button always starts obscured. A drop-down field is read-only,
// takes no focus and shows no cursor; a tap runs `onClick` and, when the field has `items`, opens
// their option sheet and selects the choice (its label becomes the text, the instance keeps it,
// `onItemSelected` hears of it). A caller without items opens a sheet of its own in `onClick`
// and reports the choice with setDropDownOption(). Formatters belong to the model
// (fw::FormField::addFormatter, input_type.h), so they apply however the field is edited.
//
// Object names, with the field named "email": "emailInput" (the editor), "emailLabel",
// "emailFloatingLabel", "emailError", "emailEye" (password eye), "emailErrorIcon", "emailArrow"
// (drop-down), "emailPrefix" (text prefix), "emailCountry" (dial-code picker; its list
// "emailCountryList"), "emailSuffix" (the caller's suffix).
#pragma once

#include "app/custom_widgets/fields/custom_input_field.h"
#include "app/custom_widgets/fields/field_base.h"
#include "framework/subscription.h"

#include <QtCore/QMarginsF>
#include <QtWidgets/QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QToolButton;

namespace kit {

class CountryCodePicker;

struct TextInputOptions {
    QString name; // object name of the field; its parts are named after it
    QString labelText;
    QString hintText;
    // No placeholder at all, not even the one made from the label: the label says what to type.
    bool noHint = false;
    bool showLabel = true;
    bool isTopMarginRequired = true;
    QString inputFieldStyle; // empty: "filled" with isBoxDecoration, else "outlined"
    bool isBoxDecoration = false;
    qreal radius = -1;
    QString prefixCode; // put before the text by getCustomText(withPrefix)
    bool isPassword = false;
    bool requiredPasswordIcon = false;
    // Typed hidden: the character drawn for each one typed (null: the style's own).
    QChar maskCharacter;
    bool readOnly = false;
    // The label's required mark in this colour, for a form that checks its fields itself: the
    // field's own required check stays as its field says (off for such a form).
    std::optional<QColor> requiredMark;

    std::optional<QMarginsF> contentPadding; // replaces the style's padding
    std::optional<TextStyle> style;          // value text; also the labels' style
    std::optional<TextStyle> hintStyle;      // hint; also the text prefix's while empty
    std::optional<QColor> customEnabledBorderColor;
    std::optional<QColor> inputFocusedBorderColor;
    std::optional<QColor> cursorColor; // the caret; the base cursor colour when absent
    std::optional<QColor> fillColor;                     // the frame's fill in both modes (a field on a card of fixed colour)
    std::function<QWidget*(QWidget* parent)> prefixIcon; // built with the field
    QString prefixText;                                  // shown when there is no prefix icon
    std::function<QWidget*(QWidget* parent)> suffixIcon; // replaces the generated suffix (not underline)
    // The suffix brings its own trailing gap, so the box adds no inset after it (the date field's icon).
    bool suffixOwnsTrailingInset = false;
    // A one-line box as high as its padding and its text line, instead of the field height (the date field).
    bool heightFromContent = false;
    int maxLines = 1;                                    // below 1 counts as 1; a password has one line
    int minLines = 1;
    int maxLength = 0; // 0: no limit
    Qt::Alignment textAlign = Qt::AlignLeading;
    bool isDropDown = false;
    // A drop-down with items opens its option sheet itself on a tap (after onClick) and selects
    // the choice: the sheet type of drop_down_bottom_sheet.h ("01" when empty), the "01" list in a
    // pop-up instead of a full screen.
    std::vector<DropDown> items;
    QString dropDownType;
    bool showListItemsInPopUp = false;
    bool isCountryPicker = false; // phone field with the dial-code picker (starts on PK)
    QString phonePlaceholder;     // a country-picker field's hint when the hint rules give none
    bool showOnlyCountryName = false;
    std::function<void(const QString&)> onChanged;   // every edit of the user, with the kept text
    std::function<void(const QString&)> onSubmitted; // Enter in the field
    std::function<void()> onClick;                   // every tap on the field
    std::function<void(const DropDown&)> onItemSelected;
};

class TextInputField : public QWidget {
public:
    // A field whose instance lives with the widget. `field` must outlive the widget; its
    // required flag drives the label's mark and the check.
    TextInputField(fw::FormField& field, TextInputOptions options, QWidget* parent = nullptr);
    // A field over an instance the caller keeps (it must outlive the widget).
    TextInputField(CustomInputFieldCustom& instance, TextInputOptions options, QWidget* parent = nullptr);
    ~TextInputField() override;

    InputFieldStyle fieldStyle() const { return m_style; }
    // The one-line editor, or null for a multi-line field.
    QLineEdit* input() const { return m_input; }
    QPlainTextEdit* multiLineInput() const { return m_multi; }
    CustomInputFieldCustom& instance() { return *m_instance; }
    FieldErrorState& errorState() { return m_instance->errorState(); }
    bool isObscured() const { return m_obscured; }
    // The caret's colour as drawn now.
    QColor cursorColor() const;
    // Whether the floating label sits small above the text (focused or filled).
    bool isLabelFloating() const;
    // The frame's border as drawn now.
    FieldBorder currentBorder() const;

    // Replaces the text (as the user's own edit would not: no formatters) and clears an error.
    void setText(const QString& text);
    QString getCustomText(bool withPrefix = false) const;
    // The required check on the current text; the error shows after this frame.
    bool validate();
    // Selects a drop-down option (the caller's sheet reports it here) and tells onItemSelected.
    void setDropDownOption(const DropDown& choice);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    class Frame;
    void build();
    void refresh();
    void toggleObscured();
    // A tap on the field: onClick, then a drop-down's own option sheet.
    void tapped();
    bool opensOptionSheet() const { return m_options.isDropDown && !m_options.items.empty(); }
    void paintFrame(class QPainter& painter, const QRect& rect) const;
    bool hasFocusInside() const;
    QString currentText() const;
    // Puts the resting label where the editor starts its text.
    void placeRestingLabel();
    // Whether the line under the field is kept for an error even while there is none.
    bool reservesErrorLine() const;
    qreal horizontalInset() const;
    // The editor's font: the hint's while the hint shows, the value's once typed.
    void applyEditorFont();

    std::unique_ptr<CustomInputFieldCustom> m_ownInstance;
    CustomInputFieldCustom* m_instance = nullptr;
    TextInputOptions m_options;
    InputFieldStyle m_style;
    bool m_obscured = true;
    Frame* m_frame = nullptr;
    QLabel* m_label = nullptr;
    QLabel* m_mark = nullptr;
    QWidget* m_floatingRow = nullptr;
    QLabel* m_floating = nullptr;
    QLabel* m_floatingMark = nullptr;
    QString m_restingLabel;
    bool m_restingRequired = false;
    QWidget* m_restingRow = nullptr; // the label at rest, over the empty editor
    QLineEdit* m_input = nullptr;
    QPlainTextEdit* m_multi = nullptr;
    QLabel* m_error = nullptr;
    QLabel* m_prefixLabel = nullptr;
    QWidget* m_prefixIcon = nullptr;
    CountryCodePicker* m_country = nullptr;
    QWidget* m_suffix = nullptr;
    QToolButton* m_eye = nullptr;
    QLabel* m_errorIcon = nullptr;
    QLabel* m_arrow = nullptr;
    class Caret;
    Caret* m_caret = nullptr; // draws the caret where its colour is not the text's
    QString m_hint;
    QFont m_valueFont;
    QFont m_hintFont;
    std::vector<fw::Subscription> m_subscriptions;
};

} // namespace kit
