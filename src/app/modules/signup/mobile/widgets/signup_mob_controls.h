// The controls of the mobile sign-up screens:
//   - SignupOptionCard: a card row with a 36-point picture and a semi-bold label; the card
//     lightens and takes a primary border under the pointer; a click (or Space/Enter with the
//     focus) runs its action;
//   - SignupResendPill: the "RESEND" pill of the code step, drawn in the primary colour while
//     highlighted and dimmed otherwise; a click runs its action either way (the action decides);
//   - signupSystemBack: what the device's back action (Escape here) does on a sign-up screen, and
//     signupStepPage: a step's page with it.
#pragma once

#include "app/modules/signup/mobile/widgets/signup_mob_art.h"
#include "app/modules/signup/shared/widgets/signup_option_tile.h"
#include "framework/page_fwd.h"
#include "framework/route_context.h"
#include "framework/subscription.h"

#include <QtWidgets/QWidget>

#include <functional>
#include <memory>

class BaseController;
class CustomText;

class SignupOptionCard final : public SignupOptionTile {
public:
    SignupOptionCard(SignupArt icon, const QString& label, std::function<void()> onTap, QWidget* parent = nullptr);
    QString label() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    CustomText* m_label = nullptr;
};

class SignupResendPill final : public QWidget {
public:
    SignupResendPill(const QString& text, std::function<void()> onTap, QWidget* parent = nullptr);
    void setHighlighted(bool highlighted);
    bool isHighlighted() const { return m_highlighted; }
    const QString& text() const { return m_text; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QString m_text;
    std::function<void()> m_onTap;
    bool m_highlighted = false;
};

// Runs the controller's back action (handleBackClicked) to its end with the controller held.
void signupRunBack(std::shared_ptr<BaseController> controller);

enum class SignupSystemBack {
    thenPop,   // the back action, then the navigator may close the route as well
    refusePop, // the back action only; the navigator's own close is refused
};

// Gives the route of `ctx` a back guard that runs the controller's back action as `mode` says.
// Set once the route is on the stack (after the page is built), for the life of the route.
void installSignupSystemBack(const fw::RouteContext& ctx, QWidget* page, std::shared_ptr<BaseController> controller,
                             SignupSystemBack mode);

// The route's page: a `View` of the route's own `Controller` (from its binding), its back guard
// as `mode` says.
template <typename View, typename Controller>
QWidget* signupStepPage(const fw::RouteContext& ctx, SignupSystemBack mode)
{
    auto controller = ctx.find<Controller>();
    auto* view = new View(controller);
    installSignupSystemBack(ctx, view, controller, mode);
    return view;
}
