/*
 * Runs the update gate once for each row of a table and checks whether the program may go on. A
 * row says what the feed and the configuration offer, how the user answers and what should follow.
 * The test first turns the row into routes, platform flags and queued answers, then builds the
 * service and runs enforceUpToDate to its end, past the launch delay where an installer starts.
 * Afterwards it compares the recorded prompts, requests, launches and toasts with the row. The
 * feed is consulted first, and the configuration's release counts when the manifest is missing or
 * refused.
 */
#include "update_feed_fixture.h"

#include <QtCore/QScopeGuard>

#include <boost/json.hpp>

#include <utility>

using updatetest::fileReply;
using updatetest::installerBytes;
using updatetest::redirectReply;
using updatetest::sha256Hex;
using updatetest::UpdateFeedTest;

namespace {

// What the feed and the configuration say, what the user answers, and what the gate must do.
struct GateRow {
    // Also becomes the test's name, so it must be unique and made of letters, digits and
    // underscores.
    const char* name;
    // The manifest's text, with {feed} for the feed's origin and {sha} for the served file's
    // checksum; null: no manifest is served (404).
    const char* manifest;
    // JSON text in which {feed} is filled in as well; {sha} would become empty here.
    const char* appConfig;
    const char* installed;
    // Used in order, one per prompt. When they run out the prompt answers NotShown, so a required
    // update answered only with Dismissed is asked twice and then lets the user in.
    std::vector<UpdateChoice> answers;
    bool desktop = true;
    bool linuxBuild = false;
    bool launcherSupported = true;
    bool manifestOverPlainHttp = false;
    bool manifestRedirectedElsewhere = false;
    bool manifestOverTheCap = false;
    // Expected:
    bool goesOn = true;
    // Counts repeated questions too: Dismissed followed by UpdateNow on a required update makes 2.
    int prompts = 0;
    bool required = false;
    bool canInstall = false;
    // Compared only when a prompt was shown, so rows without prompts leave it empty.
    const char* promptedVersion = "";
    int installerRequests = 0;
    bool toldFailure = false; // the "Update failed" toast
};

const char* const kSignedRelease = R"({"version":"2.0.0","downloadUrl":"{feed}/feed/setup.exe","sha256":"{sha}"})";
// Its version is below every installed version in the table, so a row that falls back to it must
// end with no prompt. A prompt there would prove that the refused manifest was used after all.
const char* const kNoFallback = R"({"appVersion":"0.0.1","desktopUpdateUrl":"","minDesktopVersion":""})";

// Joins the feed fixture with the table; each row runs on a fresh fixture with its own servers,
// routes and toasts.
class UpdateGate : public UpdateFeedTest, public ::testing::WithParamInterface<GateRow> {};

// Takes the text by value because replace() works in place; the row's own text stays as it is.
// "{feed}/feed/setup.exe" becomes the feed's origin followed by the path.
QByteArray filled(QByteArray text, const QString& feed, const QString& sha)
{
    return text.replace("{feed}", feed.toUtf8()).replace("{sha}", sha.toUtf8());
}

// The setup must come before the gate runs, and the special manifest cases must come after the
// ordinary route, because they replace it.
TEST_P(UpdateGate, AsksWhenTheInstalledVersionIsOlder)
{
    const GateRow& row = GetParam();
    const QByteArray installer = installerBytes(2048);
    AppPlateform::isDesktopPlateform = row.desktop;
    // The fixture restores the desktop flag but not this one. The guard puts it back on every way
    // out, including a failed ASSERT, which returns from the test early.
    const bool linuxBefore = std::exchange(AppPlateform::isLinuxPlateform, row.linuxBuild);
    const auto restoreLinux = qScopeGuard([linuxBefore] { AppPlateform::isLinuxPlateform = linuxBefore; });
    launcher->isSupported = row.launcherSupported;
    installed = QString::fromUtf8(row.installed);
    for (UpdateChoice choice : row.answers)
        prompts->answers.push_back(choice);
    serve("/feed/setup.exe", fileReply(installer));
    // Without a manifest no route is added, and the feed's handler answers 404.
    if (row.manifest)
        serve("/feed/latest.json", fileReply(filled(row.manifest, feed.baseUrl(), sha256Hex(installer))));
    if (row.manifestOverTheCap) {
        // Valid JSON that would offer a release, padded one byte past the manifest's cap.
        QByteArray padded = filled(kSignedRelease, feed.baseUrl(), sha256Hex(installer));
        // The padding is the cap plus one minus the text's length: with a cap of 1000 and a text
        // of 150 bytes it would be 851 spaces, 1001 bytes in all. JSON allows trailing spaces, so
        // size is the only reason to refuse it.
        padded.append(QByteArray(DesktopUpdateService::kManifestMaxBytes + 1 - padded.size(), ' '));
        serve("/feed/latest.json", fileReply(padded));
    }
    if (row.manifestRedirectedElsewhere) {
        // What the other origin serves would offer an update, were the redirect followed.
        serve("/feed/latest.json", redirectReply(otherHostUrl(QStringLiteral("/feed/moved.json")).toUtf8()));
        // Served by the same server under the other host name, so a followed redirect would
        // succeed and show up as an unexpected prompt.
        serve("/feed/moved.json", fileReply(filled(kSignedRelease, feed.baseUrl(), sha256Hex(installer))));
    }
    if (row.manifestOverPlainHttp) {
        // The plain server offers 2.0.0 while the row's configuration offers 3.0.0, so the version
        // in the prompt tells which of the two was used. Such a row needs a manifest text, since
        // this line does not check for null.
        plain.reply(fileReply(filled(row.manifest, feed.baseUrl(), sha256Hex(installer))));
        AppSettings::enviromentSetupMap.insert(QStringLiteral("desktopUpdateManifestUrl"),
                                               plain.baseUrl() + QStringLiteral("/feed/latest.json"));
    }
    auto service = makeService();
    // No configuration in the table contains {sha}, so an empty checksum is passed.
    const boost::json::object config =
        boost::json::parse(filled(row.appConfig, feed.baseUrl(), QString()).toStdString()).as_object();

    // The delay is run through here as well: without it a row that starts the installer would
    // never get its result.
    const std::optional<bool> goesOn = runPastLaunch(service->enforceUpToDate(config));

    // Has to stop the test, because the next line reads the value.
    ASSERT_TRUE(goesOn.has_value());
    EXPECT_EQ(*goesOn, row.goesOn);
    // The count is checked first, since the loop below passes without a word when nothing was
    // asked.
    ASSERT_EQ(int(prompts->asked.size()), row.prompts);
    for (const UpdatePrompt& prompt : prompts->asked) {
        EXPECT_EQ(prompt.required, row.required);
        EXPECT_EQ(prompt.canInstall, row.canInstall);
        EXPECT_EQ(prompt.latestVersion, QString::fromUtf8(row.promptedVersion));
        EXPECT_EQ(prompt.installedVersion, installed);
    }
    EXPECT_EQ(requestsFor("/feed/setup.exe"), row.installerRequests);
    // Going on and starting the installer exclude each other: the gate holds the program back
    // exactly when one launch was made. A failed update therefore counts as going on, with no
    // launch.
    EXPECT_EQ(launcher->calls.size(), size_t(row.goesOn ? 0 : 1));
    EXPECT_EQ(toasts.size(), size_t(row.toldFailure ? 1 : 0)) << toasts.join(u'|').toStdString();
    // The size check above does not stop the test, so front() still needs its own guard against an
    // empty list.
    if (row.toldFailure && !toasts.isEmpty()) {
        EXPECT_TRUE(toasts.front().startsWith(QStringLiteral("Update failed: "))) << toasts.front().toStdString();
    }
    // Holds for the plain HTTP row too: the address must be refused before anything is sent, not
    // after the reply.
    EXPECT_TRUE(plain.requests().isEmpty()) << "a manifest was requested over plain HTTP";
    if (!row.desktop) {
        EXPECT_TRUE(feed.requests().isEmpty()) << "a build that is not the desktop build asked the feed";
    }
}

// Fields left out keep the defaults of GateRow, so a row names only what differs from "goes on,
// asks nothing, downloads nothing". Designated initializers must follow the order of the
// declaration. For example, installed 1.0.0 against minVersion 2.0.0 is required although
// "forceUpdate" is false, while installed "1.2" equals "1.2.0" and asks nothing. `canInstall` is
// expected false when the checksum is missing or the launcher is unsupported, yet the installer is
// still requested once after "Update now".
const GateRow kGateRows[] = {
    {.name = "EqualVersionsAskNothing",
     .manifest = R"({"version":"1.2.0","downloadUrl":"{feed}/feed/setup.exe","sha256":"{sha}"})",
     .appConfig = kNoFallback,
     .installed = "1.2"},
    {.name = "NotTheDesktopBuildAsksNothing",
     .manifest = kSignedRelease,
     .appConfig = kNoFallback,
     .installed = "1.0.0",
     .desktop = false},
    // A missing "forceUpdate" requires the update: closing the dialog asks again.
    {.name = "RequiredUpdateAsksAgainUntilInstalled",
     .manifest = kSignedRelease,
     .appConfig = kNoFallback,
     .installed = "1.0.0",
     .answers = {UpdateChoice::Dismissed, UpdateChoice::UpdateNow},
     .goesOn = false,
     .prompts = 2,
     .required = true,
     .canInstall = true,
     .promptedVersion = "2.0.0",
     .installerRequests = 1},
    {.name = "OptionalUpdateLetsLaterGoOn",
     .manifest =
         R"({"version":"1.1.0","minVersion":"1.0.0","forceUpdate":false,"downloadUrl":"{feed}/feed/setup.exe","sha256":"{sha}"})",
     .appConfig = kNoFallback,
     .installed = "1.0.0",
     .answers = {UpdateChoice::Later},
     .prompts = 1,
     .canInstall = true,
     .promptedVersion = "1.1.0"},
    {.name = "InstalledBelowMinimumIsRequired",
     .manifest =
         R"({"version":"3.0.0","minVersion":"2.0.0","forceUpdate":false,"downloadUrl":"{feed}/feed/setup.exe","sha256":"{sha}"})",
     .appConfig = kNoFallback,
     .installed = "1.0.0",
     .answers = {UpdateChoice::Dismissed},
     .prompts = 2,
     .required = true,
     .canInstall = true,
     .promptedVersion = "3.0.0"},
    // Update now on a release without a checksum fetches the installer, refuses it and lets the
    // user in: the installer is never started.
    {.name = "UpdateNowWithoutAChecksumDownloadsThenRefuses",
     .manifest = R"({"url":"{feed}/feed/setup.exe","version":"1.1.0"})",
     .appConfig = kNoFallback,
     .installed = "1.0.0",
     .answers = {UpdateChoice::UpdateNow},
     .prompts = 1,
     .required = true,
     .promptedVersion = "1.1.0",
     .installerRequests = 1,
     .toldFailure = true},
    // The Linux program cannot run the installer: "Update now" downloads and checks it, then
    // fails with the toast and lets the user in.
    {.name = "LinuxBuildDownloadsTheInstallerThenFailsToStartIt",
     .manifest = kSignedRelease,
     .appConfig = kNoFallback,
     .installed = "1.0.0",
     .answers = {UpdateChoice::UpdateNow},
     .linuxBuild = true,
     .launcherSupported = false,
     .prompts = 1,
     .required = true,
     .promptedVersion = "2.0.0",
     .installerRequests = 1,
     .toldFailure = true},
    {.name = "LinuxBuildFailsAnInstallerThatFailsItsChecksum",
     .manifest =
         R"({"version":"2.0.0","downloadUrl":"{feed}/feed/setup.exe","sha256":"00000000000000000000000000000000000000000000000000000000000000ff"})",
     .appConfig = kNoFallback,
     .installed = "1.0.0",
     .answers = {UpdateChoice::UpdateNow},
     .linuxBuild = true,
     .launcherSupported = false,
     .prompts = 1,
     .required = true,
     .promptedVersion = "2.0.0",
     .installerRequests = 1,
     .toldFailure = true},
    {.name = "LinuxBuildLetsLaterGoOnWithoutDownloading",
     .manifest =
         R"({"version":"1.1.0","minVersion":"1.0.0","forceUpdate":false,"downloadUrl":"{feed}/feed/setup.exe","sha256":"{sha}"})",
     .appConfig = kNoFallback,
     .installed = "1.0.0",
     .answers = {UpdateChoice::Later},
     .linuxBuild = true,
     .launcherSupported = false,
     .prompts = 1,
     .promptedVersion = "1.1.0"},
    // The configuration's release has no checksum: its download is refused and the toast told.
    {.name = "LinuxBuildFailsTheConfigurationsForcedRelease",
     .manifest = nullptr,
     .appConfig = R"({"appVersion":"3.0.0","desktopUpdateUrl":"{feed}/feed/setup.exe","minDesktopVersion":"2.0.0","forceDesktopUpdate":true})",
     .installed = "1.0.0",
     .answers = {UpdateChoice::UpdateNow},
     .linuxBuild = true,
     .launcherSupported = false,
     .prompts = 1,
     .required = true,
     .promptedVersion = "3.0.0",
     .installerRequests = 1,
     .toldFailure = true},
    {.name = "BuildThatCannotInstallItselfFailsAfterTheDownload",
     .manifest = kSignedRelease,
     .appConfig = kNoFallback,
     .installed = "1.0.0",
     .answers = {UpdateChoice::UpdateNow},
     .launcherSupported = false,
     .prompts = 1,
     .required = true,
     .promptedVersion = "2.0.0",
     .installerRequests = 1,
     .toldFailure = true},
    // A failed install of a required update does not lock the user out.
    {.name = "FailedRequiredInstallLetsTheUserIn",
     .manifest =
         R"({"version":"2.0.0","downloadUrl":"{feed}/feed/setup.exe","sha256":"00000000000000000000000000000000000000000000000000000000000000ff"})",
     .appConfig = kNoFallback,
     .installed = "1.0.0",
     .answers = {UpdateChoice::UpdateNow},
     .prompts = 1,
     .required = true,
     .canInstall = true,
     .promptedVersion = "2.0.0",
     .installerRequests = 1,
     .toldFailure = true},
    // Refused manifests fall back to the configuration, which carries no checksum.
    {.name = "PlainHttpManifestFallsBackToTheConfiguration",
     .manifest = kSignedRelease,
     .appConfig =
         R"({"appVersion":"3.0.0","desktopUpdateUrl":"{feed}/feed/setup.exe","minDesktopVersion":"1.0.0","forceDesktopUpdate":false})",
     .installed = "1.0.0",
     .answers = {UpdateChoice::Later},
     .manifestOverPlainHttp = true,
     .prompts = 1,
     .promptedVersion = "3.0.0"},
    {.name = "ManifestRedirectedElsewhereFallsBack",
     .manifest = nullptr,
     .appConfig = kNoFallback,
     .installed = "1.0.0",
     .manifestRedirectedElsewhere = true},
    {.name = "ManifestOverTheCapFallsBack",
     .manifest = nullptr,
     .appConfig = kNoFallback,
     .installed = "1.0.0",
     .manifestOverTheCap = true},
    {.name = "UnreadableManifestUsesTheConfiguration",
     .manifest = R"({"version":)",
     .appConfig = R"({"appVersion":"1.5.0","desktopUpdateUrl":" {feed}/feed/setup.exe ","forceDesktopUpdate":true})",
     .installed = "1.0.0",
     .answers = {UpdateChoice::UpdateNow},
     .prompts = 1,
     .required = true,
     .promptedVersion = "1.5.0",
     .installerRequests = 1,
     .toldFailure = true},
};

// Names each case after its row, so a failure shows the row's name instead of its index.
INSTANTIATE_TEST_SUITE_P(Update, UpdateGate, ::testing::ValuesIn(kGateRows),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
