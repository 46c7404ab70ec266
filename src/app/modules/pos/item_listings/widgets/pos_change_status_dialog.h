// The status dialog of checkout: the status the new order starts with, or its assignment to a
// member of staff, chosen on the screen controller's dialog state. Its outcome is the status to
// place the order with; closed without one, nothing is placed.
#pragma once

#include "app/core/config/order_status_options.h"
#include "framework/route_context.h"

#include <QtWidgets/QWidget>

#include <memory>

class PointOfSaleSelectItemsListingWebController;
class QAbstractButton;
class QPushButton;
class QVBoxLayout;

class PosChangeStatusDialog : public QWidget {
public:
    PosChangeStatusDialog(std::shared_ptr<PointOfSaleSelectItemsListingWebController> screen, OrderStatusEntry entry,
                          fw::DialogHandle handle, QWidget* parent = nullptr);
    ~PosChangeStatusDialog() override;

protected:
    // Rises from the bottom edge into its place once, as it first shows.
    void showEvent(QShowEvent* event) override;

private:
    QAbstractButton* chip(const OrderStatusOption& option, bool assignment, QWidget* parent);
    void refresh();
    void fitToContents();
    void save();

    std::shared_ptr<PointOfSaleSelectItemsListingWebController> m_screen;
    OrderStatusEntry m_entry;
    fw::DialogHandle m_handle;
    std::vector<std::pair<QAbstractButton*, QString>> m_chips; // with the status each sets
    QPushButton* m_assignRow = nullptr;
    fw::SubscriptionBag m_bindings;
    bool m_risen = false;
};

// Where the dialog stands, sliding up into place: at the till's bottom right corner, or on the
// phone 92 % of the window wide at its bottom centre.
enum class StatusDialogPlace { Desk, Phone };

fw::DialogHandle openChangeStatusDialog(std::shared_ptr<PointOfSaleSelectItemsListingWebController> screen,
                                        OrderStatusEntry entry, StatusDialogPlace place = StatusDialogPlace::Desk);
