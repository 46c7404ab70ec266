/*
 * Hands a form its inputs by name, backed by the shared registry. Requests for a field go through
 * take(), which compares the holder's own record with the registry's current controller, reuses it
 * while they match, and otherwise sets the old record aside and registers again. The query methods
 * read that record without creating anything.
 */
#include "app/core/constants/registered_form_field.h"

RegisteredFormFields::Held& RegisteredFormFields::take(const QString& registered)
{
    auto& registry = FormFieldConstants::instance();
    auto found = m_held.find(registered);
    if (found != m_held.end()) {
        if (registry.textControllers.value(registered) == found->second.controller)
            return found->second;
        // Removed since it was taken: the old field stays held for what is bound to it.
        m_retired.push_back(std::move(found->second));
        m_held.erase(found);
    }
    Held held;
    // This must be read before getController(), which creates the entry and would make every field
    // look old.
    held.isNew = !registry.textControllers.contains(registered);
    held.controller = registry.getController(registered);
    held.key = registry.getFormKey(registered);
    // Weak: the key may outlive every holder of the field; it then validates nothing.
    held.key->attach([weak = std::weak_ptr<fw::FormField>(held.controller->sharedField())] {
        const auto f = weak.lock();
        if (!f)
            return QString();
        // Runs the rules first, so the error returned belongs to the present text.
        f->validate();
        return f->error.value();
    });
    // References into a std::map survive later insertions, so the returned record stays valid
    // until its own name is replaced.
    return m_held.insert_or_assign(registered, std::move(held)).first->second;
}

fw::FormField& RegisteredFormFields::field(const QString& name, Rules rules)
{
    return *sharedField(name, rules);
}

std::shared_ptr<fw::FormField> RegisteredFormFields::sharedField(const QString& name, Rules rules)
{
    const std::shared_ptr<fw::FormField>& field = take(nameOf(name)).controller->sharedField();
    if (rules == Rules::fresh) {
        field->resetRules();
        field->clearError();
    }
    return field;
}

bool RegisteredFormFields::isNew(const QString& name) const
{
    const auto found = m_held.find(nameOf(name));
    return found != m_held.end() && found->second.isNew;
}

bool RegisteredFormFields::isRegistered(const QString& name) const
{
    const auto found = m_held.find(nameOf(name));
    return found != m_held.end() && FormFieldConstants::instance().textControllers.value(found->first) == found->second.controller;
}

std::shared_ptr<fw::FormField> RegisteredFormFields::heldField(const QString& name) const
{
    const auto found = m_held.find(nameOf(name));
    return found == m_held.end() ? nullptr : found->second.controller->sharedField();
}

void removeDialogFormFields(const QString& owner)
{
    auto& registry = FormFieldConstants::instance();
    // This also catches controllers that have no key of the same name, which the next call would
    // miss.
    registry.removeControllersByClassName(owner);
    registry.removeKeysByClassName(owner);
}
