#pragma once

#include "forms.h"

#include <QMdiSubWindow>

// Gives a child window its designed size. The child-window area shrinks a new window to fit
// the area as it is at that moment, which at start-up is before the main window is maximized.
inline void openAtDesignedSize(Form& form) {
    if (QMdiSubWindow* sub = form.subWindow())
        sub->resize(sub->sizeHint());
}
