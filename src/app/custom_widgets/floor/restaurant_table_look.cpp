/*
 * Chooses the colours of a restaurant table from its state and the theme in use, for the state
 * pill, the two kinds of card and the floor-plan node. The functions hold no state and resolve
 * light against dark when called, so a stored result keeps the colours of the theme it was made
 * in. A coloured state starts from one accent, and its soft fill and header tint are derived from
 * that accent by the shared resolve helpers. Results are filled by position from several colours
 * of one type, so a swapped pair still compiles.
 */
#include "app/custom_widgets/floor/restaurant_table_look.h"

namespace table_look {
namespace {

// fromRgb() ignores the alpha byte and makes the colour opaque, so the plain 0xRRGGBB values used
// here do not come out transparent.
QColor hex(QRgb rgb)
{
    return QColor::fromRgb(rgb);
}

// Takes the light value first, while resolveColor() takes the dark one first. Swapping the
// arguments here would exchange the two themes for the callers of this helper.
QColor pair(QRgb light, QRgb dark)
{
    return resolveColor(hex(dark), hex(light));
}

QColor neutralBackground()
{
    return pair(0xE2E8F0, 0x334155);
}

QColor neutralText()
{
    return pair(0x1E293B, 0xF1F5F9);
}

QColor occupiedAccent()
{
    return pair(0xC43308, 0xEF4444);
}

QColor freeAccent()
{
    return pair(0x014A32, 0x22C55E);
}

} // namespace

ResolvedStatusPillColors statusPill(const QString& code)
{
    if (code == QLatin1String("AVAILABLE"))
        return resolveStatusPillColors(hex(0xECFDF3), freeAccent());
    if (code == QLatin1String("OCCUPIED"))
        return resolveStatusPillColors(hex(0xFFF5F5), occupiedAccent());
    // The ink is one fixed orange for both themes, unlike the two states above, whose accent is
    // already resolved for the theme.
    if (code == QLatin1String("RESERVED"))
        return resolveStatusPillColors(hex(0xFFF7ED), hex(0xC2410C));
    // Maintenance, merged and any unknown code: the neutral pill, whose dark look is the
    // palette's own pair rather than a tint of its text.
    return ResolvedStatusPillColors{neutralBackground(), neutralText(), neutralText()};
}

// The order of the tests decides: an inactive table is grey even while occupied, and an occupied
// one is red whatever its code says. Only a free table takes its pill from the code.
CardTheme card(bool inactive, bool occupied, const QString& statusCode)
{
    if (inactive) {
        const QColor slate = pair(0x475569, 0xCBD5E1);
        return {slate,           pair(0xE2E8F0, 0x334155), pair(0xE2E8F0, 0x334155), pair(0x94A3B8, 0x64748B),
                Qt::transparent, pair(0x334155, 0xE2E8F0), pair(0xCBD5E1, 0x475569)};
    }
    const QColor soft = colourAtOpacity(pair(0xCBD5E1, 0x475569), 0.9);
    if (occupied) {
        const QColor a = occupiedAccent();
        const ResolvedStatusPillColors pill = resolveStatusPillColors(hex(0xFFF5F5), a);
        return {a,
                resolveTableCardAccentSoft(a, hex(0xFFF5F5)),
                resolveTableCardHeaderBg(a, hex(0xFFC4B8)),
                resolveColor(colourAtOpacity(a, 0.35), hex(0xE87855)),
                resolveColor(colourAtOpacity(a, 0.16), colourAtOpacity(a, 0.22)),
                pill.foreground,
                pill.background};
    }
    const ResolvedStatusPillColors pill = statusPill(statusCode);
    // This test forgives case and blanks, but statusPill() above does not. A code of "available"
    // therefore gives the green card with the neutral pill.
    if (statusCode.trimmed().toUpper() == QLatin1String("AVAILABLE")) {
        const QColor a = freeAccent();
        return {a,
                resolveTableCardAccentSoft(a, hex(0xECFDF3)),
                resolveTableCardHeaderBg(a, hex(0xA8DCC0)),
                soft,
                colourAtOpacity(AppColors::primary(), 0.18),
                pill.foreground,
                pill.background};
    }
    // Reserved, maintenance and unknown codes land here. The header has the same white or slate as
    // the card's surface, so the state shows in the pill rather than in the header.
    const QColor a = AppColors::primary();
    return {
        a, colourAtOpacity(a, 0.08), pair(0xFFFFFF, 0x1E293B), soft, colourAtOpacity(a, 0.18), pill.foreground, pill.background};
}

CardTheme pickerCard(PickerCardState state, const QString& statusCode)
{
    const AppColors& c = AppColors::instance();
    const QColor primary = AppColors::primary();
    const QColor red = occupiedAccent();
    const ResolvedStatusPillColors inUse = statusPill(QStringLiteral("OCCUPIED"));
    const ResolvedStatusPillColors own = statusPill(statusCode);
    switch (state) {
    case PickerCardState::Blocked:
        return {red,
                resolveTableCardAccentSoft(red, hex(0xFFF5F5)),
                resolveTableCardHeaderBg(red, hex(0xFFC4B8)),
                resolveColor(colourAtOpacity(red, 0.35), hex(0xE87855)),
                Qt::transparent,
                inUse.foreground,
                inUse.background};
    // The table's code plays no part here: the pill also turns to the primary colour, and the
    // border is the full primary.
    case PickerCardState::Chosen: {
        const QColor tint = colourAtOpacity(primary, 0.08);
        return {primary, tint, tint, primary, colourAtOpacity(primary, 0.20), primary, colourAtOpacity(primary, 0.10)};
    }
    case PickerCardState::Available: {
        const QColor green = freeAccent();
        return {green,
                resolveTableCardAccentSoft(green, hex(0xECFDF3)),
                resolveTableCardHeaderBg(green, hex(0xA8DCC0)),
                c.shade400,
                colourAtOpacity(primary, 0.12),
                own.foreground,
                own.background};
    }
    case PickerCardState::Free:
        return {primary,         colourAtOpacity(primary, 0.08), c.cardSurface, c.shade400, colourAtOpacity(primary, 0.12),
                own.foreground, own.background};
    // Leaves the switch for the return below it. That look shares the red of Blocked but has a
    // quieter border in the light theme and a glow, which Blocked lacks.
    case PickerCardState::OwnOccupied:
        break;
    }
    return {red,
            resolveTableCardAccentSoft(red, hex(0xFFF5F5)),
            resolveTableCardHeaderBg(red, hex(0xFFC4B8)),
            resolveColor(colourAtOpacity(red, 0.35), c.shade300),
            resolveColor(colourAtOpacity(red, 0.12), colourAtOpacity(red, 0.15)),
            inUse.foreground,
            inUse.background};
}

QColor pickerGuestsInk()
{
    return hex(0xC43308);
}

// `marked` changes nothing but the border, and just for occupied, reserved and free nodes. An
// inactive node ignores it, and a merge primary has the primary border already.
NodeStyle node(NodeKind kind, bool marked)
{
    const QColor primary = AppColors::primary();
    switch (kind) {
    case NodeKind::Inactive:
        return {pair(0xE2E8F0, 0x334155), pair(0x64748B, 0x94A3B8), pair(0x334155, 0xE2E8F0), pair(0x475569, 0xCBD5E1)};
    case NodeKind::Occupied: {
        const QColor a = occupiedAccent();
        return {resolveTableCardAccentSoft(a, hex(0xFFF5F5)),
                marked ? primary : resolveColor(colourAtOpacity(a, 0.35), hex(0xE87855)), a, colourAtOpacity(a, 0.82)};
    }
    case NodeKind::Reserved: {
        const QColor a = hex(0xC2410C);
        return {resolveTableCardAccentSoft(a, hex(0xFFF7ED)), marked ? primary : a, a, colourAtOpacity(a, 0.82)};
    }
    case NodeKind::MergePrimary:
        return {resolveColor(colourAtOpacity(primary, 0.14), colourAtOpacity(primary, 0.08)), primary, primary,
                colourAtOpacity(primary, 0.82)};
    case NodeKind::Free: {
        const QColor a = freeAccent();
        return {resolveTableCardAccentSoft(a, hex(0xECFDF3)), marked ? primary : a, a, colourAtOpacity(a, 0.82)};
    }
    }
    // Reached only with a value outside the enum, and gives invalid colours. As the switch has no
    // default, a compiler can warn when a new kind is not handled.
    return {};
}

QColor canvasFill()
{
    return pair(0xF1F5F9, 0x1E293B);
}

QColor canvasBorder()
{
    return pair(0xCBD5E1, 0x475569);
}

} // namespace table_look
