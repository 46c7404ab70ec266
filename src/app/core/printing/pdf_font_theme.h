// The fonts of every printed document: the four Noto Sans faces shipped with the program as
// resources (never fetched), registered once per run, from any thread, as their print copies
// (print_face.h).
#pragma once

#include "app/core/printing/print_layout.h"

#include <QtGui/QFont>

class QPaintDevice;

namespace printing {

class PdfFontTheme {
public:
    // Whether all four faces are registered, trying again for any still missing; without them Qt
    // falls back to another font.
    static bool load();
    // The font of a style, sized in points for a device of `dpi` dots per inch (layout is in
    // points, so measuring uses 72).
    static QFont font(const TextStyle& style, double dpi = 72);
    // A device of 72 dpi that only answers metrics: font measurements in points, in any thread.
    static const QPaintDevice& pointDevice();
    static Document newDocument(PageFormat format, QString title = {});
};

} // namespace printing
