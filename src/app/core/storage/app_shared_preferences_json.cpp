/*
 * Turns record objects into JSON text and back, holding both directions to one depth limit so that
 * a text too deep to parse is refused before it is stored.
 */
#include "app/core/storage/app_shared_preferences_json.h"

#include "app/base/json/json_read.h"
#include "framework/log.h"

namespace prefs_json {

std::optional<boost::json::object> parseObject(const QString& text)
{
    // A missing preference arrives as "", so it ends here without reaching the parser.
    if (text.isEmpty())
        return std::nullopt;
    const QByteArray utf8 = text.toUtf8();
    boost::json::parse_options options;
    options.max_depth = jsonio::kMaxDepth;
    boost::system::error_code ec;
    boost::json::value value = boost::json::parse(std::string_view(utf8.constData(), size_t(utf8.size())), ec, {}, options);
    // Valid JSON of another kind, such as [1,2], is refused as well.
    if (ec || !value.is_object())
        return std::nullopt;
    return std::move(value.get_object());
}

QString serialize(const boost::json::object& object)
{
    return QString::fromStdString(boost::json::serialize(object));
}

std::optional<QString> serializeReadable(const boost::json::object& object)
{
    const boost::json::value whole(object);
    // A depth equal to the limit still passes.
    if (jsonio::depthOf(whole) > jsonio::kMaxDepth)
        return std::nullopt;
    // Qualified because argument-dependent lookup would also find boost::json::serialize and make
    // the call ambiguous.
    return prefs_json::serialize(object);
}

bool putObject(const QString& key, const boost::json::object& object)
{
    const std::optional<QString> text = serializeReadable(object);
    if (!text) {
        // The key names the kind of record only; the record itself stays out of the log.
        qCWarning(lcStorage) << "not stored: the record under" << key << "nests deeper than" << jsonio::kMaxDepth
                             << "levels and could not be read back";
        return false;
    }
    AppSharedPreferences::putString(key, *text);
    return true;
}

} // namespace prefs_json
