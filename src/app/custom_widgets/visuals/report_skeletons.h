// The loading skeleton of a report's body: grey cards, chart boxes, section titles and a table
// laid out like the report that will come, swept by the shared shimmer. It shows no text and no
// figure; a report page puts it in its body while a period loads, so the frame (the periods,
// export and refresh) stays usable above it. One widget paints it all, laid out for its width.
#pragma once

#include "app/custom_widgets/visuals/loading_skeletons.h"

#include "framework/signal.h"

#include <QtWidgets/QWidget>

#include <vector>

class ReportBodySkeleton : public QWidget {
public:
    // `cards`: the key-figure cards the report will show. `phone`: two cards to a row, two
    // chart boxes and a two-column table; else the desktop's grid, one chart and a three-column
    // table.
    ReportBodySkeleton(int cards, bool phone, QWidget* parent = nullptr);

    struct Layout {
        std::vector<SkeletonCard> cards;  // the key-figure cards, each with its blocks
        std::vector<SkeletonCard> charts; // each a framed box with a title block and a fill block
        std::vector<SkeletonBlock> titles;
        SkeletonCard table; // the frame, the header band as its first block, then the row bars
        qreal height = 0;
    };
    // Scaled design lengths; the columns of cards follow `width`.
    Layout layout(qreal width) const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    int m_cards;
    bool m_phone;
    fw::Subscription m_theme;
};
