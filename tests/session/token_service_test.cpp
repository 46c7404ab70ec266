#include "app/core/secure/v1_secure_token_store.h"
#include "session/session_fixture.h"
#include "support/test_box.h"

#include "app/core/storage/hive_service.h"
#include "support/program_probes.h"

#include <QtCore/QFile>

using sessiontest::iso;
using sessiontest::jwtWith;
using sessiontest::kNow;

namespace {

const QDateTime kExpiry = kNow.addSecs(3600);
const QString kJwtExpiring = jwtWith(QByteArray(R"({"sub":"u1","exp":)") + QByteArray::number(kExpiry.toSecsSinceEpoch()) + "}");

struct ExpiryRow {
    const char* name;
    QString access;
    QString accessExpiresAt;
    QString refresh;
    QString refreshExpiresAt;
    QDateTime now;
    bool accessExpired;
    bool refreshExpired;
};

class TokenExpiry : public sessiontest::SessionFixture, public ::testing::WithParamInterface<ExpiryRow> {};

TEST_P(TokenExpiry, CountsFromSixtySecondsBeforeTheExpiry)
{
    const ExpiryRow& row = GetParam();
    holdTokens(row.access, row.refresh, row.accessExpiresAt, row.refreshExpiresAt);
    clock->setNow(row.now);
    const auto& tokens = V1AuthTokenService::instance();
    EXPECT_EQ(tokens.isAccessTokenExpired(), row.accessExpired);
    EXPECT_EQ(tokens.isRefreshTokenExpired(), row.refreshExpired);
}

const QDateTime kEdge = kExpiry.addSecs(-60);
const QString kFar = iso(kNow.addDays(3650));

INSTANTIATE_TEST_SUITE_P(
    Table, TokenExpiry,
    ::testing::Values(
        ExpiryRow{"StoredExpiryExactlyAtTheMarginIsValid", "acc", iso(kExpiry), "ref", iso(kExpiry), kEdge, false, false},
        ExpiryRow{"StoredExpiryOneMillisecondLaterIsExpired", "acc", iso(kExpiry), "ref", iso(kExpiry), kEdge.addMSecs(1), true,
                  true},
        ExpiryRow{"JwtExpExactlyAtTheMarginIsValid", kJwtExpiring, "", "ref", kFar, kEdge, false, false},
        ExpiryRow{"JwtExpOneMillisecondLaterIsExpired", kJwtExpiring, "", "ref", kFar, kEdge.addMSecs(1), true, false},
        // kExpiry is 13:00 UTC: the same instant written with an offset and microseconds.
        ExpiryRow{"StoredExpiryWithAnOffsetAndMicrosecondsIsReadAsItsInstant", "acc", "2026-03-01T18:00:00.000000+05:00", "ref",
                  " 2026-03-01T13:00:00.000000Z ", kEdge.addMSecs(1), true, true},
        ExpiryRow{"StoredExpiryWithAnOffsetIsValidUpToTheMargin", "acc", "2026-03-01T18:00:00+05:00", "ref",
                  "2026-03-01T13:00:00Z", kEdge, false, false},
        ExpiryRow{"StoredExpiryWinsOverTheJwt", kJwtExpiring, kFar, "ref", "", kEdge.addSecs(60), false, false},
        ExpiryRow{"NonJwtWithoutStoredExpiryNeverExpiresLocally", "opaque-token", "", "ref", "", kNow.addYears(50), false, false},
        ExpiryRow{"UnparsableExpiryTextCountsAsNone", "opaque-token", "next tuesday", "ref", "soon", kNow.addYears(50), false,
                  false},
        ExpiryRow{"JwtExpWithAFractionIsIgnored", jwtWith(R"({"exp":1772366400.5})"), "", "ref", "", kNow.addYears(50), false,
                  false},
        ExpiryRow{"JwtExpWrittenWithPointZeroIsIgnored", jwtWith(R"({"exp":1772366400.0})"), "", "ref", "", kNow.addYears(50),
                  false, false},
        ExpiryRow{"JwtExpAsAStringIsIgnored", jwtWith(R"({"exp":"1772366400"})"), "", "ref", "", kNow.addYears(50), false, false},
        ExpiryRow{"JwtPayloadThatIsNotJsonIsIgnored", QStringLiteral("a.bm90IGpzb24.c"), "", "ref", "", kNow.addYears(50), false,
                  false},
        ExpiryRow{"EmptyTokensAreAlwaysExpired", "", iso(kNow.addDays(1)), "", kFar, kNow, true, true},
        ExpiryRow{"RefreshWithoutExpiryTextNeverExpiresLocally", "acc", "", "ref", "", kNow.addYears(50), false, false}),
    [](const ::testing::TestParamInfo<ExpiryRow>& info) { return std::string(info.param.name); });

using TokenService = sessiontest::SessionFixture;

TEST_F(TokenService, StoresTrimmedValuesDeletesBlanksAndBumpsTheEpochAfterTheStore)
{
    holdTokens(QStringLiteral("  acc-1 "), QStringLiteral(" ref-1"), QStringLiteral("   "), QString());
    const auto& tokens = V1AuthTokenService::instance();
    EXPECT_EQ(tokens.accessToken(), QStringLiteral("acc-1"));
    EXPECT_EQ(store->entries.value(V1SecureTokenStore::kAccessToken), QByteArray("acc-1"));
    EXPECT_EQ(store->entries.value(V1SecureTokenStore::kRefreshToken), QByteArray("ref-1"));
    EXPECT_FALSE(store->entries.contains(V1SecureTokenStore::kAccessExpiresAt));
    EXPECT_FALSE(store->entries.contains(V1SecureTokenStore::kRefreshExpiresAt));
    EXPECT_EQ(tokens.sessionEpoch(), QString::number(kNow.toMSecsSinceEpoch()));
    EXPECT_EQ(testsupport::await(V1SharedSessionEpoch::read()).value_or(QString()), tokens.sessionEpoch());

    // Spaces only: the fields become empty and the entries are deleted, not written as blanks.
    holdTokens(QStringLiteral("  "), QStringLiteral(" "));
    EXPECT_TRUE(tokens.accessToken().isEmpty());
    EXPECT_TRUE(store->entries.isEmpty());
    // A second change within the same millisecond is still a new epoch.
    EXPECT_EQ(tokens.sessionEpoch(), QString::number(kNow.toMSecsSinceEpoch() + 1));
}

// A credential store that fails for chosen keys.
struct PartlyFailingStore final : SecureStore {
    InMemorySecureStore inner;
    QStringList failingReads;
    QCoro::Task<ReadResult> read(QString key) override
    {
        if (failingReads.contains(key))
            co_return ReadResult{{Error::Other, QStringLiteral("locked")}, std::nullopt};
        co_return co_await inner.read(key);
    }
    QCoro::Task<Status> write(QString key, QByteArray value) override { return inner.write(key, value); }
    QCoro::Task<Status> remove(QString key) override { return inner.remove(key); }
};

TEST_F(TokenService, ARefreshTokenThatCannotBeReadLeavesTheAccessTokenRestored)
{
    auto failing = std::make_shared<PartlyFailingStore>();
    failing->inner.entries.insert(V1SecureTokenStore::kAccessToken, "acc-1");
    failing->inner.entries.insert(V1SecureTokenStore::kRefreshToken, "ref-1");
    failing->failingReads << V1SecureTokenStore::kRefreshToken;
    auto& tokens = V1AuthTokenService::instance();
    tokens.setStore(failing);
    ASSERT_TRUE(testsupport::await(tokens.restoreFromStorage()));
    EXPECT_EQ(tokens.accessToken(), QStringLiteral("acc-1"));
    EXPECT_TRUE(tokens.refreshToken().isEmpty());
    EXPECT_TRUE(tokens.multiTabListenerStarted());
}

TEST_F(TokenService, LegacyBoxCopiesMoveOnlyIntoAnEmptyStoreAndAreBlankedEitherWay)
{
    ASSERT_TRUE(testsupport::openTestBox(*store, dir.path() + QStringLiteral("/box")));
    auto& tokens = V1AuthTokenService::instance();
    const struct {
        const char* name;
        bool storeFilled;
        const char* expectedAccess;
    } rows[] = {{"empty store takes the legacy pair", false, "legacy-acc"}, {"filled store wins", true, "kept-acc"}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        auto credentials = std::make_shared<InMemorySecureStore>();
        if (row.storeFilled)
            credentials->entries.insert(V1SecureTokenStore::kAccessToken, "kept-acc");
        tokens.setStore(credentials);
        HiveService::putString(V1SecureTokenStore::kAccessToken, QStringLiteral("legacy-acc"));
        HiveService::putString(V1SecureTokenStore::kRefreshToken, QStringLiteral("legacy-ref"));
        ASSERT_TRUE(testsupport::await(tokens.restoreFromStorage()));
        EXPECT_EQ(tokens.accessToken(), QLatin1String(row.expectedAccess));
        EXPECT_EQ(tokens.refreshToken(), row.storeFilled ? QString() : QStringLiteral("legacy-ref"));
        EXPECT_EQ(HiveService::getString(V1SecureTokenStore::kAccessToken).value_or(QStringLiteral("?")), QString());
        EXPECT_EQ(HiveService::getString(V1SecureTokenStore::kRefreshToken).value_or(QStringLiteral("?")), QString());
    }
    HiveServiceProbe::reset();
}

TEST_F(TokenService, TheEpochFileIsTrimmedAndFallsBackToTheBoxCopy)
{
    ASSERT_TRUE(testsupport::openTestBox(*store, dir.path() + QStringLiteral("/box")));
    const QString path = V1SharedSessionEpoch::epochFilePath();
    ASSERT_FALSE(path.isEmpty());
    // No file: the box copy is returned and written into the file.
    QFile::remove(path);
    HiveService::putString(V1SharedSessionEpoch::kBoxKey, QStringLiteral("1700000000000"));
    EXPECT_EQ(testsupport::await(V1SharedSessionEpoch::read()).value_or(QString()), QStringLiteral("1700000000000"));
    QFile written(path);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll(), QByteArray("1700000000000"));
    written.close();
    // A line break added by hand is trimmed away.
    ASSERT_TRUE(written.open(QIODevice::WriteOnly | QIODevice::Truncate));
    written.write("1700000000001\n");
    written.close();
    EXPECT_EQ(testsupport::await(V1SharedSessionEpoch::read()).value_or(QString()), QStringLiteral("1700000000001"));
    // Every write is mirrored in the box.
    ASSERT_TRUE(testsupport::await(V1SharedSessionEpoch::write(QStringLiteral(" 1700000000002 "))));
    EXPECT_EQ(HiveService::getString(V1SharedSessionEpoch::kBoxKey).value_or(QString()), QStringLiteral("1700000000002"));
    // The folder is the user's alone.
    const auto permissions = QFileInfo(V1SharedSessionEpoch::folder()).permissions();
    EXPECT_FALSE(permissions & (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteOther));
    HiveServiceProbe::reset();
}

TEST_F(TokenService, TheWatchCallsBackOnlyForANewNonEmptyEpoch)
{
    int changes = 0;
    fw::Timer watch = startV1AuthMultiTabSync([&changes] { ++changes; });
    settle(fw::Millis(4000));
    EXPECT_EQ(changes, 0) << "no epoch anywhere yet";
    ASSERT_TRUE(testsupport::await(V1SharedSessionEpoch::write(QStringLiteral("1800000000000"))));
    settle(fw::Millis(2000));
    EXPECT_EQ(changes, 1);
    settle(fw::Millis(4000));
    EXPECT_EQ(changes, 1) << "the same epoch again is no change";
    ASSERT_TRUE(testsupport::await(V1SharedSessionEpoch::write(QStringLiteral("1800000000001"))));
    settle(fw::Millis(1999));
    EXPECT_EQ(changes, 1);
    settle(fw::Millis(1));
    EXPECT_EQ(changes, 2) << "seen within one period";
    watch.cancel();
}

TEST_F(TokenService, AnotherCopysChangeIsAdoptedAndItsSignOutEndsThisSession)
{
    int signOuts = 0;
    V1AuthSessionExpiredHandler::setMarkSignedOut([&signOuts] { ++signOuts; });
    holdTokens(QStringLiteral("acc-1"), QStringLiteral("ref-1"));
    settle(fw::Millis(2000));
    EXPECT_EQ(signOuts, 0) << "its own epoch is no change";

    // Another copy refreshed: new pair in the shared store, then a new epoch.
    store->entries.insert(V1SecureTokenStore::kAccessToken, "acc-2");
    store->entries.insert(V1SecureTokenStore::kRefreshToken, "ref-2");
    ASSERT_TRUE(testsupport::await(V1SharedSessionEpoch::write(QStringLiteral("1800000000000"))));
    settle(fw::Millis(2000));
    settle();
    EXPECT_EQ(V1AuthTokenService::instance().accessToken(), QStringLiteral("acc-2"));
    EXPECT_EQ(V1AuthTokenService::instance().sessionEpoch(), QStringLiteral("1800000000000"));
    EXPECT_EQ(signOuts, 0);

    // Another copy signed out: the store is empty and the epoch moved on.
    store->entries.clear();
    ASSERT_TRUE(testsupport::await(V1SharedSessionEpoch::write(QStringLiteral("1800000000001"))));
    settle(fw::Millis(2000));
    settle();
    EXPECT_TRUE(V1AuthTokenService::instance().accessToken().isEmpty());
    EXPECT_EQ(signOuts, 1);
    ASSERT_EQ(toasts.size(), 1u);
    EXPECT_EQ(toasts[0].message, V1AuthSessionExpiredHandler::kExpiredMessage);
}

TEST_F(TokenService, ClearAndRevokeEmptyTheStoreBeforeTheEpochMoves)
{
    backend.on("POST", "/api/v1/auth/logout", testsupport::ScriptedReply::json(500, R"({"success":false})"));
    holdTokens(QStringLiteral("acc-1"), QStringLiteral("ref-1"), iso(kExpiry), iso(kExpiry));
    const QString before = V1AuthTokenService::instance().sessionEpoch();
    ASSERT_TRUE(testsupport::await(V1AuthTokenService::instance().revokeAndClear()));
    EXPECT_TRUE(store->entries.isEmpty()) << "a refused revocation never stops the clearing";
    EXPECT_TRUE(V1AuthTokenService::instance().refreshToken().isEmpty());
    const auto revoked = backend.requestsTo("POST", "/api/v1/auth/logout");
    ASSERT_EQ(revoked.size(), 1u);
    EXPECT_NE(revoked[0].body.find("ref-1"), std::string::npos);
    const QString after = testsupport::await(V1SharedSessionEpoch::read()).value_or(QString());
    EXPECT_NE(after, before);
    EXPECT_EQ(after, V1AuthTokenService::instance().sessionEpoch());
}

} // namespace
