#pragma once

#include "ui/motion.h"

#include <QApplication>
#include <benchmark/benchmark.h>

// The body of a widget benchmark's main: an offscreen application unless a
// platform is named, animations off so that a frame measures the whole change.
inline int runWidgetBenchmarks(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication application(argc, argv);
    motion::setAnimationsEnabled(false);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
