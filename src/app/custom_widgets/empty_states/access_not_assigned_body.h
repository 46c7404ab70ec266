// The dashboard body for a user to whom no dashboard option is given: who to ask (the
// administrator's name and phone, followed live from an observable user record, "---" for a
// blank one) and a logout button. Every text can be selected and copied; it scrolls when the
// window is short.
#pragma once

#include "framework/rx.h"

#include <QtWidgets/QScrollArea>

#include <functional>
#include <memory>

struct User;
class QLabel;

class AccessNotAssignedBody : public QScrollArea {
public:
    static QString defaultMessage();

    AccessNotAssignedBody(std::shared_ptr<const fw::Rx<User>> admin, std::function<void()> onLogout,
                          const QString& message = defaultMessage(), QWidget* parent = nullptr);

    QLabel* adminLabel() const { return m_admin; }
    QLabel* contactLabel() const { return m_contact; }

private:
    void showAdmin(const User& user);
    void applyColours();

    std::shared_ptr<const fw::Rx<User>> m_user;
    std::function<void()> m_onLogout;
    QLabel* m_title = nullptr;
    QLabel* m_message = nullptr;
    QLabel* m_admin = nullptr;
    QLabel* m_contact = nullptr;
    QLabel* m_thanks = nullptr;
    std::vector<fw::Subscription> m_subscriptions;
};
