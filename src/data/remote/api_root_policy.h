// The one rule for which REST roots the program may bind: HTTPS anywhere; plain HTTP only to
// this machine, unless a development environment map explicitly allows insecure roots. Bearer
// tokens travel to whatever root is bound, so every place that picks a root asks this rule.
#pragma once

#include <QtCore/QString>

namespace remote {

bool isLoopbackHost(const QString& host);

enum class RootRefusal { None, InvalidAddress, NotHttps, PlainHttpToAnotherHost };

// Why `root` may not be bound, or RootRefusal::None when it may.
RootRefusal checkApiRoot(const QString& root, bool allowInsecure);

} // namespace remote
