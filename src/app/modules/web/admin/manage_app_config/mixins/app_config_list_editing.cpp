/*
 * Reads and edits raw JSON entries whose fields may be missing or of the wrong type: the readers
 * fall back to a plain default instead of failing, and the writers store one fixed type per field.
 * Nothing is kept here between calls; the lists, the open-row map and the chosen tab all belong to
 * the caller. References and pointers handed out lead into the caller's list, so they must not be
 * used after that list is sorted, extended or shortened.
 */
#include "app/modules/web/admin/manage_app_config/mixins/app_config_list_editing.h"

#include "app/base/json/json_read.h"
#include "app/core/utils/app_utils.h"

#include <boost/json.hpp>

#include <algorithm>

namespace app_config_lists {

QString textOf(const jsonio::Object& entry, const char* key)
{
    const jsonio::Value* v = entry.if_contains(key);
    if (!v || v->is_null())
        return QString();
    if (const auto* s = v->if_string())
        return jsonio::toQString(*s);
    // A numeric id of 7 reads as "7", so entryById finds it by that text.
    if (v->is_number())
        return jsonio::textForm(*v);
    return QString();
}

void setText(jsonio::Object& entry, const char* key, const QString& text)
{
    entry[key] = jsonio::toJsonString(text);
}

int64_t wholeOf(const jsonio::Value* value)
{
    if (!value || value->is_null())
        return 0;
    if (value->is_int64())
        return value->get_int64();
    // A value above the signed range is held at the maximum; a plain conversion would turn it
    // negative and sort it first.
    if (value->is_uint64())
        return int64_t(std::min<uint64_t>(value->get_uint64(), uint64_t(INT64_MAX)));
    if (const auto* s = value->if_string())
        return jsonio::parseWholeNumber(jsonio::toQString(*s).trimmed()).value_or(0);
    // A floating-point number ends here too, so a stored 2.0 counts as 0.
    return 0;
}

int64_t wholeFromText(const QString& text)
{
    // " 12 " gives 12 and "-3" gives 0, while wholeOf keeps a negative number as stored.
    return std::max<int64_t>(0, jsonio::parseWholeNumber(text.trimmed()).value_or(0));
}

void sortByShowOrder(jsonio::Array& list)
{
    std::vector<jsonio::Value> entries(list.begin(), list.end());
    std::stable_sort(entries.begin(), entries.end(), [](const jsonio::Value& a, const jsonio::Value& b) {
        // An entry that is not an object or has no order sorts as 0. Orders 2, 0, none, 1 come out
        // as 0, none, 1, 2.
        const auto* x = a.if_object();
        const auto* y = b.if_object();
        return wholeOf(x ? x->if_contains("showOrder") : nullptr) < wholeOf(y ? y->if_contains("showOrder") : nullptr);
    });
    // The whole list is replaced, so pointers to its entries taken earlier are stale.
    list = jsonio::Array(entries.begin(), entries.end());
}

void renumber(jsonio::Array& list)
{
    int64_t order = 0;
    // A value that is not an object keeps its place but uses up no number.
    for (jsonio::Value& v : list)
        if (auto* entry = v.if_object())
            (*entry)["showOrder"] = order++;
}

bool availableOf(const jsonio::Object& entry)
{
    const jsonio::Value* v = entry.if_contains("isAvailable");
    // Only a stored boolean false means unavailable; a text "false" still counts as available.
    return !v || !v->is_bool() || v->get_bool();
}


jsonio::Object normalisedEntry(const jsonio::Value& stored)
{
    // Works on a copy. A stored value that is not an object turns into an entry of defaults, so a
    // caller that wants to reject one must test before calling.
    jsonio::Object entry = stored.is_object() ? stored.get_object() : jsonio::Object();
    for (const char* key : {"id", "key", "name"})
        setText(entry, key, textOf(entry, key));
    entry["showOrder"] = wholeOf(entry.if_contains("showOrder"));
    entry["isAvailable"] = availableOf(entry);
    return entry;
}

bool setEntryField(jsonio::Object& entry, const QString& field, const jsonio::Value& value)
{
    const std::string name = field.toStdString();
    // "id" is not among the accepted fields, so an edit cannot break the lookup by id. A value
    // that is not a text is stored as a blank one.
    if (field == QLatin1String("key") || field == QLatin1String("name") || field == QLatin1String("imageUrl"))
        entry[name] = value.is_string() ? value : jsonio::Value("");
    else if (field == QLatin1String("showOrder"))
        entry[name] = value.is_string() ? wholeFromText(jsonio::toQString(value.get_string())) : wholeOf(&value);
    else if (field == QLatin1String("isAvailable"))
        entry[name] = value.is_bool() && value.get_bool();
    else
        return false;
    return true;
}

jsonio::Object newEntry(int64_t showOrder)
{
    jsonio::Object entry;
    // The id is given at once because the editors find an entry by it.
    setText(entry, "id", AppUtils::newLocalTempKey());
    entry["key"] = "";
    entry["name"] = "";
    entry["showOrder"] = showOrder;
    entry["isAvailable"] = true;
    return entry;
}

jsonio::Array& childList(jsonio::Object& entry, const char* key)
{
    // The lookup adds a null when the key is missing, and that null, like any other value that is
    // not a list, is then replaced by an empty list.
    jsonio::Value& list = entry[key];
    if (!list.is_array())
        list = jsonio::Array();
    return list.as_array();
}

jsonio::Object* entryById(jsonio::Array& list, const QString& id)
{
    if (id.isEmpty())
        return nullptr;
    // With duplicate ids the first entry wins.
    for (jsonio::Value& v : list)
        if (auto* entry = v.if_object(); entry && textOf(*entry, "id") == id)
            return entry;
    return nullptr;
}

bool removeAndRenumber(jsonio::Array& list, int index, std::map<QString, bool>* open)
{
    if (index < 0 || index >= int(list.size()))
        return false;
    // The id has to be read before the entry is erased.
    if (const auto* entry = list[size_t(index)].if_object(); entry && open)
        open->erase(textOf(*entry, "id"));
    list.erase(list.begin() + index);
    renumber(list);
    return true;
}

bool isOpen(const std::map<QString, bool>& open, const QString& id)
{
    const auto it = open.find(id);
    return it != open.end() && it->second;
}

QStringList missingNamesAndKeys(const jsonio::Array& entries, const QString& noun, const char* subKey, const QString& subNoun)
{
    QStringList messages;
    for (size_t n = 0; n < entries.size(); ++n) {
        const auto* entry = entries[n].if_object();
        // Skipped values still count in the numbering, so "#3" is the third place in the list.
        if (!entry)
            continue;
        const QString name = textOf(*entry, "name");
        if (name.trimmed().isEmpty())
            messages << QStringLiteral("Main %1 #%2: Name is required").arg(noun).arg(n + 1);
        if (textOf(*entry, "key").trimmed().isEmpty())
            messages << QStringLiteral("Main %1 #%2: Key is required").arg(noun).arg(n + 1);
        const QString label = name.trimmed().isEmpty() ? QStringLiteral("%1 #%2").arg(noun).arg(n + 1) : name;
        const auto* subs = entry->if_contains(subKey);
        // Having no sub-entries is allowed.
        if (!subs || !subs->is_array())
            continue;
        const jsonio::Array& list = subs->get_array();
        for (size_t m = 0; m < list.size(); ++m) {
            const auto* sub = list[m].if_object();
            if (!sub)
                continue;
            // All four values go in with one call, so a name that itself contains "%3" is left as
            // typed.
            const QString at = QStringLiteral("Main %1 \"%2\" - %3 #%4").arg(noun, label, subNoun, QString::number(m + 1));
            if (textOf(*sub, "name").trimmed().isEmpty())
                messages << at + QStringLiteral(": Name is required");
            if (textOf(*sub, "key").trimmed().isEmpty())
                messages << at + QStringLiteral(": Key is required");
        }
    }
    return messages;
}

bool listChanged(const std::map<QString, jsonio::Array>& working, const std::map<QString, jsonio::Array>& loaded,
                 const QString& key)
{
    const auto now = working.find(key);
    const auto then = loaded.find(key);
    if (now == working.end())
        return false;
    // Compares content, so typing a value back to what it was makes the list unchanged again,
    // while a different order of entries counts as a change.
    return then == loaded.end() || now->second != then->second;
}

QStringList underTab(const QString& tab, const QStringList& messages)
{
    QStringList named;
    for (const QString& message : messages)
        named << tab + QStringLiteral(": ") + message;
    return named;
}

size_t tabPlace(const fw::Rx<int>& chosen, size_t count)
{
    // With three tabs a stored choice of 5 gives 2 and -1 gives 0. A count of 0 would put the
    // upper bound below the lower one, which clamp does not allow.
    return size_t(std::clamp(chosen.value(), 0, int(count) - 1));
}

bool chooseTab(fw::Rx<int>& chosen, int index, size_t count)
{
    if (index < 0 || index >= int(count) || index == chosen.value())
        return false;
    chosen.set(index);
    return true;
}

} // namespace app_config_lists
