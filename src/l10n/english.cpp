/*
 * Parses the bundled JSON text table once and hands copies of it to the text lookup under the
 * names "en_US" and "en". A table that cannot be opened or parsed becomes an empty one with a
 * logged warning, so the program goes on and shows keys in place of texts.
 */
#include "l10n/english.h"

#include "framework/log.h"

#include <QtCore/QFile>

#include <boost/json/parse.hpp>
#include <boost/json/value.hpp>

namespace l10n {

namespace {

fw::TextTable loadTable(const QString& path)
{
    fw::TextTable table;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        qCWarning(lcL10n) << "[L10N] cannot open" << path;
        return table;
    }
    const QByteArray bytes = file.readAll();
    boost::system::error_code ec;
    const boost::json::value doc = boost::json::parse(std::string_view(bytes.constData(), size_t(bytes.size())), ec);
    if (ec || !doc.is_object()) {
        qCWarning(lcL10n) << "[L10N] unreadable text table" << path;
        return table;
    }
    for (const auto& entry : doc.as_object()) {
        // A value that is not a string is skipped, so an odd entry costs its own key and not the
        // whole table.
        if (!entry.value().is_string())
            continue;
        const auto& text = entry.value().get_string();
        table.insert(QString::fromUtf8(entry.key().data(), qsizetype(entry.key().size())),
                     QString::fromUtf8(text.data(), qsizetype(text.size())));
    }
    return table;
}

} // namespace

const fw::TextTable& englishTable()
{
    // Loaded at the first call only; an empty table left by a failed read is therefore kept for
    // the rest of the run.
    static const fw::TextTable table = loadTable(QStringLiteral(":/l10n/en.json"));
    return table;
}

fw::LanguageSet English::keys()
{
    return {{QStringLiteral("en_US"), englishTable()}};
}

fw::LanguageSet SupportedLanguages::keys()
{
    fw::LanguageSet set = English::keys();
    set.emplace_back(QStringLiteral("en"), English::keys().front().second);
    return set;
}

void installTranslations()
{
    auto& lookup = fw::Translations::instance();
    lookup.setLocale(fw::Locale{QStringLiteral("en"), {}});
    lookup.setFallbackLocale(fw::Locale{QStringLiteral("en"), QStringLiteral("ar")});
    lookup.install(SupportedLanguages::keys());
}

void followSystemLocale(const QString& localeName)
{
    fw::Translations::instance().setLocale(fw::Locale::fromName(localeName));
}

} // namespace l10n
