#pragma once

#include <QtCore/QString>

#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>

class GeoSource;

namespace attendance_position {

// One fix from the source as the record's position text, waiting at most ten seconds: a
// desktop's positioning may never answer (no fix indoors, no location service running). None
// without a source or a fix, so a mark is saved without a position rather than not at all.
QCoro::Task<std::optional<QString>> positionFrom(std::shared_ptr<GeoSource> geo);

}  // namespace attendance_position
