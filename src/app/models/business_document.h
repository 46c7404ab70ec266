// A file filed in a business's document store, and the per-folder document counts by year
// that the document manager's folder tree shows.
#pragma once

#include "app/base/json/json_fwd.h"

#include <QtCore/QDateTime>
#include <QtCore/QMap>
#include <QtCore/QString>

#include <optional>
#include <vector>

struct BusinessDocument {
    QString id;
    QString name;
    QString mimeType;
    QString extension; // without a dot
    int64_t size = 0;  // bytes
    QString uploadedByName;
    QString sourceModule = QStringLiteral("manual");
    QString url;
    QString downloadUrl;
    std::optional<QDateTime> createdAt;

    static BusinessDocument fromJson(const jsonio::Object& map);
    // Documents of a reply: a list, or a map's "records", else "items", else "data".
    static std::vector<BusinessDocument> listFrom(const jsonio::Value* value);

    // Trimmed download address, else the trimmed address.
    QString previewUrl() const;
    bool isImage() const;
};

struct DocumentYearCounts {
    // folder key -> year -> count
    QMap<QString, QMap<int, int64_t>> counts;

    // Newest first; none for an unknown folder.
    std::vector<int> yearsForFolder(const QString& folderKey) const;
    int64_t countFor(const QString& folderKey, int year) const;
    // Replaces a folder's years with those of a read tree (a later bucket of a year wins).
    void setFolder(const QString& folderKey, const std::vector<std::pair<int, int64_t>>& yearCounts);
};
