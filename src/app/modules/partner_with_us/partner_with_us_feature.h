// The partner request form: a restaurant owner asks to join the platform, without signing in.
#pragma once

#include "app/shell/feature.h"

Feature partnerWithUsFeature();
