// The desktop update: the update service behind the sign-in and splash gate, with its dialogs.
#pragma once

struct Feature;

Feature desktopUpdateFeature();
