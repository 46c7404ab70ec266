/*
 * Reads and writes partner requests and complaint messages through their described fields, and
 * holds the status rules for partner requests. Business type and city come from their own fields
 * first and fall back to a pattern match on the notes, which is how older requests stay readable.
 * Labels, colours and allowed next steps are looked up from the lowered status, each with a
 * default for a status it does not recognise.
 */
#include "app/models/partner_request.h"

#include "app/base/json/json_fields.h"
#include "app/base/json/json_read.h"
#include "app/base/json/json_write.h"
#include "framework/clock.h"

#include <boost/describe/class.hpp>

#include <QtCore/QRegularExpression>

using namespace jsonio;

BOOST_DESCRIBE_STRUCT(PartnerRequest, (),
                      (id, createdDate, status, notes, statusLogs, userName, contactNumber, alternativeNumber, restaurantName,
                       businessType, restaurantDescription, addressInfo))
// In the order the map is written.
BOOST_DESCRIBE_STRUCT(ComplaintSuggestions, (), (createdDate, id, email, phoneNumber, type, comments))

namespace {

QRegularExpressionMatch legacyMatch(const QString& notes)
{
    // Compiled once and shared by later calls. "Business Type: Cafe | City: Pune" captures "Cafe"
    // and "Pune"; without the city part the second capture is empty. The first group is lazy, so
    // it stops before "| City:" instead of swallowing it. A dot does not cross a line break, so
    // "Business Type: Cafe" followed by a second line of free text does not match.
    static const QRegularExpression pattern(QStringLiteral(R"(^Business Type:\s*(.+?)(?:\s*\|\s*City:\s*(.+))?\s*$)"),
                                            QRegularExpression::CaseInsensitiveOption);
    return pattern.match(notes.trimmed());
}

} // namespace

PartnerRequest PartnerRequest::empty()
{
    PartnerRequest p;
    p.createdDate = fw::localNow();
    return p;
}

// A request without a date is made now, in local time; the status logs are read only from a list
// (any other value is none).
PartnerRequest PartnerRequest::fromMap(const Object& map, ReadStatus& status)
{
    ObjectReader r(map, status);
    PartnerRequest p;
    readFields<StrictRules>(r, p, Except<&PartnerRequest::createdDate, &PartnerRequest::statusLogs>{});
    p.createdDate = r.isSet("createdDate") ? r.timestamp("createdDate") : fw::localNow();
    if (const Value* logs = r.find("statusLogs"); logs && logs->is_array())
        p.statusLogs = readObjectList<StatusLog>(logs->get_array(), "statusLogs", status, &StatusLog::fromMap);
    return p;
}

Object PartnerRequest::toMap() const
{
    return writeFields(*this);
}

QString PartnerRequest::toString() const
{
    // One arg call fills all the markers at once, so a "%1" typed into a user name is not replaced
    // in turn.
    return QStringLiteral("PartnerRequest{id: %1, createdDate: %2, status: %3, userName: %4, restaurantName: %5}")
        .arg(id, createdDate.toUTC().toString(Qt::ISODateWithMs), status, userName, restaurantName);
}

bool PartnerRequest::isLegacyInquiryNote() const
{
    return legacyMatch(notes).hasMatch();
}

QString PartnerRequest::resolvedBusinessType() const
{
    // A field holding only spaces counts as empty and falls back to the notes.
    const QString own = businessType.trimmed();
    if (!own.isEmpty())
        return own;
    const auto m = legacyMatch(notes);
    return m.hasMatch() ? m.captured(1).trimmed() : QString();
}

QString PartnerRequest::resolvedCity() const
{
    const QString own = addressInfo.cityName.trimmed();
    if (!own.isEmpty())
        return own;
    const auto m = legacyMatch(notes);
    // A legacy note without a city still matches, but gives an empty text here.
    return m.hasMatch() ? m.captured(2).trimmed() : QString();
}

QString PartnerRequest::statusLabel(const QString& status)
{
    const QString s = status.toLower();
    if (s == QLatin1String("new"))
        return QStringLiteral("NEW");
    // The label differs from the stored word: "inprogress" is shown as "CONTACTED".
    if (s == QLatin1String("inprogress"))
        return QStringLiteral("CONTACTED");
    if (s == QLatin1String("completed"))
        return QStringLiteral("COMPLETED");
    if (s == QLatin1String("rejected"))
        return QStringLiteral("REJECTED");
    return status.toUpper();
}

QString PartnerRequest::statusColor(const QString& status)
{
    const QString s = status.toLower();
    if (s == QLatin1String("new"))
        return QStringLiteral("#2196F3");
    if (s == QLatin1String("inprogress"))
        return QStringLiteral("#FF9800");
    if (s == QLatin1String("completed"))
        return QStringLiteral("#4CAF50");
    if (s == QLatin1String("rejected"))
        return QStringLiteral("#F44336");
    return QStringLiteral("#757575");
}

QStringList PartnerRequest::allowedNextStatuses(const QString& status)
{
    // Completed and rejected are final, and "inprogress" cannot go back to "new". Anything else,
    // including an empty or unknown status, is treated like "new" and may take all three steps, so
    // canChangeStatus answers true for it as well.
    const QString s = status.toLower();
    if (s == QLatin1String("completed") || s == QLatin1String("rejected"))
        return {};
    if (s == QLatin1String("inprogress"))
        return {QStringLiteral("completed"), QStringLiteral("rejected")};
    return {QStringLiteral("inprogress"), QStringLiteral("completed"), QStringLiteral("rejected")};
}

bool PartnerRequest::canChangeStatus(const QString& status)
{
    return !allowedNextStatuses(status).isEmpty();
}

ComplaintSuggestions ComplaintSuggestions::empty()
{
    ComplaintSuggestions c;
    // Stamped in UTC, whereas an empty PartnerRequest takes local time.
    c.createdDate = fw::Clock::instance().now().toUTC();
    return c;
}

ComplaintSuggestions ComplaintSuggestions::fromMap(const Object& map, ReadStatus& status)
{
    return readRecordFields<TimestampRules, ComplaintSuggestions>(map, status);
}

Object ComplaintSuggestions::toMap() const
{
    return writeFields(*this);
}

QString ComplaintSuggestions::toString() const
{
    return QStringLiteral("ComplaintSuggestions{id: %1, createdDate: %2, email: %3, phoneNumber: %4, type: %5, "
                          "comments: %6}")
        .arg(id, createdDate.toUTC().toString(Qt::ISODateWithMs), email, phoneNumber, type, comments);
}
