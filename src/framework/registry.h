// Registry: the service registry, instances kept by type and an optional text tag.
//
//   put<T>(instance)      registers and runs the start hook at once. When T (with that tag) is
//                         already registered, the first registration stays, its hook is not
//                         run again, and put returns the first instance (building a waiting
//                         lazy one). A builder left over after its instance was disposed does
//                         not count: a new put or lazyPut replaces it.
//   lazyPut<T>(builder)   registers a builder that runs at the first find. With
//                         rebuildAfterDisposal the builder survives the instance: after a
//                         removal or the end of its route, the next find builds a fresh one.
//   find<T>(tag)          the instance, building a lazy one; null when nothing is registered.
//   isRegistered<T>(tag)  true for a live instance or a builder waiting to run.
//   remove<T>(tag, mode)  disposes the instance and runs its close hook. A permanent
//                         registration is only removed by Force, which also drops a builder.
//
// Register a derived instance under a base type with put<Base>(std::make_shared<Derived>()).
// Instances that derive from fw::Service get the start and close hooks.
//
// Lifetimes: a permanent registration lives until forced out. Anything else registered while
// an OwnerScope is active belongs to that owner (a route or a pop-up) and is closed by
// disposeOwnedBy() when the owner goes. UI thread only.
#pragma once

#include "framework/service.h"

#include <QtCore/QString>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <typeindex>
#include <utility>

namespace fw {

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
        insertInstance(keyOf<T>(options.tag), std::shared_ptr<void>(std::move(object)), hooks, options.permanent);
        return find<T>(options.tag);
    }

    template <typename T>
    void lazyPut(std::function<std::shared_ptr<T>()> builder)
    {
        lazyPut<T>(std::move(builder), LazyOptions{});
    }

    template <typename T>
    void lazyPut(std::function<std::shared_ptr<T>()> builder, LazyOptions options)
    {
        insertBuilder(keyOf<T>(options.tag),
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
    bool isRegistered(const QString& tag = {}) const
    {
        return has(keyOf<T>(tag));
    }

    // Returns whether anything was removed (false for an absent type or a refused permanent one).
    template <typename T>
    bool remove(const QString& tag = {}, RemoveMode mode = RemoveMode::Normal)
    {
        return removeKey(keyOf<T>(tag), mode);
    }

    // While alive, registrations that are not permanent belong to `owner`. Scopes nest.
    class OwnerScope {
    public:
        OwnerScope(Registry& registry, OwnerId owner) : m_registry(registry), m_previous(registry.m_owner)
        {
            registry.m_owner = owner;
        }
        ~OwnerScope() { m_registry.m_owner = m_previous; }
        OwnerScope(const OwnerScope&) = delete;
        OwnerScope& operator=(const OwnerScope&) = delete;

    private:
        Registry& m_registry;
        OwnerId m_previous;
    };

    // Closes everything `owner` holds, newest first. Rebuildable builders stay registered.
    void disposeOwnedBy(OwnerId owner);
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
        OwnerId owner = 0;
        uint64_t order = 0;
    };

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

    bool has(const Key& key) const;
    void insertInstance(const Key& key, std::shared_ptr<void> object, Service* hooks, bool permanent);
    void insertBuilder(const Key& key, std::function<Built()> builder, bool rebuild);
    std::shared_ptr<void> resolve(const Key& key);
    bool removeKey(const Key& key, RemoveMode mode);

    std::map<Key, Entry> m_entries;
    OwnerId m_owner = 0;
    uint64_t m_nextOrder = 0;
};

} // namespace fw
