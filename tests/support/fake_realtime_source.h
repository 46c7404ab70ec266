// A realtime channel driven by the test: events given as JSON text go through the same
// decoding, business check and delivery as the program's channel; the connection's life is
// announced when the test says so. Register it as RealtimeEventSource for the code under test.
#pragma once

#include "app/core/realtime/realtime_event_source.h"

#include <boost/json/parse.hpp>

#include <QtCore/QString>

#include <string_view>

namespace testsupport {

class FakeRealtimeSource : public RealtimeEventSource {
public:
    // The business and user the channel was opened for; events naming another business are
    // dropped ("" keeps every event).
    QString businessId;
    QString userId;
    int connectCalls = 0;
    int disconnectCalls = 0;

    void connect() override { ++connectCalls; }
    void disconnect() override
    {
        ++disconnectCalls;
        if (m_connected)
            drop(QStringLiteral("io client disconnect"));
    }
    bool isConnected() const override { return m_connected; }

    // Pushes one event; `json` is its data ("" for none). True when it reached the listeners.
    bool push(RealtimeEvent event, std::string_view json = {})
    {
        if (json.empty())
            return receive(event, nullptr, businessId, userId);
        const boost::json::value data = boost::json::parse(json);
        return receive(event, &data, businessId, userId);
    }

    // The connection is established (a reconnection after the first time).
    void establish()
    {
        m_connected = true;
        announceConnected(std::exchange(m_wasConnected, true));
    }
    // The connection ended for `reason`.
    void drop(const QString& reason = QStringLiteral("transport close"))
    {
        m_connected = false;
        announceDisconnected(reason);
    }

private:
    bool m_connected = false;
    bool m_wasConnected = false;
};

} // namespace testsupport
