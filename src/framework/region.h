// Region: a widget whose content is built again, once after the current event, whenever an
// observable it watches changes; a burst of changes (rows, then loading, then the total) builds
// once. It is the way a view redraws a part of itself from its controller's state instead of a
// hand-written "clear the layout, fill it again" function per screen.
//
//     auto* cards = new fw::Region([c](QVBoxLayout* into) { for (const auto& r : c->rows.value()) into->addWidget(card(r)); });
//     cards->watch(c->rows).watch(c->isLoading);
//
// Quiet when its owner goes: the subscriptions end with the widget, and a rebuild queued before
// the widget was destroyed does not run. Widgets of an earlier build are deleted once the event
// loop is back, so a button whose own click changed the state is not destroyed under its handler.
// A rebuild asked for while a mouse button is held down on one of its widgets waits until the
// button is let go: built then, the control under the pointer would be taken away between the
// press and the release, and the press would do nothing (a reply landing just after a screen
// opens would swallow the first press of its buttons).
#pragma once

#include "framework/signal.h"

#include <QtWidgets/QWidget>

#include <functional>

class QLayout;
class QVBoxLayout;

namespace fw {

// Removes every item of the layout, nested layouts included; their widgets are deleted later.
void clearLayout(QLayout* layout);

class Region : public QWidget {
public:
    using Build = std::function<void(QVBoxLayout*)>;
    // Builds once at once.
    explicit Region(Build build, QWidget* parent = nullptr);
    ~Region() override;

    // Rebuilds after the frame whenever `observable` (an Rx, RxList, RxMap or Signal) changes.
    template <typename Observable>
    Region& watch(const Observable& observable)
    {
        m_watching += observable.subscribe([this](const auto&...) { changed(); });
        return *this;
    }
    // Runs `now` at once on every change, before the rebuild is queued: for the little a screen
    // shows that must be right in the same event (a pager's figures).
    void setOnChange(std::function<void()> now) { m_now = std::move(now); }

    // Queues one rebuild (none when one is queued already).
    void rebuildSoon();
    // Rebuilds at once.
    void rebuild();
    QVBoxLayout* body() const { return m_layout; }
    int builds() const { return m_builds; }
    // Whether a rebuild is queued (or waits for a held press to end).
    bool rebuildPending() const { return m_pending; }

private:
    void changed();
    void rebuildWhenNotPressed();

    Build m_build;
    std::function<void()> m_now;
    QVBoxLayout* m_layout = nullptr;
    SubscriptionBag m_watching;
    bool m_pending = false;
    int m_builds = 0;
};

} // namespace fw
