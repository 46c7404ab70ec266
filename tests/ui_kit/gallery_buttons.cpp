/*
 * Draws the button ready, loading and disabled in one row. The two flags are shared pointers
 * handed to the buttons, so nothing has to be kept on the box, and the final stretch holds the
 * buttons at the left.
 */
#include "app/custom_widgets/controls/custom_button_new.h"
#include "ui_kit/gallery/gallery.h"

#include <QtWidgets/QHBoxLayout>

KIT_GALLERY_SECTION(buttons, "Buttons")
{
    auto* box = new QWidget;
    auto* row = new QHBoxLayout(box);
    row->addWidget(new CustomButtonNew(QStringLiteral("Save order"), [] {}, {.expandWidth = false}, box));
    auto busy = std::make_shared<fw::Rx<bool>>(true);
    row->addWidget(new CustomButtonNew(QStringLiteral("Sending"), [] {}, {.isLoading = busy, .expandWidth = false}, box));
    auto off = std::make_shared<fw::Rx<bool>>(false);
    row->addWidget(new CustomButtonNew(QStringLiteral("Disabled"), [] {}, {.isEnabled = off, .expandWidth = false}, box));
    row->addStretch(1);
    return box;
}
