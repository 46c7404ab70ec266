/*
 * Builds tool buttons in layers: iconToolButton sets the common parts, the badge and card variants
 * style its result, and the menu button adds a popup to a card button. Icons and badge colours are
 * taken once, when the button is made.
 */
#include "app/custom_widgets/controls/icon_tool_button.h"

#include "app/custom_widgets/menus/popup_menu.h"
#include "app/theme/app_colors.h"
#include "app/theme/custom_font_style.h"

#include <QtGui/QIcon>
#include <QtWidgets/QMenu>
#include <QtWidgets/QToolButton>

namespace kit {

// The tip becomes only the accessible name; withToolTip turns it into a visible tooltip. The tap
// must not be empty, as it is connected without a test.
QToolButton* iconToolButton(MaterialIcon icon, int size, const QColor& colour, const QString& name, const QString& tip,
                            std::function<void()> onTap, QWidget* parent)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setAccessibleName(tip);
    button->setCursor(Qt::PointingHandCursor);
    button->setIcon(QIcon(materialicons::pixmap(icon, size, colour, 2.0)));
    button->setIconSize(QSize(size, size));
    QObject::connect(button, &QToolButton::clicked, button, std::move(onTap));
    return button;
}

QToolButton* withToolTip(QToolButton* button)
{
    button->setToolTip(button->accessibleName());
    return button;
}

QToolButton* roundIconBadge(MaterialIcon icon, int side, const QString& name, const QString& tip, std::function<void()> onTap,
                            QWidget* parent)
{
    // A side of 40 gives a 22 px icon and, below, a radius of 20, which makes a circle.
    QToolButton* button = iconToolButton(icon, qRound(side * 0.55), AppColors::whiteStatic(), name, tip, std::move(onTap), parent);
    button->setFixedSize(side, side);
    button->setStyleSheet(QStringLiteral("QToolButton{background:%1;border:none;border-radius:%2px;}")
                              .arg(AppColors::primary().name())
                              .arg(side / 2));
    return button;
}

QToolButton* cardIconButton(MaterialIcon icon, const QColor& ink, const QString& tip, const QString& name, QWidget* parent)
{
    // The empty lambda gives the click something callable; callers connect their own action
    // afterwards.
    QToolButton* button = iconToolButton(icon, qRound(customSizeScaler(18)), ink, name, tip, [] {}, parent);
    button->setAutoRaise(true);
    return button;
}

QToolButton* cardMenuButton(const QColor& ink, const QString& tip, const QString& name, std::vector<CardMenuEntry> entries,
                            QWidget* parent)
{
    QToolButton* button = cardIconButton(MaterialIcon::moreVert, ink, tip, name, parent);
    // The button owns the menu, so both are deleted together.
    auto* menu = new QMenu(button);
    menu->setObjectName(name + QStringLiteral("Menu"));
    for (CardMenuEntry& entry : entries) {
        QAction* action = menu->addAction(entry.text);
        action->setObjectName(entry.name);
        // The entries were passed by value, so their callbacks can be moved out. An entry without
        // one still shows but does nothing.
        QObject::connect(action, &QAction::triggered, button, [run = std::move(entry.onChosen)] {
            if (run)
                run();
        });
    }
    QObject::connect(button, &QToolButton::clicked, button,
                     [button, menu] { popupInWindow(menu, button, button->rect(), {MenuEdge::Right, 4}); });
    return button;
}

} // namespace kit
