// A hash of a text that is the same on every run and every machine, for values that are stored or
// sent (ids made from names): std::hash and qHash are seeded per process.
#pragma once

#include <QtCore/QString>

#include <cstdint>

namespace stable_hash {
inline constexpr uint64_t kFnv64OffsetBasis = 14695981039346656037ULL;

// FNV-1a 64 over the UTF-8 bytes, folded to a non-negative 63-bit value so that it prints as a
// plain decimal. `basis` is the standard offset basis unless an already stored value was made with
// another one.
uint64_t fnv1a63(const QString& text, uint64_t basis = kFnv64OffsetBasis);
} // namespace stable_hash
