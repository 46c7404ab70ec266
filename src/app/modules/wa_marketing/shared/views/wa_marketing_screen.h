// The WhatsApp marketing screen: a header with the number's connection and Refresh, the tabs
// (a side navigation on a window at least 900 wide, a row of chips under the header otherwise)
// and the tab shown. Drawn again when the light or dark look changes. The desktop and the phone
// route show the same screen; it picks its layout from the window's width.
#pragma once

#include "framework/form_field.h"
#include "framework/page_fwd.h"
#include "framework/rx.h"

#include <QtWidgets/QWidget>

#include <functional>
#include <memory>

class WhatsAppMarketingController;

class WhatsAppMarketingScreen : public QWidget {
public:
    static constexpr int kWideFrom = 900;

    // `leave`: a back control where the route has no frame of its own to leave by (the phone
    // layout); none: no back control.
    explicit WhatsAppMarketingScreen(std::shared_ptr<WhatsAppMarketingController> controller, std::function<void()> leave = {},
                                     QWidget* parent = nullptr);
    ~WhatsAppMarketingScreen() override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    std::shared_ptr<WhatsAppMarketingController> m_controller;
    fw::Rx<bool> m_wide{false};
    fw::FormField m_contactSearch;
};
