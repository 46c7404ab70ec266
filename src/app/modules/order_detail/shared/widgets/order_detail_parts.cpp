/*
 * Builds the small widgets that the order detail's blocks are put together from, all given a
 * parent and returned to the caller for placing. The larger pieces are composed of the smaller
 * ones: a line card is a card holding texts and a chip. Most take light and dark colour pairs,
 * while the emphasised value, chip and divider use a single colour settled when they are made.
 */
#include "app/modules/order_detail/shared/widgets/order_detail_parts.h"

#include "app/custom_widgets/empty_states/no_record_body.h"
#include "app/theme/app_colors.h"

#include <QtWidgets/QFrame>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QVBoxLayout>

namespace detailparts {

kitcards::ThemedCard* card(QWidget* parent, const QString& objectName, qreal radius)
{
    kitcards::CardFrameLook look;
    look.borderWidth = 1;
    look.border = kBorder;
    look.radius = radius;
    look.fill = kSurface;
    auto* c = new kitcards::ThemedCard(look, parent);
    c->setObjectName(objectName);
    return c;
}

kitcards::CardText* text(const QString& value, qreal size, int weight, QWidget* parent, kitcards::ModeColor colour,
                         kitcards::CardText::Lines lines)
{
    return new kitcards::CardText(value, size, weight, colour, lines, parent);
}

// The same colour is given for light and dark mode, so the text looks alike in both; use text()
// where the colour should differ by mode.
kitcards::CardText* fixedColourText(const QString& value, qreal size, int weight, const QColor& colour, QWidget* parent)
{
    return new kitcards::CardText(value, size, weight, {colour, colour}, kitcards::CardText::Lines::Wrap, parent);
}

// The columns share the width 2 to 3, so 250 free pixels give the label about 100 and the value
// about 150.
QWidget* valueRow(const QString& label, const QString& value, bool emphasize, QWidget* parent, const QString& objectName)
{
    auto* row = new QWidget(parent);
    row->setObjectName(objectName);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 4);
    auto* left = text(label, 13, QFont::Normal, row, kMuted);
    // The parts are named after the row, "summaryTax" giving "summaryTaxLabel" and
    // "summaryTaxValue". An unnamed row leaves them unnamed too, instead of many widgets all
    // called just "Label".
    left->setObjectName(objectName.isEmpty() ? QString() : objectName + QStringLiteral("Label"));
    auto* right =
        emphasize ? fixedColourText(value, 14, QFont::DemiBold, AppColors::primary(), row) : text(value, 13, QFont::Medium, row);
    right->setObjectName(objectName.isEmpty() ? QString() : objectName + QStringLiteral("Value"));
    right->setAlignment(Qt::AlignRight | Qt::AlignTop);
    layout->addWidget(left, 2, Qt::AlignTop);
    layout->addWidget(right, 3, Qt::AlignTop);
    return row;
}

QWidget* chip(const QString& value, const QColor& colour, QWidget* parent)
{
    auto* label = fixedColourText(value, 11, QFont::DemiBold, colour, parent);
    label->setContentsMargins(8, 2, 8, 2);
    label->setAutoFillBackground(false);
    // The background is the text's own colour at 12% opacity. HexArgb keeps that alpha; without it
    // text and background would be the same colour.
    label->setStyleSheet(
        QStringLiteral("background: %1; border-radius: 6px;").arg(colourAtOpacity(colour, 0.12).name(QColor::HexArgb)));
    return label;
}

QWidget* lineCard(const QString& label, const QString& subLine, const QString& chipText, const QColor& chipColour,
                  const QString& amount, QWidget* parent)
{
    auto* c = card(parent, QStringLiteral("orderDetailLineCard"), 8);
    auto* layout = new QHBoxLayout(c);
    layout->setContentsMargins(12, 12, 12, 12);
    auto* left = new QVBoxLayout;
    left->setSpacing(2);
    auto* title = text(label, 14, QFont::DemiBold, c);
    // Caps a long title at two lines plus two pixels of slack: with a line spacing of 17 the limit
    // is 36. Text beyond that is cut off by the widget's height.
    title->setMaximumHeight(title->fontMetrics().lineSpacing() * 2 + 2);
    left->addWidget(title);
    left->addWidget(text(subLine, 12, QFont::Normal, c, kMuted));
    layout->addLayout(left, 1);
    auto* right = new QVBoxLayout;
    right->setSpacing(4);
    // An empty chip text adds no chip, so the amount moves up to the top of the column.
    if (!chipText.isEmpty())
        right->addWidget(chip(chipText, chipColour, c), 0, Qt::AlignRight);
    auto* money = text(amount, 14, QFont::DemiBold, c);
    money->setAlignment(Qt::AlignRight);
    right->addWidget(money, 0, Qt::AlignRight);
    layout->addLayout(right);
    return c;
}

// The border colour is read once here, so a divider already on screen keeps it if the mode
// changes; it has to be rebuilt to follow.
QWidget* divider(QWidget* parent)
{
    auto* line = new QFrame(parent);
    line->setFixedHeight(1);
    line->setStyleSheet(QStringLiteral("background: %1; border: none;").arg(kBorder.now().name()));
    return line;
}

QWidget* heading(const QString& value, QWidget* parent, const QString& objectName)
{
    auto* label = text(value, 14, QFont::DemiBold, parent);
    label->setObjectName(objectName);
    return label;
}

QWidget* noOrderChosen(const QString& objectName, QWidget* parent)
{
    auto* empty = new CustomNoRecord(QStringLiteral("Order Details"),
                                     QStringLiteral("Please click on any order item to view its detail"), parent);
    empty->setObjectName(objectName);
    return empty;
}

} // namespace detailparts
