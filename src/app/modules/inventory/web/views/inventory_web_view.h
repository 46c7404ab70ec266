// The desktop inventory page: a listing page (the stock tabs, the stock table with its pager) and,
// in the detail panel beside it, the chosen item's stock history.
#pragma once

#include "framework/rx.h"
#include "framework/controller_view.h"

#include <QtWidgets/QWidget>

#include <memory>

class InventoryListingController;
class QVBoxLayout;

class InventoryWebView : public fw::ControllerView<InventoryListingController> {
public:
    explicit InventoryWebView(std::shared_ptr<InventoryListingController> controller, QWidget* parent = nullptr);
    ~InventoryWebView() override;

private:
    void historyPanel(QVBoxLayout* into, QWidget* holder);
    void showHistoryFilter();
};
