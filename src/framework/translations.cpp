/*
 * Answers a key by trying the installed tables in turn. The tables sit in one vector and a hash
 * maps each language to a position in it, so install() and clear() must keep the two in step.
 * Lookups pass back pointers into the tables, null meaning not found; text() copies the result or
 * returns the key.
 */
#include "framework/translations.h"

#include <algorithm>

namespace fw {

void TextTable::insert(const QString& key, const QString& text)
{
    auto it = m_texts.find(key);
    // Returning early here keeps m_keys free of duplicates, which size() relies on.
    if (it != m_texts.end()) {
        *it = text;
        return;
    }
    m_texts.insert(key, text);
    m_keys.append(key);
}

const QString* TextTable::find(const QString& key) const
{
    auto it = m_texts.constFind(key);
    return it == m_texts.constEnd() ? nullptr : &it.value();
}

Locale Locale::fromName(const QString& name)
{
    const QString trimmed = name.trimmed();
    // An underscore wins over a hyphen: "en-US" is cut at 2 into "en" and "US", while "zh-Hant_TW"
    // gives "zh-Hant" and "TW".
    qsizetype cut = trimmed.indexOf(u'_');
    if (cut < 0)
        cut = trimmed.indexOf(u'-');
    if (cut < 0)
        return {trimmed, {}};
    return {trimmed.left(cut), trimmed.mid(cut + 1)};
}

Translations& Translations::instance()
{
    static Translations lookup;
    return lookup;
}

static QString languageOf(const QString& tableName)
{
    const qsizetype cut = tableName.indexOf(u'_');
    return cut < 0 ? tableName : tableName.left(cut);
}

void Translations::install(const LanguageSet& set)
{
    for (const auto& [name, table] : set) {
        auto it = std::find_if(m_tables.begin(), m_tables.end(), [&name = name](const auto& t) { return t.first == name; });
        qsizetype index;
        if (it != m_tables.end()) {
            it->second = table;
            index = it - m_tables.begin();
        } else {
            // Appending leaves earlier positions unchanged, so the indexes already in m_byLanguage
            // stay right.
            m_tables.emplace_back(name, table);
            index = qsizetype(m_tables.size()) - 1;
        }
        // The table installed last speaks for its language.
        m_byLanguage.insert(languageOf(name), index);
    }
}

const TextTable* Translations::table(const QString& name) const
{
    for (const auto& [tableName, table] : m_tables)
        if (tableName == name)
            return &table;
    return nullptr;
}

const QString* Translations::resolve(const QString& key) const
{
    // Without a current locale the fallback is not tried either.
    if (!m_locale)
        return nullptr;
    if (!m_locale->country.isEmpty())
        if (const TextTable* full = table(m_locale->name()))
            if (const QString* text = full->find(key))
                return text;
    // A regional table can stand in here: with locale en_US and only en_GB installed, "en" leads
    // to en_GB.
    if (auto it = m_byLanguage.constFind(m_locale->language); it != m_byLanguage.constEnd())
        if (const QString* text = m_tables[size_t(*it)].second.find(key))
            return text;
    if (m_fallback) {
        if (!m_fallback->country.isEmpty())
            if (const TextTable* full = table(m_fallback->name()))
                if (const QString* text = full->find(key))
                    return text;
        // The fallback goes by exact table name, so a lone en_US table does not answer for
        // fallback "en".
        if (const TextTable* lang = table(m_fallback->language))
            if (const QString* text = lang->find(key))
                return text;
    }
    return nullptr;
}

QString Translations::text(const QString& key) const
{
    const QString* found = resolve(key);
    return found ? *found : key;
}

void Translations::clear()
{
    m_tables.clear();
    m_byLanguage.clear();
    m_locale.reset();
    m_fallback.reset();
}

QString tr(const QString& key)
{
    return Translations::instance().text(key);
}

QString fillPlaceholders(QString text, const std::vector<std::pair<QString, QString>>& values)
{
    // Later entries also see text put in by earlier ones: with a = "{b}", then b = "x", "{a}" ends
    // as "x".
    for (const auto& [name, value] : values)
        text.replace(u'{' + name + u'}', value);
    return text;
}

} // namespace fw
