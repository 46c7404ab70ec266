// The enterprise services the system administrator's console reaches: audit logs, DOCX templates
// and documents, PDF generation, stored documents, e-mail logs, the job queue, the scheduler,
// recurring schedules, credit-book reminders and card payments. The console shows each raw
// reply, so every call answers a text-keyed map.
#pragma once

#include "app/base/decimal.h"
#include "data/remote/v1/core/api_result.h"

#include <QtCore/QString>

#include <boost/json/object.hpp>

#include <qcoro/qcorotask.h>

class EnterpriseFeaturesApi {
public:
    using MapResult = QCoro::Task<remote::ApiResult<boost::json::object>>;

    // An object as it is; an array as {"records": array}; anything else as {"value", "meta"}
    // (each only when not null).
    static boost::json::object asMap(const boost::json::value& data, const boost::json::value& meta);

    // Reads (no loader).
    static MapResult listAuditLogs(QString businessId);
    static MapResult listDocxTemplates(QString businessId);
    static MapResult listStripePayments(QString businessId);
    static MapResult listSchedulerRuns();
    static MapResult listSchedulerJobs();
    static MapResult listRecurringSchedules(QString businessId);
    static MapResult listDocuments(QString businessId);
    static MapResult listDocumentFolders();
    static MapResult listEmailLogs(QString businessId);
    static MapResult queueStats();

    // Actions (loader shown). A blank id is refused before sending.
    static MapResult sendTestEmail(boost::json::object context, QString address);
    // The amount goes out as a JSON number: whole when it is whole (1000), else with its decimals (12.5).
    static MapResult createStripeCheckoutSession(Decimal amount, QString businessId);
    static MapResult generateDocx(boost::json::object data, QString templateId);
    static MapResult generateCreditStatementPdf(QString businessId, QString customerId, QString from, QString to);
    static MapResult generateInvoicePdf(QString invoiceId);
    static MapResult generateQuotationPdf(QString quotationId);
    static MapResult pauseRecurringSchedule(QString scheduleId);
    static MapResult resumeRecurringSchedule(QString scheduleId);
    static MapResult runRecurringScheduleNow(QString scheduleId);
    static MapResult runCreditBookOverdueReminders();
};
