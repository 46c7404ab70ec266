/*
 * Most getters hand a light and a dark value to pick(), which chooses by the theme's dark flag at
 * that moment; no colour is kept between calls. The accent lists are fixed apart from the primary
 * colour, which is asked of AppColors each time.
 */
#include "app/theme/report_theme.h"

#include "app/theme/app_colors.h"

namespace report_theme_detail {

// Both values are 0xAARRGGBB and their alpha is kept, so an opaque colour needs the leading FF.
QColor pick(QRgb light, QRgb dark)
{
    return QColor::fromRgba(appThemeIsDarkMode().value() ? dark : light);
}

} // namespace report_theme_detail

QColor ReportTheme::tableRowOdd()
{
    return report_theme_detail::pick(0xFFF1F5F9, 0xFF1E293B);
}

QColor ReportTheme::tableRowEven()
{
    return report_theme_detail::pick(0xFFFFFFFF, 0xFF1E293B);
}

QColor ReportTheme::tableBorder()
{
    return report_theme_detail::pick(0xFFCBD5E1, 0xFF475569);
}

QColor ReportTheme::tableOuterBorder()
{
    return report_theme_detail::pick(0xFF475569, 0xFFCBD5E1);
}

QColor ReportTheme::tableCellText()
{
    return report_theme_detail::pick(0xFF000000, 0xFFFFFFFF);
}

QColor ReportTheme::tableHeaderBg()
{
    return report_theme_detail::pick(0xFF334155, 0xFF1E293B);
}

QColor ReportTheme::summaryStripBg()
{
    return report_theme_detail::pick(0xFFF1F5F9, 0xFF1E293B);
}

std::array<QColor, 8> ReportTheme::kpiAccentColors()
{
    return {AppColors::primary(),          QColor::fromRgba(0xFF2563EB), QColor::fromRgba(0xFF22C55E),
            QColor::fromRgba(0xFFF44336), QColor::fromRgba(0xFFF59E0B), QColor::fromRgba(0xFF6366F1),
            QColor::fromRgba(0xFF7C3AED), QColor::fromRgba(0xFF14B8A6)};
}

std::array<QColor, 5> ReportTheme::dateChipColors()
{
    return {QColor::fromRgba(0xFF0EA5E9), QColor::fromRgba(0xFF14B8A6), AppColors::primary(), QColor::fromRgba(0xFF6366F1),
            QColor::fromRgba(0xFF64748B)};
}

QColor ReportTheme::kpiAccentAt(int index)
{
    const std::array<QColor, 8> accents = kpiAccentColors();
    const int n = static_cast<int>(accents.size());
    // The remainder of a negative number is negative in C++, so n is added and the remainder taken
    // again: 9 gives 1, and -1 gives 7, the last accent.
    return accents[static_cast<size_t>(((index % n) + n) % n)];
}

QColor ReportTheme::tableRowColor(int index)
{
    // Compared with 0 and not with 1, because -3 % 2 is -1 and must still count as odd.
    return index % 2 != 0 ? tableRowOdd() : tableRowEven();
}
