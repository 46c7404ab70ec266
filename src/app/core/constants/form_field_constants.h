// The form-field registry: input fields do not own their text and validation handles; they ask
// one process-wide registry for the ones registered under a name, so a field built again (or the
// same name on another screen) finds the text it had and the form can still validate it.
//
// Names follow the callers' conventions: "<Owner><field>" for a dialog's fixed fields
// ("VendorAddPaymentDialogamount"), "<Owner>_<n>_<field>" for a screen that can be open more than
// once, composite names for repeated groups. Removal matches a part anywhere in the name.
//
// Screens take their fields through a FormFieldScope, which removes and clears them when the
// screen closes, or hold them as RegisteredFormFields (registered_form_field.h) and remove them
// when their dialog or screen closes. Password and PIN fields must always come through a scope,
// so a secret never outlives its dialog and a dialog never reopens pre-filled.
//
// UI thread only; no locks.
#pragma once

#include "framework/form_field.h"
#include "framework/signal.h"

#include <QtCore/QHash>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <functional>
#include <memory>

// The editable text and selection of one input field, kept apart from any widget. Its text lives
// in a framework FormField (field()), the one source of truth: a widget bound to the field, a
// form group holding it and this controller all see the same text. Disposal clears the text,
// disables the field and drops every listener; a disposed controller ignores further edits and
// reads as empty.
class TextEditingController {
public:
    TextEditingController();
    ~TextEditingController();
    TextEditingController(const TextEditingController&) = delete;
    TextEditingController& operator=(const TextEditingController&) = delete;

    const QString& text() const;
    void setText(const QString& text);
    void clear() { setText({}); }
    int selectionStart() const { return m_selectionStart; }
    int selectionEnd() const { return m_selectionEnd; }

    // Called with the new text after every change, whoever made it.
    [[nodiscard]] fw::Subscription onChanged(std::function<void(const QString&)> listener);

    // The field that holds the text, for bindings and form groups.
    fw::FormField& field() { return *m_field; }
    const std::shared_ptr<fw::FormField>& sharedField() const { return m_field; }

    bool isDisposed() const { return m_disposed; }
    // False when the controller was already disposed.
    bool dispose();

private:
    std::shared_ptr<fw::FormField> m_field;
    fw::Subscription m_relay; // the field's text changes, passed on to m_changed
    int m_selectionStart = 0;
    int m_selectionEnd = 0;
    bool m_disposed = false;
    std::unique_ptr<fw::Signal<const QString&>> m_changed = std::make_unique<fw::Signal<const QString&>>();
};

// A handle, unique in the whole interface, through which the one field that carries it is
// validated. The field attaches its validator while it is shown.
class FormFieldKey {
public:
    using Validator = std::function<QString()>; // the error text, empty when valid
    void attach(Validator validator) { m_validator = std::move(validator); }
    void detach() { m_validator = nullptr; }
    bool isAttached() const { return bool(m_validator); }
    // The field's error text; empty when it is valid or no field carries the key.
    QString validate() const { return m_validator ? m_validator() : QString(); }

private:
    Validator m_validator;
};

struct TextEditingControllerHelper {
    // Disposes `controller`; nothing for none; an already disposed one is noted in the debug log.
    static void safeDispose(const std::shared_ptr<TextEditingController>& controller);
};

// Name → entry, in insertion order.
template <typename T>
class OrderedRegistry {
public:
    bool contains(const QString& name) const { return m_items.contains(name); }
    std::shared_ptr<T> value(const QString& name) const { return m_items.value(name); }
    void insert(const QString& name, std::shared_ptr<T> item)
    {
        if (!m_items.contains(name))
            m_names.append(name);
        m_items.insert(name, std::move(item));
    }
    void remove(const QString& name)
    {
        if (m_items.remove(name))
            m_names.removeOne(name);
    }
    const QStringList& names() const { return m_names; }

private:
    QHash<QString, std::shared_ptr<T>> m_items;
    QStringList m_names;
};

class FormFieldConstants {
public:
    // The one set, kept in the service registry (fw::Registry) and created on first use.
    static FormFieldConstants& instance();

    // The entry under `name`, created (empty) on first request.
    std::shared_ptr<FormFieldKey> getFormKey(const QString& name);
    std::shared_ptr<TextEditingController> getController(const QString& name);

    // Snapshots of the names, in insertion order.
    QStringList getAllFormKeyNames() const { return formKeys.names(); }
    QStringList getAllControllerKeys() const { return textControllers.names(); }

    // Removes every key whose name contains `part`, with the controller of the same name (disposed).
    void removeKeysByClassName(const QString& part);
    // Disposes and removes every controller whose name contains `part`; keys stay.
    void removeControllersByClassName(const QString& part);

    // Both maps are open to callers; one that removes a controller itself disposes it first.
    OrderedRegistry<FormFieldKey> formKeys;
    OrderedRegistry<TextEditingController> textControllers;

private:
    FormFieldConstants() = default;
};

// The fields of one open screen or dialog. Closing the scope (destroying it) disposes and removes
// every field named under its prefix, so the next opening starts empty.
class FormFieldScope {
public:
    // For a dialog with fixed names: "<owner><field>".
    static FormFieldScope forFixedNames(const QString& owner);
    // For a screen named by its controller's identity: "<owner>_<identity>_<field>". Two open
    // screens have two identities; one reused after a screen closed finds its names gone.
    static FormFieldScope forIdentity(const QString& owner, const void* identity);

    FormFieldScope(FormFieldScope&& other) noexcept;
    FormFieldScope& operator=(FormFieldScope&&) = delete;
    FormFieldScope(const FormFieldScope&) = delete;
    ~FormFieldScope();

    const QString& prefix() const { return m_prefix; }
    QString name(const QString& field) const { return m_prefix + field; }
    std::shared_ptr<TextEditingController> controller(const QString& field);
    std::shared_ptr<FormFieldKey> formKey(const QString& field);

private:
    explicit FormFieldScope(QString prefix) : m_prefix(std::move(prefix)) {}
    QString m_prefix;
};

