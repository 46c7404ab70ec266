// The held-orders panel over the point of sale: a layer over the whole screen that takes every
// tap outside the panel (closing it only after 180 ms, so the tap that opened it does not close
// it), and the panel itself: title, close button, search, a header of the columns and the held
// orders as rows of a list view; a row's double click or Enter resumes it, and its expand button
// opens the row to show what the order holds, so the cashier can tell look-alike orders apart.
#pragma once

#include "app/custom_widgets/visuals/shimmer_canvas.h"
#include "framework/clock.h"
#include "framework/subscription.h"

#include <QtWidgets/QWidget>

#include <QtCore/QSet>

#include <cstdint>
#include <memory>
#include <vector>

class PointOfSaleSelectItemsListingWebController;
struct Order;
class QListWidget;
class QListWidgetItem;
class QLabel;

// One line of an opened held order: its products in cart order, then its deals (drawn in italics).
// The name is the trimmed display name, else the trimmed product name, else "-"; the price is the
// quantity times the unit price, 0 when no price is set.
struct PosHeldOrderLine {
    QString name;
    int64_t quantity = 0;
    int64_t price = 0;
    bool deal = false;
};
std::vector<PosHeldOrderLine> posHeldOrderLines(const Order& order);

// Where the panel stands over a screen `screen` big, under (or, without room, above) the action
// at `anchor`, its right edge on the action's, kept 16 from the screen's sides; sizes scaled.
QRect posHeldOrdersPanelGeometry(QSize screen, QRect anchor);

// The panel's loading view: a header bar and eight rows 4 apart in the columns of the held
// orders (the receipt tile, the number and date bars sharing the free width 12 : 20, the item
// pill and the expand button), each in the rows' rounded outline.
class PosHeldOrdersShimmer : public ShimmerCanvas {
public:
    static constexpr int kRows = 8;
    explicit PosHeldOrdersShimmer(QWidget* parent = nullptr);
    // The header, then the rows, laid out for a width.
    static std::vector<SkeletonCard> cards(qreal width);
    QSize sizeHint() const override;

protected:
    void paintSkeleton(QPainter& painter, double phase, const QRectF& dirty) override;
};

class PosHeldOrdersOverlay : public QWidget {
public:
    static constexpr fw::Millis kArmDelay{180};

    // The layer covers `parent` whole and follows its size.
    PosHeldOrdersOverlay(std::shared_ptr<PointOfSaleSelectItemsListingWebController> screen, QWidget* anchor, QWidget* parent);
    ~PosHeldOrdersOverlay() override;

    // Opens the panel over `host` into `overlay` (at `anchor`) or closes the one `overlay` holds,
    // as the screen's held-orders state says; nothing happens when it is already so.
    static void showOver(PosHeldOrdersOverlay*& overlay, bool open,
                         std::shared_ptr<PointOfSaleSelectItemsListingWebController> screen, QWidget* anchor, QWidget* host);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void placePanel();
    void refill();
    void resumeRow(int row);
    QWidget* buildRow(const Order& order, QListWidgetItem* item);

    std::shared_ptr<PointOfSaleSelectItemsListingWebController> m_screen;
    QWidget* m_anchor;
    QWidget* m_panel = nullptr;
    QListWidget* m_list = nullptr;
    QWidget* m_header = nullptr;
    QLabel* m_empty = nullptr;
    PosHeldOrdersShimmer* m_loading = nullptr;
    QSet<QString> m_expanded; // hold ids of the opened rows, kept across a search
    bool m_armed = false;
    fw::Timer m_arm;
    fw::SubscriptionBag m_bindings;
};
