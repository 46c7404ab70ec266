// A benchmark's records of one size, made the first time they are asked for and kept for the run,
// so each size's data is made once however often its benchmarks run.
#pragma once

#include <map>
#include <type_traits>

namespace benchfixture {

// What `make(size)` gives, made once per size (each function keeps its own records).
template <auto make, typename Size>
const auto& madeOnce(Size size)
{
    using Made = std::decay_t<decltype(make(size))>;
    static std::map<Size, Made> made;
    auto at = made.find(size);
    if (at == made.end())
        at = made.emplace(size, make(size)).first;
    return at->second;
}

} // namespace benchfixture
