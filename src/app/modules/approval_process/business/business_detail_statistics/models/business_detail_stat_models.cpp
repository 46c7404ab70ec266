#include "app/modules/approval_process/business/business_detail_statistics/models/business_detail_stat_models.h"

#include <algorithm>
#include <cmath>

BdsLayout::Padding BdsLayout::pagePadding() const
{
    // A width that is not a number counts as a wide page.
    if (!std::isnan(width) && width < 480)
        return {12, 12, 12, 20};
    return {16, 12, 16, 28};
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
