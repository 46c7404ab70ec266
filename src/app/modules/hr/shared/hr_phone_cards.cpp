#include "app/modules/hr/shared/hr_phone_cards.h"

#include "app/custom_widgets/layout/listing_page.h"

#include <QtWidgets/QPushButton>

namespace hr_phone_cards {

QPushButton* accentCard(const QString& objectName, QWidget* parent)
{
    QPushButton* card = kit::listing_card::tappable(objectName, parent);
    card->setCheckable(true);
    card->setChecked(true);
    QObject::connect(card, &QPushButton::toggled, card, [card](bool on) {
        if (!on)
            card->setChecked(true);
    });
    return card;
}

} // namespace hr_phone_cards
