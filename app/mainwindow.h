#pragma once

#include "desktop.h"

#include <QMainWindow>

class QAction;
class QMdiArea;
class QMenu;

// The program's main window: a multiple-document frame that holds every other window.
class MDIForm1 : public QMainWindow {
    Q_OBJECT
public:
    explicit MDIForm1(QWidget* parent = nullptr);
    ~MDIForm1() override;

    // Start-up handler, run once the window is shown.
    void MDIForm_Load();

    void open_Click();
    void exit_Click();
    void graph_Click();

    QMdiArea* area() const { return m_area; }

    QMenu* file = nullptr;
    QAction* open = nullptr;
    QAction* exit = nullptr;
    QMenu* plot = nullptr;
    QAction* graph = nullptr;
    // The open dialog's settings, kept from one use to the next.
    FileDialogSettings CMDialog1;

private:
    void createActions();
    void loadAboutWindow();
    void resetChart();

    QMdiArea* m_area = nullptr;
};
