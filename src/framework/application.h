// Application: the QApplication every run of the program (and every test binary) constructs.
// It guards event delivery: an exception thrown by an event handler (a timer callback, a slot,
// a paint or input handler) is handed to the unhandled-error handler of framework/async.h and
// the event counts as unhandled, instead of ending the program. Constructing it also starts
// feeding the application lifecycle observable (framework/lifecycle.h).
#pragma once

#include <QtWidgets/QApplication>

namespace fw {

class Application : public QApplication {
public:
    Application(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};

} // namespace fw
