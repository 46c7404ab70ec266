// Reading a catalogue reply of 20,000 products, each with variations and option groups.
#include "app/base/json/json_read.h"
#include "app/base/json/json_write.h"
#include "app/models/product.h"

#include "catalogue_fixture.h"

#include <benchmark/benchmark.h>

namespace {

// The rows sit under "data" here, the key that BM_ReadCatalogue looks up.
std::string catalogueReply(int count)
{
    std::string out = R"({"data": [)";
    out += benchfixture::catalogueProductRows(count);
    out += "]}";
    return out;
}

// state.range(0): 1 parses into one monotonic arena (freed at once), 0 with the default heap.
void BM_ReadCatalogue(benchmark::State& state)
{
    const std::string reply = catalogueReply(20000);
    size_t read = 0;
    for (auto _ : state) {
        // Declared before root because the parsed value does not own the arena and must be
        // destroyed first. A new one each pass keeps memory from piling up across passes.
        boost::json::monotonic_resource arena;
        const boost::json::value root = state.range(0) ? boost::json::parse(reply, &arena) : boost::json::parse(reply);
        std::vector<Product> products;
        products.reserve(20000);
        jsonio::ReadStatus status;
        // One status is shared by all rows and tested once after the loop, so the check per row
        // stays out of the timing. as_object and as_array throw on a wrong kind.
        for (const auto& item : root.as_object().at("data").as_array())
            products.push_back(Product::fromMap(item.as_object(), status));
        if (!status.ok())
            state.SkipWithError(status.message().toStdString().c_str());
        read = products.size();
        benchmark::DoNotOptimize(products.data());
    }
    state.counters["products"] = static_cast<double>(read);
    state.counters["MB"] = static_cast<double>(reply.size()) / 1e6;
}
BENCHMARK(BM_ReadCatalogue)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Parsing alone, for comparison.
void BM_ParseOnly(benchmark::State& state)
{
    const std::string reply = catalogueReply(20000);
    for (auto _ : state) {
        boost::json::monotonic_resource arena;
        benchmark::DoNotOptimize(boost::json::parse(reply, &arena));
    }
}
// Parses into an arena, so its counterpart is BM_ReadCatalogue/1, not the default-heap run.
BENCHMARK(BM_ParseOnly)->Unit(benchmark::kMillisecond);

} // namespace
