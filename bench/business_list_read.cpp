// Reading a list of 5,000 businesses (the business-switch list of a large chain, a system
// administrator's walk over every business) from its JSON text, beside its anchor: the same text
// parsed by Boost.JSON and read by a hand-written loop into plain structs holding the same
// fields. Run both in one run and compare: the ratio is what the record reader costs over the
// least a reader of these records must do.
#include <boost/json.hpp>

#include "app/models/business.h"
#include "data/remote/v1/users/users_api.h"

#include <QtCore/QDateTime>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

// Sets both the length of the generated list and the count each benchmark expects back, so the two
// cannot drift apart.
constexpr int kRecords = 5000;

// A record as the back end sends it: identity, contact, taxes, address, a week of opening
// hours, categories and a rating.
boost::json::object businessRecord(int i)
{
    const std::string n = std::to_string(i);
    // Every record gets its own week of seven equal days, which is moved into the record below
    // rather than copied.
    boost::json::array week;
    for (const char* day : {"Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday"})
        week.push_back(
            boost::json::object{{"dayName", day}, {"openingTime", "09:00"}, {"closingTime", "23:00"}, {"isOpen", true}});
    // Some fields vary with i so the records are not all alike. For i = 14: orgaCode "ORG1",
    // locaCode "ORG1-4", status "02" (14 divides by 7), reservations enabled, 22 tables and 14
    // voters.
    return boost::json::object{
        {"id", "biz-" + n},
        {"name", "Grill House " + n},
        {"phoneNo", "+92300" + std::to_string(1000000 + i)},
        {"imageUrl", "https://img.example.test/biz-" + n + ".png"},
        {"coverImageUrl", ""},
        {"businessType", "RESTAURANT"},
        {"taxType", ""},
        {"orgaCode", "ORG" + std::to_string(i / 10)},
        {"locaCode", "ORG" + std::to_string(i / 10) + "-" + std::to_string(i % 10)},
        {"timezone", "Asia/Karachi"},
        {"approvalStatus", "01"},
        {"status", i % 7 == 0 ? "02" : "01"},
        {"description", "Branch number " + n + " of a restaurant chain."},
        {"salesTaxOnCash", 16},
        {"taxOnCardOrBankTransfer", 5},
        {"minOrderAmount", 0},
        {"freeDeliveryAbovePkr", 0},
        {"createdDate", "2026-01-05T09:00:00.000Z"},
        {"izSellOnline", true},
        {"reservationsEnabled", i % 2 == 0},
        {"totalTablesCount", 8 + i % 20},
        {"categoryIds", boost::json::array{"cat-burgers", "cat-pizza", "cat-karahi", "cat-drinks", "cat-desserts"}},
        {"addressInfo",
         boost::json::object{{"countryCode", "PK"},
                             {"countryName", "Pakistan"},
                             {"cityName", "Lahore"},
                             {"address", "Plot " + n + ", Main Boulevard"},
                             {"latitude", "31.5"},
                             {"longitude", "74.3"}}},
        {"businessTimings", std::move(week)},
        {"rating", boost::json::object{{"totalVoters", i % 50}, {"totalRating", 4.5}}},
    };
}

// Builds the text on the first call and keeps it for the whole run, so both benchmarks parse the
// same bytes. They call it before their loops, which keeps the building out of the time.
const std::string& listText()
{
    static const std::string text = [] {
        boost::json::array list;
        list.reserve(kRecords);
        for (int i = 0; i < kRecords; ++i)
            list.push_back(businessRecord(i));
        return boost::json::serialize(list);
    }();
    return text;
}

// ---- the anchor: plain structs and a hand loop ----

struct PlainTiming {
    // readByHand fills this struct by position, so the order of the fields must match the order of
    // the values there.
    QString dayName;
    QString openingTime;
    QString closingTime;
    bool isOpen = false;
};

// Also filled by position: swapping two fields here would swap their values without a compile
// error, as all are strings. Latitude and longitude stay text because the record carries them as
// JSON strings, such as "31.5".
struct PlainAddress {
    QString countryCode;
    QString countryName;
    QString cityName;
    QString address;
    QString latitude;
    QString longitude;
};

struct PlainBusiness {
    QString id, name, phoneNo, imageUrl, coverImageUrl, businessType, taxType, orgaCode, locaCode, timezone, approvalStatus,
        status, description;
    // The zero defaults are what remains when a record lacks the nested rating object, since its
    // fields are then not assigned at all.
    int64_t salesTaxOnCash = 0, taxOnCardOrBankTransfer = 0, minOrderAmount = 0, freeDeliveryAbovePkr = 0, totalTablesCount = 0,
            totalVoters = 0;
    double totalRating = 0;
    bool izSellOnline = false, reservationsEnabled = false;
    QDateTime createdDate;
    QStringList categoryIds;
    std::vector<PlainTiming> businessTimings;
    PlainAddress addressInfo;
};

// Returns a null QString when the key is absent or holds anything but a string, so a reader cannot
// tell those two cases apart. if_contains gives a null pointer for a missing key, where at() would
// throw.
QString text(const boost::json::object& o, const char* key)
{
    const boost::json::value* v = o.if_contains(key);
    if (!v || !v->is_string())
        return {};
    const boost::json::string& s = v->get_string();
    return QString::fromUtf8(s.data(), qsizetype(s.size()));
}

// Accepts only a value parsed as a signed 64-bit integer. 16 is read as 16, while 16.0, "16" and a
// missing key all give 0.
int64_t integer(const boost::json::object& o, const char* key)
{
    const boost::json::value* v = o.if_contains(key);
    return v && v->is_int64() ? v->get_int64() : 0;
}

// True only for a JSON true. A missing key, the number 1 and the string "true" all give false.
bool flag(const boost::json::object& o, const char* key)
{
    const boost::json::value* v = o.if_contains(key);
    return v && v->is_bool() && v->get_bool();
}

// Never throws over a missing or mistyped field: the helpers turn it into a default. An entry that
// is not an object is skipped, so the result can be shorter than the input, which the caller's
// size check notices.
std::vector<PlainBusiness> readByHand(const boost::json::array& list)
{
    std::vector<PlainBusiness> out;
    out.reserve(list.size());
    for (const boost::json::value& item : list) {
        const boost::json::object* o = item.if_object();
        if (!o)
            continue;
        PlainBusiness b;
        b.id = text(*o, "id");
        b.name = text(*o, "name");
        b.phoneNo = text(*o, "phoneNo");
        b.imageUrl = text(*o, "imageUrl");
        b.coverImageUrl = text(*o, "coverImageUrl");
        b.businessType = text(*o, "businessType");
        b.taxType = text(*o, "taxType");
        b.orgaCode = text(*o, "orgaCode");
        b.locaCode = text(*o, "locaCode");
        b.timezone = text(*o, "timezone");
        b.approvalStatus = text(*o, "approvalStatus");
        b.status = text(*o, "status");
        b.description = text(*o, "description");
        b.salesTaxOnCash = integer(*o, "salesTaxOnCash");
        b.taxOnCardOrBankTransfer = integer(*o, "taxOnCardOrBankTransfer");
        b.minOrderAmount = integer(*o, "minOrderAmount");
        b.freeDeliveryAbovePkr = integer(*o, "freeDeliveryAbovePkr");
        b.totalTablesCount = integer(*o, "totalTablesCount");
        b.izSellOnline = flag(*o, "izSellOnline");
        b.reservationsEnabled = flag(*o, "reservationsEnabled");
        // Parses text such as "2026-01-05T09:00:00.000Z", the trailing Z making it UTC. A missing
        // date reaches this as a null string and yields an invalid QDateTime.
        b.createdDate = QDateTime::fromString(text(*o, "createdDate"), Qt::ISODateWithMs);
        // Ids that are not strings are left out and the rest keep their order. A missing list
        // leaves categoryIds empty.
        if (const boost::json::value* ids = o->if_contains("categoryIds"); ids && ids->is_array())
            for (const boost::json::value& id : ids->get_array())
                if (id.is_string())
                    b.categoryIds << QString::fromUtf8(id.get_string().data(), qsizetype(id.get_string().size()));
        if (const boost::json::value* week = o->if_contains("businessTimings"); week && week->is_array()) {
            // Reserves for every entry, seven in these records. It is an upper bound, as entries
            // that are not objects are passed over.
            b.businessTimings.reserve(week->get_array().size());
            for (const boost::json::value& day : week->get_array())
                if (const boost::json::object* d = day.if_object())
                    b.businessTimings.push_back(
                        {text(*d, "dayName"), text(*d, "openingTime"), text(*d, "closingTime"), flag(*d, "isOpen")});
        }
        // Without an address object, the six strings stay null and the record is still kept.
        if (const boost::json::value* a = o->if_contains("addressInfo"); a && a->is_object()) {
            const boost::json::object& address = a->get_object();
            b.addressInfo = {text(address, "countryCode"), text(address, "countryName"), text(address, "cityName"),
                             text(address, "address"),     text(address, "latitude"),    text(address, "longitude")};
        }
        // The rating is an average that may arrive as 4.5 or as a whole 4, so it is converted from
        // any number kind, unlike the voters, which go through integer(). The is_number test comes
        // first because to_number throws on other kinds.
        if (const boost::json::value* r = o->if_contains("rating"); r && r->is_object()) {
            b.totalVoters = integer(r->get_object(), "totalVoters");
            if (const boost::json::value* t = r->get_object().if_contains("totalRating"); t && t->is_number())
                b.totalRating = t->to_number<double>();
        }
        // The record is moved out, so b must not be read after this line; the next pass makes a
        // new one.
        out.push_back(std::move(b));
    }
    return out;
}

void BM_AnchorParseAndHandLoop(benchmark::State& state)
{
    const std::string& body = listText();
    for (auto _ : state) {
        // Parsing is inside the loop on purpose: BM_ReadBusinesses parses there too, so the two
        // times differ by the reading step. Freeing the parsed value and the list is timed as
        // well.
        const boost::json::value parsed = boost::json::parse(body);
        std::vector<PlainBusiness> list = readByHand(parsed.as_array());
        // The count shows that no record was skipped, and the city of the last one shows that
        // nested objects were read right to the end of the list.
        if (list.size() != kRecords || list.back().addressInfo.cityName != QLatin1String("Lahore"))
            state.SkipWithError("records missing");
        benchmark::DoNotOptimize(list.data());
    }
    // Gives a rate in records per second, 5,000 for each iteration.
    state.SetItemsProcessed(int64_t(state.iterations()) * kRecords);
}
BENCHMARK(BM_AnchorParseAndHandLoop)->Unit(benchmark::kMillisecond);

// The program's reader: the same parse, then every record through Business::fromMap with the
// configuration's defaults, as the business-switch list reads them.
void BM_ReadBusinesses(benchmark::State& state)
{
    const std::string& body = listText();
    for (auto _ : state) {
        const boost::json::value parsed = boost::json::parse(body);
        // A list that fails to decode becomes an empty vector, so the failure shows up in the size
        // check below instead of as a very fast run.
        std::vector<Business> list = UsersPayload::decodeBusinessesList(parsed).value_or(std::vector<Business>{});
        if (list.size() != kRecords || list.back().addressInfo.cityName != QLatin1String("Lahore"))
            state.SkipWithError("records missing");
        benchmark::DoNotOptimize(list.data());
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * kRecords);
}
BENCHMARK(BM_ReadBusinesses)->Unit(benchmark::kMillisecond);

} // namespace
