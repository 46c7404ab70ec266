// A signed-in person's way to their own pages, clicked on the window where they see it: the
// account menu in the page's header (the avatar, then one of its entries) and, on the large
// screen, a section of the settings page and one of its rows. `window` is the window the page is
// drawn in; `settleUntil` is the journey's own wait (it takes a predicate and answers whether it
// came to hold: `[this](auto done) { return settleUntil(done); }`). Each answers what went wrong,
// or an empty text once the last click was made; where that click leads is the caller's to wait
// for.
#pragma once

#include "support/clickable.h"

#include <QtCore/QPointer>
#include <QtGui/QWindow>
#include <QtTest/QTest>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QWidget>

#include <string>

namespace e2e {

// A click where a person clicks: on the window, reaching whatever is drawn there on top, once
// the widget has its room (scrolled to first, as a person scrolls to a row below the fold).
template <typename SettleUntil>
std::string clickOnWindow(QWidget* window, QWidget* widget, SettleUntil settleUntil)
{
    const QPointer<QWidget> w(widget);
    const std::string name = widget ? widget->objectName().toStdString() : std::string("nothing");
    if (!testsupport::becomesClickable(w, settleUntil))
        return name + " went or got no room to be clicked";
    for (QWidget* p = w->parentWidget(); p; p = p->parentWidget())
        if (auto* area = qobject_cast<QScrollArea*>(p))
            area->ensureWidgetVisible(w, 0, 0);
    QWindow* handle = window->windowHandle();
    if (!handle)
        return "the window is not shown";
    QTest::mouseClick(handle, Qt::LeftButton, Qt::NoModifier, w->mapTo(window, w->rect().center()));
    return {};
}

namespace account_menu_detail {

// The shown widget named `name` in `window` (the account menu floats in the window as well).
inline QWidget* shownIn(QWidget* window, const QString& name)
{
    for (QWidget* w : window->findChildren<QWidget*>(name))
        if (w->isVisible())
            return w;
    return nullptr;
}

// Waits for the widget `name` to show in `window` and clicks it there.
template <typename SettleUntil>
std::string clickWhenShown(QWidget* window, const QString& name, SettleUntil settleUntil, const char* missing)
{
    QWidget* w = nullptr;
    if (!settleUntil([&] { return (w = shownIn(window, name)) != nullptr; }))
        return missing + (": " + name.toStdString());
    return clickOnWindow(window, w, settleUntil);
}

} // namespace account_menu_detail

// The header's account menu opened on its avatar, and its entry `id` chosen; the menu closes.
template <typename SettleUntil>
std::string chooseInAccountMenu(QWidget* window, const QString& id, SettleUntil settleUntil)
{
    using namespace account_menu_detail;
    if (std::string failed =
            clickWhenShown(window, QStringLiteral("profileMenuTrigger"), settleUntil, "no account menu in the page's header");
        !failed.empty())
        return failed;
    if (std::string failed =
            clickWhenShown(window, QStringLiteral("profileMenuRow_") + id, settleUntil, "the account menu offers no such entry");
        !failed.empty())
        return failed;
    if (!settleUntil([&] { return shownIn(window, QStringLiteral("profileMenuCard")) == nullptr; }))
        return "the account menu stayed open after " + id.toStdString();
    return {};
}

// On the large screen's settings page: the section `section` opened from the page's list of
// sections, then its row `row` pressed.
template <typename SettleUntil>
std::string openSettingsRow(QWidget* window, const QString& section, const QString& row, SettleUntil settleUntil)
{
    using namespace account_menu_detail;
    if (std::string failed = clickWhenShown(window, QStringLiteral("settingsCategory_") + section, settleUntil,
                                            "the settings page lists no such section");
        !failed.empty())
        return failed;
    return clickWhenShown(window, row, settleUntil, "the settings section shows no such row");
}

// The large screen's way from the header to one of the person's settings: the account menu's
// Settings, then the section and its row on the settings page.
template <typename SettleUntil>
std::string openFromTheSettings(QWidget* window, const QString& section, const QString& row, SettleUntil settleUntil)
{
    if (std::string failed = chooseInAccountMenu(window, QStringLiteral("ID_CDSM_SETTINGS"), settleUntil); !failed.empty())
        return failed;
    return openSettingsRow(window, section, row, settleUntil);
}

} // namespace e2e
