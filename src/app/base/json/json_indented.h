// JSON text laid out for a person to read and edit: two spaces a level, one member or item a
// line, empty objects and arrays as "{}" and "[]". Values are written as toJsonText writes them
// (json_write.h): plain decimals, never an exponent.
#pragma once

#include <boost/json/fwd.hpp>

#include <QtCore/QString>

namespace jsonio {

QString toIndentedJsonText(const boost::json::value& v);

} // namespace jsonio
