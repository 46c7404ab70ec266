// The plain preferences store that older installations kept their settings in (QSettings).
// HiveService reads it once to move its values into the encrypted box, removing each key it
// has copied, so nothing stays behind in the clear.
#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QVariant>

#include <memory>

class QSettings;

namespace storage {

class LegacyPreferences {
public:
    virtual ~LegacyPreferences() = default;
    virtual QStringList keys() = 0;
    virtual QVariant value(const QString& key) = 0;
    virtual void remove(const QString& key) = 0;
    // Writes removals through; false when they did not reach the store.
    virtual bool sync() = 0;
};

class SettingsLegacyPreferences final : public LegacyPreferences {
public:
    // The application's default settings store.
    SettingsLegacyPreferences();
    // A settings file of the given format (tests, tools).
    SettingsLegacyPreferences(const QString& fileName, int format);
    ~SettingsLegacyPreferences() override;

    QStringList keys() override;
    QVariant value(const QString& key) override;
    void remove(const QString& key) override;
    bool sync() override;

private:
    std::unique_ptr<QSettings> m_settings;
};

} // namespace storage
