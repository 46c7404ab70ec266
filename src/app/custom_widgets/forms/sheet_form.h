// A form of one section without a page's frame (FormLook::SheetBody): the body of a sheet, which
// draws its own title and buttons, or a part set into a page. Its parts are named from `names`;
// the visibleWhen rules of its rows go to `group` when given.
#pragma once

#include "app/custom_widgets/forms/kit_form.h"

#include <QtCore/QString>

#include <utility>

namespace kit {

inline QWidget* sheetForm(const QString& names, FormSection section, QWidget* parent, fw::FormGroup* group = nullptr)
{
    FormSetup setup;
    setup.names = names;
    setup.look = FormLook::SheetBody;
    setup.group = group;
    setup.sections = {std::move(section)};
    return form(std::move(setup), parent);
}

} // namespace kit
