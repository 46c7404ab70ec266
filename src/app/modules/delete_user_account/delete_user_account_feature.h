// The signed-in user's request to delete the account.
#pragma once

#include "app/shell/feature.h"

Feature deleteUserAccountFeature();
