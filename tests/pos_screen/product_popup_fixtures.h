// Products of a small restaurant for the product pop-up's tests: a burger with a required sauce
// (single choice) and extras (two to three), a tea in two sizes of which only the large one has
// options, and a lunch deal sold at noon only. Each is shaped as the catalogue hands it to the
// pop-up (one product, or one product per variation).
#pragma once

#include "app/models/product.h"

#include <boost/json.hpp>

#include <vector>

namespace popup_fixtures {

inline OptionItem option(const char* id, const char* name, int64_t price)
{
    OptionItem o;
    o.id = QString::fromLatin1(id);
    o.name = QString::fromLatin1(name);
    o.price = price;
    return o;
}

inline OptionGroup group(const char* id, const char* title, const char* type, bool required, int64_t min, int64_t max,
                         std::vector<OptionItem> options)
{
    OptionGroup g;
    g.id = QString::fromLatin1(id);
    g.title = QString::fromLatin1(title);
    g.selectionType = QString::fromLatin1(type);
    g.isRequired = required;
    g.minSelection = min;
    g.maxSelection = max;
    g.options = std::move(options);
    return g;
}

inline Product base(const char* id, const char* name, int64_t price, int64_t stock)
{
    Product p;
    p.id = QString::fromLatin1(id);
    p.productName = QString::fromLatin1(name);
    p.productType = QStringLiteral("G");
    p.status = QStringLiteral("01");
    p.sellingPrice = price;
    p.stock = stock;
    return p;
}

// Sauce: ketchup (default, free of charge), mayo +30, chili (not available). Extras: at least 2,
// at most 3 of cheese +50, bacon +80 counted twice, onion (free although priced), egg +60.
inline Product burger(int64_t stock = 20)
{
    Product p = base("burger", "Burger", 500, stock);
    p.description = QStringLiteral("Beef patty, brioche bun");
    OptionItem ketchup = option("ketchup", "Ketchup", 0);
    ketchup.isDefault = true;
    OptionItem chili = option("chili", "Chili", 20);
    chili.isAvailable = false;
    OptionItem bacon = option("bacon", "Bacon", 80);
    bacon.quantity = 2;
    OptionItem onion = option("onion", "Onion rings", 40);
    onion.isFree = true;
    p.optionGroups = {group("g-sauce", "Sauce", "single", true, 0, 0, {ketchup, option("mayo", "Mayo", 30), chili}),
                      group("g-extras", "Extras", "multiple", true, 2, 3,
                            {option("cheese", "Cheese", 50), bacon, onion, option("egg", "Egg", 60)})};
    p.imageUrls = {QStringLiteral("https://img.example/burger.png"), QStringLiteral(" "),
                   QStringLiteral("https://img.example/burger-side.png")};
    return p;
}

// Small 100 (stock 0, no options) and large 150 (stock 5, optional honey +25), as the catalogue
// splits a product into one product per variation (cheapest first).
inline std::vector<Product> teaVariations()
{
    Product tea = base("tea", "Tea", 0, 0);
    CombinedVariant small;
    small.id = QStringLiteral("small");
    small.combinedTitle = QStringLiteral("Tea(Small)");
    small.displayName = QStringLiteral("Small");
    small.price = 100;
    small.stock = 0;
    CombinedVariant large = small;
    large.id = QStringLiteral("large");
    large.combinedTitle = QStringLiteral("Tea(Large)");
    large.displayName = QStringLiteral("Large");
    large.price = 150;
    large.stock = 5;
    large.optionGroups = {group("g-sweet", "Sweetener", "single", false, 0, 0, {option("honey", "Honey", 25)})};
    tea.variations.combinedVariants = {small, large};
    return Product::splitAllVariantsIntoListPutIntoMap({tea}, true).front().second;
}

// A lunch deal with one optional side, open 12:00 to 14:00 every day of 2026 (local time).
inline Product lunchDeal()
{
    Product p = base("lunch", "Lunch deal", 900, 50);
    p.isTimeDealProduct = true;
    boost::json::array days;
    for (const char* day : {"monday", "tuesday", "wednesday", "thursday", "friday", "saturday", "sunday"})
        days.push_back(boost::json::object{{"day", day}, {"enabled", true}, {"fromTime", "12:00"}, {"toTime", "14:00"}});
    p.timeDealSchedule = TimeDealSchedule::fromMap(
        boost::json::object{{"startDate", "2026-01-01"}, {"endDate", "2026-12-31"}, {"days", std::move(days)}});
    p.optionGroups = {group("g-side", "Side", "single", false, 0, 0, {option("fries", "Fries", 120)})};
    return p;
}

} // namespace popup_fixtures
