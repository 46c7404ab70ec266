// The values a key-value box holds, and the lenient readers that turn a stored value of one
// kind into the kind a caller asks for. A value keeps the kind it was written with, so a boolean
// written as true reads back as a boolean, not as the text "true".
#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <cstdint>
#include <optional>
#include <variant>

namespace storage {

using BoxValue = std::variant<QString, bool, qint64, double, QStringList>;

enum class BoxValueKind : int { Text = 1, Bool = 2, Int = 3, Double = 4, TextList = 5 };

inline BoxValueKind kindOf(const BoxValue& value)
{
    return static_cast<BoxValueKind>(value.index() + 1);
}

// Lenient readers; none of them fails on a value of the wrong kind, they give nothing instead.
// text: itself; any other kind its text form (true, 12, 12.5, 12.0, [a, b]).
QString textForm(const BoxValue& value);
// A text list itself; a text holding a JSON array gives its text elements; anything else nothing.
std::optional<QStringList> readStringList(const BoxValue& value);
// An integer itself; a double truncated toward zero; a text parsed as a decimal integer.
std::optional<qint64> readInt(const BoxValue& value);
// A bool itself; an integer: 0 false, else true; a text: "true"/"false" in any case, else false
// only when it parses as the integer 0 (so "yes", "1" and "" are true). Doubles and lists: nothing.
std::optional<bool> readBool(const BoxValue& value);
// A double itself; an integer widened; a text parsed as a decimal number.
std::optional<double> readDouble(const BoxValue& value);

} // namespace storage
