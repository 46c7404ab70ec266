/*
 * Joins an owner, a folder name and, for people, a person's id into the folder for an upload. Ids
 * pass through one encoding step that may refuse them, and a refusal travels up as an empty
 * optional. Logo and cover paths start from the business name instead and always give a text.
 * Where no business is passed in, the session's default business decides the owner, so the same
 * call can give another path after the session changes.
 */
#include "app/core/utils/object_storage_paths.h"

#include "app/core/session/app_config_store.h"
#include "app/core/utils/app_utils.h"
#include "app/core/session/session_view.h"
#include "app/models/business.h"

#include <QtCore/QUrl>

namespace {

// An empty owner is still a value and gives "/productImages"; only a refused id stops the path.
// The id "b 7" gives "b%207/productImages".
std::optional<QString> businessFolder(const Business* business, const QString& folder)
{
    const auto owner = ObjectStoragePaths::ownerPrefix(business);
    if (!owner)
        return std::nullopt;
    return *owner + u'/' + folder;
}

// Takes the owner ready made, so that a fixed word can stand in for a business. Unlike a blank
// owner, a blank person gives no path, which keeps uploads of unknown people out of one common
// folder.
std::optional<QString> personFolder(const std::optional<QString>& owner, const QString& folder, const QString& personId)
{
    const auto person = ObjectStoragePaths::idSegment(personId);
    if (!owner || !person)
        return std::nullopt;
    return *owner + u'/' + folder + u'/' + *person;
}

} // namespace

std::optional<QString> ObjectStoragePaths::idSegment(const QString& id)
{
    const QString t = id.trimmed();
    // Both dot names consist of characters that percent-encoding leaves alone, so they have to be
    // refused by hand.
    if (t.isEmpty() || t == QLatin1String(".") || t == QLatin1String(".."))
        return std::nullopt;
    // The encoded text is pure ASCII, so reading it as Latin-1 loses nothing: "a/b" becomes
    // "a%2Fb".
    return QString::fromLatin1(QUrl::toPercentEncoding(t));
}

// The pointer is borrowed, either from the caller or from the session, and must not be deleted or
// kept beyond its source.
const Business* ObjectStoragePaths::tryBusiness(const Business* business)
{
    if (business && !business->id.trimmed().isEmpty())
        return business;
    const Business* fallback = session_view::defaultBusiness();
    if (fallback && !fallback->id.trimmed().isEmpty())
        return fallback;
    return nullptr;
}

std::optional<QString> ObjectStoragePaths::ownerPrefix(const Business* business)
{
    const Business* owner = tryBusiness(business);
    if (!owner)
        return QString();
    return idSegment(owner->id);
}

std::optional<QString> ObjectStoragePaths::productImages(const Business* business)
{
    return businessFolder(business, QStringLiteral("productImages"));
}

std::optional<QString> ObjectStoragePaths::settlementImages()
{
    return businessFolder(nullptr, QStringLiteral("settlementImages"));
}

std::optional<QString> ObjectStoragePaths::expenseImages()
{
    return businessFolder(nullptr, QStringLiteral("expenseImages"));
}

std::optional<QString> ObjectStoragePaths::inventoryReceiptImages()
{
    return businessFolder(nullptr, QStringLiteral("inventoryReceiptImages"));
}

// Orders without a number yet share the one "draft" folder of their business.
std::optional<QString> ObjectStoragePaths::orderReceiptImages(int64_t orderNumber)
{
    return businessFolder(nullptr,
                          QStringLiteral("orderImages/")
                              + (orderNumber < 1 ? QStringLiteral("draft") : AppUtils::formatDatabaseNumber(orderNumber)));
}

std::optional<QString> ObjectStoragePaths::userDocuments(const QString& userId)
{
    return personFolder(ownerPrefix(), QStringLiteral("userDocuments"), userId);
}

std::optional<QString> ObjectStoragePaths::attendanceImages(const QString& userId)
{
    return personFolder(ownerPrefix(), QStringLiteral("attendanceImages"), userId);
}

std::optional<QString> ObjectStoragePaths::businessUserProfileImage(const QString& userId)
{
    return personFolder(ownerPrefix(), QStringLiteral("userImages"), userId);
}

// The fixed first segment makes this path independent of the business in the session.
std::optional<QString> ObjectStoragePaths::consumerUserProfileImage(const QString& userId)
{
    return personFolder(QStringLiteral("consumer"), QStringLiteral("userImages"), userId);
}

QString ObjectStoragePaths::businessLogo(const QString& businessName)
{
    return sanitizeSegment(businessName) + QStringLiteral("/businessImages/logoImage");
}

QString ObjectStoragePaths::businessCover(const QString& businessName)
{
    return sanitizeSegment(businessName) + QStringLiteral("/businessImages/coverImage");
}

// In "Blue Fork & Grill!" the "&" is dropped and leaves two blanks, which the second loop folds
// into one "-". A name wholly in another script keeps no letters and ends as "business".
QString ObjectStoragePaths::sanitizeSegment(const QString& name)
{
    const QString lower = name.trimmed().toLower();
    QString kept;
    for (QChar c : lower) {
        const char16_t u = c.unicode();
        if ((u >= 'a' && u <= 'z') || (u >= '0' && u <= '9') || u == '_' || u == '-' || c.isSpace())
            kept.append(c);
    }
    // Runs of blanks and of "-" both become one "-".
    QString out;
    for (QChar c : kept) {
        const bool dash = c.isSpace() || c == u'-';
        if (!dash)
            out.append(c);
        else if (!out.endsWith(u'-'))
            out.append(u'-');
    }
    // A name such as "& Grill" leaves a leading blank and so a leading "-", which goes here.
    while (out.startsWith(u'-'))
        out.remove(0, 1);
    while (out.endsWith(u'-'))
        out.chop(1);
    return out.isEmpty() ? QStringLiteral("business") : out;
}
