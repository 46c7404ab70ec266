// FieldValidation: validating, finding, scrolling to and clearing a screen's kit fields.
//
// A list may hold any kit field instance; a null entry stands for a component that is not a kit
// field and counts as valid. validateAll checks every field in order (each shows its own error,
// there is no stop at the first invalid one) and neither scrolls nor moves the focus: a screen
// that wants the first invalid field in view asks contextForField and scrollToContext.
#pragma once

#include "app/custom_widgets/fields/field_base.h"

#include <vector>

namespace kit {

class FieldValidation {
public:
    static bool validateAll(const std::vector<CustomFieldBase*>& fields);
    // The widget showing the field now, or null when it is not on screen.
    static QWidget* contextForField(const CustomFieldBase* field);
    // After the next frame, when `context` still lives, scrolls the scroll areas around it so it
    // shows near the top (at 12 % of the visible height), over 400 ms easing out.
    static void scrollToContext(QWidget* context);
    // The same with its own place and time: `align` of the visible height from the top, over
    // `millis` easing out.
    static void scrollToContext(QWidget* context, double align, int millis);
    static void clearFields(const std::vector<CustomFieldBase*>& fields);
};

} // namespace kit
