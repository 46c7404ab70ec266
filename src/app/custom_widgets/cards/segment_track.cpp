/*
 * Returns a themed card set up as a track, with the radius scaled here, so callers pass it
 * unscaled; a given parent owns the card.
 */
#include "app/custom_widgets/cards/segment_track.h"

#include "app/custom_widgets/cards/card_parts.h"
#include "app/custom_widgets/forms/kit_form.h"
#include "app/theme/custom_font_style.h"

namespace kit {

QWidget* segmentTrack(qreal radius, QWidget* parent)
{
    return new kitcards::ThemedCard({.borderWidth = 1,
                                     .border = formBorder(),
                                     .radius = customSizeScaler(radius),
                                     .fill = kitcards::ModeColor{QColor(0xF3F4F6), QColor(0x111827)}},
                                    parent);
}

} // namespace kit
