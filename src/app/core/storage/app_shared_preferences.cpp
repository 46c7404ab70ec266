/*
 * Gives HiveService's optional results plain types: each getter replaces an absent value with a
 * fixed or given default, and each write passes straight through.
 */
#include "app/core/storage/app_shared_preferences.h"

#include "app/core/storage/hive_service.h"

QString AppSharedPreferences::getString(const QString& key)
{
    // A key that was never stored and one stored as "" look the same to the caller.
    return HiveService::getString(key).value_or(QString());
}

qint64 AppSharedPreferences::getInt(const QString& key)
{
    return HiveService::getInt(key).value_or(0);
}

double AppSharedPreferences::getDouble(const QString& key)
{
    return HiveService::getDouble(key).value_or(0.0);
}

bool AppSharedPreferences::getBoolean(const QString& key, bool fallback)
{
    // The fallback applies only when no value comes back, so a stored false wins over a fallback
    // of true.
    return HiveService::getBool(key).value_or(fallback);
}

bool AppSharedPreferences::getBool(const QString& key, bool fallback)
{
    return getBoolean(key, fallback);
}

QStringList AppSharedPreferences::getListString(const QString& key)
{
    // Likewise, a stored empty list cannot be told from a missing one.
    return HiveService::getStringList(key).value_or(QStringList());
}

void AppSharedPreferences::putString(const QString& key, const QString& value)
{
    HiveService::putString(key, value);
}

void AppSharedPreferences::putInt(const QString& key, qint64 value)
{
    HiveService::putInt(key, value);
}

void AppSharedPreferences::putDouble(const QString& key, double value)
{
    HiveService::putDouble(key, value);
}

void AppSharedPreferences::putBool(const QString& key, bool value)
{
    HiveService::putBool(key, value);
}

void AppSharedPreferences::putListString(const QString& key, const QStringList& value)
{
    HiveService::putStringList(key, value);
}

void AppSharedPreferences::remove(const QString& key)
{
    HiveService::remove(key);
}
