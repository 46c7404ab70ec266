// The staff pickers' loading view: the pickers' fifteen placeholder rows in the outline of a
// staff row, each with a block where the person's icon goes, two bars where the name and the
// phone go and a circle where the selection mark goes.
#pragma once

#include "app/custom_widgets/pickers/pick_rows_shimmer.h"

#include <vector>

class StaffPickerShimmer : public FramedRowsShimmer {
public:
    explicit StaffPickerShimmer(QWidget* parent = nullptr);
    // The rows laid out for a width.
    static std::vector<SkeletonCard> rows(qreal width);
};
