/*
 * Gives the cash report tests their surroundings and the means to check what came out. SetUp loads
 * the shift and starts recording the receipt printer; a test then sets a printer model if it needs
 * one, runs a report through Relatorios(), and checks the recorded or previewed lines with Figuras
 * or IgualAoArquivo.
 */
#include "finance/tests/RelatorioFixture.h"

#include "printers/MiniImpressoraFactory.h"

#include <QFile>

#include <cstdlib>

void RelatorioCaixaTest::SetUp()
{
    CaixaTest::SetUp();
    // A fatal failure in the base SetUp returns only from that function, so without this check the
    // steps below would run on a half-built fixture.
    if (HasFatalFailure()) return;
    ASSERT_TRUE(fPasta.isValid());
    setenv("NERP_HOME", QFile::encodeName(fPasta.path()).constData(), 1);
    Db().RunScript(QStringLiteral(NERP_FINANCE_TESTS_DIR "/TurnoCaixa.sql"));
    fGravacao = GravarMiniImpressora();
    fTelas.VisualizarCaixa = [this](const QStringList &linhas) { fPrevias << linhas; };
}

void RelatorioCaixaTest::TearDown()
{
    PararGravacaoMiniImpressora();
    // The controller was built on the base fixture's connection, so it goes before the base is
    // torn down.
    fRelatorios.reset();
    unsetenv("NERP_HOME");
    CaixaTest::TearDown();
}

TCaixaEdicao &RelatorioCaixaTest::Relatorios()
{
    if (!fRelatorios) {
        fRelatorios = std::make_unique<TCaixaEdicao>(Conexao());
        // The lambda reads fImpressora at each call, so Modelo() still takes effect once the
        // controller exists.
        fRelatorios->SetConfigMiniImpressora([this] { return fImpressora; });
        fRelatorios->SetTelas(fTelas);
    }
    return *fRelatorios;
}

void RelatorioCaixaTest::Modelo(int modelo, const QString &porta)
{
    fImpressora.Fabricante = modelo;
    fImpressora.Porta = porta;
}

const QList<TLinhaGravada> &RelatorioCaixaTest::Linhas() const
{
    static const QList<TLinhaGravada> nenhuma;
    // No print and several prints both give the empty list, so a report printed twice cannot pass
    // for one. The list is static because a reference to it is returned.
    return fGravacao->Impressoes.size() == 1 ? fGravacao->Impressoes.first() : nenhuma;
}

QStringList RelatorioCaixaTest::Impresso() const
{
    QStringList textos;
    for (const TLinhaGravada &l : Linhas()) textos << l.Texto;
    return textos;
}

QString Figuras(const QStringList &linhas, const QString &depois, const QString &rotulo)
{
    int i = 0;
    if (!depois.isEmpty())
        while (i < linhas.size() && linhas[i].trimmed() != depois) ++i;
    // When `depois` is not found, i is already at the end and the result is "(sem linha)".
    for (; i < linhas.size(); ++i) {
        const QString l = linhas[i].trimmed();
        if (l.startsWith(rotulo)) return l.mid(rotulo.size()).simplified();
    }
    return QStringLiteral("(sem linha)");
}

::testing::AssertionResult IgualAoArquivo(const QStringList &linhas, const QString &arquivo)
{
    const QString caminho = QStringLiteral(NERP_FINANCE_TESTS_DIR "/golden/") + arquivo;
    const QByteArray texto = (linhas.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8();
    QFile f(caminho);
    // Being set is enough, even to an empty value.
    if (std::getenv("NERP_ATUALIZAR_GOLDEN")) {
        if (!f.open(QIODevice::WriteOnly)) return ::testing::AssertionFailure() << "cannot write " << caminho.toStdString();
        f.write(texto);
        return ::testing::AssertionSuccess();
    }
    if (!f.open(QIODevice::ReadOnly)) return ::testing::AssertionFailure() << "missing " << caminho.toStdString();
    const QStringList esperado = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
    const QStringList obtido = QString::fromUtf8(texto).split(QLatin1Char('\n'));
    // Running to the longer list reports a missing or extra tail as "(fim)".
    for (int i = 0; i < std::max(esperado.size(), obtido.size()); ++i) {
        const QString e = esperado.value(i, QStringLiteral("(fim)")), o = obtido.value(i, QStringLiteral("(fim)"));
        if (e != o)
            return ::testing::AssertionFailure() << arquivo.toStdString() << " line " << i + 1 << ":\n  expected [" << e.toStdString()
                                                 << "]\n  got      [" << o.toStdString() << "]";
    }
    return ::testing::AssertionSuccess();
}
