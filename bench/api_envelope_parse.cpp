// Envelope parse and the invoker path for a list reply of 10,000 records.
#include "data/remote/v1/core/api_result.h"
#include "data/remote/v1/core/v1_api_invoker.h"

#include <benchmark/benchmark.h>
#include <boost/json.hpp>

#include <string>

namespace {

// Writes the JSON by hand, counting records from 0: i = 2 gives id "c2", phone "03001000002" and
// balance 6. The page figures in meta are literals and do not follow n.
QByteArray listReply(int n)
{
    std::string s = R"({"data":[)";
    for (int i = 0; i < n; ++i) {
        // The comma goes before every record but the first, because JSON allows none after the
        // last.
        if (i)
            s += ',';
        s += R"({"id":"c)" + std::to_string(i) + R"(","name":"Customer )" + std::to_string(i) + R"(","phone":"0300)"
            + std::to_string(1000000 + i) + R"(","balance":)" + std::to_string(i * 3) + R"(,"active":true,"tags":["a","b"]})";
    }
    s += R"(],"meta":{"pagination":{"page":1,"limit":10000,"total":10000}},"message":"Customers fetched"})";
    return QByteArray::fromStdString(s);
}

struct Row {
    QString id;
    QString name;
    QString phone;
    qint64 balance = 0;
    bool active = false;
};

// Reads with the checked accessors, so a missing key or a value of another kind throws, and
// nothing here catches it. Data must be an array of objects.
remote::PaginatedList<Row> parseRows(const boost::json::value& data, const boost::json::value& meta)
{
    remote::PaginatedList<Row> list;
    const auto& arr = data.as_array();
    list.items.reserve(qsizetype(arr.size()));
    for (const auto& v : arr) {
        const auto& o = v.as_object();
        Row r;
        // Takes the length from the JSON string and copies the bytes into a QString, so a Row does
        // not point into the parsed reply.
        auto str = [&](const char* k) {
            const auto& s = o.at(k).as_string();
            return QString::fromUtf8(s.data(), qsizetype(s.size()));
        };
        r.id = str("id");
        r.name = str("name");
        r.phone = str("phone");
        // as_int64 does not convert: 6 is read, while 6.0 would throw.
        r.balance = o.at("balance").as_int64();
        r.active = o.at("active").as_bool();
        list.items.push_back(std::move(r));
    }
    list.pagination = remote::ApiPagination::tryFromEnvelopeMeta(meta);
    return list;
}

// A reply as it arrives: the body not parsed yet. A reply keeps its parsed body for every later
// reader, so each step needs a reply of its own or only the first step would parse.
remote::HttpResponse arrivedReply(const QByteArray& body)
{
    remote::HttpResponse response;
    response.status = 200;
    response.body = body;
    response.contentType = "application/json";
    return response;
}

void BM_EnvelopeDecode(benchmark::State& state)
{
    const QByteArray body = listReply(10000);
    for (auto _ : state) {
        const remote::HttpResponse response = arrivedReply(body);
        auto decoded = remote::V1ApiInvoker::decode(response);
        if (!decoded.data().is_array())
            state.SkipWithError("the list was not read");
        benchmark::DoNotOptimize(decoded.body);
    }
    // Every iteration decodes the same body, so iterations times its size is the total behind the
    // bytes-per-second figure.
    state.SetBytesProcessed(int64_t(state.iterations()) * body.size());
}
BENCHMARK(BM_EnvelopeDecode)->Unit(benchmark::kMillisecond);

void BM_EnvelopeDecodeAndParse(benchmark::State& state)
{
    // Built before the loop, so the time covers decoding and reading but not writing the text.
    const QByteArray body = listReply(10000);
    for (auto _ : state) {
        const remote::HttpResponse response = arrivedReply(body);
        auto decoded = remote::V1ApiInvoker::decode(response);
        auto list = parseRows(decoded.data(), decoded.meta());
        // A short list is reported as an error, so a fast time cannot come from dropped rows.
        if (list.items.size() != 10000)
            state.SkipWithError("rows missing");
        benchmark::DoNotOptimize(list.items.size());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * body.size());
}
BENCHMARK(BM_EnvelopeDecodeAndParse)->Unit(benchmark::kMillisecond);

} // namespace
