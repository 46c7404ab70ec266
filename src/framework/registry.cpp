#include "framework/registry.h"

#include <QtCore/QDebug>

#include <algorithm>
#include <vector>

namespace fw {

namespace {
struct Closing {
    uint64_t order;
    std::shared_ptr<void> object; // keeps the instance alive while its hook runs
    Service* hooks;
};

// Newest first, so a controller closes before the services it was built on.
void closeAll(std::vector<Closing> closing)
{
    std::sort(closing.begin(), closing.end(), [](const Closing& a, const Closing& b) { return a.order > b.order; });
    for (auto& c : closing)
        if (c.hooks)
            c.hooks->close();
}
} // namespace

Registry& Registry::instance()
{
    // Never destroyed: permanent services live until the process ends and their close hooks
    // must not run after the application object is gone.
    static auto* registry = new Registry;
    return *registry;
}

Registry::~Registry()
{
    clear();
}

bool Registry::has(const Key& key) const
{
    auto it = m_entries.find(key);
    return it != m_entries.end() && (it->second.object || it->second.builder);
}

void Registry::insertInstance(const Key& key, std::shared_ptr<void> object, Service* hooks, bool permanent)
{
    if (!object)
        return;
    auto it = m_entries.find(key);
    if (it != m_entries.end() && !it->second.disposed)
        return;
    Entry entry;
    entry.object = std::move(object);
    entry.hooks = hooks;
    entry.permanent = permanent;
    entry.owner = permanent ? 0 : m_owner;
    entry.order = ++m_nextOrder;
    m_entries.insert_or_assign(key, std::move(entry));
    if (hooks)
        hooks->start();
}

void Registry::insertBuilder(const Key& key, std::function<Built()> builder, bool rebuild)
{
    auto it = m_entries.find(key);
    if (it != m_entries.end() && !it->second.disposed)
        return;
    Entry entry;
    entry.builder = std::move(builder);
    entry.rebuild = rebuild;
    entry.owner = m_owner;
    m_entries.insert_or_assign(key, std::move(entry));
}

std::shared_ptr<void> Registry::resolve(const Key& key)
{
    auto it = m_entries.find(key);
    if (it == m_entries.end())
        return nullptr;
    if (it->second.object || !it->second.builder)
        return it->second.object;
    if (it->second.building) {
        qWarning() << "Registry: a lazy builder asked for its own type while building it";
        return nullptr;
    }
    it->second.building = true;
    Built built = it->second.builder();
    // The builder may have registered other types; look the entry up again.
    it = m_entries.find(key);
    if (it == m_entries.end())
        return nullptr;
    Entry& entry = it->second;
    entry.building = false;
    if (!built.object)
        return nullptr;
    entry.object = built.object;
    entry.hooks = built.hooks;
    entry.disposed = false;
    entry.order = ++m_nextOrder;
    if (built.hooks)
        built.hooks->start();
    return built.object;
}

bool Registry::removeKey(const Key& key, RemoveMode mode)
{
    auto it = m_entries.find(key);
    if (it == m_entries.end() || (!it->second.object && !it->second.builder))
        return false;
    Entry& entry = it->second;
    if (entry.permanent && mode != RemoveMode::Force) {
        qWarning() << "Registry: refusing to remove a permanent" << key.first.name() << key.second;
        return false;
    }
    Closing closing{entry.order, std::move(entry.object), entry.hooks};
    if (entry.rebuild && mode == RemoveMode::Normal) {
        entry.object.reset();
        entry.hooks = nullptr;
        entry.disposed = true;
        entry.owner = 0;
    } else {
        m_entries.erase(it);
    }
    if (closing.object)
        closeAll({std::move(closing)});
    return true;
}

void Registry::disposeOwnedBy(OwnerId owner)
{
    if (owner == 0)
        return;
    std::vector<Closing> closing;
    for (auto it = m_entries.begin(); it != m_entries.end();) {
        Entry& entry = it->second;
        if (entry.owner != owner || entry.permanent) {
            ++it;
            continue;
        }
        if (entry.object)
            closing.push_back({entry.order, std::move(entry.object), entry.hooks});
        if (entry.rebuild) {
            entry.object.reset();
            entry.hooks = nullptr;
            entry.disposed = true;
            entry.owner = 0;
            ++it;
        } else {
            it = m_entries.erase(it);
        }
    }
    closeAll(std::move(closing));
}

void Registry::clear()
{
    std::vector<Closing> closing;
    for (auto& [key, entry] : m_entries)
        if (entry.object)
            closing.push_back({entry.order, std::move(entry.object), entry.hooks});
    m_entries.clear();
    closeAll(std::move(closing));
}

} // namespace fw
