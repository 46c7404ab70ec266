#include "app/core/printing/pdf_font_theme.h"

#include "app/core/printing/print_face.h"
#include "framework/log.h"

#include <QtCore/QFile>
#include <QtGui/QFontDatabase>
#include <QtGui/QPaintDevice>

#include <iterator>
#include <mutex>
#include <vector>

namespace printing {
namespace {

constexpr const char* kFaces[] = {"NotoSans-Regular.ttf", "NotoSans-Bold.ttf", "NotoSans-Italic.ttf", "NotoSans-BoldItalic.ttf"};

// The family the print copies of the faces are registered under (see print_face.h).
const QString kPrintFamily = QStringLiteral("Noto Sans Print");

struct LoadedFonts {
    bool complete = false;
    QString family = QStringLiteral("Noto Sans");
};

// The faces to register: their print copies, or all four faces as they are when a copy cannot
// be made (they print the same, only slower); all of one kind, so that they make one family.
std::vector<QByteArray> facesToRegister()
{
    std::vector<QByteArray> originals;
    for (const char* face : kFaces) {
        QFile file(QStringLiteral(":/assets/fonts/") + QLatin1String(face));
        originals.push_back(file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray());
    }
    std::vector<QByteArray> copies;
    for (size_t i = 0; i < originals.size(); ++i) {
        copies.push_back(printFaceCopy(originals[i], kPrintFamily));
        if (copies.back().isEmpty() && !originals[i].isEmpty()) {
            qCWarning(lcPlatform) << "PdfFontTheme: no print copy of" << kFaces[i] << "- the faces are used as they are";
            return originals;
        }
    }
    return copies;
}

// The faces registered so far. Once all four are in, every later document reuses them; while one
// is missing, each new document tries again for the faces still missing (`retry`), and a text
// measured or drawn meanwhile takes what there is.
LoadedFonts loadedFonts(bool retry)
{
    static std::mutex guard;
    static LoadedFonts fonts;
    static bool attempted = false;
    static bool registered[std::size(kFaces)] = {};
    const std::lock_guard lock(guard);
    if (fonts.complete || (attempted && !retry))
        return fonts;
    attempted = true;
    const std::vector<QByteArray> faces = facesToRegister();
    bool complete = true;
    for (size_t i = 0; i < faces.size() && i < std::size(kFaces); ++i) {
        if (registered[i])
            continue;
        const int id = faces[i].isEmpty() ? -1 : QFontDatabase::addApplicationFontFromData(faces[i]);
        const QStringList families = id < 0 ? QStringList{} : QFontDatabase::applicationFontFamilies(id);
        if (families.isEmpty()) {
            qCWarning(lcPlatform) << "PdfFontTheme: font face missing:" << kFaces[i];
            complete = false;
            continue;
        }
        registered[i] = true;
        fonts.family = families.first();
    }
    fonts.complete = complete;
    return fonts;
}

class PointDevice final : public QPaintDevice {
public:
    QPaintEngine* paintEngine() const override { return nullptr; }

protected:
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY: return 72;
        case PdmDevicePixelRatio: return 1;
        case PdmDevicePixelRatioScaled: return int(devicePixelRatioFScale());
        case PdmDepth: return 32;
        case PdmNumColors: return 0x7fffffff;
        default: return 1000;
        }
    }
};

} // namespace

bool PdfFontTheme::load()
{
    return loadedFonts(true).complete;
}

QFont PdfFontTheme::font(const TextStyle& style, double dpi)
{
    QFont font(loadedFonts(false).family);
    // The layout is in points; a device of another resolution is painted through a scale of
    // dpi/72, so the font is sized to come out at the measured size after that scale.
    font.setPointSizeF(style.size * 72.0 / dpi);
    font.setBold(style.face == Face::Bold || style.face == Face::BoldItalic);
    font.setItalic(style.face == Face::Italic || style.face == Face::BoldItalic);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setKerning(false);
    return font;
}

const QPaintDevice& PdfFontTheme::pointDevice()
{
    static const PointDevice device;
    return device;
}

Document PdfFontTheme::newDocument(PageFormat format, QString title)
{
    load();
    Document document;
    document.format = format;
    document.title = std::move(title);
    return document;
}

} // namespace printing
