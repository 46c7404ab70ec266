// The "Product Units" section of the app-configuration editor: the measuring units, each with
// its own sub-units one level deep, edited on a working copy that a save writes back.
//
// Each unit and sub-unit is kept as its whole stored object, so the fields this editor does not
// show travel back unchanged. The list is written back, validated and sent only once it was
// changed; ids are unique among the units and among one unit's sub-units (a rename to an id in
// use is refused), since every reader finds a unit by its id.
#pragma once

#include "app/base/json/json_fwd.h"
#include "framework/rx.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <boost/json/array.hpp>

#include <map>

class ManageAppConfigHost;

class AppConfigUnitsMixin {
public:
    explicit AppConfigUnitsMixin(ManageAppConfigHost& host);

    // The working copy in display order: objects with "id", "key", "name", "showOrder",
    // "isAvailable" and "subUnits".
    jsonio::Array units;
    fw::Rx<bool> isUnitsLoading{false};
    std::map<QString, bool> expandedUnits;

    void loadAllUnitsData();
    void flushUnitsToConfig();
    QStringList validateUnits() const;
    void disposeUnitsEditor();

    void addUnit();
    void deleteUnit(int index);
    // `field`: "id" (trimmed; blank or in use is refused), "key", "name", "showOrder" (its text
    // read as a whole number) or "isAvailable".
    void updateUnitField(const QString& unitId, const QString& field, const jsonio::Value& value);
    void toggleUnitExpansion(const QString& unitId);
    bool isUnitExpanded(const QString& unitId) const;
    void addSubUnit(const QString& unitId);
    void deleteSubUnit(const QString& unitId, int index);
    void updateSubUnitField(const QString& unitId, const QString& subUnitId, const QString& field, const jsonio::Value& value);
    bool unitsChanged() const;

private:
    jsonio::Object* unitById(const QString& id);

    ManageAppConfigHost& m_host;
    jsonio::Array m_loaded;
};
