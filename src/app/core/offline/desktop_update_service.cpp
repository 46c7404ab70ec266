/*
 * Decides whether the installed program is too old, asks the user, and takes a verified installer
 * from the feed to its launch. enforceUpToDate drives the gate: it resolves a release, compares
 * versions, prompts, and passes the release to downloadAndInstall. Manifest and installer share
 * one fetch routine but use separate clients with their own limits. The download streams into a
 * temporary file and a running hash, then must pass size, checksum and re-read checks in that
 * order before launch. isUpdating guards against overlapping installs, and failInstall releases
 * it.
 */
#include "app/core/offline/desktop_update_service.h"

#include "app/base/json/json_read.h"
#include "app/core/offline/installer_launcher.h"
#include "app/core/utils/app_plateform.h"
#include "app/core/utils/app_settings.h"
#include "data/remote/v1/core/http_client.h"
#include "framework/clock.h"
#include "framework/feedback.h"
#include "framework/log.h"

#include <QtCore/QCryptographicHash>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryDir>
#include <QtCore/QUrl>

#include <boost/json.hpp>

#include <algorithm>

namespace {

const QString kFeedPath = QStringLiteral("/platform/desktop/windows/latest.json");
const QString kInstallerName = QStringLiteral("Morvessa-Setup-update.exe");
const QStringList kInstallerArguments = {QStringLiteral("/VERYSILENT"),          QStringLiteral("/SUPPRESSMSGBOXES"),
                                         QStringLiteral("/NORESTART"),           QStringLiteral("/CLOSEAPPLICATIONS"),
                                         QStringLiteral("/RESTARTAPPLICATIONS"), QStringLiteral("/FORCECLOSEAPPLICATIONS")};
// Five redirects mean up to six requests, since hop 0 is the first address itself; a redirect in
// the sixth reply ends the fetch as an error.
constexpr int kMaxRedirects = 5;

QString environmentText(const char* key)
{
    return AppSettings::enviromentSetupMap.value(QString::fromLatin1(key)).toString().trimmed();
}

// QUrl lower-cases the scheme while parsing, so the exact comparison also accepts capitals. An
// empty address fails here, so callers may pass unset settings.
bool isHttps(const QUrl& url)
{
    return url.isValid() && url.scheme() == QLatin1String("https") && !url.host().isEmpty();
}

// 443 stands in for an absent port, so a host without a port equals the same host with port 443,
// while 8443 differs.
bool sameOrigin(const QUrl& a, const QUrl& b)
{
    return a.scheme() == b.scheme() && a.host().compare(b.host(), Qt::CaseInsensitive) == 0 && a.port(443) == b.port(443);
}

// A GET that follows redirects only within the origin it started in. `beforeEachAttempt` runs
// before every request, so a body sink can start over on each hop.
struct FeedReply {
    std::optional<remote::HttpResponse> response;
    QString error;
};

// The client, address and callbacks are taken by value, so the coroutine frame keeps them alive
// across each co_await; references could dangle by then.
QCoro::Task<FeedReply> fetchWithinOrigin(std::shared_ptr<remote::HttpClient> client, QUrl url,
                                         std::function<void()> beforeEachAttempt,
                                         std::function<bool(const QByteArray&, qint64)> sink)
{
    if (!isHttps(url))
        co_return FeedReply{std::nullopt, QStringLiteral("only an https:// address is accepted: ") + url.toString()};
    const QUrl origin = url;
    for (int hop = 0; hop <= kMaxRedirects; ++hop) {
        if (beforeEachAttempt)
            beforeEachAttempt();
        remote::HttpRequest request;
        request.path = url.toString(QUrl::FullyEncoded);
        request.setHeader("Accept", "*/*");
        request.bodySink = sink;
        auto sending = client->send(std::move(request));
        remote::HttpOutcome outcome = co_await std::move(sending);
        if (outcome.error)
            co_return FeedReply{std::nullopt, outcome.error->message};
        remote::HttpResponse reply = std::move(*outcome.response);
        const bool redirect =
            reply.status == 301 || reply.status == 302 || reply.status == 303 || reply.status == 307 || reply.status == 308;
        if (!redirect) {
            // The body is taken as the complete file, so a 204 or 206 counts as an error too.
            if (reply.status != 200)
                co_return FeedReply{std::nullopt, QStringLiteral("HTTP status %1").arg(reply.status)};
            co_return FeedReply{std::move(reply), QString()};
        }
        // A relative location resolves against the address just asked, but the origin test uses
        // the first address, so a chain of hops cannot drift away from it.
        const QUrl next = url.resolved(QUrl(QString::fromUtf8(reply.location), QUrl::StrictMode));
        if (!next.isValid() || !sameOrigin(origin, next))
            co_return FeedReply{std::nullopt, QStringLiteral("a redirect to another origin was refused: ") + next.toString()};
        url = next;
    }
    co_return FeedReply{std::nullopt, QStringLiteral("too many redirects")};
}

std::shared_ptr<remote::HttpClient> makeFeedClient(std::shared_ptr<const QSslConfiguration> tls, remote::ClientLimits limits)
{
    remote::HttpClient::Options options;
    options.everyStatusIsAReply = true;
    options.cookies = false;
    options.tls = std::move(tls);
    options.limits = limits;
    return remote::HttpClient::create(QString(), {}, options);
}

QString failureMessage(const QString& site)
{
    return QStringLiteral("Could not install the update. Please try again or download from ") + site + QStringLiteral(".");
}

} // namespace

// The second duration of each client is the sum of both phases, 12 + 12 = 24 s and 30 + 600 = 630
// s, so changing one phase means changing the sum.
DesktopUpdateService::DesktopUpdateService(Setup setup) : m_setup(std::move(setup))
{
    // 12 s to connect and 12 s to receive; the manifest is a small file.
    m_manifestClient = makeFeedClient(m_setup.tls, {std::chrono::seconds(12), std::chrono::seconds(24), kManifestMaxBytes});
    // 30 s to connect (or of silence once bytes flow) and 600 s to receive the whole installer.
    m_installerClient = makeFeedClient(m_setup.tls, {std::chrono::seconds(30), std::chrono::seconds(630), kInstallerMaxBytes});
}

DesktopUpdateService::~DesktopUpdateService() = default;

// A configured address is returned unchecked, because fetchWithinOrigin applies the https test.
// Otherwise the installer address gives scheme, host and port and loses its path: an installer on
// port 8443 yields the feed path on port 8443.
QString DesktopUpdateService::manifestUrl()
{
    const QString configured = environmentText("desktopUpdateManifestUrl");
    if (!configured.isEmpty())
        return configured;
    const QUrl installer(environmentText("desktopUpdateUrl"), QUrl::StrictMode);
    if (!isHttps(installer))
        return QString();
    QUrl feed;
    feed.setScheme(installer.scheme());
    feed.setHost(installer.host());
    feed.setPort(installer.port());
    feed.setPath(kFeedPath);
    return feed.toString();
}

std::optional<QString> DesktopUpdateService::resolveDesktopReleaseUrl(const jsonio::Object& appConfig)
{
    const QString fromConfig = jsonio::readTrimmedText(jsonio::find(appConfig, "desktopUpdateUrl"));
    if (!fromConfig.isEmpty())
        return fromConfig;
    const QString fromEnvironment = environmentText("desktopUpdateUrl");
    if (!fromEnvironment.isEmpty())
        return fromEnvironment;
    return std::nullopt;
}

// Two origins qualify: the manifest address's and the environment installer address's. With
// neither set, both entries are empty, fail the https test, and no download is accepted.
bool DesktopUpdateService::isAcceptableDownload(const QString& address)
{
    const QUrl url(address, QUrl::StrictMode);
    if (!isHttps(url))
        return false;
    // The installer comes from the feed that published its checksum, never from a host the
    // manifest merely names.
    for (const QString& feedAddress : {manifestUrl(), environmentText("desktopUpdateUrl")}) {
        const QUrl feed(feedAddress, QUrl::StrictMode);
        if (isHttps(feed) && sameOrigin(feed, url))
            return true;
    }
    return false;
}

// The file is read through the device in pieces, not loaded whole. The empty result of a failed
// read cannot pass in downloadAndInstall, which has already turned away an empty expected
// checksum.
QString DesktopUpdateService::sha256OfFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    QCryptographicHash hash(QCryptographicHash::Sha256);
    if (!hash.addData(&file))
        return QString();
    return QString::fromLatin1(hash.result().toHex());
}

bool DesktopUpdateService::canInstall(const DesktopReleaseInfo& info) const
{
    return m_setup.launcher && m_setup.launcher->supported() && canVerify(info);
}

bool DesktopUpdateService::canVerify(const DesktopReleaseInfo& info)
{
    return info.hasUsableChecksum() && isAcceptableDownload(info.downloadUrl);
}

// Failures end as none, so resolveReleaseInfo moves on to the configuration. Fetch and parse
// errors are logged; valid JSON that is not an object returns none without a log line.
QCoro::Task<std::optional<DesktopReleaseInfo>> DesktopUpdateService::fetchManifest()
{
    const QString address = manifestUrl();
    if (address.isEmpty())
        co_return std::nullopt;
    auto fetching = fetchWithinOrigin(m_manifestClient, QUrl(address, QUrl::StrictMode), {}, {});
    FeedReply reply = co_await std::move(fetching);
    QString error = reply.error;
    if (reply.response) {
        boost::system::error_code ec;
        const boost::json::value parsed =
            boost::json::parse(std::string_view(reply.response->body.constData(), size_t(reply.response->body.size())), ec);
        if (ec)
            error = QStringLiteral("the manifest is not JSON: ") + QString::fromStdString(ec.message());
        else if (const boost::json::object* manifest = parsed.if_object())
            co_return DesktopReleaseInfo::fromJson(*manifest);
        else
            co_return std::nullopt;
    }
    qCDebug(lcPlatform).noquote() << QStringLiteral("DesktopUpdateService: manifest fetch failed: ") + error;
    co_return std::nullopt;
}

// `appConfig` is a copy because it is read after the manifest request may have suspended this
// coroutine, when a caller's object could be gone.
QCoro::Task<std::optional<DesktopReleaseInfo>> DesktopUpdateService::resolveReleaseInfo(jsonio::Object appConfig)
{
    auto fetching = fetchManifest();
    std::optional<DesktopReleaseInfo> fromManifest = co_await std::move(fetching);
    if (fromManifest)
        co_return fromManifest;
    const std::optional<QString> address = resolveDesktopReleaseUrl(appConfig);
    if (!address)
        co_return std::nullopt;
    co_return DesktopReleaseInfo::fromAppConfig(appConfig, *address);
}

QCoro::Task<bool> DesktopUpdateService::enforceUpToDate(jsonio::Object appConfig)
{
    for (;;) {
        if (!AppPlateform::isDesktopPlateform)
            co_return true;
        // Resolving inside the loop makes each new prompt rest on a freshly read release, so a
        // changed manifest takes effect.
        auto resolving = resolveReleaseInfo(appConfig);
        const std::optional<DesktopReleaseInfo> info = co_await std::move(resolving);
        if (!info || info->downloadUrl.isEmpty() || info->latestVersion.isEmpty())
            co_return true;
        const QString installed = m_setup.installedVersion ? m_setup.installedVersion().trimmed() : QString();
        const QString minimum = info->effectiveMinVersion();
        // Both tests matter when the minimum lies above the latest version: installed 2.0 with
        // latest 2.0 and minimum 2.1 still prompts. An empty installed version compares as 0.
        if (!isRemoteVersionHigher(installed, minimum) && !isRemoteVersionHigher(installed, info->latestVersion))
            co_return true;

        UpdatePrompt prompt;
        // With installed 1.4, minimum 1.3 and latest 1.5, the update is required only if
        // forceUpdate is set; with installed 1.2 it is required regardless.
        prompt.required = info->forceUpdate || isRemoteVersionHigher(installed, minimum);
        prompt.canInstall = canInstall(*info);
        prompt.installedVersion = installed;
        prompt.latestVersion = info->latestVersion;
        prompt.releaseNotes = info->releaseNotes;
        auto asking = m_setup.prompts->askToUpdate(prompt);
        const UpdateChoice choice = co_await std::move(asking);
        if (choice == UpdateChoice::UpdateNow) {
            auto installing = downloadAndInstall(*info);
            // The result is inverted: a started installer is about to replace the program, so the
            // caller has to stop; a failed or skipped install lets it go on.
            co_return !co_await std::move(installing);
        }
        if (!prompt.required || choice == UpdateChoice::NotShown)
            co_return true;
    }
}

// Failures after isUpdating is set end here; without the reset on the last line,
// downloadAndInstall would turn down later attempts. This can run before showProgress was called,
// so closeProgress has to cope with no open dialog.
void DesktopUpdateService::failInstall(const QString& error)
{
    qCDebug(lcPlatform).noquote() << QStringLiteral("DesktopUpdateService: install failed: ") + error;
    m_setup.prompts->closeProgress();
    QString site = environmentText("siteAddress");
    if (site.isEmpty())
        site = environmentText("desktopUpdateUrl");
    fw::toastError(failureMessage(site), QStringLiteral("Update failed"));
    isUpdating.set(false);
}

QCoro::Task<bool> DesktopUpdateService::downloadAndInstall(DesktopReleaseInfo info)
{
    // No co_await lies between this test and the set below, so two calls on the same thread cannot
    // both get through.
    if (!AppPlateform::isDesktopPlateform || isUpdating.value())
        co_return false;
    isUpdating.set(true);
    downloadProgress.set(0.0);

    // The installer is fetched only over https:// from the feed that publishes its checksum.
    if (!isAcceptableDownload(info.downloadUrl)) {
        failInstall(QStringLiteral("the installer is not offered over https:// by the update feed: ") + info.downloadUrl);
        co_return false;
    }

    m_setup.prompts->showProgress(downloadProgress);
    // Destroying `folder` deletes it with its contents, so each failed return below also discards
    // the download. `file` is declared later and thus released first.
    QTemporaryDir folder(QDir::tempPath() + QStringLiteral("/morvessa-update-XXXXXX"));
    if (!folder.isValid()) {
        failInstall(QStringLiteral("no private folder for the download: ") + folder.errorString());
        co_return false;
    }
    const QString target = QDir(folder.path()).absoluteFilePath(kInstallerName);
    auto file = std::make_shared<QFile>(target);
    if (!file->open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
        failInstall(QStringLiteral("cannot create ") + target + QStringLiteral(": ") + file->errorString());
        co_return false;
    }
    file->setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);

    // Hash and counter sit behind shared pointers because `restart` and `sink` are copied into the
    // fetch, and the copies have to work on one state.
    auto hash = std::make_shared<QCryptographicHash>(QCryptographicHash::Sha256);
    auto received = std::make_shared<qint64>(0);
    // Empties file, hash and counter together; if one kept bytes from an earlier hop, checksum or
    // size would no longer describe the installer alone.
    auto restart = [file, hash, received] {
        file->resize(0);
        file->seek(0);
        hash->reset();
        *received = 0;
    };
    fw::Rx<double>* progress = &downloadProgress;
    auto sink = [file, hash, received, progress](const QByteArray& chunk, qint64 total) {
        if (file->write(chunk) != chunk.size())
            return false;
        hash->addData(chunk);
        *received += chunk.size();
        // A `total` of zero or less leaves the progress unchanged and avoids dividing by zero. 30
        // of 120 bytes gives 0.25; more bytes than announced stay at 1.
        if (total > 0)
            progress->set(std::clamp(double(*received) / double(total), 0.0, 1.0));
        return true;
    };
    auto fetching = fetchWithinOrigin(m_installerClient, QUrl(info.downloadUrl, QUrl::StrictMode), restart, sink);
    const FeedReply reply = co_await std::move(fetching);
    // Writes are buffered, so a full disk may show up only in this flush. The file is closed
    // before it is read back and started, since Windows does not run a program file still open for
    // writing.
    const bool flushed = file->flush();
    file->close();
    if (!reply.response || !flushed) {
        failInstall(reply.response ? file->errorString() : reply.error);
        co_return false;
    }
    if (*received < kInstallerMinBytes || QFileInfo(target).size() < kInstallerMinBytes) {
        failInstall(QStringLiteral("Downloaded installer is empty or missing."));
        co_return false;
    }
    // A release without a checksum never matches: its download is deleted like a wrong one.
    const QString expected = info.sha256.toLower();
    // toHex gives lower-case digits, which is why the published checksum was lowered first: AB12
    // has to equal ab12.
    const QString written = QString::fromLatin1(hash->result().toHex());
    if (expected.isEmpty() || written != expected) {
        failInstall(QStringLiteral("Installer integrity check failed. Expected ") + expected + QStringLiteral(" but got ")
                    + written + QStringLiteral("."));
        co_return false;
    }
    if (m_setup.beforeFinalCheck)
        m_setup.beforeFinalCheck(target);
    // Read again right before the start: the bytes that run are the bytes that were checked.
    const QString onDisk = sha256OfFile(target);
    // An unreadable file yields empty text here, which differs from `expected`, known to be
    // non-empty by now.
    if (onDisk != expected) {
        failInstall(QStringLiteral("Installer integrity check failed. Expected ") + expected + QStringLiteral(" but got ")
                    + onDisk + QStringLiteral("."));
        co_return false;
    }
    if (!m_setup.launcher || !m_setup.launcher->supported()) {
        // A build that cannot start an installer fails like an installer that would not start.
        failInstall(QStringLiteral("this build cannot install updates itself"));
        co_return false;
    }
    const InstallerLauncher::Outcome started = m_setup.launcher->launch(target, kInstallerArguments);
    if (started != InstallerLauncher::Outcome::Started) {
        failInstall(started == InstallerLauncher::Outcome::Unsupported
                        ? QStringLiteral("this build cannot install updates itself")
                        : QStringLiteral("the installer could not be started"));
        co_return false;
    }
    // The installer runs from this folder after the program has ended.
    folder.setAutoRemove(false);
    // isUpdating stays true on this path, so downloadAndInstall refuses a second install during
    // the wait and while the program ends.
    co_await fw::sleepFor(fw::Millis(800));
    if (m_setup.endProgram)
        m_setup.endProgram();
    co_return true;
}
