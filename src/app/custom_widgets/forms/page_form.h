// The set-up of a form that is a screen of its own (kit::form's Page look): its parts named by
// `names`, its app bar's title and back control (none without `back`), and the group its rows'
// rules go to (none: the form's rows alone). The caller adds the sections and the actions.
#pragma once

#include "app/custom_widgets/forms/kit_form.h"

namespace kit {

FormSetup pageForm(QString names, QString title, std::function<void()> back = {}, fw::FormGroup* group = nullptr);

} // namespace kit
