// The screen of unknown routes: a card with "404", a short explanation, a button back to the
// dashboard (the only route afterwards) and a link to customer support opened on top. It takes
// the root navigator.
#pragma once

#include "framework/subscription.h"
#include "app/core/constants/routes.h"

#include <QtWidgets/QWidget>

class QLabel;

class PageNotFoundWebView : public QWidget {
public:
    static inline const QString kDashboardRoute = Routes::BUSINESS_DASHBOARD_WEB;
    static inline const QString kSupportRoute = Routes::CUSTOMER_SUPPORT;

    explicit PageNotFoundWebView(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void applyColours();

    QWidget* m_card = nullptr;
    QLabel* m_body = nullptr;
    QLabel* m_contact = nullptr;
    fw::Subscription m_theme;
};
