#pragma once

#include "Pagina.h"

#include "sale_screens/fmdVendas.h"

// The order form ("Ficha de Vendas") from outside: keys and clicks go in, what its boxes and grid
// show comes out. Box names: edtIdVenda, edtDtVenda, edtStatus, edtVendedor, edtCliente,
// edtPlanoVenda, spPrazo, edtLimite, edtDisponivel, edtAtraso, edtPlaca, edtChassi, edtPesoBruto,
// edtPesoLiquido, edtSubTotal, cbTipoFrete, edtFrete, edtpDesconto, edtvDesconto, edtpAcrescimo,
// edtvAcrescimo, edtEntrada, edtQtdeParcela, edtvParcela, lblParcelaFinal, edtTotal, mmObs,
// edtLancamento, lblTitulo, gbTitulo; the lines grid DBGridEx (which holds no box and so takes
// the focus when a box is left); the buttons btnVendedor, btnCliente, btnNovoCliente,
// btnPlanoVenda, BtnAdd, BtnEdit, BtnDelete, btnCancelarItem, BtnPrint, btnCEntrega, btnDetal,
// btnBuscar, BtnOk, BtnCancel.
class TPaginaPedido : public TPagina {
public:
    TPaginaPedido(TfmdVendas *tela = nullptr) : TPagina(tela) {}

    // The form as a window (for Teclar, the MDI frame, the active window).
    TfmdVendas *Tela() const { return static_cast<TfmdVendas *>(Janela()); }

    // ---- What the form shows.
    // Whether a box takes no typing (read-only), or a control is disabled.
    bool Travado(const QString &nome) const;
    // Whether the order is read-only (finished, cancelled, or a stored pre-sale).
    bool SomenteLeitura() const { return Tela() && Tela()->SomenteLeitura(); }
    // The rows of the lines grid, the "Item" of its current row (0 with none), and whether a row is
    // struck out (a cancelled line).
    int LinhasNaGrade() const;
    int ItemAtual() const;
    bool Riscada(int linha) const;

    // ---- The operator's keys and clicks.
    // A key with the focus on the lines grid, where the form's single-key shortcuts act.
    void Atalho(Qt::Key tecla) const;
    // Ctrl+Shift and the key (with its native code, as another keyboard layout gives it).
    void CtrlShift(Qt::Key tecla, quint32 codigo = 0) const { Tecla(tecla, Qt::ControlModifier | Qt::ShiftModifier, codigo); }
    // Types the text over the box's content and leaves the box (to the grid): its exit runs.
    void Preencher(const QString &caixa, const QString &texto) const;
    // Pastes the text over the box's content (Ctrl+V or the context menu) and leaves the box.
    void Colar(const QString &caixa, const QString &texto, TColagem via = TColagem::CtrlV) const;
    // The quick entry by keys alone: L, the text, Enter.
    void Lancar(const QString &texto) const;
};
