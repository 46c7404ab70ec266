// 10,000 reads and 10,000 writes of the encrypted key-value box. Writes are committed the way
// the program commits them: queued, then one transaction per turn of the event loop (here every
// 100 writes, and once at the end).
#include "app/core/storage/key_value_box.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

constexpr int kOps = 10000;

QCoreApplication& app()
{
    static int argc = 1;
    static char name[] = "bench";
    static char* argv[] = {name, nullptr};
    static QCoreApplication instance(argc, argv);
    return instance;
}

std::unique_ptr<storage::KeyValueBox> openBox(const QTemporaryDir& dir)
{
    storage::KeyValueBox::Options options;
    options.folder = dir.path();
    return std::move(storage::KeyValueBox::open(options, QByteArray(32, 'b')).box);
}

void BM_Write10000(benchmark::State& state)
{
    app();
    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir dir;
        auto box = openBox(dir);
        state.ResumeTiming();
        for (int i = 0; i < kOps; ++i) {
            box->put(QStringLiteral("key%1").arg(i % 500), QStringLiteral("value number %1").arg(i));
            if (i % 100 == 99)
                box->commitNow();
        }
        benchmark::DoNotOptimize(box->commitNow());
    }
}
BENCHMARK(BM_Write10000)->Unit(benchmark::kMillisecond);

void BM_Read10000(benchmark::State& state)
{
    app();
    QTemporaryDir dir;
    auto box = openBox(dir);
    for (int i = 0; i < 500; ++i)
        box->put(QStringLiteral("key%1").arg(i), QStringLiteral("value number %1").arg(i));
    box->commitNow();
    QStringList keys;
    for (int i = 0; i < kOps; ++i)
        keys.append(QStringLiteral("key%1").arg(i % 500));
    for (auto _ : state)
        for (const QString& key : keys)
            benchmark::DoNotOptimize(box->value(key));
}
BENCHMARK(BM_Read10000)->Unit(benchmark::kMillisecond);

void BM_OpenWith500Records(benchmark::State& state)
{
    app();
    QTemporaryDir dir;
    {
        auto box = openBox(dir);
        for (int i = 0; i < 500; ++i)
            box->put(QStringLiteral("key%1").arg(i), QStringLiteral("value number %1").arg(i));
        box->commitNow();
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(openBox(dir));
}
BENCHMARK(BM_OpenWith500Records)->Unit(benchmark::kMillisecond);

} // namespace
