// The base every screen's controller builds on: the ports it reaches.
#pragma once

#include "app/shell/feature.h"

Feature baseFeature();
