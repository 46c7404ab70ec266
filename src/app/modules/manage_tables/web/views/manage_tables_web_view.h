// The desktop table screen: the tables by floor as cards or as the floor plan, with the search
// and the toolbar, beside the form that adds or edits a table.
#pragma once

#include "framework/controller_view.h"

#include <QtWidgets/QWidget>

#include <memory>

class ManageTablesWebController;

using ManageTablesWebView = fw::ScreenView<ManageTablesWebController>;
void buildScreen(ManageTablesWebView& view);
