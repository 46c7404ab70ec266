// The shipping address the back end keeps for `linkedWithId` whose text is `text`, read through
// `reader` (a second till signed in as someone who may read it); empty while there is none.
#pragma once

#include "e2e/second_till.h"

#include <QtCore/QString>

#include <boost/json.hpp>

#include <string_view>

namespace e2e {

inline boost::json::object savedShippingAddress(SecondTill& reader, const QString& linkedWithId, std::string_view text)
{
    const auto [status, reply] = reader.call("GET", QStringLiteral("shipping-addresses?linkedWithId=") + linkedWithId);
    if (status != 200)
        return {};
    for (const auto& a : reply.at("data").at("ShippingAddresses").as_array())
        if (a.at("address").is_string() && a.at("address").as_string() == text)
            return a.as_object();
    return {};
}

} // namespace e2e
