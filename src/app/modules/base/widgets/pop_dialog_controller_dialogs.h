// The program's ControllerDialogs, over the kit's PopDialog on the root navigator.
#pragma once

namespace fw {
class Registry;
}

// Registers them for the program's lifetime unless dialogs are registered already (a test's).
void provideControllerDialogs(fw::Registry& registry);
