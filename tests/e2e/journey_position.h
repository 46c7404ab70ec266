// A device that knows where it is, standing in for the positioning this machine lacks: a
// check-in, a check-out and an attendance mark each need the device's position, and without one
// nothing is sent. One fix in Karachi, with the permission given.
#pragma once

#include "app/core/services/location_service.h"
#include "framework/registry.h"

#include <memory>

namespace journey {

inline constexpr double kFixLatitude = 24.8607;
inline constexpr double kFixLongitude = 67.0011;

class KarachiFix final : public GeoSource {
public:
    bool isLocationServiceEnabled() override { return true; }
    GeoPermission checkPermission() override { return GeoPermission::whileInUse; }
    QCoro::Task<GeoPermission> requestPermission() override { co_return GeoPermission::whileInUse; }
    QCoro::Task<std::optional<GeoCoordinates>> currentPosition(QString*) override
    {
        co_return GeoCoordinates{kFixLatitude, kFixLongitude};
    }
    void openAppSettings() override {}
    void openLocationSettings() override {}
};

// From now on the program's position source gives that fix (screens opened later take it).
inline void giveTheDeviceAFix()
{
    auto& registry = fw::Registry::instance();
    registry.remove<GeoSource>({}, fw::Registry::RemoveMode::Force);
    registry.put<GeoSource>(std::make_shared<KarachiFix>());
}

// The record's position text of that fix.
inline const char* fixText() { return "24.8607,67.0011"; }

} // namespace journey
