#pragma once

#include "Pagina.h"

#include "foundation/forms/ButtonEditEx.h"

#include <QAction>

// The item form ("Ficha de Item") from outside. Its boxes by name: edtProduto, btnGrade, edtQtde,
// dbeValUn, edtValCusto, edtBrutoUnit, edtLiquidoUnit, edtBrutoTotal, edtLiquidoTotal,
// edtpDesconto, edtvDesconto, edtpAcrescimo, edtvAcrescimo, edtQtdeM2, edtAlturaM2, edtLarguraM2,
// edtComissao3, edtContador, edtTotal; the buttons BtnOk ("Salvar") and BtnCancel; the last
// purchases grid DBGridEx1, which holds no box and so takes the focus when a box is left.
class TPaginaFichaItem : public TPagina {
public:
    using TPagina::TPagina;

    // Types into the box and leaves it.
    void Preencher(const QString &caixa, const QString &texto) const { TPagina::Preencher(caixa, texto, QStringLiteral("DBGridEx1")); }
    // Pastes over the box's content (Ctrl+V or the context menu) and leaves it.
    void Colar(const QString &caixa, const QString &texto, TColagem via = TColagem::CtrlV) const
    {
        TPagina::Colar(caixa, texto, via);
        Focar(QStringLiteral("DBGridEx1"));
    }
    // The button of "Produto" (the product search) and of "Grade" (the variants).
    void EscolherProduto() const { Botao(QStringLiteral("edtProduto")); }
    void EscolherGrade() const { Botao(QStringLiteral("btnGrade")); }
    // Ctrl+Shift and that key (the commission paid to the customer's accountant with the 3).
    void CtrlShift(Qt::Key tecla, quint32 codigo = 0) const { Tecla(tecla, Qt::ControlModifier | Qt::ShiftModifier, codigo); }
    // The product of the line, from "[id] name"; 0 without one.
    qint64 IdProduto() const
    {
        const QString t = Texto(QStringLiteral("edtProduto"));
        return t.startsWith(QLatin1Char('[')) ? t.mid(1, t.indexOf(QLatin1Char(']')) - 1).toLongLong() : 0;
    }

private:
    void Botao(const QString &caixa) const
    {
        if (auto *c = Controle<TButtonEditEx>(caixa)) c->Button()->trigger();
    }
};
