// The options of a plain outlined field: its object name, the label over it and the hint inside;
// the rest as TextInputOptions has it. The caller adds what its field needs beyond that.
#pragma once

#include "app/custom_widgets/fields/text_input_field.h"

namespace kit {

inline TextInputOptions outlinedOptions(const QString& name, const QString& label, const QString& hint)
{
    TextInputOptions options;
    options.name = name;
    options.labelText = label;
    options.hintText = hint;
    options.inputFieldStyle = QStringLiteral("outlined");
    return options;
}

} // namespace kit
