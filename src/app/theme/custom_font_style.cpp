#include "app/theme/custom_font_style.h"
#include "app/theme/bundled_font_faces.h"

#include "app/theme/material_icon.h"
#include "framework/log.h"
#include "framework/registry.h"
#include "framework/work_pool.h"

#include <QtConcurrent/QtConcurrentRun>
#include <QtCore/QFuture>
#include <QtCore/QResource>
#include <QtGui/QFontDatabase>
#include <QtGui/QGuiApplication>

#include <memory>

namespace {

struct ScalerState {
    bool widthBands = false;
};

ScalerState& scaler()
{
    static ScalerState state;
    return state;
}

} // namespace

void setWidthBandScaling(bool on)
{
    scaler().widthBands = on;
}

qreal widthBandFactor(qreal width)
{
    struct Band {
        qreal below;
        qreal factor;
    };
    // After 1.09 the factor jumps to 1.29 for every wider window.
    static constexpr Band bands[] = {{280, 0.81}, {320, 0.83}, {360, 0.85}, {375, 0.87},  {400, 0.89},
                                     {414, 0.91}, {450, 0.93}, {500, 0.95}, {600, 0.97},  {700, 0.99},
                                     {768, 1.01}, {850, 1.03}, {900, 1.05}, {1000, 1.07}, {1100, 1.09}};
    for (const Band& band : bands)
        if (width < band.below)
            return band.factor;
    return 1.29;
}

qreal customSizeScaler(qreal size)
{
    const ScalerState& state = scaler();
    const auto root = fw::Registry::instance().find<RootWindowWidth>();
    const std::optional<qreal> width = root ? root->rootWidth() : std::nullopt;
    if (!width)
        return size;
    if (!state.widthBands)
        return size * 0.86;
    return size * widthBandFactor(*width);
}

int addBundledFontFace(const QString& resourcePath)
{
    // A face stored uncompressed is handed over where it lies in the program's image, which
    // lives as long as the program: addApplicationFont would copy the whole file to the heap
    // first, a few megabytes for the faces the start registers.
    const QResource resource(resourcePath);
    if (resource.isValid() && resource.compressionAlgorithm() == QResource::NoCompression && resource.data()
        && resource.size() > 0)
        return QFontDatabase::addApplicationFontFromData(
            QByteArray::fromRawData(reinterpret_cast<const char*>(resource.data()), qsizetype(resource.size())));
    return QFontDatabase::addApplicationFont(resourcePath);
}

namespace {

// Registers the bundled faces and lists the font families, which reads the system's font list
// the first time: together most of what the fonts cost before the first page can draw a text.
QStringList registerBundledFaces()
{
    // Bundled with the program (see cmake/brand_assets.cmake), so the look does not depend on the
    // fonts a machine has installed. Noto Sans stands behind Inter for the characters Inter does
    // not draw.
    const QStringList faces = {QStringLiteral("Inter-Regular.otf"),    QStringLiteral("Inter-Medium.otf"),
                               QStringLiteral("Inter-SemiBold.otf"),   QStringLiteral("Inter-Bold.otf"),
                               QStringLiteral("NotoSans-Regular.ttf"), QStringLiteral("NotoSans-Bold.ttf")};
    for (const QString& face : faces)
        if (addBundledFontFace(QStringLiteral(":/assets/fonts/") + face) < 0)
            qCWarning(lcUi) << "loadCustomFont: cannot load the bundled font" << face;
    // The icon face too, though no text uses it: registering a face empties Qt's whole font
    // cache, so registered at the first glyph (a field of the sign-in page) it threw away every
    // font the window had resolved so far, and they were all loaded again for the same page.
    materialicons::isAvailable();
    return QFontDatabase::families();
}

QFuture<QStringList>& facesRegisteredAhead()
{
    static QFuture<QStringList> ahead;
    return ahead;
}

} // namespace

void registerBundledFontsAhead()
{
    QFuture<QStringList>& ahead = facesRegisteredAhead();
    if (ahead.isValid())
        return;
    // The application's font before any is resolved on another thread, so the platform's font
    // settings are read here, on this one.
    (void)QGuiApplication::font();
    ahead = QtConcurrent::run(&fw::workPool(), fw::asWorker(registerBundledFaces));
}

bool loadCustomFont()
{
    static const bool loaded = [] {
        // Waits for the registration started ahead (or runs it here when it has not started).
        QFuture<QStringList>& ahead = facesRegisteredAhead();
        const QStringList families = ahead.isValid() ? ahead.result() : registerBundledFaces();
        const bool available = families.contains(QStringLiteral("Inter"));
        if (available) {
            QStringList chain = {QStringLiteral("Inter")};
            if (families.contains(QStringLiteral("Noto Sans")))
                chain.append(QStringLiteral("Noto Sans"));
            QFont::insertSubstitutions(QStringLiteral("CustomFont"), chain);
        }
        return available;
    }();
    return loaded;
}

QFont TextStyle::font() const
{
    QFont font(QStringLiteral("CustomFont"));
    font.setWeight(QFont::Weight(weight));
    font.setPixelSize(std::max(1, qRound(size)));
    if (letterSpacing != 0)
        font.setLetterSpacing(QFont::AbsoluteSpacing, letterSpacing);
    return font;
}

FontPalette FontPalette::light(QColor primary, QColor primaryDark)
{
    return {QColor::fromRgb(0x000000),
            QColor::fromRgb(0xF1F5F9),
            QColor::fromRgb(0xCBD5E1),
            QColor::fromRgb(0x94A3B8),
            QColor::fromRgb(0x64748B),
            QColor::fromRgb(0x475569),
            QColor::fromRgb(0x334155),
            QColor::fromRgb(0x1E293B),
            QColor::fromRgb(0x0F172A),
            QColor::fromRgb(0x020617),
            QColor(Qt::white),
            primary,
            primaryDark,
            QColor::fromRgb(0xF44336),
            QColor::fromRgb(0x15803D),
            QColor::fromRgb(0x22C55E)};
}

FontPalette FontPalette::dark(QColor primary, QColor primaryDark)
{
    return {QColor::fromRgb(0xFFFFFF),
            QColor::fromRgb(0x1E293B),
            QColor::fromRgb(0x475569),
            QColor::fromRgb(0x64748B),
            QColor::fromRgb(0x94A3B8),
            QColor::fromRgb(0xCBD5E1),
            QColor::fromRgb(0xE2E8F0),
            QColor::fromRgb(0xF1F5F9),
            QColor::fromRgb(0xF8FAFC),
            QColor::fromRgb(0xFFFFFF),
            QColor(Qt::white),
            primary,
            primaryDark,
            QColor::fromRgb(0xF44336),
            QColor::fromRgb(0x15803D),
            QColor::fromRgb(0x22C55E)};
}

namespace {
std::unique_ptr<CustomFontStyle>& current()
{
    static std::unique_ptr<CustomFontStyle> styles;
    return styles;
}
} // namespace

CustomFontStyle::CustomFontStyle(const FontPalette& palette)
{
#define MORVESSA_INIT_STYLE(size, weight, colour) s##size##w##weight##colour = {palette.colour, weight, customSizeScaler(size)};
    MORVESSA_FONT_STYLES(MORVESSA_INIT_STYLE)
#undef MORVESSA_INIT_STYLE
}

const CustomFontStyle& CustomFontStyle::instance()
{
    if (!current()) {
        const auto source = fw::Registry::instance().find<FontPaletteSource>();
        current().reset(new CustomFontStyle(source ? source->fontPalette() : FontPalette::light()));
    }
    return *current();
}

void CustomFontStyle::reset()
{
    current().reset();
}
