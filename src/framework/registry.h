// Registry: the service registry, instances kept by type and an optional text tag.
//
//   put<T>(instance)      registers and runs the start hook at once. When T (with that tag) is
//                         already registered in the same scope, or app-wide, the first
//                         registration stays, its hook is not run again, and put returns the
//                         first instance (building a waiting lazy one). A builder left over after
//                         its instance was disposed does not count: a new put or lazyPut
//                         replaces it.
//   lazyPut<T>(builder)   registers a builder that runs at the first find. The builder runs in
//                         the scope of its registration, not the scope of whoever finds it first,
//                         so what it registers lives as long as it does. A builder that throws is
//                         reported to the unhandled-error handler, find gives null, and the next
//                         find tries again. With rebuildAfterDisposal the builder survives the
//                         instance: after a removal or the end of its route, the next find builds
//                         a fresh one.
//   find<T>(tag)          the instance, building a lazy one; null when nothing is registered.
//   require<T>(tag)       the same, but throws MissingService naming T when nothing provides it:
//                         for a port the program cannot do without, where null is a wiring fault.
//   provide<T>(make, options)  registers make() unless T (with that tag) is registered already;
//                         make is not called then, so nothing is built twice nor started twice.
//   isRegistered<T>(tag)  true for a live instance or a builder waiting to run.
//   remove<T>(tag, mode)  disposes the instance and runs its close hook. A permanent
//                         registration is only removed by Force, which also drops a builder.
//
// Register a derived instance under a base type with put<Base>(std::make_shared<Derived>()).
// Instances that derive from fw::Service get the start and close hooks.
//
// Scopes: a permanent registration, or one made outside any OwnerScope, is app-wide. One made
// while an OwnerScope is active belongs to that owner (a route or a pop-up): it lives in the
// owner's own scope, so two routes of one type each have their own controller, and
// disposeOwnedBy() closes it when the owner goes. Lookups made while an OwnerScope is active
// look in that owner's scope first, then in its parent scopes (a pop-up's parent is the route it
// was opened over), then app-wide; failing those, and outside any scope, the newest route-owned
// registration of the type answers. A close hook that throws is reported and the others still
// run. UI thread only.
#pragma once

#include "framework/service.h"

#include <QtCore/QString>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <vector>

namespace fw {

// A type's name as people read it ("ConnectivityService", "l10n::DefaultBusinessType"), for
// messages about wiring.
QString typeName(const std::type_info& type);
template <typename T>
QString typeName()
{
    return typeName(typeid(T));
}

// Thrown when a port nothing provides is required: a fault in the program's wiring, which no
// caller is expected to recover from.
class MissingService : public std::logic_error {
public:
    MissingService(const QString& type, const QString& tag);
    const QString& type() const { return m_type; }

private:
    QString m_type;
};

class Registry {
public:
    using OwnerId = uint64_t;

    struct PutOptions {
        QString tag;
        bool permanent = false;
    };
    struct LazyOptions {
        QString tag;
        bool rebuildAfterDisposal = false;
    };
    enum class RemoveMode { Normal, Force };

    Registry() = default;
    ~Registry(); // closes what is still registered
    Registry(const Registry&) = delete;
    Registry& operator=(const Registry&) = delete;

    // The process-wide registry.
    static Registry& instance();

    // The one-argument forms are overloads rather than default arguments: clang cannot use a
    // nested struct's member initializers in a default argument inside the enclosing class.
    template <typename T>
    std::shared_ptr<T> put(std::shared_ptr<T> object)
    {
        return put<T>(std::move(object), PutOptions{});
    }

    template <typename T>
    std::shared_ptr<T> put(std::shared_ptr<T> object, PutOptions options)
    {
        Service* hooks = hooksOf(object.get());
        return std::static_pointer_cast<T>(
            insertInstance(keyOf<T>(options.tag), std::shared_ptr<void>(std::move(object)), hooks, options.permanent));
    }

    template <typename T>
    void lazyPut(std::function<std::shared_ptr<T>()> builder)
    {
        lazyPut<T>(std::move(builder), LazyOptions{});
    }

    template <typename T>
    void lazyPut(std::function<std::shared_ptr<T>()> builder, LazyOptions options)
    {
        insertBuilder(
            keyOf<T>(options.tag),
            [builder = std::move(builder)]() -> Built {
                std::shared_ptr<T> object = builder();
                Service* hooks = hooksOf(object.get());
                return {std::shared_ptr<void>(std::move(object)), hooks};
            },
            options.rebuildAfterDisposal);
    }

    template <typename T>
    std::shared_ptr<T> find(const QString& tag = {})
    {
        return std::static_pointer_cast<T>(resolve(keyOf<T>(tag)));
    }

    template <typename T>
    std::shared_ptr<T> require(const QString& tag = {})
    {
        std::shared_ptr<T> found = find<T>(tag);
        if (!found)
            throw MissingService(typeName<T>(), tag);
        return found;
    }

    template <typename T>
    std::shared_ptr<T> provide(const std::function<std::shared_ptr<T>()>& make, PutOptions options)
    {
        if (isRegistered<T>(options.tag))
            return find<T>(options.tag);
        return put<T>(make(), std::move(options));
    }

    template <typename T>
    bool isRegistered(const QString& tag = {}) const
    {
        return locate(keyOf<T>(tag)) != nullptr;
    }
    // The same for a type known by its index (a port in a list of ports).
    bool isRegistered(std::type_index type, const QString& tag = {}) const;

    // Returns whether anything was removed (false for an absent type or a refused permanent one).
    template <typename T>
    bool remove(const QString& tag = {}, RemoveMode mode = RemoveMode::Normal)
    {
        return removeKey(keyOf<T>(tag), mode);
    }

    // While alive, registrations that are not permanent belong to `owner`, and lookups start in
    // its scope. Scopes nest; owner 0 is the app-wide scope.
    class OwnerScope {
    public:
        OwnerScope(Registry& registry, OwnerId owner);
        ~OwnerScope();
        OwnerScope(const OwnerScope&) = delete;
        OwnerScope& operator=(const OwnerScope&) = delete;

    private:
        Registry& m_registry;
        OwnerId m_previous;
    };

    // Lookups from `child`'s scope that find nothing there continue in `parent`'s scope.
    void setParentScope(OwnerId child, OwnerId parent);
    // The live services `owner` holds, oldest first.
    std::vector<Service*> servicesOwnedBy(OwnerId owner) const;

    // Closes everything `owner` holds, newest first, and returns the closed instances so the
    // caller can keep them alive while views that use them are still being torn down.
    // Rebuildable builders stay registered (app-wide from then on).
    std::vector<std::shared_ptr<void>> disposeOwnedBy(OwnerId owner);
    // Closes and forgets everything, permanent registrations included.
    void clear();

private:
    using Key = std::pair<std::type_index, QString>;
    struct Built {
        std::shared_ptr<void> object;
        Service* hooks = nullptr;
    };
    struct Entry {
        std::shared_ptr<void> object;
        Service* hooks = nullptr;
        std::function<Built()> builder;
        bool permanent = false;
        bool rebuild = false;
        bool building = false;
        bool disposed = false; // only a rebuildable builder is left; a new registration replaces it
        uint64_t order = 0;    // when the instance started: close order
        uint64_t sequence = 0; // when it was registered: the newest answers unscoped lookups
        bool usable() const { return object || builder; }
    };
    // One type and tag: its registrations by owner (0 = app-wide).
    using Slots = std::map<OwnerId, Entry>;

    template <typename T>
    static Key keyOf(const QString& tag)
    {
        return {std::type_index(typeid(T)), tag};
    }
    template <typename T>
    static Service* hooksOf(T* object)
    {
        if constexpr (std::is_base_of_v<Service, T>)
            return object;
        else if constexpr (std::is_polymorphic_v<T>)
            return dynamic_cast<Service*>(object);
        else
            return nullptr;
    }

    const Entry* locate(const Key& key, OwnerId* owner = nullptr) const;
    Entry* entryAt(const Key& key, OwnerId owner);
    std::shared_ptr<void> insertInstance(const Key& key, std::shared_ptr<void> object, Service* hooks, bool permanent);
    void insertBuilder(const Key& key, std::function<Built()> builder, bool rebuild);
    std::shared_ptr<void> resolve(const Key& key);
    std::shared_ptr<void> build(const Key& key, OwnerId owner);
    bool removeKey(const Key& key, RemoveMode mode);

    std::map<Key, Slots> m_entries;
    std::map<OwnerId, OwnerId> m_parents;
    OwnerId m_owner = 0;
    uint64_t m_nextOrder = 0;
    uint64_t m_nextSequence = 0;
};

} // namespace fw
