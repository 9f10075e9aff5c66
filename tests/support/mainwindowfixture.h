#pragma once

#include "fakedesktop.h"
#include "forms.h"
#include "mainwindow.h"
#include "module1.h"
#include "plotwindow.h"

#include <QCoreApplication>
#include <QLocale>
#include <memory>

// A fresh main window over a scripted desktop, in the C locale. tearDown leaves no window,
// no shared state and no changed locale behind.
struct MainWindowFixture {
    std::unique_ptr<FakeDesktop> fake;
    std::unique_ptr<MDIForm1> window;

    void setUp(QSize size = QSize(1280, 900)) {
        Module1::reset();
        QLocale::setDefault(QLocale::c());
        fake = std::make_unique<FakeDesktop>();
        window = std::make_unique<MDIForm1>();
        window->resize(size);
        window->show();
    }
    // File > Open of path, then Plot > Graph: the plot window over the file's data as loading
    // configured its chart, before "Show Graph".
    Form1& openInPlotWindow(const QString& path) {
        fake->openAnswers.push_back(path);
        window->open->trigger();
        window->graph->trigger();
        return Forms::load<Form1>();
    }
    void tearDown() {
        Forms::unloadAll();
        window.reset();
        fake.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Module1::reset();
        QLocale::setDefault(QLocale::system());
    }
};
