// The platform operator's catalogue tools: the bulk product upload and its business picker.
#pragma once

#include "app/shell/feature.h"

Feature vendorModulesFeature();
