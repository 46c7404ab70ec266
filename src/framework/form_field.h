// FormField: one input's state, owned by a controller apart from any widget: the text, the
// error text shown under it and whether it is enabled. Validation runs on the model, so a
// controller's form logic is tested without widgets, and a widget that is rebuilt simply binds
// to the same model again and shows what it holds.
#pragma once

#include "framework/rx.h"

#include <QtCore/QString>

#include <functional>
#include <memory>

class QLabel;
class QLineEdit;

namespace fw {

class FormField {
public:
    // Returns the error text for a value, or an empty text when the value is acceptable.
    using Validator = std::function<QString(const QString&)>;

    explicit FormField(QString initial = {}, Validator validator = {});
    ~FormField();
    FormField(const FormField&) = delete;
    FormField& operator=(const FormField&) = delete;

    Rx<QString> text;
    Rx<QString> error;
    Rx<bool> enabled{true};

    void setValidator(Validator validator) { m_validator = std::move(validator); }
    // Runs the validator on the current text, stores its error text and returns whether it passed.
    bool validate();
    // What the validator says about the current text, without touching `error`.
    bool isValid() const;
    void clearError() { error.set({}); }

    // Token that turns false when the field is destroyed; bindings check it.
    std::weak_ptr<const bool> aliveToken() const { return m_alive; }

private:
    Validator m_validator;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

// Binds a line edit (and optionally a label for the error text) to a field: the widget shows
// the field's text, error and enabled state and writes what the user types back into the field.
// The binding lives as long as the widgets; the field may outlive them and be bound again.
void bindField(FormField& field, QLineEdit* edit, QLabel* errorLabel = nullptr);

} // namespace fw
