#pragma once

#include "platform/ui/Form.h"
#include "reports/CarneBloqueto.h"

class QPushButton;

// The payment booklet (TCarneBloqueto) in its window: a named operation says what to print and
// presses "Imprimir"; the tickets appear in a modal preview from which they are printed, with
// none "Não existe dados para exibir.", and a failure shows in a message box. "Imprimir" pressed
// again prints the same tickets.
class TrptCarneBloqueto : public TForm, private TCarneBloqueto {
    Q_OBJECT
public:
    explicit TrptCarneBloqueto(QWidget *parent = nullptr);

    // The connection of the query: the program's shared one unless set.
    void UsarConexao(TFDConnection &conexao) { fConexao = &conexao; }

    // The receivables of the sale that are not cancelled.
    void ImprimirVenda(qint64 idVenda);
    // The accounts of a comma-separated list of ids, cancelled ones too: the list names what to
    // print. A text that is not such a list is refused before any query.
    void ImprimirContas(const QString &idsContas);

private:
    // Throws Exception "TrptCarneBloqueto.BtnPrintClick: " and the reason (an id text that is not
    // one, a database error); the button shows it.
    void BtnPrintClick();
    void Imprimir(TTipoOrigem origem, const QString &idOrigem);

    QPushButton *BtnPrint;
    TFDConnection *fConexao = nullptr;
};
