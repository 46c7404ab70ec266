/*
 * Builds two pieces of the HR phone screens: a card that stays checked however often it is tapped,
 * and a row of equally wide footer buttons.
 */
#include "app/modules/hr/shared/hr_phone_cards.h"

#include "app/custom_widgets/controls/custom_button_new.h"
#include "app/custom_widgets/layout/listing_page.h"

#include <QtWidgets/QBoxLayout>

#include <QtWidgets/QPushButton>

namespace hr_phone_cards {

QPushButton* accentCard(const QString& objectName, QWidget* parent)
{
    QPushButton* card = kit::listing_card::tappable(objectName, parent);
    card->setCheckable(true);
    card->setChecked(true);
    // A tap on a checkable button flips it to unchecked, so the handler checks it again at once.
    // That emits toggled a second time with `on` true, which the test ignores, so it does not
    // loop.
    QObject::connect(card, &QPushButton::toggled, card, [card](bool on) {
        if (!on)
            card->setChecked(true);
    });
    return card;
}

QWidget* footerRow(const std::vector<FooterButton>& buttons, QWidget* parent)
{
    auto* row = new QWidget(parent);
    auto* h = new QHBoxLayout(row);
    h->setContentsMargins(15, theme::space::s, 15, theme::space::m);
    h->setSpacing(theme::space::m);
    for (const FooterButton& b : buttons) {
        CustomButtonOptions o;
        o.isEnabled = b.enabled;
        o.buttonHeight = 50;
        auto* button = new CustomButtonNew(b.text, b.onTap, o, row);
        button->setObjectName(b.objectName);
        // The same stretch for each button splits the width evenly.
        h->addWidget(button, 1);
    }
    return row;
}

} // namespace hr_phone_cards
