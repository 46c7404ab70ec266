// Entry function of the application module. The host program loads the module and calls it
// with its command line; the module ignores the arguments beyond what Qt itself reads.
#pragma once

#include <vector>

#if defined(_WIN32)
#define MORVESSA_APP_EXPORT extern "C" __declspec(dllexport)
#else
#define MORVESSA_APP_EXPORT extern "C" __attribute__((visibility("default")))
#endif

MORVESSA_APP_EXPORT int morvessa_app_main(int argc, char** argv);

struct LaunchHooks;
struct Feature;

// The program's features, in the order their services are wired and their routes are listed.
std::vector<Feature> programFeatures();

// What the entry hands the start-up: the features' route table, services and required ports,
// and the exit after a failed start. Journeys start the program with the same hooks.
LaunchHooks programLaunchHooks();
