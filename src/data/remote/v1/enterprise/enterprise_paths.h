// Paths of the enterprise area that carry an id, relative to the typed client's base address.
#pragma once

#include "data/remote/v1/core/api_endpoints.h"

namespace enterprise_paths {

inline std::optional<QString> documentById(const QString& id)
{
    return ApiEndpoints::fill(u"documents/{}", {id});
}
inline std::optional<QString> documentShare(const QString& id)
{
    return ApiEndpoints::fill(u"documents/{}/share", {id});
}
inline std::optional<QString> documentDownload(const QString& id)
{
    return ApiEndpoints::fill(u"documents/{}/download", {id});
}
inline std::optional<QString> docxTemplateGenerate(const QString& id)
{
    return ApiEndpoints::fill(u"docx-templates/{}/generate", {id});
}
inline std::optional<QString> generateInvoicePdf(const QString& id)
{
    return ApiEndpoints::fill(u"document-generation/invoice/{}", {id});
}
inline std::optional<QString> generateQuotationPdf(const QString& id)
{
    return ApiEndpoints::fill(u"document-generation/quotation/{}", {id});
}
inline std::optional<QString> recurringSchedulePause(const QString& id)
{
    return ApiEndpoints::fill(u"recurring-schedules/{}/pause", {id});
}
inline std::optional<QString> recurringScheduleResume(const QString& id)
{
    return ApiEndpoints::fill(u"recurring-schedules/{}/resume", {id});
}
inline std::optional<QString> recurringScheduleRunNow(const QString& id)
{
    return ApiEndpoints::fill(u"recurring-schedules/{}/run-now", {id});
}

} // namespace enterprise_paths
