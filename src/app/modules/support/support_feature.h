// Help for anyone, signed in or not: the frequently asked questions.
#pragma once

#include "app/shell/feature.h"

Feature supportFeature();
