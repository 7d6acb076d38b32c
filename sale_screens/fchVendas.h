#pragma once

#include "platform/db/Query.h"
#include "platform/values/Currency.h"
#include "sales/CampoDesconto.h"
#include "sales/EdicaoItem.h"
#include "sales/Venda.h"
#include "shell/forms/TelaMDI.h"

#include <memory>

class QLabel;
class QPushButton;
class TButtonEditEx;
class TDBGridEx;
class TEditEx;
class TEstoque;
class TEditNumericEx;
class TEditNumericoFiltrado;
class TItemVendaDto;

// "Ficha de Item": one line of an order picked and priced: the product (or a kit's components,
// which go into the order at once), its variant, quantity, unit price, weights, area, the line's
// discount and surcharge, and the commission paid to another party ("Comissão 3"), with the
// customer's last purchases of the product. The order form opens it through the MDI form manager
// and calls Execute. The form is a view of the line's object (TEdicaoItem), which decides every
// figure and release; its controls are private, and other code and the tests reach them by object
// name (each control's name is its member's). Nothing reaches the order before "Salvar"; after
// each saved line the form offers the product search again for the next one and closes when that
// search is cancelled. Its rights component (group "Vendas") protects the unit price (dbeValUn)
// and "Salvar" (BtnOk).
class TfchVendas : public TTelaMDI {
    Q_OBJECT
public:
    TfchVendas();
    ~TfchVendas() override;

    // Opens the form on a line of the order: item is a new empty line or a copy of the line to
    // edit, tipo the order form's discount mode. With a product, the line's figures and the focus
    // in "Quantidade"; without one, the product search.
    void Execute(TVenda &venda, std::unique_ptr<TItemVendaDto> item, TTipoDesconto tipo);
    // Closes the form without a question, as when its order goes.
    void Fechar();

protected:
    void FormShow() override;
    void FormClose() override;
    bool FormKeyDown(QKeyEvent *event) override;
    // A line picked or changed and not saved asks "Deseja sair sem salvar as alterações?"
    // (a log-off, the order form's close), as "Cancelar" does.
    bool CloseQuery() override;

private:
    TVenda *fVenda = nullptr;           // the order (not owned)
    std::unique_ptr<TEdicaoItem> fEdicao;  // the line being edited, and its money rules
    std::unique_ptr<TEstoque> fEstoque;    // the line's stock service, made at its first lookup
    bool bNovoItem = false;             // a line was just saved and the search opened for the next
    bool fLiberando = false;            // the supervisor is being asked
    bool fFechando = false;             // closing with the operator's leave already given

    TEditEx *edtIdItem;
    TButtonEditEx *edtProduto;
    TButtonEditEx *btnGrade;
    TEditNumericoFiltrado *edtQtde;
    TEditNumericoFiltrado *dbeValUn;
    TEditNumericoFiltrado *edtValCusto;
    TEditNumericoFiltrado *edtBrutoUnit;
    TEditNumericoFiltrado *edtLiquidoUnit;
    TEditNumericEx *edtBrutoTotal;
    TEditNumericEx *edtLiquidoTotal;
    TEditNumericEx *edtpDesconto;
    TEditNumericEx *edtvDesconto;
    TEditNumericEx *edtpAcrescimo;
    TEditNumericEx *edtvAcrescimo;
    TEditNumericEx *edtTotal;
    TEditNumericEx *edtQtdeM2;
    TEditNumericEx *edtAlturaM2;
    TEditNumericEx *edtLarguraM2;
    TEditNumericEx *edtComissao3;
    TEditEx *edtContador;
    QLabel *Imagem;
    QPushButton *BtnOk;
    QPushButton *BtnCancel;
    TDBGridEx *DBGridEx1;
    TFDQuery qUltimasCompras;

    TFDConnection &Conexao() const;
    void MontarTela();
    void Ligar();
    void edtProdutoPropertiesButtonClick();
    void btnGradePropertiesButtonClick();
    // "Salvar": the line's checks, then the line into the order, and the search for the next one.
    void BtnOkClick();
    void BtnCancelClick();
    void Comissao3();
    // Shows how an operation on the line ended: its notice, a refusal's message, then the line's
    // figures (a release it needed was asked in its course, through the line's Liberar).
    void MostrarDesfecho(const TDesfechoVenda &desfecho);
    void MostrarItem();
    void LimparItem();
    void MostrarImagemProduto();
    void MostrarCamposM2(bool Value);
    void MostrarGrade(bool Value);
    void LiberarDescontos(bool Value);
    void AbrirUltimasCompras(qint64 idProduto);
    void SairDoDesconto(TCampoDesconto campo, TEditNumericEx *caixa);
    bool VerificarAlteracaoVenda();
};
