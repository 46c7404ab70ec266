// What hashing one string id costs, as the catalogue's, the sale's and the list models' string-keyed
// hashes pay it on every lookup and insert: Qt's qHash of a QString (with the process's random seed,
// as QHash and QSet call it, and without), beside std::hash over the same UTF-16 bytes and two
// byte-wise anchors written out here (FNV-1a, and a multiply-fold hash of 8-byte words in the
// manner of wyhash), and the program's own id hasher (fw::TextHash) that its id-keyed tables use,
// alone and as a lookup in a standard hash map of the same ids beside QHash's. Ids of 4, 8 and 24 characters ("p123", a short code, a back-end object id).
// Every benchmark hashes the same 4,096 distinct ids in turn, so no figure is one id kept in a
// register; items/s is ids hashed per second. Run with
//   bench_string_hash --benchmark_repetitions=10 --benchmark_report_aggregates_only=true
// and compare the medians of one run.
#include "framework/text_hash.h"

#include <QtCore/QHash>
#include <QtCore/QHashFunctions>
#include <QtCore/QString>

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace {

constexpr int kIds = 4096;

// kIds distinct ids of `length` characters: digits after a letter, padded with letters.
const std::vector<QString>& ids(int length)
{
    static std::vector<QString> byLength[25];
    std::vector<QString>& out = byLength[length];
    if (out.empty()) {
        out.reserve(kIds);
        for (int i = 0; i < kIds; ++i) {
            QString id = QStringLiteral("p") + QString::number(i + 1000);
            while (id.size() < length)
                id += QLatin1Char(char('a' + (i + id.size()) % 26));
            out.push_back(id.left(length));
        }
    }
    return out;
}

std::u16string_view bytesOf(const QString& s)
{
    return {reinterpret_cast<const char16_t*>(s.utf16()), size_t(s.size())};
}

uint64_t fnv1a(const QString& s)
{
    const auto* p = reinterpret_cast<const unsigned char*>(s.utf16());
    const size_t n = size_t(s.size()) * sizeof(char16_t);
    uint64_t h = 0xcbf29ce484222325ULL;
    for (size_t i = 0; i < n; ++i) {
        h ^= p[i];
        h *= 0x100000001b3ULL;
    }
    return h;
}

uint64_t mix(uint64_t a, uint64_t b)
{
    const __uint128_t r = static_cast<__uint128_t>(a) * b;
    return uint64_t(r) ^ uint64_t(r >> 64);
}

// 8-byte words folded by 64×64→128 multiplies, the tail read as a short word.
uint64_t wordFold(const QString& s, uint64_t seed)
{
    const auto* p = reinterpret_cast<const unsigned char*>(s.utf16());
    size_t n = size_t(s.size()) * sizeof(char16_t);
    uint64_t h = seed ^ (n * 0x9e3779b97f4a7c15ULL);
    while (n >= 8) {
        uint64_t w;
        std::memcpy(&w, p, 8);
        h = mix(h ^ w, 0xa0761d6478bd642fULL);
        p += 8;
        n -= 8;
    }
    uint64_t tail = 0;
    std::memcpy(&tail, p, n);
    return mix(h ^ tail, 0xe7037ed1a0b428dbULL);
}

template <typename Hash>
void run(benchmark::State& state, Hash hash)
{
    const std::vector<QString>& keys = ids(int(state.range(0)));
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(hash(keys[i]));
        i = (i + 1) & (kIds - 1);
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_QHashSeeded(benchmark::State& state)
{
    const size_t seed = QHashSeed::globalSeed();
    run(state, [seed](const QString& s) { return qHash(s, seed); });
}

void BM_QHashUnseeded(benchmark::State& state)
{
    run(state, [](const QString& s) { return qHash(s); });
}

void BM_StdHashSameBytes(benchmark::State& state)
{
    run(state, [](const QString& s) { return std::hash<std::u16string_view>{}(bytesOf(s)); });
}

void BM_Fnv1aBytes(benchmark::State& state)
{
    run(state, [](const QString& s) { return fnv1a(s); });
}

void BM_WordFold(benchmark::State& state)
{
    const uint64_t seed = QHashSeed::globalSeed();
    run(state, [seed](const QString& s) { return wordFold(s, seed); });
}

void BM_OurTextHash(benchmark::State& state)
{
    const fw::TextHash hash;
    run(state, [&hash](const QString& s) { return hash(s); });
}

// One lookup in a QHash<QString, int> of the 4,096 ids: the hash plus the probe and the compare.
void BM_QHashLookup(benchmark::State& state)
{
    const std::vector<QString>& keys = ids(int(state.range(0)));
    QHash<QString, int> table;
    table.reserve(kIds);
    for (int k = 0; k < kIds; ++k)
        table.insert(keys[size_t(k)], k);
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(table.value(keys[i], -1));
        i = (i + 1) & (kIds - 1);
    }
    state.SetItemsProcessed(state.iterations());
}

// The same lookup in the standard hash map the program keys by ids with its own hasher.
void BM_OurTextHashLookup(benchmark::State& state)
{
    const std::vector<QString>& keys = ids(int(state.range(0)));
    std::unordered_map<QString, int, fw::TextHash> table;
    table.reserve(kIds);
    for (int k = 0; k < kIds; ++k)
        table.emplace(keys[size_t(k)], k);
    size_t i = 0;
    for (auto _ : state) {
        const auto found = table.find(keys[i]);
        benchmark::DoNotOptimize(found == table.end() ? -1 : found->second);
        i = (i + 1) & (kIds - 1);
    }
    state.SetItemsProcessed(state.iterations());
}

} // namespace

BENCHMARK(BM_QHashSeeded)->Arg(4)->Arg(8)->Arg(24);
BENCHMARK(BM_QHashUnseeded)->Arg(4)->Arg(8)->Arg(24);
BENCHMARK(BM_StdHashSameBytes)->Arg(4)->Arg(8)->Arg(24);
BENCHMARK(BM_Fnv1aBytes)->Arg(4)->Arg(8)->Arg(24);
BENCHMARK(BM_WordFold)->Arg(4)->Arg(8)->Arg(24);
BENCHMARK(BM_QHashLookup)->Arg(4)->Arg(8)->Arg(24);
BENCHMARK(BM_OurTextHash)->Arg(4)->Arg(8)->Arg(24);
BENCHMARK(BM_OurTextHashLookup)->Arg(4)->Arg(8)->Arg(24);
