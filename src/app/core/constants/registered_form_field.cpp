#include "app/core/constants/registered_form_field.h"

RegisteredFormField::RegisteredFormField(QString name) : m_name(std::move(name))
{
    auto& registry = FormFieldConstants::instance();
    m_new = !registry.textControllers.contains(m_name);
    m_controller = registry.getController(m_name);
    m_key = registry.getFormKey(m_name);
    // Weak: the key may outlive every holder of the field; it then validates nothing.
    m_key->attach([weak = std::weak_ptr<fw::FormField>(m_controller->sharedField())] {
        const auto f = weak.lock();
        if (!f)
            return QString();
        f->validate();
        return f->error.value();
    });
}

bool RegisteredFormField::isRegistered() const
{
    return FormFieldConstants::instance().textControllers.value(m_name) == m_controller;
}

fw::FormField& RegisteredFormFields::field(const QString& name)
{
    fw::FormField& field = m_held.emplace_back(nameOf(name)).field();
    field.resetRules();
    field.clearError();
    return field;
}

void removeDialogFormFields(const QString& owner)
{
    auto& registry = FormFieldConstants::instance();
    registry.removeControllersByClassName(owner);
    registry.removeKeysByClassName(owner);
}
