// Text lookup by key.
//
// Every text a screen shows is looked up by a key ("textLogin") in language tables installed by
// name: a language code with an optional country ("en", "en_US"). The lookup holds a current and
// a fallback locale and resolves a key in this order:
//   1. no current locale: the key itself;
//   2. the table named "<language>_<country>" of the current locale, when it holds the key;
//   3. the table of the current language (tables are grouped by the part of their name before
//      "_"; where two names share a language, the one installed later stands);
//   4. the fallback locale's "<language>_<country>" table, then its "<language>" table;
//   5. the key itself.
// A missing key is not an error: the key comes back unchanged, and a caller that must know
// compares the result with the key. Texts are never changed by the lookup; markers in them
// ("{seconds}") are filled afterwards with fillPlaceholders().
//
// Tables are installed once at start and only read afterwards, on the UI thread; no locks.
#pragma once

#include <QtCore/QHash>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <optional>
#include <utility>
#include <vector>

namespace fw {

// One language's texts: key → text, remembering the order in which keys were added.
class TextTable {
public:
    // Adds or replaces the text of `key`; a replaced key keeps its first position.
    void insert(const QString& key, const QString& text);
    const QString* find(const QString& key) const;
    bool contains(const QString& key) const { return m_texts.contains(key); }
    QString value(const QString& key) const { return m_texts.value(key); }
    const QStringList& keys() const { return m_keys; }
    qsizetype size() const { return m_keys.size(); }
    // The same texts under the same keys, in the same order; at once for copies of one table.
    friend bool operator==(const TextTable&, const TextTable&) = default;

private:
    QHash<QString, QString> m_texts;
    QStringList m_keys;
};

// Tables by name ("en_US", "en"), in the order they were added.
using LanguageSet = std::vector<std::pair<QString, TextTable>>;

// A language code with an optional country code.
struct Locale {
    QString language;
    QString country;

    // "en_US", or "en" without a country.
    QString name() const { return country.isEmpty() ? language : language + u'_' + country; }
    // Reads "en_US", "en-US" or "en".
    static Locale fromName(const QString& name);
    friend bool operator==(const Locale&, const Locale&) = default;
};

// The process-wide text lookup.
class Translations {
public:
    static Translations& instance();

    // Adds the tables of `set`; a table whose name is already installed is replaced.
    void install(const LanguageSet& set);
    void setLocale(std::optional<Locale> locale) { m_locale = std::move(locale); }
    void setFallbackLocale(std::optional<Locale> locale) { m_fallback = std::move(locale); }
    const std::optional<Locale>& locale() const { return m_locale; }
    const std::optional<Locale>& fallbackLocale() const { return m_fallback; }

    // The text of `key` by the order above; the key itself when nothing holds it.
    QString text(const QString& key) const;
    // Whether some installed table answers `key` for the current settings.
    bool has(const QString& key) const { return resolve(key) != nullptr; }

    // Removes every table and both locales (tests start from a clean lookup).
    void clear();

private:
    const QString* resolve(const QString& key) const;
    const TextTable* table(const QString& name) const;

    std::vector<std::pair<QString, TextTable>> m_tables;
    QHash<QString, qsizetype> m_byLanguage; // language → index of the table that stands for it
    std::optional<Locale> m_locale;
    std::optional<Locale> m_fallback;
};

// Shorthand for Translations::instance().text(key).
QString tr(const QString& key);

// Replaces every "{name}" in `text` by its value, entry by entry in the given order. Markers
// without an entry stay as they are.
QString fillPlaceholders(QString text, const std::vector<std::pair<QString, QString>>& values);

} // namespace fw
