/*
 * Opens the settings screen, works its real controls and checks what reaches three places: the
 * station's configuration file, the table configuracoes and the running session. A typical test
 * seeds values with Guardar, gets the controls through AbrirTela, edits them and clicks OK or
 * Cancel, then reads the file back through Relido and the rows through Guardado. The tests share
 * the TConfigIni singleton and the second database connection with the screen, so both must be
 * left usable between steps. Where a message is expected, its answer is queued in fDialogos before
 * the action that raises it.
 */
#include "shell/forms/frmConfiguracoes.h"

#include "ConfiguracoesFixture.h"
#include "platform/ui/tests/Disposicao.h"
#include "foundation/ConfigIni.h"
#include "foundation/Configuracoes.h"
#include "foundation/DM1.h"
#include "foundation/Sessao.h"
#include "foundation/forms/CheckBoxEx.h"
#include "foundation/forms/ComboBoxEx2.h"
#include "foundation/forms/EditEx.h"
#include "foundation/forms/SpinEditEx.h"
#include "movements/GeraChaveNFe.h"
#include "platform/db/Query.h"
#include "platform/ui/tests/Controle.h"
#include "platform/ui/tests/OrdemTab.h"
#include "platform/ui/tests/Typing.h"
#include "platform/values/Exception.h"
#include "shell/forms/EditSenha.h"

#include <QComboBox>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <memory>

namespace {

// The screen as the operator sees it: its controls, found by their names.
struct TTelaConfiguracoes {
    explicit TTelaConfiguracoes(TfrmConfiguracoes *tela) : Tela(tela) {}
    // Has to stay the first member: the initialisers below search inside Tela, and C++ initialises
    // members in the order they are declared.
    TfrmConfiguracoes *Tela;
    QTabWidget *PageControl1 = Controle<QTabWidget>(Tela, "PageControl1");
    QPushButton *BtnOk = Controle<QPushButton>(Tela, "BtnOk");
    QPushButton *BtnCancel = Controle<QPushButton>(Tela, "BtnCancel");
    TEditEx *edtDatabase = Controle<TEditEx>(Tela, "edtDatabase");
    TEditEx *edtHostName = Controle<TEditEx>(Tela, "edtHostName");
    TEditSenha *edtPassword = Controle<TEditSenha>(Tela, "edtPassword");
    TEditEx *edtPort = Controle<TEditEx>(Tela, "edtPort");
    TEditEx *edtUser = Controle<TEditEx>(Tela, "edtUser");
    TSpinEditEx *edtQtdeServidores = Controle<TSpinEditEx>(Tela, "edtQtdeServidores");
    TSpinEditEx *edtIdServidor = Controle<TSpinEditEx>(Tela, "edtIdServidor");
    TComboBoxEx2 *cbFabricante = Controle<TComboBoxEx2>(Tela, "cbFabricante");
    QComboBox *cbImpressora = Controle<QComboBox>(Tela, "cbImpressora");
    QComboBox *cbPorta = Controle<QComboBox>(Tela, "cbPorta");
    TEditEx *edtMensagem = Controle<TEditEx>(Tela, "edtMensagem");
    TCheckBoxEx *chkBaixaAutomatica = Controle<TCheckBoxEx>(Tela, "chkBaixaAutomatica");
    TCheckBoxEx *chkImpComprovante = Controle<TCheckBoxEx>(Tela, "chkImpComprovante");
};

// Fixture of the tests below: it seeds the stores, opens the screen and reads the file back.
class frmConfiguracoesTest : public ConfiguracoesTest {
protected:
    // The screen opened and read, through its page; none when it did not open.
    std::unique_ptr<TTelaConfiguracoes> AbrirTela()
    {
        // The unique_ptr owns only the set of control pointers, not the screen. Assigning a new
        // result to it after the screen has closed is therefore fine, but the pointers of the old
        // one must not be used again.
        auto *tela = Abrir<TfrmConfiguracoes>();
        return tela ? std::make_unique<TTelaConfiguracoes>(tela) : nullptr;
    }
    // What the station keeps before the screen opens: the connection, the receipt printer and
    // the two server numbers.
    void Guardar()
    {
        // The port 3307, model 2, COM12, the closing line, the server numbers 3 and 2 and the
        // unchecked chkBaixaAutomatica all differ from the defaults, so a screen that ignored the
        // stores would be noticed. Only ImpComprovante is stored with its default value, true.
        TConfigIni &c = TConfigIni::GetInstance();
        c.ConectorServidor().SetDatabase(QStringLiteral("LojaCentro"));
        c.ConectorServidor().SetHostName(QStringLiteral("Servidor.Local"));
        c.ConectorServidor().SetPassword(QStringLiteral("s3nhaAntiga"));
        c.ConectorServidor().SetPort(3307);
        c.ConectorServidor().SetUser(QStringLiteral("Caixa"));
        c.MiniImpressora().SetFabricante(2);
        c.MiniImpressora().SetImpressora(QStringLiteral("Cozinha"));
        c.MiniImpressora().SetPorta(QStringLiteral("COM12"));
        c.MiniImpressora().SetMensagem(QStringLiteral("Obrigado, volte!"));
        c.SetBaixaAutomatica(false);
        c.SetImpComprovante(true);
        // The two server numbers live in the database and not in the file, and they are stored as
        // text.
        Db().Exec(QStringLiteral("INSERT INTO configuracoes (grupo, chave, valor) VALUES ('MYSQL', 'QTDESERV', '3'), ('MYSQL', 'IDSERV', '2')"));
    }
    // The file read again, as the next start of the station reads it.
    static TConfigIni &Relido()
    {
        // Without this the checks could be reading values that are only in memory. A TConfigIni
        // reference taken before this call must not be used after it.
        TConfigIni::DeleteInstance();
        return TConfigIni::GetInstance();
    }
    // Gives the texts in list order, so one comparison covers content, order and length.
    static QStringList Itens(const QComboBox *c)
    {
        QStringList itens;
        for (int i = 0; i < c->count(); ++i) itens << c->itemText(i);
        return itens;
    }
};

}  // namespace

TEST_F(frmConfiguracoesTest, ShowsTheStoredValuesWithAStoredPortOutsideTheListAddedAndSelected)
{
    Guardar();
    auto f = AbrirTela();
    // The ASSERT form ends the test here; going on with a null f would crash at the first control
    // used.
    ASSERT_TRUE(f);
    EXPECT_EQ(f->Tela->windowTitle(), QStringLiteral("Configurações"));
    EXPECT_EQ(f->edtDatabase->text(), QStringLiteral("LojaCentro"));
    EXPECT_EQ(f->edtHostName->text(), QStringLiteral("Servidor.Local"));
    EXPECT_EQ(f->edtUser->text(), QStringLiteral("Caixa"));
    EXPECT_EQ(f->edtPort->text(), QStringLiteral("3307"));
    EXPECT_EQ(f->edtQtdeServidores->Value(), 3);
    EXPECT_EQ(f->edtIdServidor->Value(), 2);
    EXPECT_EQ(f->cbPorta->currentText(), QStringLiteral("COM12"));
    EXPECT_EQ(Itens(f->cbPorta).last(), QStringLiteral("COM12"));
    // COM12 is not among the 14 ports the list has by itself, so it is appended as the fifteenth
    // entry.
    EXPECT_EQ(f->cbPorta->count(), 15);
    EXPECT_EQ(f->cbFabricante->currentText(), QStringLiteral("[2] Spooler Padrão"));
    EXPECT_TRUE(f->cbImpressora->isEnabled());
    EXPECT_EQ(f->cbImpressora->currentText(), QStringLiteral("Cozinha"));
    EXPECT_EQ(f->edtMensagem->text(), QStringLiteral("Obrigado, volte!"));
    EXPECT_FALSE(f->chkBaixaAutomatica->isChecked());
    EXPECT_TRUE(f->chkImpComprovante->isChecked());
    EXPECT_EQ(f->PageControl1->tabText(0), QStringLiteral("Conexão"));
    EXPECT_EQ(f->PageControl1->tabText(1), QStringLiteral("Mini Impressora"));
    EXPECT_EQ(f->BtnOk->toolTip(), QStringLiteral("Salvar e Sair"));
    EXPECT_EQ(f->BtnCancel->toolTip(), QStringLiteral("Cancelar e Sair"));
}

TEST_F(frmConfiguracoesTest, WithNothingStoredTheDefaultsShow)
{
    auto f = AbrirTela();
    ASSERT_TRUE(f);
    EXPECT_EQ(f->edtPort->text(), QStringLiteral("3306"));
    EXPECT_TRUE(f->edtPassword->text().isEmpty());
    // With no rows in configuracoes, both server numbers show as 1.
    EXPECT_EQ(f->edtQtdeServidores->Value(), 1);
    EXPECT_EQ(f->edtIdServidor->Value(), 1);
    EXPECT_EQ(f->cbFabricante->currentText(), QStringLiteral("[3] Nenhuma"));
    // Code 3 stands at index 0: the place in this list is not the code, so the tests choose a
    // model with SetIndexByCode.
    EXPECT_EQ(f->cbFabricante->itemText(0), QStringLiteral("[3] Nenhuma"));
    // The file's default port is no port of the list: it joins it.
    EXPECT_EQ(f->cbPorta->currentText(), QStringLiteral("COM0"));
    EXPECT_EQ(f->edtMensagem->text(), QStringLiteral("Volte Sempre!!!"));
    EXPECT_TRUE(f->chkBaixaAutomatica->isChecked());
    EXPECT_TRUE(f->chkImpComprovante->isChecked());
}

TEST_F(frmConfiguracoesTest, TheModelDecidesWhichListIsOpenAndWhatThePrinterListHolds)
{
    // Model 3 is also the default. Opening on 2 makes the first case below a real change of
    // selection.
    TConfigIni::GetInstance().MiniImpressora().SetFabricante(2);
    auto f = AbrirTela();
    ASSERT_TRUE(f);
    // The printers that the tests' spooler reports, in the order the list shows them.
    const QStringList instaladas{QStringLiteral("Balcão"), QStringLiteral("Cozinha")};
    struct Caso {
        const char *regra;
        int modelo;
        bool porta, impressora;
        QStringList impressoras;
    };
    // The cases run one after the other on the same open screen, so each one also checks that the
    // state of the previous one is undone. Going from model 10 to 1, for example, the printer list
    // must become empty and disabled while the port opens.
    for (const Caso &c : {Caso{"Nenhuma: nada a escolher, lista vazia", 3, false, false, {}},
                          Caso{"spooler: as impressoras instaladas", 2, false, true, instaladas},
                          Caso{"spooler da Elgin", 6, false, true, instaladas},
                          Caso{"spooler ACBr", 10, false, true, instaladas},
                          Caso{"ESC/POS Bematech: a porta", 1, true, false, {}},
                          Caso{"ESC/POS Epson", 4, true, false, {}},
                          Caso{"ESC/POS Print ID", 9, true, false, {}},
                          Caso{"biblioteca da Daruma: a porta", 0, true, false, {}}}) {
        SCOPED_TRACE(c.regra);
        f->cbFabricante->SetIndexByCode(c.modelo, -1);
        EXPECT_EQ(f->cbPorta->isEnabled(), c.porta);
        EXPECT_EQ(f->cbImpressora->isEnabled(), c.impressora);
        EXPECT_EQ(Itens(f->cbImpressora), c.impressoras);
    }
}

TEST_F(frmConfiguracoesTest, AStoredPrinterTheSpoolerDoesNotListNowIsShownAsSuchAndWrittenBack)
{
    Guardar();
    // Replaces the seeded Cozinha, which the spooler does have, with a name it does not list.
    TConfigIni::GetInstance().MiniImpressora().SetImpressora(QStringLiteral("Escritório"));
    auto f = AbrirTela();
    ASSERT_TRUE(f);
    // The missing printer is added after the installed ones, with a suffix meant for the eye only:
    // the file must get back Escritório without it.
    EXPECT_EQ(Itens(f->cbImpressora), (QStringList{QStringLiteral("Balcão"), QStringLiteral("Cozinha"),
                                                   QStringLiteral("Escritório (fora da lista)")}));
    EXPECT_EQ(f->cbImpressora->currentText(), QStringLiteral("Escritório (fora da lista)"));
    Clicar(f->BtnOk);
    EXPECT_FALSE(Aberta(QStringLiteral("TfrmConfiguracoes")));
    EXPECT_EQ(Relido().MiniImpressora().Impressora(), QStringLiteral("Escritório"));

    // Chosen from the list, a printer the spooler has takes its place.
    f = AbrirTela();
    ASSERT_TRUE(f);
    // Index 0 is Balcão, an installed printer, so its text is stored as it stands.
    f->cbImpressora->setCurrentIndex(0);
    Clicar(f->BtnOk);
    EXPECT_EQ(Relido().MiniImpressora().Impressora(), QStringLiteral("Balcão"));
}

TEST_F(frmConfiguracoesTest, APortThatIsNoServerPortIsSavedAs3306)
{
    // Four texts that are no TCP port: letters, zero, a number above 65535 and nothing. The last
    // one, 3310, shows that a valid port is kept. OK closes the screen, so each round opens it
    // again.
    for (const char *porta : {"abc", "0", "70000", "", "3310"}) {
        SCOPED_TRACE(porta);
        auto f = AbrirTela();
        ASSERT_TRUE(f);
        f->edtPort->setText(QString::fromLatin1(porta));
        Clicar(f->BtnOk);
        ASSERT_FALSE(Aberta(QStringLiteral("TfrmConfiguracoes")));
        // So 70000 comes back as 3306, and 3310 as 3310. None of these texts keeps the screen
        // open.
        EXPECT_EQ(Relido().ConectorServidor().Port(), QByteArray(porta) == "3310" ? 3310 : 3306);
    }
}

TEST_F(frmConfiguracoesTest, SalvarWritesEveryValueAndTheNextReaderFindsThemWithNoPlainPasswordInTheFile)
{
    Guardar();
    // Gives the session the seeded flags, false and true. Both are inverted further down, so the
    // session checks at the end hold only if OK refreshes the session too.
    SessaoPrograma().LerConfigLocal(TConfigIni::GetInstance());  // as the start-up leaves it
    auto f = AbrirTela();
    ASSERT_TRUE(f);
    f->edtDatabase->setText(QStringLiteral("LojaNova"));
    f->edtHostName->setText(QStringLiteral("db.Loja.local"));
    f->edtPassword->setFocus();
    Digitar(f->edtPassword, QStringLiteral("Nova_Senha7"));
    f->edtPort->setText(QStringLiteral("3320"));
    f->edtUser->setText(QStringLiteral("Gerente"));
    f->edtQtdeServidores->SetValue(2);
    f->edtIdServidor->SetValue(2);
    // The seeded model 2 prints through the spooler; moving to 5 is what leaves the stored printer
    // empty below.
    f->cbFabricante->SetIndexByCode(5, -1);
    f->cbPorta->setCurrentText(QStringLiteral("COM3"));
    f->edtMensagem->setText(QStringLiteral("Até logo"));
    f->chkBaixaAutomatica->setChecked(true);
    f->chkImpComprovante->setChecked(false);
    Clicar(f->BtnOk);
    EXPECT_TRUE(Mensagens().isEmpty());
    EXPECT_FALSE(Aberta(QStringLiteral("TfrmConfiguracoes")));

    TConfigIni &c = Relido();
    EXPECT_EQ(c.ConectorServidor().Database(), QStringLiteral("LojaNova"));
    EXPECT_EQ(c.ConectorServidor().HostName(), QStringLiteral("db.Loja.local"));
    EXPECT_EQ(c.ConectorServidor().Password(), QStringLiteral("Nova_Senha7"));
    EXPECT_EQ(c.ConectorServidor().Port(), 3320);
    EXPECT_EQ(c.ConectorServidor().User(), QStringLiteral("Gerente"));
    EXPECT_EQ(c.MiniImpressora().Fabricante(), 5);
    EXPECT_EQ(c.MiniImpressora().Porta(), QStringLiteral("COM3"));
    // The seeded Cozinha does not survive the change of model.
    EXPECT_EQ(c.MiniImpressora().Impressora(), QString());
    EXPECT_EQ(c.MiniImpressora().Mensagem(), QStringLiteral("Até logo"));
    EXPECT_TRUE(c.BaixaAutomatica());
    EXPECT_FALSE(c.ImpComprovante());
    // The sales made from now on follow them without a new start.
    EXPECT_TRUE(SessaoPrograma().Local.BaixaAutomatica);
    EXPECT_FALSE(SessaoPrograma().Local.ImpComprovante);
    // Looks at the raw bytes of the file: the database and user names must be unreadable there
    // too, not just the password.
    for (const char *claro : {"Nova_Senha7", "LojaNova", "Gerente"}) EXPECT_FALSE(Arquivo().contains(claro)) << claro;
    // Committed on the second connection: another session sees them.
    EXPECT_EQ(Guardado(QStringLiteral("MYSQL"), QStringLiteral("QTDESERV")), QStringLiteral("2"));
    EXPECT_EQ(Guardado(QStringLiteral("MYSQL"), QStringLiteral("IDSERV")), QStringLiteral("2"));
    // A unit left open here would be inherited by the next user of the second connection.
    EXPECT_FALSE(DM().FDConnectionAux().InTransaction());
}

// The server numbers as other programs write them: the group and key in their own letter case, a
// leading zero, the station's number without a row.
TEST_F(frmConfiguracoesTest, AnUntouchedSalvarChangesNoServerNumberRowAndAChangeKeepsTheRowsSpelling)
{
    // The row must be found although its letter case differs from MYSQL and QTDESERV, and 03 must
    // be read as 3.
    Db().Exec(QStringLiteral("INSERT INTO configuracoes (grupo, chave, valor) VALUES ('mysql', 'QtdeServ', '03')"));
    const QStringList antes = Tabela();
    auto f = AbrirTela();
    ASSERT_TRUE(f);
    EXPECT_EQ(f->edtQtdeServidores->Value(), 3);
    EXPECT_EQ(f->edtIdServidor->Value(), 1);
    Clicar(f->BtnOk);
    EXPECT_TRUE(Mensagens().isEmpty());
    // Numbers are compared by value: writing 3 over 03 would alter the row, and saving the
    // displayed 1 would add an IDSERV row that was not there.
    EXPECT_EQ(Tabela(), antes);

    f = AbrirTela();
    ASSERT_TRUE(f);
    f->edtQtdeServidores->SetValue(4);
    f->edtIdServidor->SetValue(2);
    Clicar(f->BtnOk);
    EXPECT_TRUE(Mensagens().isEmpty());
    // The existing row is updated under its own spelling, while the number that had no row is
    // inserted in capitals.
    EXPECT_EQ(Tabela(), (QStringList{QStringLiteral("MYSQL/IDSERV=2"), QStringLiteral("mysql/QtdeServ=4")}));
}

TEST_F(frmConfiguracoesTest, AServerNumberTheAccessKeyCannotCarryIsRefusedWithTheReasonAndNothingWritten)
{
    Guardar();
    auto f = AbrirTela();
    ASSERT_TRUE(f);
    f->edtDatabase->setText(QStringLiteral("Outra"));
    // 100 is the first number refused; 99, tried further down, is accepted.
    f->edtIdServidor->SetValue(100);
    // The answer has to be waiting before the click, since the message comes up while the click is
    // being handled.
    fDialogos.QueueAnswer(mrOk);
    Clicar(f->BtnOk);
    // Reading the messages also empties the list, so they are taken once and kept for both checks.
    const QStringList recusa = Mensagens();
    EXPECT_EQ(recusa, QStringList{RecusaNumeroServidor(100)});
    EXPECT_TRUE(recusa.value(0).contains(QStringLiteral("8 dígitos da chave de acesso")));
    EXPECT_TRUE(Aberta(QStringLiteral("TfrmConfiguracoes")));
    EXPECT_EQ(Guardado(QStringLiteral("MYSQL"), QStringLiteral("IDSERV")), QStringLiteral("2"));
    // The valid new database name was not saved either: the server number is checked before the
    // file is touched.
    EXPECT_EQ(Relido().ConectorServidor().Database(), QStringLiteral("LojaCentro"));

    // The same screen is corrected and saved after Relido has replaced the TConfigIni instance, so
    // the screen must not hold on to an instance from when it opened.
    f->edtIdServidor->SetValue(99);
    Clicar(f->BtnOk);
    EXPECT_FALSE(Aberta(QStringLiteral("TfrmConfiguracoes")));
    EXPECT_EQ(Guardado(QStringLiteral("MYSQL"), QStringLiteral("IDSERV")), QStringLiteral("99"));
}

TEST_F(frmConfiguracoesTest, AClosingLineTheFileCannotHoldIsRefusedNamingTheSettingAndTheStoredOneStays)
{
    Guardar();
    auto f = AbrirTela();
    ASSERT_TRUE(f);
    // The check mark does not exist in the character set of the file.
    f->edtMensagem->setText(QStringLiteral("Conferido ✓"));
    fDialogos.QueueAnswer(mrOk);
    Clicar(f->BtnOk);
    const QStringList recusa = Mensagens();
    ASSERT_EQ(recusa.size(), 1);
    EXPECT_TRUE(recusa[0].contains(QStringLiteral("O valor de MiniImpressora/mensagem não pode ser gravado em NERP.cfg: o caractere "
                                                  "\"✓\" não existe")))
        << recusa[0].toStdString();
    EXPECT_TRUE(Aberta(QStringLiteral("TfrmConfiguracoes")));
    EXPECT_EQ(Relido().MiniImpressora().Mensagem(), QStringLiteral("Obrigado, volte!"));
}

// Under the default key the scrambling takes only its alphabet: the value it cannot keep is named,
// and none of the connection is written.
TEST_F(frmConfiguracoesTest, AConnectionValueTheKeyCannotKeepIsRefusedByNameAndNothingWritten)
{
    Guardar();
    const QByteArray antes = Arquivo();
    auto f = AbrirTela();
    ASSERT_TRUE(f);
    // A valid value next to the refused one. If the connection were written value by value,
    // LojaNova would be in the file by the time User fails.
    f->edtDatabase->setText(QStringLiteral("LojaNova"));
    f->edtUser->setText(QStringLiteral("ger-ente"));
    fDialogos.QueueAnswer(mrOk);
    Clicar(f->BtnOk);
    EXPECT_EQ(Mensagens(), QStringList{QStringLiteral("Servidor/User Contem o caractere inválido (-)")});
    EXPECT_TRUE(Aberta(QStringLiteral("TfrmConfiguracoes")));
    // Compares the whole file byte for byte, so a partial write of any setting would show.
    EXPECT_EQ(Arquivo(), antes);
}

TEST_F(frmConfiguracoesTest, TheServerNumbersAreWrittenWithTheQueueTriggersOffAndTheSessionIsResetOnEveryPath)
{
    // What the synchronisation triggers would see, kept outside the unit of work; and a write the
    // server refuses while the switch is on.
    Db().Exec(QStringLiteral("CREATE TABLE visto_trigger (chave VARCHAR(50), exec_trigger INT NULL) ENGINE=Aria"));
    Db().Exec(QStringLiteral("CREATE TABLE falhar (x INT) ENGINE=InnoDB"));
    // Logs each inserted key with the @exec_trigger of the inserting session. While falhar holds a
    // row, the insert of IDSERV then fails. The log uses Aria, an engine without rollback, so its
    // rows outlive the failed unit and can still be read.
    Db().Exec(QStringLiteral("CREATE TRIGGER configuracoes_ai AFTER INSERT ON configuracoes FOR EACH ROW BEGIN"
                             "  INSERT INTO visto_trigger VALUES (NEW.chave, @exec_trigger);"
                             "  IF NEW.chave = 'IDSERV' AND EXISTS (SELECT 1 FROM falhar) THEN"
                             "    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'servidor recusou';"
                             "  END IF;"
                             "END"));
    Db().Exec(QStringLiteral("INSERT INTO falhar VALUES (1)"));
    TFDConnection &aux = DM().FDConnectionAux();

    // Guardar is left out on purpose: without rows both numbers are inserted, and only an insert
    // fires the trigger. They are set to 2 and 4 because an unchanged 1 would not be written.
    auto f = AbrirTela();
    ASSERT_TRUE(f);
    f->edtDatabase->setText(QStringLiteral("Escrito"));
    f->edtQtdeServidores->SetValue(2);
    f->edtIdServidor->SetValue(4);
    fDialogos.QueueAnswer(mrOk);
    Clicar(f->BtnOk);
    const QStringList erro = Mensagens();
    ASSERT_EQ(erro.size(), 1);
    EXPECT_TRUE(erro[0].contains(QStringLiteral("servidor recusou"))) << erro[0].toStdString();
    EXPECT_TRUE(Aberta(QStringLiteral("TfrmConfiguracoes")));
    // CONCAT with a NULL gives NULL and GROUP_CONCAT skips it, so without COALESCE a row logged
    // with the variable unset would vanish from the result. The expected 0 shows that the switch
    // was set for both inserts.
    EXPECT_EQ(Db().Value(QStringLiteral("SELECT GROUP_CONCAT(CONCAT(chave, '=', COALESCE(exec_trigger, 'NULL')) ORDER BY chave) FROM visto_trigger")),
              QStringLiteral("IDSERV=0,QTDESERV=0"));
    // The log has QTDESERV, so its insert did run; the failure of IDSERV took it back. The text
    // <nenhuma> is what Guardado gives when there is no row.
    EXPECT_EQ(Guardado(QStringLiteral("MYSQL"), QStringLiteral("QTDESERV")), QStringLiteral("<nenhuma>"));
    EXPECT_FALSE(aux.InTransaction());
    // A user variable belongs to one session, so it must be asked on the second connection. Asked
    // through Db() it would be NULL whatever the screen did.
    TFDQuery variavel(&aux);
    variavel.SQL.Add(QStringLiteral("SELECT @exec_trigger IS NULL AS nulo"));
    variavel.Open();
    EXPECT_EQ(variavel.FieldByName(QStringLiteral("nulo")).AsInteger(), 1);
    // Closed so that the same query can be opened again after the second OK.
    variavel.Close();
    // NERP.cfg keeps what was written before the failure.
    EXPECT_EQ(Relido().ConectorServidor().Database(), QStringLiteral("Escrito"));

    // Takes away the cause of the failure, and the next line clears the log so that it holds only
    // the rows of the second OK.
    Db().Exec(QStringLiteral("DELETE FROM falhar"));
    Db().Exec(QStringLiteral("DELETE FROM visto_trigger"));
    Clicar(f->BtnOk);
    EXPECT_TRUE(Mensagens().isEmpty());
    EXPECT_FALSE(Aberta(QStringLiteral("TfrmConfiguracoes")));
    // Both keys are logged again: the first unit was rolled back whole, so nothing was left to
    // update.
    EXPECT_EQ(Db().Value(QStringLiteral("SELECT GROUP_CONCAT(CONCAT(chave, '=', COALESCE(exec_trigger, 'NULL')) ORDER BY chave) FROM visto_trigger")),
              QStringLiteral("IDSERV=0,QTDESERV=0"));
    EXPECT_EQ(Guardado(QStringLiteral("MYSQL"), QStringLiteral("IDSERV")), QStringLiteral("4"));
    variavel.Open();
    EXPECT_EQ(variavel.FieldByName(QStringLiteral("nulo")).AsInteger(), 1);
}

// When the switch itself cannot be set (here: the second connection's session was lost inside a
// unit that nobody ended), the unit is rolled back before the error goes on, so the next OK works.
TEST_F(frmConfiguracoesTest, ASwitchThatCannotBeSetRollsTheUnitBack)
{
    Guardar();
    auto f = AbrirTela();
    ASSERT_TRUE(f);
    f->edtIdServidor->SetValue(3);
    TFDConnection &aux = DM().FDConnectionAux();
    // Opened by the test and deliberately not ended, so the connection counts itself inside a unit
    // when its session goes.
    aux.StartTransaction();
    // The id is asked on the second connection, but the KILL is sent from the main one, so the
    // victim is not told.
    Db().Exec(QStringLiteral("KILL %1").arg(aux.ExecSQLScalar(QStringLiteral("SELECT CONNECTION_ID()")).toInt64()));
    // The first statement after the KILL is where the client finds its session gone. InTransaction
    // still answers true afterwards, which is the state the screen has to cope with.
    EXPECT_THROW(aux.ExecSQL(QStringLiteral("DO 0")), Exception);
    ASSERT_TRUE(aux.InTransaction()) << "the lost unit waits for its owner";

    fDialogos.QueueAnswer(mrOk);
    Clicar(f->BtnOk);
    EXPECT_EQ(Mensagens().size(), 1);
    EXPECT_TRUE(Aberta(QStringLiteral("TfrmConfiguracoes")));
    EXPECT_FALSE(aux.InTransaction());

    // With the unit ended, the same open screen saves on a new session, and the 3 is still in its
    // editor.
    Clicar(f->BtnOk);
    EXPECT_EQ(Mensagens(), QStringList());
    EXPECT_EQ(Guardado(QStringLiteral("MYSQL"), QStringLiteral("IDSERV")), QStringLiteral("3"));
    EXPECT_EQ(aux.ExecSQLScalar(QStringLiteral("SELECT @exec_trigger IS NULL")).toInt(), 1);
}

TEST_F(frmConfiguracoesTest, ThePasswordIsNeverInItsEditorAndIsReplacedOnlyWhenChanged)
{
    Guardar();
    {
        auto f = AbrirTela();
        ASSERT_TRUE(f);
        EXPECT_EQ(f->edtPassword->echoMode(), QLineEdit::Password);
        EXPECT_FALSE(f->edtPassword->text().isEmpty()) << "a stand-in says that one is stored";
        EXPECT_FALSE(f->edtPassword->text().contains(QStringLiteral("s3nha")));
        Clicar(f->BtnOk);
        EXPECT_EQ(Relido().ConectorServidor().Password(), QStringLiteral("s3nhaAntiga"));
    }
    {
        // A key takes the stand-in away: the editor holds only what is typed.
        auto f = AbrirTela();
        f->edtPassword->setFocus();
        QTest::keyClick(f->edtPassword, Qt::Key_End);
        Digitar(f->edtPassword, QStringLiteral("x9"));
        EXPECT_EQ(f->edtPassword->text(), QStringLiteral("x9"));
        // A character the settings cipher cannot store is refused before anything is written,
        // and the message does not show the password.
        Digitar(f->edtPassword, QStringLiteral("#"));
        // Shows the order of the work: LojaCentro must still be in the file after the refusal.
        f->edtDatabase->setText(QStringLiteral("NaoGravado"));
        fDialogos.QueueAnswer(mrOk);
        Clicar(f->BtnOk);
        const QStringList m = Mensagens();
        ASSERT_EQ(m.size(), 1);
        EXPECT_FALSE(m[0].contains(QStringLiteral("x9")));
        // Unlike the refusal of the user name, which quotes the bad character, this one must not
        // show any part of what was typed.
        EXPECT_FALSE(m[0].contains(QLatin1Char('#')));
        EXPECT_TRUE(Aberta(QStringLiteral("TfrmConfiguracoes")));
        EXPECT_EQ(Relido().ConectorServidor().Database(), QStringLiteral("LojaCentro"));
        QTest::keyClick(f->edtPassword, Qt::Key_End);
        QTest::keyClick(f->edtPassword, Qt::Key_Backspace);
        Clicar(f->BtnOk);
        EXPECT_EQ(Relido().ConectorServidor().Password(), QStringLiteral("x9"));
    }
    {
        // Emptied, the editor stores no password.
        auto f = AbrirTela();
        f->edtPassword->setFocus();
        QTest::keyClick(f->edtPassword, Qt::Key_Backspace);
        EXPECT_TRUE(f->edtPassword->text().isEmpty());
        Clicar(f->BtnOk);
        // An emptied editor counts as a change, so the x9 stored just before is replaced by
        // nothing.
        EXPECT_EQ(Relido().ConectorServidor().Password(), QString());
    }
}

TEST_F(frmConfiguracoesTest, CancelarWritesNothing)
{
    Guardar();
    const QByteArray antes = Arquivo();
    auto f = AbrirTela();
    ASSERT_TRUE(f);
    // Touches a file value, the password, a database value and the printer model, so that each
    // kind of setting has something to lose on Cancel.
    f->edtDatabase->setText(QStringLiteral("Outra"));
    f->edtPassword->setFocus();
    Digitar(f->edtPassword, QStringLiteral("nova"));
    f->edtQtdeServidores->SetValue(9);
    f->cbFabricante->SetIndexByCode(1, -1);
    Clicar(f->BtnCancel);
    EXPECT_FALSE(Aberta(QStringLiteral("TfrmConfiguracoes")));
    EXPECT_EQ(Arquivo(), antes);
    EXPECT_EQ(Guardado(QStringLiteral("MYSQL"), QStringLiteral("QTDESERV")), QStringLiteral("3"));
}

TEST_F(frmConfiguracoesTest, AScreenThatCannotReadTheServerNumbersSaysWhyAndCloses)
{
    // With the table renamed, the query for the server numbers fails while the screen is opening.
    Db().Exec(QStringLiteral("RENAME TABLE configuracoes TO configuracoes_fora"));
    // Queued before the opening itself, as no click is needed to raise this message.
    fDialogos.QueueAnswer(mrOk);
    Abrir<TfrmConfiguracoes>();
    const QStringList m = Mensagens();
    ASSERT_EQ(m.size(), 1);
    // Only the prefix is fixed; what follows it is left open by this check.
    EXPECT_TRUE(m[0].startsWith(QStringLiteral("Erro GetConfig."))) << m[0].toStdString();
    EXPECT_FALSE(Aberta(QStringLiteral("TfrmConfiguracoes")));
}

TEST_F(frmConfiguracoesTest, EachPageKeepsItsTabOrderAndWhereItsControlsStand)
{
    auto f = AbrirTela();
    ASSERT_TRUE(f);
    // Qt leaves the page of a tab that is not current hidden and may not have laid it out, so each
    // page is made current before it is measured.
    f->PageControl1->setCurrentIndex(0);
    Assentar();
    QWidget *conexao = f->PageControl1->widget(0);
    EXPECT_EQ(OrdemDoTab(conexao), (std::vector<std::string>{"edtDatabase", "edtHostName", "edtPassword", "edtPort", "edtUser",
                                                            "edtQtdeServidores", "edtIdServidor"}));
    // Each entry reads as name, x,y and width x height, counted from the corner of the page and
    // not of the group box: edtQtdeServidores at y 219 lies inside gbMultiServer, which runs from
    // 190 to 283. The five connection editors follow each other 28 pixels apart.
    EXPECT_EQ(Geometria(conexao, {"gbServidor", "edtDatabase", "edtHostName", "edtPassword", "edtPort", "edtUser", "gbMultiServer",
                                  "edtQtdeServidores", "edtIdServidor"}),
              (QStringList{"gbServidor 9,9 1318x175", "edtDatabase 94,38 1221x22", "edtHostName 94,66 1221x22",
                           "edtPassword 94,94 1221x22", "edtPort 94,122 1221x22", "edtUser 94,150 1221x22",
                           "gbMultiServer 9,190 1318x93", "edtQtdeServidores 128,219 120x23", "edtIdServidor 128,248 120x23"}));
    f->PageControl1->setCurrentIndex(1);
    Assentar();
    QWidget *mini = f->PageControl1->widget(1);
    // Nothing is stored here, so the model is 3 and both cbImpressora and cbPorta are disabled.
    // They are expected all the same: the order is checked whether or not a control is enabled.
    EXPECT_EQ(OrdemDoTab(mini), (std::vector<std::string>{"cbFabricante", "cbImpressora", "cbPorta", "edtMensagem",
                                                         "chkBaixaAutomatica", "chkImpComprovante"}));
    // Fields and check boxes end at the same right edge, as 159 + 1168 and 9 + 1318 both give
    // 1327.
    EXPECT_EQ(Geometria(mini, {"cbFabricante", "cbImpressora", "cbPorta", "edtMensagem", "chkBaixaAutomatica", "chkImpComprovante"}),
              (QStringList{"cbFabricante 159,9 1168x22", "cbImpressora 159,37 1168x22", "cbPorta 159,65 1168x22",
                           "edtMensagem 159,93 1168x22", "chkBaixaAutomatica 9,121 1318x20",
                           "chkImpComprovante 9,147 1318x20"}));
}
