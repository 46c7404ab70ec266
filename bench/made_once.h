// A benchmark's records of one size, made the first time they are asked for and kept for the run,
// so each size's data is made once however often its benchmarks run.
#pragma once

#include <map>

namespace benchfixture {

// The records `make(size)` gives, made once per size for each `Make`.
template <typename T, typename Size, typename Make>
const T& madeOnce(Size size, Make make)
{
    static std::map<Size, T> made;
    auto at = made.find(size);
    if (at == made.end())
        at = made.emplace(size, make(size)).first;
    return at->second;
}

} // namespace benchfixture
