// The program's position source: registering it at start loads no positioning plug-in; the
// first question about positions makes the platform's source, as asking it directly would, and
// counts it as a location service only when it can use some positioning method.
#include "app/core/services/location_service.h"
#include "support/mapped_libraries.h"

#include <QtPositioning/QGeoPositionInfoSource>

#include <gtest/gtest.h>

#include <memory>

namespace {

TEST(PositionSource, LoadsNoPlugInUntilAPositionIsWanted)
{
    if (!testsupport::inFreshProcess()) {
        QString output;
        EXPECT_TRUE(testsupport::runAloneInFreshProcess(QStringLiteral("PositionSource.LoadsNoPlugInUntilAPositionIsWanted"),
                                                        output))
            << output.toStdString();
        return;
    }
    if (testsupport::libraryMapped("/position/"))
        GTEST_SKIP() << "the test program loaded a positioning plug-in before any source was made";
    const std::shared_ptr<GeoSource> source = makeQtGeoSource();
    ASSERT_TRUE(source);
    EXPECT_FALSE(testsupport::libraryMapped("/position/"));
    const std::unique_ptr<QGeoPositionInfoSource> direct(QGeoPositionInfoSource::createDefaultSource(nullptr));
    // A source that can use no positioning method (the desktop plug-in with no location service
    // behind it) is no location service.
    const bool usable = direct && direct->supportedPositioningMethods() != QGeoPositionInfoSource::NoPositioningMethods;
    EXPECT_EQ(source->isLocationServiceEnabled(), usable);
}

} // namespace
