// A titled card for one section of a form: the section's icon in the primary colour and its title
// on a header row, then the section's body at the given inset, in a rounded, bordered card that
// casts a light shadow (drawn within the card's own rectangle: shadowRoom() keeps it clear).
#pragma once

#include "app/custom_widgets/cards/card_parts.h"

#include <QtCore/QMargins>

namespace kitcards {

class SectionCard : public ThemedCard {
public:
    // The card takes `body` over as its child; `bodyInset` is a design length.
    SectionCard(const QString& title, MaterialIcon icon, QWidget* body, qreal bodyInset = 12, QWidget* parent = nullptr);

    QString title() const;
    MaterialIcon icon() const;
    QWidget* body() const { return m_body; }
    // The room around the drawn card that its shadow takes, in pixels.
    static QMargins shadowRoom();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    CardText* m_title;
    GlyphIcon* m_icon;
    QWidget* m_body;
};

// The looks that go with a section card: a bordered box inside it (an empty table's place), the
// muted ink of that box's picture, the hairline between a card's neighbours, and the ink of a
// page header's plain icon buttons (close, back).
CardFrameLook sectionInnerBoxLook();
ModeColor sectionMutedInk();
ModeColor sectionRuleInk();
ModeColor headerIconInk();

} // namespace kitcards
