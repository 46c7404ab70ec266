// The product pickers over a catalogue of 50,000 products, beside a hand-written anchor: a scan
// that lower-cases each name on every keystroke. Each pass runs the picker and the anchor one
// after the other, so a busy machine slows both alike; the counters give each one's mean time in
// microseconds and their ratio (picker / anchor). A frame is 16 ms.
//   BM_FixedItemsFilter: a tab switch or a keystroke of the fixed-items picker;
//   BM_OptionGroupSearch: a keystroke in the option-group editor's product list (every variant a row).
// The product records inline JSON copies, so the whole JSON type comes first.
#include <boost/json.hpp>

#include "app/modules/product_editor/shared/controllers/add_update_option_group_with_items_web_controller.h"
#include "app/modules/product_editor/shared/controllers/fixed_items_selection.h"

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

constexpr int kProducts = 50000;

// Everything derives from the index, so each run sees the same data. Product 131 is "Grilled
// chicken burger 131": 131 % 10 = 1, 13 % 13 = 0, 131 / 130 = 1. The word combinations repeat
// after 10 × 13 × 11 = 1430 products, and the trailing index keeps names unique.
std::vector<Product> generated()
{
    static const char* kFirst[] = {"Spicy",   "Grilled", "Crispy", "Smoked", "Fresh",
                                   "Classic", "House",   "Double", "Mini",   "Royal"};
    static const char* kMain[] = {"chicken",  "beef",  "paneer", "falafel", "salmon",   "lamb", "veggie",
                                  "mushroom", "prawn", "tofu",   "turkey",  "halloumi", "duck"};
    static const char* kDish[] = {"wrap",     "burger",  "bowl",    "salad", "pizza", "curry",
                                  "sandwich", "platter", "noodles", "soup",  "tacos"};
    std::vector<Product> out;
    out.reserve(kProducts);
    for (int i = 0; i < kProducts; ++i) {
        Product p = Product::empty();
        p.id = QStringLiteral("p%1").arg(i);
        p.productName =
            QStringLiteral("%1 %2 %3 %4")
                .arg(QLatin1String(kFirst[i % 10]), QLatin1String(kMain[(i / 10) % 13]), QLatin1String(kDish[(i / 130) % 11]))
                .arg(i);
        // Padded to five digits, so product 42 gets SKU-00042. The "sku-0420" search depends on
        // this width.
        p.code = QStringLiteral("SKU-%1").arg(i, 5, 10, QLatin1Char('0'));
        p.productType = QStringLiteral("G");
        p.subCategory.id = QStringLiteral("sub%1").arg(i % 20);
        p.sellingPrice = 100 + i % 900;
        // One product in fifty gets two sizes, each with its own title and code, such as
        // SKU-00050-Small. These give the option-group search its variant rows.
        if (i % 50 == 0) {
            for (const char* size : {"Small", "Large"}) {
                CombinedVariant v = CombinedVariant::empty();
                v.id = QString::fromLatin1(size);
                v.combinedTitle = p.productName + QStringLiteral(" (") + QString::fromLatin1(size) + QLatin1Char(')');
                v.productCode = p.code + QLatin1Char('-') + QString::fromLatin1(size);
                p.variations.combinedVariants.push_back(v);
            }
        }
        out.push_back(std::move(p));
    }
    return out;
}

// Built on first use and then shared unchanged by all runs, so the pointers the anchor collects
// into it stay valid.
const std::vector<Product>& catalogue()
{
    static const std::vector<Product> products = generated();
    return products;
}

using Clock = std::chrono::steady_clock;

// Takes summed times and divides by the passes for the means. The ratio needs no division, since
// both sums cover the same number of passes.
void report(benchmark::State& state, double pickerUs, double anchorUs, size_t hits)
{
    const auto n = static_cast<double>(state.iterations());
    state.counters["picker_us"] = pickerUs / n;
    state.counters["anchor_us"] = anchorUs / n;
    state.counters["ratio"] = pickerUs / anchorUs;
    state.counters["hits"] = static_cast<double>(hits);
}

// The picker's build happens before the loop, so only filter is timed. The benchmark's own time
// covers picker and anchor together; the separate figures come from the clock readings t0 to t2.
void BM_FixedItemsFilter(benchmark::State& state, const char* tab, const char* query)
{
    FixedItemsCatalogue picker;
    picker.build(catalogue());
    const QString tabId = QString::fromLatin1(tab);
    const QString q = QString::fromLatin1(query);
    double pickerUs = 0, anchorUs = 0;
    size_t hits = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        auto shown = picker.filter(tabId, q);
        const auto t1 = Clock::now();
        std::vector<const Product*> scanned;
        const QString lower = q.toLower();
        // The tab test comes first, so names in other tabs are not lower-cased. A blank query
        // keeps the whole tab.
        for (const Product& p : catalogue())
            if ((tabId == FixedItemsCatalogue::kAll || p.subCategory.id == tabId)
                && (q.trimmed().isEmpty() || p.productName.toLower().contains(lower)))
                scanned.push_back(&p);
        const auto t2 = Clock::now();
        benchmark::DoNotOptimize(shown);
        benchmark::DoNotOptimize(scanned);
        // Compares only the number of hits, not which products they are. It runs after t2, so it
        // adds nothing to either side's counter.
        if (shown.size() != scanned.size()) {
            state.SkipWithError("picker and anchor disagree");
            return;
        }
        hits = shown.size();
        pickerUs += std::chrono::duration<double, std::micro>(t1 - t0).count();
        anchorUs += std::chrono::duration<double, std::micro>(t2 - t1).count();
    }
    report(state, pickerUs, anchorUs, hits);
}

void BM_OptionGroupSearch(benchmark::State& state, const char* query)
{
    Business business;
    AddUpdateOptionGroupWithItemsWebController editor(nullptr, nullptr, {}, std::nullopt, business);
    std::vector<LeftPanelProductRow> rows;
    // A product without variants gives one row, otherwise each variant gives its own. Product 0,
    // with Small and Large, therefore appears twice.
    for (const Product& p : catalogue()) {
        if (p.variations.combinedVariants.empty())
            rows.push_back(LeftPanelProductRow::make(p, std::nullopt));
        else
            for (const CombinedVariant& v : p.variations.combinedVariants)
                rows.push_back(LeftPanelProductRow::make(p, v));
    }
    editor.leftPanelProducts.set(rows);
    const QString q = QString::fromLatin1(query);
    // The query is set once, before timing. What is timed per pass is asking isShownInLeftPanel
    // about every row, not the handling of the changed text.
    editor.onLeftPanelSearchChanged(q);
    double pickerUs = 0, anchorUs = 0;
    size_t hits = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        std::vector<const LeftPanelProductRow*> shown;
        for (const LeftPanelProductRow& r : editor.leftPanelProducts)
            if (editor.isShownInLeftPanel(r))
                shown.push_back(&r);
        const auto t1 = Clock::now();
        std::vector<const LeftPanelProductRow*> scanned;
        const QString lower = q.trimmed().toLower();
        // A row matches on its display name, the product's code or the variant's code. The variant
        // is optional, so it is tested before its code is read.
        for (const LeftPanelProductRow& r : editor.leftPanelProducts)
            if (lower.isEmpty() || r.displayName.toLower().contains(lower) || r.product.code.toLower().contains(lower)
                || (r.combinedVariant && r.combinedVariant->productCode.toLower().contains(lower)))
                scanned.push_back(&r);
        const auto t2 = Clock::now();
        benchmark::DoNotOptimize(shown);
        benchmark::DoNotOptimize(scanned);
        if (shown.size() != scanned.size()) {
            state.SkipWithError("picker and anchor disagree");
            return;
        }
        hits = shown.size();
        pickerUs += std::chrono::duration<double, std::micro>(t1 - t0).count();
        anchorUs += std::chrono::duration<double, std::micro>(t2 - t1).count();
    }
    report(state, pickerUs, anchorUs, hits);
}

} // namespace

BENCHMARK_CAPTURE(BM_FixedItemsFilter, all_tab_broad, "AllSubCategories", "a")->Unit(benchmark::kMicrosecond);
// Only indexes 0 to 9 of each block of 1430 carry both words, which makes 350 names in the
// catalogue.
BENCHMARK_CAPTURE(BM_FixedItemsFilter, all_tab_narrow, "AllSubCategories", "chicken wrap")->Unit(benchmark::kMicrosecond);
// Every twentieth product is in sub7, so 2,500 pass and no text is compared.
BENCHMARK_CAPTURE(BM_FixedItemsFilter, one_tab_no_query, "sub7", "")->Unit(benchmark::kMicrosecond);
// Product 47, "Double salmon wrap 47", is the first hit, and every 260th product after it matches
// too.
BENCHMARK_CAPTURE(BM_FixedItemsFilter, one_tab_query, "sub7", "salmon")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_OptionGroupSearch, broad, "a")->Unit(benchmark::kMicrosecond);
// Matches codes SKU-04200 to SKU-04209. Product 4200 has two sizes, so it brings two rows.
BENCHMARK_CAPTURE(BM_OptionGroupSearch, code, "sku-0420")->Unit(benchmark::kMicrosecond);
// No generated name or code contains this text, so the anchor tries every field of every row and
// keeps none.
BENCHMARK_CAPTURE(BM_OptionGroupSearch, missing, "zzq")->Unit(benchmark::kMicrosecond);
