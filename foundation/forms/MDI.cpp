/*
 * Opens child forms inside one parent form and reuses a child that is already open under the same
 * class name. CriaForm asks FindForm for such a child and activates it, or else creates the form
 * and hands it to the parent; either way the result is kept as the current child. SetFormPai has
 * to come first, since without a parent CriaForm ends in its error message and nullptr.
 */
#include "foundation/forms/MDI.h"

#include "foundation/MotivoFalha.h"
#include "foundation/MsgBox.h"
#include "platform/ui/MdiParentForm.h"
#include "platform/values/Exception.h"

#include <QApplication>

namespace {
// Qt stacks override cursors, so the loop pops them all, including those set by callers, and not
// just the one from CriaForm.
void CursorNormal()
{
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
}
}

TMDI &MDI()
{
    static TMDI instance;
    return instance;
}

TForm *TMDI::CriaForm(const TFormClass &FormClass)
{
    QString erro;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        if (!FPai)
            throw Exception(QStringLiteral("O formulario PAI não foi informado"));
        if (TForm *aberto = FindForm(FormClass.ClassName)) {
            FFilho = aberto;
            FPai->ActivateMDIChild(aberto);
        } else {
            TForm *form = FormClass.Create();
            form->setObjectName(FormClass.ClassName);
            FPai->AddMDIChild(form);
            FFilho = form;
        }
    } catch (const Exception &e) {
        erro = MotivoDaFalha(e);
    } catch (const std::exception &e) {
        erro = QString::fromUtf8(e.what());
    }
    // Comes before the message box, which would otherwise open under the hourglass.
    CursorNormal();
    if (!erro.isNull()) {
        MsgBox(QStringLiteral("Erro em CriarLst:\r") + erro, QStringLiteral("MDI"), mbIconError, true);
        return nullptr;
    }
    return FFilho;
}

TForm *TMDI::FindForm(const QString &ClassName) const
{
    TForm *found = nullptr;
    if (FPai) {
        for (TForm *child : FPai->MDIChildren()) {
            if (child->ClassName() == ClassName)
                found = child;
        }
    }
    return found;
}

bool TMDI::FindForm(const QString &ClassName, const QString &) const { return FindForm(ClassName) != nullptr; }

bool TMDI::FindForm(const TFormClass &FormClass) const { return FindForm(FormClass.ClassName) != nullptr; }

void TMDI::ApagaForm(TForm *Form)
{
    if (Form)
        Form->Release();
    CursorNormal();
}

void TMDI::SetFormPai(TMdiParentForm *Form)
{
    if (!Form) {
        MsgBox(QStringLiteral("o formulario pai não está definido."), QStringLiteral("MDI"), mbIconInformation, true);
        return;
    }
    FPai = Form;
}
