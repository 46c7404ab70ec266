/*
 * Checks PIN hashing at two levels: the record strings that PinHash makes and verifies, and the
 * per-user records that PinVault keeps in the local box. The PinHash tests need no fixture, since
 * they only pass strings around, while the vault tests run on AuthFixture with its scripted back
 * end. Hashes derived off the UI thread end on fw::workPool(), so those tests wait for the pool
 * and then settle the event loop before looking at the box. Two tests finish by dumping the box as
 * text and searching it for the plain digits.
 */
#include "app/core/session/pin_hash.h"
#include "app/core/storage/app_shared_preferences.h"
#include "app/core/storage/box_value.h"
#include "auth/auth_fixture.h"
#include "data/remote/v1/users/users_api.h"
#include "framework/async.h"
#include "framework/work_pool.h"
#include "support/async.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QThreadPool>

namespace {

using authtest::AuthFixture;

// Every key and value the box holds, as text.
QString everythingInTheBox()
{
    // Keys are dumped beside the values, so a PIN that ended up inside a key would be found too.
    // The separators keep digits of neighbouring entries from running together into a false match.
    QString all;
    for (const auto& [key, value] : HiveService::getAll())
        all += key + u'=' + storage::textForm(value) + u'\n';
    return all;
}

TEST(PinHash, VerifiesOnlyTheSamePinAndSaltsEachRecordAfresh)
{
    const QString record = PinHash::make(QStringLiteral("482913"));
    // The default work factor is pinned here: changing it in PinHash::make means changing this
    // prefix too.
    ASSERT_TRUE(record.startsWith(QStringLiteral("pbkdf2-sha256$600000$"))) << record.toStdString();
    EXPECT_FALSE(record.contains(QStringLiteral("482913")));
    EXPECT_TRUE(PinHash::verify(QStringLiteral("482913"), record));
    // The wrong PINs differ by the last digit, by being empty, one digit short, one digit long, or
    // padded with a space, so neither a prefix comparison nor trimming of the input would pass.
    for (const char* wrong : {"482914", "", "48291", "4829130", " 482913"})
        EXPECT_FALSE(PinHash::verify(QString::fromLatin1(wrong), record)) << wrong;

    // The same PIN twice: different salts, so different records, each verifying on its own.
    const QString again = PinHash::make(QStringLiteral("482913"));
    EXPECT_NE(again, record);
    // Splitting on '$' and counting from zero, section 2 is the salt, after the scheme and the
    // iteration count.
    EXPECT_NE(again.section(u'$', 2, 2), record.section(u'$', 2, 2));
    EXPECT_TRUE(PinHash::verify(QStringLiteral("482913"), again));

    // A record made with another work factor keeps verifying with the count it carries.
    const QString lighter = PinHash::make(QStringLiteral("111111"), 1000);
    EXPECT_TRUE(lighter.startsWith(QStringLiteral("pbkdf2-sha256$1000$")));
    EXPECT_TRUE(PinHash::verify(QStringLiteral("111111"), lighter));
}

TEST(PinHash, RefusesRecordsThatAreNotWellFormed)
{
    const QString good = PinHash::make(QStringLiteral("123456"), 1000);
    const QStringList parts = good.split(u'$');
    // The rows below index parts[2] (salt) and parts[3] (hash), so a different number of parts has
    // to stop the test here.
    ASSERT_EQ(parts.size(), 4);
    // The rows with a '$' in them reuse pieces of a good record, to keep the damage narrow. The
    // huge count, 2000000000, still fits a signed 32-bit integer, so it has to be refused by a
    // limit and not by failed parsing, and before any derivation starts. The shortened hash is a
    // true beginning of the right key: a check that derived only as many bytes as the record holds
    // would accept it.
    const struct {
        const char* name;
        QString record;
    } rows[] = {
        {"empty", QString()},
        {"the PIN itself", QStringLiteral("123456")},
        {"other scheme", QStringLiteral("md5$1000$") + parts[2] + u'$' + parts[3]},
        {"no iterations", QStringLiteral("pbkdf2-sha256$$") + parts[2] + u'$' + parts[3]},
        {"zero iterations", QStringLiteral("pbkdf2-sha256$0$") + parts[2] + u'$' + parts[3]},
        {"work factor that would stall", QStringLiteral("pbkdf2-sha256$2000000000$") + parts[2] + u'$' + parts[3]},
        {"salt not base64", QStringLiteral("pbkdf2-sha256$1000$**$") + parts[3]},
        {"empty hash", QStringLiteral("pbkdf2-sha256$1000$") + parts[2] + u'$'},
        {"shortened hash (a prefix of the key)", good.left(good.size() - 8)},
        {"short salt",
         QStringLiteral("pbkdf2-sha256$1000$") + QString::fromLatin1(QByteArray("12345678").toBase64()) + u'$' + parts[3]},
        {"extra part", good + QStringLiteral("$x")},
    };
    for (const auto& row : rows)
        EXPECT_FALSE(PinHash::verify(QStringLiteral("123456"), row.record)) << row.name;
}

TEST(PinHash, CostsAPerceptibleButBearableTimePerCheck)
{
    // Made before the timer starts, so only the one derivation inside verify is measured.
    const QString record = PinHash::make(QStringLiteral("123456"));
    QElapsedTimer timer;
    timer.start();
    EXPECT_TRUE(PinHash::verify(QStringLiteral("123456"), record));
    // At the lower bound of 20 ms, a million six-digit PINs take 20,000 seconds, about five and a
    // half hours.
    const qint64 ms = timer.elapsed();
    // Slow enough that guessing all million PINs costs hours per record, fast enough for one
    // check behind a button; a sanitizer build runs the same derivation several times slower.
    EXPECT_GE(ms, 20);
    EXPECT_LE(ms, 3000 * testsupport::kHangGuardScale);
}

using PinVaultInTheBox = AuthFixture;

TEST_F(PinVaultInTheBox, KeepsOneHashPerUserAndNeverThePin)
{
    // Both users get the same PIN on purpose, so that equal entries would give away a missing
    // per-user salt.
    PinVault::remember(QStringLiteral("usr-1"), QStringLiteral("482913"));
    PinVault::remember(QStringLiteral("usr-2"), QStringLiteral("482913"));
    EXPECT_TRUE(PinVault::matches(QStringLiteral("usr-1"), QStringLiteral("482913")));
    EXPECT_FALSE(PinVault::matches(QStringLiteral("usr-1"), QStringLiteral("482914")));
    EXPECT_FALSE(PinVault::matches(QStringLiteral("usr-3"), QStringLiteral("482913"))) << "no record, no match";
    EXPECT_NE(AppSharedPreferences::getString(PinVault::boxKey(QStringLiteral("usr-1"))),
              AppSharedPreferences::getString(PinVault::boxKey(QStringLiteral("usr-2"))))
        << "the same PIN of two users gives two different records";

    // An empty PIN (a reply without one) leaves the record; a new PIN replaces it.
    PinVault::remember(QStringLiteral("usr-1"), QString());
    EXPECT_TRUE(PinVault::matches(QStringLiteral("usr-1"), QStringLiteral("482913")));
    PinVault::remember(QStringLiteral("usr-1"), QStringLiteral("777777"));
    EXPECT_FALSE(PinVault::matches(QStringLiteral("usr-1"), QStringLiteral("482913")));
    EXPECT_TRUE(PinVault::matches(QStringLiteral("usr-1"), QStringLiteral("777777")));

    // Dumped after the replacement, so both the replaced PIN and the current one are searched for.
    const QString box = everythingInTheBox();
    EXPECT_FALSE(box.contains(QStringLiteral("482913")));
    EXPECT_FALSE(box.contains(QStringLiteral("777777")));
}

TEST_F(PinVaultInTheBox, APinInARepliedUserIsKeptAsAHashOnlyForTheOneSigningInOrSignedIn)
{
    signedIn(QStringLiteral("usr-1"));
    backend.on(
        "POST", "/api/v1/users/auth/login-with-password",
        testsupport::ScriptedReply::json(
            200,
            R"({"data":{"id":"usr-1","name":"Ayla","pinCode":"482913","tokens":{"accessToken":"a2","refreshToken":"r2"}}})"));
    backend.on("GET", "/api/v1/users/usr-7",
               testsupport::ScriptedReply::json(200, R"({"data":{"id":"usr-7","name":"Cashier","pinCode":"915320"}})"));
    backend.on("GET", "/api/v1/users/usr-1",
               testsupport::ScriptedReply::json(200, R"({"data":{"id":"usr-1","name":"Ayla","pinCode":"606060"}})"));

    // The hash is derived off the UI thread: it lands a moment after the reply.
    const auto derived = [this] {
        // waitForDone covers only the work in the pool and returns false after ten seconds. The
        // result still has to come back through the event loop to be stored, which is what the
        // settling afterwards allows.
        const bool done = fw::workPool().waitForDone(10000);
        settle();
        settle();
        return done;
    };
    const auto reply = testsupport::await(UsersApi::loginWithPassword(QStringLiteral("ayla"), QStringLiteral("pw")));
    ASSERT_TRUE(reply && reply->isSuccess());
    EXPECT_TRUE(reply->data()->user.pinCode.isEmpty()) << "the returned user holds no PIN";
    ASSERT_TRUE(derived());
    EXPECT_TRUE(PinVault::matches(QStringLiteral("usr-1"), QStringLiteral("482913")));

    // Someone else's record read by a staff screen leaves nothing behind.
    ASSERT_TRUE(testsupport::await(UsersApi::getUserById(QStringLiteral("usr-7"))));
    // Waiting matters although no record is expected: a hash still being derived would otherwise
    // land after the check and go unnoticed.
    ASSERT_TRUE(derived());
    EXPECT_FALSE(PinVault::hasRecord(QStringLiteral("usr-7")));
    // The signed-in user's own record replaces the hash.
    ASSERT_TRUE(testsupport::await(UsersApi::getUserById(QStringLiteral("usr-1"))));
    ASSERT_TRUE(derived());
    EXPECT_TRUE(PinVault::matches(QStringLiteral("usr-1"), QStringLiteral("606060")));

    const QString box = everythingInTheBox();
    for (const char* pin : {"482913", "915320", "606060"})
        EXPECT_FALSE(box.contains(QString::fromLatin1(pin))) << pin;
}

TEST_F(PinVaultInTheBox, OffTheUiThreadTheLatestPinStartedIsKeptAndAForgottenOneStaysGone)
{
    const QString user = QStringLiteral("usr-1");
    struct Row {
        const char* name;
        std::function<void()> act; // starts derivations (and may forget) without waiting
        const char* kept;          // "" when no record may be left
    };
    const Row rows[] = {
        {"two in a row",
         [&] {
             // Both derivations can be in the pool together and may end in either order; the one
             // started last has to win, not the one that ends last.
             fw::spawn(PinVault::rememberOffUiThread(user, QStringLiteral("111111")));
             fw::spawn(PinVault::rememberOffUiThread(user, QStringLiteral("222222")));
         },
         "222222"},
        {"a direct remember after a running one",
         [&] {
             fw::spawn(PinVault::rememberOffUiThread(user, QStringLiteral("333333")));
             // The direct call stores its record before returning, so the older derivation ends
             // afterwards and must drop its result.
             PinVault::remember(user, QStringLiteral("444444"));
         },
         "444444"},
        {"forgotten while it runs",
         [&] {
             fw::spawn(PinVault::rememberOffUiThread(user, QStringLiteral("555555")));
             PinVault::forget(user);
         },
         ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Clears the record of the previous row; otherwise a leftover could be taken for this
        // row's outcome.
        PinVault::forget(user);
        row.act();
        ASSERT_TRUE(fw::workPool().waitForDone(10000));
        settle();
        settle();
        // kept is never null, so its first character tells the empty string, meaning no record,
        // from a PIN.
        if (!*row.kept) {
            EXPECT_FALSE(PinVault::hasRecord(user));
            continue;
        }
        const auto checking = testsupport::await(PinVault::matchesOffUiThread(user, QString::fromLatin1(row.kept)));
        ASSERT_TRUE(checking.has_value());
        EXPECT_TRUE(*checking);
        EXPECT_TRUE(PinVault::matches(user, QString::fromLatin1(row.kept)));
    }
    // The PIN is one that usr-1 was given above, so a lookup that ignored the user could find a
    // match.
    const auto unknown = testsupport::await(PinVault::matchesOffUiThread(QStringLiteral("usr-9"), QStringLiteral("444444")));
    ASSERT_TRUE(unknown.has_value());
    EXPECT_FALSE(*unknown) << "no record, no match";
}

} // namespace
