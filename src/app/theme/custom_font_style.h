// Text sizes and the one set of text styles of the program.
//
// customSizeScaler() scales a size in logical pixels for the platform: on the desktop build by
// 0.86; with width-band scaling on, by a factor chosen by the window width. Screens pass font
// sizes, gaps and image sizes through it.
//
// CustomFontStyle holds the text styles, named s<size>w<weight><colour> after their base size,
// weight and palette colour (P2 … P13 the neutral ramp, W white, PR primary, PD primary dark,
// RED, G1 and G2 greens). The family "CustomFont" stands for the bundled Inter font.
#pragma once

#include <QtGui/QColor>
#include <QtGui/QFont>

#include <optional>

// The root window's logical width, registered in the service registry (fw::Registry) by the root
// view; nothing registered (or nothing returned) means the root view is not built yet.
class RootWindowWidth {
public:
    virtual ~RootWindowWidth() = default;
    virtual std::optional<qreal> rootWidth() const = 0;
};
// Width-band scaling; the desktop build keeps it off (the start-up sets the platform flags).
void setWidthBandScaling(bool on);
// The factor of the first band whose bound the width is below (375 → 0.89, 1100 and wider 1.29).
qreal widthBandFactor(qreal width);
// The size unchanged before the root view exists; else × 0.86 without width bands, or × the band.
qreal customSizeScaler(qreal size);

// Loads the bundled Inter faces (regular to bold) and Noto Sans, and makes "CustomFont" resolve to
// Inter, then Noto Sans for characters Inter lacks. True when Inter is available.
bool loadCustomFont();

struct TextStyle {
    QColor color;
    int weight = 400;
    qreal size = 14; // logical pixels, already scaled
    qreal letterSpacing = 0; // logical pixels added after each letter (negative: tighter)
    qreal lineHeight = 0;    // each line's height as a multiple of `size`; 0: the font's own
    // The font of this style (family "CustomFont", pixel size rounded, the letter spacing).
    QFont font() const;
};

// The palette colours the styles use, in one theme.
struct FontPalette {
    QColor P2, P4, P6, P7, P8, P9, P10, P11, P12, P13;
    QColor W, PR, PD, RED, G1, G2;
    static FontPalette light(QColor primary = QColor::fromRgb(0xFF5722), QColor primaryDark = QColor::fromRgb(0xE64A19));
    static FontPalette dark(QColor primary = QColor::fromRgb(0xFF5722), QColor primaryDark = QColor::fromRgb(0xE64A19));
};

// Where the set takes its colours: the theme registers a source in the service registry; the
// light palette when none is registered.
class FontPaletteSource {
public:
    virtual ~FontPaletteSource() = default;
    virtual FontPalette fontPalette() const = 0;
};

// size, weight, colour of every style.
#define MORVESSA_FONT_STYLES(X)                                                                                                  \
    X(8, 500, P13)                                                                                                               \
    X(10, 400, P10)                                                                                                              \
    X(10, 400, P11) X(10, 400, W) X(10, 500, P11) X(10, 600, W) X(11, 400, W) X(11, 500, W) X(12, 400, P10) X(12, 400, P11)      \
        X(12, 400, P13) X(12, 400, P2) X(12, 400, P6) X(12, 400, P8) X(12, 400, P9) X(12, 500, G1) X(12, 500, G2)                \
            X(12, 500, P10) X(12, 500, P11) X(12, 500, P13) X(12, 500, P2) X(12, 500, P9) X(12, 500, PR) X(12, 500, RED)         \
                X(12, 500, W) X(12, 600, P11) X(12, 600, P12) X(12, 600, P2) X(12, 600, P4) X(12, 600, P9) X(12, 600, PR)        \
                    X(13, 400, P9) X(13, 500, P11) X(13, 500, P2) X(13, 600, P12) X(13, 600, P2) X(14, 400, P10) X(14, 400, P11) \
                        X(14, 400, P13) X(14, 400, P2) X(14, 400, P6) X(14, 400, P9) X(14, 400, W) X(14, 500, P10)               \
                            X(14, 500, P11) X(14, 500, P13) X(14, 500, P2) X(14, 500, P7) X(14, 500, P9) X(14, 500, PR)          \
                                X(14, 500, W) X(14, 600, G1) X(14, 600, P11) X(14, 600, P12) X(14, 600, P13) X(14, 600, P2)      \
                                    X(14, 600, P9) X(14, 600, PR) X(14, 600, RED) X(14, 600, W) X(14, 700, RED) X(15, 400, P2)   \
                                        X(15, 400, W) X(15, 500, P10) X(15, 500, P9) X(15, 500, PD) X(15, 500, PR)               \
                                            X(15, 600, PR) X(15, 700, P11) X(16, 400, P11) X(16, 400, P13) X(16, 400, PR)        \
                                                X(16, 400, RED) X(16, 500, P10) X(16, 500, P11) X(16, 500, P13) X(16, 500, P2)   \
                                                    X(16, 500, P9) X(16, 500, PR) X(16, 500, W) X(16, 600, P11) X(16, 600, P12)  \
                                                        X(16, 600, P13) X(16, 600, P2) X(16, 600, PR) X(16, 600, W)              \
                                                            X(16, 700, P10) X(16, 700, P2) X(16, 700, PR) X(18, 400, P13)        \
                                                                X(18, 500, W) X(18, 600, P13) X(18, 600, P2) X(18, 700, P2)      \
                                                                    X(18, 700, PR) X(18, 700, W) X(20, 500, W) X(20, 600, P2)    \
                                                                        X(20, 700, P2) X(20, 700, PR) X(20, 700, W)              \
                                                                            X(22, 700, P2) X(22, 700, W) X(24, 700, P2)          \
                                                                                X(25, 500, P11) X(30, 700, P2) X(36, 700, P2)    \
                                                                                    X(40, 600, P11)

class CustomFontStyle {
public:
    // The one set, built on first use from the current palette and scale.
    static const CustomFontStyle& instance();
    // Drops the set; the next instance() builds it again. The theme applier calls this before it
    // switches the palette, so colours and sizes are taken anew.
    static void reset();

#define MORVESSA_DECLARE_STYLE(size, weight, colour) TextStyle s##size##w##weight##colour;
    MORVESSA_FONT_STYLES(MORVESSA_DECLARE_STYLE)
#undef MORVESSA_DECLARE_STYLE

private:
    explicit CustomFontStyle(const FontPalette& palette);
};
