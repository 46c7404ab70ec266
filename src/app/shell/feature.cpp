#include "app/shell/feature.h"

#include <algorithm>

std::vector<fw::Port> requiredPortsOf(const std::vector<Feature>& features)
{
    std::vector<fw::Port> ports;
    for (const Feature& feature : features)
        for (const fw::Port& port : feature.ports)
            if (std::find(ports.begin(), ports.end(), port) == ports.end())
                ports.push_back(port);
    return ports;
}

void wireFeatureServices(const std::vector<Feature>& features)
{
    for (const Feature& feature : features)
        if (feature.services)
            feature.services();
}
