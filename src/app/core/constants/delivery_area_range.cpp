/*
 * Turns a fixed table of distance ids and names into choices, building a new list at each call.
 */
#include "app/core/constants/delivery_area_range.h"

namespace {
struct Range {
    const char* id;
    const char* name;
};

// In display order. Ids of ten kilometres and more keep four digits ("0010", not "010").
constexpr Range kRanges[] = {
    {"001", "1 kilometer"},    {"002", "2 kilometers"},   {"003", "3 kilometers"},   {"004", "4 kilometers"},
    {"005", "5 kilometers"},   {"006", "6 kilometers"},   {"007", "7 kilometers"},   {"008", "8 kilometers"},
    {"009", "9 kilometers"},   {"0010", "10 kilometers"}, {"0011", "11 kilometers"}, {"0012", "12 kilometers"},
    {"0013", "13 kilometers"}, {"0014", "14 kilometers"}, {"0015", "15 kilometers"},
};
} // namespace

// The names are fixed English and pass through no translation, and each description stays empty.
// Ids are text to be matched as written, since "0010" and "010" differ.
std::vector<CodeChoice> DeliveryAreaRange::getDeliveryAreaRanges() const
{
    std::vector<CodeChoice> choices;
    for (const Range& range : kRanges)
        choices.push_back({QString::fromLatin1(range.id), QString::fromLatin1(range.name), {}});
    return choices;
}
