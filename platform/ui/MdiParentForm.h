#pragma once

#include <QList>
#include <QMainWindow>

class QMdiArea;
class QMdiSubWindow;
class TForm;

// The main window of the station: an MDI parent whose client area holds the screens as children.
// The first one created becomes the application's main form.
class TMdiParentForm : public QMainWindow {
    Q_OBJECT
public:
    explicit TMdiParentForm(QWidget *parent = nullptr);
    ~TMdiParentForm() override;

    QMdiArea *MdiArea() const { return fArea; }
    // The open children, in the order they were created.
    QList<TForm *> MDIChildren() const;
    // Makes the form an MDI child of this window and shows it.
    QMdiSubWindow *AddMDIChild(TForm *form);
    // Brings the child to the front of the others.
    void ActivateMDIChild(TForm *form);
    // Gives the child's sub-window the form's own size (the one it was given, else its layout's),
    // within the client area, and centres it there: a maximised form would stretch its fields
    // across the screen.
    void CenterMDIChild(TForm *form);

private:
    QMdiArea *fArea;
};
