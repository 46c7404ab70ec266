// The FAQ screen: an app bar, the search box and the questions as folding tiles, or the empty
// view when the search matches none.
#pragma once

#include "framework/controller_view.h"
#include "framework/page_fwd.h"

#include <QtWidgets/QWidget>

#include <memory>

class FaqsController;

using FaqsView = fw::ScreenView<FaqsController>;
void buildScreen(FaqsView& view);
