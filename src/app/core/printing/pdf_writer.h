// Paints a measured document: to PDF bytes (fonts embedded, each page exactly the measured size)
// or onto any paint device (a printer, an image for a preview).
#pragma once

#include "app/core/printing/print_layout.h"

#include <QtCore/QByteArray>

#include <qcoro/qcorotask.h>

class QPainter;

namespace printing {

// Paints one measured page with the painter's origin at the page's top-left corner; `dpi` is the
// device's resolution (the layout is in points).
void paintPage(const MeasuredPage& page, QPainter& painter, double dpi);

// The whole document as a PDF; empty bytes when the writer failed.
QByteArray writePdf(const MeasuredDocument& document);

// Measures and writes on a worker thread, so a long document never stalls the window.
QCoro::Task<QByteArray> renderPdfInBackground(Document document);

} // namespace printing
