// The head row of a popup: its titles (a column of labels) taking the width, and a flat "✕" at the
// top right for the caller to connect.
#pragma once

#include <QtCore/QString>

class QHBoxLayout;
class QLayout;
class QPushButton;
class QWidget;

namespace kit {

// Adds `titles` and then the close button, named `closeName` (a child of `parent`), to `row`.
QPushButton* titlesWithClose(QHBoxLayout* row, QLayout* titles, const QString& closeName, QWidget* parent);

} // namespace kit
