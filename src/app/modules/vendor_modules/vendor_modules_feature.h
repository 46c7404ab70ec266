// The platform operator's catalogue tools: the bulk product upload and its business picker, and
// the product form's field settings, and the menu import from pasted JSON.
#pragma once

#include "app/shell/feature.h"

Feature vendorModulesFeature();
