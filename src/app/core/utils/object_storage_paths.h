// The object-storage folder an uploaded image belongs in. A business folder is the owner's id,
// "/" and the folder name; a person's folder adds "/" and the person's id. Ids become single
// path segments: anything outside letters, digits, "-", "." , "_" and "~" is percent-encoded
// (so "/" and "\" cannot open another folder), and an id that is "." or ".." is refused. A
// refused or blank person id gives no path; the calling form then skips the upload.
#pragma once

#include <QtCore/QString>

#include <cstdint>
#include <optional>

struct Business;

class ObjectStoragePaths {
public:
    // The given business when its id is not blank, else the session's default business when
    // its id is not blank, else nothing.
    static const Business* tryBusiness(const Business* business = nullptr);
    // The owner's id, trimmed, as one encoded segment; empty when neither business has an id
    // (the path then starts with "/"); nothing when the id is "." or "..".
    static std::optional<QString> ownerPrefix(const Business* business = nullptr);

    static std::optional<QString> productImages(const Business* business = nullptr);
    static std::optional<QString> settlementImages();
    static std::optional<QString> expenseImages();
    static std::optional<QString> inventoryReceiptImages();
    // "orderImages/000042", or "orderImages/draft" for a number below 1.
    static std::optional<QString> orderReceiptImages(int64_t orderNumber);
    static std::optional<QString> userDocuments(const QString& userId);
    static std::optional<QString> attendanceImages(const QString& userId);
    static std::optional<QString> businessUserProfileImage(const QString& userId);
    static std::optional<QString> consumerUserProfileImage(const QString& userId);
    static QString businessLogo(const QString& businessName);
    static QString businessCover(const QString& businessName);

    // Lower-case ASCII letters, digits, "_" and "-" of the name, blanks made "-", no "-" at the
    // ends; "business" when nothing is left. "Blue Fork & Grill!" gives "blue-fork-grill".
    static QString sanitizeSegment(const QString& name);
    // The trimmed id as one encoded segment; nothing for a blank id, "." or "..".
    static std::optional<QString> idSegment(const QString& id);

    static inline const QString kAttendanceUserIdRequired =
        QStringLiteral("User id is required before uploading attendance photo.");
};
