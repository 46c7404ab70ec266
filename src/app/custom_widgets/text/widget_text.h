// A user's text (a category, a product, a person's name) given to a Qt widget that reads a '&'
// as the mark of a keyboard shortcut (a tab bar, a push button, a group box) would lose that
// '&' and underline the next letter: "Karahi & BBQ" would show as "Karahi _BBQ". The kit passes
// such text through here so the widget shows it as it was written.
#pragma once

#include <QtCore/QString>

namespace kit {

QString asWrittenInWidget(const QString& text);

} // namespace kit
