// What the kitchen's and the rider's order detail controllers share over the workflow base: the
// order handed in by the opener, its lines, one status step at a time, the calls to the
// customer and the restaurant, and the status label and colour.
//
// A step runs once: while one is asked or sent, another tap does nothing, so a "Start" followed
// by a quick "Reject" never sends both. isActionBusy (the buttons' loading state) is raised only
// while the change is sent, not while its question is open (nor while the delivered payment step
// of a delivery is open, which is a question too). The step is taken by the signed-in
// member: the back end logs them, and refuses an order that is not theirs.
#pragma once

#include "app/modules/order_workflow/order_workflow_base_controller.h"
#include "app/modules/staff_apps/shared/staff_order_ports.h"
#include "framework/rx.h"

#include <QtGui/QColor>

#include <any>
#include <functional>
#include <memory>

class StaffOrderDetailBase : public OrderWorkflowBaseController {
public:
    StaffOrderDetailBase(std::shared_ptr<OrderWorkflowScreenPort> screen, std::shared_ptr<StaffOrderQuestions> questions,
                         std::any arguments);

    fw::Rx<bool> isActionBusy{false};
    // Set once the route's arguments held an order.
    bool hasOrder() const { return m_hasOrder; }

    QStringList customerPhoneList() const;
    // Dials the number after taking out what a dialler does not take; the toasts of the two
    // screens when there is none or nothing can dial.
    void callCustomerWithPhone(const QString& number);
    void callRestaurant();
    QString getOrderStatusText() const;
    QColor getOrderStatusColor() const;
    static QString getProductImageUrl(const Product& line) { return line.firstImage(); }

protected:
    void onInit() override;
    // Opened without an order: the screen closes and says so.
    void onReady() override;
    StaffOrderQuestions& questions() { return *m_questions; }
    // Asks (when `ask` is set) and then moves the order to `target`; on success `beforeClose`
    // runs and the screen closes with {"statusChanged": true} (and the order when asked).
    QCoro::Task<void> runStep(QString target, std::function<QCoro::Task<bool>()> ask, bool withOrderInResult,
                              std::function<void()> beforeClose = {});
    // runStep after one question (its title, message and confirm text); while the order's state
    // does not allow the move (`allowed` false), only the `refusal` toast.
    QCoro::Task<void> confirmedStep(bool allowed, QString refusal, QString target, QString title, QString message,
                                    QString confirmText, bool withOrderInResult, std::function<void()> beforeClose = {});

private:
    class AskingScreen;
    StaffOrderDetailBase(std::shared_ptr<AskingScreen> asking, std::shared_ptr<StaffOrderQuestions> questions,
                         std::any arguments);

    std::shared_ptr<StaffOrderQuestions> m_questions;
    std::shared_ptr<OrderWorkflowScreenPort> m_screenPort;
    std::any m_arguments;
    bool m_hasOrder = false;
    bool m_stepTaken = false; // a step is asked or sent
};
