#pragma once

#include "platform/values/Currency.h"
#include "sale_screens/fmdVendas.h"

#include <QPointer>
#include <QString>
#include <QWidget>
#include <gtest/gtest.h>

// The order form as the operator meets it: keys and clicks go in, what its boxes and grid show
// comes out. Its controls are found by their object names (the names the rights rows use), so a
// test reads as the operator's steps and nothing of the form's own members is reached.
//
// Box names: edtIdVenda, edtDtVenda, edtStatus, edtVendedor, edtCliente, edtPlanoVenda, spPrazo,
// edtLimite, edtDisponivel, edtAtraso, edtPlaca, edtChassi, edtPesoBruto, edtPesoLiquido,
// edtSubTotal, cbTipoFrete, edtFrete, edtpDesconto, edtvDesconto, edtpAcrescimo, edtvAcrescimo,
// edtEntrada, edtQtdeParcela, edtvParcela, edtTotal, mmObs, edtLancamento, lblTitulo, gbTitulo;
// the grid DBGridEx; buttons btnVendedor, btnCliente, btnNovoCliente, btnPlanoVenda, BtnAdd,
// BtnEdit, BtnDelete, btnCancelarItem, BtnPrint, btnCEntrega, btnDetal, btnBuscar, BtnOk,
// BtnCancel; the timer TimerCliente.
class TPaginaPedido {
public:
    TPaginaPedido(TfmdVendas *tela = nullptr) : fTela(tela) {}

    // The form as a window (for Teclar, the MDI frame, the active window); nullptr once closed.
    TfmdVendas *Tela() const { return fTela; }
    explicit operator bool() const { return fTela; }

    // A control of the form by its object name; the test fails when there is none of that type.
    template <class T = QWidget>
    T *Controle(const char *nome) const
    {
        T *w = fTela ? fTela->findChild<T *>(QLatin1String(nome)) : nullptr;
        if (!w) ADD_FAILURE() << "the order form has no " << nome;
        return w;
    }

    // ---- What the form shows.
    // The text of a box, caption, list or note as shown.
    QString Texto(const char *nome) const;
    // The value of a number box.
    Currency Valor(const char *nome) const;
    bool Ativo(const char *nome) const;
    bool Visivel(const char *nome) const;
    // Whether a box takes no typing (read-only).
    bool Travado(const char *nome) const;
    // The object name of the control with the keyboard focus ("" when it is outside the form).
    QString Foco() const;
    // Whether the order is read-only (finished, cancelled, or a stored pre-sale).
    bool SomenteLeitura() const;
    // The rows of the lines grid, the "Item" of its current row (0 with none), and whether a row is
    // struck out (a cancelled line).
    int LinhasNaGrade() const;
    int ItemAtual() const;
    bool Riscada(int linha) const;

    // ---- The operator's keys and clicks.
    // A key where the operator's key goes: the focused control (the form when nothing in it has
    // the focus).
    void Tecla(Qt::Key tecla, Qt::KeyboardModifiers modificadores = Qt::NoModifier) const;
    // A key with the focus on the lines grid, where the form's single-key shortcuts act.
    void Atalho(Qt::Key tecla) const;
    // Ctrl+Shift and the key (with its native code, as another keyboard layout gives it).
    void CtrlShift(Qt::Key tecla, quint32 codigo = 0) const;
    // Types the text over the box's content and leaves the box (to the grid): its exit runs.
    void Preencher(const char *caixa, const QString &texto) const;
    // Pastes the text over the box's content and leaves it.
    void Colar(const char *caixa, const QString &texto) const;
    // The quick entry by keys alone: L, the text, Enter.
    void Lancar(const QString &texto) const;
    // Clicks a button (which does nothing while disabled, as for the operator).
    void Clicar(const char *botao) const;
    void Focar(const char *nome) const;

private:
    QPointer<TfmdVendas> fTela;
};
