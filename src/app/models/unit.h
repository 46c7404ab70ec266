// Units of measure: a unit is a family (weight, volume), its sub-units are what a product
// uses; a product stores its sub-unit id as its unit code.
#pragma once

#include "app/base/json/json_fwd.h"

#include <QtCore/QString>

#include <cstdint>
#include <utility>
#include <vector>

struct SubUnit {
    QString id;
    QString key;
    QString name;
    int64_t showOrder = 0;
    bool isAvailable = true;

    static SubUnit fromMap(const jsonio::Object& map, jsonio::ReadStatus& status);
    jsonio::Object toMap() const;
    QString toString() const;
};

struct Unit {
    QString id;
    QString key;
    QString name;
    int64_t showOrder = 0;
    bool isAvailable = true;
    std::vector<SubUnit> subUnits;

    static Unit fromMap(const jsonio::Object& map, jsonio::ReadStatus& status);
    jsonio::Object toMap() const;
    QString toString() const;

    // The usable units of the configuration's "appUnits" list: that list is first sorted in
    // place by "showOrder"; unavailable units and sub-units are left out; sub-units ordered by
    // showOrder. A malformed entry fails the listing (status).
    static std::vector<Unit> getListOfUnits(jsonio::Array& appUnits, jsonio::ReadStatus& status);
    // That sort on its own: ascending "showOrder", stable; an entry without an integer one as 0.
    static void sortByShowOrder(jsonio::Array& appUnits);

    // The first listed sub-unit with exactly this id and its unit; blank ones when none.
    // The name of the sub-unit with exactly this id among `units`; empty when none has it.
    static QString subUnitName(const std::vector<Unit>& units, const QString& subUnitId);

    static std::pair<Unit, SubUnit> findUnitAndSubUnit(jsonio::Array& appUnits, const QString& subUnitId,
                                                       jsonio::ReadStatus& status);
};
