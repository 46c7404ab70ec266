// The app-wide instance a core service or controller makes for itself on first use: the
// registered one, else a new one registered now with `options` (a test or the start-up may have
// registered its own before).
#pragma once

#include "framework/registry.h"

#include <memory>

template <typename T>
std::shared_ptr<T> findOrRegister(fw::Registry::PutOptions options)
{
    auto& registry = fw::Registry::instance();
    if (auto found = registry.find<T>())
        return found;
    return registry.put<T>(std::make_shared<T>(), std::move(options));
}

template <typename T>
std::shared_ptr<T> findOrRegister()
{
    return findOrRegister<T>(fw::Registry::PutOptions{});
}
