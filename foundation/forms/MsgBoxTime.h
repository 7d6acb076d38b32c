#pragma once

#include "foundation/forms/MensagemTime.h"

#include <QColor>
#include <QString>

class QFont;

// Shows the timed message modally: the caption after the caption rule, the font (when given) on
// the message. Answers 6 when it ended with Ok, 7 with Cancelar or Sair, 2 otherwise, and 0 when
// nothing was shown: one timed message at a time, and a failure never escapes. A valid CorFonte
// colours the message's text.
int MsgBoxTime(const QString &Mensagem, const QString &Caption, int Intervalo, const QFont *Fonte = nullptr,
               TTipoMensagem Tipo = tmAviso, bool BloquearTudo = false, bool MonoEspacado = false,
               TTipoTuca Tuca = ttuNenhum, const QColor &CorFonte = QColor());
