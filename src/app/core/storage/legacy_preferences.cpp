/*
 * Passes each call of the preferences interface to one QSettings object owned by the instance.
 */
#include "app/core/storage/legacy_preferences.h"

#include <QtCore/QSettings>

namespace storage {

SettingsLegacyPreferences::SettingsLegacyPreferences() : m_settings(std::make_unique<QSettings>()) {}

// The format arrives as an int and is cast unchecked, so the caller must pass a QSettings::Format
// value.
SettingsLegacyPreferences::SettingsLegacyPreferences(const QString& fileName, int format)
    : m_settings(std::make_unique<QSettings>(fileName, QSettings::Format(format)))
{}

SettingsLegacyPreferences::~SettingsLegacyPreferences() = default;

QStringList SettingsLegacyPreferences::keys()
{
    return m_settings->allKeys();
}

QVariant SettingsLegacyPreferences::value(const QString& key)
{
    return m_settings->value(key);
}

void SettingsLegacyPreferences::remove(const QString& key)
{
    m_settings->remove(key);
}

bool SettingsLegacyPreferences::sync()
{
    // The status is asked after the sync, so a write that fails here shows in the result.
    m_settings->sync();
    return m_settings->status() == QSettings::NoError;
}

} // namespace storage
