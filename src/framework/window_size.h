// Width classes and width watchers, for layouts that change with the room they get.
//
//   WidthClass            the width cut at the breakpoints 600, 720, 1000 and 1080 (logical
//                         pixels); each class is named after its lower bound.
//   WidthWatcher          follows one widget's width as observables (width(), widthClass()),
//                         from its resize and show events; atLeast(n) asks "is it n or wider".
//                         RAII: it stops when destroyed, and outlives a watched widget safely
//                         (the last values stay).
//   windowSize()          the main window's watcher; the main window points it at itself, and
//                         views bind to it: fw::ever(fw::windowSize().widthClass(), ...).
// UI thread only.
#pragma once

#include "framework/rx.h"

#include <QtCore/QPointer>

class QObject;
class QWidget;

namespace fw {

enum class WidthClass { Below600, From600, From720, From1000, From1080 };

WidthClass widthClassOf(int width);

class WidthWatcher {
public:
    explicit WidthWatcher(QWidget* widget = nullptr);
    ~WidthWatcher();
    WidthWatcher(const WidthWatcher&) = delete;
    WidthWatcher& operator=(const WidthWatcher&) = delete;

    // Follows `widget` from now on (null: none); the values take its width at once.
    void watch(QWidget* widget);

    const Rx<int>& width() const { return m_width; }
    const Rx<WidthClass>& widthClass() const { return m_class; }
    bool atLeast(int breakpoint) const { return m_width.value() >= breakpoint; }

private:
    friend class WidthWatcherFilter;
    void setWidth(int width);

    Rx<int> m_width{0};
    Rx<WidthClass> m_class{WidthClass::Below600};
    QPointer<QObject> m_filter;
};

// The main window's width watcher.
WidthWatcher& windowSize();

} // namespace fw
