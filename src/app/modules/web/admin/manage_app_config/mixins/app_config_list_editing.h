// What the three list editors of the app-configuration editor share: reading and writing the
// fields of one JSON entry as the editors show them, ordering entries by their show order, and
// the entries and sub-entries of the units and categories lists.
#pragma once

#include "app/base/json/json_fwd.h"
#include "framework/rx.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <cstddef>
#include <cstdint>
#include <map>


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
// An entry of a units or categories list with its known fields in place ("id", "key", "name" as
// texts, "showOrder" a whole number, "isAvailable" a boolean) and every other field as stored.
jsonio::Object normalisedEntry(const jsonio::Value& stored);
// Sets one field of an entry as the panels send it; false for a field it does not take.
bool setEntryField(jsonio::Object& entry, const QString& field, const jsonio::Value& value);
// A new entry with a fresh id, blank key and name, `showOrder` and available.
jsonio::Object newEntry(int64_t showOrder);
// The list under `key` of an entry, made an empty list when it is not one.
jsonio::Array& childList(jsonio::Object& entry, const char* key);
// The entry of `list` whose "id" is `id`, or none (an empty id finds nothing).
jsonio::Object* entryById(jsonio::Array& list, const QString& id);
// Removes the entry at `index` and renumbers the rest, forgetting whether its row was open when
// `open` is given; false when there is no such entry.
bool removeAndRenumber(jsonio::Array& list, int index, std::map<QString, bool>* open = nullptr);
// What a two-level list (the units and their sub-units, the categories and theirs) lacks: every
// entry and sub-entry needs a name and a key. `noun` names an entry ("Unit"), `subNoun` a
// sub-entry, `subKey` the field of the sub-entries: "Main Unit #1: Name is required", and under
// an entry its name, or "Unit #1" while it has none: "Main Unit \"Kilo\" - Sub Unit #2: Key is
// required".
QStringList missingNamesAndKeys(const jsonio::Array& entries, const QString& noun, const char* subKey, const QString& subNoun);
// Whether the row of `id` is open in an editor's map of open rows (absent: closed).
bool isOpen(const std::map<QString, bool>& open, const QString& id);
// Whether the working copy of the list under `key` differs from the list as it was read: a list
// never opened is unchanged, one opened but not read counts as changed.
bool listChanged(const std::map<QString, jsonio::Array>& working, const std::map<QString, jsonio::Array>& loaded,
                 const QString& key);
// The check messages of one tab's list, each after the tab's name: "Units: Name is required".
QStringList underTab(const QString& tab, const QStringList& messages);
// The place of the chosen tab among `count` tabs: the stored choice held within the tabs, so a
// choice left from a longer list still shows one (`count` is never 0).
size_t tabPlace(const fw::Rx<int>& chosen, size_t count);
// Takes `index` as the chosen tab when it is one of `count` and not the chosen one already;
// false (and nothing changed) otherwise, so the editor redraws only on a real change.
bool chooseTab(fw::Rx<int>& chosen, int index, size_t count);

} // namespace app_config_lists
