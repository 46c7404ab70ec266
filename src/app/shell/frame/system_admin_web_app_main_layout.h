// SystemAdminWebAppMainLayout: the shell of the platform team's console pages on large screens
// (WebShellLayoutBase): the signed-in header in the top band, its menu button toggling the console
// sidebar; the console sidebar column fed from the console sidebar controller, with the signed-in
// user's role (or "Platform Admin" when it is empty) under the user's name. Without the
// large-screen flag it is the page alone.
//
// The console menus are prepared again after each page change inside the shell
// (prepareMenusAfterFrame, run by the page frame), after the current event has been handled.
#pragma once

#include "app/shell/frame/web_app_main_layout.h"

class SystemAdminWebAppMainLayout final : public WebShellLayoutBase {
public:
    explicit SystemAdminWebAppMainLayout(QWidget* page = nullptr, QWidget* parent = nullptr);
    // `topBarMenu` feeds the header's quick options (none: no quick options).
    explicit SystemAdminWebAppMainLayout(std::shared_ptr<TopBarMenuController> topBarMenu, QWidget* page = nullptr,
                                         QWidget* parent = nullptr);

    // The console column's subtitle for the signed-in user.
    static QString consoleUserSubtitle();
    // Schedules the console menus' preparation after the current event; the sidebar column is
    // rebuilt first when the signed-in user's subtitle changed since it was built.
    void prepareMenusAfterFrame();
    const QString& columnSubtitle() const { return m_subtitle; }

private:
    QWidget* buildColumn();

    QString m_subtitle;
};
