/*
 * Keeps a list of attached scroll bars and reports movement of any of them through one callback.
 * Signal handlers and the subscriptions handed out hold the shared state only weakly, so they do
 * nothing once the controller is gone. Reads and jumps first drop bars that Qt has destroyed, then
 * work on those left, kept in attach order.
 */
#include "app/core/navigation/sidebar_menu_scroll.h"

#include <QtWidgets/QScrollBar>

#include <algorithm>
#include <cmath>

struct SidebarMenuScrollController::Client {
    int id = 0;
    QPointer<QScrollBar> bar;
    QMetaObject::Connection connection;
};

struct SidebarMenuScrollController::State {
    std::function<void()> onScroll;
    std::vector<Client> clients;
    int nextId = 1;

    void prune()
    {
        clients.erase(std::remove_if(clients.begin(), clients.end(), [](const Client& c) { return c.bar.isNull(); }),
                      clients.end());
    }
    // An id no longer listed is ignored, so a subscription may still fire after keepNewestOnly or
    // dispose removed its client.
    void detach(int id)
    {
        for (auto it = clients.begin(); it != clients.end(); ++it) {
            if (it->id == id) {
                QObject::disconnect(it->connection);
                clients.erase(it);
                return;
            }
        }
    }
};

SidebarMenuScrollController::SidebarMenuScrollController(std::function<void()> onScroll) : m_state(std::make_shared<State>())
{
    m_state->onScroll = std::move(onScroll);
}

SidebarMenuScrollController::~SidebarMenuScrollController()
{
    dispose();
}

fw::Subscription SidebarMenuScrollController::attach(QScrollBar* bar)
{
    if (!bar)
        return {};
    Client client;
    client.id = m_state->nextId++;
    client.bar = bar;
    std::weak_ptr<State> weak = m_state;
    client.connection = QObject::connect(bar, &QScrollBar::valueChanged, [weak](int) {
        if (const auto state = weak.lock(); state && state->onScroll)
            state->onScroll();
    });
    const int id = client.id;
    m_state->clients.push_back(std::move(client));
    return fw::Subscription([weak, id] {
        if (const auto state = weak.lock())
            state->detach(id);
    });
}

int SidebarMenuScrollController::clientCount() const
{
    m_state->prune();
    return int(m_state->clients.size());
}

std::optional<double> SidebarMenuScrollController::firstOffset() const
{
    if (clientCount() == 0)
        return std::nullopt;
    return double(m_state->clients.front().bar->value());
}

// Gives nothing when two or more bars are attached, since their offsets may differ; firstOffset
// takes the oldest instead.
std::optional<double> SidebarMenuScrollController::singleOffset() const
{
    if (clientCount() != 1)
        return std::nullopt;
    return double(m_state->clients.front().bar->value());
}

bool SidebarMenuScrollController::jumpTo(double offset)
{
    if (clientCount() != 1 || !std::isfinite(offset))
        return false;
    QScrollBar* bar = m_state->clients.front().bar;
    // With a maximum of 320, 500 becomes 320 and -5 becomes 0; the inner max keeps the upper bound
    // from falling below the lower, which std::clamp forbids.
    const double clamped = std::clamp(offset, 0.0, double(std::max(bar->maximum(), 0)));
    // A changed value emits valueChanged, so onScroll normally runs before this returns.
    bar->setValue(int(std::lround(clamped)));
    return true;
}

void SidebarMenuScrollController::keepNewestOnly()
{
    m_state->prune();
    while (m_state->clients.size() > 1)
        m_state->detach(m_state->clients.front().id);
}

void SidebarMenuScrollController::dispose()
{
    // Destroying a Connection handle does not disconnect it, so this must precede the clear.
    for (Client& client : m_state->clients)
        QObject::disconnect(client.connection);
    m_state->clients.clear();
    m_state->onScroll = {};
}
