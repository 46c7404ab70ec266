// The text of a laid-out page as lines, the way a reader sees it on paper.
#pragma once

#include <QtCore/QStringList>

namespace printing {
struct MeasuredPage;
}

namespace testsupport {

// The text of each visual line, top to bottom, its runs joined by " ".
QStringList textLines(const printing::MeasuredPage& page);

} // namespace testsupport
