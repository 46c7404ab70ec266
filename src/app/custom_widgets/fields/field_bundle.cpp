/*
 * Gives each new bundle its own text model and a key numbered by one atomic counter, so the first
 * bundle is "field-1".
 */
#include "app/custom_widgets/fields/field_bundle.h"

#include "framework/form_field.h"

#include <atomic>

namespace kit {

namespace {
std::atomic<quint64> fieldBundleSerial{0};
}

FieldBundle::FieldBundle()
    : m_controller(std::make_unique<fw::FormField>()),
      m_refKey(QStringLiteral("field-%1").arg(++fieldBundleSerial))
{}

FieldBundle::~FieldBundle() = default;
FieldBundle::FieldBundle(FieldBundle&&) noexcept = default;
FieldBundle& FieldBundle::operator=(FieldBundle&&) noexcept = default;

QString FieldBundle::value() const
{
    // A moved-from bundle has lost its model and reads as empty text.
    return m_controller ? m_controller->text.value() : QString();
}

} // namespace kit
