// The table's fields as both layouts' forms ask for them, in one section.
#pragma once

#include "app/custom_widgets/forms/kit_form.h"

class ManageTablesBaseController;

kit::FormSection tableFormSection(ManageTablesBaseController& c);
