// Sets the time zone of this process (the device's zone) for a scope and puts back the one before
// it, so a test can show that what a screen, a file or a printout gives does not follow it.
#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QtGlobal>

#include <ctime>

namespace testsupport {

class DeviceZone {
public:
    explicit DeviceZone(const char* zone) : m_old(qgetenv("TZ")), m_had(qEnvironmentVariableIsSet("TZ"))
    {
        qputenv("TZ", zone);
        ::tzset();
    }
    ~DeviceZone()
    {
        if (m_had)
            qputenv("TZ", m_old);
        else
            qunsetenv("TZ");
        ::tzset();
    }
    DeviceZone(const DeviceZone&) = delete;
    DeviceZone& operator=(const DeviceZone&) = delete;

private:
    QByteArray m_old;
    bool m_had;
};

} // namespace testsupport
