// The font faces bundled in the program's resources.
#pragma once

#include <QtCore/QString>

// Registers one face bundled under ":/assets/fonts/", as QFontDatabase::addApplicationFont does;
// the id it returns, or -1. Each registration empties Qt's whole font cache, so the faces the first
// pages draw are all registered with the theme (loadCustomFont), before their first text.
int addBundledFontFace(const QString& resourcePath);

// Starts registering the faces of the theme on another thread, so the start's other steps run
// meanwhile; loadCustomFont then waits for it. Called once, after the application object exists.
void registerBundledFontsAhead();
