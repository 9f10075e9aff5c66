#include "forms.h"

#include "childframe.h"
#include "twips.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <map>

namespace {
QPointer<QMdiArea> theArea;
std::map<std::type_index, QPointer<Form>>& registry() {
    static std::map<std::type_index, QPointer<Form>> forms;
    return forms;
}
} // namespace

Form::Form(QWidget* parent) : QWidget(parent) {}

Qt::WindowFlags Form::childWindowFlags() const {
    return Qt::SubWindow;
}

QMdiSubWindow* Form::subWindow() const {
    // The frame may hold the window inside a scroller.
    for (QWidget* w = parentWidget(); w; w = w->parentWidget())
        if (auto* frame = qobject_cast<QMdiSubWindow*>(w))
            return frame;
    return nullptr;
}

QWidget* Form::frame() const {
    QWidget* sub = subWindow();
    return sub ? sub : const_cast<Form*>(this);
}

double Form::Top() const {
    return pixelsToTwips(frame()->y());
}
double Form::Left() const {
    return pixelsToTwips(frame()->x());
}
double Form::Width() const {
    return pixelsToTwips(frame()->width());
}
double Form::Height() const {
    return pixelsToTwips(frame()->height());
}
void Form::setTop(double twips) {
    frame()->move(frame()->x(), twipsToPixels(twips));
}
void Form::setLeft(double twips) {
    frame()->move(twipsToPixels(twips), frame()->y());
}
void Form::setWidth(double twips) {
    frame()->resize(twipsToPixels(twips), frame()->height());
}
void Form::setHeight(double twips) {
    frame()->resize(frame()->width(), twipsToPixels(twips));
}

void Form::keyPressEvent(QKeyEvent* event) {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    auto* focused = qobject_cast<QAbstractButton*>(focusWidget());
    QAbstractButton* button = focused ? focused : m_defaultButton.data();
    if (enter && button && button->isEnabled() && isAncestorOf(button)) {
        button->click();
        return;
    }
    QWidget::keyPressEvent(event);
}

void Form::closeEvent(QCloseEvent* event) {
    Forms::forget(this);
    QWidget::closeEvent(event);
}

void Forms::setArea(QMdiArea* area) {
    theArea = area;
    // A child window that lies partly outside the area, or an area too small for it, can be
    // scrolled into view.
    if (area) {
        area->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        area->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        // A maximized window stays maximized when another window is activated above it (a
        // dialog, which is never maximized): by default the area would restore it to its small
        // restored size, to maximize the other in its place.
        area->setOption(QMdiArea::DontMaximizeSubWindowOnActivation);
    }
}

QMdiArea* Forms::area() {
    return theArea;
}

Form* Forms::find(std::type_index type) {
    auto it = registry().find(type);
    return it == registry().end() ? nullptr : it->second.data();
}

void Forms::attach(std::type_index type, Form* f) {
    registry()[type] = f;
    if (theArea) {
        QMdiSubWindow* sub = addChildFrame(theArea, f, f->childWindowFlags());
        sub->setWindowTitle(f->windowTitle());
        sub->setWindowIcon(f->windowIcon());
        // The area fits a new child window into its viewport as it is at that moment, which at
        // start-up can be before the main window is maximized: give it its designed size.
        if (f->sizeHint().isValid())
            sub->resize(sub->sizeHint());
    }
}

void Forms::runLoad(Form& f) {
    // A failure in Form_Load still leaves the window shown, as far as it got, and usable.
    auto show = [&f] {
        QWidget* frame = f.subWindow() ? static_cast<QWidget*>(f.subWindow()) : &f;
        frame->setWindowTitle(f.windowTitle());
        if (f.opensMaximized())
            frame->showMaximized();
        else
            frame->show();
        if (f.subWindow() && theArea)
            theArea->setActiveSubWindow(f.subWindow());
        if (f.initialFocus())
            f.initialFocus()->setFocus();
    };
    try {
        f.Form_Load();
    } catch (...) {
        show();
        throw;
    }
    show();
}

void Forms::forget(Form* f) {
    for (auto it = registry().begin(); it != registry().end();) {
        if (it->second == f || it->second.isNull())
            it = registry().erase(it);
        else
            ++it;
    }
}

void Forms::unload(Form* f) {
    if (!f)
        return;
    forget(f);
    QWidget* frame = f->subWindow() ? static_cast<QWidget*>(f->subWindow()) : f;
    frame->close();
    // The focus, where it was in the closed window or nowhere, goes to the window below.
    const QWidget* focused = QApplication::focusWidget();
    if (!focused || focused == frame || frame->isAncestorOf(focused))
        focusWindowBelow(frame);
    frame->deleteLater();
}

void Forms::focusWindowBelow(const QWidget* closed) {
    if (!theArea)
        return;
    const QList<QMdiSubWindow*> stack = theArea->subWindowList(QMdiArea::StackingOrder);
    for (auto it = stack.rbegin(); it != stack.rend(); ++it) {
        QMdiSubWindow* sub = *it;
        if (sub == closed || !sub->isVisible() || !sub->widget())
            continue;
        theArea->setActiveSubWindow(sub);
        // Where the user left it, else where the window starts.
        QWidget* target = sub->widget()->focusWidget();
        const auto* form = qobject_cast<const Form*>(sub->widget());
        if (!target && form)
            target = form->initialFocus();
        if (target && target->isVisible() && target->isEnabled())
            target->setFocus(Qt::OtherFocusReason);
        return;
    }
}

void Forms::unloadAll() {
    std::vector<Form*> loaded;
    for (auto& [type, f] : registry())
        if (f)
            loaded.push_back(f);
    for (Form* f : loaded)
        unload(f);
}
