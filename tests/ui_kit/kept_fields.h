// Form fields a test's pages borrow, and the kit's field instances over them (as a screen
// controller keeps them). A fixture lists KeptFields before testsupport::ScreenTest among its
// bases, so both go only after the screen fixture closed every page: a page left open under the
// next one (a loop over rows, a theme switch), or the focus leaving a field as the window closes,
// never reaches a field that is gone.
#pragma once

#include "app/custom_widgets/fields/custom_input_field.h"
#include "framework/form_field.h"

#include <deque>

namespace kittest {

class KeptFields {
protected:
    fw::FormField& keepField(const QString& initial = {}) { return m_keptFields.emplace_back(initial); }
    kit::CustomInputFieldCustom& keepInstance(fw::FormField& field) { return m_keptInstances.emplace_back(field); }

private:
    std::deque<fw::FormField> m_keptFields;
    std::deque<kit::CustomInputFieldCustom> m_keptInstances; // declared after: they go before their fields
};

} // namespace kittest
