#pragma once

#include "platform/ui/tests/Colagem.h"
#include "platform/values/Currency.h"

#include <QString>
#include <QWidget>
#include <gtest/gtest.h>

class TEditNumericEx;

// A screen seen from outside, as the operator sees it: keys and clicks into its controls, found
// by their object names, and the figures read back out of them. A screen test drives its screen
// through one of these (or a page of its own built on it) and never through the screen's members.
class TPagina {
public:
    explicit TPagina(QWidget *janela) : fJanela(janela) {}

    QWidget *Janela() const { return fJanela; }
    explicit operator bool() const { return fJanela != nullptr; }

    // The control of that name; a test failure when the screen has none.
    template <class T = QWidget>
    T *Controle(const QString &nome) const
    {
        T *c = fJanela ? fJanela->findChild<T *>(nome) : nullptr;
        if (!c) ADD_FAILURE() << "no control " << nome.toStdString();
        return c;
    }
    TEditNumericEx *Numero(const QString &nome) const;

    // Types into the box without leaving it (the text it held selected first).
    void Digitar(const QString &caixa, const QString &texto) const;
    // Types into the box and leaves it, the focus going to `saida` (the box's exit runs).
    void Preencher(const QString &caixa, const QString &texto, const QString &saida) const;
    // Pastes the text over the box's content (all of it selected first) as the operator does, by
    // the box's own Ctrl+V or its context menu's Paste, without leaving the box.
    void Colar(const QString &caixa, const QString &texto, TColagem via = TColagem::CtrlV) const;
    // A key where the operator's key goes: the focused control, or the screen.
    void Tecla(Qt::Key tecla, Qt::KeyboardModifiers modificadores = Qt::NoModifier, quint32 codigo = 0) const;
    void Clicar(const QString &botao) const;
    void Focar(const QString &nome) const;

    // The figure a number box holds, and the text any box, caption or list shows.
    Currency Valor(const QString &caixa) const;
    QString Texto(const QString &caixa) const;
    bool Visivel(const QString &nome) const;
    bool Habilitado(const QString &nome) const;
    // The object name of the control that has the focus; empty when none has.
    static QString Foco();

private:
    QWidget *fJanela;
};
