#include "framework/navigator.h"

#include "framework/controller.h"
#include "framework/log.h"
#include "framework/registry.h"

#include <QtWidgets/QWidget>

namespace fw {

struct Navigator::Entry {
    RouteInfo info;
    QPointer<QWidget> widget;
    Completer<std::any> result;
    Completer<RouteExit> exit;
    BackGuard guard;
    std::optional<PopupOptions> popup;
    std::vector<std::shared_ptr<void>> closedServices; // held until the widget is deleted
};

struct Navigator::Target {
    const RouteEntry* entry = nullptr;
    QString name;
    QHash<QString, QString> params;
    std::any arguments;
    bool redirected = false;
};

namespace {
QPointer<Navigator>& rootNavigator()
{
    static QPointer<Navigator> navigator;
    return navigator;
}

// Long enough for any sensible chain of landing redirects.
constexpr int kMaxRedirects = 16;

// Marks a route as being built while its bindings and page factory run (also when one throws).
template <typename T>
class BuildingScope {
public:
    BuildingScope(std::vector<T*>& building, T* entry) : m_building(building) { m_building.push_back(entry); }
    ~BuildingScope() { m_building.pop_back(); }
    BuildingScope(const BuildingScope&) = delete;
    BuildingScope& operator=(const BuildingScope&) = delete;

private:
    std::vector<T*>& m_building;
};
} // namespace

Registry& RouteContext::registry() const
{
    return m_registry ? *m_registry : Registry::instance();
}

Navigator* RouteContext::navigator() const
{
    return m_navigator.data();
}

bool DialogHandle::close(std::any result) const
{
    return m_navigator && m_navigator->close(m_id, std::move(result));
}

bool DialogHandle::isOpen() const
{
    return m_navigator && m_navigator->contains(m_id);
}

Navigator::Navigator(Registry* registry, QObject* parent)
    : QObject(parent),
      m_registry(registry ? *registry : Registry::instance())
{}

Navigator::~Navigator()
{
    if (rootNavigator() == this)
        rootNavigator() = nullptr;
    // Newest first; no events, the window is going away.
    std::vector<std::unique_ptr<Entry>> ended;
    while (!m_stack.empty()) {
        auto entry = std::move(m_stack.back());
        m_stack.pop_back();
        // The closed controllers are released only after the widget that may point at them.
        auto closed = m_registry.disposeOwnedBy(entry->info.id);
        delete entry->widget.data();
        ended.push_back(std::move(entry));
    }
    // Whoever awaits one of these routes hears now that it was removed: left to the event loop,
    // the news is lost when the program ends and the awaiting coroutines are never freed. They
    // run with the stack already empty, and nothing opens on this navigator any more.
    m_ending = true;
    for (auto& entry : ended) {
        entry->result.completeNow({});
        entry->exit.completeNow(RouteExit{RouteEnd::Removed, {}});
    }
}

Navigator* Navigator::root()
{
    return rootNavigator();
}

void Navigator::setRoot(Navigator* navigator)
{
    rootNavigator() = navigator;
}

std::optional<Navigator::Target> Navigator::resolve(const QString& requested, std::any arguments) const
{
    if (m_ending)
        return std::nullopt;
    QString path = requested;
    QStringList visited;
    for (int hop = 0; hop <= kMaxRedirects; ++hop) {
        const auto match = m_routes.match(path);
        const RouteEntry* entry = match ? match->entry : m_routes.unknownRoute();
        if (!entry) {
            qCWarning(lcFramework) << "Navigator: no route for" << path << "and no unknown-route page";
            return std::nullopt;
        }
        visited << path;
        std::optional<Redirect> redirect;
        for (const auto& middleware : entry->middlewares) {
            if (middleware && (redirect = middleware(path)))
                break;
        }
        if (!redirect || redirect->path == path)
            return Target{entry, match ? path : entry->path, match ? match->params : QHash<QString, QString>{},
                          std::move(arguments), hop > 0};
        if (visited.contains(redirect->path)) {
            // Opening either route would skip a guard that refused it; open nothing.
            qCWarning(lcFramework) << "Navigator: redirect cycle" << visited << "->" << redirect->path << "; nothing opened";
            return std::nullopt;
        }
        path = redirect->path;
        arguments = std::move(redirect->arguments);
    }
    qCWarning(lcFramework) << "Navigator: too many redirects from" << requested;
    return std::nullopt;
}

std::unique_ptr<Navigator::Entry> Navigator::build(const Target& target)
{
    auto entry = std::make_unique<Entry>();
    entry->info.id = ++m_nextId;
    entry->info.name = target.name;
    entry->info.pattern = target.entry->path;
    entry->info.title = target.entry->title;
    entry->info.frameSlot = target.entry->frameSlot;
    entry->info.params = target.params;
    entry->info.arguments = target.arguments;
    RouteContext context;
    static_cast<RouteInfo&>(context) = entry->info;
    context.m_navigator = this;
    context.m_registry = &m_registry;
    Registry::OwnerScope scope(m_registry, entry->info.id);
    BuildingScope building(m_building, entry.get());
    for (const auto& binding : target.entry->bindings)
        if (binding)
            binding(context);
    if (target.entry->page)
        entry->widget = target.entry->page(context);
    attachControllers(*entry);
    return entry;
}

void Navigator::attachControllers(const Entry& entry)
{
    if (!entry.widget)
        return;
    for (Service* service : m_registry.servicesOwnedBy(entry.info.id))
        if (auto* controller = dynamic_cast<Controller*>(service))
            controller->attachView(entry.widget);
}

void Navigator::dispose(Entry& entry)
{
    auto closed = m_registry.disposeOwnedBy(entry.info.id);
    entry.closedServices.insert(entry.closedServices.end(), std::make_move_iterator(closed.begin()),
                                std::make_move_iterator(closed.end()));
}

void Navigator::retire(std::unique_ptr<Entry> entry, std::any result, bool removed)
{
    dispose(*entry);
    if (entry->widget) {
        entry->widget->hide();
        // The closed controllers stay alive until the widget that may still point at them goes.
        if (!entry->closedServices.empty()) {
            auto held = std::make_shared<std::vector<std::shared_ptr<void>>>(std::move(entry->closedServices));
            QObject::connect(entry->widget, &QObject::destroyed, [held] {});
        }
        // Later, not now: the route may be closing from inside one of its own widgets' handlers.
        entry->widget->deleteLater();
    }
    RouteExit exit{removed ? RouteEnd::Removed : result.has_value() ? RouteEnd::Value : RouteEnd::Closed, result};
    entry->result.complete(std::move(result));
    entry->exit.complete(std::move(exit));
}

void Navigator::notify(RouteChange change, const Entry& route, const Entry* other)
{
    RouteEvent event{change, route.info, std::nullopt};
    if (other)
        event.other = other->info;
    m_events.emit(event);
}

Completion<RouteExit> Navigator::refused()
{
    Completer<RouteExit> refusal;
    refusal.complete({RouteEnd::Refused, {}});
    return refusal.completion();
}

Navigator::Opened Navigator::open(const QString& path, std::any arguments)
{
    auto target = resolve(path, std::move(arguments));
    if (!target)
        return {0, true, Completer<std::any>().completion(), refused()};
    auto entry = build(*target);
    Opened opened{entry->info.id, target->redirected, entry->result.completion(), entry->exit.completion()};
    m_stack.push_back(std::move(entry));
    notify(RouteChange::Push, *m_stack.back(), m_stack.size() > 1 ? m_stack[m_stack.size() - 2].get() : nullptr);
    return opened;
}

RouteResult Navigator::toNamed(const QString& path, std::any arguments)
{
    return open(path, std::move(arguments)).result;
}

RouteResult Navigator::offNamed(const QString& path, std::any arguments)
{
    if (m_stack.empty())
        return toNamed(path, std::move(arguments));
    auto target = resolve(path, std::move(arguments));
    if (!target) {
        Completer<std::any> nothing;
        return nothing.completion();
    }
    // The old route's controllers close before the new bindings run, so a binding that registers
    // the same type gets a fresh controller rather than one about to be closed.
    dispose(*m_stack.back());
    auto entry = build(*target);
    RouteResult result = entry->result.completion();
    auto old = std::exchange(m_stack.back(), std::move(entry));
    notify(RouteChange::Replace, *m_stack.back(), old.get());
    retire(std::move(old), {}, true);
    return result;
}

RouteResult Navigator::offAllNamed(const QString& path, std::any arguments)
{
    auto target = resolve(path, std::move(arguments));
    if (!target) {
        Completer<std::any> nothing;
        return nothing.completion();
    }
    for (auto it = m_stack.rbegin(); it != m_stack.rend(); ++it)
        dispose(**it);
    auto entry = build(*target);
    RouteResult result = entry->result.completion();
    auto old = std::exchange(m_stack, {});
    m_stack.push_back(std::move(entry));
    notify(RouteChange::Push, *m_stack.back(), old.empty() ? nullptr : old.back().get());
    while (!old.empty()) {
        auto gone = std::move(old.back());
        old.pop_back();
        notify(RouteChange::Remove, *gone, old.empty() ? nullptr : old.back().get());
        retire(std::move(gone), {}, true);
    }
    return result;
}

bool Navigator::back(std::any result)
{
    if (!canPop())
        return false;
    return close(m_stack.back()->info.id, std::move(result));
}

QCoro::Task<bool> Navigator::maybeBack(std::any result)
{
    if (m_stack.empty())
        co_return false;
    if (!canPop()) {
        // The last route never closes, but its guard still hears the request: a page that takes
        // the back over (leaving for another screen in its own way) must not go deaf on its own.
        if (BackGuard guard = m_stack.back()->guard)
            co_await guard();
        co_return false;
    }
    co_return co_await requestClose(m_stack.back()->info.id, std::move(result));
}

QCoro::Task<bool> Navigator::requestClose(RouteId id, std::any result)
{
    const int index = indexOf(id);
    if (index < 0)
        co_return false;
    if (BackGuard guard = m_stack[index]->guard) {
        QPointer<Navigator> self(this);
        const bool allowed = co_await guard();
        if (!self || !allowed)
            co_return false;
    }
    co_return close(id, std::move(result));
}

int Navigator::until(const std::function<bool(const RouteInfo&)>& predicate)
{
    int closed = 0;
    while (canPop() && !predicate(m_stack.back()->info)) {
        close(m_stack.back()->info.id, {});
        ++closed;
    }
    return closed;
}

bool Navigator::close(RouteId id, std::any result)
{
    const int index = indexOf(id);
    if (index < 0)
        return false;
    auto entry = std::move(m_stack[index]);
    m_stack.erase(m_stack.begin() + index);
    const bool wasTop = index == int(m_stack.size());
    const Entry* below = index > 0 ? m_stack[index - 1].get() : nullptr;
    notify(wasTop ? RouteChange::Pop : RouteChange::Remove, *entry,
           wasTop ? (m_stack.empty() ? nullptr : m_stack.back().get()) : below);
    retire(std::move(entry), std::move(result), false);
    return true;
}

DialogHandle Navigator::openDialog(PageFactory content, PopupOptions options)
{
    if (m_ending) {
        DialogHandle none; // already over: refused, with no value
        Completer<std::any> nothing;
        none.m_result = nothing.completion();
        none.m_exit = refused();
        return none;
    }
    auto entry = std::make_unique<Entry>();
    entry->info.id = ++m_nextId;
    entry->info.kind = options.kind;
    entry->info.name = !options.name.isEmpty() ? options.name
        : options.kind == RouteKind::Sheet     ? QStringLiteral("/sheet")
                                               : QStringLiteral("/dialog");
    DialogHandle handle;
    handle.m_navigator = this;
    handle.m_id = entry->info.id;
    handle.m_result = entry->result.completion();
    handle.m_exit = entry->exit.completion();

    // The pop-up's lookups continue in the route it opens over (a dialog of an order screen
    // reaches that order's controller).
    if (!m_stack.empty())
        m_registry.setParentScope(entry->info.id, m_stack.back()->info.id);
    {
        RouteContext context;
        static_cast<RouteInfo&>(context) = entry->info;
        context.m_navigator = this;
        context.m_registry = &m_registry;
        context.m_dialog = handle;
        Registry::OwnerScope scope(m_registry, entry->info.id);
        BuildingScope building(m_building, entry.get());
        for (const auto& binding : options.bindings)
            if (binding)
                binding(context);
        if (content)
            entry->widget = content(context);
        attachControllers(*entry);
    }
    entry->popup = std::move(options);

    m_stack.push_back(std::move(entry));
    notify(RouteChange::Push, *m_stack.back(), m_stack.size() > 1 ? m_stack[m_stack.size() - 2].get() : nullptr);
    return handle;
}

DialogHandle Navigator::openSheet(PageFactory content, PopupOptions options)
{
    options.kind = RouteKind::Sheet;
    if (options.placement == Placement::Center)
        options.placement = Placement::Bottom;
    return openDialog(std::move(content), std::move(options));
}

void Navigator::setBackGuard(RouteId id, BackGuard guard)
{
    const int index = indexOf(id);
    if (index >= 0) {
        m_stack[index]->guard = std::move(guard);
        return;
    }
    for (Entry* entry : m_building)
        if (entry->info.id == id) {
            entry->guard = std::move(guard);
            return;
        }
}

std::optional<RouteInfo> Navigator::top() const
{
    if (m_stack.empty())
        return std::nullopt;
    return m_stack.back()->info;
}

int Navigator::currentPageIndex() const
{
    for (int i = int(m_stack.size()) - 1; i >= 0; --i)
        if (!m_stack[i]->info.isPopup())
            return i;
    return -1;
}

QString Navigator::currentRoute() const
{
    const int index = currentPageIndex();
    return index >= 0 ? m_stack[index]->info.name : QString();
}

std::any Navigator::arguments() const
{
    const int index = currentPageIndex();
    return index >= 0 ? m_stack[index]->info.arguments : std::any();
}

std::vector<RouteInfo> Navigator::stack() const
{
    std::vector<RouteInfo> out;
    out.reserve(m_stack.size());
    for (const auto& entry : m_stack)
        out.push_back(entry->info);
    return out;
}

const RouteInfo* Navigator::route(RouteId id) const
{
    const int index = indexOf(id);
    return index >= 0 ? &m_stack[index]->info : nullptr;
}

QWidget* Navigator::widget(RouteId id) const
{
    const int index = indexOf(id);
    return index >= 0 ? m_stack[index]->widget.data() : nullptr;
}

const PopupOptions* Navigator::popupOptions(RouteId id) const
{
    const int index = indexOf(id);
    return index >= 0 && m_stack[index]->popup ? &*m_stack[index]->popup : nullptr;
}

int Navigator::indexOf(RouteId id) const
{
    for (size_t i = 0; i < m_stack.size(); ++i)
        if (m_stack[i]->info.id == id)
            return int(i);
    return -1;
}

Subscription Navigator::observe(std::function<void(const RouteEvent&)> observer)
{
    return m_events.connect(std::move(observer));
}

} // namespace fw
