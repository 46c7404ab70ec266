/*
 * Keeps the text controllers and form keys of screens in one shared registry, found by name and
 * made on first request. A FormFieldScope gives a screen its own name prefix, and its destructor
 * removes what was registered under it. Removal also disposes the controller, so code still
 * holding a pointer to it reads empty text and its edits are ignored.
 */
#include "app/core/constants/form_field_constants.h"

#include "framework/log.h"
#include "framework/registry.h"

// Each change of the field moves the selection to the end of the text before listeners hear of it,
// so they see a caret that fits the new value.
TextEditingController::TextEditingController() : m_field(std::make_shared<fw::FormField>())
{
    m_relay = m_field->text.subscribe([this](const QString& value) {
        m_selectionStart = m_selectionEnd = int(value.size());
        m_changed->emit(value);
    });
}

TextEditingController::~TextEditingController() = default;

const QString& TextEditingController::text() const
{
    static const QString none;
    return m_disposed ? none : m_field->text.value();
}

void TextEditingController::setText(const QString& text)
{
    if (!m_disposed)
        m_field->text.set(text);
}

fw::Subscription TextEditingController::onChanged(std::function<void(const QString&)> listener)
{
    if (m_disposed)
        return {};
    return m_changed->connect(std::move(listener));
}

bool TextEditingController::dispose()
{
    if (m_disposed)
        return false;
    m_disposed = true;
    // The relay is cut and the signal replaced before the field is cleared; otherwise listeners
    // would be told of the emptying as if it were an edit.
    m_relay.cancel();
    m_changed = std::make_unique<fw::Signal<const QString&>>();
    // A widget still bound shows the field emptied and takes no more typing.
    m_field->text.set({});
    m_field->clearError();
    m_field->enabled.set(false);
    m_selectionStart = m_selectionEnd = 0;
    return true;
}

void TextEditingControllerHelper::safeDispose(const std::shared_ptr<TextEditingController>& controller)
{
    if (controller && !controller->dispose())
        qCDebug(lcUi) << "TextEditingControllerHelper.safeDispose(): Controller already disposed";
}

FormFieldConstants& FormFieldConstants::instance()
{
    // Kept in the service registry, permanently: never owned by the route being built when it is
    // first asked for.
    auto& services = fw::Registry::instance();
    if (auto existing = services.find<FormFieldConstants>())
        return *existing;
    fw::Registry::PutOptions options;
    options.permanent = true;
    return *services.put<FormFieldConstants>(std::shared_ptr<FormFieldConstants>(new FormFieldConstants()), options);
}

std::shared_ptr<FormFieldKey> FormFieldConstants::getFormKey(const QString& name)
{
    if (auto key = formKeys.value(name))
        return key;
    auto key = std::make_shared<FormFieldKey>();
    formKeys.insert(name, key);
    return key;
}

std::shared_ptr<TextEditingController> FormFieldConstants::getController(const QString& name)
{
    if (auto controller = textControllers.value(name))
        return controller;
    auto controller = std::make_shared<TextEditingController>();
    textControllers.insert(name, controller);
    return controller;
}

static QStringList namesContaining(const QStringList& names, const QString& part)
{
    QStringList matching;
    for (const QString& name : names)
        if (name.contains(part))
            matching.append(name);
    return matching;
}

// Matches the part anywhere in a name, not just at its start, and also disposes the controller
// that shares a removed key's name.
void FormFieldConstants::removeKeysByClassName(const QString& part)
{
    // Collected first, so the maps are not changed while they are walked.
    for (const QString& name : namesContaining(formKeys.names(), part)) {
        formKeys.remove(name);
        if (textControllers.contains(name)) {
            TextEditingControllerHelper::safeDispose(textControllers.value(name));
            textControllers.remove(name);
        }
    }
}

void FormFieldConstants::removeControllersByClassName(const QString& part)
{
    for (const QString& name : namesContaining(textControllers.names(), part)) {
        TextEditingControllerHelper::safeDispose(textControllers.value(name));
        textControllers.remove(name);
    }
}

FormFieldScope FormFieldScope::forFixedNames(const QString& owner)
{
    return FormFieldScope(owner);
}

FormFieldScope FormFieldScope::forIdentity(const QString& owner, const void* identity)
{
    // The closing underscore keeps one address from matching a longer one: "Login_16_" is not
    // contained in "Login_160_", while "Login_16" would be.
    return FormFieldScope(owner + u'_' + QString::number(quintptr(identity)) + u'_');
}

FormFieldScope::FormFieldScope(FormFieldScope&& other) noexcept : m_prefix(std::exchange(other.m_prefix, {})) {}

FormFieldScope::~FormFieldScope()
{
    // Going on with an empty prefix would clear the fields of every screen, because every name
    // contains the empty string.
    if (m_prefix.isEmpty())
        return; // moved from
    // A screen closed while the services are taken down (the program ending) finds no registry
    // and makes none.
    auto registry = fw::Registry::instance().find<FormFieldConstants>();
    if (!registry)
        return;
    // Controllers go first, which covers those without a form key; the key pass then finds only
    // keys left.
    registry->removeControllersByClassName(m_prefix);
    registry->removeKeysByClassName(m_prefix);
}

// Asking twice for the same field gives the same controller, until the scope ends and disposes it.
std::shared_ptr<TextEditingController> FormFieldScope::controller(const QString& field)
{
    return FormFieldConstants::instance().getController(name(field));
}

std::shared_ptr<FormFieldKey> FormFieldScope::formKey(const QString& field)
{
    return FormFieldConstants::instance().getFormKey(name(field));
}
