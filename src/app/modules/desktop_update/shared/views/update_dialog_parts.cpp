/*
 * Gives the update dialogs their shared look: scaled lengths and three text styles, from the
 * 18-size title through the 14-size paragraph to the 12-size footnote.
 */
#include "app/modules/desktop_update/shared/views/update_dialog_parts.h"

#include "app/custom_widgets/dialogs/dialog_parts.h"
#include "app/theme/custom_font_style.h"

#include <cmath>

namespace update_dialog {

int length(qreal designLength)
{
    // Rounds to the nearest pixel instead of cutting off: a scaled 12.5 becomes 13, where a plain
    // cast would give 12.
    return int(std::lround(customSizeScaler(designLength)));
}

dialog_parts::TextBlock* title(const QString& text, QWidget* parent)
{
    return new dialog_parts::TextBlock(text, dialog_parts::dialogFont(18, 700), 0xFF000000, 0xFFFFFFFF, 1.3, 0, parent);
}

dialog_parts::TextBlock* paragraph(const QString& text, QWidget* parent)
{
    return new dialog_parts::TextBlock(text, dialog_parts::dialogFont(14, 400), 0xFF334155, 0xFFE2E8F0, 1.5, 0, parent);
}

dialog_parts::TextBlock* footnote(const QString& text, QWidget* parent)
{
    return new dialog_parts::TextBlock(text, dialog_parts::dialogFont(12, 400), 0xFF64748B, 0xFF94A3B8, 1.4, 0, parent);
}

} // namespace update_dialog
