/*
 * Adds to the general page what the order form needs: reading its lines grid, and leaving each box
 * for that grid so the box's exit runs. The methods that type, paste or press shortcuts settle the
 * pending events before returning, so a test can read the result straight away.
 */
#include "PaginaPedido.h"

#include "foundation/forms/DBGridEx.h"
#include "platform/ui/tests/Assentar.h"
#include "platform/ui/tests/Typing.h"

#include <QLineEdit>
#include <QPlainTextEdit>

bool TPaginaPedido::Travado(const QString &nome) const
{
    QWidget *w = Controle(nome);
    // For text boxes only the read-only flag counts: one that is disabled but not read-only gives
    // false.
    if (auto *e = qobject_cast<QLineEdit *>(w)) return e->isReadOnly();
    if (auto *m = qobject_cast<QPlainTextEdit *>(w)) return m->isReadOnly();
    return w && !w->isEnabled();
}

int TPaginaPedido::LinhasNaGrade() const
{
    auto *grade = Controle<TDBGridEx>(QStringLiteral("DBGridEx"));
    return grade && grade->model() ? grade->model()->rowCount() : 0;
}

int TPaginaPedido::ItemAtual() const
{
    auto *grade = Controle<TDBGridEx>(QStringLiteral("DBGridEx"));
    if (!grade || !grade->model() || !grade->currentIndex().isValid()) return 0;
    QAbstractItemModel *m = grade->model();
    // The column is found by its heading, so its position in the grid may change, but its caption
    // may not.
    for (int c = 0; c < m->columnCount(); ++c)
        if (m->headerData(c, Qt::Horizontal).toString() == QLatin1String("Item"))
            return m->index(grade->currentIndex().row(), c).data().toInt();
    ADD_FAILURE() << "the lines grid has no Item column";
    return 0;
}

bool TPaginaPedido::Riscada(int linha) const
{
    auto *grade = Controle<TDBGridEx>(QStringLiteral("DBGridEx"));
    if (!grade) return false;
    const auto estilo = grade->EstiloLinha(linha);
    return estilo && estilo->Riscado;
}

void TPaginaPedido::Atalho(Qt::Key tecla) const
{
    Focar(QStringLiteral("DBGridEx"));
    Tecla(tecla);
    AssentarEventos();
}

void TPaginaPedido::Preencher(const QString &caixa, const QString &texto) const
{
    TPagina::Preencher(caixa, texto, QStringLiteral("DBGridEx"));
    AssentarEventos();
}

void TPaginaPedido::Colar(const QString &caixa, const QString &texto, TColagem via) const
{
    TPagina::Colar(caixa, texto, via);
    Focar(QStringLiteral("DBGridEx"));
    AssentarEventos();
}

void TPaginaPedido::Lancar(const QString &texto) const
{
    // L goes to the current focus, so unlike Atalho this needs the focus already where the
    // shortcut acts.
    Tecla(Qt::Key_L);
    // Stops the text from being typed into another control; the assertion leaves only this method,
    // and the calling test goes on.
    ASSERT_EQ(Foco(), QStringLiteral("edtLancamento"));
    DigitarNoFoco(Janela(), texto);
    Tecla(Qt::Key_Return);
    AssentarEventos();
}
