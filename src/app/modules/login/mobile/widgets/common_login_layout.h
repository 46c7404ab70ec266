// The page layout of the mobile account screens around sign-in (adding and verifying a phone
// number), on the shared MobileAccountPageLayout: a header 380 high holding the dashboard logo,
// the title above the subtitle (up to three lines, never cut off: it wraps and is never elided)
// and the side picture; a round back button over the header's top left; the body, scrolling.
#pragma once

#include "app/custom_widgets/layout/mobile_account_page_layout.h"

#include <functional>

class QLabel;

class CommonLoginLayout final : public MobileAccountPageLayout {
public:
    static constexpr qreal kHeaderHeight = 380;

    CommonLoginLayout(const QString& title, const QString& subtitle, QWidget* body, std::function<void()> onBack,
                      QWidget* parent = nullptr);

    QLabel* titleLabel() const;
    QLabel* subtitleLabel() const;
};
