#pragma once

#include "finance/TelasCaixa.h"
#include "platform/db/MemTable.h"
#include "platform/ui/Form.h"

#include <vector>

class QPushButton;
class TDBGridEx;
class TFDConnection;

// The count at the close: one row per payment type with the balance the system computed
// (hidden), the money the operator finds in the drawer and, where the two differ, the reason.
// First stage: the counted values are typed, none may stay empty. Second stage (unless the
// setting InfoGeral/InformarMotivoDiferenca is off): the counted values are read-only, the rows
// that differ show in red and each needs its reason. "Salvar" ends a stage; OK after the last.
class TfrmBatimentoCaixa : public TForm {
    Q_OBJECT
public:
    // The setting is read from the connection when it is given.
    explicit TfrmBatimentoCaixa(TFDConnection *conexao = nullptr);
    ~TfrmBatimentoCaixa() override;

    void AdicionarLinha(const QString &codTipoPg, const QString &descricao, Currency valorSistema);
    // The rows as they stand: the counted values and the reasons typed.
    std::vector<TLinhaBatimento> Linhas();

protected:
    void showEvent(QShowEvent *event) override;
    bool FormKeyDown(QKeyEvent *event) override;

private:
    void BtnOkClick();
    void cdsBatimentoCaixaCalcFields();
    void Focar(int recNo, const char *campo);
    void MostrarMotivo(bool mostrar);

    TFDMemTable cdsBatimentoCaixa;
    TDBGridEx *DBGridEx1;
    QPushButton *BtnOk;
    QPushButton *BtnCancel;
    bool bInformacoes = false;  // counting
    bool bConferencia = false;  // giving the reasons
    bool bResumido = false;     // no reasons asked
};
