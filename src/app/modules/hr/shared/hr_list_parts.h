// Pieces the HR lists draw their rows with: an object-name key from a record's id, a text cell
// that shows "—" when empty, and a state's pill.
#pragma once

#include "app/shell/theme/app_colors.h"
#include "app/shell/theme/theme_tokens.h"

#include <QtCore/QString>

class QLabel;
class QWidget;

namespace hr_list {

// The id reduced to [A-Za-z0-9_-], for the names of a row's parts.
QString rowKey(const QString& id);
QLabel* cell(const QString& text, QWidget* parent, theme::TextRole role = theme::TextRole::Body);
// "APPROVED" shows "Approved", in the tone's colour.
QLabel* statusPill(const QString& canonicalStatus, BadgeTone tone, QWidget* parent);

} // namespace hr_list
