#include "foundation/BuscaSQL.h"
#include "foundation/Configuracoes.h"
#include "foundation/Sessao.h"
#include "foundation/forms/CheckBoxEx.h"
#include "foundation/forms/EditEx.h"
#include "foundation/forms/lstAuxiliar.h"
#include "foundation/forms/tests/PaginaAuxiliar.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/dialogs/DialogService.h"
#include "platform/ui/tests/Controle.h"
#include "platform/ui/tests/MaiorBloqueio.h"
#include "platform/ui/tests/Typing.h"
#include "platform/ui/tests/WhenModal.h"
#include "test_support/TestDatabase.h"

#include <QElapsedTimer>
#include <QHeaderView>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class LstAuxiliarTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        Db().Exec("CREATE TABLE pessoas_busca (id INT NOT NULL PRIMARY KEY, nome VARCHAR(60) NOT NULL,"
                  " ativo CHAR(1) NOT NULL, Estoque DECIMAL(18,4) NULL, obs VARCHAR(255) NULL)");
        Db().Exec("INSERT INTO pessoas_busca (id, nome, ativo, Estoque) VALUES"
                  " (1, 'Ana Maria Silva', 'S', 5), (2, 'Bruno Costa', 'S', 0), (3, 'Ana Silva', 'S', -1),"
                  " (4, 'D''Ávila \\\\ Cia', 'S', NULL), (5, 'Carla 12', 'S', 3), (6, 'Inativo Ana', 'N', 1),"
                  " (10, 'Décio', 'S', 1), (11, 'Edu', 'S', 1), (12, 'Fabi', 'S', 1), (13, 'Gil', 'S', 1),"
                  " (14, 'Hugo', 'S', 1), (15, 'Ivo', 'S', 1)");
    }
    // The lookup as the screens set it up: the template and the columns searched and hidden.
    void Preparar(TlstAuxiliar &lst, const QString &limite = QString())
    {
        lst.setWindowTitle(QStringLiteral("Clientes Ativos"));
        QStringList modelo{"SELECT id AS ID, nome AS Nome, Estoque, obs FROM pessoas_busca", "WHERE ativo = \"S\" AND (",
                           "  id LIKE \"%*%\"", "  OR nome LIKE \"%%\")", "ORDER BY id"};
        if (!limite.isEmpty())
            modelo << limite;
        lst.SetModelo(modelo);
        lst.SetCampoID(QStringLiteral("id"));
        lst.SetCampoNome(QStringLiteral("nome"));
        lst.SetOcultarCampo(QStringLiteral("obs"));
    }
    static QList<qint64> Ids(const TlstAuxiliar &lst) { return TPaginaAuxiliar(&lst).Ids(); }
    static TDataSet &Linhas(const TlstAuxiliar &lst) { return *TPaginaAuxiliar(&lst).Linhas(); }
    static TDBGridEx *Grade(const TlstAuxiliar &lst) { return TPaginaAuxiliar(&lst).Grade(); }
    // Types into the grid and waits for the delayed search.
    static void DigitarEEsperar(TlstAuxiliar &lst, const QString &texto)
    {
        const QTimer *timer = TPaginaAuxiliar(&lst).Timer();
        Digitar(Grade(lst), texto);
        EXPECT_TRUE(timer->isActive());
        EXPECT_TRUE(QTest::qWaitFor([&] { return !timer->isActive(); }, 5000));
    }
};

}  // namespace

TEST_F(LstAuxiliarTest, FiltersAsTheOperatorTypesAndReturnsThePickedRow)
{
    TlstAuxiliar lst(nullptr, &Conexao(), true);
    Preparar(lst);
    lst.Open();
    EXPECT_EQ(Linhas(lst).RecordCount(), 10);  // Open shows the first ten rows
    QList<qint64> inicio, digitando, porCodigo;
    QString linha;
    bool obsVisivel = true;
    WhenModal([&](QWidget *dialogo) {
        EXPECT_TRUE(QTest::qWaitForWindowActive(dialogo));
        inicio = Ids(lst);
        obsVisivel = !Grade(lst)->isColumnHidden(3);
        // A blank matches anything between the words.
        DigitarEEsperar(lst, QStringLiteral("ana silva"));
        linha = TPaginaAuxiliar(&lst).Busca();
        digitando = Ids(lst);
        // Digits only look in the code column, from its start.
        for (int i = 0; i < 9; ++i)
            QTest::keyClick(Grade(lst), Qt::Key_Backspace);
        Digitar(Grade(lst), QStringLiteral("1"));
        Teclar(&lst, Qt::Key_Return);  // a changed text: searched at once
        porCodigo = Ids(lst);
        Grade(lst)->setCurrentIndex(Grade(lst)->model()->index(2, 1));
        Teclar(&lst, Qt::Key_Return);  // the same text: Ok
    });
    const TDataSet *escolhida = lst.Escolher();
    ASSERT_NE(escolhida, nullptr);
    EXPECT_EQ(inicio.size(), 11);  // the first showing lists everything active
    EXPECT_FALSE(obsVisivel);
    EXPECT_EQ(linha, QStringLiteral("ANA SILVA"));
    EXPECT_EQ(digitando, (QList<qint64>{1, 3}));
    EXPECT_EQ(porCodigo, (QList<qint64>{1, 10, 11, 12, 13, 14, 15}));
    EXPECT_EQ(escolhida->FieldByName("ID").AsInteger(), 11);
}

TEST_F(LstAuxiliarTest, QuotesAndBackslashesAreSearchedAsWrittenAndF3KeepsTheBlank)
{
    ScopedScriptedDialogs dialogos;
    dialogos.QueueInput(QStringLiteral("ana silva"));
    TlstAuxiliar lst(nullptr, &Conexao(), true);
    Preparar(lst);
    QList<qint64> aspas, f3;
    WhenModal([&](QWidget *dialogo) {
        EXPECT_TRUE(QTest::qWaitForWindowActive(dialogo));
        Digitar(Grade(lst), QStringLiteral("d'ávila \\"));
        Teclar(&lst, Qt::Key_Return);
        aspas = Ids(lst);
        Teclar(&lst, Qt::Key_F3);
        f3 = Ids(lst);
        Teclar(&lst, Qt::Key_Escape);
    });
    EXPECT_EQ(lst.ShowModal(), mrCancel);
    EXPECT_EQ(aspas, (QList<qint64>{4}));
    ASSERT_EQ(dialogos.shownInputs.size(), 1);
    EXPECT_EQ(dialogos.shownInputs[0].caption, QStringLiteral("Busca"));
    EXPECT_EQ(dialogos.shownInputs[0].prompt, QStringLiteral("Informe o Trecho da Busca"));
    EXPECT_EQ(f3, (QList<qint64>{3}));  // "Ana Maria Silva" has no "ana silva" in it
}

// A list still streaming its rows is stopped when a new text is searched and when the lookup
// goes: neither waits for rows no one will see, and the session goes on as before.
TEST_F(LstAuxiliarTest, ASearchAgainOrLeavingStopsTheListStillStreaming)
{
    // After the first 400 rows each matching row takes the server 50 ms.
    Db().Exec("CREATE TABLE busca_lenta (id INT NOT NULL PRIMARY KEY, nome VARCHAR(2100) NOT NULL)");
    Db().Exec("INSERT INTO busca_lenta SELECT seq, CONCAT('N', seq, REPEAT('x', 2000)) FROM seq_1_to_600");
    const auto preparar = [](TlstAuxiliar &lst) {
        lst.SetModelo({"SELECT id AS ID, nome AS Nome, IF(id > 400, SLEEP(0.05), 0) AS pausa FROM busca_lenta", "WHERE (nome LIKE \"%%\")",
                       "ORDER BY id"});
        lst.SetCampoNome(QStringLiteral("nome"));
    };
    qint64 novaBusca = -1, saida = -1;
    int achados = -1;
    {
        TlstAuxiliar lst(nullptr, &Conexao(), true);
        preparar(lst);
        WhenModal([&](QWidget *dialogo) {
            EXPECT_TRUE(QTest::qWaitForWindowActive(dialogo));
            EXPECT_TRUE(Linhas(lst).CanFetchMore());  // the first showing lists everything
            Digitar(Grade(lst), QStringLiteral("n1"));
            QElapsedTimer relogio;
            relogio.start();
            Teclar(&lst, Qt::Key_Return);
            novaBusca = relogio.elapsed();
            QTest::keyClick(Grade(lst), Qt::Key_End);
            achados = Linhas(lst).RecordCount();
            Teclar(&lst, Qt::Key_Escape);
        });
        EXPECT_EQ(lst.ShowModal(), mrCancel);
    }
    {
        auto lst = std::make_unique<TlstAuxiliar>(nullptr, &Conexao(), true);
        preparar(*lst);
        WhenModal([&](QWidget *) { Teclar(lst.get(), Qt::Key_Escape); });
        EXPECT_EQ(lst->ShowModal(), mrCancel);
        EXPECT_TRUE(Linhas(*lst).CanFetchMore());
        QElapsedTimer relogio;
        relogio.start();
        lst.reset();
        saida = relogio.elapsed();
    }
    // Reading the rest would take ten seconds each time; the bound leaves room for a loaded
    // machine running tests side by side.
    EXPECT_LT(novaBusca, 5000);
    EXPECT_LT(saida, 5000);
    EXPECT_EQ(achados, 111);  // N1, N10 to N19, N100 to N199
    EXPECT_EQ(Conexao().ExecSQLScalar("SELECT COUNT(*) FROM busca_lenta").toInt(), 600);
}

// The filled lines with one more condition, before their order.
QStringList ComCondicao(QStringList linhas, const char *condicao)
{
    linhas.insert(linhas.size() - 1, QString::fromLatin1(condicao));
    return linhas;
}

// Statements handed in for a search are read one after the other (their blocks crossing from one
// to the next), with the template's parameters, on the dialog's thread and on the searches' own;
// their rows are the template's; a first listing of ten rows takes the lines as filled.
TEST_F(LstAuxiliarTest, ReadsTheStatementsHandedInOneAfterTheOther)
{
    const auto pelaQuery = [this](const QStringList &linhas) {
        TFDQuery q(&Conexao());
        q.SQL.Assign(linhas);
        q.ParamByName(QStringLiteral("ativo")).AsString = QStringLiteral("S");
        q.Open();
        QList<qint64> ids;
        for (; !q.Eof(); q.Next()) ids << q.Fields()[0].AsInteger();
        return ids;
    };
    for (const bool emSegundoPlano : {false, true})
        for (const char *texto : {"", "ana", "1", "xyz"}) {
            SCOPED_TRACE(QStringLiteral("%1 segundo plano=%2").arg(QLatin1String(texto)).arg(emSegundoPlano).toStdString());
            TlstAuxiliar lst(nullptr, &Conexao(), true);
            lst.SetModelo({"SELECT id AS ID, nome AS Nome FROM pessoas_busca", "WHERE ativo = :ativo AND (", "  id LIKE \"%*%\"",
                           "  OR nome LIKE \"%%\")", "ORDER BY nome, id"},
                          {{QStringLiteral("ativo"), Variant(QStringLiteral("S"))}});
            lst.SetCampoID(QStringLiteral("id"));
            lst.SetCampoNome(QStringLiteral("nome"));
            QStringList escritas;
            lst.SetRestringir([&escritas](const TPedidoBusca &, const QStringList &linhas) {
                escritas = linhas;
                return std::optional<std::vector<QStringList>>(
                    {ComCondicao(linhas, "  AND nome < 'B'"), ComCondicao(linhas, "  AND nome >= 'B' AND nome < 'D'"),
                     ComCondicao(linhas, "  AND nome >= 'D'")});
            });
            if (emSegundoPlano) lst.SetEmSegundoPlano();
            const auto esperar = [&] { EXPECT_TRUE(QTest::qWaitFor([&] { return !lst.Pesquisando(); }, 10000)); };
            lst.Open();
            esperar();
            EXPECT_EQ(lst.Comandos().size(), 1u);
            EXPECT_EQ(Ids(lst), pelaQuery(escritas).mid(0, 10));
            // The delayed search, due now (the empty text too).
            TPaginaAuxiliar(&lst).Buscar(QString::fromLatin1(texto));
            esperar();
            EXPECT_EQ(lst.Comandos().size(), 3u);
            EXPECT_EQ(Ids(lst), pelaQuery(escritas));
        }
}

// A search in two steps: its first rows show, and the statement of the whole, kept to its rows but
// slow on the server, is read on the searches' thread while the dialog answers; the whole then
// takes the first rows' place, the row shown still the current one.
TEST_F(LstAuxiliarTest, TheWholeOfASearchInTwoStepsIsReadOffTheDialogsThread)
{
    TlstAuxiliar lst(nullptr, &Conexao(), true);
    Preparar(lst);
    lst.SetEmSegundoPlano();
    lst.SetPrimeiras([](const TPedidoBusca &pedido, const QStringList &linhas) {
        return pedido.Texto.isEmpty() ? std::nullopt : std::optional<QStringList>(ComCondicao(linhas, "  AND id = 3"));
    });
    // Each of its rows takes the server 1,5 s.
    lst.SetRestringir([](const TPedidoBusca &pedido, const QStringList &linhas) {
        return pedido.Texto.isEmpty() ? std::nullopt
                                      : std::optional<std::vector<QStringList>>({ComCondicao(linhas, "  AND id IN (1, 3) AND SLEEP(1.5) = 0")});
    });
    qint64 maior = -1;
    qint64 lenta = -1;
    WhenModal([&](QWidget *) {
        [&] {
            const TPaginaAuxiliar pagina(&lst);
            ASSERT_TRUE(QTest::qWaitFor([&] { return !lst.Pesquisando(); }, 10000));
            QElapsedTimer tempo;
            tempo.start();
            // Made as the dialog's own work starts: the test's statements run on this thread too.
            const TMaiorBloqueio bloqueio;
            pagina.Buscar(QStringLiteral("ana"));
            QList<qint64> primeiras;
            ASSERT_TRUE(QTest::qWaitFor(
                [&] {
                    if (lst.MostrandoPrimeiras()) primeiras = pagina.Ids();
                    return !lst.Pesquisando();
                },
                10000));
            maior = bloqueio.Ms();
            lenta = tempo.elapsed();
            EXPECT_EQ(primeiras, QList<qint64>{3});
            EXPECT_EQ(pagina.Ids(), (QList<qint64>{1, 3}));
            EXPECT_EQ(pagina.Linhas()->Fields()[0].GetAsInt64(), 3);
        }();
        Teclar(&lst, Qt::Key_Escape);
    });
    lst.ShowModal();
    EXPECT_GT(lenta, 2500) << "the whole took the server seconds";
    EXPECT_LT(maior, 100) << "the dialog answered meanwhile";
}

// Leaving the list while the second of its statements streams stops it on the server at once;
// the session serves the next statement.
TEST_F(LstAuxiliarTest, LeavingStopsThePartStillStreaming)
{
    // After the first 400 rows each row takes the server 50 ms.
    Db().Exec("CREATE TABLE busca_lenta (id INT NOT NULL PRIMARY KEY, nome VARCHAR(2100) NOT NULL)");
    Db().Exec("INSERT INTO busca_lenta SELECT seq, CONCAT('N', seq, REPEAT('x', 2000)) FROM seq_1_to_600");
    auto lst = std::make_unique<TlstAuxiliar>(nullptr, &Conexao(), true);
    lst->SetModelo({"SELECT id AS ID, nome AS Nome, IF(id > 400, SLEEP(0.05), 0) AS pausa FROM busca_lenta", "WHERE (nome LIKE \"%%\")",
                    "ORDER BY id"});
    lst->SetRestringir([](const TPedidoBusca &, const QStringList &linhas) {
        return std::optional<std::vector<QStringList>>({ComCondicao(linhas, "  AND id <= 100"), ComCondicao(linhas, "  AND id > 100")});
    });
    WhenModal([&](QWidget *) { Teclar(lst.get(), Qt::Key_Escape); });
    EXPECT_EQ(lst->ShowModal(), mrCancel);
    EXPECT_EQ(lst->Comandos().size(), 2u);
    EXPECT_GT(Linhas(*lst).RecordCount(), 100);  // the first block reached into the second part
    EXPECT_TRUE(Linhas(*lst).CanFetchMore());
    QElapsedTimer relogio;
    relogio.start();
    lst.reset();
    // Reading the rest would take ten seconds; the bound leaves room for a loaded machine.
    EXPECT_LT(relogio.elapsed(), 5000);
    EXPECT_EQ(Conexao().ExecSQLScalar("SELECT COUNT(*) FROM busca_lenta").toInt(), 600);
}

TEST_F(LstAuxiliarTest, EmptyUntilThreeCharactersAndOkNeedsARow)
{
    TlstAuxiliar lst(nullptr, &Conexao(), true);
    Preparar(lst);
    lst.SetEmBranco();
    lst.Open();
    EXPECT_EQ(Linhas(lst).RecordCount(), 10);  // Open with no text still shows ten rows
    int aoMostrar = -1, duasLetras = -1;
    bool abertoAposOk = false;
    QList<qint64> tresLetras;
    WhenModal([&](QWidget *dialogo) {
        EXPECT_TRUE(QTest::qWaitForWindowActive(dialogo));
        aoMostrar = Linhas(lst).RecordCount();
        DigitarEEsperar(lst, QStringLiteral("an"));
        duasLetras = Linhas(lst).RecordCount();
        Controle<QPushButton>(&lst, "BtnOk")->click();
        abertoAposOk = lst.isVisible();
        DigitarEEsperar(lst, QStringLiteral("a"));
        tresLetras = Ids(lst);
        Controle<QPushButton>(&lst, "BtnCancel")->click();
    });
    EXPECT_EQ(lst.ShowModal(), mrCancel);
    EXPECT_EQ(aoMostrar, 0);
    EXPECT_EQ(duasLetras, 0);
    EXPECT_TRUE(abertoAposOk);
    EXPECT_EQ(tresLetras, (QList<qint64>{1, 3}));  // "ANA"
}

TEST_F(LstAuxiliarTest, ATemplateWithItsOwnLimitGetsNoSecondOne)
{
    TlstAuxiliar lst(nullptr, &Conexao(), true);
    Preparar(lst, QStringLiteral("LIMIT 3"));
    ASSERT_NO_THROW(lst.Open());
    EXPECT_EQ(Ids(lst), (QList<qint64>{1, 2, 3}));
}

TEST_F(LstAuxiliarTest, HeaderClicksSortAscendingThenDescendingThenAscending)
{
    TlstAuxiliar lst(nullptr, &Conexao(), true);
    Preparar(lst);
    QStringList ordens;
    QString primeira;
    WhenModal([&](QWidget *dialogo) {
        EXPECT_TRUE(QTest::qWaitForWindowActive(dialogo));
        const QHeaderView *titulos = Grade(lst)->horizontalHeader();
        for (int i = 0; i < 3; ++i) {
            QTest::mouseClick(titulos->viewport(), Qt::LeftButton, {},
                              QPoint(titulos->sectionViewportPosition(1) + titulos->sectionSize(1) / 2, titulos->height() / 2));
            ordens << Linhas(lst).IndexFieldNames();
        }
        primeira = Linhas(lst).RowValue(0, 1).toString();
        Teclar(dialogo, Qt::Key_Escape);
    });
    EXPECT_EQ(lst.ShowModal(), mrCancel);
    EXPECT_EQ(ordens, (QStringList{"Nome", "Nome:D", "Nome"}));
    EXPECT_EQ(primeira, QStringLiteral("Ana Maria Silva"));
}

TEST_F(LstAuxiliarTest, RowColoursByStockAndByClassification)
{
    TlstAuxiliar lst(nullptr, &Conexao(), true);
    lst.SetModelo({"SELECT id, Estoque, 1 AS idClassificacao, 255 AS corLetra, 65280 AS corRealce"
                   " FROM pessoas_busca WHERE id IN (1, 2, 3, 4) ORDER BY id"});
    lst.SetCoresEstoqueZero();
    lst.Open();
    QList<bool> vermelhas;
    for (int r = 0; r < 4; ++r)
        vermelhas << Grade(lst)->EstiloLinha(r).has_value();
    EXPECT_EQ(vermelhas, (QList<bool>{false, true, true, false}));  // 5, 0, -1, NULL
    lst.SetCoresClassificacao();
    const auto estilo = Grade(lst)->EstiloLinha(0);
    ASSERT_TRUE(estilo);
    EXPECT_EQ(estilo->Texto, QColor(255, 0, 0));
    EXPECT_EQ(estilo->Fundo, QColor(0, 255, 0));
}

TEST_F(LstAuxiliarTest, ARememberedSearchComesBackWithItsTextAndRow)
{
    QWidget tela;
    tela.setObjectName(QStringLiteral("fmdVendas"));
    SessaoPrograma().IdOperador = 7;
    {
        TlstAuxiliar lst(&tela, &Conexao(), true);
        Preparar(lst);
        WhenModal([&](QWidget *dialogo) {
        EXPECT_TRUE(QTest::qWaitForWindowActive(dialogo));
            Controle<TCheckBoxEx>(&lst, "cbConsulta")->click();
            DigitarEEsperar(lst, QStringLiteral("a"));
            Grade(lst)->setCurrentIndex(Grade(lst)->model()->index(2, 1));
            Teclar(&lst, Qt::Key_Return);
        });
        ASSERT_NE(lst.Escolher(), nullptr);
        EXPECT_EQ(lst.NomeConsulta(), QStringLiteral("fmdVendas_7_Clientes_Ativos"));
    }
    EXPECT_EQ(GetConfig("Concultas", "fmdVendas_7_Clientes_Ativos", Variant(), Conexao()).toBool(), true);
    EXPECT_TRUE(tela.findChild<TConsulta *>(QStringLiteral("fmdVendas_7_Clientes_Ativos")));

    QString texto;
    int linha = -1;
    {
        TlstAuxiliar lst(&tela, &Conexao(), true);
        Preparar(lst);
        WhenModal([&](QWidget *dialogo) {
        EXPECT_TRUE(QTest::qWaitForWindowActive(dialogo));
            texto = TPaginaAuxiliar(&lst).Busca();
            linha = Linhas(lst).RecNo();
            Controle<TCheckBoxEx>(&lst, "cbConsulta")->click();  // forget it from now on
            Teclar(&lst, Qt::Key_Return);
        });
        ASSERT_NE(lst.Escolher(), nullptr);
    }
    EXPECT_EQ(texto, QStringLiteral("A"));
    EXPECT_EQ(linha, 3);
    EXPECT_EQ(GetConfig("Concultas", "fmdVendas_7_Clientes_Ativos", Variant(), Conexao()).toBool(), false);
    EXPECT_FALSE(tela.findChild<TConsulta *>(QStringLiteral("fmdVendas_7_Clientes_Ativos")));
    SessaoPrograma().IdOperador = 0;
}
