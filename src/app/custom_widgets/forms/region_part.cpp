/*
 * Defers the building: regionPart returns a function that makes a new region at each call, and
 * regionRow hands that function to a custom row.
 */
#include "app/custom_widgets/forms/region_part.h"

#include "framework/region.h"

namespace kit {

std::function<QWidget*(QWidget* parent)> regionPart(RegionFill fill, RegionWatch watch)
{
    return [fill = std::move(fill), watch = std::move(watch)](QWidget* parent) -> QWidget* {
        auto* region = new fw::Region([fill, parent](QVBoxLayout* into) { fill(into, parent); }, parent);
        // An empty `watch` is skipped, as calling it would throw.
        if (watch)
            watch(*region);
        return region;
    };
}

FormRow regionRow(QString name, RegionFill fill, RegionWatch watch)
{
    return customRow(std::move(name), regionPart(std::move(fill), std::move(watch)));
}

} // namespace kit
