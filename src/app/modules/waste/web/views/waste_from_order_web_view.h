// "Waste from Order": the delivered orders that still have something to waste on the left, the
// chosen order's remaining lines with their total and the Save on the right.
#pragma once

#include "framework/controller_view.h"

#include <QtWidgets/QWidget>

#include <memory>

class WasteFromOrderController;

class WasteFromOrderWebView : public fw::ControllerView<WasteFromOrderController> {
    Q_OBJECT
public:
    explicit WasteFromOrderWebView(std::shared_ptr<WasteFromOrderController> controller, QWidget* parent = nullptr);
    ~WasteFromOrderWebView() override;

    WasteFromOrderController* controller() const { return m_controller.get(); }
};
