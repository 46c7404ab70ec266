// Pieces both update dialogs draw alike.
#pragma once

#include <QtCore/QString>

class QWidget;
namespace dialog_parts {
class TextBlock;
}

namespace update_dialog {
// A design length through the size scaler, in whole pixels.
int length(qreal designLength);
dialog_parts::TextBlock* title(const QString& text, QWidget* parent);
dialog_parts::TextBlock* paragraph(const QString& text, QWidget* parent);
// The small print under a dialog (12 points).
dialog_parts::TextBlock* footnote(const QString& text, QWidget* parent);
} // namespace update_dialog
