#include "PaginaPedido.h"

#include "foundation/forms/DBGridEx.h"
#include "foundation/forms/EditNumericEx.h"
#include "platform/ui/tests/Typing.h"
#include "shell/forms/tests/Assentar.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTest>

QString TPaginaPedido::Texto(const char *nome) const
{
    QWidget *w = Controle(nome);
    if (auto *e = qobject_cast<QLineEdit *>(w)) return e->text();
    if (auto *l = qobject_cast<QLabel *>(w)) return l->text();
    if (auto *c = qobject_cast<QComboBox *>(w)) return c->currentText();
    if (auto *m = qobject_cast<QPlainTextEdit *>(w)) return m->toPlainText();
    if (auto *s = qobject_cast<QSpinBox *>(w)) return s->text();
    if (auto *b = qobject_cast<QAbstractButton *>(w)) return b->text();
    if (w) ADD_FAILURE() << nome << " shows no text";
    return {};
}

Currency TPaginaPedido::Valor(const char *nome) const
{
    auto *e = Controle<TEditNumericEx>(nome);
    return e ? e->Value() : Currency();
}

bool TPaginaPedido::Ativo(const char *nome) const
{
    QWidget *w = Controle(nome);
    return w && w->isEnabled();
}

bool TPaginaPedido::Visivel(const char *nome) const
{
    QWidget *w = Controle(nome);
    return w && w->isVisible();
}

bool TPaginaPedido::Travado(const char *nome) const
{
    QWidget *w = Controle(nome);
    if (auto *e = qobject_cast<QLineEdit *>(w)) return e->isReadOnly();
    if (auto *m = qobject_cast<QPlainTextEdit *>(w)) return m->isReadOnly();
    return w && !w->isEnabled();
}

QString TPaginaPedido::Foco() const
{
    QWidget *foco = QApplication::focusWidget();
    return foco && fTela && fTela->isAncestorOf(foco) ? foco->objectName() : QString();
}

bool TPaginaPedido::SomenteLeitura() const { return fTela && fTela->SomenteLeitura(); }

int TPaginaPedido::LinhasNaGrade() const
{
    auto *grade = Controle<TDBGridEx>("DBGridEx");
    return grade && grade->model() ? grade->model()->rowCount() : 0;
}

int TPaginaPedido::ItemAtual() const
{
    auto *grade = Controle<TDBGridEx>("DBGridEx");
    if (!grade || !grade->model() || !grade->currentIndex().isValid()) return 0;
    QAbstractItemModel *m = grade->model();
    for (int c = 0; c < m->columnCount(); ++c)
        if (m->headerData(c, Qt::Horizontal).toString() == QLatin1String("Item"))
            return m->index(grade->currentIndex().row(), c).data().toInt();
    ADD_FAILURE() << "the lines grid has no Item column";
    return 0;
}

bool TPaginaPedido::Riscada(int linha) const
{
    auto *grade = Controle<TDBGridEx>("DBGridEx");
    if (!grade || !grade->OnEstiloLinha) return false;
    const auto estilo = grade->OnEstiloLinha(linha);
    return estilo && estilo->Riscado;
}

void TPaginaPedido::Tecla(Qt::Key tecla, Qt::KeyboardModifiers modificadores) const
{
    if (!fTela) return;
    if (modificadores == Qt::NoModifier) {
        Teclar(fTela, tecla);
        return;
    }
    QWidget *alvo = QApplication::focusWidget();
    if (!alvo || !fTela->isAncestorOf(alvo)) alvo = fTela;
    QTest::keyClick(alvo, tecla, modificadores);
}

void TPaginaPedido::Atalho(Qt::Key tecla) const
{
    Focar("DBGridEx");
    Tecla(tecla);
    AssentarEventos();
}

void TPaginaPedido::CtrlShift(Qt::Key tecla, quint32 codigo) const
{
    if (!fTela) return;
    QWidget *alvo = QApplication::focusWidget() ? QApplication::focusWidget() : fTela.data();
    QKeyEvent e(QEvent::KeyPress, tecla, Qt::ControlModifier | Qt::ShiftModifier, codigo, 0, 0);
    QApplication::sendEvent(alvo, &e);
}

void TPaginaPedido::Preencher(const char *caixa, const QString &texto) const
{
    auto *e = Controle<QLineEdit>(caixa);
    if (!e) return;
    e->setFocus();
    e->selectAll();
    Digitar(e, texto);
    Focar("DBGridEx");
    AssentarEventos();
}

void TPaginaPedido::Colar(const char *caixa, const QString &texto) const
{
    auto *e = Controle<QLineEdit>(caixa);
    if (!e) return;
    QApplication::clipboard()->setText(texto);
    e->setFocus();
    e->selectAll();
    e->paste();
    Focar("DBGridEx");
    AssentarEventos();
}

void TPaginaPedido::Lancar(const QString &texto) const
{
    if (!fTela) return;
    Teclar(fTela, Qt::Key_L);
    ASSERT_EQ(Foco(), QStringLiteral("edtLancamento"));
    DigitarNoFoco(fTela, texto);
    Teclar(fTela, Qt::Key_Return);
    AssentarEventos();
}

void TPaginaPedido::Clicar(const char *botao) const
{
    if (auto *b = Controle<QAbstractButton>(botao)) b->click();
}

void TPaginaPedido::Focar(const char *nome) const
{
    if (QWidget *w = Controle(nome)) w->setFocus();
}
