#pragma once

#include <QString>
#include <QWidget>
#include <functional>

class QAbstractButton;
class QEventLoop;
class QKeyEvent;
class QMdiSubWindow;

// Base of every screen: an MDI child of the main window or a modal dialog. Every subclass declares
// Q_OBJECT, since the MDI manager tells forms apart by their class name.
class TForm : public QWidget {
    Q_OBJECT
public:
    explicit TForm(QWidget *parent = nullptr);
    ~TForm() override;

    QString ClassName() const;

    // Shows the form as an application-modal dialog centred on the main window and returns its
    // modal result once a button (or closing the frame, which gives mrCancel) ends it.
    int ShowModal();
    int ModalResult() const { return fModalResult; }
    // A result other than mrNone ends a modal form with that result.
    void SetModalResult(int result);

    // The MDI sub-window holding the form, when it is an MDI child.
    QMdiSubWindow *SubWindow() const;
    // Closes the form, and its sub-window with it.
    void Close();
    // Frees the form (with its sub-window) once its pending events are handled.
    void Release();

    // With key preview the form sees every key pressed in it before the focused control.
    void SetKeyPreview(bool on);
    // The buttons of a dialog for the keyboard: Enter that no control takes presses the focused
    // push button, or else ok; Esc presses cancel. Either may be null.
    void SetDialogButtons(QAbstractButton *ok, QAbstractButton *cancel);

protected:
    // Whether the form may close now; a form that refuses keeps its frame open.
    virtual bool CloseQuery() { return true; }
    // A key pressed anywhere in the form while key preview is on; true consumes it.
    virtual bool FormKeyDown(QKeyEvent *) { return false; }

    bool event(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool fFrameClosing = false;  // the sub-window is closing and asks the form first
    bool fClosed = false;        // the form agreed to close and its sub-window follows
    int fModalResult = 0;
    QEventLoop *fLoop = nullptr;
    bool fKeyPreview = false;
    QAbstractButton *fOkButton = nullptr;
    QAbstractButton *fCancelButton = nullptr;
};

// A form class as the MDI manager receives it: the class name and how to create one.
struct TFormClass {
    QString ClassName;
    std::function<TForm *()> Create;
};

template <class T>
TFormClass FormClass()
{
    return {QString::fromLatin1(T::staticMetaObject.className()), [] { return new T(); }};
}
