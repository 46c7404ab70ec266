// The hint a search field shows while it is empty: the kit's search box paints it around its
// input, so it is read from the box, not from the input's own placeholder.
#pragma once

#include "app/custom_widgets/pickers/custom_search_field.h"
#include "framework/form_field.h"

#include <QtGui/QImage>
#include <QtWidgets/QLineEdit>

inline QString searchHintOf(const QLineEdit* input)
{
    const auto* box = input ? dynamic_cast<const kit::CustomSearchField*>(input->parentWidget()) : nullptr;
    return box ? box->hintText() : QStringLiteral("(not the kit's search field)");
}

// The fill the kit's search box draws in the look in force now, read from a new one.
inline QRgb searchFillNow()
{
    fw::FormField text; // a live text: a box whose text is gone draws nothing at all
    kit::CustomSearchField fresh(&text, {});
    fresh.resize(200, 40);
    const QImage drawn = fresh.grab().toImage();
    const qreal scale = drawn.devicePixelRatio();
    return drawn.pixelColor(QPoint(int(100 * scale), int(20 * scale))).rgb();
}
