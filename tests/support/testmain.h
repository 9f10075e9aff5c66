#pragma once

#include <QApplication>
#include <QtTest>

// The one test main: every test runs on the offscreen platform, with widgets available.
#define KELVORA_TEST_MAIN(TestObject)                                                           \
    int main(int argc, char* argv[]) {                                                          \
        qputenv("QT_QPA_PLATFORM", "offscreen");                                                \
        QApplication app(argc, argv);                                                           \
        TestObject test;                                                                        \
        return QTest::qExec(&test, argc, argv);                                                 \
    }

// For tests of code that needs no display at all.
#define KELVORA_CORE_TEST_MAIN(TestObject)                                                      \
    int main(int argc, char* argv[]) {                                                          \
        QCoreApplication app(argc, argv);                                                       \
        TestObject test;                                                                        \
        return QTest::qExec(&test, argc, argv);                                                 \
    }
