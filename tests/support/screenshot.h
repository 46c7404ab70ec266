// Saves what a widget shows to a PNG under the build folder (build/screenshots/), so a view
// tested offscreen can also be looked at.
#pragma once

#include <QtCore/QString>

class QWidget;

namespace testsupport {
// Returns the file's absolute path, or an empty text when it could not be written.
QString saveScreenshot(QWidget* widget, const QString& name);
} // namespace testsupport
