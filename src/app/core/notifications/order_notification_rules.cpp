/*
 * Reads and rewrites the nested JSON of the rules through two walkers: one hands over each
 * section's object of events, the other builds on it to visit single records. Sorting and writing
 * work on a copy and return it, so the caller's rules stay as they were. selectionOf() and
 * withSelection() are counterparts: the first lifts the allocations out by type and event key, the
 * second writes such a selection back.
 */
#include "app/core/notifications/order_notification_rules.h"

#include "app/core/constants/shared_enums.h"

#include <boost/json.hpp>

#include <algorithm>
#include <cmath>

namespace notification_rules {

namespace {

// Absent and null values give an empty text; any other value that is not a string gives its JSON
// form, so the number 5 becomes "5" and true becomes "true".
QString ruleTextOf(const boost::json::value* value)
{
    if (!value)
        return {};
    if (value->is_string())
        return QString::fromUtf8(value->get_string().data(), qsizetype(value->get_string().size()));
    if (value->is_null())
        return {};
    return QString::fromStdString(boost::json::serialize(*value));
}

int64_t ruleShowOrderOf(const boost::json::value& record)
{
    const auto* object = record.if_object();
    const auto* value = object ? object->if_contains("showOrder") : nullptr;
    if (!value)
        return 0;
    if (value->is_int64())
        return value->get_int64();
    // Capped at INT64_MAX: a larger value would turn negative in the cast and sort first instead
    // of last.
    if (value->is_uint64())
        return int64_t(std::min<uint64_t>(value->get_uint64(), uint64_t(INT64_MAX)));
    // Cuts towards zero: 2.9 gives 2 and -2.9 gives -2. NaN and infinity have no integer value and
    // fall through to 0.
    if (value->is_double() && std::isfinite(value->get_double()))
        return int64_t(std::trunc(value->get_double()));
    return 0;
}

QStringList ruleAllocationOf(const boost::json::value& record)
{
    QStringList roles;
    const auto* object = record.if_object();
    const auto* list = object ? object->if_contains("allocation") : nullptr;
    if (!list || !list->is_array())
        return roles;
    // Items that are not text are kept in their JSON form, and a null item becomes an empty code,
    // so the list keeps its length.
    for (const auto& role : list->get_array())
        roles << ruleTextOf(&role);
    return roles;
}

// Calls `visit(type, events)` for every section's object of events, in stored order; a type or
// section that is no object is passed over.
template <class Object, class Visit>
void ruleForEachSection(Object& rules, Visit&& visit)
{
    // Object may be const or not, so the same walk serves readers and writers. A visitor may
    // replace the contents of the events it gets, but must not add or remove types or sections
    // during the loop.
    for (auto& type : rules) {
        auto* sections = type.value().if_object();
        if (!sections)
            continue;
        for (auto& section : *sections)
            if (auto* events = section.value().if_object())
                visit(type.key(), *events);
    }
}

// Calls `visit(type, event key, record)` for every event, in stored order.
template <class Object, class Visit>
void ruleForEachEvent(Object& rules, Visit&& visit)
{
    ruleForEachSection(rules, [&](boost::json::string_view type, auto& events) {
        for (auto& event : events)
            visit(QString::fromUtf8(type.data(), qsizetype(type.size())),
                  QString::fromUtf8(event.key().data(), qsizetype(event.key().size())), event.value());
    });
}

} // namespace

const std::vector<Role>& editableRoles()
{
    // Built on the first call and kept, so the returned reference stays valid for later callers.
    static const std::vector<Role> roles = [] {
        std::vector<Role> out;
        for (const auto& [code, label] : businessRoleLabels())
            out.push_back(Role{code, label});
        return out;
    }();
    return roles;
}

jsonio::Object sortedByShowOrder(const jsonio::Object& rules)
{
    jsonio::Object sorted = rules;
    ruleForEachSection(sorted, [](boost::json::string_view, boost::json::object& events) {
        std::vector<std::pair<std::string, boost::json::value>> items;
        for (const auto& event : events)
            items.emplace_back(std::string(event.key()), event.value());
        // Stable, so ties keep their stored order: show orders 3, none, 1, 0 come out as none, 0,
        // 1, 3.
        std::stable_sort(items.begin(), items.end(),
                         [](const auto& a, const auto& b) { return ruleShowOrderOf(a.second) < ruleShowOrderOf(b.second); });
        // A JSON object lists its keys in the order of insertion, so filling a new one from the
        // sorted items is what fixes the order.
        boost::json::object ordered;
        for (auto& [key, value] : items)
            ordered[key] = std::move(value);
        events = std::move(ordered);
    });
    return sorted;
}

std::vector<Event> eventsOfType(const jsonio::Object& rules, const QString& type)
{
    std::vector<Event> events;
    ruleForEachEvent(rules, [&](const QString& typeKey, const QString& key, const boost::json::value& record) {
        if (typeKey != type)
            return;
        const auto* object = record.if_object();
        // A record that is no object still yields an event, with its key and empty title,
        // description and allocation.
        events.push_back({key, ruleTextOf(object ? object->if_contains("title") : nullptr),
                          ruleTextOf(object ? object->if_contains("description") : nullptr), ruleAllocationOf(record)});
    });
    return events;
}

Selection selectionOf(const jsonio::Object& rules)
{
    Selection selection;
    ruleForEachEvent(rules, [&](const QString& type, const QString& key, const boost::json::value& record) {
        // If two sections of a type hold the same event key, the later section's allocation
        // replaces the earlier one.
        selection[type][key] = ruleAllocationOf(record);
    });
    return selection;
}

jsonio::Object withSelection(const jsonio::Object& rules, const Selection& selection)
{
    jsonio::Object written = rules;
    ruleForEachEvent(written, [&](const QString& type, const QString& key, boost::json::value& record) {
        auto* object = record.if_object();
        if (!object)
            return;
        boost::json::array roles;
        // value() gives an empty list for a type or key the selection lacks, so such an event is
        // written with an empty array and does not keep its old roles.
        for (const QString& role : selection.value(type).value(key))
            roles.emplace_back(role.toStdString());
        (*object)["allocation"] = std::move(roles);
    });
    return written;
}

} // namespace notification_rules
