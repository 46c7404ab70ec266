// The shell's own feature entry: the not-found page, the business-inactive block, and the ports
// the core and the shell reach through the registry, which the start's own steps provide
// (service_wiring.h); its services are wired by those steps, in their order, not by the entry.
#pragma once

#include "app/shell/feature.h"

// "/404", also the page of every path no entry matches.
AppPages::PageRow notFoundRow();

Feature shellFeature();
