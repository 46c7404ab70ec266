/*
 * Fills a FormSetup with a page's names, title, back action and group; its other members keep
 * their defaults.
 */
#include "app/custom_widgets/forms/page_form.h"

namespace kit {

FormSetup pageForm(QString names, QString title, std::function<void()> back, fw::FormGroup* group)
{
    FormSetup setup;
    setup.names = std::move(names);
    setup.look = FormLook::Page;
    setup.title = std::move(title);
    setup.back = std::move(back);
    setup.group = group;
    return setup;
}

} // namespace kit
