/*
 * Two style sheets for push buttons, each set whole on the button passed in, so either one
 * replaces a sheet the button already had.
 */
#include "app/custom_widgets/controls/outlined_tap_box.h"

#include "app/theme/app_colors.h"

#include <QtWidgets/QPushButton>

namespace kit {

void styleOutlinedTapBox(QPushButton* box)
{
    const AppColors& colors = AppColors::instance();
    // The colours are written in as text, so a button keeps them after a theme change until this
    // runs again.
    box->setStyleSheet(QStringLiteral("QPushButton { border: 1px solid %1; border-radius: 8px; background: %2; }")
                           .arg(colors.gray400.name(), colors.cardSurface.name()));
}

void styleBareRowButton(QPushButton* row)
{
    row->setFlat(true);
    row->setStyleSheet(QStringLiteral("QPushButton { border: none; background: transparent; text-align: left; }"));
}

} // namespace kit
