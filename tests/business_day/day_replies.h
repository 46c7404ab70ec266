// Reply bodies the business-day tests script on the fake back end.
#pragma once

#include <string>

namespace daytest {

// The back end's success envelope around `data` (JSON text).
inline std::string envelope(const std::string& data)
{
    return R"({"success":true,"data":)" + data + "}";
}

} // namespace daytest
