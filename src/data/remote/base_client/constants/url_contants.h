// The API root, the base addresses derived from it, the legacy operation URLs of the
// collection-style gateway and the helpers that split and build those URLs.
#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <optional>

// The split of a legacy URL into its route base and trailing document id.
struct MongoRouteParts {
    QString baseUrl;
    QString urlTrailingId;
    bool operator==(const MongoRouteParts&) const = default;
};

class UrlContants {
public:
    // Built-in root used until the settings step binds one: the local middleware.
    static QString webOrDesktop();

    static QString BASE_URL();
    static QString V1_BASE();
    static QString V1_DIO_BASE_URL();
    static QString V1_GEO_AUTOCOMPLETE();
    static QString V1_GEO_PLACE_DETAILS();
    static QString V1_GEO_REVERSE_GEOCODE();

    // Returns false (and keeps the current root) when the root is refused: not http(s), or plain
    // HTTP to a host other than loopback while insecure roots are not allowed.
    static bool rebindFromApiRoot(const QString& root);
    static QString trimApiRoot(const QString& text);
    // Whether the root may be used under the current switches.
    static bool isAcceptableRoot(const QString& root);
    // Whether `url` (absolute) points at the API root's scheme, host and port.
    static bool isSameOriginAsRoot(const QString& url);

    // Legacy operation URLs, computed from BASE_URL the first time each is read.
    static QString legacy(const QString& name);
    static bool isLegacyName(const QString& name);
    static QString EXECUTE_BATCH_OPERATION() { return legacy(QStringLiteral("EXECUTE_BATCH_OPERATION")); }
    static QString GET_BACKUP_DOCUMENTS() { return legacy(QStringLiteral("GET_BACKUP_DOCUMENTS")); }

    static bool isBusinessDashboardAccessPatchBaseUrl(const QString& name);
    static MongoRouteParts splitRoute(const QString& url);
    static QString routeBase(const QString& url) { return splitRoute(url).baseUrl; }

    // One URI component: every byte outside letters, digits and - _ . ! ~ * ' ( ) is encoded.
    static QString encodeComponent(const QString& text);
    // An id put into a path may not be empty, "." or "..": those would address another resource.
    static bool isSafeId(const QString& id);
    static std::optional<QString> mongoCollectionDocUrl(const QString& collectionPath, const QString& docId);
    static QString mongoCollectionQueryUrl(const QString& collectionPath);
    static QString mongoCollectionListUrl(const QString& collectionPath);
};
