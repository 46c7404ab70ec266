// What a user would see as a cut or covered control, read from the widgets' geometry: a visible
// widget that sticks out of its parent, an input or a wrapped text given less height than it
// needs, two inputs or texts of one parent drawn over each other. Content inside a scrolling
// area is judged against its own holder, not the viewport it scrolls under.
//
//   EXPECT_EQ(testsupport::layoutFaultText(sheet), "");
#pragma once

#include <QtCore/QStringList>

#include <string>

class QWidget;

namespace testsupport {
// One line per fault, naming the widgets by object name (or class) and their rectangles.
QStringList layoutFaults(QWidget* root);
// The same, one fault a line, as a test message reads it.
std::string layoutFaultText(QWidget* root);
} // namespace testsupport
