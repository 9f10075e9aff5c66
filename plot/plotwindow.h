#pragma once

#include "desktop.h"
#include "forms.h"
#include "panelfit.h"
#include "panelnumber.h"
#include "plotlayout.h"
#include "pointtable.h"

#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

class Chart;
class Failure;
class FileFollower;
class QAction;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;

// The plot window: the chart, the panel of settings beside it and "Show Graph". Its panel and
// the three chart sequences are in plotwindow.cpp, Reload Data File in plotreload.cpp, and
// following the file, the previous run and a compared file in plotfollow.cpp. The names of the
// window, its controls, handlers and variables are the ones its design gives.
class Form1 : public Form {
    Q_OBJECT
public:
    Form1();

    void Form_Load() override;
    bool opensMaximized() const override { return true; }
    // As small as the window can be with every control at its designed place; a window
    // smaller than that scrolls.
    QSize minimumSizeHint() const override { return m_layout->reach(); }

    // Each box stores its text, converted, in its variable as soon as the text changes.
    void Text1_Change();
    void Text2_Change();
    void Text3_Change();
    void Text4_Change();
    void Text5_Change();
    void Text6_Change();
    void Text7_Change();
    void Text9_Change();
    void Text10_Change();
    // The rule a number box reads its text by; nothing for a title box.
    static std::optional<PanelRule> ruleOf(PanelBox box);
    // Puts text into a box as a user who retypes it, so that its Change handler reads it even
    // when the box holds that text already.
    static void retype(QLineEdit* box, const QString& text);

    // The three chart sequences write the chart's numbered properties in fixed orders, each
    // point before its value or label; the writes are kept one by one, the titles' two orders
    // included.
    // Hands the loaded data to the chart (the end of loading). Its order, drawing mode 1 first
    // and no mode 3, leaves the data undrawn until "Show Graph".
    void configureChart();
    // "Show Graph": settings, both series and the X labels to the chart, then draws. One that
    // fails leaves the chart cleared, says on the status line why, and passes the failure on.
    // Its order, drawing mode 1 first and mode 3 last, draws only from a whole set of writes.
    void Command1_Click();
    // Leaves the chart with 10 points of 0 and no titles (before another file is read). Its
    // order, the count of 10 before the loops of zeros, keeps no value or label of the last file.
    void resetChart();
    // Reload Data File (F5): reads the file read last again and, when the read ends loaded,
    // draws it as "Show Graph" does, in the view the user zoomed to.
    void reload_Click();
    // Reload Data File is enabled once a file has been read.
    void updateReload();
    // Fit the Panel to the File (Ctrl+F): the X labels that the table's spacing gives and a Y
    // range of round values that holds both curves, put into the panel's boxes as if typed,
    // then drawn as "Show Graph" draws; the status line says what was fitted. It stands in the
    // chart's context menu and is enabled once a file has been read.
    void fit_Click();
    // The fit's numbers put into the boxes, as if typed, and the fit; nothing (and no box
    // changed) for a table without points.
    std::optional<PanelFit> putFitIntoBoxes();
    // After "Show Graph", the status line says how many points of each curve lie beyond the
    // Y range, and that every point lies within it again once none does.
    void tellOutside();

    // "Reload When the File Changes": each save of the file read last is reloaded as Reload
    // Data File reloads it, once the save has ended.
    void followFile_Toggled(bool on);
    // "Show Previous Run": the table before the last reload that changed it, drawn behind.
    void showPrevious_Toggled(bool on);
    // "Compare With File..." asks for a file; compareFile reads one by the same rules and draws
    // its curves over the chart's (true when it was read). "Stop Comparing" takes it away.
    void compareWith_Click();
    bool compareFile(const QString& path);
    // Draws table, read from path, as the compared file.
    void showCompared(const QString& path, PointTable table);
    void stopComparing_Click();
    // The table before the last reload that changed it, where there is one.
    const std::optional<PointTable>& previousRun() const { return m_previous; }
    // The file compared, or an empty text.
    QString comparedFile() const;

    QGroupBox* Frame1;     // "Titles"
    QLabel* Label9;        // "Bottom Title:"
    QLineEdit* Text9;      // Bottom Title, into bottomtitle
    QLabel* Label10;       // "Plot Title:"
    QLineEdit* Text10;     // Plot Title, into plottitle
    Chart* Graph1;         // the chart
    QGroupBox* Frame2;     // "Axis"
    QLabel* Label1;        // "X Axis From:"
    QLineEdit* Text1;      // X Axis From, into xfrom
    QLabel* Label2;        // "To:" of the X axis
    QLineEdit* Text2;      // X Axis To, into xto
    QLabel* Label3;        // "Step:" of the X axis
    QLineEdit* Text3;      // X Axis Step, into xstep
    QLabel* Label4;        // "Ticks per:" of the X axis
    QLineEdit* Text4;      // X Ticks per (points from one X label to the next), into xlabelevery
    QLabel* Label6;        // "Y Axis From:"
    QLineEdit* Text6;      // Y Axis From, into yfrom
    QLabel* Label7;        // "To:" of the Y axis
    QLineEdit* Text7;      // Y Axis To, into yto
    QLabel* Label8;        // "Step:" of the Y axis, disabled
    QLineEdit* Text8;      // Y Axis Step, disabled: no variable, nothing reads it
    QLabel* Label5;        // "Ticks per:" of the Y axis
    QLineEdit* Text5;      // Y Ticks per (intervals of the Y axis), into yticks
    QPushButton* Command1; // "Show Graph"
    QAction* reload;       // Reload Data File (F5), in the chart's context menu
    QAction* followFile = nullptr;
    QAction* showPrevious = nullptr;
    QAction* compareWith = nullptr;
    QAction* stopComparing = nullptr;
    // Following the data file and the compared file.
    FileFollower* follower = nullptr;
    FileFollower* comparedFollower = nullptr;
    QAction* fitToFile;

    // The panel's settings, read by the chart sequences only.
    float xfrom = 0;
    float xto = 0;
    float xstep = 0;
    std::int16_t xlabelevery = 0;
    float yfrom = 0;
    float yto = 0;
    float yticks = 0;
    QString bottomtitle;
    QString plottitle;

signals:
    // A reload drew the file anew (Reload Data File, or a save that it followed).
    void reloaded();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    // Beyond its designed size the window gives the chart the room.
    void resizeEvent(QResizeEvent* event) override;

private:
    template <typename T> void storeNumber(PanelBox box, T& variable);
    void createReload();
    void createFollowing();
    // The reload of the file read last; a followed save's failure is held back for a while,
    // since the file's writer may go on.
    void reloadFile(bool followed);
    void reloadCompared(bool followed);
    void keepPreviousRun(const PointTable& fresh);
    void showCompanions();
    void holdStatus(const QString& text, const QString& detail);
    void dropHeldStatus();
    void nameBoxes();
    void createFit();
    void showGraphKeepingZoom();
    void showGraphSequence();
    QString showGraphStopped(const Failure& failure) const;
    void writeStyle();
    void seriesLoop(std::int16_t series, const std::vector<float>* values);
    void labelLoop();
    void handMeasures();

    std::optional<PlotLayout> m_layout;
    std::optional<PointTable> m_previous;
    QString m_previousOf; // the file the previous run was read from
    struct Compared {
        QString path;
        PointTable table;
    };
    std::optional<Compared> m_compared;
    FileDialogSettings m_compareDialog;
    QTimer* m_held = nullptr;
    QString m_heldText, m_heldDetail;
    bool m_toldOutside = false;
};
