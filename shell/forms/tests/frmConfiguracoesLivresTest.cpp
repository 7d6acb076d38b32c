/*
 * Drives the settings screen the way an operator does, through its named controls, and checks what
 * reaches the configuracoes table, the station's own configuration and the running session. The
 * fixture seeds cash registers, accounts, stock places and price tables, AbrirTela opens the
 * screen and gathers its controls, and the helpers read the stored state back. A typical test
 * stores rows, opens the screen, changes controls, clicks BtnOk and compares the result. Rows must
 * be in place before AbrirTela, because the screen reads them while opening, and answers to
 * message boxes are queued before the click that raises them.
 */
#include "shell/forms/frmConfiguracoesLivres.h"

#include "ConfiguracoesFixture.h"
#include "platform/ui/tests/Disposicao.h"
#include "foundation/CifraConfig.h"
#include "foundation/ConfigIni.h"
#include "foundation/DM1.h"
#include "foundation/SegredoConfig.h"
#include "foundation/Sessao.h"
#include "foundation/forms/ButtonEditEx.h"
#include "foundation/forms/CheckBoxEx.h"
#include "foundation/forms/ComboBoxEx2.h"
#include "foundation/forms/DBGridEx.h"
#include "foundation/forms/RadioGroupEx.h"
#include "foundation/forms/SpinEditEx.h"
#include "foundation/forms/lstAuxiliar.h"
#include "foundation/forms/tests/PaginaAuxiliar.h"
#include "platform/db/Connection.h"
#include "platform/ui/tests/Controle.h"
#include "platform/ui/tests/OrdemTab.h"
#include "platform/ui/tests/Typing.h"
#include "platform/ui/tests/WhenModal.h"
#include "shell/forms/EditSenha.h"

#include <QAction>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <memory>

namespace {

// The screen as the operator sees it: its controls, found by their names.
struct TTelaLivres {
    explicit TTelaLivres(TfrmConfiguracoesLivres *tela) : Tela(tela) {}
    // Must stay the first data member. Members are initialised in declaration order, and the
    // initialisers below pass Tela to Controle; one declared above it would look up its control
    // through a pointer not yet set.
    TfrmConfiguracoesLivres *Tela;
    QTabWidget *PageControl1 = Controle<QTabWidget>(Tela, "PageControl1");
    QPushButton *BtnOk = Controle<QPushButton>(Tela, "BtnOk");
    QPushButton *BtnCancel = Controle<QPushButton>(Tela, "BtnCancel");
    TRadioGroupEx *rgTelaInicial = Controle<TRadioGroupEx>(Tela, "rgTelaInicial");
    TRadioGroupEx *rgMostrarPrecoCusto = Controle<TRadioGroupEx>(Tela, "rgMostrarPrecoCusto");
    TRadioGroupEx *rgTipoDesconto = Controle<TRadioGroupEx>(Tela, "rgTipoDesconto");
    TEditSenha *edtSenhaDesconto = Controle<TEditSenha>(Tela, "edtSenhaDesconto");
    TEditSenha *edtSenhaCliente = Controle<TEditSenha>(Tela, "edtSenhaCliente");
    TComboBoxEx2 *cbCaixaPadrao = Controle<TComboBoxEx2>(Tela, "cbCaixaPadrao");
    TComboBoxEx2 *cbContaCaixaVenda = Controle<TComboBoxEx2>(Tela, "cbContaCaixaVenda");
    TComboBoxEx2 *cbContaCaixaFrete = Controle<TComboBoxEx2>(Tela, "cbContaCaixaFrete");
    TComboBoxEx2 *cbContaCaixaComissaoTerceiros = Controle<TComboBoxEx2>(Tela, "cbContaCaixaComissaoTerceiros");
    TComboBoxEx2 *cbContaCaixaRT = Controle<TComboBoxEx2>(Tela, "cbContaCaixaRT");
    QPlainTextEdit *mmoObsAdicional = Controle<QPlainTextEdit>(Tela, "mmoObsAdicional");
    TCheckBoxEx *chkHabilitarDadosVeiculo = Controle<TCheckBoxEx>(Tela, "chkHabilitarDadosVeiculo");
    TCheckBoxEx *chkGerarCarnePromissoria = Controle<TCheckBoxEx>(Tela, "chkGerarCarnePromissoria");
    TCheckBoxEx *chkGerarEntrega = Controle<TCheckBoxEx>(Tela, "chkGerarEntrega");
    TComboBoxEx2 *cbCaixaSuprimentoSangria = Controle<TComboBoxEx2>(Tela, "cbCaixaSuprimentoSangria");
    TComboBoxEx2 *cbContaCaixaSuprimento = Controle<TComboBoxEx2>(Tela, "cbContaCaixaSuprimento");
    TComboBoxEx2 *cbContaCaixaSangria = Controle<TComboBoxEx2>(Tela, "cbContaCaixaSangria");
    TComboBoxEx2 *cbContaCaixaBatEntrada = Controle<TComboBoxEx2>(Tela, "cbContaCaixaBatEntrada");
    TButtonEditEx *edtClienteVendaBalcao = Controle<TButtonEditEx>(Tela, "edtClienteVendaBalcao");
    TSpinEditEx *edtMetaVisita = Controle<TSpinEditEx>(Tela, "edtMetaVisita");
    QComboBox *cbBalanca = Controle<QComboBox>(Tela, "cbBalanca");
    TComboBoxEx2 *cbEstoquePadrao = Controle<TComboBoxEx2>(Tela, "cbEstoquePadrao");
    TComboBoxEx2 *cbModoVenda = Controle<TComboBoxEx2>(Tela, "cbModoVenda");
    TComboBoxEx2 *cbPrecoPadrao = Controle<TComboBoxEx2>(Tela, "cbPrecoPadrao");
    TDBGridEx *grdImpressoras = Controle<TDBGridEx>(Tela, "grdImpressoras");
};

// Adds reference data to the shared configuration fixture, along with helpers that look at the
// stored state from outside the screen. The data gives the lists rows to keep and rows to leave
// out, so a lost filter shows up as an extra item.
class frmConfiguracoesLivresTest : public ConfiguracoesTest {
protected:
    // The screen opened and read, through its page; none when it did not open.
    std::unique_ptr<TTelaLivres> AbrirTela()
    {
        auto *tela = Abrir<TfrmConfiguracoesLivres>();
        return tela ? std::make_unique<TTelaLivres>(tela) : nullptr;
    }
    void SetUp() override
    {
        ConfiguracoesTest::SetUp();
        // A fatal failure in the base SetUp only returns from that function, so it has to be
        // checked here before the database is used.
        if (HasFatalFailure()) return;
        // Register 3 has type D and must not show in the register lists; registers 1 and 2 must.
        Db().Exec(QStringLiteral("INSERT INTO caixas (idCaixa, descricao, tipo) VALUES (1, 'Caixa 1', 'C'), (2, 'Cofre', 'C'), (3, 'Depósito', 'D')"));
        // The accounts cover the combinations the lists filter on. Plain credits are 1.1 and 1.3,
        // the transfer credit is 1.2, the transfer debit is 2.1 and the plain debit is 2.2.
        // Account 9 is a debit without transfer like 2.2, but of tipo S, so it shows whether the
        // lists also filter on tipo.
        Db().Exec(QStringLiteral("INSERT INTO contas_caixa (codContasCaixa, descricao, tipo, tipoLancamento, tpTransferencia) VALUES"
                                 " ('1.1', 'Vendas', 'L', 'C', 0), ('1.2', 'Suprimento', 'L', 'C', 1), ('1.3', 'Sobra', 'L', 'C', 0),"
                                 " ('2.1', 'Sangria', 'L', 'D', 1), ('2.2', 'Despesas', 'L', 'D', 0), ('9', 'Título', 'S', 'D', 0)"));
        // Stock place 3 is inactive and must stay off the list. Price table 3 below plays the same
        // part.
        Db().Exec(QStringLiteral("INSERT INTO estoque (idEstoque, descricao, status) VALUES (1, 'Loja', 'A'), (2, 'Depósito', 'A'), (3, 'Antigo', 'I')"));
        Db().Exec(QStringLiteral("INSERT INTO tabela_precos (idTabelaPreco, nome, status) VALUES (1, 'Varejo', 'A'), (2, 'Atacado', 'A'), (3, 'Velha', 'I')"));
        // The session outlives a single test, so its register is cleared here and again in
        // TearDown; otherwise a register set by one test would show up in the next.
        SessaoPrograma().IdCaixa = 0;
    }
    void TearDown() override
    {
        SessaoPrograma().IdCaixa = 0;
        ConfiguracoesTest::TearDown();
    }
    // Counts the rows of one group, which lets a test prove that nothing was written without
    // naming the keys.
    int Linhas(const QString &grupo)
    {
        return Db().Value(QStringLiteral("SELECT COUNT(*) FROM configuracoes WHERE grupo = '%1'").arg(grupo)).toInt();
    }
    // Joins the printer rows into one string such as "Balcao=LPT1,Deposito=COM2,Escritorio=USB".
    // Ordering by key makes the text independent of the order of insertion, so a single comparison
    // covers names, addresses and missing or extra rows.
    QString Impressoras()
    {
        return Db().Value(QStringLiteral("SELECT GROUP_CONCAT(CONCAT(chave, '=', valor) ORDER BY chave) FROM configuracoes"
                                         " WHERE grupo = 'IMPRESSORAMATRICIAL'"));
    }
    // Takes the texts in list order, so a comparison checks the sequence and the empty first line
    // as well as the content.
    static QStringList Itens(const QComboBox *c)
    {
        QStringList itens;
        for (int i = 0; i < c->count(); ++i) itens << c->itemText(i);
        return itens;
    }
    // Drops the current instance and has a new one made, so the values come from what was stored
    // and not from what the old object still held. A reference obtained before this call must not
    // be used after it.
    static TConfigIni &Relido()
    {
        TConfigIni::DeleteInstance();
        return TConfigIni::GetInstance();
    }
    // Enciphers with the key and scheme the tests expect of the screen. The result is compared for
    // equality with a stored value further down, which works only because this cipher gives the
    // same text for the same password and key.
    static QString Cifrada(const QString &senha) { return Criptografar(senha, GetChaveConfig(), acGeral); }

    // The gravado field holds the expected stored value as UTF-8, while group and key are read as
    // Latin-1 and should stay plain ASCII.
    struct TChave {
        const char *grupo, *chave, *gravado;
    };
    // Uses EXPECT and a trace with the key, so one wrong value does not hide the others and the
    // failure names the key it belongs to.
    void ConferirGravadas(const std::vector<TChave> &chaves)
    {
        for (const TChave &c : chaves) {
            SCOPED_TRACE(c.chave);
            EXPECT_EQ(Guardado(QLatin1String(c.grupo), QLatin1String(c.chave)), QString::fromUtf8(c.gravado));
        }
    }
};

}  // namespace

// Starts with no configuration rows. The defaults must come from the screen itself, and saving
// them unseen would turn a missing key into a stored one, so the table has to be empty before and
// after Salvar.
TEST_F(frmConfiguracoesLivresTest, WithNothingStoredEveryKeyShowsItsDefaultAndAnUntouchedSalvarWritesNoRow)
{
    auto f = AbrirTela();
    ASSERT_TRUE(f);
    EXPECT_EQ(f->Tela->windowTitle(), QStringLiteral("Configurações"));
    EXPECT_EQ(f->PageControl1->tabText(0), QStringLiteral("Vendas"));
    EXPECT_EQ(f->PageControl1->tabText(1), QStringLiteral("Impressoras Matriciais"));
    EXPECT_EQ(f->rgMostrarPrecoCusto->ItemIndex(), 1);
    EXPECT_EQ(f->edtMetaVisita->Value(), 20);
    // The sale modes are written with one space after the bracket, while lines built from table
    // rows have two, as in "[1]  Caixa 1". The comparisons depend on that difference.
    EXPECT_EQ(f->cbModoVenda->currentText(), QStringLiteral("[0] Varejo"));
    EXPECT_EQ(f->cbPrecoPadrao->currentText(), QStringLiteral("- Padrão"));
    // The empty first item means no register; register 3 is missing because of its type.
    EXPECT_EQ(Itens(f->cbCaixaPadrao), (QStringList{QString(), QStringLiteral("[1]  Caixa 1"), QStringLiteral("[2]  Cofre")}));
    // Of the debits, only 2.2 qualifies: 2.1 is a transfer and 9 has the other tipo. The list is
    // optional, so it starts with an empty item.
    EXPECT_EQ(Itens(f->cbContaCaixaRT), (QStringList{QString(), QStringLiteral("[2.2]  Despesas")}));
    // Plain credits only, hence no 1.2, and no empty item because a sales account has to be
    // chosen.
    EXPECT_EQ(Itens(f->cbContaCaixaVenda), (QStringList{QStringLiteral("[1.1]  Vendas"), QStringLiteral("[1.3]  Sobra")}));
    // Here the transfer flag is required instead of excluded, which leaves 1.2 among the credits
    // and, for the withdrawals below, 2.1 among the debits.
    EXPECT_EQ(Itens(f->cbContaCaixaSuprimento), QStringList{QStringLiteral("[1.2]  Suprimento")});
    EXPECT_EQ(Itens(f->cbContaCaixaSangria), QStringList{QStringLiteral("[2.1]  Sangria")});
    EXPECT_EQ(Itens(f->cbEstoquePadrao), (QStringList{QStringLiteral("[1]  Loja"), QStringLiteral("[2]  Depósito")}));
    EXPECT_TRUE(f->edtSenhaDesconto->text().isEmpty());
    EXPECT_EQ(Linhas(QStringLiteral("INFOGERAL")) + Linhas(QStringLiteral("VENDAS")), 0) << "reading writes nothing";

    Clicar(f->BtnOk);
    EXPECT_TRUE(Mensagens().isEmpty());
    EXPECT_FALSE(Aberta(QStringLiteral("TfrmConfiguracoesLivres")));
    // A missing row is not one holding the default: left as shown, nothing is written, also where
    // a list shows its first code for want of a stored one.
    EXPECT_EQ(Tabela(), QStringList());
    TConfigIni &c = Relido();
    EXPECT_EQ(c.TelaInicial(), 0);
    EXPECT_EQ(c.IdCaixa(), 0) << "no register chosen for the station";
    EXPECT_EQ(SessaoPrograma().IdCaixa, 0);
    EXPECT_EQ(c.TipoBalanca(), 0);
    EXPECT_FALSE(c.GerarEntrega());
    // The save works on the auxiliary connection, and a save with nothing to write must not leave
    // a transaction open there either.
    EXPECT_FALSE(DM().FDConnectionAux().InTransaction());
}

// Rows as other programs write them: the group and key in their own letter case, values the
// controls cannot show (options outside the list, true and false in other words, CR LF line ends),
// a NULL and an empty value; four keys have no row.
TEST_F(frmConfiguracoesLivresTest, AnUntouchedSalvarChangesNoRowAndAChangeLandsInTheRowThatHoldsTheKey)
{
    // A null valor becomes an SQL NULL, which is kept apart from the empty string so that the test
    // can tell whether a save turns one into the other.
    struct TLinha {
        const char *grupo, *chave, *valor;  // valor nullptr: NULL
    };
    for (const TLinha &l : std::vector<TLinha>{{"infogeral", "MostrarPrecoCusto", "7"},
                                               {"iNFOgERAL", "tipoDesconto", "1"},
                                               {"INFOGERAL", "CODCONTASCAIXAVENDA", "1.3"},
                                               {"InfoGeral", "codContaCaixaFrete", "2.2"},
                                               {"InfoGeral", "codContasCaixaRT", "2.1"},
                                               {"Vendas", "OBSADICIONAL", "Troca em até 7 dias\r\nsó com a nota"},
                                               {"vendas", "HabilitarDadosVeiculo", "-1"},
                                               {"VENDAS", "GERARCARNEPROMISSORIA", "S"},
                                               {"Vendas", "consultaIdNomeProdutos", "N"},
                                               {"VENDAS", "LIBERARTODOSVENDEDORES", "talvez"},
                                               {"infoGeral", "idCaixaSuprimentoSangria", "2"},
                                               {"INFOGERAL", "CODCONTASCAIXASANGRIA", "2.2"},
                                               {"INFOGERAL", "CODCONTASCAIXABATENTRADA", "7.7"},
                                               {"InfoGeral", "codContaCaixaEstorno", ""},
                                               {"InfoGeral", "codContasCaixaSuprimento", nullptr},
                                               {"vendas", "ClienteVendaBalcaoPadrao", "[2] Maria Aparecida Souza"},
                                               {"Vendas", "MetaVisita", "35"},
                                               {"INFOGERAL", "IDESTOQUEPADRAOVENDA", "2"},
                                               {"InfoGeral", "ModoVenda", "1"},
                                               {"infogeral", "idprecopadraovenda", "T"}})
        Db().Exec(QStringLiteral("INSERT INTO configuracoes (grupo, chave, valor) VALUES ('%1', '%2', %3)")
                      .arg(QLatin1String(l.grupo), QLatin1String(l.chave),
                           l.valor ? QStringLiteral("'%1'").arg(QString::fromUtf8(l.valor)) : QStringLiteral("NULL")));
    // Taken before the screen opens, so the comparison after Salvar covers the letter case of
    // group and key as well as the value.
    const QStringList antes = Tabela();
    // These four settings belong to the station and are kept outside the configuracoes table,
    // which is why they are set through TConfigIni and never appear in the table snapshots.
    TConfigIni &config = TConfigIni::GetInstance();
    config.SetTelaInicial(1);
    config.SetIdCaixa(2);
    config.SetTipoBalanca(2);
    config.SetGerarEntrega(true);

    auto f = AbrirTela();
    ASSERT_TRUE(f);
    EXPECT_EQ(f->cbModoVenda->currentText(), QStringLiteral("[1] Atacado"));
    EXPECT_EQ(f->cbPrecoPadrao->currentText(), QStringLiteral("[T] Todos"));
    EXPECT_EQ(f->cbCaixaPadrao->currentText(), QStringLiteral("[2]  Cofre"));
    EXPECT_EQ(f->cbBalanca->currentText(), QStringLiteral("Ramuza Manual"));
    EXPECT_EQ(f->rgTelaInicial->ItemIndex(), 1);
    EXPECT_TRUE(f->chkGerarEntrega->isChecked());
    // The editor gives back plain LF where the row holds CR LF. A save that compared the editor's
    // text with the raw row would see a change and rewrite the line ends.
    EXPECT_EQ(f->mmoObsAdicional->toPlainText(), QStringLiteral("Troca em até 7 dias\nsó com a nota"));
    // The stored 7 matches no option, so nothing is selected. The row must still hold 7 after
    // Salvar, not the index -1 or a default.
    EXPECT_EQ(f->rgMostrarPrecoCusto->ItemIndex(), -1);
    EXPECT_TRUE(f->chkHabilitarDadosVeiculo->isChecked());
    EXPECT_EQ(f->edtClienteVendaBalcao->text(), QStringLiteral("[2] Maria Aparecida Souza"));
    // A transfer account is none of RT's, a plain one none of the withdrawals', 7.7 is no account.
    EXPECT_EQ(f->cbContaCaixaRT->currentText(), QStringLiteral("[2.1] (fora da lista)"));
    EXPECT_EQ(f->cbContaCaixaSangria->currentText(), QStringLiteral("[2.2] (fora da lista)"));
    EXPECT_EQ(f->cbContaCaixaBatEntrada->currentText(), QStringLiteral("[7.7] (fora da lista)"));
    Clicar(f->BtnOk);
    EXPECT_TRUE(Mensagens().isEmpty());
    // Unchanged controls must leave their rows exactly as found, including NULL, the empty value,
    // "talvez" and the codes that are off their lists.
    EXPECT_EQ(Tabela(), antes);
    TConfigIni &c = Relido();
    EXPECT_EQ(c.TelaInicial(), 1);
    EXPECT_EQ(c.IdCaixa(), 2);
    EXPECT_EQ(SessaoPrograma().IdCaixa, 2);
    EXPECT_EQ(c.TipoBalanca(), 2);
    EXPECT_TRUE(c.GerarEntrega());
    // Salvar also hands the station's values to the running session, so they apply without a
    // restart.
    EXPECT_TRUE(SessaoPrograma().Local.GerarEntrega);

    // A change is written into the row that holds the key, spelled as it is there; a key without
    // a row gets one, upper-cased; a control brought back writes nothing.
    f = AbrirTela();
    ASSERT_TRUE(f);
    f->rgTipoDesconto->SetItemIndex(0);
    f->chkHabilitarDadosVeiculo->setChecked(false);
    f->mmoObsAdicional->setPlainText(QStringLiteral("Sem troca"));
    // Index 0 is the empty choice and index 1 the first account, 2.2. This key has no row yet, so
    // it is the one that leads to an insert.
    f->cbContaCaixaComissaoTerceiros->SetItemIndex(1);
    // Goes to 40 and back to the stored 35, and the check box below goes off and on again. What
    // counts is the final state against the one first shown; otherwise the stored "S" could be
    // replaced by another spelling of true.
    f->edtMetaVisita->SetValue(40);
    f->edtMetaVisita->SetValue(35);
    f->chkGerarCarnePromissoria->setChecked(false);
    f->chkGerarCarnePromissoria->setChecked(true);
    f->rgTelaInicial->SetItemIndex(0);
    Clicar(f->BtnOk);
    EXPECT_TRUE(Mensagens().isEmpty());
    // The expected table is built from the earlier snapshot, so rows that are not named here are
    // checked for staying the same. indexOf must find its line, since replace needs a valid index.
    QStringList depois = antes;
    depois.replace(depois.indexOf(QStringLiteral("iNFOgERAL/tipoDesconto=1")), QStringLiteral("iNFOgERAL/tipoDesconto=0"));
    depois.replace(depois.indexOf(QStringLiteral("vendas/HabilitarDadosVeiculo=-1")), QStringLiteral("vendas/HabilitarDadosVeiculo=False"));
    depois.replace(depois.indexOf(QStringLiteral("Vendas/OBSADICIONAL=Troca em até 7 dias\r\nsó com a nota")),
                   QStringLiteral("Vendas/OBSADICIONAL=Sem troca"));
    depois << QStringLiteral("INFOGERAL/CODCONTACAIXACOMISSAOTERCEIROS=2.2");
    // The inserted row was appended at the end, while Tabela returns its lines sorted.
    depois.sort();
    EXPECT_EQ(Tabela(), depois);
    EXPECT_EQ(Relido().TelaInicial(), 0);
}

// Runs the screen with no, one and two active price tables. The line for all tables appears as
// soon as one table is active, and the default line is there in each case.
TEST_F(frmConfiguracoesLivresTest, ThePriceTableListEndsWithAllTablesOnlyWhenItHasOne)
{
    struct Caso {
        const char *regra, *ativas;
        QStringList itens;
    };
    // Table 1 is stored: while it is not active it stays on the list, marked, after the list's own lines.
    for (const Caso &c : {Caso{"nenhuma ativa", "", {QStringLiteral("- Padrão"), QStringLiteral("[1] (fora da lista)")}},
                          Caso{"uma", "1", {QStringLiteral("- Padrão"), QStringLiteral("[1]  Varejo"), QStringLiteral("[T] Todos")}},
                          Caso{"duas", "1,2",
                               {QStringLiteral("- Padrão"), QStringLiteral("[1]  Varejo"), QStringLiteral("[2]  Atacado"),
                                QStringLiteral("[T] Todos")}}}) {
        SCOPED_TRACE(c.regra);
        // FIND_IN_SET gives the position of the id in the list, or 0 when it is absent. With
        // "1,2", table 2 gives 2 and becomes A, while table 3 gives 0 and becomes I.
        Db().Exec(QStringLiteral("UPDATE tabela_precos SET status = IF(FIND_IN_SET(idTabelaPreco, '%1'), 'A', 'I')").arg(QLatin1String(c.ativas)));
        // Needed in each round, because the round before ended by storing 0. REPLACE overwrites
        // the row instead of adding a second one for the same key.
        Db().Exec(QStringLiteral("REPLACE INTO configuracoes (grupo, chave, valor) VALUES ('INFOGERAL', 'IDPRECOPADRAOVENDA', '1')"));
        auto f = AbrirTela();
        ASSERT_TRUE(f);
        EXPECT_EQ(Itens(f->cbPrecoPadrao), c.itens);
        // The first line stands for each product's own table.
        f->cbPrecoPadrao->SetItemIndex(0);
        Clicar(f->BtnOk);
        // The default line is stored as "0", unlike the empty choice of the optional account
        // lists, which stores an empty value.
        EXPECT_EQ(Guardado(QStringLiteral("INFOGERAL"), QStringLiteral("IDPRECOPADRAOVENDA")), QStringLiteral("0"));
    }
}

// Each optional list starts with a stored code, so choosing the empty line is a real change. The
// sales account is stored too but left alone, to show that clearing its neighbours does not touch
// it.
TEST_F(frmConfiguracoesLivresTest, EachOptionalListHasAnEmptyChoiceThatStoresTheEmptyValue)
{
    Db().Exec(QStringLiteral("INSERT INTO configuracoes (grupo, chave, valor) VALUES ('INFOGERAL', 'CODCONTACAIXAFRETE', '2.2'),"
                             " ('INFOGERAL', 'CODCONTACAIXACOMISSAOTERCEIROS', '2.2'), ('INFOGERAL', 'CODCONTASCAIXART', '2.2'),"
                             " ('INFOGERAL', 'IDCAIXASUPRIMENTOSANGRIA', '2'), ('INFOGERAL', 'CODCONTASCAIXAVENDA', '1.3')"));
    // The station's register is set in both the configuration and the session, so the end of the
    // test can tell which of the two Salvar cleared.
    TConfigIni::GetInstance().SetIdCaixa(2);
    SessaoPrograma().IdCaixa = 2;
    auto f = AbrirTela();
    ASSERT_TRUE(f);
    for (TComboBoxEx2 *c : {f->cbContaCaixaFrete, f->cbContaCaixaComissaoTerceiros, f->cbContaCaixaRT, f->cbCaixaSuprimentoSangria,
                            f->cbCaixaPadrao}) {
        SCOPED_TRACE(c->objectName().toStdString());
        EXPECT_TRUE(c->currentText().startsWith(QLatin1Char('['))) << "the stored code shows";
        EXPECT_EQ(c->itemText(0), QString());
        c->SetItemIndex(0);
    }
    EXPECT_EQ(Itens(f->cbContaCaixaVenda), (QStringList{QStringLiteral("[1.1]  Vendas"), QStringLiteral("[1.3]  Sobra")}))
        << "a list that must be set has no empty choice";
    Clicar(f->BtnOk);
    EXPECT_TRUE(Mensagens().isEmpty());
    // The keys are asked for in mixed case although the rows were inserted in upper case; the
    // lookup has to find them either way.
    ConferirGravadas({{"InfoGeral", "codContaCaixaFrete", ""},
                      {"InfoGeral", "codContaCaixaComissaoTerceiros", ""},
                      {"InfoGeral", "codContasCaixaRT", ""},
                      {"InfoGeral", "idCaixaSuprimentoSangria", ""},
                      {"InfoGeral", "codContasCaixaVenda", "1.3"}});
    // No register for the station in the file; the one it works with stays until it starts again.
    EXPECT_EQ(Relido().IdCaixa(), 0);
    EXPECT_EQ(SessaoPrograma().IdCaixa, 2);
}

// Register 5 is not in the table at all. The screen adds a marked line for it and selects that
// line, so an untouched Salvar keeps 5 instead of falling back to no register.
TEST_F(frmConfiguracoesLivresTest, AStationsCashRegisterNoLongerListedIsWrittenBackAsItWas)
{
    Db().Exec(QStringLiteral("DELETE FROM caixas"));
    TConfigIni::GetInstance().SetIdCaixa(5);
    SessaoPrograma().IdCaixa = 5;
    auto f = AbrirTela();
    ASSERT_TRUE(f);
    EXPECT_EQ(Itens(f->cbCaixaPadrao), (QStringList{QString(), QStringLiteral("[5] (fora da lista)")}));
    EXPECT_EQ(f->cbCaixaPadrao->currentIndex(), 1);
    Clicar(f->BtnOk);
    EXPECT_EQ(Relido().IdCaixa(), 5);
    EXPECT_EQ(SessaoPrograma().IdCaixa, 5);
    // "<nenhuma>" stands for a key without a row, as opposed to a row holding an empty value. The
    // other register list was empty and untouched, so it must not create one.
    EXPECT_EQ(Guardado(QStringLiteral("INFOGERAL"), QStringLiteral("IDCAIXASUPRIMENTOSANGRIA")), QStringLiteral("<nenhuma>"));
}

// Covers the two release passwords through showing, refusing, replacing, clearing and storing them
// under an installation key. The editors may show that a password exists, but must not contain its
// text.
TEST_F(frmConfiguracoesLivresTest, TheReleasePasswordsStayEncipheredAndNeverReachAnEditor)
{
    Db().Exec(QStringLiteral("INSERT INTO configuracoes (grupo, chave, valor) VALUES ('INFOGERAL', 'SENHADESCONTO', '%1'),"
                             " ('INFOGERAL', 'SENHACLIENTE', '%2')")
                  .arg(Cifrada(QStringLiteral("4321")), Cifrada(QStringLiteral("Cliente_9"))));
    // Keeps the enciphered text itself, so the later check proves that the untouched password was
    // not written again in any other form.
    const QString desconto = Guardado(QStringLiteral("INFOGERAL"), QStringLiteral("SENHADESCONTO"));
    {
        auto f = AbrirTela();
        ASSERT_TRUE(f);
        for (TEditSenha *e : {f->edtSenhaDesconto, f->edtSenhaCliente}) {
            EXPECT_EQ(e->echoMode(), QLineEdit::Password);
            EXPECT_FALSE(e->text().isEmpty());
            for (const char *s : {"4321", "Cliente_9"}) EXPECT_FALSE(e->text().contains(QLatin1String(s)));
        }
        // Too long for the release box, or a character the cipher cannot store: nothing is written.
        for (const char *recusada : {"123456789012345678901", "senhaç"}) {
            SCOPED_TRACE(recusada);
            f->edtSenhaCliente->setFocus();
            // Selecting everything first makes the typed text replace what is shown instead of
            // being added to it.
            f->edtSenhaCliente->selectAll();
            Digitar(f->edtSenhaCliente, QString::fromUtf8(recusada));
            fDialogos.QueueAnswer(mrOk);
            Clicar(f->BtnOk);
            const QStringList m = Mensagens();
            ASSERT_EQ(m.size(), 1);
            // The message must not repeat the refused password, as it would then be readable on
            // the screen.
            EXPECT_FALSE(m[0].contains(QString::fromUtf8(recusada)));
            EXPECT_TRUE(Aberta(QStringLiteral("TfrmConfiguracoesLivres")));
            EXPECT_EQ(Linhas(QStringLiteral("VENDAS")), 0);
        }
        // Twenty characters are taken; the untouched one stays as it was.
        f->edtSenhaCliente->selectAll();
        Digitar(f->edtSenhaCliente, QStringLiteral("12345678901234567890"));
        Clicar(f->BtnOk);
        EXPECT_TRUE(Mensagens().isEmpty());
        EXPECT_EQ(Guardado(QStringLiteral("INFOGERAL"), QStringLiteral("SENHADESCONTO")), desconto);
        EXPECT_EQ(Guardado(QStringLiteral("INFOGERAL"), QStringLiteral("SENHACLIENTE")), Cifrada(QStringLiteral("12345678901234567890")));
    }
    {
        // Emptied, no release password is stored.
        auto f = AbrirTela();
        f->edtSenhaDesconto->setFocus();
        // A single Backspace has to clear the whole box, since its text stands for the password
        // and has no meaning in part.
        QTest::keyClick(f->edtSenhaDesconto, Qt::Key_Backspace);
        Clicar(f->BtnOk);
        // The value becomes empty but the row stays; without a row Guardado would return
        // "<nenhuma>".
        EXPECT_EQ(Guardado(QStringLiteral("INFOGERAL"), QStringLiteral("SENHADESCONTO")), QString());
    }
    {
        // Under the installation's own key any character is taken, and the password is sealed.
        SetChaveConfig(TChaveInstalacao{GetChaveConfig(), QByteArray(32, '\x41')});
        auto f = AbrirTela();
        f->edtSenhaCliente->setFocus();
        f->edtSenhaCliente->selectAll();
        Digitar(f->edtSenhaCliente, QStringLiteral("senhaç!"));
        Clicar(f->BtnOk);
        EXPECT_TRUE(Mensagens().isEmpty());
        const QString guardada = Guardado(QStringLiteral("INFOGERAL"), QStringLiteral("SENHACLIENTE"));
        EXPECT_TRUE(guardada.startsWith(MarcaSelado)) << guardada.toStdString();
        // The sealed value is checked by opening it with the installation key and its group and
        // key name, not by comparing it with a freshly enciphered text as above.
        EXPECT_EQ(DecifrarSegredo(guardada, ChaveConfig(), acGeral, QStringLiteral("InfoGeral/SenhaCliente")), QStringLiteral("senhaç!"));
    }
}

TEST_F(frmConfiguracoesLivresTest, ThePrinterListChecksEachRowAndWritesItsChangesOnlyWithSalvar)
{
    Db().Exec(QStringLiteral("INSERT INTO configuracoes (grupo, chave, valor) VALUES ('IMPRESSORAMATRICIAL', 'Balcao', 'LPT1'),"
                             " ('IMPRESSORAMATRICIAL', 'Deposito', 'COM2'), ('IMPRESSORAMATRICIAL', 'Escritorio', 'USB')"));
    const QString antes = Impressoras();
    // Cancelar runs first because it must leave the three printers untouched, so the Salvar round
    // can repeat the same steps on the same rows.
    for (bool salvar : {false, true}) {
        SCOPED_TRACE(salvar ? "Salvar" : "Cancelar");
        auto f = AbrirTela();
        ASSERT_TRUE(f);
        f->PageControl1->setCurrentIndex(1);
        TDBGridEx *g = f->grdImpressoras;
        ASSERT_EQ(g->model()->rowCount(), 3);
        EXPECT_EQ(g->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Comunicação"));
        g->setFocus();
        // Types into one cell and commits it, so the value is in the model before the next step
        // moves to another cell or row.
        const auto digitar = [g](int linha, int coluna, const QString &texto) {
            g->setCurrentIndex(g->model()->index(linha, coluna));
            DigitarNoFoco(g, texto);
            g->CommitEdit();
        };

        // A new row without a name, then one without an address: refused, and gone.
        g->setCurrentIndex(g->model()->index(2, 0));
        Teclar(g, Qt::Key_Down);
        digitar(3, 1, QStringLiteral("LPT2"));
        fDialogos.QueueAnswer(mrOk);
        Teclar(g, Qt::Key_Up);
        EXPECT_EQ(Mensagens(), QStringList{QStringLiteral("Digite o nome da Impressora.")});
        Teclar(g, Qt::Key_Down);
        digitar(3, 0, QStringLiteral("Sem endereço"));
        fDialogos.QueueAnswer(mrOk);
        Teclar(g, Qt::Key_Up);
        EXPECT_EQ(Mensagens(), QStringList{QStringLiteral("Digite o endereço da Impressora.")});
        // Both refused rows were dropped, so the row numbers used below still match the three
        // stored printers.
        EXPECT_EQ(g->model()->rowCount(), 3);

        // A rename, a deletion without a question, a new printer.
        digitar(0, 0, QStringLiteral("Balcao Novo"));
        digitar(0, 1, QStringLiteral("LPT3"));
        g->setCurrentIndex(g->model()->index(1, 0));
        // Deleting Deposito at row 1 moves Escritorio up from row 2. Row 1 is then the last one,
        // and Down from there opens the new row at index 2.
        Teclar(g, Qt::Key_Delete);
        ASSERT_EQ(g->model()->rowCount(), 2);
        g->setCurrentIndex(g->model()->index(1, 0));
        Teclar(g, Qt::Key_Down);
        digitar(2, 0, QStringLiteral("Cozinha"));
        digitar(2, 1, QStringLiteral("\\\\caixa2\\matricial"));
        EXPECT_EQ(Impressoras(), antes) << "nothing is written before Salvar";

        Clicar(salvar ? f->BtnOk : f->BtnCancel);
        EXPECT_TRUE(Mensagens().isEmpty());
        EXPECT_FALSE(Aberta(QStringLiteral("TfrmConfiguracoesLivres")));
        // The edits are held back until Salvar, and neither connection may keep a transaction open
        // for them once the screen is closed.
        EXPECT_FALSE(DM().FDConnectionAux().InTransaction());
        EXPECT_FALSE(DM().FDConnection.InTransaction());
        if (!salvar) EXPECT_EQ(Impressoras(), antes);
    }
    // The renamed printer must not leave its old key behind: Balcao is gone, as is the deleted
    // Deposito, and Escritorio keeps its address.
    EXPECT_EQ(Impressoras(), QStringLiteral("Balcao Novo=LPT3,Cozinha=\\\\caixa2\\matricial,Escritorio=USB"));
}

TEST_F(frmConfiguracoesLivresTest, SalvarCommitsItsOwnConnectionOnlyAndAFailureLeavesEverythingAsItWas)
{
    // Makes the database refuse one insert, METAVISITA with 99, so the save fails partway. It
    // fires on inserts only, which suits a key that has no row yet. It is created before the
    // pending insert below, because an open transaction on the table would hold this statement up.
    Db().Exec(QStringLiteral("CREATE TRIGGER configuracoes_ai AFTER INSERT ON configuracoes FOR EACH ROW BEGIN"
                             "  IF NEW.chave = 'METAVISITA' AND NEW.valor = '99' THEN"
                             "    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'meta recusada';"
                             "  END IF;"
                             "END"));
    // Another screen's write, not committed yet, on the shared connection.
    DM().FDConnection.ExecSQL(QStringLiteral("INSERT INTO configuracoes (grupo, chave, valor) VALUES ('OUTRA', 'TELA', 'x')"));
    auto f = AbrirTela();
    ASSERT_TRUE(f);
    // This value goes to the station's configuration, not to the table. It is changed together
    // with the failing one to show that it is not stored when the database part fails.
    f->rgTelaInicial->SetItemIndex(1);
    f->edtMetaVisita->SetValue(99);
    fDialogos.QueueAnswer(mrOk);
    Clicar(f->BtnOk);
    const QStringList m = Mensagens();
    ASSERT_EQ(m.size(), 1);
    EXPECT_TRUE(m[0].contains(QStringLiteral("meta recusada"))) << m[0].toStdString();
    EXPECT_TRUE(Aberta(QStringLiteral("TfrmConfiguracoesLivres")));
    // Nothing of the failed save remains in the table, and the transaction has been ended.
    EXPECT_EQ(Linhas(QStringLiteral("INFOGERAL")), 0);
    EXPECT_FALSE(DM().FDConnectionAux().InTransaction());
    EXPECT_EQ(Relido().TelaInicial(), 0);

    // The same open screen is used again, so the edits must have survived the failure: TelaInicial
    // is not set a second time, yet it is stored as 1 below.
    f->edtMetaVisita->SetValue(30);
    Clicar(f->BtnOk);
    EXPECT_TRUE(Mensagens().isEmpty());
    EXPECT_EQ(Guardado(QStringLiteral("VENDAS"), QStringLiteral("METAVISITA")), QStringLiteral("30"));
    EXPECT_EQ(Relido().TelaInicial(), 1);
    // The other screen's row is still invisible to this lookup, so Salvar did not commit it, and
    // the open transaction checked next shows that it was not rolled back either.
    EXPECT_EQ(Guardado(QStringLiteral("OUTRA"), QStringLiteral("TELA")), QStringLiteral("<nenhuma>"));
    EXPECT_TRUE(DM().FDConnection.InTransaction());
    // Ends the pending transaction, so that its row and locks do not outlast the test.
    DM().FDConnection.Rollback();
}

// Opens the lookup from the button inside the editor. Person 8 is not a customer and must be
// missing from the list, which leaves 7 as the one that BtnOk takes.
TEST_F(frmConfiguracoesLivresTest, TheCustomerLookupPutsTheChosenCustomerIntoTheEditor)
{
    Db().Exec(QStringLiteral("INSERT INTO pessoas (idPessoa, razaoSocial, nomeFantasia, tpCliente) VALUES"
                             " (7, 'Padaria Central Ltda', 'Padaria', 'S'), (8, 'Fornecedor SA', 'Fornecedor', 'N')"));
    auto f = AbrirTela();
    ASSERT_TRUE(f);
    QList<qint64> ids;
    QString titulo;
    // Has to be registered before the button is triggered, because the trigger does not return
    // until the list is closed.
    WhenModal([&](QWidget *janela) {
        auto *lista = qobject_cast<TlstAuxiliar *>(janela);
        // A failed ASSERT leaves only this lambda, and titulo and ids then stay empty, so the
        // checks after the trigger fail as well.
        ASSERT_NE(lista, nullptr);
        titulo = lista->windowTitle();
        ids = TPaginaAuxiliar(lista).Ids();
        Controle<QPushButton>(lista, "BtnOk")->click();
    });
    f->edtClienteVendaBalcao->Button()->trigger();
    EXPECT_EQ(titulo, QStringLiteral("Lista auxiliar de Clientes"));
    EXPECT_EQ(ids, QList<qint64>{7});
    // The editor shows the id in brackets followed by razaoSocial, not the shorter nomeFantasia.
    EXPECT_EQ(f->edtClienteVendaBalcao->text(), QStringLiteral("[7] Padaria Central Ltda"));
}

TEST_F(frmConfiguracoesLivresTest, AScreenThatCannotReadItsValuesSaysWhyAndCloses)
{
    // "Salvar" would write the lists it could not fill over the stored accounts.
    Db().Exec(QStringLiteral("INSERT INTO configuracoes (grupo, chave, valor) VALUES ('INFOGERAL', 'CODCONTASCAIXAVENDA', '1.1')"));
    // Takes the accounts table away, so the query that fills the account lists fails while the
    // screen is opening.
    Db().Exec(QStringLiteral("RENAME TABLE contas_caixa TO contas_caixa_fora"));
    fDialogos.QueueAnswer(mrOk);
    Abrir<TfrmConfiguracoesLivres>();
    // One message only: the screen stops at the first failure instead of reporting each account
    // list in turn.
    EXPECT_EQ(Mensagens().size(), 1);
    EXPECT_FALSE(Aberta(QStringLiteral("TfrmConfiguracoesLivres")));
    EXPECT_EQ(Guardado(QStringLiteral("INFOGERAL"), QStringLiteral("CODCONTASCAIXAVENDA")), QStringLiteral("1.1"));
}

TEST_F(frmConfiguracoesLivresTest, TabVisitsTheSalesTabInTheOrderItsControlsWereMade)
{
    auto f = AbrirTela();
    ASSERT_TRUE(f);
    // The left column's first controls, the right column's cash accounts, then the rest of each.
    EXPECT_EQ(OrdemDoTab(f->PageControl1->widget(0)),
              (std::vector<std::string>{"rgTelaInicial0", "rgTelaInicial1", "rgMostrarPrecoCusto0",
                                        "rgMostrarPrecoCusto1", "rgTipoDesconto0", "rgTipoDesconto1", "edtSenhaDesconto",
                                        "edtSenhaCliente", "cbCaixaPadrao", "cbContaCaixaVenda", "cbContaCaixaFrete",
                                        "cbContaCaixaComissaoTerceiros", "cbContaCaixaRT", "cbContaCaixaEstorno",
                                        "mmoObsAdicional", "chkHabilitarDadosVeiculo", "chkGerarCarnePromissoria",
                                        "chkLiberarTodosVendedores", "chkConsultaIDNomeProdutos", "chkGerarEntrega",
                                        "cbCaixaSuprimentoSangria", "cbContaCaixaSuprimento", "cbContaCaixaSangria",
                                        "cbContaCaixaBatEntrada", "cbContaCaixaBatSaida", "edtClienteVendaBalcao",
                                        "edtMetaVisita", "cbBalanca", "cbEstoquePadrao", "cbModoVenda", "cbPrecoPadrao"}));
}

// Pins the position and size of the sales tab's controls, so a layout change that moves one of
// them is noticed.
TEST_F(frmConfiguracoesLivresTest, TheSalesTabKeepsItsTwoColumnsWhereTheyStand)
{
    auto f = AbrirTela();
    ASSERT_TRUE(f);
    QWidget *vendas = f->PageControl1->widget(0);
    // Names and results are compared position by position, as "name x,y widthxheight". In the
    // right column a 22-pixel field and a 6-pixel gap give steps of 28: 9, 37, 65. edtMetaVisita
    // is 23 high, so the next field starts at 363 + 23 + 6 = 392. Changing one height therefore
    // shifts the fields below it.
    EXPECT_EQ(Geometria(vendas, {"rgTelaInicial", "rgMostrarPrecoCusto", "rgTipoDesconto", "edtSenhaDesconto", "edtSenhaCliente",
                                 "chkHabilitarDadosVeiculo", "chkGerarCarnePromissoria", "chkLiberarTodosVendedores",
                                 "chkConsultaIDNomeProdutos", "chkGerarEntrega", "mmoObsAdicional", "cbCaixaPadrao",
                                 "cbContaCaixaVenda", "cbContaCaixaFrete", "cbContaCaixaComissaoTerceiros", "cbContaCaixaRT",
                                 "cbContaCaixaEstorno", "cbCaixaSuprimentoSangria", "cbContaCaixaSuprimento", "cbContaCaixaSangria",
                                 "cbContaCaixaBatEntrada", "cbContaCaixaBatSaida", "edtClienteVendaBalcao", "edtMetaVisita",
                                 "cbBalanca", "cbEstoquePadrao", "cbModoVenda", "cbPrecoPadrao"}),
              (QStringList{"rgTelaInicial 9,9 212x87", "rgMostrarPrecoCusto 227,9 212x87", "rgTipoDesconto 445,9 212x87",
                           "edtSenhaDesconto 242,102 415x22", "edtSenhaCliente 242,130 415x22",
                           "chkHabilitarDadosVeiculo 9,158 648x20", "chkGerarCarnePromissoria 9,184 648x20",
                           "chkLiberarTodosVendedores 9,210 648x20", "chkConsultaIDNomeProdutos 9,236 648x20",
                           "chkGerarEntrega 9,262 648x20", "mmoObsAdicional 9,308 648x279", "cbCaixaPadrao 887,9 440x22",
                           "cbContaCaixaVenda 887,37 440x22", "cbContaCaixaFrete 887,65 440x22",
                           "cbContaCaixaComissaoTerceiros 887,93 440x22", "cbContaCaixaRT 887,121 440x22",
                           "cbContaCaixaEstorno 887,149 440x22", "cbCaixaSuprimentoSangria 887,177 440x22",
                           "cbContaCaixaSuprimento 887,205 440x22", "cbContaCaixaSangria 887,233 440x22",
                           "cbContaCaixaBatEntrada 887,261 440x22", "cbContaCaixaBatSaida 887,289 440x22",
                           "edtClienteVendaBalcao 887,335 440x22", "edtMetaVisita 887,363 440x23",
                           "cbBalanca 887,392 440x22", "cbEstoquePadrao 887,420 440x22", "cbModoVenda 887,448 440x22",
                           "cbPrecoPadrao 887,476 440x22"}));
}
