/*
 * Tests a desktop updater in three steps: ordering version strings, reading the release manifest,
 * and downloading and starting an installer. The first two are plain tables run against
 * free-standing functions. The installer tests take one row at a time: the row adjusts a case that
 * would otherwise succeed, the fixture serves the file and builds the service, and the outcome is
 * read from the result, the feed's request log, the launcher's recorded calls and the toasts. Rows
 * must be applied before the checksum is worked out and the feed is set up, because both depend on
 * what the row changed.
 */
#include "update_feed_fixture.h"

#include "app/core/offline/desktop_release_info.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>

#include <boost/json.hpp>

using updatetest::fileReply;
using updatetest::installerBytes;
using updatetest::redirectReply;
using updatetest::sha256Hex;
using updatetest::UpdateFeedTest;

namespace {

// ---- version order -----------------------------------------------------------------------

struct VersionRow {
    const char* installed;
    const char* remote;
    bool higher;
};

TEST(DesktopVersionOrder, ComparesPartByPartAsNumbers)
{
    // Several pairs appear in both directions, so an order that merely answers true for any
    // difference would fail. 1.9.9 against 1.10.0 is higher because 10 is greater than 9 as a
    // number, though "10" sorts before "9" as text; 1.2.3_7 against 1.2.3_10 checks the same for
    // the part after the underscore. A missing build number ranks below a present one (1.2.3
    // against 1.2.3+1), while a suffix such as -beta or -rc1 makes neither side higher.
    const VersionRow rows[] = {
        {"1.2", "1.2.0", false},       {"1.2.0", "1.2", false},       {"1.9.9", "1.10.0", true},  {"1.10.0", "1.9.9", false},
        {"1.2.3+4", "1.2.3+5", true},  {"1.2.3+5", "1.2.3+4", false}, {"1.2.3", "1.2.3+1", true}, {"1.2.3-beta", "1.2.3", false},
        {"1.2.3", "1.2.3-rc1", false}, {"1.2.3_7", "1.2.3_10", true}, {"2.0", "1.99.99", false},  {"", "0.0.1", true},
        {" 1.0.0 ", "1.0.0", false},   {"1.0.0", "1.0.0.0.1", true},
    };
    for (const VersionRow& row : rows)
        EXPECT_EQ(isRemoteVersionHigher(QString::fromUtf8(row.installed), QString::fromUtf8(row.remote)), row.higher)
            << row.installed << " against " << row.remote;
}

// ---- manifest reading ----------------------------------------------------------------------

struct ManifestRow {
    const char* json;
    bool accepted;
    // This and the two fields below are compared only for accepted rows; in a refused row they are
    // fillers.
    const char* downloadUrl;
    const char* minVersion;
    bool forced;
};

TEST(DesktopReleaseManifest, ReadsEachKeyWithItsFallback)
{
    // The first row also covers trimming: its version has a space on either side, and the
    // minVersion derived from it is expected as 2.0.0 without them.
    const ManifestRow rows[] = {
        // A missing "forceUpdate" forces; "minVersion" falls back to "version".
        {R"({"version":" 2.0.0 ","downloadUrl":"https://f/s.exe"})", true, "https://f/s.exe", "2.0.0", true},
        {R"({"version":"2.0.0","url":"https://f/old.exe"})", true, "https://f/old.exe", "2.0.0", true},
        {R"({"version":"2.0.0","downloadUrl":"https://f/new.exe","url":"https://f/old.exe"})", true, "https://f/new.exe", "2.0.0",
         true},
        // A present but empty "downloadUrl" is not replaced by "url".
        {R"({"version":"2.0.0","downloadUrl":"","url":"https://f/old.exe"})", false, "", "", true},
        {R"({"version":"2.0.0","downloadUrl":"https://f/s.exe","forceUpdate":false,"minVersion":"1.5"})", true, "https://f/s.exe",
         "1.5", false},
        // Only the JSON value false lifts the force.
        {R"({"version":"2.0.0","downloadUrl":"https://f/s.exe","forceUpdate":"false"})", true, "https://f/s.exe", "2.0.0", true},
        {R"({"version":"2.0.0","downloadUrl":"https://f/s.exe","forceUpdate":0})", true, "https://f/s.exe", "2.0.0", true},
        {R"({"version":"","downloadUrl":"https://f/s.exe"})", false, "", "", true},
        {R"({"downloadUrl":"https://f/s.exe"})", false, "", "", true},
    };
    for (const ManifestRow& row : rows) {
        const auto info = DesktopReleaseInfo::fromJson(boost::json::parse(row.json).as_object());
        // A mismatch here ends the whole test, so the rows after it are not tried; the checks
        // below let the loop go on.
        ASSERT_EQ(info.has_value(), row.accepted) << row.json;
        if (!info)
            continue;
        EXPECT_EQ(info->downloadUrl, QString::fromUtf8(row.downloadUrl)) << row.json;
        EXPECT_EQ(info->minVersion, QString::fromUtf8(row.minVersion)) << row.json;
        EXPECT_EQ(info->forceUpdate, row.forced) << row.json;
    }
}

// ---- the installer's checks ----------------------------------------------------------------

// One row of the refusal matrix: what the feed serves and what the release says.
struct InstallCase {
    DesktopReleaseInfo info;
    // A row may replace these bytes freely: the matching checksum is computed from them after the
    // row has run.
    QByteArray served = installerBytes(4096);
    std::optional<testsupport::RawReply> reply; // instead of the served file
    bool trustTestCa = true;
    bool launcherSupported = true;
    std::function<void(const QString&)> beforeFinalCheck;
    bool usePlainServer = false;
};

// One scenario and its expected outcome. The arrange function gets the case with its defaults
// filled in and changes only what the scenario is about.
struct InstallRow {
    const char* name;
    std::function<void(InstallCase&, UpdateFeedTest&)> arrange;
    bool starts;
    // Zero means the service gave up before an HTTP request for that path reached the feed, as
    // when the certificate is not trusted.
    int installerRequests; // requests the feed saw for /feed/setup.exe
};

// The public using-declarations and the accessor let the row lambdas, which are not members, reach
// the fixture. Rows receive an UpdateFeedTest and cast it down, which is valid because the test
// body passes its own InstallerChecks object.
class InstallerChecks : public UpdateFeedTest, public ::testing::WithParamInterface<InstallRow> {
public:
    using UpdateFeedTest::feedUrl;
    using UpdateFeedTest::otherHostUrl;
    testsupport::RawHttpServer& plainServer() { return plain; }
};

TEST_P(InstallerChecks, StartsOnlyAnInstallerThatPassedEveryCheck)
{
    InstallCase c;
    c.info.latestVersion = QStringLiteral("1.1.0");
    c.info.minVersion = QStringLiteral("1.1.0");
    c.info.downloadUrl = feedUrl(QStringLiteral("/feed/setup.exe"));
    GetParam().arrange(c, *this);
    // Only a checksum the row left null is filled in, so a deliberately wrong one survives.
    // FileOf1023Bytes leaves it null and so gets a matching digest, which means its refusal cannot
    // come from the checksum.
    if (c.info.sha256.isNull())
        c.info.sha256 = sha256Hex(c.served);
    serve("/feed/setup.exe", c.reply ? *c.reply : fileReply(c.served));
    // Target of the redirect rows; it carries the same bytes, so the checksum holds wherever the
    // redirect is followed.
    serve("/feed/real.exe", fileReply(c.served));
    launcher->isSupported = c.launcherSupported;
    beforeFinalCheck = c.beforeFinalCheck;
    auto service = makeService(c.trustTestCa);

    const std::optional<bool> done = runPastLaunch(service->downloadAndInstall(c.info));

    // Stops here when there is no result, since reading *done below would then be undefined.
    ASSERT_TRUE(done.has_value());
    EXPECT_EQ(requestsFor("/feed/setup.exe"), GetParam().installerRequests);
    EXPECT_TRUE(plain.requests().isEmpty()) << "a plain-HTTP address was requested";
    if (GetParam().starts) {
        EXPECT_TRUE(*done);
        ASSERT_EQ(launcher->calls.size(), 1u);
        const auto& call = launcher->calls.front();
        EXPECT_TRUE(QDir::isAbsolutePath(call.path)) << call.path.toStdString();
        // Compares the digest recorded at launch with the bytes served, so a file altered on the
        // way to the launcher would show up.
        EXPECT_EQ(call.digestAtLaunch, sha256Hex(c.served));
        EXPECT_EQ(call.arguments,
                  (QStringList{"/VERYSILENT", "/SUPPRESSMSGBOXES", "/NORESTART", "/CLOSEAPPLICATIONS", "/RESTARTAPPLICATIONS",
                               "/FORCECLOSEAPPLICATIONS"}));
        // A folder of its own that nobody else may read or write.
        const QFileInfo folder(QFileInfo(call.path).absolutePath());
        EXPECT_EQ(folder.permissions() & (QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther), 0);
        EXPECT_EQ(programEnds, 1);
        EXPECT_TRUE(toasts.isEmpty()) << toasts.join(u'\n').toStdString();
        // A successful run leaves the installer on disk for the launcher, so the test removes the
        // folder itself.
        QDir(folder.absoluteFilePath()).removeRecursively();
    } else {
        EXPECT_FALSE(*done);
        EXPECT_TRUE(launcher->calls.empty()) << "the launcher was reached";
        EXPECT_EQ(programEnds, 0);
        EXPECT_FALSE(service->isUpdating.value());
        // Every refusal gives exactly this one toast. It names the feed's own address even in rows
        // that pointed downloadUrl at another server.
        EXPECT_EQ(toasts,
                  QStringList{QStringLiteral("Update failed: Could not install the update. Please try again or download from ")
                              + feedUrl(QStringLiteral("/feed/setup.exe")) + QStringLiteral(".")});
        if (!checkedFile.isEmpty()) {
            EXPECT_FALSE(QFileInfo::exists(checkedFile)) << "a refused download was left on disk";
        }
        // A progress dialog that was opened is closed again.
        EXPECT_GE(prompts->progressClosed, prompts->progressShown);
    }
}

// Each refusal row breaks one thing where it can. ChecksumCutShort keeps 63 of the 64 hex digits
// of the right digest. LargerThanTheCap still sends the 4096-byte body and only announces a length
// one byte over the limit. VersionsAreLeftToTheGate offers 1.0.0 with a minVersion of 1.1.0 and
// still starts, so downloadAndInstall does not judge versions.
const InstallRow kInstallRows[] = {
    {"MatchingChecksum", [](InstallCase&, UpdateFeedTest&) {}, true, 1},
    {"UpperCaseChecksum", [](InstallCase& c, UpdateFeedTest&) { c.info.sha256 = sha256Hex(c.served).toUpper(); }, true, 1},
    {"SameOriginRedirect", [](InstallCase& c, UpdateFeedTest&) { c.reply = redirectReply("/feed/real.exe"); }, true, 1},
    {"NoChecksum", [](InstallCase& c, UpdateFeedTest&) { c.info.sha256 = QStringLiteral(""); }, false, 1},
    {"ChecksumCutShort", [](InstallCase& c, UpdateFeedTest&) { c.info.sha256 = sha256Hex(c.served).left(63); }, false, 1},
    {"WrongChecksum", [](InstallCase& c, UpdateFeedTest&) { c.info.sha256 = sha256Hex(installerBytes(4096, 9)); }, false, 1},
    {"PlainHttpAddress",
     [](InstallCase& c, UpdateFeedTest& t) {
         c.info.downloadUrl = static_cast<InstallerChecks&>(t).plainServer().baseUrl() + QStringLiteral("/feed/setup.exe");
     },
     false, 0},
    {"RedirectToAnotherHost",
     [](InstallCase& c, UpdateFeedTest& t) {
         c.reply = redirectReply(static_cast<InstallerChecks&>(t).otherHostUrl(QStringLiteral("/feed/real.exe")).toUtf8());
     },
     false, 1},
    {"InstallerOnAnotherHost",
     [](InstallCase& c, UpdateFeedTest& t) {
         c.info.downloadUrl = static_cast<InstallerChecks&>(t).otherHostUrl(QStringLiteral("/feed/setup.exe"));
     },
     false, 0},
    {"FileOf1023Bytes", [](InstallCase& c, UpdateFeedTest&) { c.served = installerBytes(1023); }, false, 1},
    {"FileReplacedAfterHashing",
     [](InstallCase& c, UpdateFeedTest&) {
         // The replacement is also 4096 bytes long, so a size comparison alone would not notice
         // the swap; the content has to be checked again. The new file is flushed and closed when
         // the lambda returns, before the service carries on.
         c.beforeFinalCheck = [](const QString& file) {
             QFile::remove(file);
             QFile replaced(file);
             ASSERT_TRUE(replaced.open(QIODevice::WriteOnly));
             replaced.write(installerBytes(4096, 11));
         };
     },
     false, 1},
    {"ShorterThanItsContentLength",
     [](InstallCase& c, UpdateFeedTest&) { c.reply = fileReply(c.served.left(4000), c.served.size()); }, false, 1},
    {"LargerThanTheCap",
     [](InstallCase& c, UpdateFeedTest&) { c.reply = fileReply(c.served, DesktopUpdateService::kInstallerMaxBytes + 1); }, false,
     1},
    {"UntrustedCertificate", [](InstallCase& c, UpdateFeedTest&) { c.trustTestCa = false; }, false, 0},
    {"VersionsAreLeftToTheGate", [](InstallCase& c, UpdateFeedTest&) { c.info.latestVersion = QStringLiteral("1.0.0"); }, true, 1},
    // A build that cannot start an installer fails once the download has been checked.
    {"BuildThatCannotReplaceItself", [](InstallCase& c, UpdateFeedTest&) { c.launcherSupported = false; }, false, 1},
    {"BuildThatCannotReplaceItselfWithWrongChecksum",
     [](InstallCase& c, UpdateFeedTest&) {
         // Two reasons to refuse at once must still give the same single toast and leave no file
         // behind.
         c.launcherSupported = false;
         c.info.sha256 = sha256Hex(installerBytes(4096, 9));
     },
     false, 1},
    {"BuildThatCannotReplaceItselfWithoutChecksum",
     [](InstallCase& c, UpdateFeedTest&) {
         c.launcherSupported = false;
         c.info.sha256 = QStringLiteral("");
     },
     false, 1},
};

// The row name becomes the last part of the test's name, so it must be unique and hold only
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Update, InstallerChecks, ::testing::ValuesIn(kInstallRows),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
