// The desktop expense desk: the list panel (period, status tabs, the period's total, the table
// and its pager) beside the form of a new or tapped expense; one panel at a time in a narrow
// window.
#pragma once

#include "framework/controller_view.h"

#include <QtWidgets/QWidget>

#include <memory>

class ManageExpenseController;

using ManageExpenseWebView = fw::ScreenView<ManageExpenseController>;
void buildScreen(ManageExpenseWebView& view);
