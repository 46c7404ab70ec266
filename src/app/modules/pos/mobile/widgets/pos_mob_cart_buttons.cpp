/*
 * Builds the two cart buttons of the phone screens, whose icon, caption and unit badge are child
 * labels in a layout instead of the button's own text and icon. Shared helpers make these labels
 * and let taps pass through to the button. The base class takes its size from the layout, and
 * setCount() rewrites and resizes the badge.
 */
#include "app/modules/pos/mobile/widgets/pos_mob_cart_buttons.h"

#include "app/custom_widgets/controls/themed_looks.h"
#include "app/theme/app_colors.h"
#include "app/theme/material_icon.h"

#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QLabel>

#include <functional>

namespace {

// An empty count reads as 0, which is what both buttons show until a real count is set.
QString unitsText(const QString& units)
{
    return units.isEmpty() ? QStringLiteral("0") : units;
}

// A circle 20 across up to 99 units; past that a bar 20 high and 10 wide per character.
void sizeBadge(QLabel* badge, const QString& units)
{
    const QString shown = unitsText(units);
    badge->setText(shown);
    // "7" and "99" give 20 by 20; "120" has three characters and gives 30 by 20.
    badge->setFixedSize(shown.toLongLong() > 99 ? 10 * int(shown.size()) : 20, 20);
}

// The pixmap is drawn for the parent's pixel ratio, so parent must not be null.
QLabel* picture(MaterialIcon icon, int size, const QColor& colour, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setPixmap(materialicons::pixmap(icon, size, colour, parent->devicePixelRatioF()));
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    return label;
}

// The button's caption, bold in the given tint; taps go through to the button.
QLabel* rowCaption(const QString& name, const QString& text, std::function<QColor()> tint, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setObjectName(name + QStringLiteral("Text"));
    kitlooks::tintedText(label, std::move(tint), true);
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    return label;
}

// The unit count beside the caption; its look is the caller's.
QLabel* rowCountBadge(const QString& name, QWidget* parent)
{
    auto* badge = new QLabel(parent);
    badge->setObjectName(name + QStringLiteral("Badge"));
    badge->setTextFormat(Qt::PlainText);
    badge->setAlignment(Qt::AlignCenter);
    badge->setAttribute(Qt::WA_TransparentForMouseEvents);
    badge->setFixedSize(20, 20);
    return badge;
}

} // namespace

// QPushButton works out its hint from its own text and icon, which these buttons leave empty, so
// the layout is asked instead. For Proceed, a layout hint of 130 by 32 is raised to the minimum of
// 150 by 40.
QSize PosMobRowButton::sizeHint() const
{
    const QSize inside = layout() ? layout()->sizeHint() : QPushButton::sizeHint();
    return inside.expandedTo(minimumSize());
}

PosMobProceedButton::PosMobProceedButton(const QString& name, QWidget* parent) : PosMobRowButton(parent)
{
    setObjectName(name);
    setCursor(Qt::PointingHandCursor);
    setMinimumHeight(40);
    setMinimumWidth(150);
    // Maximum makes the size hint the upper limit for the width, so a wide row does not stretch
    // the button.
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    auto* inside = new QHBoxLayout(this);
    inside->setContentsMargins(15, 6, 15, 6);
    inside->setSpacing(5);
    auto* text = rowCaption(name, QStringLiteral("Proceed"), [] { return AppColors::whiteStatic(); }, this);
    m_badge = rowCountBadge(name, this);
    kitlooks::countBadge(m_badge);
    inside->addWidget(picture(MaterialIcon::shoppingCart, 20, Qt::white, this));
    inside->addWidget(text);
    inside->addWidget(m_badge);
    kitlooks::filledPill(this);
    // Gives the badge its text and size at once, so it reads 0 before a view sets the count.
    setCount(QString());
}

void PosMobProceedButton::setCount(const QString& units)
{
    sizeBadge(m_badge, units);
}

PosMobEmptyCartButton::PosMobEmptyCartButton(const QString& name, QWidget* parent) : PosMobRowButton(parent)
{
    setObjectName(name);
    setCursor(Qt::PointingHandCursor);
    setFlat(true);
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    auto* inside = new QHBoxLayout(this);
    inside->setContentsMargins(8, 4, 8, 4);
    inside->setSpacing(6);
    auto* text = rowCaption(name, QStringLiteral("Empty Cart"), [] { return AppColors::primary(); }, this);
    m_badge = rowCountBadge(name, this);
    kitlooks::brandCountPill(m_badge);
    inside->addWidget(picture(MaterialIcon::shoppingCart, 18, AppColors::primary(), this));
    inside->addWidget(text);
    inside->addWidget(m_badge);
    setCount(QString());
}

void PosMobEmptyCartButton::setCount(const QString& units)
{
    sizeBadge(m_badge, units);
}
