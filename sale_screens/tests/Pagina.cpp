/*
 * Drives a screen by the object names of its controls and reads back what they show. Lookups by
 * name go through Controle, which records a test failure when nothing matches; the methods then do
 * nothing or return an empty value, so a wrong name fails the test without crashing it. Typing and
 * pasting take the focus first, since Tecla and Foco work on whatever holds the focus at that
 * moment.
 */
#include "Pagina.h"

#include "foundation/forms/EditNumericEx.h"
#include "platform/ui/tests/Typing.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>

TEditNumericEx *TPagina::Numero(const QString &nome) const { return Controle<TEditNumericEx>(nome); }

void TPagina::Digitar(const QString &caixa, const QString &texto) const
{
    auto *c = Controle<QLineEdit>(caixa);
    if (!c) return;
    c->setFocus();
    // The focus may not land here, for instance when the box is disabled; its content is then left
    // unselected.
    if (QApplication::focusWidget() == c) c->selectAll();
    ::Digitar(c, texto);
}

void TPagina::Preencher(const QString &caixa, const QString &texto, const QString &saida) const
{
    Digitar(caixa, texto);
    Focar(saida);
    QCoreApplication::processEvents();
}

void TPagina::Colar(const QString &caixa, const QString &texto, TColagem via) const
{
    auto *c = Controle<QLineEdit>(caixa);
    if (!c) return;
    c->setFocus();
    if (QApplication::focusWidget() == c) c->selectAll();
    ::Colar(c, texto, via);
}

void TPagina::Tecla(Qt::Key tecla, Qt::KeyboardModifiers modificadores, quint32 codigo) const
{
    QWidget *alvo = QApplication::focusWidget();
    // With no focus, or with the focus in another window, the key goes to the screen itself.
    if (!alvo || (alvo != fJanela && !fJanela->isAncestorOf(alvo))) alvo = fJanela;
    // The events carry no text, so a letter sent this way acts as a shortcut and types nothing
    // into a line edit; `codigo` travels as the native scan code.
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
    const QWidget *w = Controle(caixa);
    if (const auto *e = qobject_cast<const QLineEdit *>(w)) return e->text();
    if (const auto *l = qobject_cast<const QLabel *>(w)) return l->text();
    if (const auto *c = qobject_cast<const QComboBox *>(w)) return c->currentText();
    if (const auto *m = qobject_cast<const QPlainTextEdit *>(w)) return m->toPlainText();
    if (const auto *s = qobject_cast<const QAbstractSpinBox *>(w)) return s->text();
    // A missing control has already failed in Controle; this reports one that exists but is of a
    // kind not read here.
    if (w) ADD_FAILURE() << caixa.toStdString() << " shows no text";
    return {};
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
