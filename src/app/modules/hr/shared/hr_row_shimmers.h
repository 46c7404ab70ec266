// The HR phone lists' placeholders while they load: fifteen rows in a listed row's card outline,
// each holding the outline of what the list's own row shows.
//   - ShiftRowsShimmer, the shift list: a square where the shift's icon goes, a bar across the
//     row for the name and two shorter bars under it.
//   - TeamRowsShimmer, the staff pickers: a square where the user's icon goes, bars of 150 and
//     120 for the name and the line under it, and a pill (a dot and a bar) for the status.
#pragma once

#include "app/custom_widgets/pickers/pick_rows_shimmer.h"

class ShiftRowsShimmer : public FramedRowsShimmer {
public:
    explicit ShiftRowsShimmer(QWidget* parent = nullptr);
    static std::vector<SkeletonCard> rows(qreal width);
};

class TeamRowsShimmer : public FramedRowsShimmer {
public:
    explicit TeamRowsShimmer(QWidget* parent = nullptr);
    static std::vector<SkeletonCard> rows(qreal width);
};
