// What the three list editors of the app-configuration editor share: reading and writing the
// fields of one JSON entry as the editors show them, and ordering entries by their show order.
#pragma once

#include "app/base/json/json_fwd.h"

#include <QtCore/QString>

#include <cstdint>


namespace app_config_lists {

// The text under `key`: a text as it is, a number in its decimal form, anything else empty.
QString textOf(const jsonio::Object& entry, const char* key);
void setText(jsonio::Object& entry, const char* key, const QString& text);
// A show order: an integer as it is, a text that spells one read as that, anything else 0.
int64_t wholeOf(const jsonio::Value* value);
// The typed text of an order cell: digits with blanks around them, else 0. A negative number
// gives 0 as well: the back end takes no negative order.
int64_t wholeFromText(const QString& text);
// Sorts the entries of `list` by their "showOrder", equal orders keeping their place.
void sortByShowOrder(jsonio::Array& list);
// The entries renumbered 0, 1, 2, … in their present order.
void renumber(jsonio::Array& list);
// The entry's "isAvailable": absent counts as available.
bool availableOf(const jsonio::Object& entry);

} // namespace app_config_lists
