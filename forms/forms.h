#pragma once

#include <QAbstractButton>
#include <QPointer>
#include <QWidget>
#include <typeindex>

class QMdiArea;
class QMdiSubWindow;

// A child window of the main window. Subclasses build their controls in the constructor,
// fill them in Form_Load, and are loaded, addressed and unloaded only through Forms.
class Form : public QWidget {
    Q_OBJECT
public:
    explicit Form(QWidget* parent = nullptr);

    // Runs once each time the window is loaded, before it is shown.
    virtual void Form_Load() {}

    // Frame of the child window and whether it opens maximized; read when it is loaded.
    virtual Qt::WindowFlags childWindowFlags() const;
    virtual bool opensMaximized() const { return false; }

    QMdiSubWindow* subWindow() const;

    // Outer place and size of the child window in twips, relative to the top left corner of
    // the main window's client area.
    double Top() const;
    double Left() const;
    double Width() const;
    double Height() const;
    void setTop(double twips);
    void setLeft(double twips);
    void setWidth(double twips);
    void setHeight(double twips);

    // The button that holds the focus when the window opens.
    void setInitialFocus(QWidget* w) { m_initialFocus = w; }
    QWidget* initialFocus() const { return m_initialFocus; }

    // The button that Enter presses when the focus is on no button, as in a text box.
    void setDefaultButton(QAbstractButton* b) { m_defaultButton = b; }
    QAbstractButton* defaultButton() const { return m_defaultButton; }

protected:
    // Enter presses the button that holds the focus, as Space does, or else the default
    // button.
    void keyPressEvent(QKeyEvent* event) override;
    // A window closed by its close box or by unloading counts as not loaded at once.
    void closeEvent(QCloseEvent* event) override;

private:
    QWidget* frame() const;
    QPointer<QWidget> m_initialFocus;
    QPointer<QAbstractButton> m_defaultButton;
};

// Loading, addressing and unloading of the child windows; each window class exists at most
// once.
class Forms {
public:
    static void setArea(QMdiArea* area);
    static QMdiArea* area();

    // The window, loaded first when it is not: created, its Form_Load run, and shown. A loaded
    // window is neither loaded again nor shown anew. Code that addresses a control of a window
    // loads it through here.
    template <class F> static F& load() {
        if (Form* f = find(typeid(F)))
            return static_cast<F&>(*f);
        F* f = new F;
        attach(typeid(F), f);
        runLoad(*f);
        return *f;
    }
    template <class F> static bool isLoaded() { return find(typeid(F)) != nullptr; }
    // Closes the window; it counts as not loaded at once and is destroyed once control is
    // back in the event loop, so a handler that unloads its own window runs to its end.
    template <class F> static void unload() { unload(find(typeid(F))); }

    static void unload(Form* f);
    // Unloads every window (the tests' clean slate).
    static void unloadAll();
    // Gives the focus to the topmost other child window, where it was in it or to its first
    // control.
    static void focusWindowBelow(const QWidget* closed);

private:
    friend class Form;
    static Form* find(std::type_index type);
    static void attach(std::type_index type, Form* f);
    static void runLoad(Form& f);
    static void forget(Form* f);
};
