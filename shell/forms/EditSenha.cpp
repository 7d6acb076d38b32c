#include "shell/forms/EditSenha.h"

#include "foundation/CifraConfig.h"
#include "foundation/SegredoConfig.h"
#include "foundation/MsgBox.h"

#include <QKeyEvent>

namespace {
const QString Substituto = QStringLiteral("********");
}

TEditSenha::TEditSenha(QWidget *parent) : TCustomEditEx(parent, true, ErrosAoSair::Engolir)
{
    SetPasswordEcho(true);
    // textEdited fires for the operator's edits but not for setText, so Iniciar and
    // TirarSubstituto have to set both flags themselves.
    connect(this, &QLineEdit::textEdited, this, [this] {
        fSubstituto = false;
        fTrocada = true;
    });
}

void TEditSenha::Iniciar(bool guardada)
{
    setText(guardada ? Substituto : QString());
    fSubstituto = guardada;
    fTrocada = false;
}

void TEditSenha::TirarSubstituto()
{
    if (!fSubstituto) return;
    setText(QString());  // also forgets the undo steps, so the stand-in cannot come back
    fSubstituto = false;
    fTrocada = true;
}

void TEditSenha::keyPressEvent(QKeyEvent *event)
{
    if (fSubstituto && !isReadOnly()) {
        const bool apaga = event->key() == Qt::Key_Backspace || event->key() == Qt::Key_Delete;
        const bool escreve = !event->text().isEmpty() && event->text().at(0).isPrint() &&
                             !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
        if (apaga || escreve) {
            TirarSubstituto();
            if (apaga) {
                event->accept();
                return;
            }
        }
    }
    TCustomEditEx::keyPressEvent(event);
}

bool TEditSenha::BeforeTextChange()
{
    TirarSubstituto();
    return true;
}

bool SenhaAceita(TEditSenha &editor, const QString &titulo, int maximo)
{
    QString erro;
    // Length is tested first, so a text that fails both tests gets the length message. With a
    // maximum of 15, 15 characters pass and 16 do not.
    if (maximo > 0 && editor.text().size() > maximo)
        erro = QStringLiteral("A senha deve ter no máximo %1 caracteres.").arg(maximo);
    else if (!SegredoCabe(editor.text(), ChaveConfig(), acGeral))
        erro = QStringLiteral("A senha só aceita letras sem acento, números e \"_\" (qualquer caractere com a chave própria "
                              "da instalação, nerp --gerar-chave).");
    if (erro.isEmpty()) return true;
    MsgBox(erro, titulo, mbIconWarning, true);
    editor.setFocus(Qt::OtherFocusReason);
    return false;
}
