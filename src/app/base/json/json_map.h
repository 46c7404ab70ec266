// JsonMap and JsonList: a JSON map or list that a record carries without looking inside (split
// bill settings, line-modification entries, records of other areas). They copy deeply, keep
// the key order, and keep Boost.JSON out of the records' headers.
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
    Object& get() { return *m_map; }
    bool empty() const;
    size_t size() const;
    friend bool operator==(const JsonMap& a, const JsonMap& b);

private:
    std::unique_ptr<Object> m_map;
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
