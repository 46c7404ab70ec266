// What the program knows of the newest desktop release: read from the release manifest on the
// update feed, or, when the manifest cannot be read, from the synced app configuration (which
// carries no checksum, so such a release can be pointed to but never installed by the program).
#pragma once

#include "app/base/json/json_fwd.h"

#include <QtCore/QString>

#include <optional>

struct DesktopReleaseInfo {
    QString latestVersion;
    QString downloadUrl;
    QString minVersion;
    bool forceUpdate = true;
    QString sha256; // hexadecimal as published, any letter case; empty when none
    QString releaseNotes;

    // A manifest object; none when its version or its download address is empty.
    static std::optional<DesktopReleaseInfo> fromJson(const jsonio::Object& manifest);
    // The configuration's release fields, with `downloadUrl` already resolved by the caller;
    // none when the version or the address is empty.
    static std::optional<DesktopReleaseInfo> fromAppConfig(const jsonio::Object& appConfig, const QString& downloadUrl);

    // The minimum version, or the latest when the release names none.
    QString effectiveMinVersion() const;
    // Only a checksum of exactly 64 hexadecimal digits can vouch for an installer.
    bool hasUsableChecksum() const;
};

// Whether `remote` is a later version than `installed`: both split at ".", "+", "_" and "-",
// each part read as a whole number (0 when it is not one), compared part by part with missing
// parts as 0. So "1.2" and "1.2.0" are equal, "1.10.0" is above "1.9.9", a build number after
// "+" counts as one more part, and a pre-release tag counts as 0.
bool isRemoteVersionHigher(const QString& installed, const QString& remote);
