// DesktopUpdateService: keeps the desktop program current. Its gate runs after the splash has
// synced the configuration and at the end of each sign-in: it learns the newest release from the
// release manifest (or, failing that, from the configuration), asks the user when the installed
// version is older, and on "Update now" downloads the installer, checks it and hands over to it.
//
// The installer is trusted only as far as the feed is: both requests go over verified HTTPS,
// follow redirects only within their origin and are size-capped; the installer must come from
// the feed's own host, is written into a fresh private folder, hashed while written and hashed
// again right before it starts, and must match the manifest's SHA-256. A release without such a
// checksum (the configuration's fallback among them) is only pointed to: the dialog offers the
// download page instead of "Update now". A build that cannot replace itself (Linux) offers the
// download page too; for a release with a checksum it downloads and checks the installer as any
// other build would, and opens the page where the installer would start.
#pragma once

#include "app/base/json/json_fwd.h"
#include "app/core/offline/desktop_release_info.h"
#include "framework/rx.h"

#include <QtCore/QString>

#include <functional>
#include <memory>
#include <optional>

#include <qcoro/qcorotask.h>

class InstallerLauncher;
class QSslConfiguration;
namespace remote {
class HttpClient;
}

// What the update dialog is asked to show.
struct UpdatePrompt {
    bool required = false;
    // Whether this build can start the release's installer (the dialog offers "Update now" either
    // way; a release it cannot install ends in the failure toast).
    bool canInstall = false;
    QString installedVersion;
    QString latestVersion;
    QString releaseNotes;
};

// NotShown: no window to ask in; the gate then lets the user go on rather than ask forever.
enum class UpdateChoice { UpdateNow, Later, Dismissed, NotShown };

// The update's dialogs, provided by the screen layer.
class DesktopUpdatePrompts {
public:
    virtual ~DesktopUpdatePrompts() = default;
    virtual QCoro::Task<UpdateChoice> askToUpdate(UpdatePrompt prompt) = 0;
    // The progress dialog follows `progress` (0 to 1) until it is closed; it cannot be dismissed.
    virtual void showProgress(const fw::Rx<double>& progress) = 0;
    virtual void closeProgress() = 0;
};

class DesktopUpdateService {
public:
    struct Setup {
        std::shared_ptr<InstallerLauncher> launcher;
        std::shared_ptr<DesktopUpdatePrompts> prompts;
        // The TLS settings of both requests; null: the system's trust store.
        std::shared_ptr<const QSslConfiguration> tls;
        std::function<QString()> installedVersion;
        // Ends the program once the installer runs (through the event loop, so the stores close).
        std::function<void()> endProgram;
        // Runs between the checks made while the installer is written and the check made right
        // before it starts; tests change the file here.
        std::function<void(const QString& file)> beforeFinalCheck;
    };

    explicit DesktopUpdateService(Setup setup);
    ~DesktopUpdateService();

    fw::Rx<bool> isUpdating{false};
    fw::Rx<double> downloadProgress{0.0};

    // True when the caller may go on; false only once an installer was started.
    QCoro::Task<bool> enforceUpToDate(jsonio::Object appConfig);
    // False when it did nothing, failed or only opened the download page; after starting the
    // installer it ends the program.
    QCoro::Task<bool> downloadAndInstall(DesktopReleaseInfo info);
    QCoro::Task<std::optional<DesktopReleaseInfo>> resolveReleaseInfo(jsonio::Object appConfig);

    // The configuration's "desktopUpdateUrl", else the environment's; none when both are empty.
    static std::optional<QString> resolveDesktopReleaseUrl(const jsonio::Object& appConfig);
    // The environment's "desktopUpdateManifestUrl"; else the feed path on the host of the
    // environment's installer address; empty when no feed is configured.
    static QString manifestUrl();
    // Lower-case hexadecimal SHA-256 of the file's bytes; empty when it cannot be read.
    static QString sha256OfFile(const QString& path);
    // Whether this service would fetch `address` as an installer: https on the feed's host.
    static bool isAcceptableDownload(const QString& address);

    // Limits of the two requests.
    static constexpr qint64 kManifestMaxBytes = 64 * 1024;
    static constexpr qint64 kInstallerMaxBytes = qint64(512) * 1024 * 1024;
    static constexpr qint64 kInstallerMinBytes = 1024;

private:
    QCoro::Task<std::optional<DesktopReleaseInfo>> fetchManifest();
    void failInstall(const QString& error);
    bool canInstall(const DesktopReleaseInfo& info) const;
    // The release publishes a usable checksum for an installer the feed itself serves.
    static bool canVerify(const DesktopReleaseInfo& info);

    Setup m_setup;
    std::shared_ptr<remote::HttpClient> m_manifestClient;
    std::shared_ptr<remote::HttpClient> m_installerClient;
};
