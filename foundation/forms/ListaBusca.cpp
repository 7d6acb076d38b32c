/*
 * Holds the shared pieces of the search windows: the controls are built in one place, and key
 * presses are turned into search text or button clicks. Typed keys reach the search box through
 * DigitarNaBusca, DigitarComAtraso restarts the timer that delays the search, and TeclaDaLista
 * handles Enter, Escape and F3. TFiltroTeclas lets a handler see the keys of a control before the
 * control does.
 */
#include "foundation/forms/ListaBusca.h"

#include "foundation/MotivoFalha.h"
#include "foundation/MsgBox.h"
#include "foundation/forms/DBGridEx.h"
#include "foundation/forms/DBMemoEx.h"
#include "foundation/forms/EditEx.h"
#include "foundation/forms/TeclaAtalho.h"
#include "platform/db/Field.h"
#include "platform/ui/FormRows.h"
#include "platform/values/Exception.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

TPartesBusca CriarPartesBusca(QWidget *form, const char *nomeGrade, int intervalo)
{
    TPartesBusca p;
    TFormRows linhas(form);
    p.Grade = linhas.Linha().Controle<TDBGridEx>(nomeGrade);
    linhas.Estica(p.Grade);
    p.Memo = linhas.Linha().Controle<TDBMemoEx>("DBMemo");
    p.Memo->hide();
    p.Busca = linhas.Linha().Controle<TEditEx>("edtConsulta");
    // While disabled it cannot take the focus; DigitarNaBusca sets its text from keys pressed
    // elsewhere.
    p.Busca->setEnabled(false);
    p.Ok = linhas.Botao<QPushButton>("BtnOk", QStringLiteral("Ok e Sair"));
    p.Cancelar = linhas.Botao<QPushButton>("BtnCancel", QStringLiteral("Cancelar"));
    p.Cancelar->setToolTip(QStringLiteral("Cancelar e Sair"));
    p.Botoes = linhas.Botoes();
    p.Timer = new QTimer(form);
    p.Timer->setObjectName(QStringLiteral("Timer1"));
    // Not started here; DigitarComAtraso starts it.
    p.Timer->setInterval(intervalo);
    return p;
}

bool DigitarNaBusca(QLineEdit *linha, const QKeyEvent &event)
{
    if (event.key() == Qt::Key_Backspace) {
        QString texto = linha->text();
        texto.chop(1);
        linha->setText(texto);
        return true;
    }
    const QString typed = event.text();
    // Keys without text, codes below 32 such as Escape, and Ctrl combinations are left to the
    // caller.
    if (typed.isEmpty() || typed.at(0).unicode() < 32 || (event.modifiers() & Qt::ControlModifier))
        return false;
    linha->setText(linha->text() + typed);
    return true;
}

bool DigitarComAtraso(QKeyEvent *event, QLineEdit *busca, QTimer *timer)
{
    if (event->key() == Qt::Key_Tab || !DigitarNaBusca(busca, *event))
        return false;
    timer->start();  // from the last key on
    return true;
}

bool TeclaDaLista(QKeyEvent *event, const TTeclasLista &teclas)
{
    if (QWidget *foco = QApplication::focusWidget(); foco && !PermiteTeclaAtalho(foco, gcMemoDados))
        return false;
    try {
        switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // New text makes Enter search first; Ok follows in the same key press only with
            // EscolherAposPesquisar. With unchanged text Enter chooses at once.
            if (!teclas.TextoNovo()) {
                teclas.Ok->click();
                return true;
            }
            teclas.Pesquisar();
            if (teclas.EscolherAposPesquisar)
                teclas.Ok->click();
            return true;
        case Qt::Key_Escape:
            teclas.Cancelar->click();
            return true;
        case Qt::Key_F3:
            if (!teclas.F3)
                return false;
            teclas.F3();
            return true;
        default:
            return false;
        }
    } catch (const Exception &e) {
        MsgBox(MotivoDaFalha(e), ApplicationTitle(), mbIconError, true);
        // The key counts as handled even though its action failed.
        return true;
    }
}

TFiltroTeclas::TFiltroTeclas(QObject *control, THandler handler) : QObject(control), fHandler(std::move(handler))
{
    // Being the control's child, the filter is deleted with it, so the creator need not keep it.
    control->installEventFilter(this);
}

bool TFiltroTeclas::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress && fHandler(static_cast<QKeyEvent *>(event)))
        return true;
    return QObject::eventFilter(watched, event);
}

TCursorEspera::TCursorEspera() { QApplication::setOverrideCursor(Qt::WaitCursor); }

// Qt stacks override cursors, so nested waits work, and the destructor takes this one off even
// when an exception ends the scope.
TCursorEspera::~TCursorEspera() { QApplication::restoreOverrideCursor(); }

void FormatarCamposBusca(TFields &campos)
{
    for (TField *f : campos) {
        const TFieldDataType tipo = f->DataType();
        if (tipo == ftFloat || tipo == ftCurrency || tipo == ftBCD || tipo == ftFMTBcd)
            f->SetDisplayFormat(QStringLiteral("#,##0.00"));
        // Widths of 200 and more are cut to 70; 199 stays as it is.
        if (f->GetDisplayWidth() >= 200) f->SetDisplayWidth(70);
    }
}
