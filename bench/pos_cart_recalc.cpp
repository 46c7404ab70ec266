// One recalculation of a 200-line point-of-sale cart, every line with two chosen options, a promo
// on some products, a loyalty discount, sales tax and a percentage service charge, as the hosts
// run it after each tap. Beside it, its anchor: the same arithmetic by hand over a plain array of
// lines (no records, no option groups, no observables) that looks each taxed line's id up in the
// promo's id set made once, as the promo is, so the ratio shows what the records and the shared
// rules cost. Run both in one process, interleaved:
//   bench_pos_cart_recalc --benchmark_enable_random_interleaving=true --benchmark_repetitions=10
// The records' inline copies need the whole JSON type, which the tests get from their shared header.
#include <boost/json.hpp>

#include "app/core/inventory/service_charge_config.h"
#include "app/core/promo/promo_apply_core.h"
#include "app/core/utils/pos_cart_calculations.h"
#include "app/models/order.h"

#include <benchmark/benchmark.h>

#include <QtCore/QSet>

#include <algorithm>
#include <array>

namespace {

constexpr int kLines = 200;

int64_t benchPrice(int i)
{
    return 150 + (i * 37) % 900;
}

Order benchOrder(std::vector<Product>& products)
{
    products.clear();
    for (int i = 0; i < kLines; ++i) {
        Product p = Product::empty();
        p.id = QStringLiteral("p%1").arg(i);
        p.sellingPrice = benchPrice(i);
        p.taxApplied = i % 3 != 0;
        p.selectedQuantity.set(1 + i % 4);
        OptionGroup g;
        for (int k = 0; k < 2; ++k) {
            OptionItem o;
            o.id = QStringLiteral("o%1").arg(k);
            o.price = 20 + 10 * k;
            o.quantity = 1 + k;
            o.isSelected = true;
            g.options.push_back(o);
        }
        p.selectedOptionGroups = {g};
        products.push_back(std::move(p));
    }
    Order order = Order::empty();
    order.paymentMethod = QStringLiteral("CASH");
    order.deliveryType = QStringLiteral("IN_STORE");
    order.cart.salesTaxOnCash = *Decimal::parse("16");
    order.cart.taxOnCardOrBankTransfer = *Decimal::parse("5");
    order.cart.loyaltyDiscountAmount = 120;
    PromoCode promo = PromoCode::empty(QTimeZone::utc());
    promo.discountTypeCode = QStringLiteral("02");
    promo.discount = 15;
    promo.izPromoAppliedOnProducts = true;
    for (int i = 0; i < kLines; i += 10)
        promo.promoProducts.push_back(PromoProduct{QStringLiteral("p%1").arg(i), {}, 0, {}});
    PromoApplyCore::OnlineLines lines;
    for (Product& p : products)
        lines.emplace_back(p.id, &p);
    PromoApplyCore::applyToOnlineCart(order.cart, lines, 0, promo);
    return order;
}

void BM_Recalculate200Lines(benchmark::State& state)
{
    std::vector<Product> products;
    Order order = benchOrder(products);
    ServiceChargeConfig charge;
    charge.enabled = true;
    charge.rate = *Decimal::parse("7.5");
    const PosCartCalculations::ServiceChargeRule rule = [&charge](int64_t base, const QString& type, int64_t guests) {
        return charge.computeAmount(type, guests, base);
    };
    const auto fields = PosCartCalculations::DiscountFields::fromTexts(QString(), QString());
    for (auto _ : state) {
        PosCartCalculations::recalculate(products, order, fields, rule);
        benchmark::DoNotOptimize(order.cart.cartGrandTotalAmount);
    }
    if (order.cart.cartGrandTotalAmount <= 0)
        state.SkipWithError("the cart priced to nothing");
}
BENCHMARK(BM_Recalculate200Lines)->Unit(benchmark::kMicrosecond);

// ---- the anchor: the same sums over plain integers ----

struct AnchorLine {
    QString id;
    int64_t price, qty;
    std::array<int64_t, 2> optionPrice, optionQty;
    bool taxed;
};

int64_t anchorPercentRounded(int64_t amount, int64_t percentTenThousandths)
{
    const __int128 num = static_cast<__int128>(amount) * percentTenThousandths;
    const __int128 den = 100 * 10000;
    __int128 q = num / den;
    if ((num % den) * 2 >= den)
        ++q;
    return int64_t(q);
}

void BM_AnchorPlainArray(benchmark::State& state)
{
    std::vector<AnchorLine> lines;
    QSet<QString> promoIds;
    for (int i = 0; i < kLines; ++i) {
        lines.push_back({QStringLiteral("p%1").arg(i), benchPrice(i), 1 + i % 4, {20, 30}, {1, 2}, i % 3 != 0});
        if (i % 10 == 0)
            promoIds.insert(lines.back().id);
    }
    const int64_t loyalty = 120;
    int64_t grand = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(lines.data());
        int64_t subtotal = 0, taxable = 0, promoTotal = 0;
        for (const AnchorLine& l : lines) {
            const int64_t unit = l.price + l.optionPrice[0] * l.optionQty[0] + l.optionPrice[1] * l.optionQty[1];
            const int64_t total = unit * l.qty;
            subtotal += total;
            if (l.taxed) {
                taxable += total;
                if (promoIds.contains(l.id))
                    promoTotal += total;
            }
        }
        const int64_t promo = std::min(promoTotal * 15 / 100, subtotal);
        const int64_t discount = std::min(promo + loyalty, subtotal);
        const int64_t charge = anchorPercentRounded(std::max<int64_t>(0, subtotal - promo - loyalty), 75000);
        const int64_t reduction = anchorPercentRounded(discount * 100, taxable * 10000 / std::max<int64_t>(subtotal, 1));
        const int64_t tax = anchorPercentRounded(std::max<int64_t>(taxable - reduction, 0), 160000);
        grand = std::max<int64_t>(0, subtotal + tax + charge - discount);
        benchmark::DoNotOptimize(grand);
    }
}
BENCHMARK(BM_AnchorPlainArray)->Unit(benchmark::kMicrosecond);

} // namespace
