// The customer support page: how to reach the support team (the ways this installation names),
// in a contact card and a row of social pages, under a short introduction.
#pragma once

#include "framework/controller_view.h"
#include "framework/page_fwd.h"

#include <QtWidgets/QWidget>

#include <memory>

class CustomerSupportController;

using CustomerSupportView = fw::ScreenView<CustomerSupportController>;
void buildScreen(CustomerSupportView& view);
