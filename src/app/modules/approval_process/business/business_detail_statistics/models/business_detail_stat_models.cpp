#include "app/modules/approval_process/business/business_detail_statistics/models/business_detail_stat_models.h"

#include "app/theme/custom_font_style.h"

#include <algorithm>
#include <cmath>

BdsLayout::Padding BdsLayout::pagePadding() const
{
    // The threshold is met by the width as it is; the insets are scaled for the platform.
    const auto scaled = [](int length) { return int(qRound(customSizeScaler(length))); };
    // A width that is not a number counts as a wide page.
    if (!std::isnan(width) && width < 480)
        return {scaled(12), scaled(12), scaled(12), scaled(20)};
    return {scaled(16), scaled(12), scaled(16), scaled(28)};
}

int BdsLayout::statSectionColumns() const
{
    return width >= 960 ? 2 : 1;
}

int BdsLayout::metricGridColumns(double minimumTileWidth) const
{
    if (!(minimumTileWidth > 0) || !std::isfinite(width))
        return 1;
    return std::clamp(int(std::floor(width / minimumTileWidth)), 1, 6);
}
