// The frame of the mobile sign-in screen, back to front: a dark diagonal backdrop with three soft
// pulsing glows, then a column of the top bar (the back button while the flag holds, else an
// empty space 44 high), the brand header (logo, "Welcome back", the invitation) and the frosted
// sheet at the bottom holding the content, at least 58 % of the screen tall, its content
// scrolling. Each part enters once, timed on fw::Clock.
#pragma once

#include "app/modules/login/mobile/widgets/mobile_login_animate_x.h"
#include "framework/rx.h"
#include "framework/subscription.h"

#include <QtWidgets/QWidget>

#include <functional>

class MobileLoginGlassIconButton;
class QScrollArea;

namespace backdrop {
class FrostedBackdrop;
}

// The bar above the header: reacts to the back-button flag. The button slides in from the left
// by 15 % of its width while fading in over 350 ms, each time the flag turns on.
class MobileLoginTopBar final : public QWidget {
public:
    static constexpr qreal kHeight = 44;

    MobileLoginTopBar(const fw::Rx<bool>& showBackButton, std::function<void()> onBack, QWidget* parent = nullptr);
    // The back button's entrance box while the flag holds, else null.
    MobileLoginEntranceBox* backButton() const { return m_back; }

private:
    void apply(bool show);

    std::function<void()> m_onBack;
    MobileLoginEntranceBox* m_back = nullptr;
    fw::Subscription m_flag;
};

// The dashboard logo, drawn at a scale the entrance moves from 88 % to full size.
class MobileLoginBrandLogo final : public QWidget {
public:
    explicit MobileLoginBrandLogo(qreal height, QWidget* parent = nullptr);
    void setScale(qreal scale);
    qreal scale() const { return m_scale; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap m_picture;
    qreal m_height;
    qreal m_scale = 1;
};

// The sheet: rounded top corners, square bottom ones, a nearly opaque surface over the backdrop,
// a thin light line along its top; its content scrolls and keeps clear of the bottom edge.
class MobileLoginSheetCard final : public QWidget {
public:
    explicit MobileLoginSheetCard(QWidget* content, QWidget* parent = nullptr);
    QScrollArea* scrollArea() const { return m_scroll; }
    // The blur of the backdrop seen through the nearly opaque surface.
    static constexpr qreal kBackdropSigma = 20;
    const backdrop::FrostedBackdrop* frost() const { return m_frost; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QScrollArea* m_scroll = nullptr;
    backdrop::FrostedBackdrop* m_frost = nullptr;
};

class MobileLoginPremiumShell final : public QWidget {
public:
    static constexpr qreal kSheetMinimumShare = 0.58;

    MobileLoginPremiumShell(const fw::Rx<bool>& showBackButton, std::function<void()> onBack, QWidget* sheetContent,
                            QWidget* parent = nullptr);

    MobileLoginTopBar* topBar() const { return m_topBar; }
    MobileLoginSheetCard* sheet() const { return m_sheet; }
    MobileLoginEntranceBox* sheetEntrance() const { return m_sheetBox; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* buildBrandHeader();

    MobileLoginTopBar* m_topBar = nullptr;
    MobileLoginSheetCard* m_sheet = nullptr;
    MobileLoginEntranceBox* m_sheetBox = nullptr;
    QWidget* m_sideGlowHolder = nullptr;
};
