// The described-field reader and writer: each member is read from the key of its name by the
// rule of its type in the family's rule set, a missing key keeps the member's default, members
// in an Except list are left to the record, and the writer writes every member in the described
// order.
#include "app/base/json/json_fields.h"

#include "support/virtual_clock.h"

#include <boost/describe/class.hpp>

#include <gtest/gtest.h>

namespace json_fields_test {

using namespace jsonio;

// The nested record of these tests. It has a lenient and a strict reader of its own, which the
// enclosing record's rules call for a member of this type, and a writer that is used the same way.
struct Item {
    QString label = QStringLiteral("none");
    int64_t rank = 0;

    // Reading starts from a fresh Item, so a key missing from the map leaves "none" or 0.
    static Item fromMap(const Object& map)
    {
        Item item;
        readFields<LenientRules>(map, item);
        return item;
    }
    // The item is returned even when a member had the wrong kind. The failure is reported only
    // through the status, which the caller has to check.
    static Item fromMap(const Object& map, ReadStatus& status)
    {
        ObjectReader r(map, status);
        Item item;
        readFields<StrictRules>(r, item);
        return item;
    }
    Object toMap() const { return writeFields(*this); }
    // Lets the tests compare whole items and lists of items in one check.
    bool operator==(const Item&) const = default;
};
// The description is what the reader and writer walk through. A member left out of this list would
// be neither read nor written, and the order given here is the order of the written keys.
BOOST_DESCRIBE_STRUCT(Item, (), (label, rank))

struct Lenient {
    // The defaults of this record differ from what an empty or zero value would give, so a test
    // can tell a default that was kept from a value that was read.
    QString text = QStringLiteral("def");
    int64_t count = 7;
    bool off = false;
    bool on = true;
    QStringList tags = {QStringLiteral("kept")};
    // Set on purpose although an optional text never keeps its default: each read replaces it,
    // with nothing when the key is absent.
    std::optional<QString> note = QStringLiteral("replaced");
    std::optional<QDateTime> when;
    Item item;
    std::vector<Item> items;
};
// Names the members for the lenient reader; a new member has to be added here as well as above.
BOOST_DESCRIBE_STRUCT(Lenient, (), (text, count, off, on, tags, note, when, item, items))

struct Strict {
    // The same kinds of member for the strict rules, with optional numbers and an optional record
    // added, because there null and absent must be told apart from a given value.
    QString text = QStringLiteral("def");
    int64_t count = 7;
    bool on = true;
    Decimal amount = Decimal::fromInt(3);
    std::optional<QString> note;
    std::optional<Decimal> extra;
    std::optional<int64_t> limit;
    std::optional<QDateTime> when;
    QStringList tags;
    std::optional<Item> item;
    std::vector<Item> items;
};
BOOST_DESCRIBE_STRUCT(Strict, (), (text, count, on, amount, note, extra, limit, when, tags, item, items))

// `{"<key>": <json>}`, or `{}` for a row whose json is nullptr (the key is absent).
Object mapWith(const char* key, const char* json)
{
    // An absent key and a key holding null are different inputs, so a null pointer leaves the map
    // empty while the text "null" stores a JSON null.
    Object map;
    if (json)
        map[key] = boost::json::parse(json);
    return map;
}

// Reads one key into a fresh record, so all the other members show their defaults.
Lenient readLenient(const char* key, const char* json)
{
    Lenient x;
    readFields<LenientRules>(mapWith(key, json), x);
    return x;
}

// Keeps the record next to the error text, so one helper serves both the tests of values and the
// tests of messages.
struct StrictResult {
    Strict record;
    QString error; // empty when the read succeeded
};

StrictResult readStrict(const char* key, const char* json)
{
    // The reader reports into this status and returns nothing, so the message can be taken only
    // after readFields has run.
    ReadStatus status;
    const Object map = mapWith(key, json);
    ObjectReader r(map, status);
    StrictResult out;
    readFields<StrictRules>(r, out.record);
    out.error = status.message();
    return out;
}

// Gives the expected moment in UTC, built by Qt itself and not by the reader under test.
QDateTime utc(const char* iso)
{
    return QDateTime::fromString(QString::fromLatin1(iso), Qt::ISODateWithMs).toUTC();
}

// ---- lenient rules ---------------------------------------------------------------------------

TEST(LenientFields, TextIsAnyValueTextFormAndMissingKeepsTheDefault)
{
    // Null counts as missing, but an empty text is a value and replaces the default. A list or a
    // map is kept as its JSON text.
    const std::pair<const char*, const char*> rows[] = {
        {nullptr, "def"}, {"null", "def"},  {"\"abc\"", "abc"},         {"\"\"", ""}, {"42", "42"},
        {"12.5", "12.5"}, {"true", "true"}, {"[1,\"x\"]", "[1,\"x\"]"}, {"{}", "{}"},
    };
    for (const auto& [json, want] : rows)
        EXPECT_EQ(readLenient("text", json).text, QString::fromUtf8(want)) << (json ? json : "absent");
}

TEST(LenientFields, IntegerTakesIntegersAndWholeNumberTextsElseKeepsTheDefault)
{
    // The kind of the JSON number counts, not only its value: 4.0 is a fraction in JSON and keeps
    // the 7, while the text " 12 " is trimmed and read as 12.
    const std::pair<const char*, int64_t> rows[] = {
        {nullptr, 7}, {"null", 7}, {"5", 5},        {"-3", -3},   {"\"12\"", 12}, {"\" 12 \"", 12},
        {"4.0", 7},   {"12.5", 7}, {"\"12.5\"", 7}, {"\"x\"", 7}, {"true", 7},    {"[1]", 7},
    };
    for (const auto& [json, want] : rows)
        EXPECT_EQ(readLenient("count", json).count, want) << (json ? json : "absent");
}

TEST(LenientFields, CoercedIntegersTruncateFractions)
{
    // Truncation goes toward zero, so -3.5 becomes -3 and not -4. It applies to JSON numbers only;
    // the text "12.5" still keeps the default.
    const std::pair<const char*, int64_t> rows[] = {
        {nullptr, 7}, {"null", 7}, {"5", 5}, {"7.9", 7}, {"-3.5", -3}, {"\"12\"", 12}, {"\"12.5\"", 7}, {"\"x\"", 7}, {"true", 7},
    };
    for (const auto& [json, want] : rows) {
        Lenient x;
        readFields<CoercingRules>(mapWith("count", json), x);
        EXPECT_EQ(x.count, want) << (json ? json : "absent");
    }
}

TEST(LenientFields, BooleanTakesOnlyJsonBooleansElseKeepsTheDefault)
{
    // Each input is tried against a false and a true default. With only one of them, a default
    // that was kept could not be told from an input coerced to the same value.
    struct Row {
        const char* json;
        bool off; // default false
        bool on;  // default true
    };
    // Neither 1 nor "true" turns the first member on, and neither 0 nor "false" turns the second
    // one off.
    const Row rows[] = {
        {nullptr, false, true},    {"null", false, true},      {"true", true, true}, {"false", false, false},
        {"\"true\"", false, true}, {"\"false\"", false, true}, {"1", false, true},   {"0", false, true},
    };
    for (const Row& row : rows) {
        const char* shown = row.json ? row.json : "absent";
        EXPECT_EQ(readLenient("off", row.json).off, row.off) << shown;
        EXPECT_EQ(readLenient("on", row.json).on, row.on) << shown;
    }
}

// Decimal members have a record of their own because their lenient rule differs: an unreadable
// value becomes zero instead of keeping the default.
struct LenientNumbers {
    Decimal amount = Decimal::fromInt(3);
    std::optional<Decimal> extra = Decimal::fromInt(9);
};
BOOST_DESCRIBE_STRUCT(LenientNumbers, (), (amount, extra))

TEST(LenientFields, NumbersTakeNumbersAndDecimalTextsAndAnOptionalOneIsReplacedOnEveryRead)
{
    struct Row {
        const char* json;
        const char* amount;               // default 3
        std::optional<const char*> extra; // replaced: nothing when absent or null
    };
    // Only an absent or null amount keeps the 3, while "x", true and a list all give 0. The
    // optional number loses its 9 when the key is absent or null, and also becomes 0 for
    // unreadable input.
    const Row rows[] = {
        {nullptr, "3", std::nullopt}, {"null", "3", std::nullopt},  {"5", "5", "5"},
        {"-2.75", "-2.75", "-2.75"},  {"\"12.5\"", "12.5", "12.5"}, {"\" 4 \"", "4", "4"},
        {"\"x\"", "0", "0"},          {"true", "0", "0"},           {"[1]", "0", "0"},
    };
    for (const Row& row : rows) {
        const char* shown = row.json ? row.json : "absent";
        LenientNumbers x;
        // Each pass excepts the other member. Without that, reading the amount would already clear
        // the optional number, since its key is missing from this map, and the second pass would
        // no longer start from 9.
        readFields<LenientRules>(mapWith("amount", row.json), x, Except<&LenientNumbers::extra>{});
        EXPECT_EQ(x.amount, *Decimal::parse(row.amount)) << shown;
        readFields<LenientRules>(mapWith("extra", row.json), x, Except<&LenientNumbers::amount>{});
        // The expected value is empty or the parsed decimal, so a missing number and a zero are
        // kept apart.
        EXPECT_EQ(x.extra, row.extra ? Decimal::parse(*row.extra) : std::nullopt) << shown;
    }
}

TEST(LenientFields, TextListOptionalsAndDates)
{
    EXPECT_EQ(readLenient("tags", nullptr).tags, QStringList{QStringLiteral("kept")});
    // A lone text is not wrapped into a list of one; the default list stays.
    EXPECT_EQ(readLenient("tags", "\"a\"").tags, QStringList{QStringLiteral("kept")});
    // The entries follow the text rule but with one difference: a null inside the list becomes the
    // text "null" and is not dropped.
    EXPECT_EQ(readLenient("tags", "[1,\"a\",null]").tags,
              (QStringList{QStringLiteral("1"), QStringLiteral("a"), QStringLiteral("null")}));

    // An optional text is replaced on every read: absent and null give nothing.
    EXPECT_EQ(readLenient("note", nullptr).note, std::nullopt);
    EXPECT_EQ(readLenient("note", "null").note, std::nullopt);
    EXPECT_EQ(readLenient("note", "\"x\"").note, QStringLiteral("x"));
    EXPECT_EQ(readLenient("note", "5").note, QStringLiteral("5"));

    EXPECT_EQ(readLenient("when", "\"2025-03-01T10:00:00.000Z\"").when, utc("2025-03-01T10:00:00.000Z"));
    EXPECT_EQ(readLenient("when", "\"soon\"").when, std::nullopt);
    // The lenient rule takes dates from text only, so an epoch number gives nothing here, although
    // the strict rule accepts the same number.
    EXPECT_EQ(readLenient("when", "1740823200").when, std::nullopt);
    EXPECT_EQ(readLenient("when", nullptr).when, std::nullopt);
}

TEST(LenientFields, RecordsReadByTheirOwnReader)
{
    // The rank arrives as the text "2" and is still read, which shows that the nested record is
    // read by the lenient rules too.
    EXPECT_EQ(readLenient("item", R"({"label":"a","rank":"2"})").item, (Item{QStringLiteral("a"), 2}));
    EXPECT_EQ(readLenient("item", "5").item, Item{});
    EXPECT_EQ(readLenient("item", nullptr).item, Item{});

    const std::vector<Item> two = {{QStringLiteral("a"), 0}, {QStringLiteral("b"), 1}};
    // The number and the null are skipped without leaving empty items behind, so "b" becomes the
    // second entry.
    EXPECT_EQ(readLenient("items", R"([{"label":"a"}, 3, null, {"label":"b","rank":1}])").items, two);
    EXPECT_TRUE(readLenient("items", R"({"label":"a"})").items.empty());
    EXPECT_TRUE(readLenient("items", nullptr).items.empty());
}

TEST(LenientFields, ExceptedMembersAreLeftAlone)
{
    const Object map = boost::json::parse(R"({"text":"read","count":9,"on":false})").as_object();
    Lenient x;
    // All three keys are in the map, so only the exception list can explain why the text and the
    // boolean keep their defaults while the count becomes 9.
    readFields<LenientRules>(map, x, Except<&Lenient::text, &Lenient::on>{});
    EXPECT_EQ(x.text, QStringLiteral("def"));
    EXPECT_TRUE(x.on);
    EXPECT_EQ(x.count, 9);
}

// ---- strict rules ----------------------------------------------------------------------------

struct StrictRow {
    const char* key;
    const char* json;
    const char* error; // "" when the read succeeds
};

TEST(StrictFields, WrongKindsFailWithTheKeyAndMissingOrNullKeepsTheDefault)
{
    // Messages carry the full path to the bad value, with a dot for a nested member and a
    // zero-based index for a list entry, so the second entry is items[1]. Strict integers refuse
    // 5.0 although it is whole, and a text holding a number is refused for both integers and
    // decimals.
    const StrictRow rows[] = {
        {"text", nullptr, ""},
        {"text", "null", ""},
        {"text", "\"x\"", ""},
        {"text", "5", "text: expected text"},
        {"count", "null", ""},
        {"count", "5", ""},
        {"count", "5.0", "count: expected an integer"},
        {"count", "\"5\"", "count: expected an integer"},
        {"on", "false", ""},
        {"on", "\"true\"", "on: expected a boolean"},
        {"on", "1", "on: expected a boolean"},
        {"amount", "12.25", ""},
        {"amount", "\"12.25\"", "amount: expected a number"},
        {"note", "\"n\"", ""},
        {"note", "5", "note: expected text"},
        {"extra", "\"5\"", "extra: expected a number"},
        {"limit", "null", ""},
        {"limit", "2.5", "limit: expected an integer"},
        {"item", "null", ""},
        {"item", "[]", "item: expected a map"},
        {"item", "{\"rank\":\"1\"}", "item.rank: expected an integer"},
        {"when", "\"soon\"", "when: expected a date-time"},
        {"when", "true", "when: expected a date-time"},
        {"tags", "[\"a\",1]", "tags: expected a list of texts"},
        {"tags", "\"a\"", "tags: expected a list of texts"},
        {"items", "{}", "items: expected a list"},
        {"items", "[{\"label\":\"a\"}, 3]", "items[1]: expected a map"},
        {"items", "[{\"label\":5}]", "items[0].label: expected text"},
    };
    for (const StrictRow& row : rows)
        EXPECT_EQ(readStrict(row.key, row.json).error, QString::fromUtf8(row.error))
            << row.key << " " << (row.json ? row.json : "absent");
}

TEST(StrictFields, ValuesAndDefaults)
{
    const Strict defaults;
    // The map is empty here, so this record shows what the reader leaves when it finds no key at
    // all.
    const Strict absent = readStrict("none", nullptr).record;
    EXPECT_EQ(absent.text, defaults.text);
    EXPECT_EQ(absent.count, 7);
    EXPECT_TRUE(absent.on);
    EXPECT_EQ(absent.amount, Decimal::fromInt(3));
    EXPECT_EQ(absent.note, std::nullopt);
    EXPECT_EQ(absent.extra, std::nullopt);
    EXPECT_EQ(absent.when, std::nullopt);

    EXPECT_EQ(readStrict("text", "null").record.text, QStringLiteral("def"));
    EXPECT_EQ(readStrict("count", "-4").record.count, -4);
    EXPECT_FALSE(readStrict("on", "false").record.on);
    EXPECT_EQ(readStrict("amount", "12.25").record.amount, *Decimal::parse(QStringLiteral("12.25")));
    EXPECT_EQ(readStrict("amount", "12").record.amount, Decimal::fromInt(12));
    EXPECT_EQ(readStrict("extra", "null").record.extra, std::nullopt);
    EXPECT_EQ(readStrict("extra", "2.5").record.extra, Decimal::parse(QStringLiteral("2.5")));
    EXPECT_EQ(absent.limit, std::nullopt);
    EXPECT_EQ(readStrict("limit", "0").record.limit, 0);
    EXPECT_EQ(absent.item, std::nullopt);
    // An empty map is a given record: the optional is filled with an Item of defaults, whereas an
    // absent key leaves it empty.
    EXPECT_EQ(readStrict("item", "{}").record.item, Item{});
    EXPECT_EQ(readStrict("item", "{\"label\":\"a\",\"rank\":3}").record.item, (Item{QStringLiteral("a"), 3}));
    // Dates by the date-value rule: ISO text, a seconds map or an epoch number.
    EXPECT_EQ(readStrict("when", "\"2025-03-01T10:00:00.000Z\"").record.when, utc("2025-03-01T10:00:00.000Z"));
    // The seconds map and the bare number both hold 1740823200, which is the moment of the ISO
    // text above.
    EXPECT_EQ(readStrict("when", R"({"_seconds":1740823200})").record.when, utc("2025-03-01T10:00:00.000Z"));
    EXPECT_EQ(readStrict("when", "1740823200").record.when, utc("2025-03-01T10:00:00.000Z"));
    EXPECT_EQ(readStrict("tags", "[\"a\",\"b\"]").record.tags, (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
    EXPECT_EQ(readStrict("items", "[{\"label\":\"a\",\"rank\":2}]").record.items, (std::vector<Item>{{QStringLiteral("a"), 2}}));
    EXPECT_TRUE(readStrict("items", "null").record.items.empty());
}

// Used for the rules under which a plain record and a plain date-time, neither of them optional,
// may be missing.
struct Stamped {
    // Differs from a default Item in both members, so keeping this value cannot be mistaken for
    // reading an empty map.
    Item part = {QStringLiteral("kept"), 1};
    QDateTime at;
};
BOOST_DESCRIBE_STRUCT(Stamped, (), (part, at))

TEST(StrictFields, RecordsKeepTheirDefaultWhenMissingAndTimestampsDefaultToNow)
{
    // The expected time is asked from the clock after the read, so the clock must stand still for
    // the two to be equal.
    fw::ScopedVirtualClock clock;
    // The record and the message are returned by value, because the status and the map end with
    // the call.
    const auto read = [](const char* json) {
        ReadStatus status;
        const Object map = boost::json::parse(json).as_object();
        Stamped x;
        readFields<TimestampRules>(ObjectReader(map, status), x);
        return std::pair{x, status.message()};
    };
    const auto [absent, absentError] = read("{}");
    EXPECT_EQ(absent.part, (Item{QStringLiteral("kept"), 1}));
    EXPECT_EQ(absent.at, clock->now());
    EXPECT_TRUE(absentError.isEmpty());
    EXPECT_EQ(read(R"({"part":null,"at":null})").first.part, (Item{QStringLiteral("kept"), 1}));
    // A given map is read into a new Item and not merged over the default, so the rank is 0 and
    // not the 1 of the kept part.
    EXPECT_EQ(read(R"({"part":{"label":"x"}})").first.part, (Item{QStringLiteral("x"), 0}));
    EXPECT_EQ(read(R"({"at":{"_seconds":1740823200}})").first.at, utc("2025-03-01T10:00:00.000Z"));
    // The same moment as the seconds map above, this time as an epoch number in milliseconds.
    EXPECT_EQ(read(R"({"at":1740823200000})").first.at, utc("2025-03-01T10:00:00.000Z"));
    EXPECT_EQ(read(R"({"part":"x"})").second, "part: expected a map");
    EXPECT_EQ(read(R"({"part":{"rank":1.5}})").second, "part.rank: expected an integer");
    EXPECT_EQ(read(R"({"at":"soon"})").second, "at: expected a date-time");
}

// The price starts at -1, so a kept default can be told from an input turned into zero.
struct Priced {
    int64_t price = -1;
    QString name = QStringLiteral("def");
    QDateTime at;
};
BOOST_DESCRIBE_STRUCT(Priced, (), (price, name, at))

TEST(StrictFields, CoercedIntegersNeverFailWhileTextsAndTimestampsStayStrict)
{
    fw::ScopedVirtualClock clock;
    const auto read = [](const char* key, const char* json) {
        ReadStatus status;
        const Object map = mapWith(key, json);
        Priced x;
        // This rule set mixes two behaviours: integers are coerced and report no error, while
        // texts and date-times still fail on the wrong kind.
        readFields<CoercedTimestampRules>(ObjectReader(map, status), x);
        return std::pair{x, status.message()};
    };
    // Only JSON numbers and whole-number texts change the price. The other rows keep -1, and even
    // a list or a map leaves the error empty.
    const std::pair<const char*, int64_t> prices[] = {
        {nullptr, -1},    {"null", -1},  {"5", 5},     {"7.9", 7},  {"-3.5", -3}, {"\"12\"", 12},
        {"\"12.5\"", -1}, {"\"x\"", -1}, {"true", -1}, {"[1]", -1}, {"{}", -1},
    };
    for (const auto& [json, want] : prices) {
        const auto [x, error] = read("price", json);
        EXPECT_EQ(x.price, want) << (json ? json : "absent");
        EXPECT_TRUE(error.isEmpty()) << (json ? json : "absent") << ": " << error.toStdString();
    }
    // The same input kind that an integer member would quietly ignore is an error for a text
    // member.
    EXPECT_EQ(read("name", "5").second, "name: expected text");
    EXPECT_EQ(read("name", nullptr).first.name, QStringLiteral("def"));
    EXPECT_EQ(read("at", nullptr).first.at, clock->now());
    EXPECT_EQ(read("at", "\"soon\"").second, "at: expected a date-time");
}

// ---- writer ----------------------------------------------------------------------------------

TEST(FieldWriter, WritesEachMemberByItsTypeInTheDescribedOrder)
{
    // The optional texts, numbers and record are left unset at first, so the output below shows
    // that an empty member is written as null and its key is never dropped.
    Strict x;
    x.text = QStringLiteral("t");
    x.count = 4;
    x.on = false;
    x.amount = *Decimal::parse(QStringLiteral("12.5"));
    x.when = utc("2025-03-01T10:00:00.000Z");
    x.tags = {QStringLiteral("a")};
    x.items = {{QStringLiteral("i"), 1}};
    // The whole text is compared, which fixes the order of the keys as well. The amount is written
    // as the number 12.5 and not as a text, since the strict reader would refuse a text.
    EXPECT_EQ(toJsonText(writeFields(x)),
              QByteArray(R"({"text":"t","count":4,"on":false,"amount":12.5,"note":null,"extra":null,"limit":null,)"
                         R"("when":"2025-03-01T10:00:00.000Z","tags":["a"],"item":null,"items":[{"label":"i","rank":1}]})"));

    // What the writer writes the strict reader reads back whole.
    x.note = QStringLiteral("n");
    // The members left empty before are now filled, so that the trip back covers a value for each
    // of them.
    x.extra = Decimal::fromInt(2);
    x.limit = 5;
    x.item = Item{QStringLiteral("j"), 2};
    ReadStatus status;
    const Object written = writeFields(x);
    ObjectReader r(written, status);
    Strict back;
    readFields<StrictRules>(r, back);
    // Stops here with the message of the reader, since comparing members after a failed read would
    // only hide the cause.
    ASSERT_TRUE(status.ok()) << status.message().toStdString();
    EXPECT_EQ(back.text, x.text);
    EXPECT_EQ(back.count, x.count);
    EXPECT_EQ(back.on, x.on);
    EXPECT_EQ(back.amount, x.amount);
    EXPECT_EQ(back.note, x.note);
    EXPECT_EQ(back.extra, x.extra);
    EXPECT_EQ(back.limit, x.limit);
    EXPECT_EQ(back.item, x.item);
    EXPECT_EQ(back.when, x.when);
    EXPECT_EQ(back.tags, x.tags);
    EXPECT_EQ(back.items, x.items);
}

// Has no toMap of its own, unlike Item, so the writer has to build its map from the described
// members.
struct Point {
    double x = 0.0;
    double y = 0.0;
};
BOOST_DESCRIBE_STRUCT(Point, (), (x, y))

struct Placed {
    // Combines described parts, plain and optional, with free-form maps, single and in a list.
    Point at;
    std::optional<Point> pin;
    std::optional<JsonMap> extra;
    std::vector<JsonMap> logs;
};
BOOST_DESCRIBE_STRUCT(Placed, (), (at, pin, extra, logs))

TEST(FieldWriter, PartsWithoutAWriterAreWrittenAsTheMapOfTheirMembers)
{
    Placed p;
    p.at = {1.5, 2};
    // The 2 is stored in a double and so is written as 2.0. An empty optional gives null, but an
    // empty list gives [].
    EXPECT_EQ(toJsonText(writeFields(p)), QByteArray(R"({"at":{"x":1.5,"y":2.0},"pin":null,"extra":null,"logs":[]})"));
    p.pin = Point{3, 4};
    p.extra = JsonMap(boost::json::parse(R"({"k":1})").as_object());
    p.logs = {JsonMap(boost::json::parse(R"({"a":"b"})").as_object())};
    // A free-form map is written as it was given, so its 1 stays an integer, while the members of
    // the pin become 3.0 and 4.0.
    EXPECT_EQ(toJsonText(writeFields(p)),
              QByteArray(R"({"at":{"x":1.5,"y":2.0},"pin":{"x":3.0,"y":4.0},"extra":{"k":1},"logs":[{"a":"b"}]})"));
}

TEST(FieldWriter, AKeyAssignedAfterTheWriterKeepsItsPlace)
{
    // A member the writer is told to leave is written as null in its place, for the record to fill.
    Object skipped = writeFields(Item{QStringLiteral("a"), 1}, Except<&Item::label>{});
    EXPECT_EQ(toJsonText(skipped), QByteArray(R"({"label":null,"rank":1})"));
    // Assigning to a key that exists replaces the value where it stands. Had the writer left the
    // key out, this line would add it at the end, after the rank.
    skipped["label"] = "mine";
    EXPECT_EQ(toJsonText(skipped), QByteArray(R"({"label":"mine","rank":1})"));

    Object map = writeFields(Item{QStringLiteral("a"), 1});
    // The same holds for a member that was already written: the record can replace its value
    // afterwards without changing the order.
    map["label"] = "A";
    EXPECT_EQ(toJsonText(map), QByteArray(R"({"label":"A","rank":1})"));
}

} // namespace json_fields_test
