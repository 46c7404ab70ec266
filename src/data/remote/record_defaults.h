// What the REST layer's business decoders fill in where a business map lacks its own menus,
// access or notification settings: the configuration in force, as the configuration store
// registers it; the built-in configuration's until then.
#pragma once

#include "app/models/business.h"

class BusinessDefaultsSource {
public:
    virtual ~BusinessDefaultsSource() = default;
    virtual const BusinessConfigDefaults& businessDefaults() const = 0;
};

namespace remote {

// The registered source's defaults, or the built-in configuration's.
const BusinessConfigDefaults& businessDefaults();

} // namespace remote
