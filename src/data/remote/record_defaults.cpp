/*
 * Asks the registry at every call, so the built-in defaults give way as soon as a source is
 * registered.
 */
#include "data/remote/record_defaults.h"

#include "framework/registry.h"

namespace remote {

const BusinessConfigDefaults& businessDefaults()
{
    if (const auto source = fw::Registry::instance().find<BusinessDefaultsSource>())
        return source->businessDefaults();
    return BusinessConfigDefaults::builtIn();
}

} // namespace remote
