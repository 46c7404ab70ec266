#pragma once

#include <QtCore/QStringList>

namespace testsupport {

// Every named path of Routes, for checks over the whole route table.
QStringList allNamedPaths();

} // namespace testsupport
