#include "app/modules/web/admin/manage_app_config/mixins/app_config_list_editing.h"

#include "app/base/json/json_read.h"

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
    if (value->is_uint64())
        return int64_t(std::min<uint64_t>(value->get_uint64(), uint64_t(INT64_MAX)));
    if (const auto* s = value->if_string())
        return jsonio::parseWholeNumber(jsonio::toQString(*s).trimmed()).value_or(0);
    return 0;
}

int64_t wholeFromText(const QString& text)
{
    return std::max<int64_t>(0, jsonio::parseWholeNumber(text.trimmed()).value_or(0));
}

void sortByShowOrder(jsonio::Array& list)
{
    std::vector<jsonio::Value> entries(list.begin(), list.end());
    std::stable_sort(entries.begin(), entries.end(), [](const jsonio::Value& a, const jsonio::Value& b) {
        const auto* x = a.if_object();
        const auto* y = b.if_object();
        return wholeOf(x ? x->if_contains("showOrder") : nullptr) < wholeOf(y ? y->if_contains("showOrder") : nullptr);
    });
    list = jsonio::Array(entries.begin(), entries.end());
}

void renumber(jsonio::Array& list)
{
    int64_t order = 0;
    for (jsonio::Value& v : list)
        if (auto* entry = v.if_object())
            (*entry)["showOrder"] = order++;
}

bool availableOf(const jsonio::Object& entry)
{
    const jsonio::Value* v = entry.if_contains("isAvailable");
    return !v || !v->is_bool() || v->get_bool();
}

} // namespace app_config_lists
