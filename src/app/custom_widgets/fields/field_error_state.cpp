#include "app/custom_widgets/fields/field_error_state.h"

#include "app/core/constants/translation_keys.h"
#include "framework/async.h"

namespace kit {

std::optional<QString> resolveValidationError(const QString& text, bool isRequired)
{
    if (isRequired && text.trimmed().isEmpty())
        return TranslationKeys::textErrorRequired();
    return std::nullopt;
}

QString customText(const CustomTextParts& parts, bool withCountryCode, bool withPrefix)
{
    if (withCountryCode)
        return parts.isCountryCodeField && !parts.pickedDialCode.isEmpty() ? parts.pickedDialCode + parts.text : parts.text;
    if (withPrefix)
        return parts.prefixCode + parts.text;
    return parts.text;
}

void FieldErrorState::deferred(std::function<void(FieldErrorState&)> action)
{
    fw::afterFrame(nullptr, [alive = std::weak_ptr<bool>(m_alive), this, action = std::move(action)] {
        if (alive.lock())
            action(*this);
    });
}

void FieldErrorState::setError(const QString& message)
{
    // Compared with what is shown now, not with changes still waiting for the frame: two
    // different errors asked for in one frame both apply, the later one last.
    if (hasError.value() && errorText.value() == message)
        return;
    deferred([message](FieldErrorState& state) {
        state.errorText.set(message);
        state.hasError.set(true);
    });
}

void FieldErrorState::markFieldAsInvalid()
{
    setError(TranslationKeys::textErrorRequired());
}

void FieldErrorState::markFieldAsValid(bool immediate)
{
    if (!hasError.value() && errorText.value().isEmpty())
        return;
    auto clear = [](FieldErrorState& state) {
        state.errorText.set(QString());
        state.hasError.set(false);
    };
    if (immediate)
        clear(*this);
    else
        deferred(clear);
}

bool FieldErrorState::validate(const QString& text, bool isRequired)
{
    if (const auto message = resolveValidationError(text, isRequired)) {
        setError(*message);
        return false;
    }
    markFieldAsValid();
    return true;
}

bool FieldErrorState::clearOnInput(const QString& text)
{
    // The error may have been set on the model directly (a form or controller validating it),
    // without this state's flag: what is shown is what counts.
    if ((!hasError.value() && errorText.value().isEmpty()) || text.isEmpty())
        return false;
    markFieldAsValid(true);
    return true;
}

} // namespace kit
