// SidebarMenuShimmer: the loading placeholder of every sidebar while its menus are not in place.
// On the column surface: the user band (an avatar circle, and the name and business bars when
// labelled), then `menuRowCount` menu rows, a thin divider and `bottomRowCount` bottom rows, all
// as grey bones under one light band sweeping across the whole content every 1.5 s (the kit's
// shared shimmer clock). It never scrolls; rows that do not fit are cut off.
#pragma once

#include "app/custom_widgets/visuals/loading_skeletons.h"

#include <QtCore/QLineF>
#include <QtWidgets/QWidget>

#include <vector>

class SidebarMenuShimmer : public ShimmerCanvas {
public:
    explicit SidebarMenuShimmer(bool compact, int menuRowCount = 8, int bottomRowCount = 2, QWidget* parent = nullptr);

    bool compact() const { return m_compact; }
    void setCompact(bool compact);
    int menuRowCount() const { return m_menuRows; }
    int bottomRowCount() const { return m_bottomRows; }

    // Where everything is drawn for a width (logical pixels, scaled).
    struct Layout {
        QRectF band;                     // the user band's background
        std::vector<SkeletonBlock> user; // avatar circle (and the two bars when labelled)
        std::vector<std::vector<SkeletonBlock>> menuRows;
        QLineF divider;
        std::vector<std::vector<SkeletonBlock>> bottomRows;
        qreal height = 0;
    };
    Layout layout(qreal width) const;

    QSize sizeHint() const override;

protected:
    void paintSkeleton(QPainter& painter, double phase, const QRectF& dirty) override;

private:
    std::vector<SkeletonBlock> rowBones(qreal top, qreal width, bool withTrailing) const;

    bool m_compact;
    int m_menuRows;
    int m_bottomRows;
};
