// The catalogue rows the benchmarks read: `count` products (numbered from `first`), each with
// variations and option groups, as the back end sends them, joined by commas (the caller wraps
// them in its reply).
#pragma once

#include <string>

namespace benchfixture {

inline std::string catalogueProductRows(int count, int first = 0)
{
    std::string out;
    for (int i = first; i < first + count; ++i) {
        if (i != first)
            out += ',';
        // Appended piece by piece: GCC 12 at -O3 warns (wrongly) about the sum of temporaries.
        const std::string number = std::to_string(i);
        out += R"J({"id": "p)J";
        out += number;
        out += R"J(", "productName": "Product )J";
        out += number;
        out += R"J(", "productType": "G", "status": "01", "sellingPrice": 450, "originalPrice": "500", "stock": 12.0,
                "createdDate": "2025-03-01T10:00:00.000Z", "imageUrls": ["https://img/p)J";
        out += number;
        out += R"J(.png"],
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
    return out;
}

} // namespace benchfixture
