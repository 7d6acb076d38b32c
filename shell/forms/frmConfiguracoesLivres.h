#pragma once

#include "foundation/Configuracoes.h"
#include "platform/db/MemTable.h"
#include "platform/values/Variant.h"
#include "shell/forms/TelaConfiguracao.h"

#include <QStringList>
#include <functional>
#include <vector>

class QComboBox;
class QPlainTextEdit;
class TButtonEditEx;
class TCheckBoxEx;
class TComboBoxEx2;
class TDBGridEx;
class TEditSenha;
class TFDConnection;
class TRadioGroupEx;
class TSpinEditEx;

// "Configurações" of the installation: the sale settings of the settings table and a few of
// NERP.cfg (tab "Vendas") and the dot-matrix printers, rows of group "IMPRESSORAMATRICIAL" (tab
// "Impressoras Matriciais"). Everything is read when the screen is created and written together
// by "Salvar": the settings-table rows and the printers' changes on the data module's second
// connection with one commit there, so the shared connection's work stays as it is.
class TfrmConfiguracoesLivres : public TTelaConfiguracao {
    Q_OBJECT
public:
    explicit TfrmConfiguracoesLivres(QWidget *parent = nullptr);

protected:
    void LerConfiguracoes() override;
    bool FormKeyDown(QKeyEvent *event) override;
    void FormClose() override;

private:
    // Writes the settings whose control was changed, the printers' changes and commits, then the
    // entries of NERP.cfg that were changed (the cash register also becomes the program's), and
    // closes. A release password typed must be
    // one the box of the release can take and the settings cipher can store, or nothing is
    // written. A failure rolls the second connection back, is shown by the caller of the handler
    // and leaves the screen open. "Cancelar" writes nothing: the printers' changes go with the list.
    void BtnOkClick() override;
    // The customer lookup: "[id] company name" of the customer chosen into the editor.
    void edtClienteVendaBalcaoButtonClick();

    TRadioGroupEx *rgTelaInicial;
    TRadioGroupEx *rgMostrarPrecoCusto;
    TRadioGroupEx *rgTipoDesconto;
    TEditSenha *edtSenhaDesconto;
    TEditSenha *edtSenhaCliente;
    TComboBoxEx2 *cbCaixaPadrao;
    TComboBoxEx2 *cbContaCaixaVenda;
    TComboBoxEx2 *cbContaCaixaFrete;
    TComboBoxEx2 *cbContaCaixaComissaoTerceiros;
    TComboBoxEx2 *cbContaCaixaRT;
    TComboBoxEx2 *cbContaCaixaEstorno;
    QPlainTextEdit *mmoObsAdicional;
    TCheckBoxEx *chkHabilitarDadosVeiculo;
    TCheckBoxEx *chkGerarCarnePromissoria;
    TCheckBoxEx *chkLiberarTodosVendedores;
    TCheckBoxEx *chkConsultaIDNomeProdutos;
    TCheckBoxEx *chkGerarEntrega;
    TComboBoxEx2 *cbCaixaSuprimentoSangria;
    TComboBoxEx2 *cbContaCaixaSuprimento;
    TComboBoxEx2 *cbContaCaixaSangria;
    TComboBoxEx2 *cbContaCaixaBatEntrada;
    TComboBoxEx2 *cbContaCaixaBatSaida;
    TButtonEditEx *edtClienteVendaBalcao;
    TSpinEditEx *edtMetaVisita;
    QComboBox *cbBalanca;
    TComboBoxEx2 *cbEstoquePadrao;
    TComboBoxEx2 *cbModoVenda;
    TComboBoxEx2 *cbPrecoPadrao;
    TDBGridEx *grdImpressoras;

    // The dot-matrix printers as read, with the edits not yet written: columns Impressora and
    // Comunicação, and hidden OLD_Impressora (the stored name; NULL for a new row) and Alterado.
    TFDMemTable cdsImpressoras;

    // One row of the settings table and the control that edits it, with what the control gave
    // right after showing the value read. A control left as shown, or brought back to it, writes
    // nothing: the row stays as another program wrote it (a value the control cannot show, the
    // letter case of its group and key), and a missing row stays missing, which other programs
    // tell from one holding the default.
    struct TVinculo {
        TConfigPedida Chave;
        std::function<void(const Variant &valor)> Mostrar;
        std::function<Variant()> Valor;
        Variant Mostrado;
        bool Alterado() const { return Valor() != Mostrado; }
    };
    // The entries of NERP.cfg as the controls showed them: only the ones changed are written.
    struct TIniMostrado {
        int TelaInicial = -1;
        QString Caixa;
        bool GerarEntrega = false;
        int Balanca = -1;
    };

    QWidget *MontarVendas();
    QWidget *MontarImpressoras();
    void CriarVinculos();
    void Ler(TFDConnection &conexao);
    void LerImpressoras(TFDConnection &conexao);
    void GravarImpressoras(TFDConnection &conexao);
    void cdsImpressorasBeforePost(TDataSet &dataSet);

    std::vector<TVinculo> fVinculos;
    TIniMostrado fIniMostrado;
    QStringList fImpressorasApagadas;  // stored names of the rows deleted since creation
};
