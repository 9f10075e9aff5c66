#pragma once

#include <QProxyStyle>

// The desktop's own style, except that the standard pictures it would read from Qt's files are
// read by the reader of their known format. Left to guess the format, Qt offers the first such
// file to every image plugin and so loads all of them, with the SVG and JPEG libraries behind
// them, while the main window builds its menu bar and its first child window.
class ProgramStyle : public QProxyStyle {
    Q_OBJECT
public:
    using QProxyStyle::QProxyStyle;

    QIcon standardIcon(StandardPixmap icon, const QStyleOption* option = nullptr,
                       const QWidget* widget = nullptr) const override;
};
