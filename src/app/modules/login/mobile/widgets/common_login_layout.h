// The page layout of the mobile account screens around sign-in (adding and verifying a phone
// number): a dark header block 380 high across the full width with rounded bottom corners,
// holding the dashboard logo, then the title above the subtitle (up to three lines, never cut
// off: it wraps and is never elided) on the left and a picture on the right; a round back button over the header's top left
// corner; below the header the body, scrolling.
#pragma once

#include "framework/signal.h"

#include <QtWidgets/QWidget>

#include <functional>

class QLabel;
class QScrollArea;

class CommonLoginLayout final : public QWidget {
public:
    static constexpr qreal kHeaderHeight = 380;

    CommonLoginLayout(const QString& title, const QString& subtitle, QWidget* body, std::function<void()> onBack,
                      QWidget* parent = nullptr);

    QLabel* titleLabel() const { return m_title; }
    QLabel* subtitleLabel() const { return m_subtitle; }
    QWidget* header() const { return m_header; }
    QScrollArea* bodyArea() const { return m_body; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void restyle();

    QWidget* m_header = nullptr;
    QLabel* m_title = nullptr;
    QLabel* m_subtitle = nullptr;
    QScrollArea* m_body = nullptr;
    fw::Subscription m_theme;
};
