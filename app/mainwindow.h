#pragma once

#include "desktop.h"

#include <QMainWindow>
#include <optional>

class QAction;
class QLabel;
class QMdiArea;
class QMenu;

// The program's main window: a multiple-document frame that holds every other window. The
// names of the window, its menus, commands and handlers are the ones its design gives.
class MDIForm1 : public QMainWindow {
    Q_OBJECT
public:
    explicit MDIForm1(QWidget* parent = nullptr);
    ~MDIForm1() override;

    // Start-up handler, run once; main() runs it before the window first shows.
    void MDIForm_Load();

    void open_Click();
    void exit_Click();
    void graph_Click();

    // A file dropped onto the window (or named on the command line): read as File > Open reads
    // the dialog's file and, when it is loaded, drawn in the plot window with its settings.
    void openDroppedFile(const QString& path);

    QMdiArea* area() const { return m_area; }

    QMenu* file = nullptr;    // "File"
    QAction* open = nullptr;  // File > Open
    QAction* exit = nullptr;  // File > Exit
    QMenu* plot = nullptr;    // "Plot"
    QAction* graph = nullptr; // Plot > Graph, which opens the plot window
    // The status line: what became of the last read, the full path as its tooltip.
    QLabel* status = nullptr;
    // The open dialog's settings, kept from one use to the next.
    FileDialogSettings CMDialog1;

protected:
    // One local file dropped onto the window is read as File > Open reads the dialog's file.
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void createActions();
    void keepFocus();
    void loadAboutWindow();
    void resetChart();
    // File > Open; a dropped file's path stands in for the dialog. True when the read ended
    // loaded.
    bool openDataFile(const std::optional<QString>& dropped);

    QMdiArea* m_area = nullptr;
};
