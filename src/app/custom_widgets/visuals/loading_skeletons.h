// The loading skeletons of list screens: grey blocks laid out like the rows that will come, each
// block (or, in one variant, each whole card) shimmering with the shared sweep. They take no data
// and call nothing; a screen shows one while its loading flag is set. One widget paints a whole
// skeleton (no widget per block), and the layout is computed for the width it is given.
#pragma once

#include "app/custom_widgets/visuals/shimmer_canvas.h"

#include <QtGui/QColor>

#include <vector>

// A column of order-card skeletons, 10 apart below a gap of 10; the cards are drawn like the
// cards of the screen that shows them.
class ShimmerCustomOrderWidget1 : public ShimmerCanvas {
public:
    enum class Variant {
        heldOrdersMobile,      // held orders on mobile
        customerOrdersMobile,  // the customer's orders on mobile, the console's orders by business (whole card shimmers)
        workflowBoardMobile,   // the order workflow board on mobile
        refundOrders,          // the order list of the refund screen
        customerOrdersDesktop, // the customer's orders on the desktop
        creditBookMobile,      // the credit book's home and history on mobile
        promoCodesMobile,      // the promo codes on mobile
    };
    static constexpr int kCardCount = 15;

    explicit ShimmerCustomOrderWidget1(Variant variant = Variant::heldOrdersMobile, QWidget* parent = nullptr);

    Variant variant() const { return m_variant; }
    // The cards laid out for a width (scaled sizes, the 1-wide border not scaled).
    std::vector<SkeletonCard> cards(qreal width) const;
    bool wholeCardShimmers() const { return m_variant == Variant::customerOrdersMobile; }
    QColor borderColor() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintSkeleton(QPainter& painter, double phase, const QRectF& dirty) override;

private:
    Variant m_variant;
};

// The skeleton of the desktop credit book's right-hand panel: rows in date groups (a group
// header before the 1st, 4th and 7th row), each a card with a badge, a line and, in the invoice
// layout, a square (else a short line). The panel can always be dragged, also when every row
// fits; it springs back on release.
class ShimmerCreditBookRightPanelList : public ShimmerCanvas {
public:
    explicit ShimmerCreditBookRightPanelList(bool invoiceLayout, int rowCount = 8, QWidget* parent = nullptr);

    bool invoiceLayout() const { return m_invoice; }
    int rowCount() const { return m_rows; }

    struct Layout {
        std::vector<SkeletonBlock> headers; // the group headers
        std::vector<SkeletonCard> rows;
        qreal contentHeight = 0;
    };
    // The layout for a width, before any drag.
    Layout layout(qreal width) const;
    // How far the content is dragged or scrolled down now (negative: moved up).
    qreal offset() const { return m_offset; }

    QSize sizeHint() const override;

protected:
    void paintSkeleton(QPainter& painter, double phase, const QRectF& dirty) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    qreal lowestOffset() const; // the offset that shows the end of the content
    qreal settled(qreal offset) const;

    bool m_invoice;
    int m_rows;
    qreal m_offset = 0;
    bool m_dragging = false;
    qreal m_pressY = 0;
    qreal m_pressOffset = 0;
};
