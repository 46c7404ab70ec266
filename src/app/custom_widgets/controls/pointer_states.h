// The pointer and key states a clickable kit widget keeps, on whichever widget class it is built:
// `kit::Hoverable<Base>` knows whether the pointer is over it, `kit::Tappable<Base>` turns a
// completed left press and release inside it into one tap, and `kit::KeyActivated<Base>` runs
// its action on Return, Enter or Space. Each change of pointer state repaints the widget unless
// the widget takes the change itself (a lift or a fade that repaints as it moves).
#pragma once

#include <QtGui/QCursor>
#include <QtGui/QEnterEvent>
#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QWidget>

class QAbstractScrollArea;

#include <functional>

namespace kit {

// A widget that can look again where the pointer stands: content scrolled under a still pointer
// gets no enter or leave from the system.
class PointerFollower {
public:
    virtual void followPointer() = 0;

protected:
    ~PointerFollower() = default;
};

// After each scroll of `area`, the hover of every widget in it follows the pointer.
void followPointerOnScroll(QAbstractScrollArea* area);

template <class Base>
class Hoverable : public Base, public PointerFollower {
public:
    using Base::Base;
    bool hovered() const { return m_hovered; }

    void followPointer() override
    {
        const bool over = this->isVisible() && takesHover() && this->rect().contains(this->mapFromGlobal(QCursor::pos()));
        if (over == m_hovered)
            return;
        m_hovered = over;
        hoverChanged(over);
    }

protected:
    // Hears every change; by default the widget repaints.
    virtual void hoverChanged(bool) { this->update(); }
    // Whether the pointer coming in lights the widget now (a busy widget says no).
    virtual bool takesHover() const { return true; }
    // Forgets the hover without a word, for a widget that repaints itself as it turns busy.
    void dropHover() { m_hovered = false; }

    void enterEvent(QEnterEvent* event) override
    {
        Base::enterEvent(event);
        if (!takesHover())
            return;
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
        if (tap && takesPress() && m_onTap) {
            // A copy runs: the tap may rebuild what holds this widget and delete it.
            const std::function<void()> run = m_onTap;
            run();
        }
    }

private:
    std::function<void()> m_onTap;
    bool m_pressed = false;
};

// Return, Enter and Space are the keys that press a focused control.
inline bool isActivationKey(int key)
{
    return key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space;
}

template <class Base>
class KeyActivated : public Base {
public:
    using Base::Base;

protected:
    // What an activation key runs while the widget has the focus; with none, the key goes on to
    // the base like any other.
    void setKeyAction(std::function<void()> action) { m_action = std::move(action); }

    void keyPressEvent(QKeyEvent* event) override
    {
        if (isActivationKey(event->key()) && m_action) {
            m_action();
            return;
        }
        Base::keyPressEvent(event);
    }

private:
    std::function<void()> m_action;
};

} // namespace kit
