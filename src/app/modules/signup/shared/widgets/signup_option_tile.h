// What the sign-up option cards of both screen sizes share: the pointer and keyboard side of a
// card the subclass paints. The card follows hover (for its paint) and takes the focus; a left
// click released inside it, or Space/Return/Enter with the focus, runs tap().
#pragma once

#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QWidget>

#include <functional>

class SignupOptionTile : public QWidget {
public:
    bool isHovered() const { return m_hovered; }

protected:
    SignupOptionTile(const QString& label, std::function<void()> onTap, QWidget* parent)
        : QWidget(parent),
          m_onTap(std::move(onTap))
    {
        setAttribute(Qt::WA_Hover, true);
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::StrongFocus);
        setAccessibleName(label);
    }

    // The card's action.
    virtual void tap()
    {
        if (m_onTap)
            m_onTap();
    }

    void enterEvent(QEnterEvent* event) override
    {
        QWidget::enterEvent(event);
        m_hovered = true;
        update();
    }
    void leaveEvent(QEvent* event) override
    {
        QWidget::leaveEvent(event);
        m_hovered = false;
        update();
    }
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
            tap();
    }
    void keyPressEvent(QKeyEvent* event) override
    {
        if (event->key() == Qt::Key_Space || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
            tap();
            return;
        }
        QWidget::keyPressEvent(event);
    }

private:
    std::function<void()> m_onTap;
    bool m_hovered = false;
};
