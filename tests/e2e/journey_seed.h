// A journey's own variant of the demo restaurant's seed data: the demo seed read, changed by the
// journey, and written to a private folder; the path is what LocalBackend::Options::fixture takes
// (empty when it could not be written, which the back end's start then reports).
#pragma once

#include "support/local_backend.h"

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

#include <boost/json.hpp>

#include <functional>
#include <memory>

namespace journey {

inline QString seededFixture(const std::function<void(boost::json::value& seed)>& change)
{
    static std::vector<std::unique_ptr<QTemporaryDir>> folders; // kept until the tests end
    folders.push_back(std::make_unique<QTemporaryDir>());
    QFile in(testsupport::LocalBackend::folder() + QStringLiteral("/fixtures/demo_restaurant.json"));
    if (!folders.back()->isValid() || !in.open(QIODevice::ReadOnly))
        return {};
    boost::json::value seed = boost::json::parse(in.readAll().toStdString());
    change(seed);
    const QString path = folders.back()->path() + QStringLiteral("/seed.json");
    QFile out(path);
    if (!out.open(QIODevice::WriteOnly))
        return {};
    out.write(QByteArray::fromStdString(boost::json::serialize(seed)));
    return path;
}

} // namespace journey
