// The waste history on the desktop (a table of entries under the period's figures, with the
// exports) and on the phone (one card per entry, and "Add Waste" for those who may record).
#pragma once

#include <QtWidgets/QWidget>

#include <memory>

namespace fw {
class RouteContext;
}
class WasteHistoryController;

class WasteHistoryView : public QWidget {
public:
    explicit WasteHistoryView(std::shared_ptr<WasteHistoryController> controller, QWidget* parent = nullptr);
    ~WasteHistoryView() override;
    static QWidget* page(const fw::RouteContext& ctx);
    // Where a journey points the exports.
    WasteHistoryController* controller() const { return m_controller.get(); }

private:
    std::shared_ptr<WasteHistoryController> m_controller;
};
