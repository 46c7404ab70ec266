// The held-orders panel over the point of sale: a layer over the whole screen that takes every
// tap outside the panel (closing it only after 180 ms, so the tap that opened it does not close
// it), and the panel itself: title, close button, search, and the held orders as rows of a list
// view; a row's double click or Enter resumes it.
#pragma once

#include "framework/clock.h"
#include "framework/signal.h"

#include <QtWidgets/QWidget>

#include <memory>

class PointOfSaleSelectItemsListingWebController;
class QListWidget;
class QLabel;

class PosHeldOrdersOverlay : public QWidget {
public:
    static constexpr fw::Millis kArmDelay{180};

    PosHeldOrdersOverlay(std::shared_ptr<PointOfSaleSelectItemsListingWebController> screen, QWidget* anchor, QWidget* parent);
    ~PosHeldOrdersOverlay() override;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void placePanel();
    void refill();
    void resumeRow(int row);

    std::shared_ptr<PointOfSaleSelectItemsListingWebController> m_screen;
    QWidget* m_anchor;
    QWidget* m_panel = nullptr;
    QListWidget* m_list = nullptr;
    QLabel* m_empty = nullptr;
    bool m_armed = false;
    fw::Timer m_arm;
    fw::SubscriptionBag m_bindings;
};
