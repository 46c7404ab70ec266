// The desktop sign-up success page. Narrow windows (below 600) show only "Mobile view coming
// soon" and medium ones (600 to below 1000) only "Tablet view coming soon"; from 1000 the page
// is the sign-in frame with a full-height panel at its right edge (rounded on its left side, a
// soft shadow) holding, centred and scrolling when too tall, the welcome picture, "Registration
// Successful", its description and "Continue", which moves the user to their first screen.
#pragma once

#include "app/custom_widgets/layout/auth_screen_theme.h"
#include "framework/page_fwd.h"
#include "framework/subscription.h"
#include "framework/controller_view.h"

#include <QtWidgets/QWidget>

#include <memory>

class QLabel;
class SignupSuccessWebController;

class SignupSuccessWebView final : public fw::ControllerView<SignupSuccessWebController> {
public:
    explicit SignupSuccessWebView(std::shared_ptr<SignupSuccessWebController> controller, QWidget* parent = nullptr);
    static QWidget* page(const fw::RouteContext& ctx);

private:
    QWidget* comingSoon(const QString& text);
    QWidget* successWeb();
};

// The wide page's panel, painted in the palette of the dark-mode setting in force.
class SignupSuccessWebPanel final : public fw::ControllerView<SignupSuccessWebController> {
public:
    explicit SignupSuccessWebPanel(std::shared_ptr<SignupSuccessWebController> controller, QWidget* parent = nullptr);
    const AuthScreenTheme& theme() const { return m_theme; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void applyTheme();

    AuthScreenTheme m_theme;
    QLabel* m_heading = nullptr;
    QLabel* m_description = nullptr;
    fw::Subscription m_darkMode;
};
