// Reading a catalogue reply of 20,000 products, each with variations and option groups.
#include "app/base/json/json_read.h"
#include "app/base/json/json_write.h"
#include "app/models/product.h"

#include <benchmark/benchmark.h>

namespace {

std::string catalogueReply(int count)
{
    std::string out = R"({"data": [)";
    for (int i = 0; i < count; ++i) {
        if (i)
            out += ',';
        const std::string id = "p" + std::to_string(i);
        out += R"J({"id": ")J" + id + R"J(", "productName": "Product )J" + std::to_string(i) +
            R"J(", "productType": "G", "status": "01", "sellingPrice": 450, "originalPrice": "500", "stock": 12.0,
                "createdDate": "2025-03-01T10:00:00.000Z", "imageUrls": ["https://img/)J"
            + id + R"J(.png"],
                "subCategory": {"id": "s1", "name": "Hot drinks", "showOrder": 1},
                "rating": {"totalVoters": 3, "totalRating": 12.5},
                "variations": {"combinedVariants": [
                    {"id": "v1", "title": "T", "combinedTitle": "T(Small)", "price": 400, "stock": 5, "createdDate": 1740823200},
                    {"id": "v2", "title": "T", "combinedTitle": "T(Large)", "price": 600, "stock": 7, "createdDate": 1740823200,
                     "optionGroups": [{"id": "vg", "title": "Size extras", "options": [{"id": "x", "name": "Shot", "price": 50}]}]}]},
                "optionGroups": [{"id": "g1", "title": "Milk", "selectionType": "single", "minSelection": 1, "maxSelection": 1,
                                  "options": [{"id": "o1", "name": "Oat", "price": 40, "productId": "m1"},
                                              {"id": "o2", "name": "Soy", "price": 30, "isDefault": true}]},
                                 {"id": "g2", "title": "Sugar", "options": [{"id": "o3", "name": "None", "price": 0}]}]})J";
    }
    out += "]}";
    return out;
}

// state.range(0): 1 parses into one monotonic arena (freed at once), 0 with the default heap.
void BM_ReadCatalogue(benchmark::State& state)
{
    const std::string reply = catalogueReply(20000);
    size_t read = 0;
    for (auto _ : state) {
        boost::json::monotonic_resource arena;
        const boost::json::value root = state.range(0) ? boost::json::parse(reply, &arena) : boost::json::parse(reply);
        std::vector<Product> products;
        products.reserve(20000);
        jsonio::ReadStatus status;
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
BENCHMARK(BM_ParseOnly)->Unit(benchmark::kMillisecond);

} // namespace
