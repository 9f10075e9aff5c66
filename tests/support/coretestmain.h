#pragma once

#include <QCoreApplication>
#include <QTest>

// The test main of the data tests, which need neither a display nor Qt Widgets.
#define KELVORA_CORE_TEST_MAIN(TestObject)                                                      \
    int main(int argc, char* argv[]) {                                                          \
        QCoreApplication app(argc, argv);                                                       \
        TestObject test;                                                                        \
        return QTest::qExec(&test, argc, argv);                                                 \
    }
