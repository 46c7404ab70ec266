// The desktop update: the update service behind the sign-in and splash gate, with its dialogs.
#pragma once

#include "app/shell/feature.h"

Feature desktopUpdateFeature();
