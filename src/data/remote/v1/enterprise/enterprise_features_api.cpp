/*
 * Runs a wide set of back-end features through a few helpers that all yield a plain JSON object. A
 * public method picks a path, an operation name and a query or body, then calls getMap, postMap or
 * postOnId. Each of these gets its operation from mapOperation and ends in runMap. Every reply is
 * shaped by asMap, so callers see an object whatever kind of JSON the data was. No state is shared
 * between calls.
 */
#include "data/remote/v1/enterprise/enterprise_features_api.h"

#include "app/base/json/json_read.h"
#include "app/base/json/json_write.h"
#include "data/remote/v1/enterprise/enterprise_paths.h"
#include "data/remote/v1/core/area_frame.h"
#include "data/remote/v1/core/v1_api_invoker.h"

#include <boost/json.hpp>

#include <algorithm>

using namespace remote;

namespace enterprise_area {

using MapResult = EnterpriseFeaturesApi::MapResult;

// Asks for page 1 every time, so a list gives at most its first `limit` records. A blank business
// leaves the parameter out, and the request then names no business.
QUrlQuery listQuery(int limit, const QString& businessId = QString())
{
    QUrlQuery q;
    addQueryItem(q, QStringLiteral("page"), QStringLiteral("1"));
    addQueryItem(q, QStringLiteral("limit"), QString::number(std::clamp(limit, 1, 100)));
    if (!businessId.trimmed().isEmpty())
        addQueryItem(q, QStringLiteral("businessId"), businessId.trimmed());
    return q;
}

// The common base of every call in this area. Its decoder reports ok for any data, so an
// unexpected shape never becomes a decoding failure; callers must look at the keys they get.
ApiOperation<boost::json::object> mapOperation(const char* name, QByteArray method, std::optional<QString> path, bool showLoading)
{
    ApiOperation<boost::json::object> op;
    op.name = QString::fromLatin1(name);
    op.method = std::move(method);
    op.path = std::move(path);
    op.showLoading = showLoading;
    op.decode = [](const boost::json::value& data, const boost::json::value& meta) {
        return Decoded<boost::json::object>::ok(EnterpriseFeaturesApi::asMap(data, meta));
    };
    return op;
}

MapResult runMap(ApiOperation<boost::json::object> op)
{
    return V1ApiInvoker::run<boost::json::object>(std::move(op));
}

// Takes the path first and the name second, while postMap takes the name first. Both are plain C
// strings here, so swapped arguments would compile and send the name as the path.
MapResult getMap(const char* path, const char* name, QUrlQuery query = {})
{
    ApiOperation<boost::json::object> op = mapOperation(name, "GET", QString::fromLatin1(path), false);
    op.query = std::move(query);
    return runMap(std::move(op));
}

MapResult postMap(const char* name, std::optional<QString> path, std::optional<boost::json::object> body = std::nullopt,
                  QUrlQuery query = {})
{
    ApiOperation<boost::json::object> op = mapOperation(name, "POST", std::move(path), true);
    // No body and an empty object are different: without one op.body is left untouched, while an
    // empty object would be encoded and sent as {}.
    if (body)
        op.body = V1ApiInvoker::encode(*body);
    op.query = std::move(query);
    return runMap(std::move(op));
}

// An action on one record: the id trimmed into the path; the back end judges it.
MapResult postOnId(const char* name, const QString& id, IdPath path, std::optional<boost::json::object> body = std::nullopt,
                   QUrlQuery query = {})
{
    // Only trims. A blank id is not refused here and still goes into the path.
    const QString recordId = id.trimmed();
    ApiOperation<boost::json::object> op = mapOperation(name, "POST", path(recordId), true);
    if (body)
        op.body = V1ApiInvoker::encode(*body);
    op.query = std::move(query);
    return runMap(std::move(op));
}

boost::json::string trimmedJsonText(const QString& s)
{
    return jsonio::toJsonString(s.trimmed());
}

} // namespace enterprise_area

using namespace enterprise_area;

// Gives data of any kind the form of an object. An object comes back as it is and an array becomes
// {"records": [...]}, both without the meta. Any other value goes under "value", with the meta
// beside it: 5 with null meta gives {"value": 5}. Null data and null meta give {}.
boost::json::object EnterpriseFeaturesApi::asMap(const boost::json::value& data, const boost::json::value& meta)
{
    if (data.is_object())
        return data.get_object();
    if (data.is_array())
        return boost::json::object{{"records", data}};
    boost::json::object out;
    if (!data.is_null())
        out["value"] = data;
    if (!meta.is_null())
        out["meta"] = meta;
    return out;
}

MapResult EnterpriseFeaturesApi::listAuditLogs(QString businessId)
{
    return getMap("audit-logs", "enterprise.audit.logs", listQuery(10, businessId));
}

MapResult EnterpriseFeaturesApi::listDocxTemplates(QString businessId)
{
    return getMap("docx-templates", "enterprise.docx.list", listQuery(10, businessId));
}

MapResult EnterpriseFeaturesApi::listStripePayments(QString businessId)
{
    return getMap("stripe/payments", "enterprise.stripe.payments", listQuery(10, businessId));
}

MapResult EnterpriseFeaturesApi::listSchedulerRuns()
{
    // Asks for 20 records where the other limited lists ask for 10, and names no business.
    return getMap("scheduler/runs", "enterprise.scheduler.runs", listQuery(20));
}

MapResult EnterpriseFeaturesApi::listSchedulerJobs()
{
    // No query is passed, so neither page nor limit is sent; the folder list and the queue figures
    // do the same.
    return getMap("scheduler/jobs", "enterprise.scheduler.jobs");
}

MapResult EnterpriseFeaturesApi::listRecurringSchedules(QString businessId)
{
    return getMap("recurring-schedules", "enterprise.recurring.list", listQuery(10, businessId));
}

MapResult EnterpriseFeaturesApi::listDocuments(QString businessId)
{
    return getMap("documents", "enterprise.documents.list", listQuery(10, businessId));
}

MapResult EnterpriseFeaturesApi::listDocumentFolders()
{
    return getMap("documents/folders", "enterprise.documents.folders");
}

MapResult EnterpriseFeaturesApi::listEmailLogs(QString businessId)
{
    return getMap("emails/logs", "enterprise.emails.logs", listQuery(10, businessId));
}

MapResult EnterpriseFeaturesApi::queueStats()
{
    return getMap("queue/stats", "enterprise.queue.stats");
}

MapResult EnterpriseFeaturesApi::sendTestEmail(boost::json::object context, QString address)
{
    boost::json::object body{{"to", trimmedJsonText(address)}, {"templateKey", "generic"}};
    // The context is set even when it is empty, so the field is present in every request.
    body["context"] = std::move(context);
    return postMap("enterprise.emails.test", QStringLiteral("emails/test"), std::move(body));
}

MapResult EnterpriseFeaturesApi::createStripeCheckoutSession(Decimal amount, QString businessId)
{
    // The raw value counts units of 1/kScale, so a remainder of 0 means there is no fraction. Were
    // the scale 100, 500 would be the whole amount 5 and 525 would be 5.25.
    const bool whole = amount.raw() % Decimal::kScale == 0;
    boost::json::object body{{"businessId", trimmedJsonText(businessId)}, {"purpose", "one_time"}};
    // A whole amount is sent in its truncated form, any other through decimalValue, which keeps
    // the fraction. The first branch is wrapped in a JSON value so that both branches have a
    // common type.
    body["amount"] = whole ? boost::json::value(amount.truncated()) : jsonio::decimalValue(amount);
    return postMap("enterprise.stripe.checkout", QStringLiteral("stripe/checkout-session"), std::move(body));
}

MapResult EnterpriseFeaturesApi::generateDocx(boost::json::object data, QString templateId)
{
    boost::json::object body{{"save", true}};
    // Empty data is left out of the body, which then holds only "save".
    if (!data.empty())
        body["data"] = std::move(data);
    return postOnId("enterprise.docx.generate", templateId, enterprise_paths::docxTemplateGenerate,
                    std::move(body));
}

MapResult EnterpriseFeaturesApi::generateCreditStatementPdf(QString businessId, QString customerId, QString from, QString to)
{
    // All four texts are sent trimmed, and a blank one goes as "" instead of being left out.
    boost::json::object body{{"businessId", trimmedJsonText(businessId)},
                             {"customerId", trimmedJsonText(customerId)},
                             {"dateFrom", trimmedJsonText(from)},
                             {"dateTo", trimmedJsonText(to)},
                             {"save", true}};
    return postMap("enterprise.pdf.creditStatement", QStringLiteral("document-generation/credit-statement"), std::move(body));
}

MapResult EnterpriseFeaturesApi::generateInvoicePdf(QString invoiceId)
{
    // For invoices and quotations "save" travels in the query and there is no body; the template
    // and credit statement calls carry it in the JSON body.
    QUrlQuery query;
    addQueryItem(query, QStringLiteral("save"), QStringLiteral("true"));
    return postOnId("enterprise.pdf.invoice", invoiceId, enterprise_paths::generateInvoicePdf,
                    std::nullopt, std::move(query));
}

MapResult EnterpriseFeaturesApi::generateQuotationPdf(QString quotationId)
{
    QUrlQuery query;
    addQueryItem(query, QStringLiteral("save"), QStringLiteral("true"));
    return postOnId("enterprise.pdf.quotation", quotationId, enterprise_paths::generateQuotationPdf,
                    std::nullopt, std::move(query));
}

// The path alone tells pause, resume and run-now apart; none of the three sends a body or a query.
MapResult EnterpriseFeaturesApi::pauseRecurringSchedule(QString scheduleId)
{
    return postOnId("enterprise.recurring.pause", scheduleId, enterprise_paths::recurringSchedulePause);
}

MapResult EnterpriseFeaturesApi::resumeRecurringSchedule(QString scheduleId)
{
    return postOnId("enterprise.recurring.resume", scheduleId, enterprise_paths::recurringScheduleResume);
}

MapResult EnterpriseFeaturesApi::runRecurringScheduleNow(QString scheduleId)
{
    return postOnId("enterprise.recurring.runNow", scheduleId, enterprise_paths::recurringScheduleRunNow);
}

MapResult EnterpriseFeaturesApi::runCreditBookOverdueReminders()
{
    // Sent with neither body nor query, so the request names no business and no customer.
    return postMap("enterprise.creditBook.remindersRun", QStringLiteral("credit-books/reminders/run"));
}
