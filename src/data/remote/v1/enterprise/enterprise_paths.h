// Paths of the enterprise area that carry an id, relative to the typed client's base address.
#pragma once

#include "data/remote/v1/core/api_endpoints.h"

namespace enterprise_paths {

inline constexpr IdPath documentById{u"documents/{}"};
inline constexpr IdPath documentShare{u"documents/{}/share"};
inline constexpr IdPath documentDownload{u"documents/{}/download"};
inline constexpr IdPath docxTemplateGenerate{u"docx-templates/{}/generate"};
inline constexpr IdPath generateInvoicePdf{u"document-generation/invoice/{}"};
inline constexpr IdPath generateQuotationPdf{u"document-generation/quotation/{}"};
inline constexpr IdPath recurringSchedulePause{u"recurring-schedules/{}/pause"};
inline constexpr IdPath recurringScheduleResume{u"recurring-schedules/{}/resume"};
inline constexpr IdPath recurringScheduleRunNow{u"recurring-schedules/{}/run-now"};

} // namespace enterprise_paths
