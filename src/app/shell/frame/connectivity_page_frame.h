// The frame every page of the window sits in for the connection's sake: the page (inside the
// system bar wrapper) fills the space above the desktop sync bar and the connection banner, and
// the no-internet cover lies over all of it while the connection is down. The root window
// installs it on its overlay host; a frame with more around the page (a side menu) puts its own
// shell into this one's slot.
#pragma once

#include "framework/overlay_host.h"

fw::PageFrame connectivityPageFrame();
