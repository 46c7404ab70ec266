// The set-up of a form that is the body of a sheet (kit::form's SheetBody look): its parts named
// by `names` and the group its rows' rules go to (none: the form's rows alone). The caller adds
// the instruction and the sections; the sheet around it holds the actions.
#pragma once

#include "app/custom_widgets/forms/kit_form.h"

namespace kit {

inline FormSetup sheetBodyForm(QString names, fw::FormGroup* group = nullptr)
{
    FormSetup setup;
    setup.names = std::move(names);
    setup.look = FormLook::SheetBody;
    setup.group = group;
    return setup;
}

} // namespace kit
