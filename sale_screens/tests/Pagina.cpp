#include "Pagina.h"

#include "foundation/forms/EditNumericEx.h"
#include "platform/ui/tests/Typing.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>

TEditNumericEx *TPagina::Numero(const QString &nome) const { return Controle<TEditNumericEx>(nome); }

void TPagina::Digitar(const QString &caixa, const QString &texto) const
{
    auto *c = Controle<QLineEdit>(caixa);
    if (!c) return;
    c->setFocus();
    if (QApplication::focusWidget() == c) c->selectAll();
    ::Digitar(c, texto);
}

void TPagina::Preencher(const QString &caixa, const QString &texto, const QString &saida) const
{
    Digitar(caixa, texto);
    Focar(saida);
    QCoreApplication::processEvents();
}

void TPagina::Tecla(Qt::Key tecla, Qt::KeyboardModifiers modificadores, quint32 codigo) const
{
    QWidget *alvo = QApplication::focusWidget();
    if (!alvo || (alvo != fJanela && !fJanela->isAncestorOf(alvo))) alvo = fJanela;
    QKeyEvent press(QEvent::KeyPress, tecla, modificadores, codigo, 0, 0);
    QApplication::sendEvent(alvo, &press);
    QKeyEvent release(QEvent::KeyRelease, tecla, modificadores, codigo, 0, 0);
    QApplication::sendEvent(alvo, &release);
}

void TPagina::Clicar(const QString &botao) const
{
    if (auto *b = Controle<QAbstractButton>(botao)) b->click();
}

void TPagina::Focar(const QString &nome) const
{
    if (QWidget *w = Controle(nome)) w->setFocus();
}

Currency TPagina::Valor(const QString &caixa) const
{
    const TEditNumericEx *c = Numero(caixa);
    return c ? c->Value() : Currency();
}

QString TPagina::Texto(const QString &caixa) const
{
    const auto *c = Controle<QLineEdit>(caixa);
    return c ? c->text() : QString();
}

bool TPagina::Visivel(const QString &nome) const
{
    const QWidget *w = Controle(nome);
    return w && w->isVisible();
}

bool TPagina::Habilitado(const QString &nome) const
{
    const QWidget *w = Controle(nome);
    return w && w->isEnabled();
}

QString TPagina::Foco()
{
    const QWidget *w = QApplication::focusWidget();
    return w ? w->objectName() : QString();
}
