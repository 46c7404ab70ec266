// SidebarMenuScrollController: the scroll position of the business sidebar's menu list, shared
// by whichever sidebar list is shown. A list attaches its vertical scroll bar; the controller
// reads the offset back and jumps the list to a stored offset. Only one attached list is a
// trustworthy source: with two (two sidebar forms built at once) neither is read.
#pragma once

#include "framework/subscription.h"

#include <QtCore/QPointer>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QScrollBar;

class SidebarMenuScrollController {
public:
    // `onScroll` runs on every change of an attached list's offset.
    explicit SidebarMenuScrollController(std::function<void()> onScroll = {});
    ~SidebarMenuScrollController();
    SidebarMenuScrollController(const SidebarMenuScrollController&) = delete;
    SidebarMenuScrollController& operator=(const SidebarMenuScrollController&) = delete;

    // Follows the bar until the subscription ends, the bar goes or the controller is disposed.
    [[nodiscard]] fw::Subscription attach(QScrollBar* bar);
    // Lists attached now (a destroyed list no longer counts).
    int clientCount() const;
    // The offset of the first attached list; none when no list is attached.
    std::optional<double> firstOffset() const;
    // The offset when exactly one list is attached; none otherwise.
    std::optional<double> singleOffset() const;
    // Moves the one attached list to `offset`, clamped to its range; false unless exactly one
    // list is attached.
    bool jumpTo(double offset);
    // Keeps only the most recently attached list (the form being shown now); the others are
    // detached.
    void keepNewestOnly();
    // Detaches every list and stops listening.
    void dispose();

private:
    struct Client;
    struct State;
    std::shared_ptr<State> m_state;
};
