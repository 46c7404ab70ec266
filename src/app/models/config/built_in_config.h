// The built-in configuration resource, parsed once. Only the configuration's own .cpp files
// include this header: it brings in Boost.JSON.
#pragma once

#include <boost/json/object.hpp>

#include <string_view>

namespace config {

// The parsed resource (":/config/default_config.json"): the built-in fields by name and the two
// access templates. Read-only and shared; readers copy what they keep. Empty, with a warning,
// when the resource cannot be read.
const boost::json::object& builtInConfigDocument();

} // namespace config
