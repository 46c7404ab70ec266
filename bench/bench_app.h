// The one QApplication of a widget benchmark, on the offscreen platform unless one is chosen. It
// lives in main(), so it is gone before Qt's own statics are torn down at exit (an application
// object left to static destruction outlives them and crashes the program as it ends). A widget
// benchmark file ends with MORVESSA_WIDGET_BENCHMARK_MAIN().
#pragma once

#include <QtWidgets/QApplication>

#include "app/core/compute/allocator_setup.h"

#include <benchmark/benchmark.h>

inline QApplication*& benchAppSlot()
{
    static QApplication* app = nullptr;
    return app;
}

inline QApplication& benchApp()
{
    return *benchAppSlot();
}

// `display`: the reporter that shows the runs; none, the console's.
inline int runWidgetBenchmarks(int argc, char** argv, benchmark::BenchmarkReporter* display = nullptr)
{
    // As the program sets its allocator up (app_entry.cpp).
    compute::setUpAllocator();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchAppSlot() = &app;
    benchmark::RunSpecifiedBenchmarks(display);
    benchmark::Shutdown();
    benchAppSlot() = nullptr;
    return 0;
}

#define MORVESSA_WIDGET_BENCHMARK_MAIN()                                                                                         \
    int main(int argc, char** argv)                                                                                              \
    {                                                                                                                            \
        return runWidgetBenchmarks(argc, argv);                                                                                  \
    }
