// Notes whether a widget was shown at any moment (a busy ring, most often) and how a button
// beside it stood then: a state that comes and goes between two looks of the test.
#pragma once

#include <QtCore/QEvent>
#include <QtCore/QObject>
#include <QtWidgets/QToolButton>

#include <functional>

namespace testsupport {

class ShowWatch final : public QObject {
public:
    // `onShown` runs once the shown widget has been painted (queued), e.g. for a screenshot.
    explicit ShowWatch(QWidget* watched, QToolButton* button = nullptr, std::function<void()> onShown = {})
        : m_button(button), m_onShown(std::move(onShown))
    {
        watched->installEventFilter(this);
    }
    bool shown = false;
    bool disabledWhileShown = false;
    bool iconGoneWhileShown = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show) {
            shown = true;
            disabledWhileShown = m_button && !m_button->isEnabled();
            iconGoneWhileShown = m_button && m_button->icon().isNull();
            if (m_onShown)
                QMetaObject::invokeMethod(this, m_onShown, Qt::QueuedConnection);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QToolButton* m_button;
    std::function<void()> m_onShown;
};

} // namespace testsupport
