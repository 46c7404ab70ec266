/*
 * Keeps one process-wide list of pending ports and checks required ports against it and the
 * registry. The start-up check and the absent-port report both look types up through the same
 * find, so a listed port passes the check and is later logged, not thrown.
 */
#include "framework/ports.h"
#include "framework/log.h"

#include <QtCore/QDebug>
#include <QtCore/QStringList>

#include <algorithm>
#include <set>

namespace fw {

namespace {

std::vector<PendingPort>& pendingList()
{
    // Built on first call, so a set() made during static initialisation finds a live list.
    static std::vector<PendingPort> list;
    return list;
}

} // namespace

void PendingPorts::set(std::vector<PendingPort> ports)
{
    pendingList() = std::move(ports);
}

const std::vector<PendingPort>& PendingPorts::all()
{
    return pendingList();
}

// The result points into the list, so a later set() invalidates it.
const PendingPort* PendingPorts::find(std::type_index type)
{
    for (const PendingPort& entry : pendingList())
        if (entry.port.type == type)
            return &entry;
    return nullptr;
}

std::vector<Port> missingPorts(const Registry& registry, const std::vector<Port>& required)
{
    std::vector<Port> missing;
    for (const Port& port : required) {
        if (registry.isRegistered(port.type) || PendingPorts::find(port.type))
            continue;
        // Ports compare by type alone: requiring A, B, A with only B registered yields just A.
        if (std::find(missing.begin(), missing.end(), port) == missing.end())
            missing.push_back(port);
    }
    return missing;
}

QString describeMissingPorts(const std::vector<Port>& missing)
{
    QStringList names;
    for (const Port& port : missing)
        names << port.name;
    return QStringLiteral("Nothing provides: %1").arg(names.join(QStringLiteral(", ")));
}

namespace detail {

void reportAbsentPort(const Port& port)
{
    // An unlisted type throws before it is recorded, so it throws on every call.
    const PendingPort* entry = PendingPorts::find(port.type);
    if (!entry)
        throw MissingService(port.name, QString());
    // Once per type: the same step runs on every start, sign-in and screen.
    static std::set<std::type_index> reported;
    if (reported.insert(port.type).second)
        qCInfo(lcFramework).noquote() << QStringLiteral("[ports] no %1 yet: it comes with %2").arg(port.name, entry->providedBy);
}

} // namespace detail

} // namespace fw
