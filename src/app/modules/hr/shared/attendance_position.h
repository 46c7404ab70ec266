#pragma once

#include <QtCore/QString>

#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>

class GeoSource;

namespace attendance_position {

// One fix from the source as the record's position text, waiting at most ten seconds: a
// desktop's positioning may never answer (no fix indoors, no location service running). None
// without a source or a fix.
QCoro::Task<std::optional<QString>> positionFrom(std::shared_ptr<GeoSource> geo);

// The position a check-in or check-out needs: the location service's own prompts when the service
// is off or permission is refused (none then), else one fix as above. None without a source.
QCoro::Task<std::optional<QString>> requiredPosition(std::shared_ptr<GeoSource> geo);

}  // namespace attendance_position
