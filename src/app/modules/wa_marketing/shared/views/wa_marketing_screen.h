// The WhatsApp marketing screen: the business's message templates, a form for a new draft, and
// a Submit on each draft or rejected template that sends it to Meta for review. Drawn again when
// the light or dark look changes. The desktop and the phone route show the same screen.
#pragma once

#include <QtWidgets/QWidget>

#include <functional>
#include <memory>

class WhatsAppMarketingController;

namespace fw {
class RouteContext;
}

class WhatsAppMarketingScreen : public QWidget {
public:
    // `leave`: a back control where the route has no frame of its own to leave by (the phone
    // layout); none: no back control.
    explicit WhatsAppMarketingScreen(std::shared_ptr<WhatsAppMarketingController> controller, std::function<void()> leave = {},
                                     QWidget* parent = nullptr);
    ~WhatsAppMarketingScreen() override;

private:
    std::shared_ptr<WhatsAppMarketingController> m_controller;
};

class WhatsAppMarketingWebView : public QWidget {
public:
    static QWidget* page(const fw::RouteContext& ctx);
};

class WhatsAppMarketingMobView : public QWidget {
public:
    static QWidget* page(const fw::RouteContext& ctx);
};
