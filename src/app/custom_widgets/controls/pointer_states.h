// The pointer states a clickable kit widget keeps, on whichever widget class it is built:
// `kit::Hoverable<Base>` knows whether the pointer is over it, `kit::Tappable<Base>` turns a
// completed left press and release inside it into one tap. Each change of state repaints the
// widget unless the widget takes the change itself (a lift or a fade that repaints as it moves).
#pragma once

#include <QtGui/QEnterEvent>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QWidget>

#include <functional>

namespace kit {

template <class Base>
class Hoverable : public Base {
public:
    using Base::Base;
    bool hovered() const { return m_hovered; }

protected:
    // Hears every change; by default the widget repaints.
    virtual void hoverChanged(bool) { this->update(); }

    void enterEvent(QEnterEvent* event) override
    {
        Base::enterEvent(event);
        m_hovered = true;
        hoverChanged(true);
    }
    void leaveEvent(QEvent* event) override
    {
        Base::leaveEvent(event);
        m_hovered = false;
        hoverChanged(false);
    }

private:
    bool m_hovered = false;
};

template <class Base>
class Tappable : public Base {
public:
    using Base::Base;
    // From a left press the widget took until the release.
    bool pressed() const { return m_pressed; }

protected:
    // What one completed press and release inside the widget runs (nothing when empty).
    void setTapHandler(std::function<void()> onTap) { m_onTap = std::move(onTap); }
    // Whether a press counts now (at the press and again at the release); an inactive widget
    // says no.
    virtual bool takesPress() const { return true; }
    // Forgets a press under way, so its release taps nothing.
    void dropPress() { m_pressed = false; }

    void mousePressEvent(QMouseEvent* event) override
    {
        m_pressed = event->button() == Qt::LeftButton && takesPress();
        event->accept();
        this->update();
    }
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        const bool tap = m_pressed && event->button() == Qt::LeftButton && this->rect().contains(event->position().toPoint());
        m_pressed = false;
        event->accept();
        this->update();
        if (tap && takesPress() && m_onTap)
            m_onTap();
    }

private:
    std::function<void()> m_onTap;
    bool m_pressed = false;
};

} // namespace kit
