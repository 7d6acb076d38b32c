/*
 * Runs a widget as an MDI child or as a modal dialog with a nested event loop. ShowModal waits in
 * that loop until SetModalResult, an accepted close or the destructor quits it through fLoop. A
 * close may start at the sub-window or at the form; fFrameClosing and fClosed tell closeEvent
 * which. With key preview on, eventFilter sees keys before the focused control, while
 * keyPressEvent gets those left over.
 */
#include "platform/ui/Form.h"

#include "platform/dialogs/DialogService.h"
#include "platform/ui/Application.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QKeyEvent>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <utility>

TForm::TForm(QWidget *parent) : QWidget(parent) {}

TForm::~TForm()
{
    // Deleting a form while it is modal must end its loop, or ShowModal would go on waiting.
    if (fLoop)
        fLoop->quit();
}

QString TForm::ClassName() const { return QString::fromLatin1(metaObject()->className()); }

int TForm::ShowModal()
{
    fModalResult = mrNone;
    setWindowFlag(Qt::Dialog, true);
    setWindowModality(Qt::ApplicationModal);
    adjustSize();
    CenterOnMainForm(this);
    show();
    raise();
    activateWindow();

    QEventLoop loop;
    fLoop = &loop;
    QPointer<TForm> self(this);
    // A result set while the form was being shown found no loop to quit, so waiting now would miss
    // it.
    if (fModalResult == mrNone)
        loop.exec(QEventLoop::DialogExec);
    // The form was deleted during the loop: no member may be touched from here on.
    if (!self)
        return mrCancel;
    fLoop = nullptr;
    hide();
    setWindowModality(Qt::NonModal);
    return fModalResult;
}

void TForm::SetModalResult(int result)
{
    fModalResult = result;
    if (fLoop && result != mrNone)
        fLoop->quit();
}

QMdiSubWindow *TForm::SubWindow() const { return qobject_cast<QMdiSubWindow *>(parentWidget()); }

void TForm::Close()
{
    if (QMdiSubWindow *sub = SubWindow())
        sub->close();
    else
        close();
}

void TForm::Release()
{
    if (QMdiSubWindow *sub = SubWindow())
        sub->deleteLater();
    else
        deleteLater();
}

void TForm::SetKeyPreview(bool on)
{
    if (on == fKeyPreview)
        return;
    fKeyPreview = on;
    // The filter sits on the application, since one on the form would miss keys delivered to its
    // child controls.
    if (on)
        qApp->installEventFilter(this);
    else
        qApp->removeEventFilter(this);
}

void TForm::SetDialogButtons(QAbstractButton *ok, QAbstractButton *cancel)
{
    fOkButton = ok;
    fCancelButton = cancel;
}

// Keys reach here when no control took them (an edit passes Enter and Esc on).
void TForm::keyPressEvent(QKeyEvent *event)
{
    // Enter on the keypad carries this modifier and must still count as plain Enter.
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    QAbstractButton *button = nullptr;
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && modifiers == Qt::NoModifier) {
        auto *focused = qobject_cast<QPushButton *>(QApplication::focusWidget());
        button = focused && isAncestorOf(focused) ? focused : fOkButton;
    } else if (event->key() == Qt::Key_Escape && modifiers == Qt::NoModifier) {
        button = fCancelButton;
    }
    if (button && button->isVisible() && button->isEnabled()) {
        button->click();
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

bool TForm::event(QEvent *event)
{
    if (event->type() == QEvent::ParentChange) {
        // An MDI area reparents the form into its sub-window; from then on the frame's Close event
        // is watched.
        if (QMdiSubWindow *sub = SubWindow())
            sub->installEventFilter(this);
    }
    return QWidget::event(event);
}

void TForm::closeEvent(QCloseEvent *event)
{
    if (fClosed) {
        // Already agreed to close; this is its sub-window following.
        event->accept();
        return;
    }
    // Read and cleared together, so a refused frame close leaves no mark on the next one.
    const bool frameClosing = std::exchange(fFrameClosing, false);
    if (!CloseQuery()) {
        event->ignore();
        return;
    }
    event->accept();
    if (fLoop) {
        if (fModalResult == mrNone)
            fModalResult = mrCancel;
        fLoop->quit();
    } else if (QMdiSubWindow *sub = SubWindow(); sub && !frameClosing) {
        // Closing the form itself (not its frame) takes the empty sub-window away too.
        fClosed = true;
        // Queued, so the sub-window closes only after this event has been handled.
        QMetaObject::invokeMethod(sub, &QWidget::close, Qt::QueuedConnection);
    }
}

bool TForm::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Close && watched == SubWindow())
        fFrameClosing = true;
    if (event->type() == QEvent::KeyPress && watched->isWidgetType()) {
        // A key travels from the focused control up through its parents; the form previews it
        // once, at its first receiver.
        QWidget *first = QApplication::focusWidget();
        // With the focus outside the form, only keys sent to the form itself are previewed.
        if (!first || (first != this && !isAncestorOf(first)))
            first = this;
        if (watched == first && FormKeyDown(static_cast<QKeyEvent *>(event)))
            return true;
    }
    return QWidget::eventFilter(watched, event);
}
