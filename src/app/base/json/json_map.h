// JsonMap and JsonList: a JSON map or list that a record carries without looking inside (split
// bill settings, line-modification entries, records of other areas). They behave as values,
// keep the key order, and keep Boost.JSON out of the records' headers.
//
// A JsonMap shares its map with its copies until one of them is changed: records carry large
// configuration maps (side menus, notification settings) that are the same in thousands of
// records, and a deep copy of them per record made long lists slow to read and to copy. The
// non-const get() first takes a private copy when the map is shared; as with Qt's own shared
// containers, a reference from get() is not to be held across a copy of the same JsonMap.
#pragma once

#include "app/base/json/json_fwd.h"

#include <memory>

namespace jsonio {

class JsonMap {
public:
    JsonMap();
    JsonMap(const Object& map);
    JsonMap(Object&& map);
    JsonMap(const JsonMap& other);
    JsonMap(JsonMap&& other) noexcept;
    JsonMap& operator=(const JsonMap& other);
    JsonMap& operator=(JsonMap&& other) noexcept;
    ~JsonMap();

    const Object& get() const { return *m_map; }
    Object& get();
    bool empty() const;
    size_t size() const;
    // Whether the two share one map (a copy not changed since); for tests.
    bool sharesMapWith(const JsonMap& other) const { return m_map == other.m_map; }
    friend bool operator==(const JsonMap& a, const JsonMap& b);

private:
    std::shared_ptr<Object> m_map; // never null
};

class JsonList {
public:
    JsonList();
    JsonList(const Array& list);
    JsonList(const JsonList& other);
    JsonList(JsonList&& other) noexcept;
    JsonList& operator=(const JsonList& other);
    JsonList& operator=(JsonList&& other) noexcept;
    ~JsonList();

    const Array& get() const { return *m_list; }
    Array& get() { return *m_list; }
    bool empty() const;
    size_t size() const;

private:
    std::unique_ptr<Array> m_list;
};

} // namespace jsonio
