// The error state of a kit input field and the rules that set it.
//
// Validation only asks whether a required field is filled; formats and limits are kept while
// typing by input formatters (input_type.h). An error a check finds is shown after the current
// frame, so a field validated while the screen is being built or laid out repaints once, with
// the final state; typing into a field clears its error at once, without waiting for a frame.
// Deferred changes run in the order they were asked for, so the last one wins.
#pragma once

#include "framework/form_field.h"

#include <QtCore/QString>

#include <functional>
#include <memory>
#include <optional>

namespace kit {

// The message for `text`, or none: only a required field holding nothing but spaces fails.
std::optional<QString> resolveValidationError(const QString& text, bool isRequired);

// The text a field reports. With `withCountryCode`, a country-code field with a picked country
// whose dial code is known puts that code first (the prefix is then ignored); with `withPrefix`
// alone, the prefix goes first.
struct CustomTextParts {
    QString text;
    bool isCountryCodeField = false;
    QString pickedDialCode; // empty when the user picked no country or its code is unknown
    QString prefixCode;
};
QString customText(const CustomTextParts& parts, bool withCountryCode, bool withPrefix);

class FieldErrorState {
public:
    // Shows its error in `field`'s error text, which the field's widget binding displays; the
    // field must outlive this state.
    explicit FieldErrorState(fw::FormField& field) : errorText(field.error) {}
    FieldErrorState(const FieldErrorState&) = delete;
    FieldErrorState& operator=(const FieldErrorState&) = delete;

    // Shown under the field; the field is in error while this is not empty.
    fw::Rx<QString>& errorText;
    fw::Rx<bool> hasError{false};

    bool showsError() const { return !errorText.value().isEmpty(); }

    // After the frame: shows `message` (nothing happens when it already shows exactly that).
    void setError(const QString& message);
    // setError with the required-field message.
    void markFieldAsInvalid();
    // Clears the error, at once or after the frame (nothing happens when there is none).
    void markFieldAsValid(bool immediate = false);
    // Checks `text`: shows the message and returns false, or clears the error and returns true.
    bool validate(const QString& text, bool isRequired);
    // Called on every edit: a field in error with a non-empty text is valid at once. Returns
    // whether it cleared an error (the caller then has its form re-check the field).
    bool clearOnInput(const QString& text);

private:
    void deferred(std::function<void(FieldErrorState&)> action);
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

} // namespace kit
