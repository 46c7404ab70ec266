/*
 * Reads a question with its list of answers from a map, and formats a label/value pair as text.
 */
#include "app/models/faq_info.h"

#include "app/base/json/json_read.h"

FaqInfo FaqInfo::fromMap(const jsonio::Object& map, jsonio::ReadStatus& status)
{
    jsonio::ObjectReader r(map, status);
    return {r.text("question"), r.strictTextList("answers")};
}

QString ItemDetails::toString() const
{
    return QStringLiteral("ItemDetails{option: ") + option + QStringLiteral(", value: ") + value + QLatin1Char('}');
}
