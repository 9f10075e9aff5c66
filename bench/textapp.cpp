// The text floor program: the empty one plus one line of bold Arial text, which costs the font
// database, one font look-up and the glyphs, painted in the same first frame as the colour.
#include "floorapp.h"

#include <QFont>
#include <QLabel>

int main(int argc, char* argv[]) {
    return runFloorProgram(argc, argv, [](QWidget& canvas) {
        auto* label = new QLabel(QStringLiteral("One line of bold Arial text"), &canvas);
        label->setFont(QFont(QStringLiteral("Arial"), 12, QFont::Bold));
        label->move(24, 24);
        label->adjustSize();
    });
}
