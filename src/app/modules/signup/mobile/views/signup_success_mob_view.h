// The mobile sign-up success page: the warm background, the logo at the top left, a food picture
// at the bottom left (45 % of the width), and a card at the top left (90 % of the width, 65 % of
// the height, rounded on its right, softly shadowed) holding, centred and scrolling when too
// tall, the social picture, "Registration Successful", its description and "Continue", which
// moves the person to the first screen of their session.
#pragma once

#include "framework/controller_view.h"
#include "framework/page_fwd.h"

#include <QtWidgets/QWidget>

#include <memory>

class SignupSuccessMobController;

class SignupSuccessMobView final : public fw::ControllerView<SignupSuccessMobController> {
public:
    explicit SignupSuccessMobView(std::shared_ptr<SignupSuccessMobController> controller, QWidget* parent = nullptr);
    // The page of the route "/app/signup/success".
    static QWidget* page(const fw::RouteContext& ctx);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void place();

    QWidget* m_background = nullptr;
    QWidget* m_logo = nullptr;
    QWidget* m_food = nullptr;
    QWidget* m_card = nullptr;
};
