// AppColors: the colour palette of the whole program. Brand colours are static (the settings set
// them at start-up from the environment map); the 25 mode-dependent entries are chosen once, when
// the palette is built, from the theme mode in force at that moment. A mode change rebuilds the
// palette through clear(); the resolvers below look at the mode on every call instead.
#pragma once

#include "framework/rx.h"

#include <QtGui/QColor>
#include <QtCore/QString>

#include <optional>

// The process-wide theme mode the colour rules read: true in dark mode. It is the framework
// theme's dark flag, so views that follow ThemeState follow this too.
const fw::Rx<bool>& appThemeIsDarkMode();

class AppColors {
public:
    // The palette for the current mode, built on first use and kept until clear().
    static const AppColors& instance();
    // Drops the cached palette, so that the next instance() builds one for the mode in force
    // then; gives a palette for the mode in force now (the theme applier ignores it).
    static AppColors clear();

    // Brand colours (brand_colors.h, written by the settings) and fixed colours.
    static QColor primary();
    static QColor primaryDark();
    static QColor primaryLite();
    static QColor secondary();
    static QColor splashBg() { return QColor::fromRgba(0xFFE64A19); }
    // The brand colour as it was at the first read; kept from then on.
    static QColor colorButton();
    static QColor whiteStatic() { return QColor::fromRgba(0xFFFFFFFF); }
    static QColor staticWhite() { return whiteStatic(); }
    static QColor blackStatic() { return QColor::fromRgba(0xFF000000); }
    static QColor staticBlack() { return blackStatic(); }
    // A dark slate that stays dark in both themes (a card on the brand colour).
    static QColor slateStatic() { return QColor::fromRgba(0xFF1E293B); }
    // A dark grey that stays dark in both themes (an outline on a white disc).
    static QColor greyStatic() { return QColor::fromRgba(0xFF334155); }
    // A yes and a no that keep their green and red in both modes (status pills that read the same
    // on any ground).
    static QColor successStatic() { return QColor::fromRgba(0xFF15803D); }
    // The light end of a green band that fades into successStatic (an order placed).
    static QColor successLightStatic() { return QColor::fromRgba(0xFF34D399); }
    static QColor dangerStatic() { return QColor::fromRgba(0xFFDC2626); }
    // The stock report's series, the same in both themes: deliveries, current stock, the average
    // cost and the suppliers' share.
    static QColor reportStockIn() { return QColor::fromRgba(0xFF22C55E); }
    static QColor reportCurrentStock() { return QColor::fromRgba(0xFF2563EB); }
    static QColor reportAverageCost() { return QColor::fromRgba(0xFFF59E0B); }
    static QColor reportSuppliers() { return QColor::fromRgba(0xFF059669); }
    // The refund report's figure accents after the brand colour: refunded, add-ons collected,
    // paid by the customer, the net refund; the same in both themes.
    static QColor refundReportBlue() { return QColor::fromRgba(0xFF2563EB); }
    static QColor refundReportAmber() { return QColor::fromRgba(0xFFF59E0B); }
    static QColor refundReportGreen() { return QColor::fromRgba(0xFF22C55E); }
    static QColor refundReportRed() { return QColor::fromRgba(0xFFEF4444); }
    // A supplier demand's status in its list: fulfilled, partly fulfilled, cancelled; the same in
    // both themes.
    static QColor demandFulfilled() { return QColor::fromRgba(0xFF2E7D32); }
    static QColor demandPartlyFulfilled() { return QColor::fromRgba(0xFF1565C0); }
    static QColor demandCancelled() { return QColor::fromRgba(0xFFEF4444); }
    // A leave request's state on the team calendar (approved, rejected, waiting) and a day some
    // member is away; the same in both themes.
    static QColor leaveApproved() { return QColor::fromRgba(0xFF22C55E); }
    static QColor leaveRejected() { return QColor::fromRgba(0xFFEF4444); }
    static QColor leavePending() { return QColor::fromRgba(0xFFF59E0B); }
    static QColor leaveAwayDay() { return QColor::fromRgba(0xFFF97316); }
    // The ring of a required option group of the storefront's product page while nothing is
    // chosen in it; the same in both themes.
    static QColor requiredGroupRing() { return QColor::fromRgba(0xFFE53935); }
    // "#RRGGBB" of the brand colour, upper case, alpha dropped.
    static QString primaryHex();
    // The table cards' accents in the mode in force: a table in use, a table free.
    static QColor tableOccupiedAccent();
    static QColor tableAvailableAccent();
    // The levels of a stock or demand warning in the mode in force, strongest first, and the
    // plain ink of an item that needs nothing.
    static QColor alertCritical();
    static QColor alertHigh();
    static QColor alertMedium();
    static QColor alertNone();
    // A review's filled stars, the same in both themes.
    static QColor ratingStar() { return QColor::fromRgba(0xFFFDD835); }
    // The bar of a rating summary's star count: green for 5 down to orange-red for 1.
    static QColor ratingBar(int stars)
    {
        switch (stars) {
        case 5: return QColor::fromRgba(0xFF2E7D32);
        case 4: return QColor::fromRgba(0xFF8BC34A);
        case 3: return QColor::fromRgba(0xFFFDD835);
        case 2: return QColor::fromRgba(0xFFFF9800);
        default: return QColor::fromRgba(0xFFFF5722);
        }
    }

    bool builtDark = false;
    QColor white, black;
    QColor shade50, shade100, shade200, shade300, shade400, shade500, shade600, shade700, shade800, shade900, shade950;
    QColor shimmerBase, shimmerHighlight;
    QColor gray200, gray300, gray400;
    QColor pageBackground, cardSurface, borderSoft, borderStrong, menuSurface;
    QColor dangerSurface, dangerSurfaceStrong;
    QColor danger;  // a destructive action's glyph or text
    QColor success; // a good state's text (signed in, checked in)

private:
    explicit AppColors(bool dark);
};

// The dark colour in dark mode, else the light one (dark first, as the screens pass them).
QColor resolveColor(const QColor& dark, const QColor& light);
// The colour with its opacity set to `opacity` (0..1), whatever opacity it had.
QColor colourAtOpacity(QColor colour, qreal opacity);
// Dark mode: the accent at 12 % opacity; light mode: the light colour.
QColor resolveTableCardAccentSoft(const QColor& accent, const QColor& light);
// Dark mode: the accent at darkAlpha opacity; light mode: the light colour.
QColor resolveTableCardHeaderBg(const QColor& accent, const QColor& light, double darkAlpha = 0.14);

// The tone of a small status badge: its text in the tone's colour, on a fill of the same colour
// at 15 % opacity. Primary is the kit's plain badge (a tag such as "Walk-in"); neutral says that
// nothing is known, success a good state, danger a bad one. Each follows the light or dark mode.
enum class BadgeTone { primary, neutral, success, danger };
QColor badgeToneColour(BadgeTone tone);
constexpr qreal kBadgeToneFillOpacity = 0.15;

struct ResolvedStatusPillColors {
    QColor background;
    QColor foreground; // the border uses it at 22 % opacity
    QColor dot;
};
// Light mode keeps the given colours (the dot defaults to the foreground); dark mode draws the
// pill from the dot colour: its 18 % tint behind it and the colour itself for text and dot.
ResolvedStatusPillColors resolveStatusPillColors(const QColor& background, const QColor& foreground,
                                                 const std::optional<QColor>& dotColor = std::nullopt);

// A box whose fill, hairline and ink carry a state (an outcome card, an information line). Light
// mode keeps the tinted colours given; dark mode draws a faint tint of the ink on the dark surface
// with a lighter ink, so the state still reads without a light patch on a dark page.
struct ToneBoxColors {
    QColor background;
    QColor border;
    QColor ink;
};
enum class ToneBox { success, failure, info };
ToneBoxColors toneBoxColors(ToneBox tone);

// Table colours, resolved at each read.
struct TableSurfaceColors {
    static QColor headerBackground();
    static QColor headerForeground();
    static QColor headerBorder();
    static QColor rowEvenBackground();
    // The shade of every other row in a table whose rows alternate.
    static QColor rowOddBackground();
};
