/*
 * Builds two kinds of menu: appBarMenu() makes one that lives as long as its button and is opened
 * again at each click, while openIconMenu() makes a new one for each opening. Both open through
 * popupInWindow() against the right edge and put off the picked entry's callback with a zero
 * timer.
 */
#include "app/custom_widgets/menus/app_bar_menu.h"
#include "app/custom_widgets/menus/popup_menu.h"

#include "app/custom_widgets/controls/themed_looks.h"
#include "app/theme/app_colors.h"
#include "app/theme/custom_font_style.h"
#include "app/theme/theme_tokens.h"

#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtGui/QAction>
#include <QtWidgets/QMenu>
#include <QtWidgets/QToolButton>

namespace kit {

QToolButton* appBarMenu(AppBarMenuOptions options, QWidget* parent)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(options.objectName);
    button->setText(QStringLiteral("⋮"));
    button->setToolTip(QStringLiteral("More"));
    button->setAccessibleName(QStringLiteral("More"));
    kitlooks::bareIconButton(button);
    QFont f = button->font();
    f.setPixelSize(int(customSizeScaler(theme::text(theme::TextRole::Chevron).px)));
    button->setFont(f);

    // A child of the button, so it is reused between clicks and deleted with the button.
    auto* menu = new QMenu(button);
    menu->setObjectName(options.objectName + QStringLiteral("Popup"));
    kitlooks::touchMenu(menu);
    menu->setMinimumWidth(int(customSizeScaler(options.minWidth)));
    menu->setMaximumWidth(int(customSizeScaler(options.maxWidth)));
    // The entries are taken by non-const reference so that each callback can be moved out; options
    // is this function's own copy.
    for (AppBarMenuEntry& entry : options.entries) {
        // A divider asked for before the first entry is dropped, so the menu never starts with a
        // line.
        if (entry.dividerBefore && !menu->isEmpty())
            menu->addSeparator();
        QAction* action = menu->addAction(entry.icon.isEmpty() ? entry.text : entry.icon + QStringLiteral("  ") + entry.text);
        action->setObjectName(entry.value);
        // The action runs once the menu is gone, so a screen it opens is not shown under the menu.
        QObject::connect(action, &QAction::triggered, button, [on = std::move(entry.onPick), button] {
            if (!on)
                return;
            // The button is the timer's context, so the callback is dropped if the button is
            // destroyed first. A copy of it is passed, which lets the same entry be picked again
            // later.
            QTimer::singleShot(0, button, on);
        });
    }
    QPointer<QMenu> held(menu);
    QObject::connect(button, &QToolButton::clicked, button, [button, held] {
        if (!held)
            return;
        // Under the button, its right edges lined up, as an app bar's menu opens.
        popupInWindow(held, button, button->rect(), {MenuEdge::Right, 0});
    });
    return button;
}

QMenu* openIconMenu(QWidget* anchor, const QString& objectName, std::vector<IconMenuEntry> entries)
{
    auto* menu = new QMenu(anchor);
    menu->setObjectName(objectName);
    // The menu deletes itself on closing, so callers must not keep the returned pointer beyond
    // that.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    kitlooks::touchMenu(menu);
    const int side = qRound(customSizeScaler(18));
    for (IconMenuEntry& entry : entries) {
        // The pixmap is drawn for the anchor's pixel ratio, which keeps the icon sharp on
        // high-density screens.
        QAction* action = menu->addAction(QIcon(materialicons::pixmap(entry.icon, side, AppColors::primary(), anchor->devicePixelRatioF())),
                                          entry.text);
        action->setObjectName(entry.value);
        action->setProperty("glyph", uint(entry.icon));
        // The connection and the timer both hang on the anchor and not on the menu, so the pick
        // still runs after the menu has deleted itself.
        QObject::connect(action, &QAction::triggered, anchor, [on = std::move(entry.onPick), anchor] {
            if (on)
                QTimer::singleShot(0, anchor, on);
        });
    }
    popupInWindow(menu, anchor, anchor->rect(), {MenuEdge::Right, 0});
    return menu;
}

} // namespace kit
