#pragma once

#include "forms.h"
#include "panelnumber.h"
#include "plotlayout.h"

#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

class Chart;
class Failure;
class QAction;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The plot window: the chart, the panel of settings beside it and "Show Graph". Its panel and
// the three chart sequences are in plotwindow.cpp, Reload Data File in plotreload.cpp.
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

    // Hands the loaded data to the chart (the end of loading).
    void configureChart();
    // "Show Graph": settings, both series and the X labels to the chart, then draws. One that
    // fails leaves the chart cleared, says on the status line why, and passes the failure on.
    void Command1_Click();
    // Leaves the chart with 10 points of 0 and no titles (before another file is read).
    void resetChart();
    // Reload Data File (F5): reads the file read last again and, when the read ends loaded,
    // draws it as "Show Graph" does, in the view the user zoomed to.
    void reload_Click();
    // Reload Data File is enabled once a file has been read.
    void updateReload();

    QGroupBox* Frame1;
    QLabel* Label9;
    QLineEdit* Text9;
    QLabel* Label10;
    QLineEdit* Text10;
    Chart* Graph1;
    QGroupBox* Frame2;
    QLabel* Label1;
    QLineEdit* Text1;
    QLabel* Label2;
    QLineEdit* Text2;
    QLabel* Label3;
    QLineEdit* Text3;
    QLabel* Label4;
    QLineEdit* Text4;
    QLabel* Label6;
    QLineEdit* Text6;
    QLabel* Label7;
    QLineEdit* Text7;
    QLabel* Label8;
    QLineEdit* Text8;
    QLabel* Label5;
    QLineEdit* Text5;
    QPushButton* Command1;
    QAction* reload;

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

protected:
    void showEvent(QShowEvent* event) override;
    // Beyond its designed size the window gives the chart the room.
    void resizeEvent(QResizeEvent* event) override;

private:
    template <typename T> void storeNumber(PanelBox box, T& variable);
    void createReload();
    void showGraphKeepingZoom();
    void showGraphSequence();
    QString showGraphStopped(const Failure& failure) const;
    void writeStyle();
    void seriesLoop(std::int16_t series, const std::vector<float>* values);
    void labelLoop();
    void handMeasures();

    std::optional<PlotLayout> m_layout;
};
