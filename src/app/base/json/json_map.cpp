#include "app/base/json/json_map.h"

#include <boost/json.hpp>

namespace jsonio {

namespace {
// Every empty map starts as this one; the first change gives a map its own (see get()).
const std::shared_ptr<Object>& sharedEmpty()
{
    static const std::shared_ptr<Object> empty = std::make_shared<Object>();
    return empty;
}
} // namespace

JsonMap::JsonMap() : m_map(sharedEmpty()) {}
JsonMap::JsonMap(const Object& map) : m_map(std::make_shared<Object>(map)) {}
JsonMap::JsonMap(Object&& map) : m_map(std::make_shared<Object>(std::move(map))) {}
JsonMap::JsonMap(const JsonMap& other) = default;
// The moved-from map is left empty (the shared empty map, copied on its first change).
JsonMap::JsonMap(JsonMap&& other) noexcept : m_map(std::exchange(other.m_map, sharedEmpty())) {}
JsonMap& JsonMap::operator=(const JsonMap& other) = default;
JsonMap& JsonMap::operator=(JsonMap&& other) noexcept
{
    std::swap(m_map, other.m_map);
    return *this;
}
JsonMap::~JsonMap() = default;
Object& JsonMap::get()
{
    // A change must not reach the copies that share this map.
    if (m_map.use_count() != 1)
        m_map = std::make_shared<Object>(*m_map);
    return *m_map;
}
bool JsonMap::empty() const
{
    return m_map->empty();
}
size_t JsonMap::size() const
{
    return m_map->size();
}
bool operator==(const JsonMap& a, const JsonMap& b)
{
    return a.m_map == b.m_map || *a.m_map == *b.m_map;
}

JsonList::JsonList() : m_list(std::make_unique<Array>()) {}
JsonList::JsonList(const Array& list) : m_list(std::make_unique<Array>(list)) {}
JsonList::JsonList(const JsonList& other) : m_list(std::make_unique<Array>(*other.m_list)) {}
JsonList::JsonList(JsonList&& other) noexcept : m_list(std::exchange(other.m_list, std::make_unique<Array>())) {}
JsonList& JsonList::operator=(const JsonList& other)
{
    if (this != &other)
        *m_list = *other.m_list;
    return *this;
}
JsonList& JsonList::operator=(JsonList&& other) noexcept
{
    std::swap(m_list, other.m_list);
    return *this;
}
JsonList::~JsonList() = default;
bool JsonList::empty() const
{
    return m_list->empty();
}
size_t JsonList::size() const
{
    return m_list->size();
}

} // namespace jsonio
