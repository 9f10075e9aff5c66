#pragma once

#include "charthost.h"

#include <QList>
#include <QObject>
#include <memory>
#include <optional>

class QAction;
class QCustomPlot;
class QPrinter;

// "Copy Image", "Save Image As..." and "Print...": the chart as it is shown onto the
// clipboard, into a PNG, SVG or PDF file of a size the user chooses, or onto a printer's page.
// Offers its three actions, in that order, to the chart's context menu; "Print..." answers
// Ctrl+P in the chart and in any widget it is added to.
class PictureActions : public QObject {
    Q_OBJECT
public:
    PictureActions(QCustomPlot* plot, ChartHost& host);
    ~PictureActions() override;

    QList<QAction*> actions() const { return {m_copy, m_save, m_print}; }
    QAction* printAction() const { return m_print; }

    // The chart as shown, at the screen's device pixel ratio.
    void copyImage();
    // Asks for a file where the host proposes, under the host's name with the chosen type's
    // suffix, then for the picture's size; says on the status line what was saved, and a
    // failed write also in a message box, with the file and the reason.
    void saveImageAs();
    // Asks for a printer and prints the chart on one page.
    void print();

private:
    ChartHost::PictureSizeChoice shownSize(bool pixels) const;
    std::optional<ChartHost::PictureSizeChoice> askSize(bool pixels);
    void reportFailure(const QString& text, const QString& status, const QString& detail);
    QString proposedFile(const QString& folder, int type) const;
    // The chart not printed (into file, when it was to go into a file), and why: on the status
    // line and in a message box.
    void reportNotPrinted(const QString& file, const QString& detail, const QString& why);

    QCustomPlot* m_plot;
    ChartHost& m_host;
    QAction* m_copy;
    QAction* m_save;
    QAction* m_print;
    // For this run only: the type chosen last, selected when the dialog opens again; the sizes
    // chosen for a PNG and for a vector picture, while they differ from the chart as shown;
    // the unit of the vector sizes.
    int m_type = 0;
    std::optional<ChartHost::PictureSizeChoice> m_pixelSize;
    std::optional<ChartHost::PictureSizeChoice> m_pointSize;
    bool m_millimetres = true;
    // Kept, so that the print dialog opens on the printer and page chosen last.
    std::unique_ptr<QPrinter> m_printer;
};
