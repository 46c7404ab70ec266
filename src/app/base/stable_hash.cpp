/*
 * Hashes a text byte by byte, XOR before multiply, and clears the top bit of the result.
 */
#include "app/base/stable_hash.h"

namespace stable_hash {

uint64_t fnv1a63(const QString& text, uint64_t basis)
{
    uint64_t h = basis;
    for (char c : text.toUtf8()) {
        h ^= static_cast<unsigned char>(c);
        h *= 1099511628211ULL;
    }
    return h & 0x7fffffffffffffffULL;
}

} // namespace stable_hash
