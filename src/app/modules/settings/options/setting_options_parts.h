// The pieces every layout of the settings hub draws its sections with: the photo, the section
// label, the card of rows (action, information, unavailable, theme cards, profile card) and the
// whole-row tap target. The desktop and the phone draw the same rows; they differ only in what
// `SettingOptionsLook` says.
#pragma once

#include "app/custom_widgets/cards/card_parts.h"
#include "app/custom_widgets/cards/tap_row.h"

#include <QtWidgets/QWidget>

#include <functional>
#include <memory>

class SettingScreenOptionsController;
struct SettingsSection;

namespace setting_options {

struct SettingOptionsLook {
    bool themePills = true;      // "Active" / "Inactive" under each theme card (the desktop's)
    bool blockedSign = true;     // a blocked sign at the end of an unavailable row (the desktop's)
    bool centredProfile = false; // the phone's profile card: photo over the name, a full-width button
};

int px(qreal design);
kitcards::ModeColor primaryInk();
kitcards::CardText* text(const QString& value, qreal size, int weight, kitcards::ModeColor colour,
                         kitcards::CardText::Lines lines = kitcards::CardText::Lines::Wrap, const QString& name = {});

using TapRow = kitcards::TapRow;

// The signed-in person's photo in a circle, or a person glyph when there is none.
QWidget* photo(const QString& url, int size);
// A section's label, in capitals.
QWidget* sectionLabel(const QString& label);
// One section's card with its rows.
QWidget* sectionCard(const std::shared_ptr<SettingScreenOptionsController>& controller, const SettingsSection& section,
                     SettingOptionsLook look);

} // namespace setting_options
