/*
 * Hosts forms as sub-windows of an MDI area and registers itself as the application's main form if
 * there is none yet. Adding a form wraps it in a sub-window, which the other methods then reach
 * through the form's SubWindow().
 */
#include "platform/ui/MdiParentForm.h"

#include "platform/ui/Application.h"
#include "platform/ui/Form.h"

#include <QMdiArea>
#include <QMdiSubWindow>

TMdiParentForm::TMdiParentForm(QWidget *parent) : QMainWindow(parent), fArea(new QMdiArea(this))
{
    fArea->setObjectName(QStringLiteral("MdiArea"));
    // Closing the active child brings back the one active before it (a form opened from another
    // returns to it), not the next one created.
    fArea->setActivationOrder(QMdiArea::ActivationHistoryOrder);
    setCentralWidget(fArea);
    if (!MainForm())
        SetMainForm(this);
}

TMdiParentForm::~TMdiParentForm()
{
    // Clears the registration only if it is this window's, so that no pointer to a destroyed
    // window stays behind.
    if (MainForm() == this)
        SetMainForm(nullptr);
}

QList<TForm *> TMdiParentForm::MDIChildren() const
{
    QList<TForm *> children;
    for (QMdiSubWindow *sub : fArea->subWindowList(QMdiArea::CreationOrder)) {
        // Sub-windows holding some other widget are left out.
        if (auto *form = qobject_cast<TForm *>(sub->widget()))
            children << form;
    }
    return children;
}

QMdiSubWindow *TMdiParentForm::AddMDIChild(TForm *form)
{
    QMdiSubWindow *sub = fArea->addSubWindow(form);
    sub->setObjectName(form->objectName() + QStringLiteral("_Janela"));
    form->show();
    sub->show();
    fArea->setActiveSubWindow(sub);
    return sub;
}

void TMdiParentForm::ActivateMDIChild(TForm *form)
{
    if (QMdiSubWindow *sub = form->SubWindow()) {
        if (sub->isMinimized())
            sub->showNormal();
        fArea->setActiveSubWindow(sub);
    }
}

void TMdiParentForm::CenterMDIChild(TForm *form)
{
    QMdiSubWindow *sub = form->SubWindow();
    if (!sub) return;
    sub->showNormal();
    // Qt sets WA_Resized once a widget is given an explicit size; without it the layout's hint
    // counts.
    const QSize own = form->testAttribute(Qt::WA_Resized) ? form->size().expandedTo(form->minimumSizeHint()) : form->sizeHint();
    // What the sub-window adds around the form: borders and title bar.
    const QSize frame = sub->sizeHint() - form->sizeHint();
    const QRect area = fArea->viewport()->rect();
    const QSize size = (own + frame).boundedTo(area.size());
    sub->setGeometry(QRect(area.center() - QPoint(size.width() / 2, size.height() / 2), size));
}
