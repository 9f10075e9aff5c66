#pragma once

#include <QApplication>
#include <QtTest>

// The one test main of the window tests: every test runs on the offscreen platform, with
// widgets available.
#define KELVORA_TEST_MAIN(TestObject)                                                           \
    int main(int argc, char* argv[]) {                                                          \
        qputenv("QT_QPA_PLATFORM", "offscreen");                                                \
        QApplication app(argc, argv);                                                           \
        TestObject test;                                                                        \
        return QTest::qExec(&test, argc, argv);                                                 \
    }
