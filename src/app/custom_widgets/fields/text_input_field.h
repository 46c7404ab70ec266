// The kit's text input field: an optional label above (plain text, with a red required mark),
// a line edit bound to a form field model owned by the caller's controller, an error line under
// it, and a frame drawn by the field styles of field_base.h for its state (enabled, focused,
// in error). A password field with the eye button always starts obscured.
//
// Object names, for tests and for callers that place focus: with the field named "email",
// "emailInput" (the line edit), "emailLabel", "emailError" and "emailEye" (password eye).
#pragma once

#include "app/custom_widgets/fields/field_base.h"
#include "app/custom_widgets/fields/field_error_state.h"
#include "framework/signal.h"

#include <QtWidgets/QWidget>

class QLabel;
class QLineEdit;
class QToolButton;

namespace kit {

struct TextInputOptions {
    QString name;             // object name of the field; its parts are named after it
    QString labelText;
    QString hintText;
    bool showLabel = true;
    bool isTopMarginRequired = true;
    QString inputFieldStyle;  // empty: "filled" with isBoxDecoration, else "outlined"
    bool isBoxDecoration = false;
    qreal radius = -1;
    QString prefixCode;       // put before the text by customText()
    bool isPassword = false;
    bool requiredPasswordIcon = false;
    bool readOnly = false;
};

class TextInputField : public QWidget {
public:
    // `field` must outlive the widget; its required flag drives the label's mark and the check,
    // and its required message becomes the kit's one.
    TextInputField(fw::FormField& field, TextInputOptions options, QWidget* parent = nullptr);
    ~TextInputField() override;

    InputFieldStyle fieldStyle() const { return m_style; }
    QLineEdit* input() const { return m_input; }
    FieldErrorState& errorState() { return m_errors; }
    bool isObscured() const { return m_obscured; }

    // Replaces the text (as the user's own edit would not: no formatters) and clears an error.
    void setText(const QString& text);
    QString getCustomText(bool withPrefix = false) const;
    // The required check on the current text; the error shows after this frame.
    bool validate();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void applyFrame();
    void toggleObscured();

    fw::FormField& m_field;
    TextInputOptions m_options;
    InputFieldStyle m_style;
    FieldErrorState m_errors;
    bool m_obscured = true;
    QLineEdit* m_input = nullptr;
    QLabel* m_error = nullptr;
    QToolButton* m_eye = nullptr;
    std::vector<fw::Subscription> m_subscriptions;
};

} // namespace kit
