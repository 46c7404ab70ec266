/*
 * Looks the source up on every call, so one registered later counts from then on.
 */
#include "app/theme/screen_class.h"

#include "framework/registry.h"

ScreenClass currentScreenClass()
{
    const auto source = fw::Registry::instance().find<ScreenClassSource>();
    return source ? source->screenClass() : ScreenClass{};
}
