#pragma once

#include "platform/db/Query.h"
#include "platform/values/Currency.h"
#include "sales/CampoDesconto.h"
#include "sales/Venda.h"
#include "shell/forms/TelaMDI.h"

#include <memory>

class QGroupBox;
class QLabel;
class QPushButton;
class TButtonEditEx;
class TDBGridEx;
class TEditEx;
class TEditNumericEx;
class TEditNumericoFiltrado;
class TItemVendaDto;
class TPrecoDto;
class TProdutoDto;

// "Ficha de Item": one line of an order picked and priced: the product (or a kit's components,
// which go into the order at once), its variant, quantity, unit price, weights, area, the line's
// discount and surcharge, and the commission paid to another party ("Comissão 3"), with the
// customer's last purchases of the product. The order form opens it through the MDI form manager
// and calls Execute. Its controls are private: other code and the tests reach them by object name
// (each control's name is its member's). Nothing reaches the order before "Salvar"; after each saved line the form offers
// the product search again for the next one and closes when that search is cancelled. Its rights
// component (group "Vendas") protects the unit price (dbeValUn) and "Salvar" (BtnOk).
class TfchVendas : public TTelaMDI {
    Q_OBJECT
public:
    TfchVendas();
    ~TfchVendas() override;

    // Opens the form on a line of the order: item is a new empty line or a copy of the line to
    // edit, tipo the order form's discount mode. With a product, the line's figures and the focus
    // in "Quantidade"; without one, the product search.
    void Execute(TVenda &venda, std::unique_ptr<TItemVendaDto> item, TTipoDesconto tipo);

protected:
    void FormShow() override;
    void FormClose() override;
    bool FormKeyDown(QKeyEvent *event) override;

private:
    TVenda *fVenda = nullptr;                // the order (not owned)
    std::unique_ptr<TItemVendaDto> fItem;    // the line being edited
    TTipoDesconto FTipoDesconto = TTipoDesconto::VendaGeral;

    std::unique_ptr<TProdutoDto> Produto;  // the line's product with its prices
    std::unique_ptr<TPrecoDto> Preco;      // the price applied
    Currency valUn;                        // the reference unit price
    bool bNovoItem = false;        // a line was just saved and the search opened for the next
    // The supervisor's releases, for the line's product only: taking a product clears them.
    bool bValUnLiberado = false;   // a lower unit price was released
    bool AcrescimoMaior = false;   // a surcharge above the plan's maximum was released
    bool DescontoMenor = false;    // a discount above the plan's maximum was released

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

    void edtProdutoPropertiesButtonClick();
    void btnGradePropertiesButtonClick();
    // "Salvar": the checks, then the line into the order, and the search for the next one.
    void BtnOkClick();
    void BtnCancelClick();
    void Comissao3();

    TFDConnection &Conexao() const;
    void MontarTela();
    void MostrarItem();
    void LimparItem();
    void MostrarImagemProduto();
    void MostrarCamposM2(bool Value);
    void MostrarGrade(bool Value);
    void LiberarDescontos(bool Value);
    void AbrirUltimasCompras(qint64 idProduto);
    void edtQtdeExit();
    void edtValUnExit();
    void CalcularQtdeM2();
    void SairDoDesconto(TCampoDesconto campo, TEditNumericEx *caixa);
    // The calculator over the line's subtotal, capped, into the line's four figures; false when
    // the calculation was refused (the message shown) or the box's kind is refused.
    bool Calcular(TCampoDesconto campo, Currency digitado);
    void AplicarPercentualDesconto();
    void AplicarPercentualAcrescimo();
    void ValidarDescontoMaximo();
    void ValidarAcrescimoMaximo();
    bool VerificarAlteracaoVenda();
    bool UnidadeInteira() const;

    bool fAtacarejo = false;  // price mode 2: the price follows the quantity tiers and cannot be typed
};
