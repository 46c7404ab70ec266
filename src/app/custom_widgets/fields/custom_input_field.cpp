/*
 * Turns changes of a field's text into changes of its error state. The text lives in the form
 * field and the verdict in m_errors; setting a non-empty text, or typing that clears an error,
 * queues a re-check that the base class runs after the frame through validateFormState.
 * validateField joins that check with a required check on the composed text.
 */
#include "app/custom_widgets/fields/custom_input_field.h"

#include "app/core/constants/translation_keys.h"

namespace kit {

CustomInputFieldCustom::CustomInputFieldCustom(fw::FormField& field, QString prefixCode)
    : m_field(field),
      m_errors(field),
      m_prefixCode(std::move(prefixCode))
{
    // A form group validating the model shows the same message as the field's own check.
    m_field.setRequired(m_field.isRequired(), TranslationKeys::textErrorRequired());
}

CustomInputFieldCustom::~CustomInputFieldCustom() = default;

void CustomInputFieldCustom::setPickedCountry(const QString& isoCode, const QString& dialCode)
{
    m_pickedCountry = isoCode;
    m_pickedDialCode = dialCode;
}

void CustomInputFieldCustom::setText(const QString& text)
{
    m_field.text.set(text);
    m_errors.markFieldAsValid(true);
    if (!text.isEmpty())
        refreshLinkedFormFieldValidation();
}

QString CustomInputFieldCustom::getCustomText(bool withCountryCode, bool withPrefix) const
{
    return customText({m_field.text.value(), m_countryField, m_pickedDialCode, m_prefixCode}, withCountryCode, withPrefix);
}

bool CustomInputFieldCustom::validate(const QString& text)
{
    return m_errors.validate(text, isRequired());
}

void CustomInputFieldCustom::clearValidationErrorOnInput(const QString& text)
{
    if (m_errors.clearOnInput(text))
        refreshLinkedFormFieldValidation();
}

// The text goes through setText, which also queues the form's re-check for a non-empty label. A
// fresh holder is made each time, so someone still keeping the earlier option is not affected.
void CustomInputFieldCustom::setDropDownOption(const DropDown& choice)
{
    m_selected = std::make_shared<const DropDown>(choice);
    setText(choice.label);
    m_errors.markFieldAsValid();
}

// The required message wins: the model's reading check is asked only when the required rule has
// nothing to report. An empty result means the text passes.
QString CustomInputFieldCustom::formStateMessage() const
{
    if (const auto required = resolveValidationError(m_field.text.value(), isRequired()))
        return *required;
    return m_field.checkReading();
}

bool CustomInputFieldCustom::validateFormState()
{
    if (!formFieldTreeKey())
        return true; // not on screen: the form has no state for it
    const QString message = formStateMessage();
    if (message.isEmpty()) {
        m_errors.markFieldAsValid();
        return true;
    }
    m_errors.setError(message);
    return false;
}

bool CustomInputFieldCustom::validateField()
{
    // Both checks run; their verdicts are applied once, so a pass of one never hides the other's
    // error that is already shown.
    const QString formMessage = formFieldTreeKey() ? formStateMessage() : QString();
    const auto ownMessage = resolveValidationError(getCustomText(), isRequired());
    // When both checks fail, the form's message is the one shown.
    const QString message = !formMessage.isEmpty() ? formMessage : ownMessage.value_or(QString());
    if (message.isEmpty()) {
        m_errors.markFieldAsValid();
        return true;
    }
    m_errors.setError(message);
    return false;
}

void CustomInputFieldCustom::clearField()
{
    m_field.text.set(QString());
    m_errors.markFieldAsValid(true);
}

} // namespace kit
