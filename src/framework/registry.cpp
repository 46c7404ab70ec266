/*
 * Keeps shared instances and builders in a map from type and tag to one slot per owner, owner 0
 * being app-wide. An OwnerScope sets m_owner while it lives: registrations that are not permanent
 * are filed under that owner, and lookups start there. A waiting builder runs in build() at the
 * first lookup, and start hooks run only once the entry is stored. The removal paths take
 * instances out of the map before closing them, so a close hook that calls back into the registry
 * meets a consistent map.
 */
#include "framework/registry.h"

#include "framework/log.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <exception>
#include <vector>

namespace fw {

// From async.h: the one handler for failures nobody else is left to hear.
void reportUnhandledError(const QString& tag, std::exception_ptr error);

namespace {
struct RegistryClosing {
    uint64_t order;
    std::shared_ptr<void> object; // keeps the instance alive while its hook runs
    // Not owned: it points into `object`, and is null for a type without hooks.
    Service* hooks;
};

// Newest first, so a controller closes before the services it was built on. A hook that throws
// is reported and the rest still close (their requests must still be cancelled).
std::vector<std::shared_ptr<void>> closeAllNewestFirst(std::vector<RegistryClosing> closing)
{
    std::sort(closing.begin(), closing.end(),
              [](const RegistryClosing& a, const RegistryClosing& b) { return a.order > b.order; });
    // Handed back rather than dropped one by one, so an instance closed early is still alive while
    // the later hooks run.
    std::vector<std::shared_ptr<void>> closed;
    closed.reserve(closing.size());
    for (auto& c : closing) {
        if (c.hooks) {
            try {
                c.hooks->close();
            } catch (...) {
                reportUnhandledError(QStringLiteral("registry.close"), std::current_exception());
            }
        }
        closed.push_back(std::move(c.object));
    }
    return closed;
}

// Guards against a parent chain that loops back on itself.
constexpr int kMaxScopeDepth = 64;
} // namespace

QString typeName(const std::type_info& type)
{
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    const QString name = status == 0 && demangled ? QString::fromLatin1(demangled) : QString::fromLatin1(type.name());
    // The demangled text is allocated with malloc, so it needs free; after a failed demangling the
    // pointer is null, which free accepts.
    std::free(demangled);
    return name;
}

namespace {
std::string missingServiceText(const QString& type, const QString& tag)
{
    QString text = QStringLiteral("nothing provides %1").arg(type);
    if (!tag.isEmpty())
        text += QStringLiteral(" (tag \"%1\")").arg(tag);
    return text.toStdString();
}
} // namespace

MissingService::MissingService(const QString& type, const QString& tag)
    : std::logic_error(missingServiceText(type, tag)),
      m_type(type)
{}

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

Registry::OwnerScope::OwnerScope(Registry& registry, OwnerId owner) : m_registry(registry), m_previous(registry.m_owner)
{
    registry.m_owner = owner;
}

Registry::OwnerScope::~OwnerScope()
{
    // Nested scopes have to end in reverse order of creation, or this would bring back an owner
    // whose scope is already over.
    m_registry.m_owner = m_previous;
}

bool Registry::isRegistered(std::type_index type, const QString& tag) const
{
    // The same search as find, so a registration held by an unrelated route also counts; a waiting
    // builder is not run.
    return locate(Key{type, tag}) != nullptr;
}

void Registry::setParentScope(OwnerId child, OwnerId parent)
{
    // Owner 0 is where each chain ends, so it takes no parent. Longer loops are not caught here;
    // the depth limit in locate stops them.
    if (child == 0 || child == parent)
        return;
    m_parents[child] = parent;
}

// With m_owner 7 and its parent 3, slots 7, 3 and 0 are tried in that order; if none is usable,
// the highest sequence among the other owners wins. `ownerOut` receives the slot's owner and is
// left untouched when nothing is found.
const Registry::Entry* Registry::locate(const Key& key, OwnerId* ownerOut) const
{
    auto it = m_entries.find(key);
    if (it == m_entries.end())
        return nullptr;
    const Slots& slots = it->second;
    auto usableAt = [&](OwnerId owner) -> const Entry* {
        auto found = slots.find(owner);
        return found != slots.end() && found->second.usable() ? &found->second : nullptr;
    };
    // The current scope, its parents, then app-wide.
    OwnerId owner = m_owner;
    for (int depth = 0; depth < kMaxScopeDepth; ++depth) {
        if (const Entry* entry = usableAt(owner)) {
            if (ownerOut)
                *ownerOut = owner;
            return entry;
        }
        if (owner == 0)
            break;
        auto parent = m_parents.find(owner);
        // An owner without a recorded parent leads straight to the app-wide slot.
        owner = parent != m_parents.end() ? parent->second : 0;
    }
    // Then the newest registration any route holds.
    const Entry* newest = nullptr;
    for (const auto& [slotOwner, entry] : slots) {
        if (entry.usable() && (!newest || entry.sequence > newest->sequence)) {
            newest = &entry;
            if (ownerOut)
                *ownerOut = slotOwner;
        }
    }
    return newest;
}

// Looks at exactly one slot, with no walk through parents. The pointer survives insertions of
// other entries, as std::map nodes do not move, but not the erasure of this one.
Registry::Entry* Registry::entryAt(const Key& key, OwnerId owner)
{
    auto it = m_entries.find(key);
    if (it == m_entries.end())
        return nullptr;
    auto found = it->second.find(owner);
    return found != it->second.end() ? &found->second : nullptr;
}

std::shared_ptr<void> Registry::insertInstance(const Key& key, std::shared_ptr<void> object, Service* hooks, bool permanent)
{
    if (!object)
        return nullptr;
    const OwnerId owner = permanent ? 0 : m_owner;
    // The first registration stays: the one in this scope, or an app-wide one.
    for (OwnerId existing : {owner, OwnerId(0)}) {
        // Only this scope and the app-wide one are checked, so a parent route's registration does
        // not prevent a separate instance here. A disposed builder is passed over and then
        // overwritten below.
        if (Entry* entry = entryAt(key, existing); entry && entry->usable() && !entry->disposed)
            return entry->object ? entry->object : build(key, existing);
    }
    Entry entry;
    entry.object = object;
    entry.hooks = hooks;
    entry.permanent = permanent;
    entry.order = ++m_nextOrder;
    entry.sequence = ++m_nextSequence;
    m_entries[key].insert_or_assign(owner, std::move(entry));
    // Runs after the entry is stored, so a start hook that looks up its own type finds this
    // instance.
    if (hooks)
        hooks->start();
    return object;
}

void Registry::insertBuilder(const Key& key, std::function<Built()> builder, bool rebuild)
{
    const OwnerId owner = m_owner;
    for (OwnerId existing : {owner, OwnerId(0)}) {
        if (Entry* entry = entryAt(key, existing); entry && entry->usable() && !entry->disposed)
            return;
    }
    Entry entry;
    entry.builder = std::move(builder);
    entry.rebuild = rebuild;
    // Only the registration is numbered here; `order` stays 0 until build() has an instance to
    // start.
    entry.sequence = ++m_nextSequence;
    m_entries[key].insert_or_assign(owner, std::move(entry));
}

std::shared_ptr<void> Registry::resolve(const Key& key)
{
    OwnerId owner = 0;
    const Entry* entry = locate(key, &owner);
    if (!entry)
        return nullptr;
    if (entry->object)
        return entry->object;
    // Built under the owner that holds the builder, which need not be the caller's scope.
    return build(key, owner);
}

std::shared_ptr<void> Registry::build(const Key& key, OwnerId owner)
{
    Entry* entry = entryAt(key, owner);
    if (!entry || !entry->builder)
        return entry ? entry->object : nullptr;
    // Reached when a builder, directly or through another type, looks up what it is building; null
    // ends the recursion.
    if (entry->building) {
        qCWarning(lcFramework) << "Registry: a lazy builder asked for its own type while building it";
        return nullptr;
    }
    entry->building = true;
    // A copy: the builder may replace or remove its own registration while it runs.
    const std::function<Built()> builder = entry->builder;
    Built built;
    try {
        // What the builder registers belongs where the builder was registered.
        OwnerScope scope(*this, owner);
        built = builder();
    } catch (...) {
        // Looked up afresh, since the builder may have removed its entry before throwing. With the
        // flag cleared and the builder kept, a later find can try again.
        if (Entry* again = entryAt(key, owner))
            again->building = false;
        reportUnhandledError(QStringLiteral("registry.build"), std::current_exception());
        return nullptr;
    }
    // The builder may have registered other types; look the entry up again.
    entry = entryAt(key, owner);
    // The registration was removed while its builder ran, so the new object is let go without
    // being started.
    if (!entry)
        return nullptr;
    entry->building = false;
    if (!built.object)
        return nullptr;
    entry->object = built.object;
    entry->hooks = built.hooks;
    entry->disposed = false;
    // Numbered after the builder returns, so what it built on the way has a lower number: a
    // service started as 4 and its controller as 5 close controller first.
    entry->order = ++m_nextOrder;
    if (built.hooks)
        built.hooks->start();
    return built.object;
}

bool Registry::removeKey(const Key& key, RemoveMode mode)
{
    OwnerId owner = 0;
    if (!locate(key, &owner))
        return false;
    // locate has just reported this owner, so the slot exists.
    Entry& entry = *entryAt(key, owner);
    if (entry.permanent && mode != RemoveMode::Force) {
        qCWarning(lcFramework) << "Registry: refusing to remove a permanent" << key.first.name() << key.second;
        return false;
    }
    RegistryClosing closing{entry.order, std::move(entry.object), entry.hooks};
    // The slot stays with only its builder: find can build again, while `disposed` lets a new
    // registration take its place.
    if (entry.rebuild && mode == RemoveMode::Normal) {
        entry.object.reset();
        entry.hooks = nullptr;
        entry.disposed = true;
    } else {
        auto slots = m_entries.find(key);
        slots->second.erase(owner);
        if (slots->second.empty())
            m_entries.erase(slots);
    }
    // A builder that never ran has nothing to close, yet its removal still counts as one.
    if (closing.object)
        closeAllNewestFirst({std::move(closing)});
    return true;
}

// Entries without hooks and builders still waiting are left out. The pointers are valid only while
// the instances live.
std::vector<Service*> Registry::servicesOwnedBy(OwnerId owner) const
{
    std::vector<std::pair<uint64_t, Service*>> found;
    for (const auto& [key, slots] : m_entries) {
        auto it = slots.find(owner);
        if (it != slots.end() && it->second.object && it->second.hooks)
            found.emplace_back(it->second.order, it->second.hooks);
    }
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<Service*> out;
    for (const auto& [order, service] : found)
        out.push_back(service);
    return out;
}

std::vector<std::shared_ptr<void>> Registry::disposeOwnedBy(OwnerId owner)
{
    // App-wide entries do not end with an owner; clear() closes them.
    if (owner == 0)
        return {};
    std::vector<RegistryClosing> closing;
    for (auto it = m_entries.begin(); it != m_entries.end();) {
        Slots& slots = it->second;
        auto found = slots.find(owner);
        if (found == slots.end()) {
            ++it;
            continue;
        }
        // Moved out before the erase, so the builder can be filed again under owner 0 below.
        Entry entry = std::move(found->second);
        slots.erase(found);
        if (entry.object)
            closing.push_back({entry.order, std::move(entry.object), entry.hooks});
        // A rebuildable builder outlives its route and answers app-wide from now on, unless an
        // app-wide registration is already there.
        if (entry.rebuild && entry.builder && !slots.count(0)) {
            entry.hooks = nullptr;
            entry.disposed = true;
            entry.building = false;
            slots.emplace(0, std::move(entry));
        }
        if (slots.empty())
            it = m_entries.erase(it);
        else
            ++it;
    }
    // Only this owner's own link goes. A child that still names it as parent passes through its
    // empty scope to the app-wide one.
    m_parents.erase(owner);
    return closeAllNewestFirst(std::move(closing));
}

void Registry::clear()
{
    std::vector<RegistryClosing> closing;
    for (auto& [key, slots] : m_entries)
        for (auto& [owner, entry] : slots)
            if (entry.object)
                closing.push_back({entry.order, std::move(entry.object), entry.hooks});
    // Emptied before the hooks run, so a close hook finds none of the old registrations. Waiting
    // builders are dropped without running.
    m_entries.clear();
    m_parents.clear();
    closeAllNewestFirst(std::move(closing));
}

} // namespace fw
