// CommonSignupLayout: the page the mobile sign-up steps share. Top to bottom: a dark translucent
// banner across the full width with rounded lower corners, holding the app logo, the title
// (large, bold, white), the description (white, at most three lines) and, at the right, a side
// picture; a round back button over the banner's top left; below it the screen's own content,
// which scrolls on its own. The layout keeps no state: the back button follows the observable flag
// it is given (always shown without one) and runs the caller's back action.
//
// Object names: "signupHeader", "signupLogo", "signupTitle", "signupDescription",
// "signupSidePicture", "signupBackButton", "signupContentScroll".
#pragma once

#include "framework/rx.h"
#include "framework/signal.h"

#include <QtWidgets/QWidget>

#include <functional>

class QAbstractButton;
class QScrollArea;

class CommonSignupLayout final : public QWidget {
public:
    // `showBackButton` (may be null: always shown) must outlive the layout; the screens pass their
    // controller's flag and hold the controller.
    CommonSignupLayout(const QString& title, const QString& description, QWidget* content, std::function<void()> onBack,
                       const fw::Rx<bool>* showBackButton = nullptr, QWidget* parent = nullptr);

    QAbstractButton* backButton() const { return m_back; }
    QWidget* header() const { return m_header; }
    QScrollArea* contentScroll() const { return m_scroll; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void placeBackButton();

    QWidget* m_header = nullptr;
    QAbstractButton* m_back = nullptr;
    QScrollArea* m_scroll = nullptr;
    fw::SubscriptionBag m_bindings;
};
