// CommonSignupLayout: the page the mobile sign-up steps share, on the shared
// MobileAccountPageLayout: the header with the app logo, the title (large, bold, white, at most two
// lines), the description (white, at most three lines) and the side picture; a round back button
// over the header's top left that follows the observable flag it is given (always shown without
// one) and runs the caller's back action; below it the screen's own content, padded, scrolling.
//
// Object names: "signupHeader", "signupLogo", "signupTitle", "signupDescription",
// "signupSidePicture", "signupBackButton", "signupContentScroll".
#pragma once

#include "app/custom_widgets/layout/mobile_account_page_layout.h"

#include <functional>
#include <memory>

class BaseController;

class CommonSignupLayout final : public MobileAccountPageLayout {
public:
    // `showBackButton` (may be null: always shown) must outlive the layout; the screens pass their
    // controller's flag and hold the controller.
    CommonSignupLayout(const QString& title, const QString& description, QWidget* content, std::function<void()> onBack,
                       const fw::Rx<bool>* showBackButton = nullptr, QWidget* parent = nullptr);

    // Fills `view`, edge to edge, with the page over `content`; back runs the sign-up's way back
    // for `held`, which the page keeps alive.
    static void fill(QWidget* view, const QString& title, const QString& description, QWidget* content,
                     std::shared_ptr<BaseController> held, const fw::Rx<bool>* showBackButton = nullptr);

    QScrollArea* contentScroll() const { return bodyArea(); }
};
