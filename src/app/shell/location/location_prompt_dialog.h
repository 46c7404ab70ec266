// The location service's prompts as modal dialogs over the root navigator: a title, the message
// and one button per choice; the answer is the text of the button pressed.
#pragma once

#include "app/core/services/location_service.h"

class NavigatorLocationPrompts final : public LocationPrompts {
public:
    QCoro::Task<QString> show(QWidget* context, LocationPromptTexts texts) override;
};
