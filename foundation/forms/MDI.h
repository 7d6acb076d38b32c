#pragma once

#include "platform/ui/Form.h"

#include <QPointer>
#include <QString>

class TMdiParentForm;

// The MDI form manager: opens the screens as children of the main window, at most one per form
// class, and finds them by class name. It keeps no list of its own: a closed child simply stops
// being found.
class TMDI {
public:
    // Opens a child of the class, or brings back the one that is open, and makes it the current
    // child. Any failure (no parent, an error while the form is created) is shown ("Erro em
    // CriarLst:") and gives nullptr; the current child then stays what it was.
    TForm *CriaForm(const TFormClass &FormClass);
    template <class T>
    T *CriaForm() { return qobject_cast<T *>(CriaForm(::FormClass<T>())); }

    // The open child with exactly that class name (the last one when several match); nullptr.
    TForm *FindForm(const QString &ClassName) const;
    // Whether a child with that class name is open; the second argument is not used.
    bool FindForm(const QString &ClassName, const QString &None) const;
    bool FindForm(const TFormClass &FormClass) const;

    // Frees the form once its pending events are handled and puts the normal cursor back.
    void ApagaForm(TForm *Form);
    // An empty form is refused with a message and leaves the parent as it was.
    void SetFormPai(TMdiParentForm *Form);

    TMdiParentForm *Pai() const { return FPai; }
    // The form of the class most recently asked of CriaForm.
    TForm *Filho() const { return FFilho; }

private:
    QPointer<TMdiParentForm> FPai;
    QPointer<TForm> FFilho;
};

// The program's one manager; the main window gives it its parent when it is created.
TMDI &MDI();
