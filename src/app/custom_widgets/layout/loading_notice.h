// A wait shown in the middle of its space: the kit's spinner, and under it a line saying what is
// being loaded when a screen has one ("Loading refund report…"). A screen whose wait is a spinner
// alone passes an empty text.
#pragma once

#include <QtCore/QString>

class QWidget;

namespace kit {

// The spinner (<objectName>Spinner) above the text (<objectName>Text, none when `text` is
// empty), both centred, with `margin` logical pixels above and below.
QWidget* loadingNotice(const QString& text, const QString& objectName, QWidget* parent, int margin = 0);

} // namespace kit
