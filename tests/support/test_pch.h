// Precompiled header of the test support library and every test binary: the module's own
// precompiled set plus the test framework and the Qt headers most tests include. Only headers
// that change with the toolchain belong here, never the project's own.
#pragma once

#include "pch.h"

#include <gtest/gtest.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QTemporaryDir>
#include <QtTest/QTest>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>
