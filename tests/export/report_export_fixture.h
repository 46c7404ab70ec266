// What the report export tests share: a CSV golden written as lines, and a built PDF page read
// back as text.
#pragma once

#include "app/core/export/report_export_service.h"

#include "pdf_text.h"

#include <QtCore/QByteArrayList>

#include <initializer_list>

namespace testsupport {

// The lines joined with CRLF, as the CSV encoder joins rows (no break after the last).
inline QByteArray crlfJoined(std::initializer_list<const char*> lines)
{
    QByteArrayList out;
    for (const char* line : lines)
        out << QByteArray(line);
    return out.join("\r\n");
}

// The page rendered and read back; no lines when it was not built or not rendered.
inline PdfText pdfOf(const report_pdf::Built& built)
{
    if (!built.document)
        return {};
    const auto bytes = report_pdf::renderReportPdf(*built.document);
    return bytes.ok() ? readPdf(bytes.bytes) : PdfText{};
}

} // namespace testsupport

// A section row of the CSV files: "═══ title ═══".
#define REPORT_CSV_SECTION(title) "\xe2\x95\x90\xe2\x95\x90\xe2\x95\x90 " title " \xe2\x95\x90\xe2\x95\x90\xe2\x95\x90"
