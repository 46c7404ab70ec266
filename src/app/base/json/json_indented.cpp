/*
 * Builds the text by recursion: a container joins its children's texts, each made one level
 * deeper, and scalars end the recursion through toJsonText.
 */
#include "app/base/json/json_indented.h"

#include "app/base/json/json_write.h"

#include <QtCore/QStringList>

#include <boost/json.hpp>

namespace jsonio {

namespace {

// The result's first line has no padding, since the caller has already written the indent or key
// before it.
QString indentedAt(const boost::json::value& value, int depth)
{
    const QString pad(depth * 2, u' ');
    const QString inner((depth + 1) * 2, u' ');
    if (const auto* object = value.if_object()) {
        if (object->empty())
            return QStringLiteral("{}");
        QStringList parts;
        // The key is written as a JSON string value, so it gets the same quoting and escaping as
        // any text.
        for (const auto& kv : *object)
            parts << inner + QString::fromUtf8(toJsonText(boost::json::value(kv.key()))) + QStringLiteral(": ")
                    + indentedAt(kv.value(), depth + 1);
        return QStringLiteral("{\n") + parts.join(QStringLiteral(",\n")) + u'\n' + pad + u'}';
    }
    if (const auto* array = value.if_array()) {
        if (array->empty())
            return QStringLiteral("[]");
        QStringList parts;
        for (const auto& v : *array)
            parts << inner + indentedAt(v, depth + 1);
        return QStringLiteral("[\n") + parts.join(QStringLiteral(",\n")) + u'\n' + pad + u']';
    }
    return QString::fromUtf8(toJsonText(value));
}

} // namespace

QString toIndentedJsonText(const boost::json::value& v)
{
    return indentedAt(v, 0);
}

} // namespace jsonio
