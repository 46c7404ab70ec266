#include "app/base/json/json_write.h"

#include "app/base/json/json_read.h"

namespace jsonio {

boost::json::string str(const QString& s)
{
    return toJsonString(s);
}

QString toMapTimeStamp(const QDateTime& dt)
{
    return dt.toUTC().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz")) + QLatin1Char('Z');
}

boost::json::value timestampValue(const QDateTime& dt)
{
    if (!dt.isValid())
        return nullptr;
    return str(toMapTimeStamp(dt));
}

boost::json::value decimalValue(Decimal d)
{
    return boost::json::value(d.toDouble());
}

boost::json::array textList(const QStringList& list)
{
    boost::json::array out;
    out.reserve(static_cast<size_t>(list.size()));
    for (const QString& s : list)
        out.emplace_back(str(s));
    return out;
}

boost::json::array decimalList(const std::vector<Decimal>& list)
{
    boost::json::array out;
    out.reserve(list.size());
    for (Decimal d : list)
        out.emplace_back(d.toDouble());
    return out;
}

boost::json::array mapList(const std::vector<boost::json::object>& list)
{
    boost::json::array out;
    out.reserve(list.size());
    for (const auto& m : list)
        out.emplace_back(m);
    return out;
}

std::optional<boost::json::value> parseText(const QByteArray& text, QString* error)
{
    boost::system::error_code ec;
    boost::json::value v = boost::json::parse(boost::json::string_view(text.constData(), static_cast<size_t>(text.size())), ec);
    if (ec) {
        if (error)
            *error = QString::fromStdString(ec.message());
        return std::nullopt;
    }
    return v;
}

QByteArray toJsonText(const boost::json::value& v)
{
    return QByteArray::fromStdString(boost::json::serialize(v));
}

boost::json::value optionalTextValue(const std::optional<QString>& text)
{
    return text ? boost::json::value(str(*text)) : boost::json::value(nullptr);
}

boost::json::value optionalTimestampValue(const std::optional<QDateTime>& dt)
{
    return dt ? timestampValue(*dt) : boost::json::value(nullptr);
}

} // namespace jsonio
