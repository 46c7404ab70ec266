// The desktop table screen: the tables by floor as cards or as the floor plan, with the search
// and the toolbar, beside the form that adds or edits a table.
#pragma once

#include "framework/controller_view.h"

#include <QtWidgets/QWidget>

#include <memory>

class ManageTablesWebController;

class ManageTablesWebView : public fw::ControllerView<ManageTablesWebController> {
public:
    explicit ManageTablesWebView(std::shared_ptr<ManageTablesWebController> controller, QWidget* parent = nullptr);
};
