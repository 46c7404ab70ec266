// Small pieces the order detail's blocks are made of, in the palette's light and dark values:
// cards, plain-text labels, label and value rows, chips and dividers.
#pragma once

#include "app/custom_widgets/cards/card_parts.h"

#include <QtCore/QString>
#include <QtGui/QColor>
#include <QtWidgets/QPushButton>

#include <memory>

class QWidget;

namespace detailparts {

inline const kitcards::ModeColor kStrong{QColor(0x1E, 0x29, 0x3B), QColor(0xF1, 0xF5, 0xF9)};
inline const kitcards::ModeColor kMuted{QColor(0x47, 0x55, 0x69), QColor(0xCB, 0xD5, 0xE1)};
inline const kitcards::ModeColor kBorder{QColor(0xCB, 0xD5, 0xE1), QColor(0x47, 0x55, 0x69)};
inline const kitcards::ModeColor kSurface{QColor(0xFF, 0xFF, 0xFF), QColor(0x1E, 0x29, 0x3B)};

// A bordered, rounded card in the surface colour.
kitcards::ThemedCard* card(QWidget* parent, const QString& objectName, qreal radius = 10);
kitcards::CardText* text(const QString& text, qreal size, int weight, QWidget* parent, kitcards::ModeColor colour = kStrong,
                         kitcards::CardText::Lines lines = kitcards::CardText::Lines::Wrap);
kitcards::CardText* fixedColourText(const QString& text, qreal size, int weight, const QColor& colour, QWidget* parent);
// Label at the left, value at the right; the emphasised value in the primary colour.
QWidget* valueRow(const QString& label, const QString& value, bool emphasize, QWidget* parent, const QString& objectName = {});
// A small rounded label tinted with `colour`.
QWidget* chip(const QString& text, const QColor& colour, QWidget* parent);
QWidget* lineCard(const QString& label, const QString& subLine, const QString& chipText, const QColor& chipColour,
                  const QString& amount, QWidget* parent);
QWidget* divider(QWidget* parent);
// A section title above its block.
QWidget* heading(const QString& text, QWidget* parent, const QString& objectName = {});
// What an order panel shows while no order is chosen in the list beside it.
QWidget* noOrderChosen(const QString& objectName, QWidget* parent);

// The "View Activity" link of an order's top card: a click shows or hides the controller's
// activity card while the controller lives. The link's look is the caller's.
template <class Controller>
QPushButton* activityLink(const std::shared_ptr<Controller>& controller, const QString& objectName, QWidget* parent)
{
    auto* link = new QPushButton(QStringLiteral("View Activity"), parent);
    link->setObjectName(objectName);
    link->setFlat(true);
    std::weak_ptr<Controller> weak = controller;
    QObject::connect(link, &QPushButton::clicked, link, [weak] {
        if (auto held = weak.lock())
            held->toggleActivityCard();
    });
    return link;
}

} // namespace detailparts
