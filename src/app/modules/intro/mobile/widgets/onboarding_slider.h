// OnboardingSlider: the onboarding pages side by side, one in view. It advances by itself every
// three seconds, goes back to the first page after the last, and holds still while it is
// pressed; a row of dots under the pages shows the position, the current dot sliding between
// places. Time runs on fw::Clock, so tests drive it with the virtual clock.
#pragma once

#include "app/custom_widgets/controls/kit_motion.h"
#include "framework/clock.h"
#include "framework/subscription.h"

#include <QtWidgets/QWidget>

#include <chrono>
#include <vector>

class OnboardingSlider : public QWidget {
public:
    static constexpr std::chrono::seconds kAdvanceEvery{3};

    explicit OnboardingSlider(QWidget* parent = nullptr);
    ~OnboardingSlider() override;

    // Replaces the pages (the slider takes them) and shows the first one.
    void setPages(std::vector<QWidget*> pages);
    int count() const { return int(m_pages.size()); }
    int currentIndex() const { return m_current; }
    bool isHeld() const { return m_held; }
    // Shows the page at `index` (wrapped into range), sliding to it.
    void showPage(int index);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void layoutPages();
    void restartTimer();
    void hold(bool held);
    QRect pagesArea() const;
    int dotsHeight() const;

    std::vector<QWidget*> m_pages;
    int m_current = 0;
    bool m_held = false;
    KitMotion m_position;
    fw::Timer m_timer;
    fw::Subscription m_themeSub;
};
