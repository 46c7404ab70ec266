// The desktop stock-in screen: the stock-in grid (one live editor, no widget per row) and
// "Preview and Save", which opens the review with the supplier, the documents and the save.
#pragma once

#include "framework/route_context.h"
#include "framework/rx.h"
#include "framework/controller_view.h"

#include <QtWidgets/QWidget>

#include <memory>

class StockInController;
class StockInGridSource;
class QHBoxLayout;
class CustomButtonNew;
class QResizeEvent;
namespace grid {
class DataTableArea;
}

class StockInWebView : public fw::ControllerView<StockInController> {
public:
    explicit StockInWebView(std::shared_ptr<StockInController> controller, QWidget* parent = nullptr);
    ~StockInWebView() override;

private:
    QWidget* buildDemandBar();

    std::unique_ptr<StockInGridSource> m_source;
    grid::DataTableArea* m_table = nullptr;
    CustomButtonNew* m_save = nullptr;
    std::shared_ptr<fw::Rx<bool>> m_saving = std::make_shared<fw::Rx<bool>>(false);
    // The products given a quantity, beside the grid, in load order.
    QWidget* buildDetailsPanel();
    void refreshDetails();
    QWidget* m_detailsList = nullptr;
    // In a window narrower than this grid and list are two steps.
    static constexpr int kStepsBelowWidth = 720;
    QWidget* m_detailsPanel = nullptr;
    fw::DialogHandle m_preview;
};
