// What the attendance tests share: a position source the test sets, and a task run to its end
// while the virtual clock moves on (the client's own timers, the position wait among them, run on
// it).
#pragma once

#include "app/core/services/location_service.h"
#include "framework/clock.h"
#include "framework/completer.h"
#include "support/async.h"
#include "support/virtual_clock.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace hrtest {

struct FakeGeo final : GeoSource {
    bool enabled = false;
    GeoPermission permission = GeoPermission::whileInUse;
    bool hang = false; // the fix never comes
    std::optional<GeoCoordinates> fix;
    fw::Completer<int> never;
    int fixes = 0;
    bool isLocationServiceEnabled() override { return enabled; }
    GeoPermission checkPermission() override { return permission; }
    QCoro::Task<GeoPermission> requestPermission() override { co_return permission; }
    QCoro::Task<std::optional<GeoCoordinates>> currentPosition(QString* error) override
    {
        ++fixes;
        if (hang)
            co_await never.completion();
        if (!fix)
            *error = QStringLiteral("no fix");
        co_return fix;
    }
    void openAppSettings() override {}
    void openLocationSettings() override {}
};

// Runs the task to its end while the virtual clock moves on: the client's own timers run on it.
template <typename T>
struct Driven {
    std::optional<T> value;
    bool done = false;
};
template <typename T>
QCoro::Task<void> driveTo(QCoro::Task<T> task, std::shared_ptr<Driven<T>> state)
{
    try {
        state->value.emplace(co_await std::move(task));
    } catch (const std::exception& e) {
        ADD_FAILURE() << "the task threw: " << e.what();
    } catch (...) {
        ADD_FAILURE() << "the task threw";
    }
    state->done = true;
}
inline QCoro::Task<void> driveVoid(QCoro::Task<void> task, std::shared_ptr<bool> done)
{
    try {
        co_await std::move(task);
    } catch (const std::exception& e) {
        ADD_FAILURE() << "the task threw: " << e.what();
    } catch (...) {
        ADD_FAILURE() << "the task threw";
    }
    *done = true;
}
template <typename T>
std::optional<T> run(fw::VirtualClock& clock, QCoro::Task<T> task)
{
    auto state = std::make_shared<Driven<T>>();
    auto driver = driveTo<T>(std::move(task), state);
    EXPECT_TRUE(testsupport::waitUntil([&] {
        clock.advance(std::chrono::milliseconds(20));
        return state->done;
    }, std::chrono::seconds(10)));
    return std::move(state->value);
}
inline bool run(fw::VirtualClock& clock, QCoro::Task<void> task)
{
    auto done = std::make_shared<bool>(false);
    auto driver = driveVoid(std::move(task), done);
    EXPECT_TRUE(testsupport::waitUntil([&] {
        clock.advance(std::chrono::milliseconds(20));
        return *done;
    }, std::chrono::seconds(10)));
    return *done;
}

} // namespace hrtest
