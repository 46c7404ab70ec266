// The inputs of a form whose text controllers and form-field keys come from the form-field
// registry by name. A field built again, or another form asking for the same name, gets the same
// text.
#pragma once

#include "app/core/constants/form_field_constants.h"

#include <map>
#include <memory>
#include <optional>
#include <vector>

// The fixed-name entries of a dialog ("<owner><field>"), removed as a dialog does when it opens
// and when it closes: the text controllers (disposed), then the form-field keys.
void removeDialogFormFields(const QString& owner);

// The fields a form or a dialog takes from the registry, by their plain names or under a scope's
// prefix, each with the registry's key (which validates the field and shows its error). It holds
// each field it gave out once, as long as it lives: once the registry has removed (and disposed)
// an entry, the field reads empty and takes no more typing, but it is never freed under a widget
// or a form group still bound to it. A name taken again after its removal gets the registry's new
// entry; the old field stays held. With a scope, the fields leave the registry (disposed) when
// this goes.
class RegisteredFormFields {
public:
    // Fresh: the field's rules and error are cleared as it is taken, so a form built again over a
    // field kept from its last opening sets them once instead of piling them up. Kept: the field
    // as it stands (a form that gives its rules only to a new field, see isNew()).
    enum class Rules { fresh, kept };

    RegisteredFormFields() = default;
    explicit RegisteredFormFields(FormFieldScope scope) { m_scope.emplace(std::move(scope)); }
    RegisteredFormFields(RegisteredFormFields&&) = default;
    RegisteredFormFields(const RegisteredFormFields&) = delete;
    RegisteredFormFields& operator=(const RegisteredFormFields&) = delete;

    // The field registered under nameOf(`name`), taken (or created) on first request.
    fw::FormField& field(const QString& name, Rules rules = Rules::fresh);
    std::shared_ptr<fw::FormField> sharedField(const QString& name, Rules rules = Rules::fresh);
    // The registry's name of a field of this form.
    QString nameOf(const QString& name) const { return m_scope ? m_scope->name(name) : name; }
    // True when this holder created the registry's entry of `name`: nobody had asked for it before
    // (or since its last removal), so the form sets the field's rules once.
    bool isNew(const QString& name) const;
    // Whether the registry still holds this holder's entry of `name`.
    bool isRegistered(const QString& name) const;
    // The field this holder took as `name` last, whether or not the registry still holds it;
    // none when it never took it.
    std::shared_ptr<fw::FormField> heldField(const QString& name) const;

private:
    struct Held {
        std::shared_ptr<TextEditingController> controller;
        std::shared_ptr<FormFieldKey> key;
        bool isNew = false;
    };
    Held& take(const QString& registered);
    std::optional<FormFieldScope> m_scope;
    // Released before the scope goes. An entry the registry removed and that was taken again is
    // kept aside, for what may still be bound to its field.
    std::map<QString, Held> m_held;
    std::vector<Held> m_retired;
};
