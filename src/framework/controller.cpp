#include "framework/controller.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QEvent>
#include <QtCore/QMetaObject>
#include <QtWidgets/QWidget>

namespace fw {

struct Controller::Region {
    uint64_t id;
    bool hasContext;
    QPointer<QObject> context;
    QStringList ids;
    std::shared_ptr<std::function<void()>> redraw;
};

namespace {
// Waits for the first Show of a widget, then calls back once and removes itself.
class FirstShowWatcher : public QObject {
public:
    FirstShowWatcher(QWidget* view, std::function<void()> shown) : QObject(view), m_shown(std::move(shown))
    {
        view->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show && m_shown) {
            watched->removeEventFilter(this);
            auto shown = std::exchange(m_shown, {});
            shown();
            deleteLater();
        }
        return false;
    }

private:
    std::function<void()> m_shown;
};
} // namespace

Controller::Controller() : m_regions(std::make_shared<std::vector<Region>>()) {}

LifeToken Controller::lifeToken() const
{
    return LifeToken(aliveToken());
}

Controller::~Controller() = default;

void Controller::attachView(QWidget* view)
{
    if (!view || m_readyScheduled || isClosed())
        return;
    m_readyScheduled = true;
    if (view->isVisible()) {
        scheduleReady(view);
        return;
    }
    new FirstShowWatcher(view, [this, view, alive = aliveToken()] {
        if (auto flag = alive.lock(); flag && *flag)
            scheduleReady(view);
    });
}

void Controller::scheduleReady(QObject* view)
{
    // Queued, so the hook runs once the show has been processed (after the frame is laid out).
    QMetaObject::invokeMethod(
        view,
        [this, alive = aliveToken()] {
            auto flag = alive.lock();
            if (!flag || !*flag || m_ready)
                return;
            m_ready = true;
            onReady();
        },
        Qt::QueuedConnection);
}

Subscription Controller::onUpdate(QObject* context, std::function<void()> redraw, QStringList ids)
{
    const uint64_t id = ++m_nextRegion;
    m_regions->push_back(
        {id, context != nullptr, context, std::move(ids), std::make_shared<std::function<void()>>(std::move(redraw))});
    std::weak_ptr<std::vector<Region>> weak = m_regions;
    return Subscription([weak, id] {
        if (auto regions = weak.lock())
            std::erase_if(*regions, [id](const Region& r) { return r.id == id; });
    });
}

void Controller::update()
{
    scheduleRedraw(nullptr);
}

void Controller::update(const QStringList& ids)
{
    scheduleRedraw(&ids);
}

void Controller::scheduleRedraw(const QStringList* ids)
{
    if (isClosed())
        return;
    if (!ids)
        m_redrawAll = true;
    else
        for (const auto& id : *ids)
            if (!m_redrawIds.contains(id))
                m_redrawIds << id;
    if (m_redrawQueued)
        return;
    m_redrawQueued = true;
    auto flush = [this] {
        m_redrawQueued = false;
        const bool all = std::exchange(m_redrawAll, false);
        const QStringList named = std::exchange(m_redrawIds, {});
        redraw(all ? nullptr : &named);
    };
    auto* app = QCoreApplication::instance();
    if (!app) {
        flush();
        return;
    }
    QMetaObject::invokeMethod(
        app,
        [flush, life = lifeToken()] {
            if (life.alive())
                flush();
        },
        Qt::QueuedConnection);
}

void Controller::redraw(const QStringList* ids)
{
    if (isClosed())
        return;
    std::erase_if(*m_regions, [](const Region& r) { return r.hasContext && !r.context; });
    // A redraw may close the screen and destroy this controller: from then on only locals.
    const auto regions = m_regions;
    const auto life = lifeToken();
    // Snapshot: a redraw may register or drop regions.
    const auto snapshot = *regions;
    for (const auto& region : snapshot) {
        if (!life.alive())
            return;
        if (region.hasContext && !region.context)
            continue;
        const bool still = std::any_of(regions->begin(), regions->end(), [&](const Region& r) { return r.id == region.id; });
        if (!still)
            continue;
        if (ids) {
            const bool named = std::any_of(ids->begin(), ids->end(), [&](const QString& id) { return region.ids.contains(id); });
            if (!named)
                continue;
        }
        (*region.redraw)();
    }
}

} // namespace fw
