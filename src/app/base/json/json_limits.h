// How deep any JSON the program reads may nest: replies and the records it stores alike, so a
// record the program accepted from the back end always reads back once stored. Boost.JSON's
// default (32) is shallower than records the back end legitimately holds; its parser keeps its
// own stack, so a few hundred levels cost nothing.
#pragma once

namespace jsonio {

inline constexpr int kMaxDepth = 512;

} // namespace jsonio
