/*
 * Exercises the encrypted key-value box behind HiveService from first start through restarts, key
 * trouble, typed reads and the move out of an older preferences store. The fixture owns a
 * temporary folder and an in-memory credential store, and its start() resets the static service
 * and runs init over them, so a second call within a test acts as a restart on the same data. Data
 * written in a test must be flushed before such a restart if the test expects to find it again.
 * Reads go through HiveService for an optional result, through AppSharedPreferences for a result
 * with a default, and through app_prefs for records kept as JSON text.
 */
#include "app/core/secure/secure_store.h"
#include "app/core/storage/app_shared_preferences.h"
#include "app/core/storage/app_shared_preferences_json.h"
#include "app/core/storage/hive_service.h"
#include "app/core/storage/key_value_box.h"
#include "app/core/storage/legacy_preferences.h"
#include "support/async.h"
#include "support/program_probes.h"

#include <QtCore/QDir>
#include <QtCore/QSettings>
#include <QtCore/QTemporaryDir>
#include <gtest/gtest.h>

#include <stdexcept>

using storage::BoxValue;

namespace {

// An old preferences store whose removals reach "disk" only on a successful sync; a restart
// is a new store built from what reached disk.
class FakeLegacy final : public storage::LegacyPreferences {
public:
    // onDisk copies the map before working takes it by move. That holds because members initialise
    // in declaration order, so onDisk has to stay declared above working.
    explicit FakeLegacy(QVariantMap disk) : onDisk(disk), working(std::move(disk)) {}
    QStringList keys() override { return working.keys(); }
    QVariant value(const QString& key) override { return working.value(key); }
    void remove(const QString& key) override { working.remove(key); }
    bool sync() override
    {
        // Rolling working back makes the removed keys visible again, so a caller that ignores the
        // false result still finds its old entries, as the failed-run test needs.
        if (failSync) {
            working = onDisk; // what a reader sees after a failed write
            return false;
        }
        onDisk = working;
        return true;
    }
    QVariantMap onDisk;
    QVariantMap working;
    bool failSync = false;
};

// GoogleTest builds a new fixture for each test, so neither key entries nor box files carry over
// between tests; only the static service state has to be reset by hand.
class HiveTest : public ::testing::Test {
protected:
    // TearDown runs before the fixture's members are destroyed, so the reset happens while the
    // folder and the credential store handed to init still exist.
    void TearDown() override { HiveServiceProbe::reset(); }

    // Returns init's result after dropping whatever an earlier start left in the service. Without
    // a legacy argument an empty old store is used. That store is local to this call, so its
    // pointer is valid only until start() returns.
    HiveService::InitResult start(storage::LegacyPreferences* legacy = nullptr)
    {
        HiveServiceProbe::reset();
        FakeLegacy empty({});
        HiveService::InitOptions options;
        options.secureStore = &secure;
        options.folder = folder();
        options.legacy = legacy ? legacy : &empty;
        auto result = testsupport::await(HiveService::init(options));
        // An await that yields no result becomes a failed InitResult with the error "timeout", so
        // the tests' checks on ok fail in the normal way instead of dereferencing an empty
        // optional.
        return result.value_or(HiveService::InitResult{false, QStringLiteral("timeout")});
    }
    // A subfolder that the fixture does not create itself, so its mere existence shows that a
    // start has got as far as writing.
    QString folder() const { return dir.path() + QStringLiteral("/appdata"); }
    int asideCount() const
    {
        // A missing folder gives an empty list and so a count of 0. The star stands for the part
        // of the name that differs between files set aside.
        return int(QDir(folder()).entryList({QStringLiteral("app_secure_data.unreadable-*.box")}, QDir::Files).size());
    }

    QTemporaryDir dir;
    InMemorySecureStore secure;
};

} // namespace

TEST_F(HiveTest, FirstStartMakesA32ByteKeyStoredAsBase64Url)
{
    ASSERT_TRUE(start().ok);
    const QByteArray text = secure.entries.value(QStringLiteral("hive_secure_key"));
    // Padded base64 turns each group of 3 bytes into 4 characters: 32 bytes need 11 groups, the
    // last one padded, which gives 44.
    EXPECT_EQ(text.size(), 44);
    // Without the abort flag Qt skips characters outside the alphabet, and a damaged text could
    // still decode to something.
    auto decoded = QByteArray::fromBase64Encoding(text, QByteArray::Base64UrlEncoding | QByteArray::AbortOnBase64DecodingErrors);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded.decoded.size(), 32);
    // The URL alphabet uses '-' and '_' where standard base64 has '+' and '/'.
    EXPECT_FALSE(text.contains('+') || text.contains('/'));

    HiveService::putString(QStringLiteral("k"), QStringLiteral("v"));
    // The next start() drops the service's state, so the write has to be on disk first. A flush
    // that times out counts as failed through value_or(false).
    ASSERT_TRUE(testsupport::await(HiveService::flush()).value_or(false));
    ASSERT_TRUE(start().ok); // the same key opens the same box
    EXPECT_EQ(HiveService::getString(QStringLiteral("k")), QStringLiteral("v"));
    // An unchanged entry shows that the second start read the existing key rather than making a
    // new one.
    EXPECT_EQ(secure.entries.value(QStringLiteral("hive_secure_key")), text);
}

TEST_F(HiveTest, AccessorsBeforeInitFailWithTheStateError)
{
    HiveServiceProbe::reset();
    try {
        HiveService::getString(QStringLiteral("x"));
        // FAIL() returns from the test, so the later checks do not run if the accessor wrongly
        // succeeds.
        FAIL() << "no error";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "HiveService not initialized! Call HiveService.init() first.");
    }
    EXPECT_THROW(HiveService::putBool(QStringLiteral("x"), true), std::logic_error);
    // The typed layer has a default for missing values, but it must not answer 0 here: the state
    // error has to pass through it.
    EXPECT_THROW(AppSharedPreferences::getInt(QStringLiteral("x")), std::logic_error);
}

// Failing to reach the credential store is fatal, unlike an entry that can be read but not
// decoded, which is replaced. The start must give up before it creates the folder.
TEST_F(HiveTest, UnavailableCredentialStoreStopsTheStartWithItsCause)
{
    secure.failWith = SecureStore::Error::Unavailable;
    const auto result = start();
    EXPECT_FALSE(result.ok);
    EXPECT_TRUE(result.error.contains(QStringLiteral("credential store")));
    EXPECT_FALSE(HiveService::isInitialized());
    EXPECT_FALSE(QDir(folder()).exists()); // nothing written anywhere, in the clear or not
}

// A restart with a damaged key entry still succeeds: the box written under the lost key is moved
// aside, an empty one takes its place, and a notice is left for the user.
TEST_F(HiveTest, UndecodableKeyEntryIsReplacedAndTheOldBoxKeptAside)
{
    ASSERT_TRUE(start().ok);
    HiveService::putString(QStringLiteral("user"), QStringLiteral("u1"));
    ASSERT_TRUE(testsupport::await(HiveService::flush()).value_or(false));

    // '%' and the space lie outside the base64 alphabet, so a strict decode rejects this text.
    secure.entries[QStringLiteral("hive_secure_key")] = "%%% not base64 %%%";
    ASSERT_TRUE(start().ok);
    // The optional is empty because the new box starts without the old box's entries.
    EXPECT_FALSE(HiveService::getString(QStringLiteral("user")));
    EXPECT_EQ(asideCount(), 1);
    // The entry is replaced by a new key; the old text is kept nowhere.
    EXPECT_EQ(secure.entries.keys(), QStringList{QStringLiteral("hive_secure_key")});
    const QByteArray fresh = secure.entries.value(QStringLiteral("hive_secure_key"));
    EXPECT_EQ(fresh.size(), 44);
    auto decoded = QByteArray::fromBase64Encoding(fresh, QByteArray::Base64UrlEncoding | QByteArray::AbortOnBase64DecodingErrors);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded.decoded.size(), 32);
    const auto notice = HiveService::takeMovedAsideNotice();
    // An ASSERT, since the next line dereferences the notice.
    ASSERT_TRUE(notice);
    EXPECT_TRUE(notice->contains(QStringLiteral("kept aside"))) << notice->toStdString();
}

// This entry decodes cleanly but to 16 bytes instead of 32. Such a key is reported with its actual
// length and stops the start, where an undecodable entry would be replaced.
TEST_F(HiveTest, KeyOfTheWrongLengthStopsTheStart)
{
    secure.entries[QStringLiteral("hive_secure_key")] = QByteArray(16, 'x').toBase64(QByteArray::Base64UrlEncoding);
    const auto result = start();
    EXPECT_FALSE(result.ok);
    EXPECT_TRUE(result.error.contains(QStringLiteral("16 bytes")));
}

// One stored value with the answer expected from each of the four getters. A nullopt means that
// the getter finds no reading for that kind, which differs from reading false or 0.
struct LenientCase {
    const char* name;
    BoxValue stored;
    std::optional<bool> asBool;
    std::optional<qint64> asInt;
    std::optional<double> asDouble;
    std::optional<QString> asString;
};

// As bool, "true" and "false" match in any letter case, "0" is false and other text is true, even
// when empty; a double has no bool reading. As int, a double is cut toward zero, so -7.9 gives -7,
// while the text "7.5" gives nothing. As text, 12.0 keeps its fraction and reads "12.0".
TEST_F(HiveTest, LenientGettersFollowTheStoredKind)
{
    ASSERT_TRUE(start().ok);
    const LenientCase cases[] = {
        {"textTRUE", QStringLiteral("TRUE"), true, std::nullopt, std::nullopt, QStringLiteral("TRUE")},
        {"textFalse", QStringLiteral("False"), false, std::nullopt, std::nullopt, QStringLiteral("False")},
        {"text0", QStringLiteral("0"), false, 0, 0.0, QStringLiteral("0")},
        {"text2", QStringLiteral("2"), true, 2, 2.0, QStringLiteral("2")},
        {"textAbc", QStringLiteral("abc"), true, std::nullopt, std::nullopt, QStringLiteral("abc")},
        {"textEmpty", QString(), true, std::nullopt, std::nullopt, QString()},
        {"text12", QStringLiteral("12"), true, 12, 12.0, QStringLiteral("12")},
        {"textX", QStringLiteral("x"), true, std::nullopt, std::nullopt, QStringLiteral("x")},
        {"text7.5", QStringLiteral("7.5"), true, std::nullopt, 7.5, QStringLiteral("7.5")},
        {"int0", qint64(0), false, 0, 0.0, QStringLiteral("0")},
        {"int7", qint64(7), true, 7, 7.0, QStringLiteral("7")},
        {"double1.5", 1.5, std::nullopt, 1, 1.5, QStringLiteral("1.5")},
        {"double7.9", 7.9, std::nullopt, 7, 7.9, QStringLiteral("7.9")},
        {"double-7.9", -7.9, std::nullopt, -7, -7.9, QStringLiteral("-7.9")},
        {"double12", 12.0, std::nullopt, 12, 12.0, QStringLiteral("12.0")},
        {"boolTrue", true, true, std::nullopt, std::nullopt, QStringLiteral("true")},
        {"list", QStringList{QStringLiteral("a")}, std::nullopt, std::nullopt, std::nullopt, QStringLiteral("[a]")},
    };
    // Every row is written before the first read, each under its own name, so a write that
    // disturbed another key would show up.
    for (const auto& c : cases)
        std::visit(
            [&](const auto& v) {
                using V = std::decay_t<decltype(v)>;
                const QString key = QString::fromLatin1(c.name);
                // The putter is picked by the exact alternative held, so no value is converted on
                // its way in. The final else takes QStringList; another alternative added to
                // BoxValue would land there too.
                if constexpr (std::is_same_v<V, QString>)
                    HiveService::putString(key, v);
                else if constexpr (std::is_same_v<V, bool>)
                    HiveService::putBool(key, v);
                else if constexpr (std::is_same_v<V, qint64>)
                    HiveService::putInt(key, v);
                else if constexpr (std::is_same_v<V, double>)
                    HiveService::putDouble(key, v);
                else
                    HiveService::putStringList(key, v);
            },
            c.stored);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString key = QString::fromLatin1(c.name);
        EXPECT_EQ(HiveService::getBool(key), c.asBool);
        EXPECT_EQ(HiveService::getInt(key), c.asInt);
        EXPECT_EQ(HiveService::getDouble(key), c.asDouble);
        EXPECT_EQ(HiveService::getString(key), c.asString);
    }
    // The defaults of the typed preferences where the lenient read gives nothing.
    EXPECT_TRUE(AppSharedPreferences::getBool(QStringLiteral("double1.5"), true));
    // The same key read true just above with a default of true, so both answers come from the
    // default and not from the stored 1.5.
    EXPECT_FALSE(AppSharedPreferences::getBool(QStringLiteral("double1.5")));
    EXPECT_EQ(AppSharedPreferences::getInt(QStringLiteral("textX")), 0);
    EXPECT_EQ(AppSharedPreferences::getDouble(QStringLiteral("missing")), 0.0);
    // Qt compares a null and an empty QString as equal, so this check accepts either.
    EXPECT_EQ(AppSharedPreferences::getString(QStringLiteral("missing")), QString());
}

// Text counts as a list only when it parses as a JSON array, and only its string elements are
// kept: ["a", 1, "b"] reads as a, b. Comma-separated text is not split.
TEST_F(HiveTest, StringListReadsListsAndJsonArrayTexts)
{
    ASSERT_TRUE(start().ok);
    HiveService::putString(QStringLiteral("json"), QStringLiteral(R"(["a", 1, "b"])"));
    HiveService::putString(QStringLiteral("csv"), QStringLiteral("a,b"));
    HiveService::putString(QStringLiteral("jsonObject"), QStringLiteral(R"({"a": 1})"));
    AppSharedPreferences::putListString(QStringLiteral("list"), {QStringLiteral("x"), QStringLiteral("y")});
    HiveService::putInt(QStringLiteral("int"), 3);
    EXPECT_EQ(HiveService::getStringList(QStringLiteral("json")), (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
    // Comparing with nullopt tells "not a list" apart from an empty list. The typed getter at the
    // end of this test turns the same case into an empty list.
    EXPECT_EQ(HiveService::getStringList(QStringLiteral("csv")), std::nullopt);
    EXPECT_EQ(HiveService::getStringList(QStringLiteral("jsonObject")), std::nullopt);
    EXPECT_EQ(HiveService::getStringList(QStringLiteral("int")), std::nullopt);
    EXPECT_EQ(AppSharedPreferences::getListString(QStringLiteral("list")),
              (QStringList{QStringLiteral("x"), QStringLiteral("y")}));
    EXPECT_TRUE(AppSharedPreferences::getListString(QStringLiteral("csv")).isEmpty());
}

namespace {
struct Rec {
    QString id;
    qint64 n = 0;
};
// Throws when a key is missing or holds another kind, because at(), as_string() and as_int64() all
// do. The converterThrows row below depends on it.
Rec recFromMap(const boost::json::object& o)
{
    return Rec{QString::fromStdString(std::string(o.at("id").as_string())), o.at("n").as_int64()};
}
// Boost.JSON objects keep insertion order, so "id" comes before "n" in the text that the list2
// check compares literally.
boost::json::object recToMap(const Rec& r)
{
    return {{"id", r.id.toStdString()}, {"n", r.n}};
}
} // namespace

TEST_F(HiveTest, RecordsAreStoredAsJsonTextsAndBrokenOnesReadAsNothing)
{
    ASSERT_TRUE(start().ok);
    app_prefs::putObject(QStringLiteral("rec"), Rec{QStringLiteral("r1"), 5}, recToMap);
    auto rec = app_prefs::getObject(QStringLiteral("rec"), recFromMap);
    ASSERT_TRUE(rec);
    EXPECT_EQ(rec->id, QStringLiteral("r1"));
    EXPECT_EQ(rec->n, 5);

    // Each row fails at a different point: valid JSON that is no object, no text at all, JSON cut
    // short, and an object without "n", on which the converter throws. The caller sees an empty
    // optional each time, not an exception.
    const std::pair<const char*, QString> unreadable[] = {
        {"array", QStringLiteral("[1,2]")},
        {"empty", QString()},
        {"broken", QStringLiteral("{\"id\":")},
        {"converterThrows", QStringLiteral(R"({"id": "x"})")},
    };
    for (const auto& [name, text] : unreadable) {
        SCOPED_TRACE(name);
        HiveService::putString(QStringLiteral("bad"), text);
        EXPECT_FALSE(app_prefs::getObject(QStringLiteral("bad"), recFromMap));
    }

    // The middle element is broken on purpose. It is dropped alone, and its neighbours a and c
    // keep their order.
    AppSharedPreferences::putListString(
        QStringLiteral("list"),
        {QStringLiteral(R"({"id":"a","n":1})"), QStringLiteral("{broken"), QStringLiteral(R"({"id":"c","n":3})")});
    auto list = app_prefs::getListObject(QStringLiteral("list"), recFromMap);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].id, QStringLiteral("a"));
    EXPECT_EQ(list[1].id, QStringLiteral("c"));

    app_prefs::putListObject(QStringLiteral("list2"), std::vector<Rec>{{QStringLiteral("z"), 9}}, recToMap);
    EXPECT_EQ(AppSharedPreferences::getListString(QStringLiteral("list2")), QStringList{QStringLiteral(R"({"id":"z","n":9})")});
}

TEST_F(HiveTest, DeliveryAreasRoundTripAndBrokenTextGivesAnEmptyMap)
{
    ASSERT_TRUE(start().ok);
    EXPECT_TRUE(app_prefs::getAllDeliveryAreas(recFromMap).empty());
    app_prefs::saveAllDeliveryAreas(std::map<QString, Rec>{{QStringLiteral("b1"), {QStringLiteral("a1"), 2}}}, recToMap);
    auto areas = app_prefs::getAllDeliveryAreas(recFromMap);
    // The size is asserted first because at() would throw on a missing key and hide the real
    // failure.
    ASSERT_EQ(areas.size(), 1u);
    EXPECT_EQ(areas.at(QStringLiteral("b1")).id, QStringLiteral("a1"));
    // Writes under the key that saveAllDeliveryAreas uses, so the broken text replaces the good
    // map. Under any other key the saved area would still be read back.
    HiveService::putString(QStringLiteral("allDeliveryAreasByBusiness"), QStringLiteral("{nope"));
    EXPECT_TRUE(app_prefs::getAllDeliveryAreas(recFromMap).empty());
}

TEST_F(HiveTest, MigrationCopiesTypedValuesOnceAndEmptiesTheOldStore)
{
    ASSERT_TRUE(start().ok);
    // This key is also in the old store with another value, to show which side wins when both have
    // it.
    HiveService::putString(QStringLiteral("present"), QStringLiteral("box wins"));
    ASSERT_TRUE(testsupport::await(HiveService::flush()).value_or(false));

    FakeLegacy legacy({{QStringLiteral("text"), QStringLiteral("t")},
                       {QStringLiteral("int"), 42},
                       {QStringLiteral("double"), 2.5},
                       {QStringLiteral("bool"), true},
                       {QStringLiteral("list"), QStringList{QStringLiteral("a"), QStringLiteral("b")}},
                       {QStringLiteral("present"), QStringLiteral("old")}});
    // The box was opened before any old store was given, so its marker is not set yet.
    HiveService::remove(HiveService::kMigrationMarker);
    // The removed marker must reach disk, or the restart below would still find it and skip the
    // migration.
    ASSERT_TRUE(testsupport::await(HiveService::flush()).value_or(false));
    ASSERT_TRUE(start(&legacy).ok);

    // The probe returns the stored variant itself. The lenient getters would hide a wrong kind,
    // since the text "42" also reads as the int 42.
    EXPECT_EQ(HiveServiceProbe::getValue(QStringLiteral("text")), BoxValue(QStringLiteral("t")));
    // The old store holds a plain int, while the box keeps whole numbers as qint64.
    EXPECT_EQ(HiveServiceProbe::getValue(QStringLiteral("int")), BoxValue(qint64(42)));
    EXPECT_EQ(HiveServiceProbe::getValue(QStringLiteral("double")), BoxValue(2.5));
    EXPECT_EQ(HiveServiceProbe::getValue(QStringLiteral("bool")), BoxValue(true));
    EXPECT_EQ(HiveServiceProbe::getValue(QStringLiteral("list")),
              BoxValue(QStringList{QStringLiteral("a"), QStringLiteral("b")}));
    EXPECT_EQ(HiveService::getString(QStringLiteral("present")), QStringLiteral("box wins"));
    // The key "present" is gone as well: it is removed from the old store even though its value
    // was not copied.
    EXPECT_TRUE(legacy.onDisk.isEmpty());
    EXPECT_EQ(HiveService::getBool(HiveService::kMigrationMarker), true);

    FakeLegacy later({{QStringLiteral("text"), QStringLiteral("changed")}});
    ASSERT_TRUE(start(&later).ok);
    EXPECT_EQ(HiveService::getString(QStringLiteral("text")), QStringLiteral("t"));
    EXPECT_EQ(later.onDisk.size(), 1); // a second start does not migrate again
}

TEST_F(HiveTest, MigrationRetriedAfterAFailedRunLeavesNoKeyInTheOldStore)
{
    FakeLegacy legacy({{QStringLiteral("token"), QStringLiteral("t")}, {QStringLiteral("n"), 7}});
    // With sync failing, the copy into the box works but the removal does not, and the start still
    // has to succeed.
    legacy.failSync = true;
    ASSERT_TRUE(start(&legacy).ok);
    EXPECT_EQ(legacy.onDisk.size(), 2);                                // the removal did not stick
    // EXPECT_FALSE on an optional tests whether it holds a value, so the marker must be absent
    // here, not stored as false.
    EXPECT_FALSE(HiveService::getBool(HiveService::kMigrationMarker)); // so it will run again
    EXPECT_EQ(HiveService::getString(QStringLiteral("token")), QStringLiteral("t"));

    // Built from what reached disk, as a new process would see it. The second run meets keys that
    // the box already has and must still clear them.
    FakeLegacy restarted(legacy.onDisk);
    ASSERT_TRUE(start(&restarted).ok);
    EXPECT_TRUE(restarted.onDisk.isEmpty());
    EXPECT_EQ(HiveService::getBool(HiveService::kMigrationMarker), true);
    EXPECT_EQ(HiveService::getInt(QStringLiteral("n")), 7);
}

TEST_F(HiveTest, MigrationFromASettingsFileEmptiesTheFile)
{
    const QString ini = dir.path() + QStringLiteral("/old.ini");
    {
        // The inner scope matters: QSettings writes its pending changes when destroyed, so the
        // file is complete before the migration opens it.
        QSettings old(ini, QSettings::IniFormat);
        old.setValue(QStringLiteral("v1AccessToken"), QStringLiteral("plain"));
        old.setValue(QStringLiteral("names"), QStringList{QStringLiteral("a"), QStringLiteral("b")});
    }
    storage::SettingsLegacyPreferences legacy(ini, QSettings::IniFormat);
    ASSERT_TRUE(start(&legacy).ok);
    EXPECT_EQ(HiveService::getString(QStringLiteral("v1AccessToken")), QStringLiteral("plain"));
    EXPECT_EQ(HiveService::getStringList(QStringLiteral("names")), (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
    QSettings reread(ini, QSettings::IniFormat);
    EXPECT_TRUE(reread.allKeys().isEmpty());
    // QSettings objects on one file can share state within a process, so the raw bytes are checked
    // too, to prove that the value has left the disk.
    QFile raw(ini);
    ASSERT_TRUE(raw.open(QIODevice::ReadOnly));
    EXPECT_FALSE(raw.readAll().contains("plain"));
}

// No flush and no await in between: a read must reflect the latest put or remove at once, whether
// or not it has been saved.
TEST_F(HiveTest, ReadRightAfterAnUnawaitedWriteSeesIt)
{
    ASSERT_TRUE(start().ok);
    AppSharedPreferences::putBool(QStringLiteral("isDarkMode"), true);
    EXPECT_TRUE(AppSharedPreferences::getBool(QStringLiteral("isDarkMode")));
    AppSharedPreferences::remove(QStringLiteral("isDarkMode"));
    // Read through the optional getter, so this shows that the key is gone rather than stored as
    // false.
    EXPECT_FALSE(HiveService::getBool(QStringLiteral("isDarkMode")));
}
