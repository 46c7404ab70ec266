// The customer-reach screen: one page at a time as the controller's current page says (groups,
// group editor, campaign composition, the manual send wizard, campaign progress, the WhatsApp
// Business connection), drawn again when the page or the light or dark look changes. The desktop
// and the phone route show the same screen.
#pragma once

#include "framework/page_fwd.h"

#include <QtWidgets/QWidget>

#include <functional>
#include <memory>

class CustomerReachController;
class CustomerReachSchedulePicker;
class CustomerReachChatOpener;
class CustomerReachImagePicker;

class CustomerReachScreen : public QWidget {
public:
    // `leave`: the groups page's back control, where the route has no frame of its own to leave
    // by (the phone layout); none: the groups page shows none.
    explicit CustomerReachScreen(std::shared_ptr<CustomerReachController> controller, std::function<void()> leave = {},
                                 QWidget* parent = nullptr);
    ~CustomerReachScreen() override;

    // The real date and time pickers, and chats opened through the URL launcher.
    static std::shared_ptr<CustomerReachSchedulePicker> schedulePicker();
    static std::shared_ptr<CustomerReachChatOpener> chatOpener();
    static std::shared_ptr<CustomerReachImagePicker> imagePicker();

private:
    std::shared_ptr<CustomerReachController> m_controller;
};
