#pragma once

#include "app/shell/feature.h"

// The staff of a business and what each role may do: staff accounts and their credentials, the
// task and menu rights of each role, and the side-menu allocation.
Feature teamFeature();
