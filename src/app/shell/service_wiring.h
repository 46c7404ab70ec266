// The one place that registers the application's services in the service registry
// (fw::Registry), behind the small interfaces their consumers declare. The start-up calls it
// once after the box is open; tests that want the program's own wiring call it too. A service
// already registered stays, so a test's fake registered first is kept.
#pragma once

class QString;

void wireAppServices();

// The connectivity service, the no-internet manager (its parked writes under
// `<dataFolder>/parked`), the connection banner, the position source (Qt Positioning) and the location prompts, each
// unless one is registered already.
void wireConnectivityServices(const QString& dataFolder);
