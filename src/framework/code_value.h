// What a code of the data (a status word, a kind) stands for in the program, read from a table
// of code and value instead of a ladder of comparisons; a code the table does not hold stands
// for the fallback. The caller brings the code to the table's form first (trimmed, lower case)
// where the data may vary.
#pragma once

#include <QtCore/QString>

#include <initializer_list>

namespace fw {

template <typename Value>
struct CodeValue {
    const char* code;
    Value value;
};

template <typename Value>
Value codeValue(const QString& code, std::initializer_list<CodeValue<Value>> values, Value fallback)
{
    for (const CodeValue<Value>& v : values)
        if (code == QLatin1String(v.code))
            return v.value;
    return fallback;
}

} // namespace fw
