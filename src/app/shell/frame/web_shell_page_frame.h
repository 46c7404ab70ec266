// The program's page frame with its shells: the connection frame (connectivityPageFrame) around
// everything, and inside its page area, built once each and only when first needed, the business
// shell and the console shell. Each page goes where its route's shell kind
// (system_admin_web_shell.h, resolved when the page comes to the top) puts it: into the page
// slot of the business or the console shell, or alone into the connection frame's area. The
// shells stay while pages change inside them, so menus swap the page, not the sidebar.
#pragma once

#include "framework/overlay_host.h"

fw::PageFrame webShellPageFrame();
