// The picture above the account deletion texts: two small faces, a sad one in front of a
// smiling one, painted here in the theme's colours (80 by 80, scaled).
#pragma once

#include "framework/subscription.h"

#include <QtWidgets/QWidget>

class DeletionSmiliesPicture final : public QWidget {
public:
    explicit DeletionSmiliesPicture(QWidget* parent = nullptr);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    fw::Subscription m_themeSub;
};
