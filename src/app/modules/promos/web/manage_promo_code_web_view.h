// The desktop promo desk: the list panel (search, tabs, the table with its usage figures and
// pager) beside the form of a new or tapped promo; one panel at a time in a narrow window.
#pragma once

#include "framework/controller_view.h"

#include <QtWidgets/QWidget>

#include <memory>

class ManagePromoCodeWebController;

using ManagePromoCodeWebView = fw::ScreenView<ManagePromoCodeWebController>;
void buildScreen(ManagePromoCodeWebView& view);
