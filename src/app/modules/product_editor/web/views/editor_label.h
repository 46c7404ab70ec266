// The editor's plain-text label: outside text never reads as markup, long text wraps.
#pragma once

class QLabel;
class QString;
class QWidget;

namespace product_editor_ui {

// `pointSize` 0 keeps the font's own size.
QLabel* plainLabel(const QString& text, QWidget* parent, int pointSize = 0, bool bold = false);

} // namespace product_editor_ui
