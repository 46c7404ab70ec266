// What a page shows in its place when building it throws: the error's text as plain text, on the
// page background, so the rest of the window keeps working. Building the route table through
// installRoutesWithErrorViews puts every page factory (and the unknown-route page) behind this.
// Each failure writes "[MORVESSA_TRACE] build error view: <error>" and is reported to the
// unhandled-error handler as a toolkit error of the route ("build <path>").
#pragma once

#include "framework/subscription.h"

#include <QtWidgets/QWidget>

#include <functional>

namespace fw {
class RouteTable;
}

class BuildErrorView final : public QWidget {
public:
    explicit BuildErrorView(const QString& error, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void applyInk();
    fw::Subscription m_theme;
};

// Fills `table` with what `installRoutes` adds, each page factory guarded as above.
void installRoutesWithErrorViews(fw::RouteTable& table, const std::function<void(fw::RouteTable&)>& installRoutes);
