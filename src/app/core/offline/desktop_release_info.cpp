/*
 * Builds release details from an update manifest or from the app configuration, and compares
 * version texts number by number. Neither builder returns a result without a version and a
 * download address, so whoever receives one from them can count on both.
 */
#include "app/core/offline/desktop_release_info.h"

#include "app/base/json/json_read.h"

#include <QtCore/QRegularExpression>

#include <boost/json.hpp>

using jsonio::find;
using jsonio::readTrimmedText;

std::optional<DesktopReleaseInfo> DesktopReleaseInfo::fromJson(const jsonio::Object& manifest)
{
    DesktopReleaseInfo info;
    info.latestVersion = readTrimmedText(find(manifest, "version"));
    info.downloadUrl = readTrimmedText(find(manifest, "downloadUrl"));
    // The "url" member is used only if "downloadUrl" is absent. One that is present but blank is
    // not replaced, and the manifest is then rejected below.
    if (!find(manifest, "downloadUrl"))
        info.downloadUrl = readTrimmedText(find(manifest, "url"));
    // A missing minimum becomes the latest version, while a blank one stays blank and is resolved
    // by effectiveMinVersion().
    info.minVersion = find(manifest, "minVersion") ? readTrimmedText(find(manifest, "minVersion")) : info.latestVersion;
    info.forceUpdate = jsonio::readNotExactlyFalse(find(manifest, "forceUpdate"));
    info.sha256 = readTrimmedText(find(manifest, "sha256"));
    info.releaseNotes = readTrimmedText(find(manifest, "releaseNotes"));
    if (info.latestVersion.isEmpty() || info.downloadUrl.isEmpty())
        return std::nullopt;
    return info;
}

std::optional<DesktopReleaseInfo> DesktopReleaseInfo::fromAppConfig(const jsonio::Object& appConfig, const QString& downloadUrl)
{
    const jsonio::Value* appVersion = find(appConfig, "appVersion");
    const jsonio::Value* minDesktop = find(appConfig, "minDesktopVersion");
    DesktopReleaseInfo info;
    // With only minDesktopVersion "2.1" configured, both the latest and the minimum version become
    // "2.1". No checksum is read on this route.
    info.latestVersion = readTrimmedText(appVersion ? appVersion : minDesktop);
    info.downloadUrl = downloadUrl.trimmed();
    if (info.latestVersion.isEmpty() || info.downloadUrl.isEmpty())
        return std::nullopt;
    info.minVersion = minDesktop ? readTrimmedText(minDesktop) : info.latestVersion;
    info.forceUpdate = jsonio::readNotExactlyFalse(find(appConfig, "forceDesktopUpdate"));
    info.releaseNotes = readTrimmedText(find(appConfig, "desktopReleaseNotes"));
    return info;
}

QString DesktopReleaseInfo::effectiveMinVersion() const
{
    return minVersion.isEmpty() ? latestVersion : minVersion;
}

// Checks the form alone: 64 hex digits, the length of a SHA-256 value, in either case.
bool DesktopReleaseInfo::hasUsableChecksum() const
{
    static const QRegularExpression hex(QStringLiteral("^[0-9a-fA-F]{64}$"));
    return hex.match(sha256).hasMatch();
}

namespace {
// "1.4.0+12" gives 1, 4, 0, 12. A part that is no whole number counts as 0, so "2.0-beta" gives 2,
// 0, 0.
QList<int64_t> versionParts(const QString& version)
{
    static const QRegularExpression separators(QStringLiteral("[.+_-]"));
    QList<int64_t> parts;
    for (const QString& part : version.split(separators))
        parts.append(jsonio::parseWholeNumber(part.trimmed()).value_or(0));
    return parts;
}
} // namespace

// The first differing part decides, compared as numbers: 1.10.0 is higher than 1.9.0. Equal
// versions give false.
bool isRemoteVersionHigher(const QString& installed, const QString& remote)
{
    const QList<int64_t> mine = versionParts(installed);
    const QList<int64_t> theirs = versionParts(remote);
    for (qsizetype i = 0; i < std::max(mine.size(), theirs.size()); ++i) {
        // The shorter version is filled up with zeros, so "1.2" and "1.2.0" are equal.
        const int64_t a = mine.value(i, 0);
        const int64_t b = theirs.value(i, 0);
        if (a != b)
            return b > a;
    }
    return false;
}
