// The FAQ screen: an app bar, the search box and the questions as folding tiles, or the empty
// view when the search matches none.
#pragma once

#include "framework/controller_view.h"
#include "framework/page_fwd.h"

#include <QtWidgets/QWidget>

#include <memory>

class FaqsController;

class FaqsView final : public fw::ControllerView<FaqsController> {
public:
    explicit FaqsView(std::shared_ptr<FaqsController> controller, QWidget* parent = nullptr);
    static QWidget* page(const fw::RouteContext& ctx);
};
