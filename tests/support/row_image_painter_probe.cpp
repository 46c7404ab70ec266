/*
 * Reads the number of pending loads from the painter's private state, changing nothing.
 */
#include "support/row_image_painter_probe.h"

#include "app/custom_widgets/images/row_image_painter.h"
#include "app/custom_widgets/images/row_image_painter_state.h"

int RowImagePainterProbe::loadsPending(const RowImagePainter& painter)
{
    return int(painter.d->pending.size());
}
