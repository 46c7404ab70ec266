// Observable collections: RxList<T>, RxSet<T> and RxMap<K,V>.
//
// Each announces two ways, always after the change is made:
// - subscribe(fn): the whole collection, for workers and views that simply redraw;
// - onChange(fn): what happened to which element (inserted, removed, replaced at an index or
//   key, or Reset for a clear, a whole assignment or a refresh), for views that patch rows.
// Pointers in a change event are valid only during the call; copy what must be kept. They point
// at copies held by the announcing call, not into the collection, so a listener that changes
// the collection (an insert that grows it) leaves them valid for the listeners after it.
// A listener may also destroy the collection: the announcement then stops.
// Assigning or replacing with an equal value notifies nobody; refresh() re-announces a
// collection whose elements were edited in place.
#pragma once

#include "framework/rx.h"

#include <cstddef>
#include <map>
#include <set>
#include <unordered_map>
#include <utility>
#include <vector>

namespace fw {

// What happened to a collection.
enum class RxChangeKind {
    Inserted, // one element added
    Removed,  // one element taken out
    Replaced, // one element's value changed
    Reset,    // anything wider: cleared, assigned whole, refreshed, updated in place
};

// One change of an RxList, as its onChange listeners receive it.
template <typename T>
struct ListChange {
    RxChangeKind kind = RxChangeKind::Reset;
    size_t index = 0;            // position of the element (not for Reset)
    const T* value = nullptr;    // the inserted, removed or new element
    const T* previous = nullptr; // Replaced: the element before the change
};

// A list whose changes are announced element by element.
template <typename T>
class RxList {
public:
    using value_type = std::vector<T>;
    using Change = ListChange<T>;

    RxList() = default;
    explicit RxList(std::vector<T> items) : m_items(std::move(items)) {}
    RxList(const RxList&) = delete;
    RxList& operator=(const RxList&) = delete;

    const std::vector<T>& value() const { return m_items; }
    const std::vector<T>& operator()() const { return m_items; }
    size_t size() const { return m_items.size(); }
    bool empty() const { return m_items.empty(); }
    const T& at(size_t index) const { return m_items.at(index); }
    const T& operator[](size_t index) const { return m_items[index]; }
    auto begin() const { return m_items.begin(); }
    auto end() const { return m_items.end(); }

    // Whole assignment; an equal list notifies nobody.
    void set(std::vector<T> items)
    {
        if (detail::sameValue(m_items, items))
            return;
        m_items = std::move(items);
        announceReset();
    }
    RxList& operator=(std::vector<T> items)
    {
        set(std::move(items));
        return *this;
    }

    void clear()
    {
        if (m_items.empty())
            return;
        m_items.clear();
        announceReset();
    }

    void append(T item) { insert(m_items.size(), std::move(item)); }

    // Inserts before `index`; an index past the end appends.
    void insert(size_t index, T item)
    {
        index = std::min(index, m_items.size());
        m_items.insert(m_items.begin() + std::ptrdiff_t(index), item);
        m_changed.emit(Change{RxChangeKind::Inserted, index, &item, nullptr});
    }

    // Replaces the element at `index` unless it is equal. Returns false for a bad index.
    bool replace(size_t index, T item)
    {
        if (index >= m_items.size())
            return false;
        if (detail::sameValue(m_items[index], item))
            return true;
        T previous = std::exchange(m_items[index], item);
        m_changed.emit(Change{RxChangeKind::Replaced, index, &item, &previous});
        return true;
    }

    // Removes the element at `index`. Returns false for a bad index.
    bool removeAt(size_t index)
    {
        if (index >= m_items.size())
            return false;
        T removed = std::move(m_items[index]);
        m_items.erase(m_items.begin() + std::ptrdiff_t(index));
        m_changed.emit(Change{RxChangeKind::Removed, index, &removed, nullptr});
        return true;
    }

    // Removes every element for which `predicate` holds, one Removed event each, front first
    // (each event's index is valid for the list as it stands right after that removal).
    template <typename Predicate>
    size_t removeWhere(Predicate predicate)
    {
        size_t removed = 0;
        const auto alive = lifetime();
        for (size_t i = 0; i < m_items.size();) {
            if (predicate(std::as_const(m_items[i]))) {
                removeAt(i);
                ++removed;
                if (alive.expired())
                    return removed; // a listener destroyed the list
            } else {
                ++i;
            }
        }
        return removed;
    }

    // Changes the list in place and announces one Reset.
    template <typename F>
    void update(F&& change)
    {
        change(m_items);
        announceReset();
    }

    void refresh() { announceReset(); }

    [[nodiscard]] Subscription subscribe(std::function<void(const std::vector<T>&)> listener) const
    {
        return m_changed.connect([this, listener = std::move(listener)](const Change&) { listener(m_items); });
    }
    [[nodiscard]] Subscription onChange(std::function<void(const Change&)> listener) const
    {
        return m_changed.connect(std::move(listener));
    }
    std::weak_ptr<const void> lifetime() const { return m_changed.lifetime(); }

private:
    void announceReset() { m_changed.emit(Change{}); }

    std::vector<T> m_items;
    mutable Signal<const Change&> m_changed;
};

// One change of an RxSet.
template <typename T>
struct SetChange {
    RxChangeKind kind = RxChangeKind::Reset; // Inserted, Removed or Reset
    const T* value = nullptr;                // the inserted or removed element
};

// A sorted set (selected ids, expanded rows) whose changes are announced element by element.
template <typename T>
class RxSet {
public:
    using value_type = std::set<T>;
    using Change = SetChange<T>;

    RxSet() = default;
    explicit RxSet(std::set<T> items) : m_items(std::move(items)) {}
    RxSet(const RxSet&) = delete;
    RxSet& operator=(const RxSet&) = delete;

    const std::set<T>& value() const { return m_items; }
    const std::set<T>& operator()() const { return m_items; }
    size_t size() const { return m_items.size(); }
    bool empty() const { return m_items.empty(); }
    bool contains(const T& item) const { return m_items.count(item) != 0; }
    auto begin() const { return m_items.begin(); }
    auto end() const { return m_items.end(); }

    void set(std::set<T> items)
    {
        if (detail::sameValue(m_items, items))
            return;
        m_items = std::move(items);
        m_changed.emit(Change{});
    }
    RxSet& operator=(std::set<T> items)
    {
        set(std::move(items));
        return *this;
    }

    // Returns whether the element was new; an element already present notifies nobody.
    bool insert(T item)
    {
        auto [it, added] = m_items.insert(item);
        if (added)
            m_changed.emit(Change{RxChangeKind::Inserted, &item});
        return added;
    }

    // Returns whether the element was present.
    bool remove(const T& item)
    {
        auto node = m_items.extract(item);
        if (node.empty())
            return false;
        m_changed.emit(Change{RxChangeKind::Removed, &node.value()});
        return true;
    }

    void clear()
    {
        if (m_items.empty())
            return;
        m_items.clear();
        m_changed.emit(Change{});
    }

    void refresh() { m_changed.emit(Change{}); }

    [[nodiscard]] Subscription subscribe(std::function<void(const std::set<T>&)> listener) const
    {
        return m_changed.connect([this, listener = std::move(listener)](const Change&) { listener(m_items); });
    }
    [[nodiscard]] Subscription onChange(std::function<void(const Change&)> listener) const
    {
        return m_changed.connect(std::move(listener));
    }
    std::weak_ptr<const void> lifetime() const { return m_changed.lifetime(); }

private:
    std::set<T> m_items;
    mutable Signal<const Change&> m_changed;
};

// One change of an RxMap.
template <typename K, typename V>
struct MapChange {
    RxChangeKind kind = RxChangeKind::Reset;
    const K* key = nullptr;      // the key concerned (not for Reset)
    size_t index = 0;            // its position in insertion order
    const V* value = nullptr;    // the inserted, removed or new value
    const V* previous = nullptr; // Replaced: the value before the change
};

// A map that keeps its keys in insertion order (the order screens list its values in), with
// changes announced per key. Replacing the value of a present key keeps its position.
template <typename K, typename V>
class RxMap {
public:
    using Entries = std::vector<std::pair<K, V>>;
    using value_type = Entries;
    using Change = MapChange<K, V>;

    RxMap() = default;
    explicit RxMap(Entries entries) { assignEntries(std::move(entries)); }
    RxMap(const RxMap&) = delete;
    RxMap& operator=(const RxMap&) = delete;

    // The entries in insertion order.
    const Entries& value() const { return m_entries; }
    const Entries& operator()() const { return m_entries; }
    size_t size() const { return m_entries.size(); }
    bool empty() const { return m_entries.empty(); }
    bool contains(const K& key) const { return m_index.count(key) != 0; }
    auto begin() const { return m_entries.begin(); }
    auto end() const { return m_entries.end(); }

    // The value under `key`, or null.
    const V* find(const K& key) const
    {
        auto it = m_index.find(key);
        return it == m_index.end() ? nullptr : &m_entries[it->second].second;
    }
    std::vector<K> keys() const
    {
        std::vector<K> out;
        out.reserve(m_entries.size());
        for (const auto& e : m_entries)
            out.push_back(e.first);
        return out;
    }
    std::vector<V> values() const
    {
        std::vector<V> out;
        out.reserve(m_entries.size());
        for (const auto& e : m_entries)
            out.push_back(e.second);
        return out;
    }

    // Whole assignment. A key given twice keeps its first position and its last value. Equal
    // entries in the same order notify nobody.
    void set(Entries entries)
    {
        RxMap fresh;
        fresh.assignEntries(std::move(entries));
        if (detail::sameValue(m_entries, fresh.m_entries))
            return;
        m_entries = std::move(fresh.m_entries);
        m_index = std::move(fresh.m_index);
        m_changed.emit(Change{});
    }
    RxMap& operator=(Entries entries)
    {
        set(std::move(entries));
        return *this;
    }
    // Whole assignment as set(), handing back the entries it replaced (the given ones, merged as
    // set() merges them, when they equal the present ones and nobody was told), so the caller
    // decides where a large map's old values are let go instead of copying them first.
    [[nodiscard]] Entries exchange(Entries entries)
    {
        RxMap fresh;
        fresh.assignEntries(std::move(entries));
        if (detail::sameValue(m_entries, fresh.m_entries))
            return std::move(fresh.m_entries);
        Entries previous = std::exchange(m_entries, std::move(fresh.m_entries));
        m_index = std::move(fresh.m_index);
        m_changed.emit(Change{});
        return previous;
    }

    // Adds `key` at the end, or replaces its value in place; an equal value notifies nobody.
    void insert(const K& key, V value)
    {
        auto it = m_index.find(key);
        if (it == m_index.end()) {
            const size_t index = m_entries.size();
            const K keyCopy = key; // the event keeps it while listeners change the map
            m_entries.emplace_back(keyCopy, value);
            m_index.emplace(keyCopy, index);
            m_changed.emit(Change{RxChangeKind::Inserted, &keyCopy, index, &value, nullptr});
            return;
        }
        auto& entry = m_entries[it->second];
        if (detail::sameValue(entry.second, value))
            return;
        const K keyCopy = entry.first;
        V previous = std::exchange(entry.second, value);
        m_changed.emit(Change{RxChangeKind::Replaced, &keyCopy, it->second, &value, &previous});
    }

    // Returns whether the key was present.
    bool remove(const K& key)
    {
        auto it = m_index.find(key);
        if (it == m_index.end())
            return false;
        const size_t index = it->second;
        m_index.erase(it);
        std::pair<K, V> removed = std::move(m_entries[index]);
        m_entries.erase(m_entries.begin() + std::ptrdiff_t(index));
        for (auto& [k, position] : m_index)
            if (position > index)
                --position;
        m_changed.emit(Change{RxChangeKind::Removed, &removed.first, index, &removed.second, nullptr});
        return true;
    }

    void clear()
    {
        if (m_entries.empty())
            return;
        m_entries.clear();
        m_index.clear();
        m_changed.emit(Change{});
    }

    void refresh() { m_changed.emit(Change{}); }

    [[nodiscard]] Subscription subscribe(std::function<void(const Entries&)> listener) const
    {
        return m_changed.connect([this, listener = std::move(listener)](const Change&) { listener(m_entries); });
    }
    [[nodiscard]] Subscription onChange(std::function<void(const Change&)> listener) const
    {
        return m_changed.connect(std::move(listener));
    }
    std::weak_ptr<const void> lifetime() const { return m_changed.lifetime(); }

private:
    void assignEntries(Entries entries)
    {
        m_entries.clear();
        m_index.clear();
        for (auto& [key, value] : entries) {
            auto it = m_index.find(key);
            if (it != m_index.end()) {
                m_entries[it->second].second = std::move(value);
            } else {
                m_index.emplace(key, m_entries.size());
                m_entries.emplace_back(std::move(key), std::move(value));
            }
        }
    }

    Entries m_entries;
    // Hashed: a map of tens of thousands of text keys (a catalogue's quantity fields) is looked up
    // once per product on every catalogue pass.
    std::unordered_map<K, size_t> m_index;
    mutable Signal<const Change&> m_changed;
};

} // namespace fw
