// AppSharedPreferences: the typed preferences over HiveService. Every getter has a default for a
// missing or unreadable value; records are stored as the JSON text of their map form and lists
// of records as lists of such texts (see app_shared_preferences_json.h for those accessors).
#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>

class AppSharedPreferences {
public:
    static QString getString(const QString& key); // "" when none
    static qint64 getInt(const QString& key);     // 0 when none
    static double getDouble(const QString& key);  // 0 when none
    static bool getBoolean(const QString& key, bool fallback);
    static bool getBool(const QString& key, bool fallback = false);
    static QStringList getListString(const QString& key); // empty when none
    static QStringList getStringList(const QString& key) { return getListString(key); }

    static void putString(const QString& key, const QString& value);
    static void putInt(const QString& key, qint64 value);
    static void putDouble(const QString& key, double value);
    static void putBool(const QString& key, bool value);
    static void putListString(const QString& key, const QStringList& value);
    static void remove(const QString& key);
};
