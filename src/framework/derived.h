// Derived<R>: a value computed from several observables and kept up to date: whenever any of
// them announces a change, `compute` runs again with all their current values, and listeners
// of the derived value hear about it unless the result is equal (as with Rx).
//
//     fw::Derived<int64_t> total{[](const auto& lines, int64_t tip) { return sum(lines) + tip; },
//                                lines, tip};
//
// By default the value is computed at once; with RunNow::No it holds R{} until the first change.
// If one of the sources is destroyed first, the value stops following (it is never computed
// from a freed source). It can be watched like any observable: subscribe, ever, bind.
#pragma once

#include "framework/rx.h"

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <tuple>
#include <type_traits>
#include <vector>

namespace fw {

enum class RunNow { Yes, No };

template <typename R>
class Derived {
public:
    using value_type = R;

    template <typename F, typename... Sources>
    requires(sizeof...(Sources) > 0 && std::is_invocable_r_v<R, F&, const typename Sources::value_type&...>)
        Derived(F compute, Sources&... sources)
        : Derived(RunNow::Yes, std::move(compute), sources...)
    {}

    template <typename F, typename... Sources>
    requires(sizeof...(Sources) > 0 && std::is_invocable_r_v<R, F&, const typename Sources::value_type&...>)
        Derived(RunNow runNow, F compute, Sources&... sources)
    {
        m_recompute = [compute = std::move(compute), from = std::make_tuple(&sources...),
                       alive = std::array<std::weak_ptr<const void>, sizeof...(Sources)>{
                           sources.lifetime()...}]() mutable -> std::optional<R> {
            for (const auto& source : alive)
                if (source.expired())
                    return std::nullopt;
            return std::apply([&](auto*... source) { return R(compute(source->value()...)); }, from);
        };
        (m_sources.add(sources.subscribe([this](const auto&) { recompute(); })), ...);
        if (runNow == RunNow::Yes)
            recompute();
    }
    Derived(const Derived&) = delete;
    Derived& operator=(const Derived&) = delete;

    const R& value() const { return m_value.value(); }
    const R& operator()() const { return m_value.value(); }

    [[nodiscard]] Subscription subscribe(std::function<void(const R&)> listener) const
    {
        return m_value.subscribe(std::move(listener));
    }
    std::weak_ptr<const void> lifetime() const { return m_value.lifetime(); }

private:
    void recompute()
    {
        if (auto next = m_recompute())
            m_value.set(std::move(*next));
    }

    Rx<R> m_value;
    std::function<std::optional<R>()> m_recompute;
    SubscriptionBag m_sources;
};

} // namespace fw
