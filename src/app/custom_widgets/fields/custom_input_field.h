// CustomInputFieldCustom: the text input field as a screen controller keeps it, apart from the
// widget that shows it (TextInputField). It holds the form field model, the field's error state,
// the code put before its text, the country picked in a phone field and the option chosen in a
// drop-down field, so these survive the widget being rebuilt, and it gives the value and
// validation operations screens use.
#pragma once

#include "app/custom_widgets/fields/field_base.h"
#include "app/custom_widgets/fields/field_error_state.h"
#include "app/models/drop_down.h"

#include <memory>

namespace kit {

class CustomInputFieldCustom : public CustomFieldBase {
public:
    // `field` must outlive this instance; its required flag is the field's (and its required
    // message becomes the kit's one).
    explicit CustomInputFieldCustom(fw::FormField& field, QString prefixCode = {});
    ~CustomInputFieldCustom() override;

    fw::FormField& field() { return m_field; }
    const fw::FormField& field() const { return m_field; }
    FieldErrorState& errorState() { return m_errors; }
    bool isRequired() const { return m_field.isRequired(); }

    const QString& prefixCode() const { return m_prefixCode; }
    void setPrefixCode(const QString& code) { m_prefixCode = code; }
    // A phone field with a country dial-code picker.
    bool isCountryCodeField() const { return m_countryField; }
    void setCountryCodeField(bool on) { m_countryField = on; }
    // The country the user last picked ("PK"), empty until a pick; and its dial code ("+92").
    const QString& pickedCountry() const { return m_pickedCountry; }
    const QString& pickedDialCode() const { return m_pickedDialCode; }
    void setPickedCountry(const QString& isoCode, const QString& dialCode);

    // Replaces the text (no formatters: the value is the caller's) and clears an error at once;
    // a non-empty text has the form check the field again after the frame.
    void setText(const QString& text);
    // The text, with the picked dial code first (`withCountryCode`, phone fields) or with the
    // prefix code first (`withPrefix` alone).
    QString getCustomText(bool withCountryCode = false, bool withPrefix = false) const;
    // The required check on `text`: false (error after the frame) or true (error cleared after
    // the frame).
    bool validate(const QString& text);
    void setError(const QString& message) { m_errors.setError(message); }
    void markFieldAsInvalid() { m_errors.markFieldAsInvalid(); }
    void markFieldAsValid(bool immediate = false) { m_errors.markFieldAsValid(immediate); }
    // A field in error with a non-empty text is valid at once; the form checks it again after
    // the frame.
    void clearValidationErrorOnInput(const QString& text);
    // What a change of the text does (typed or set by code; the widget calls it): an error goes
    // with the first character.
    virtual void onTextChanged(const QString& text) { clearValidationErrorOnInput(text); }

    // The chosen drop-down option (null before a choice); each choice is a new holder.
    std::shared_ptr<const DropDown> selectedOption() const { return m_selected; }
    // Selects `choice`: its label becomes the text and the field is valid after the frame.
    void setDropDownOption(const DropDown& choice);

    bool validateFormState() override;
    bool validateField() override;
    void clearField() override;

private:
    // The message the form's check gives the current text: the required rule, and the model's
    // rules that refuse a text that cannot be read as its value (it would be saved as another
    // value). A screen's other rules are not asked here: its save runs them.
    QString formStateMessage() const;

    fw::FormField& m_field;
    FieldErrorState m_errors;
    QString m_prefixCode;
    bool m_countryField = false;
    QString m_pickedCountry;
    QString m_pickedDialCode;
    std::shared_ptr<const DropDown> m_selected;
};

} // namespace kit
