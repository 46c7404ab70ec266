/*
 * Turns the documents of a reply into records and keeps document counts per folder and year.
 * listFrom unwraps the reply until it reaches an array, then builds each record with fromJson. No
 * ReadStatus is involved, so a caller gets no report of entries that were skipped.
 */
#include "app/models/business_document.h"

#include "app/base/json/json_read.h"

#include <algorithm>

using namespace jsonio;

BusinessDocument BusinessDocument::fromJson(const Object& map)
{
    const auto text = [&](const char* key, const QString& def = {}) { return readAnyAsText(find(map, key), def); };
    BusinessDocument d;
    d.id = text("id");
    d.name = text("name");
    d.mimeType = text("mimeType");
    d.extension = text("extension");
    d.size = readIntOrParsedText(find(map, "size"), 0);
    d.uploadedByName = text("uploadedByName");
    d.sourceModule = text("sourceModule", QStringLiteral("manual"));
    d.url = text("url");
    const Value* download = find(map, "downloadUrl");
    // The fallback copies url at read time, so a later change to url does not reach downloadUrl.
    d.downloadUrl = isSet(download) ? textForm(*download) : d.url;
    d.createdAt = readIsoDateOrNone(find(map, "createdAt"));
    return d;
}

std::vector<BusinessDocument> BusinessDocument::listFrom(const Value* value)
{
    std::vector<BusinessDocument> out;
    if (!value)
        return out;
    if (value->is_array()) {
        for (const Object& item : readMapListSkippingOthers(value))
            out.push_back(fromJson(item));
        return out;
    }
    if (const auto* map = value->if_object()) {
        // The first key that is set decides, even if it yields no documents. The recursion also
        // opens nested wrappers: {"data": {"records": [...]}} goes through "data", then "records".
        // A missing "data" ends in the null check above.
        for (const char* key : {"records", "items"}) {
            const Value* v = find(*map, key);
            if (isSet(v))
                return listFrom(v);
        }
        return listFrom(find(*map, "data"));
    }
    return out;
}

QString BusinessDocument::previewUrl() const
{
    const QString d = downloadUrl.trimmed();
    return d.isEmpty() ? url.trimmed() : d;
}

bool BusinessDocument::isImage() const
{
    // The extension is only a second chance, so a file typed "application/octet-stream" with
    // extension "PNG" still counts as an image.
    if (mimeType.toLower().startsWith(QLatin1String("image/")))
        return true;
    static const QStringList kImageExtensions = {QStringLiteral("jpg"), QStringLiteral("jpeg"), QStringLiteral("png"),
                                                 QStringLiteral("gif"), QStringLiteral("webp"), QStringLiteral("bmp")};
    return kImageExtensions.contains(extension.toLower());
}

std::vector<int> DocumentYearCounts::yearsForFolder(const QString& folderKey) const
{
    std::vector<int> years;
    const auto it = counts.constFind(folderKey);
    if (it == counts.constEnd())
        return years;
    for (auto y = it->constBegin(); y != it->constEnd(); ++y)
        years.push_back(y.key());
    std::sort(years.begin(), years.end(), std::greater<int>());
    return years;
}

int64_t DocumentYearCounts::countFor(const QString& folderKey, int year) const
{
    // constFind keeps a query from adding the folder, which operator[] would do.
    const auto it = counts.constFind(folderKey);
    return it == counts.constEnd() ? 0 : it->value(year, 0);
}

void DocumentYearCounts::setFolder(const QString& folderKey, const std::vector<std::pair<int, int64_t>>& yearCounts)
{
    QMap<int, int64_t>& years = counts[folderKey];
    // Years absent from the new list must not linger. Repeated years overwrite rather than add up:
    // (2024, 3) then (2024, 5) leaves 5.
    years.clear();
    for (const auto& [year, count] : yearCounts)
        years[year] = count;
}
