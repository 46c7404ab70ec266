/*
 * Loads the configuration resource compiled into the program and keeps the parsed object for the
 * life of the process.
 */
#include "app/models/config/built_in_config.h"

#include "framework/log.h"

#include <QtCore/QFile>

#include <boost/json/parse.hpp>
#include <boost/json/value.hpp>

namespace config {

namespace {

boost::json::object load()
{
    QFile file(QStringLiteral(":/config/default_config.json"));
    if (!file.open(QIODevice::ReadOnly)) {
        qCWarning(lcConfig) << "[CONFIG] cannot open the built-in configuration";
        return {};
    }
    const QByteArray bytes = file.readAll();
    boost::system::error_code ec;
    boost::json::value doc = boost::json::parse(std::string_view(bytes.constData(), size_t(bytes.size())), ec);
    if (ec || !doc.is_object()) {
        qCWarning(lcConfig) << "[CONFIG] the built-in configuration is not a JSON object";
        return {};
    }
    // as_object gives a reference into doc, so without the move the whole tree would be copied.
    return std::move(doc.as_object());
}

} // namespace

const boost::json::object& builtInConfigDocument()
{
    // Initialised once, on the first call, even with several threads; an empty result after a
    // failure is kept too.
    static const boost::json::object doc = load();
    return doc;
}

} // namespace config
