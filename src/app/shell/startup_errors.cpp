#include "app/shell/startup_errors.h"

#include "framework/log.h"

namespace startup_errors {

namespace {

// fw::Application tags what an event handler threw "event <type number>"; a page that could not
// be built is tagged "build <path>".
bool fromEventDelivery(const QString& tag)
{
    return tag.startsWith(QStringLiteral("event ")) || tag.startsWith(QStringLiteral("build "));
}

QString toolkitBanner(const char* edge)
{
    const QString rule(20, u'=');
    return rule + QStringLiteral(" TOOLKIT ERROR (%1) ").arg(QString::fromLatin1(edge)) + rule;
}

} // namespace

QStringList linesFor(const fw::UnhandledError& error)
{
    const QString where = error.tag.isEmpty() ? QStringLiteral("unnamed work") : error.tag;
    if (!fromEventDelivery(error.tag))
        return {QStringLiteral("UNCAUGHT ZONE ERROR: ") + error.message, QStringLiteral("in ") + where};
    // C++ keeps no stack with an exception: the event it escaped from says where instead.
    return {toolkitBanner("BEGIN"), QStringLiteral("exception:         ") + error.message,
            QStringLiteral("origin:            ") + where, toolkitBanner("END")};
}

fw::UnhandledErrorHandler install()
{
    return fw::setUnhandledErrorHandler([](const fw::UnhandledError& error) {
        for (const QString& line : linesFor(error))
            qCWarning(lcStartup).noquote() << line;
    });
}

} // namespace startup_errors
