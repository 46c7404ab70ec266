// The program's ControllerDialogs, over the kit's PopDialog on the root navigator.
#pragma once

#include <memory>

class ControllerDialogs;

namespace fw {
class Registry;
}

// A new one, for a binding (or a screen test) that hands a controller its dialogs directly.
std::shared_ptr<ControllerDialogs> popDialogControllerDialogs();

// Registers them for the program's lifetime unless dialogs are registered already (a test's).
void provideControllerDialogs(fw::Registry& registry);
