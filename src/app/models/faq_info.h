// One entry of the help screen's frequently asked questions, and a label/value pair of a
// details list.
#pragma once

#include "app/base/json/json_fwd.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

struct FaqInfo {
    QString question;    // empty when the map has none
    QStringList answers; // empty when the map has none

    static FaqInfo fromMap(const jsonio::Object& map, jsonio::ReadStatus& status);
};

struct ItemDetails {
    QString option; // the label
    QString value;
    // "ItemDetails{option: <option>, value: <value>}".
    QString toString() const;
    friend bool operator==(const ItemDetails&, const ItemDetails&) = default;
};
