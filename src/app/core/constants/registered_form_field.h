// One input of a form whose text controller and form-field key come from the form-field registry
// under one name. A field built again, or another form asking for the same name, gets the same
// text. The holder keeps the controller alive: once the registry has removed (and disposed) the
// entry, the field reads empty and takes no more typing, but it is never freed under a widget or a
// form group still bound to it.
#pragma once

#include "app/core/constants/form_field_constants.h"

#include <memory>
#include <optional>
#include <vector>

class RegisteredFormField {
public:
    // Takes (or creates) the registry's controller and key named `name`; the key validates this
    // field and shows its error.
    explicit RegisteredFormField(QString name);

    const QString& name() const { return m_name; }
    fw::FormField& field() const { return m_controller->field(); }
    const std::shared_ptr<fw::FormField>& sharedField() const { return m_controller->sharedField(); }
    // True when this holder created the entry: nobody had asked for the name before (or since its
    // last removal), so the form sets the field's rules once.
    bool isNew() const { return m_new; }
    // Whether the registry still holds this very controller under the name.
    bool isRegistered() const;

private:
    QString m_name;
    bool m_new = false;
    std::shared_ptr<TextEditingController> m_controller;
    std::shared_ptr<FormFieldKey> m_key;
};

// The fixed-name entries of a dialog ("<owner><field>"), removed as a dialog does when it opens
// and when it closes: the text controllers (disposed), then the form-field keys.
void removeDialogFormFields(const QString& owner);

// The fields a form takes from the registry, by their plain names or under a scope's prefix.
// It holds every field it gave out as long as the form lives, and gives each field its rules
// afresh (none, no error shown): a form built again over a field kept from its last opening sets
// its rules on it once instead of piling them up. With a scope, the fields leave the registry
// (disposed) when this goes.
class RegisteredFormFields {
public:
    RegisteredFormFields() = default;
    explicit RegisteredFormFields(FormFieldScope scope) { m_scope.emplace(std::move(scope)); }
    RegisteredFormFields(const RegisteredFormFields&) = delete;
    RegisteredFormFields& operator=(const RegisteredFormFields&) = delete;

    fw::FormField& field(const QString& name);
    // The registry's name of a field of this form.
    QString nameOf(const QString& name) const { return m_scope ? m_scope->name(name) : name; }

private:
    std::optional<FormFieldScope> m_scope;
    std::vector<RegisteredFormField> m_held; // released before the scope goes
};
