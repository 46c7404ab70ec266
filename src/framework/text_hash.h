// A fast hash of a text's UTF-16 units, for tables keyed by ids on hot paths (a keyed list update
// looks every row's id up once). Qt 6.4's qHash of a QString costs tens of times more than this
// for the short ids rows carry. It folds 8-byte words with a 64 × 64 → 128-bit multiply, and
// starts from the process's own hash seed, so keys sent by someone else cannot be chosen to
// collide on every run.
#pragma once

#include <QtCore/QHashFunctions>
#include <QtCore/QString>
#include <QtCore/QStringView>

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace fw {

namespace detail {

inline uint64_t foldMultiply(uint64_t a, uint64_t b) noexcept
{
    const unsigned __int128 product = static_cast<unsigned __int128>(a) * b;
    return static_cast<uint64_t>(product) ^ static_cast<uint64_t>(product >> 64);
}

} // namespace detail

// The hash of `bytes` bytes from `data`, under `seed`.
inline size_t bytesHash(const void* data, size_t bytes, size_t seed) noexcept
{
    constexpr uint64_t k0 = 0xa0761d6478bd642fULL;
    constexpr uint64_t k1 = 0xe7037ed1a0b428dbULL;
    constexpr uint64_t k2 = 0x8ebc6af09c88c6e3ULL;
    const auto* p = static_cast<const unsigned char*>(data);
    uint64_t h = detail::foldMultiply(uint64_t(seed) ^ k0, uint64_t(bytes) ^ k1);
    for (; bytes >= 16; bytes -= 16, p += 16) {
        uint64_t a;
        uint64_t b;
        std::memcpy(&a, p, 8);
        std::memcpy(&b, p + 8, 8);
        h = detail::foldMultiply(a ^ h ^ k1, b ^ k2);
    }
    // The last 1 to 16 bytes, read as two words that overlap where the tail is short of them.
    uint64_t a = 0;
    uint64_t b = 0;
    if (bytes >= 8) {
        std::memcpy(&a, p, 8);
        std::memcpy(&b, p + bytes - 8, 8);
    } else if (bytes >= 4) {
        uint32_t lo;
        uint32_t hi;
        std::memcpy(&lo, p, 4);
        std::memcpy(&hi, p + bytes - 4, 4);
        a = (uint64_t(hi) << 32) | lo;
    } else if (bytes > 0) {
        a = (uint64_t(p[0]) << 16) | (uint64_t(p[bytes >> 1]) << 8) | p[bytes - 1];
    }
    return size_t(detail::foldMultiply(a ^ h ^ k2, b ^ k0 ^ (uint64_t(bytes) << 56)));
}

inline size_t textHash(QStringView text, size_t seed) noexcept
{
    return bytesHash(text.data(), size_t(text.size()) * sizeof(QChar), seed);
}

// A hasher for standard containers keyed by QString, under the process's seed.
struct TextHash {
    size_t operator()(const QString& text) const noexcept { return textHash(text, QHashSeed::globalSeed()); }
    size_t operator()(QStringView text) const noexcept { return textHash(text, QHashSeed::globalSeed()); }
};

} // namespace fw
