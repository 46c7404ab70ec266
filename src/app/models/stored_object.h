// Where an uploaded file lives: a storage bucket and object key with its MIME type, or, for
// older data, a plain address (a web address or an inline base64 image).
#pragma once

#include "app/base/json/json_fwd.h"

#include <QtCore/QString>

#include <optional>
#include <vector>

struct StoredObject {
    QString bucket; // "inline": `key` is used directly as the file's address or data
    QString key;
    std::optional<QString> mimeType;
    std::optional<QString> url;

    // Trimmed key empty and no address.
    bool isEmpty() const;
    // {"objectKey": url} for an address-only reference; else "bucket" (when set), "objectKey"
    // (always) and "mimeType" (when set).
    jsonio::Object toMap() const;

    // Any stored shape: null, a text (address or object key), a map; anything else is empty.
    static StoredObject fromDynamic(const jsonio::Value* value);
    // A list's references without the empty ones; anything else gives none.
    static std::vector<StoredObject> listFromDynamic(const jsonio::Value* value);
    // The reference an upload reply describes.
    static StoredObject fromUploadResponse(const jsonio::Object& reply);
    static jsonio::Array listToMaps(const std::vector<StoredObject>& list);

    // A text that begins "data:image/", or a long text that reads as base64 data.
    static bool isBase64Image(const QString& text);
};
