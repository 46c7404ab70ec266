// The business owner's dashboard on large screens: the header (business, period buttons, the
// two switches), the business-day banner, five KPI cards and seven chart cards. It only shows
// the controller's values and hands taps to it; the sections rebuild when what they read
// changes, and the grid follows the width it is given.
#pragma once

#include "framework/signal.h"

#include <QtWidgets/QWidget>

#include <memory>

class BusinessDashboardDesktopController;
class QVBoxLayout;
namespace fw {
class Region;
}

class BusinessDashboardDesktopView : public QWidget {
public:
    explicit BusinessDashboardDesktopView(std::shared_ptr<BusinessDashboardDesktopController> controller,
                                          QWidget* parent = nullptr);
    ~BusinessDashboardDesktopView() override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void rebuild(QVBoxLayout* into);
    QWidget* header(int width);
    QWidget* kpiBlock(int width);
    QWidget* analytics(int width);

    std::shared_ptr<BusinessDashboardDesktopController> m_controller;
    QVBoxLayout* m_layout = nullptr;
    fw::Region* m_region = nullptr;
    int m_builtWidth = -1;
};
