// Forward declarations for the headers of records, so that they name their JSON readers and
// writers without pulling Boost.JSON into every file that includes them.
#pragma once

#include <boost/json/fwd.hpp>

namespace jsonio {
class ReadStatus;
struct ReadError;
using Value = boost::json::value;
using Object = boost::json::object;
using Array = boost::json::array;
} // namespace jsonio
