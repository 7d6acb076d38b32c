/*
 * Puts two picker dialogs through the same tests, each described by a TSeletor that can create the
 * form, call its Escolher and tell what is expected of it. A test seeds the rows if it needs them,
 * leaves a WhenModal handler to work the dialog, and then calls Escolher, which returns once the
 * dialog has closed. The answer is an optional id, empty when the operator gave up. A second suite
 * crosses both pickers with five ways of closing the dialog.
 */
#include "foundation/forms/DBGridEx.h"
#include "foundation/forms/frmTabelaPreco.h"
#include "foundation/forms/tests/PaginaSeletor.h"
#include "platform/db/Connection.h"
#include "platform/ui/tests/Controle.h"
#include "platform/ui/tests/Typing.h"
#include "platform/ui/tests/WhenModal.h"
#include "sales/forms/frmTabelaEstoque.h"
#include "test_support/TestDatabase.h"

#include <QHeaderView>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

// The two pickers of one table, side by side: what each shows and what each answers, so that
// what they share stays the same for both and what sets them apart stays theirs.

namespace {

// The two forms share no common Escolher in TForm, so the calls are kept as std::function and the
// tests handle either form as a plain TForm. The remaining fields are expectations; where both
// pickers must agree, the value is written in the test itself.
struct TSeletor {
    std::string Nome;
    std::function<std::unique_ptr<TForm>()> Criar = nullptr;  // set by Seletor<T>
    std::function<std::optional<int>(TForm &, TFDConnection &, int)> Escolher = nullptr;
    // What sets the two apart.
    QString Objeto, Titulo, DicaOk;
    QList<int> Todas;             // the ids listed, in order
    int AtualSemLinha;            // the current row when the one asked for is not listed
    QList<int> AposBusca;         // the ids listed after the search "atac"
    int AtualAposBusca;           // and the current one then
    QList<int> AposTitulo;        // the ids listed after a click on the text column's title
    // Empty means that the first Enter leaves the dialog open; the test then closes it with
    // Escape.
    std::optional<int> EnterAposDigitar;  // what Enter right after typing "sul" answers
    std::optional<int> SemLinhas;          // what Enter answers when nothing is active
};

// GoogleTest finds this by argument lookup and prints the name for a parameter, where it would
// otherwise dump the bytes of the struct.
void PrintTo(const TSeletor &s, std::ostream *os) { *os << s.Nome; }

// Fills in both calls for one form type. The static_cast in Escolher holds only for a form made by
// the Criar of the same TSeletor, so the two must be used as a pair.
template <class T>
TSeletor Seletor(TSeletor s)
{
    s.Criar = [] { return std::make_unique<T>(); };
    s.Escolher = [](TForm &frm, TFDConnection &conexao, int atual) { return static_cast<T &>(frm).Escolher(conexao, atual); };
    return s;
}

// Id 0 is a row the picker adds by itself: it is not in the table, stays through a search, and is
// the answer when there is nothing else to choose. After the title click 3 comes before 2, the
// order of their names, Litoral Sul and Norte. An id that is not listed leaves the last row
// current.
const TSeletor cPreco = Seletor<TfrmTabelaPreco>({.Nome = "Preco",
                                                  .Objeto = "frmTabelaPreco",
                                                  .Titulo = "Tabela de Preços",
                                                  .DicaOk = "",
                                                  .Todas = {0, 1, 2, 3},
                                                  .AtualSemLinha = 3,
                                                  .AposBusca = {0, 2, 3},
                                                  .AtualAposBusca = 3,
                                                  .AposTitulo = {0, 3, 2},
                                                  .EnterAposDigitar = std::nullopt,
                                                  .SemLinhas = 0});
// Here the list holds table rows alone, so an empty table gives no answer. An id that is not
// listed leaves the first row current, the title click changes nothing, and Enter straight after
// typing already answers.
const TSeletor cEstoque = Seletor<TfrmTabelaEstoque>({.Nome = "Estoque",
                                                      .Objeto = "frmTabelaEstoque",
                                                      .Titulo = "Tabela de Estoque",
                                                      .DicaOk = "Ok e Sair",
                                                      .Todas = {1, 2, 3},
                                                      .AtualSemLinha = 1,
                                                      .AposBusca = {2, 3},
                                                      .AtualAposBusca = 2,
                                                      .AposTitulo = {2, 3},
                                                      .EnterAposDigitar = 3,
                                                      .SemLinhas = std::nullopt});

class SeletorTest : public DbTest {
protected:
    // Called by the tests that want rows and not from SetUp, because one test needs the tables
    // empty. Row 4 is inactive yet matches "atac", so its absence after the search shows that the
    // status still counts there. Row 1 is active and does not match; "sul" leaves just row 3.
    void Linhas()
    {
        Db().Exec("INSERT INTO tabela_precos (idTabelaPreco, nome, descricao, status) VALUES"
                  " (1, 'Varejo', 'BALCAO', 'A'), (2, 'Norte', 'ATACADO NORTE', 'A'),"
                  " (3, 'Litoral Sul', 'ATACADO SUL', 'A'), (4, 'Antiga', 'ATACADO ANTIGO', 'I')");
        Db().Exec("INSERT INTO estoque (idEstoque, descricao, status) VALUES (1, 'Loja', 'A'),"
                  " (2, 'Atacado Norte', 'A'), (3, 'Atacado Sul', 'A'), (4, 'Atacado Antigo', 'I')");
    }
};

class SeletoresTest : public SeletorTest, public testing::WithParamInterface<TSeletor> {};

// GoogleTest accepts letters, digits and underscores in these names and wants them unique, so Nome
// has to be written without accents or blanks.
std::string NomeDoSeletor(const testing::TestParamInfo<TSeletor> &info) { return info.param.Nome; }

}  // namespace

TEST_P(SeletoresTest, TheDialogItsButtonsAndTheRowsItStartsOn)
{
    const TSeletor &s = GetParam();
    Linhas();
    // One form serves the three rounds below, which also checks that a second Escolher starts from
    // the full list and the row asked for.
    const std::unique_ptr<TForm> frm = s.Criar();
    EXPECT_EQ(frm->objectName(), s.Objeto);
    EXPECT_EQ(frm->windowTitle(), s.Titulo);
    EXPECT_EQ(frm->size(), QSize(335, 331));
    // Equal minimum and maximum sizes mean that the operator cannot resize the dialog.
    EXPECT_EQ(frm->minimumSize(), frm->maximumSize());
    const QPushButton *ok = Controle<QPushButton>(frm.get(), "BtnOk");
    const QPushButton *cancelar = Controle<QPushButton>(frm.get(), "BtnCancel");
    EXPECT_EQ(ok->text(), QStringLiteral("Ok e Sair"));
    EXPECT_EQ(ok->toolTip(), s.DicaOk);
    EXPECT_EQ(cancelar->text(), QStringLiteral("Cancelar"));
    EXPECT_EQ(cancelar->toolTip(), QStringLiteral("Cancelar e Sair"));
    EXPECT_EQ(Controle<QTimer>(frm.get(), "Timer1")->interval(), 1000);

    // Each time: the row asked for, one not listed, none in particular.
    for (const int pedida : {2, 99, 0}) {
        QList<int> vista;
        // No row has the id -1, so a handler that did not run cannot pass for a right answer.
        int atual = -1;
        bool focoNaGrade = false;
        WhenModal([&](QWidget *dialogo) {
            EXPECT_TRUE(QTest::qWaitForWindowActive(dialogo));
            vista = TPaginaSeletor(dialogo).Ids();
            atual = TPaginaSeletor(dialogo).IdAtual();
            focoNaGrade = dialogo->focusWidget() == TPaginaSeletor(dialogo).Grade();
            Teclar(dialogo, Qt::Key_Escape);
        });
        EXPECT_EQ(s.Escolher(*frm, Conexao(), pedida), std::nullopt);
        EXPECT_EQ(vista, s.Todas);
        // Asked for 2, the current row is 2. Asked for 0, it is the first one listed: 0 for the
        // price tables, 1 for the locations. Asked for 99, it is AtualSemLinha: 3 and 1.
        EXPECT_EQ(atual, pedida == 2 ? 2 : pedida == 0 ? s.Todas.first() : s.AtualSemLinha) << pedida;
        EXPECT_TRUE(focoNaGrade);
    }
}

TEST_P(SeletoresTest, TheDelayedSearchEnterAfterTypingAndTheTitles)
{
    const TSeletor &s = GetParam();
    Linhas();
    const std::unique_ptr<TForm> frm = s.Criar();
    // Shortened from the 1000 ms checked above, so the wait for the search stays brief.
    Controle<QTimer>(frm.get(), "Timer1")->setInterval(50);
    QList<int> aposBusca, aposTitulo, aposEnter;
    int atualAposBusca = -1;
    WhenModal([&](QWidget *dialogo) {
        EXPECT_TRUE(QTest::qWaitForWindowActive(dialogo));
        TDBGridEx *grade = TPaginaSeletor(dialogo).Grade();
        const QTimer *timer = Controle<QTimer>(dialogo, "Timer1");
        Digitar(grade, QStringLiteral("atac"));
        EXPECT_TRUE(timer->isActive());
        // The search runs on the timer's timeout, so the list is read only after the timer has
        // stopped. The 3000 ms are an upper limit, not a fixed wait.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !timer->isActive(); }, 3000));
        aposBusca = TPaginaSeletor(dialogo).Ids();
        atualAposBusca = TPaginaSeletor(dialogo).IdAtual();
        // A title click: the price tables order by that column, the locations keep their order.
        const QHeaderView *titulos = grade->horizontalHeader();
        // The click goes to the middle of column 1 in viewport coordinates: a section that starts
        // at 60 and is 200 wide would be hit at 160.
        QTest::mouseClick(titulos->viewport(), Qt::LeftButton, {},
                          QPoint(titulos->sectionViewportPosition(1) + titulos->sectionSize(1) / 2, titulos->height() / 2));
        aposTitulo = TPaginaSeletor(dialogo).Ids();
        // Four backspaces for the four letters of "atac"; any left over would become part of the
        // next search.
        for (int i = 0; i < 4; ++i) QTest::keyClick(grade, Qt::Key_Backspace);
        Digitar(grade, QStringLiteral("sul"));
        // Return follows the typing with no wait for the timer, and the list read next must
        // already be the one for "sul". Where this Return has closed the dialog, the rows can
        // still be read, because frm owns the form.
        Teclar(dialogo, Qt::Key_Return);
        aposEnter = TPaginaSeletor(dialogo).Ids();
        // The price tables show the new list and wait for a second Enter; here the operator leaves.
        if (!s.EnterAposDigitar) Teclar(dialogo, Qt::Key_Escape);
    });
    EXPECT_EQ(s.Escolher(*frm, Conexao(), 0), s.EnterAposDigitar);
    EXPECT_EQ(aposBusca, s.AposBusca);
    EXPECT_EQ(atualAposBusca, s.AtualAposBusca);
    EXPECT_EQ(aposTitulo, s.AposTitulo);
    // Whether row 0 belongs in the result is taken from AposBusca: the price tables give 0 and 3,
    // the locations 3 alone.
    EXPECT_EQ(aposEnter, s.AposBusca.first() == 0 ? (QList<int>{0, 3}) : QList<int>{3});
}

TEST_P(SeletoresTest, EnterOnAnEmptyList)
{
    const TSeletor &s = GetParam();
    // Linhas is left out on purpose, so neither table has a row from this test. Enter still has to
    // close both dialogs, with 0 from one and no id from the other.
    const std::unique_ptr<TForm> frm = s.Criar();
    WhenModal([&](QWidget *dialogo) {
        EXPECT_TRUE(QTest::qWaitForWindowActive(dialogo));
        Teclar(dialogo, Qt::Key_Return);
    });
    EXPECT_EQ(s.Escolher(*frm, Conexao(), 0), s.SemLinhas);
}

INSTANTIATE_TEST_SUITE_P(Seletores, SeletoresTest, testing::Values(cPreco, cEstoque), NomeDoSeletor);

// The ways the operator ends either picker, opened on the row of id 2.
namespace {

// One way to close the dialog, with the id Escolher must then return; an empty Resposta stands for
// giving up.
struct TFim {
    std::string Nome;
    std::function<void(QWidget *)> Fazer;
    std::optional<int> Resposta;
};

// Looks the row up by the id in column 0, as its position differs: id 1 is the second row among
// the price tables, after row 0, and the first among the locations.
void DuploCliqueNoId1(QWidget *dialogo)
{
    TDBGridEx *grade = Controle<TDBGridEx>(dialogo, "DBGrid1");
    const QAbstractItemModel *m = grade->model();
    for (int r = 0; r < m->rowCount(); ++r)
        if (m->index(r, 0).data().toInt() == 1) {
            const QPoint celula = grade->visualRect(m->index(r, 1)).center();
            // Sent to the viewport because visualRect answers in its coordinates. The dialog
            // opened on id 2, so an answer of 1 shows that the clicked row was taken.
            QTest::mouseClick(grade->viewport(), Qt::LeftButton, {}, celula);
            QTest::mouseDClick(grade->viewport(), Qt::LeftButton, {}, celula);
        }
    // A double click that picks nothing fails the test instead of leaving the dialog open.
    if (static_cast<TForm *>(dialogo)->ModalResult() == mrNone) Teclar(dialogo, Qt::Key_Escape);
}

const TFim cFins[] = {
    {"Enter", [](QWidget *d) { Teclar(d, Qt::Key_Return); }, 2},
    {"DoubleClick", DuploCliqueNoId1, 1},
    {"Ok", [](QWidget *d) { Controle<QPushButton>(d, "BtnOk")->click(); }, 2},
    {"Escape", [](QWidget *d) { Teclar(d, Qt::Key_Escape); }, std::nullopt},
    {"Cancel", [](QWidget *d) { Controle<QPushButton>(d, "BtnCancel")->click(); }, std::nullopt},
};

void PrintTo(const TFim &fim, std::ostream *os) { *os << fim.Nome; }

class FinsTest : public SeletorTest, public testing::WithParamInterface<std::tuple<TSeletor, TFim>> {};

// Joins both names, as in Preco_DoubleClick, which keeps the ten combinations apart.
std::string NomeDoFim(const testing::TestParamInfo<std::tuple<TSeletor, TFim>> &info)
{
    return std::get<0>(info.param).Nome + "_" + std::get<1>(info.param).Nome;
}

}  // namespace

TEST_P(FinsTest, WhatEscolherAnswers)
{
    const auto &[s, fim] = GetParam();
    Linhas();
    const std::unique_ptr<TForm> frm = s.Criar();
    // A structured binding cannot be captured by its bare name in C++17, so the init capture makes
    // a reference to it.
    WhenModal([&fim = fim](QWidget *dialogo) {
        EXPECT_TRUE(QTest::qWaitForWindowActive(dialogo));
        fim.Fazer(dialogo);
    });
    EXPECT_EQ(s.Escolher(*frm, Conexao(), 2), fim.Resposta);
}

INSTANTIATE_TEST_SUITE_P(Seletores, FinsTest, testing::Combine(testing::Values(cPreco, cEstoque), testing::ValuesIn(cFins)),
                         NomeDoFim);
