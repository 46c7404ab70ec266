// Decoding a point-of-sale catalogue change set of 20,000 products (variations, option groups,
// sub-category, rating), next to the floor: a bare Boost.JSON parse of the same bytes and a hand
// loop that copies the same fields into plain structs, with no lenient reading, no defaults and
// no failure reporting. Both sides parse the bytes; the ratio of the two is the cost of the
// records' readers.
#include "app/base/json/json_read.h"
#include "app/models/pos_catalog_delta.h"
#include "data/remote/v1/pos/pos_catalog_api.h"

#include "catalogue_fixture.h"

#include <benchmark/benchmark.h>

#include <QtCore/QString>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// The hand loop reads only "items", so for it the tail after the rows costs nothing beyond the
// parse. deletedIds mixes a string and a number.
std::string syncReply(int count)
{
    std::string out = R"({"items": [)";
    out += benchfixture::catalogueProductRows(count);
    out += R"(], "deletedIds": ["d1", 2], "nextCursor": "c", "hasMore": false, "syncedAt": "2025-03-01T10:00:00.000Z"})";
    return out;
}

// ---- the floor: plain structs, read by hand ----

struct BareOption {
    QString id, name, productId;
    int64_t price = 0;
    bool isDefault = false;
};
struct BareGroup {
    QString id, title, selectionType;
    int64_t minSelection = 0, maxSelection = 0;
    std::vector<BareOption> options;
};
// createdDate is an integer on a variant but text on BareProduct, so bareLoop reads one with
// bareInt and the other with bareText.
struct BareVariant {
    QString id, title, combinedTitle;
    int64_t price = 0, stock = 0, createdDate = 0;
    std::vector<BareGroup> optionGroups;
};
// The nested subCategory and rating objects are flattened into plain fields here. The numeric
// defaults stand when a product has no such object.
struct BareProduct {
    QString id, productName, productType, status, createdDate, subCategoryId, subCategoryName;
    int64_t sellingPrice = 0, originalPrice = 0, stock = 0, showOrder = 0, totalVoters = 0;
    double totalRating = 0;
    QStringList imageUrls;
    std::vector<BareVariant> variants;
    std::vector<BareGroup> optionGroups;
};

// A missing key and a value that is not a string both give a null QString, so the caller can't
// tell them apart. The length is passed explicitly, so the copy does not depend on a terminating
// zero.
QString bareText(const boost::json::object& o, std::string_view key)
{
    const auto* v = o.if_contains(key);
    return v && v->is_string() ? QString::fromUtf8(v->get_string().data(), qsizetype(v->get_string().size())) : QString();
}

// Takes a number in whichever form the JSON holds it: an integer as is, a double cut toward zero
// (12.9 gives 12), a string through toLongLong, which gives 0 for text such as "12.5". A missing
// key, null or bool also gives 0.
int64_t bareInt(const boost::json::object& o, std::string_view key)
{
    const auto* v = o.if_contains(key);
    if (!v)
        return 0;
    if (v->is_int64())
        return v->get_int64();
    if (v->is_double())
        return int64_t(v->get_double());
    if (v->is_string())
        return QString::fromUtf8(v->get_string().data(), qsizetype(v->get_string().size())).toLongLong();
    return 0;
}

// Serves both levels that carry option groups, the product and each of its variants. A missing or
// non-array list gives an empty result, but each entry must be an object, because get_object does
// not check the kind.
std::vector<BareGroup> bareGroups(const boost::json::object& o)
{
    std::vector<BareGroup> out;
    const auto* list = o.if_contains("optionGroups");
    if (!list || !list->is_array())
        return out;
    for (const auto& g : list->get_array()) {
        const auto& go = g.get_object();
        // Aggregate initialisation follows the order in which BareGroup declares its members.
        // Swapping two members of the same type there would still compile and put the values in
        // the wrong fields.
        BareGroup group{bareText(go, "id"),          bareText(go, "title"),       bareText(go, "selectionType"),
                        bareInt(go, "minSelection"), bareInt(go, "maxSelection"), {}};
        if (const auto* options = go.if_contains("options"))
            for (const auto& item : options->get_array()) {
                const auto& io = item.get_object();
                const auto* def = io.if_contains("isDefault");
                // isDefault is true only for a JSON true; a missing key, a number or the text
                // "true" all give false.
                group.options.push_back({bareText(io, "id"), bareText(io, "name"), bareText(io, "productId"),
                                         bareInt(io, "price"), def && def->is_bool() && def->get_bool()});
            }
        out.push_back(std::move(group));
    }
    return out;
}

// Relies on the shape of the fixture's rows: at() throws when a key is missing, while the get_
// calls require the right kind and do not test it. Every field is copied, so the result does not
// point into root.
std::vector<BareProduct> bareLoop(const boost::json::value& root)
{
    std::vector<BareProduct> out;
    const auto& items = root.get_object().at("items").get_array();
    // Reserving up front keeps the vector from moving products already read as it grows.
    out.reserve(items.size());
    for (const auto& item : items) {
        const auto& o = item.get_object();
        BareProduct p;
        p.id = bareText(o, "id");
        p.productName = bareText(o, "productName");
        p.productType = bareText(o, "productType");
        p.status = bareText(o, "status");
        p.createdDate = bareText(o, "createdDate");
        p.sellingPrice = bareInt(o, "sellingPrice");
        p.originalPrice = bareInt(o, "originalPrice");
        p.stock = bareInt(o, "stock");
        if (const auto* images = o.if_contains("imageUrls"))
            for (const auto& url : images->get_array())
                p.imageUrls.append(QString::fromUtf8(url.get_string().data(), qsizetype(url.get_string().size())));
        if (const auto* sub = o.if_contains("subCategory")) {
            p.subCategoryId = bareText(sub->get_object(), "id");
            p.subCategoryName = bareText(sub->get_object(), "name");
            p.showOrder = bareInt(sub->get_object(), "showOrder");
        }
        if (const auto* rating = o.if_contains("rating")) {
            p.totalVoters = bareInt(rating->get_object(), "totalVoters");
            // to_number keeps the fraction and also accepts an integer, so 4 becomes 4.0; bareInt
            // would cut 4.5 down to 4.
            p.totalRating = rating->get_object().at("totalRating").to_number<double>();
        }
        if (const auto* variations = o.if_contains("variations"))
            for (const auto& v : variations->get_object().at("combinedVariants").get_array()) {
                const auto& vo = v.get_object();
                p.variants.push_back({bareText(vo, "id"), bareText(vo, "title"), bareText(vo, "combinedTitle"),
                                      bareInt(vo, "price"), bareInt(vo, "stock"), bareInt(vo, "createdDate"), bareGroups(vo)});
            }
        // These are the product's own groups, kept apart from the groups read for each variant
        // above.
        p.optionGroups = bareGroups(o);
        out.push_back(std::move(p));
    }
    return out;
}

// ---- the two sides, in one run ----

void BM_BareParseAndHandLoop(benchmark::State& state)
{
    // Built once before the loop, so making the text is not timed. Parsing, copying and freeing
    // both results at the end of each pass are.
    const std::string reply = syncReply(20000);
    for (auto _ : state) {
        const boost::json::value root = boost::json::parse(reply);
        auto products = bareLoop(root);
        benchmark::DoNotOptimize(products.data());
    }
    state.counters["MB"] = double(reply.size()) / 1e6;
}
// The machine is shared: the fastest repetition is the one least disturbed by other work.
double fastest(const std::vector<double>& runs)
{
    return *std::min_element(runs.begin(), runs.end());
}

// Keep the unit, minimum time, repetitions and "min" statistic the same as for
// BM_CatalogueSyncDecode, or the two minimums are no longer taken under like conditions.
BENCHMARK(BM_BareParseAndHandLoop)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(1.0)
    ->Repetitions(8)
    ->ComputeStatistics("min", fastest);

// Same text and same parse call as the bare side, so the two differ in what follows the parse:
// decodeCatalog here, bareLoop there.
void BM_CatalogueSyncDecode(benchmark::State& state)
{
    const std::string reply = syncReply(20000);
    size_t read = 0;
    for (auto _ : state) {
        const boost::json::value root = boost::json::parse(reply);
        auto delta = PosCatalogPayload::decodeCatalog(root);
        // A failed decode leaves value empty and the reason in problem. The run is marked as
        // failed and the loop left before value is dereferenced.
        if (!delta.value) {
            state.SkipWithError(delta.problem.toStdString().c_str());
            break;
        }
        read = delta.value->products.size();
        benchmark::DoNotOptimize(delta.value->products.data());
    }
    // Shows the product count of the last decode, so a run that dropped rows would stand out
    // against the 20,000 asked for.
    state.counters["products"] = double(read);
}
BENCHMARK(BM_CatalogueSyncDecode)->Unit(benchmark::kMillisecond)->MinTime(1.0)->Repetitions(8)->ComputeStatistics("min", fastest);

} // namespace
