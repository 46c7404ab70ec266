/*
 * Reads user and fingerprint records from short JSON texts and checks the fields, the values
 * derived from them and what is written back. An empty readError means that the text was accepted,
 * a non-empty one that it was refused. A user has two written forms: toMap for the back end and
 * toStoredMap for local storage, which leaves the secrets out. The tests share no state, and each
 * builds its own record.
 */
#include "app/base/json/json_write.h"
#include "app/models/user.h"
#include "models/model_test_util.h"

#include <gtest/gtest.h>

namespace {

using modeltest::obj;
using modeltest::readError;
using modeltest::readOk;

TEST(UserRecord, TeamStatusIsNormalised)
{
    // Known words match whatever their case and surrounding blanks, and 06 is folded into 02. A
    // value that is not recognised comes back untouched, so " 03 " even keeps its blanks.
    const std::pair<const char*, const char*> cases[] = {
        {" Active ", "01"}, {"DISABLED", "02"}, {"06", "02"},     {"inactive", "02"},
        {"01", "01"},       {"03", "03"},       {" 03 ", " 03 "}, {"", ""},
    };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(User::normalizeTeamStatus(QString::fromUtf8(in)), QString::fromUtf8(out)) << in;
    // The reader applies the same rule, so a record holds the code and not the word.
    EXPECT_EQ(readOk<User>(R"({"status":"disabled"})").status, "02");
}

TEST(UserRecord, AllowedAndDefaultBusinessIds)
{
    // Ids are trimmed, blanks dropped, numbers turned into text and duplicates removed in order of
    // first sight: memberships b1, b2 and b2, b3 give b1, b2, b3, and the stray "x" is skipped.
    // The default is the explicit id, else the first allowed one, else the home id. An explicit
    // default need not be in the list, and a list holding only blanks stays empty even when there
    // is a home id.
    struct Case {
        const char* json;
        QStringList allowed;
        const char* defaultId;
    } const cases[] = {
        {R"({"allowedBusinessIds":[" b1 ","",7]})", {"b1", "7"}, "b1"},
        {R"({"businessMemberships":[{"allowedBusinessIds":["b1","b2"]},{"allowedBusinessIds":["b2","b3"]},"x"]})",
         {"b1", "b2", "b3"},
         "b1"},
        {R"({"homeBusinessId":" b9 "})", {"b9"}, "b9"},
        {R"({"defaultBusinessId":"","allowedBusinessIds":["b1","b2"]})", {"b1", "b2"}, "b1"},
        {R"({"defaultBusinessId":" b5 ","allowedBusinessIds":["b1"]})", {"b1"}, "b5"},
        {R"({"allowedBusinessIds":["  "],"homeBusinessId":"b9"})", {}, "b9"},
        {R"({"allowedBusinessIds":"b1"})", {}, ""},
    };
    for (const auto& c : cases) {
        const User u = readOk<User>(c.json);
        EXPECT_EQ(u.allowedBusinessIds, c.allowed) << c.json;
        EXPECT_EQ(u.defaultBusinessId, QString::fromLatin1(c.defaultId)) << c.json;
    }
}

TEST(UserRecord, HomeBusinessSetterAndWriter)
{
    User u = readOk<User>(R"({"allowedBusinessIds":["b1"]})");
    // With the default cleared in memory, the writer falls back to the first allowed id and puts
    // it under both names.
    u.defaultBusinessId.clear();
    const auto m = u.toMap();
    EXPECT_EQ(m.at("defaultBusinessId").as_string(), "b1");
    EXPECT_EQ(m.at("homeBusinessId").as_string(), "b1");
    // A blank home id clears the default and the allowed list as well.
    u.setHomeBusinessId(QStringLiteral("   "));
    EXPECT_TRUE(u.defaultBusinessId.isEmpty());
    EXPECT_TRUE(u.allowedBusinessIds.isEmpty());
    // The id is trimmed and, the list being empty, becomes its only member.
    u.setHomeBusinessId(QStringLiteral(" b2 "));
    EXPECT_EQ(u.allowedBusinessIds, QStringList{QStringLiteral("b2")});
}

TEST(UserRecord, SecretsStayOutOfTheStoredRecordAndDebugText)
{
    // Each secret has a distinctive value, so a plain text search finds it wherever it might be
    // written.
    const User u = readOk<User>(R"({"id":"u1","pinCode":"4321","firebaseToken":"push-secret",
        "tokens":{"access":"a-secret","refresh":"r-secret"},"linkedBusinessName":"Cafe"})");
    const QByteArray stored = jsonio::toJsonText(u.toStoredMap());
    // Member names are searched for as well as values, so an empty pinCode member would fail too.
    for (const char* secret : {"4321", "push-secret", "a-secret", "r-secret", "pinCode", "firebaseToken", "tokens"})
        EXPECT_FALSE(stored.contains(secret)) << secret;
    const QString text = u.toString();
    EXPECT_FALSE(text.contains(QLatin1String("4321")));
    EXPECT_FALSE(text.contains(QLatin1String("push-secret")));
    // The back end's own form keeps the PIN, but never the tokens or the linked name.
    const QByteArray full = jsonio::toJsonText(u.toMap());
    EXPECT_TRUE(full.contains("\"pinCode\":\"4321\""));
    EXPECT_FALSE(full.contains("tokens"));
    EXPECT_FALSE(full.contains("linkedBusinessName"));
    // A stored record reads back without them.
    const User back = readOk<User>(u.toStoredMap());
    EXPECT_TRUE(back.pinCode.isEmpty());
    EXPECT_EQ(back.id, "u1");
}

TEST(UserRecord, DatesAndStrictKinds)
{
    // Seconds and milliseconds are both accepted: 1700000000 and 1700000000000 give the same
    // instant.
    EXPECT_EQ(readOk<User>(R"({"createdDate":1700000000})").createdDate.toSecsSinceEpoch(), 1700000000);
    EXPECT_EQ(readOk<User>(R"({"createdDate":1700000000000})").createdDate.toSecsSinceEpoch(), 1700000000);
    EXPECT_FALSE(readError<User>(R"({"name":5})").isEmpty());
    // One element of the wrong kind refuses the whole record.
    EXPECT_FALSE(readError<User>(R"({"documents":["a",1]})").isEmpty());
    EXPECT_FALSE(readError<User>(R"({"createdDate":"soon"})").isEmpty());
    // These two members are lenient: a value of another kind does not refuse the record.
    EXPECT_TRUE(readError<User>(R"({"isOrgOwner":"yes","orgaCode":12})").isEmpty());
    const User marked = readOk<User>(R"({"inactiveMarkedAt":"2025-01-02T03:04:05Z"})");
    // Dates are written in UTC with milliseconds, even when the text read had none.
    EXPECT_EQ(marked.toMap().at("inactiveMarkedAt").as_string(), "2025-01-02T03:04:05.000Z");
    // A date that was never set is left out, not written as an empty text.
    EXPECT_FALSE(readOk<User>("{}").toMap().contains("inactiveMarkedAt"));
}

TEST(UserRecord, EmailAndPhoneLine)
{
    User u;
    u.email = QStringLiteral("a@b.co");
    // A number that is nothing but the dialling code counts as no phone, so neither it nor the
    // separator is shown.
    u.phoneNo = QStringLiteral("+92");
    EXPECT_EQ(u.emailAndPhone(QStringLiteral("+92")), "a@b.co");
    u.phoneNo = QStringLiteral("+923001234567");
    EXPECT_EQ(u.emailAndPhone(QStringLiteral("+92")), "a@b.co - +923001234567");
    u.email.clear();
    EXPECT_EQ(u.emailAndPhone(QStringLiteral("+92")), "+923001234567");
}

TEST(FingerPrintInfo, StoredUserIdFallsBackToThePhone)
{
    // A user id of blanks counts as missing, and the phone that replaces it is trimmed too.
    FingerPrintInfo f = readOk<FingerPrintInfo>(R"({"userId":"  ","phoneNumber":" 0300 "})");
    EXPECT_EQ(f.storedUserId(), "0300");
    f.userId = QStringLiteral(" u1 ");
    EXPECT_EQ(f.storedUserId(), "u1");
    EXPECT_FALSE(readError<FingerPrintInfo>(R"({"userId":1})").isEmpty());
}

} // namespace
