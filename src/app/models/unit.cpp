/*
 * Turns units and their sub-units into maps and back through described field lists, and builds the
 * usable unit list from the configuration's array. Listing sorts the caller's array in place and
 * then reads the available entries. The id lookup runs that listing afresh, while the name lookup
 * searches a list already built. Problems go to the caller's ReadStatus.
 */
#include "app/models/unit.h"

#include "app/base/json/json_fields.h"
#include "app/base/json/json_read.h"
#include "app/base/json/json_write.h"

#include <boost/describe/class.hpp>

using namespace jsonio;

// The names here serve both as members and as map keys, so reading and writing stay in step; a
// member left out would be neither read nor written.
BOOST_DESCRIBE_STRUCT(SubUnit, (), (id, key, name, showOrder, isAvailable))
BOOST_DESCRIBE_STRUCT(Unit, (), (id, key, name, showOrder, isAvailable, subUnits))

SubUnit SubUnit::fromMap(const Object& map, ReadStatus& status)
{
    return readRecordFields<StrictRules, SubUnit>(map, status);
}

Object SubUnit::toMap() const
{
    return writeFields(*this);
}

QString SubUnit::toString() const
{
    return DebugText("SubUnit")
        .add("id", id)
        .add("key", key)
        .add("name", name)
        .add("showOrder", showOrder)
        .add("isAvailable", isAvailable)
        .done();
}

Unit Unit::fromMap(const Object& map, ReadStatus& status)
{
    return readRecordFields<StrictRules, Unit>(map, status);
}

Object Unit::toMap() const
{
    return writeFields(*this);
}

QString Unit::toString() const
{
    return DebugText("Unit")
        .add("id", id)
        .add("key", key)
        .add("name", name)
        .add("showOrder", showOrder)
        .add("isAvailable", isAvailable)
        .add("subUnits", debugList(subUnits))
        .done();
}

void Unit::sortByShowOrder(Array& appUnits)
{
    auto showOrderOf = [](const Value& v) -> int64_t {
        // An entry without an integer showOrder sorts as 0.
        const Object* o = v.if_object();
        const Value* s = o ? find(*o, "showOrder") : nullptr;
        return (s && s->is_int64()) ? s->get_int64() : 0;
    };
    // Stable, so entries with equal order keep their place: orders 2, "1" and 1 sort as "1", 1, 2,
    // since the text counts as 0.
    std::stable_sort(appUnits.begin(), appUnits.end(),
                     [&](const Value& a, const Value& b) { return showOrderOf(a) < showOrderOf(b); });
}

std::vector<Unit> Unit::getListOfUnits(Array& appUnits, ReadStatus& status)
{
    sortByShowOrder(appUnits);
    std::vector<Unit> out;
    for (size_t i = 0; i < appUnits.size(); ++i) {
        // The index counts positions after the sort, so a failure names the sorted place.
        ReadStatus::Scope scope(status, "appUnits", i);
        const Object* entry = appUnits[i].if_object();
        if (!entry) {
            status.fail(QStringLiteral("expected a map"));
            return {};
        }
        ObjectReader r(*entry, status);
        // Checked before the other fields, so a malformed name in an unavailable unit is not read
        // at all.
        if (!r.strictBool("isAvailable", true))
            continue;
        Unit unit;
        // isAvailable keeps its default of true, and subUnits are filled by hand below so that
        // unavailable ones can be dropped.
        readFields<StrictRules>(r, unit, Except<&Unit::isAvailable, &Unit::subUnits>{});
        if (const Array* subs = r.optionalList("subUnits")) {
            for (size_t k = 0; k < subs->size(); ++k) {
                ReadStatus::Scope subScope(status, "subUnits", k);
                const Object* so = (*subs)[k].if_object();
                if (!so) {
                    status.fail(QStringLiteral("expected a map"));
                    return {};
                }
                if (!ObjectReader(*so, status).strictBool("isAvailable", true))
                    continue;
                unit.subUnits.push_back(SubUnit::fromMap(*so, status));
            }
        }
        // Covers the unit and its sub-units at once; a status that had already failed on entry
        // also ends here with an empty list.
        if (!status.ok())
            return {};
        std::stable_sort(unit.subUnits.begin(), unit.subUnits.end(),
                         [](const SubUnit& a, const SubUnit& b) { return a.showOrder < b.showOrder; });
        out.push_back(std::move(unit));
    }
    return out;
}

std::pair<Unit, SubUnit> Unit::findUnitAndSubUnit(Array& appUnits, const QString& subUnitId, ReadStatus& status)
{
    // A failed listing and an unknown id both give the blank pair; only status tells them apart.
    for (const Unit& unit : getListOfUnits(appUnits, status))
        for (const SubUnit& sub : unit.subUnits)
            if (sub.id == subUnitId)
                return {unit, sub};
    return {};
}

QString Unit::subUnitName(const std::vector<Unit>& units, const QString& subUnitId)
{
    for (const Unit& unit : units)
        for (const SubUnit& sub : unit.subUnits)
            if (sub.id == subUnitId)
                return sub.name;
    return {};
}
