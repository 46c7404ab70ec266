/*
 * Maps free-form order status texts to canonical codes and answers tab and badge questions on
 * those codes. Each public function that takes a status or tab text passes it through normalize
 * first, so callers may mix labels and codes. The point-of-sale accepted states are folded into
 * "ACCEPTED" by one shared test, isPosAccepted. The lookup tables and patterns are function-local
 * statics, built on first use and only read afterwards.
 */
#include "app/base/order_work_status_utils.h"

#include <QtCore/QHash>
#include <QtCore/QRegularExpression>
#include <QtCore/QSet>

namespace OrderWorkStatusUtils {

namespace {

// Keys are matched exactly, case included, which is why many words stand here in two spellings.
// Several words share one code: "confirmed" gives "ACCEPTED" and "completed" gives "DELIVERED".
const QHash<QString, QString>& labels()
{
    static const QHash<QString, QString> table{
        {"Pending", "PENDING"},
        {"pending", "PENDING"},
        {"Accepted", "ACCEPTED"},
        {"accepted", "ACCEPTED"},
        {"confirmed", "ACCEPTED"},
        {"Preparing", "PREPARING"},
        {"preparing", "PREPARING"},
        {"in_progress", "PREPARING"},
        {"Packaging", "PACKAGING"},
        {"packaging", "PACKAGING"},
        {"Served", "SERVED"},
        {"served", "SERVED"},
        {"Delivered", "DELIVERED"},
        {"delivered", "DELIVERED"},
        {"completed", "DELIVERED"},
        {"Refunded", "REFUNDED"},
        {"refunded", "REFUNDED"},
        {"Received", "PENDING"},
        {"received", "PENDING"},
        {"RECEIVED", "PENDING"},
        {"Hold", "HOLD"},
        {"hold", "HOLD"},
        {"Resume", "RESUME"},
        {"resume", "RESUME"},
        {"cancelled", "REJECTED_BY_ADMIN"},
        {"Assigned To Preparing", "ASSIGNED_TO_PREPARING"},
        {"Assigned To Packaging", "ASSIGNED_TO_PACKAGING"},
        {"Assigned To Order Taker", "ASSIGNED_TO_ORDER_TAKER"},
        {"Assigned To Delivery Person", "ASSIGNED_TO_DELIVERY_PERSON"},
        {"Rejected By Admin", "REJECTED_BY_ADMIN"},
        {"Rejected By Preparing", "REJECTED_BY_PREPARING"},
        {"Rejected By Packaging", "REJECTED_BY_PACKAGING"},
        {"Rejected By Delivery Person", "REJECTED_BY_DELIVERY_PERSON"},
        {"Preparing Completed", "PREPARING_COMPLETED"},
        {"Packaging Completed", "PACKAGING_COMPLETED"},
        {"Home Delivery", "HOME_DELIVERY"},
        {"In Delivery", "HOME_DELIVERY"},
        {"Pos Accepted", "POS_ACCEPTED"},
        {"Pos Accepted Order Taker", "POS_ACCEPTED_ORDER_TAKER"},
    };
    return table;
}

} // namespace

// An exact, case-sensitive test without trimming; "pending" is not a code until normalize has
// turned it into "PENDING". The set also holds codes that no label leads to, such as "NO_MORE".
bool isKnownCode(const QString& code)
{
    static const QSet<QString> codes{"PENDING",
                                     "ACCEPTED",
                                     "PREPARING",
                                     "ASSIGNED_TO_PREPARING",
                                     "PREPARING_COMPLETED",
                                     "REJECTED_BY_PREPARING",
                                     "PACKAGING",
                                     "ASSIGNED_TO_PACKAGING",
                                     "PACKAGING_COMPLETED",
                                     "REJECTED_BY_PACKAGING",
                                     "ASSIGNED_TO_ORDER_TAKER",
                                     "SERVED",
                                     "HOME_DELIVERY",
                                     "ASSIGNED_TO_DELIVERY_PERSON",
                                     "DELIVERED",
                                     "REJECTED_BY_ADMIN",
                                     "REJECTED_BY_DELIVERY_PERSON",
                                     "REFUNDED",
                                     "HOLD",
                                     "RESUME",
                                     "NO_MORE",
                                     "POS_ACCEPTED",
                                     "POS_ACCEPTED_ORDER_TAKER",
                                     "CANCELLED_REQUEST",
                                     "RECEIVED",
                                     "CANCELLED"};
    return codes.contains(code);
}

// Tries the strictest reading first and loosens it step by step: label, code as typed, code in
// upper case, then a slug of the text.
QString normalize(const QString& status)
{
    const QString t = status.trimmed();
    if (t.isEmpty())
        return {};
    // Labels come before codes on purpose of the result: "RECEIVED" is in both tables, and this
    // order makes it "PENDING".
    if (auto it = labels().find(t); it != labels().end())
        return *it;
    if (isKnownCode(t))
        return t;
    const QString upper = t.toUpper();
    if (isKnownCode(upper))
        return upper;
    static const QRegularExpression spaces(QStringLiteral("\\s+"));
    static const QRegularExpression others(QStringLiteral("[^A-Za-z0-9_]"));
    // Catches labels with odd case, spacing or punctuation. "Rejected by  packaging" misses the
    // label table, but becomes "Rejected_by_packaging" and then the code "REJECTED_BY_PACKAGING".
    // Spaces must be replaced before the other characters are removed, or the words would run
    // together.
    QString slug = t;
    slug.replace(spaces, QStringLiteral("_"));
    slug.remove(others);
    slug = slug.toUpper();
    if (isKnownCode(slug))
        return slug;
    // The upper-cased text is returned rather than the slug, so an unknown status keeps its spaces
    // and punctuation.
    return upper;
}

namespace {

bool isPosAccepted(const QString& code)
{
    return code == QLatin1String("POS_ACCEPTED") || code == QLatin1String("POS_ACCEPTED_ORDER_TAKER");
}

} // namespace

// Both sides are normalized, so an order "Pos Accepted" matches a tab "accepted". An unknown
// status still matches a tab of the same text, case aside.
bool matchesStatusTab(const QString& orderStatus, const QString& tabStatus)
{
    const QString tab = normalize(tabStatus);
    if (tab.isEmpty())
        return true;
    const QString order = normalize(orderStatus);
    return order == tab || (tab == QLatin1String("ACCEPTED") && isPosAccepted(order));
}

// Has to list the same states that matchesStatusTab accepts for the tab; a state added to one but
// not the other would be fetched and not shown, or shown and not fetched.
QStringList workflowStateApiValuesForTab(const QString& tabStatus)
{
    const QString tab = normalize(tabStatus);
    if (tab.isEmpty())
        return {};
    if (tab == QLatin1String("ACCEPTED"))
        return {tab, QStringLiteral("POS_ACCEPTED"), QStringLiteral("POS_ACCEPTED_ORDER_TAKER")};
    return {tab};
}

// Blank stays empty and an unknown status is its own bucket, in upper case.
QString badgeBucketStatus(const QString& status)
{
    const QString code = normalize(status);
    return isPosAccepted(code) ? QStringLiteral("ACCEPTED") : code;
}

} // namespace OrderWorkStatusUtils
