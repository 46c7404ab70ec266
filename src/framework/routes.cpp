/*
 * Looks a path up in two passes over the entries in the order added, whole text first and then
 * segment by segment, so a literal path wins even over a pattern added earlier.
 */
#include "framework/routes.h"

#include "framework/log.h"

#include <QtCore/QUrl>

namespace fw {

void RouteTable::add(RouteEntry entry)
{
    for (const auto& existing : m_entries) {
        if (existing.path == entry.path) {
            qCWarning(lcFramework) << "RouteTable: duplicate path ignored:" << entry.path;
            return;
        }
    }
    m_entries.push_back(std::move(entry));
}

void RouteTable::setUnknownRoute(RouteEntry entry)
{
    m_unknown = std::move(entry);
}

std::optional<RouteTable::Match> RouteTable::match(const QString& path) const
{
    // The match points into m_entries, so a later add() can leave it dangling.
    for (const auto& entry : m_entries)
        if (entry.path == path)
            return Match{&entry, {}};

    const QStringList segments = path.split(QLatin1Char('/'));
    for (const auto& entry : m_entries) {
        if (!entry.path.contains(QLatin1Char(':')))
            continue;
        const QStringList pattern = entry.path.split(QLatin1Char('/'));
        if (pattern.size() != segments.size())
            continue;
        Match match{&entry, {}};
        bool ok = true;
        for (qsizetype i = 0; i < pattern.size() && ok; ++i) {
            if (pattern[i].startsWith(QLatin1Char(':'))) {
                // An empty segment fills no parameter: "/t/" splits into "", "t" and "", which
                // "/t/:slug" rejects.
                ok = !segments[i].isEmpty();
                // Decoding only after the split keeps an escaped slash inside its segment:
                // "/t/a%2Fb" gives slug "a/b".
                match.params.insert(pattern[i].mid(1), QUrl::fromPercentEncoding(segments[i].toUtf8()));
            } else {
                ok = pattern[i] == segments[i];
            }
        }
        if (ok)
            return match;
    }
    return std::nullopt;
}

} // namespace fw
