#include "app/core/storage/app_shared_preferences_json.h"

namespace prefs_json {

std::optional<boost::json::object> parseObject(const QString& text)
{
    if (text.isEmpty())
        return std::nullopt;
    const QByteArray utf8 = text.toUtf8();
    boost::system::error_code ec;
    boost::json::value value = boost::json::parse(std::string_view(utf8.constData(), size_t(utf8.size())), ec);
    if (ec || !value.is_object())
        return std::nullopt;
    return std::move(value.get_object());
}

QString serialize(const boost::json::object& object)
{
    return QString::fromStdString(boost::json::serialize(object));
}

} // namespace prefs_json
