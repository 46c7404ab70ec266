// The two ends of a form's one-shot submit, written once: it starts only when no submit is
// running and every field passes (else the person is asked to complete the form), and it ends
// on the back end's reply, which clears the busy state and, on a failure, says the reply's message.
#pragma once

#include "app/core/constants/translation_keys.h"
#include "app/custom_widgets/toasts/snack_bar_helper.h"
#include "framework/form_group.h"
#include "framework/rx.h"

namespace form_submit {

inline bool mayStart(const fw::Rx<bool>& submitting, fw::FormGroup& form)
{
    if (submitting.value())
        return false;
    if (!form.validateAll()) {
        SnackBarHelper::error(TranslationKeys::input_and_then_proceed());
        return false;
    }
    return true;
}

// True when the reply kept the record.
template <typename Reply>
bool finished(const Reply& reply, fw::Rx<bool>& submitting)
{
    submitting.set(false);
    if (reply.isFailure()) {
        SnackBarHelper::error(reply.error()->userMessage());
        return false;
    }
    return true;
}

} // namespace form_submit
