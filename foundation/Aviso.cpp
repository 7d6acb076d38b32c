/*
 * Connects the notices and questions of business code to the message and input boxes, turning what
 * each box returns into the plain result the caller expects.
 */
#include "foundation/Aviso.h"

#include "foundation/InputBox.h"

void MostrarAviso(const TAviso &aviso)
{
    // A default TAviso carries mbIconInformation, so the plain box needs mbOkOnly set explicitly
    // besides an empty title.
    if (aviso.Titulo.isEmpty() && aviso.Flags == mbOkOnly) {
        ShowMessage(aviso.Texto);
        return;
    }
    MsgBox(aviso.Texto, aviso.Titulo, aviso.Flags, true);
}

bool PerguntarSimNao(const TAviso &pergunta) { return MsgBox(pergunta.Texto, pergunta.Titulo, pergunta.Flags, false) == mrYes; }

int PerguntarOpcoes(const TAviso &pergunta) { return MsgBox(pergunta.Texto, pergunta.Titulo, pergunta.Flags, true); }

int EscolherBotao(const TPerguntaBotoes &pergunta) { return MsgBoxBotoes(pergunta.Texto, pergunta.Tipo, pergunta.Botoes, pergunta.Legendas); }

std::optional<QString> DigitarTexto(const QString &titulo, const QString &pedido)
{
    QString texto;
    // Giving up yields nullopt, while an accepted empty text stays an empty string.
    if (!InputQuery(titulo, pedido, texto)) return std::nullopt;
    return texto;
}

std::optional<QString> DigitarSenha(const QString &titulo, const QString &pedido)
{
    QString texto;
    if (!InputQuerySenha(titulo, pedido, texto)) return std::nullopt;
    return texto;
}
