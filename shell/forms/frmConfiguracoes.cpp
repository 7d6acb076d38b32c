/*
 * Shows the server connection and the receipt printer on two tabs and saves them. LerConfiguracoes
 * fills the controls from the configuration file and, for the two server numbers, from the
 * auxiliary database connection. BtnOkClick runs its checks first, then writes the connection, the
 * changed numbers and the printer, in that order. fQtdeMostrada and fIdMostrado carry the numbers
 * from reading to saving, which is how a change is recognised. cbFabricanteChange rebuilds the
 * printer list, so a printer can only be selected after it has run.
 */
#include "shell/forms/frmConfiguracoes.h"

#include "foundation/CifraConfig.h"
#include "foundation/ConfigIni.h"
#include "foundation/ConfigMySQL.h"
#include "foundation/DM1.h"
#include "foundation/ItemCodigo.h"
#include "foundation/MsgBox.h"
#include "foundation/Sessao.h"
#include "foundation/RotinasBanco.h"
#include "foundation/SegredoConfig.h"
#include "foundation/forms/CheckBoxEx.h"
#include "foundation/forms/ComboBoxEx2.h"
#include "foundation/forms/EditEx.h"
#include "foundation/forms/SpinEditEx.h"
#include "movements/GeraChaveNFe.h"
#include "platform/db/Connection.h"
#include "platform/ui/FormRows.h"
#include "platform/values/Convert.h"
#include "platform/values/Exception.h"
#include "printers/MiniImpressora.h"
#include "shell/Sincronizacao.h"
#include "shell/forms/EditSenha.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QPushButton>
#include <QScopeGuard>
#include <QTabWidget>
#include <tuple>

namespace {

// A port that is no number from 1 to 65535 is the server's standard one.
int PortaServidor(const QString &texto)
{
    // Spaces around the number are accepted: " 3307 " gives 3307, while an empty text, "abc" and
    // "70000" all give 3306.
    const int porta = StrToIntDef(texto.trimmed(), 3306);
    return porta >= 1 && porta <= 65535 ? porta : 3306;
}

// With no model chosen the text holds no code and the result is 3, both for enabling the lists and
// for saving.
int CodigoModelo(const QString &item) { return StrToIntDef(ExtrairCodigo(item), 3); }

// A row of its own. Names, addresses and the closing message keep the case typed.
TEditEx *Editor(TFormRows &form, const char *nome, const QString &rotulo)
{
    auto *e = form.Linha().Campo<TEditEx>(nome, rotulo);
    e->SetUpperCase(false);
    return e;
}

}  // namespace

TfrmConfiguracoes::TfrmConfiguracoes(QWidget *parent) : TTelaConfiguracao("frmConfiguracoes", parent)
{
    auto *tsConexao = new QWidget;
    tsConexao->setObjectName(QStringLiteral("tsConexao"));
    TFormRows conexao(tsConexao);
    auto *gbServidor = conexao.Linha().Controle<QGroupBox>("gbServidor", QStringLiteral("Servidor"));
    TFormRows servidor(gbServidor);
    edtDatabase = Editor(servidor, "edtDatabase", QStringLiteral("Data Base"));
    edtHostName = Editor(servidor, "edtHostName", QStringLiteral("Host Name"));
    edtPassword = servidor.Linha().Campo<TEditSenha>("edtPassword", QStringLiteral("Password"));
    edtPort = Editor(servidor, "edtPort", QStringLiteral("Port"));
    edtUser = Editor(servidor, "edtUser", QStringLiteral("User"));
    auto *gbMultiServer = conexao.Linha().Controle<QGroupBox>("gbMultiServer", QStringLiteral("Multi Server"));
    TFormRows multi(gbMultiServer);
    edtQtdeServidores = multi.Linha().Campo<TSpinEditEx>("edtQtdeServidores", QStringLiteral("Qtde. Servidores"));
    edtIdServidor = multi.Linha().Campo<TSpinEditEx>("edtIdServidor", QStringLiteral("ID do Servidor"));
    // Narrow numbers at the start of their column.
    for (TSpinEditEx *numero : {edtQtdeServidores, edtIdServidor}) {
        numero->setFixedWidth(120);
        multi.Grade()->setAlignment(numero, Qt::AlignLeft);
    }
    PageControl1->addTab(tsConexao, QStringLiteral("Conexão"));

    auto *tsMiniImpressora = new QWidget;
    tsMiniImpressora->setObjectName(QStringLiteral("tsMiniImpressora"));
    TFormRows mini(tsMiniImpressora);
    cbFabricante = mini.Linha().Campo<TComboBoxEx2>("cbFabricante", QStringLiteral("Fabricante"));
    cbFabricante->SetItems(AMiniImpressora::GetModeloImpressoras());
    cbImpressora = mini.Linha().Campo<QComboBox>("cbImpressora", QStringLiteral("Impressora"));
    cbPorta = mini.Linha().Campo<QComboBox>("cbPorta", QStringLiteral("Porta"));
    cbPorta->addItems(AMiniImpressora::GetPortas(false));
    edtMensagem = Editor(mini, "edtMensagem", QStringLiteral("Mensagem promocional"));
    chkBaixaAutomatica = mini.Linha().Controle<TCheckBoxEx>("chkBaixaAutomatica");
    chkBaixaAutomatica->setText(QStringLiteral("Baixa automatica de valores"));
    chkImpComprovante = mini.Linha().Controle<TCheckBoxEx>("chkImpComprovante");
    chkImpComprovante->setText(QStringLiteral("Imprimir Comprovante sem Confirmação"));
    PageControl1->addTab(tsMiniImpressora, QStringLiteral("Mini Impressora"));

    // Connected after cbFabricante is filled, so building the screen does not run the handler.
    connect(cbFabricante, &QComboBox::currentIndexChanged, this, [this] { Protegido([this] { cbFabricanteChange(); }); });
}

void TfrmConfiguracoes::LerConfiguracoes()
{
    TConfigIni &config = TConfigIni::GetInstance();
    TConectorZeos &servidor = config.ConectorServidor();
    edtDatabase->setText(servidor.Database());
    edtHostName->setText(servidor.HostName());
    // The editor is told only whether a password exists; it does not receive the password itself.
    edtPassword->Iniciar(!servidor.Password().isEmpty());
    edtPort->setText(QString::number(servidor.Port()));
    edtUser->setText(servidor.User());

    TFDConnection &aux = DM1->FDConnectionAux();
    const TConfigMySQL servidores = TConfigMySQL::Ler(aux);
    edtQtdeServidores->SetValue(servidores.QtdeServ);
    // A stored ID that does not fit an int would change when narrowed, so the comparison fails and
    // 1 is shown instead.
    edtIdServidor->SetValue(servidores.IdServ == int(servidores.IdServ) ? int(servidores.IdServ) : 1);
    // Read back from the editors rather than from the record, so a value replaced or adjusted for
    // display does not count as a change made by the user.
    fQtdeMostrada = edtQtdeServidores->Value();
    fIdMostrado = edtIdServidor->Value();

    TMiniImpressora &mini = config.MiniImpressora();
    // A port of the file outside the list (a serial port above COM10, say) joins it.
    if (!mini.Porta().isEmpty() && cbPorta->findText(mini.Porta(), Qt::MatchFixedString | Qt::MatchCaseSensitive) < 0)
        cbPorta->addItem(mini.Porta());
    // Without a stored port the index is set to -1 explicitly, because a combo box selects its
    // first item when it is filled. The match is on the whole text, case included.
    cbPorta->setCurrentIndex(mini.Porta().isEmpty() ? -1 : cbPorta->findText(mini.Porta(), Qt::MatchFixedString | Qt::MatchCaseSensitive));
    {
        // Keeps the selection from running cbFabricanteChange. It is called once below instead,
        // which also covers a selection that leaves the index as it was and would send no signal.
        const QSignalBlocker calado(cbFabricante);
        const QStringList modelos = cbFabricante->Items();
        cbFabricante->SetItemIndex(GetIndexCodigo(&modelos, QString::number(mini.Fabricante()), -1, false));
    }
    edtMensagem->setText(mini.Mensagem());
    chkBaixaAutomatica->setChecked(config.BaixaAutomatica());
    // Must come before the stored printer is looked up, since it empties and refills cbImpressora
    // and would discard an earlier selection.
    cbFabricanteChange();
    const QString impressora = mini.Impressora();
    int listada = cbImpressora->findText(impressora, Qt::MatchFixedString | Qt::MatchCaseSensitive);
    // Switched off or renamed on the spooler for now, it is still the station's printer.
    if (listada < 0 && !impressora.isEmpty()) {
        // The visible text carries the mark, while the plain name travels as item data, so saving
        // returns the name without the mark.
        cbImpressora->addItem(ForaDaLista(impressora), impressora);
        listada = cbImpressora->count() - 1;
    }
    cbImpressora->setCurrentIndex(listada);
    chkImpComprovante->setChecked(config.ImpComprovante());
}

QString TfrmConfiguracoes::ImpressoraEscolhida() const
{
    if (cbImpressora->currentIndex() < 0) return QString();
    // Printers added by cbFabricanteChange have no item data, so their text is the name. Only the
    // marked item added when reading has data, and that takes precedence.
    const QVariant guardada = cbImpressora->currentData();
    return guardada.isValid() ? guardada.toString() : cbImpressora->currentText();
}

void TfrmConfiguracoes::cbFabricanteChange()
{
    const int modelo = CodigoModelo(cbFabricante->currentText());
    cbPorta->setEnabled(ATipoMiniImpressora::LiberarPorta(modelo));
    cbImpressora->setEnabled(ATipoMiniImpressora::TipoImpressora(modelo) == TTipoMiniImpressora::tmiSpooler);
    // This also drops a marked printer added when reading, so changing the model and going back
    // does not restore it.
    cbImpressora->clear();
    cbImpressora->addItems(AMiniImpressora::GetImpressoras(modelo));
    // Filling the empty list selects its first printer; this undoes that, so no printer is saved
    // that the user did not pick.
    cbImpressora->setCurrentIndex(-1);
}

void TfrmConfiguracoes::BtnOkClick()
{
    // Takes the focus from the editor in use, so that it can finish pending input before the
    // values are read.
    BtnOk->setFocus(Qt::OtherFocusReason);
    if (edtPassword->Trocada() && !SenhaAceita(*edtPassword, windowTitle())) return;
    // A value the settings key cannot keep is refused, naming it, before anything is written.
    const std::tuple<QLineEdit *, const char *, int> conexao[] = {
        {edtDatabase, "Database", acGeral}, {edtHostName, "HostName", acEndereco}, {edtUser, "User", acGeral}};
    for (const auto &[editor, chave, alfabeto] : conexao) {
        try {
            // A trial run whose result is discarded: only the exception for a text that cannot be
            // kept matters. The host name is tested against a different alphabet from the other
            // two.
            CifrarSegredo(editor->text(), ChaveConfig(), alfabeto, QStringLiteral("Servidor/") + QLatin1String(chave));
        } catch (const Exception &e) {
            MsgBox(e.Message(), windowTitle(), mbIconWarning, true);
            editor->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
    // An empty answer means the number is accepted. The ID is checked even when it was not
    // changed.
    if (const QString recusa = RecusaNumeroServidor(edtIdServidor->Value()); !recusa.isEmpty()) {
        MsgBox(recusa, windowTitle(), mbIconWarning, true);
        edtIdServidor->setFocus(Qt::OtherFocusReason);
        return;
    }
    TConfigIni &config = TConfigIni::GetInstance();
    // The session follows what the file holds when the save ends, also after a refused write.
    const auto seguir = qScopeGuard([&config] { SessaoPrograma().Local = config.Local(); });
    TConectorZeos &servidor = config.ConectorServidor();
    servidor.SetDatabase(edtDatabase->text());
    servidor.SetHostName(edtHostName->text());
    // Without a replacement the editor does not hold the stored password, so writing its text
    // would lose it.
    if (edtPassword->Trocada()) servidor.SetPassword(edtPassword->text());
    servidor.SetPort(PortaServidor(edtPort->text()));
    servidor.SetUser(edtUser->text());

    // Each number is judged by itself: with 1 and 1 shown, raising the quantity to 2 writes
    // QtdeServ and leaves the IdServ row untouched.
    const bool qtde = edtQtdeServidores->Value() != fQtdeMostrada, id = edtIdServidor->Value() != fIdMostrado;
    if (qtde || id) {
        TFDConnection &aux = DM1->FDConnectionAux();
        // Declared before both writes and confirmed after them. If either throws, Confirmar is not
        // reached and the printer settings below are not written. The block also ends its life
        // before those settings are saved.
        TSemSincronizacao semSincronizacao(aux);
        if (qtde) GravarConfig(&TConfigMySQL::QtdeServ, edtQtdeServidores->Value(), false, aux);
        if (id) GravarConfig(&TConfigMySQL::IdServ, edtIdServidor->Value(), false, aux);
        semSincronizacao.Confirmar();
    }

    TMiniImpressora &mini = config.MiniImpressora();
    // Port and printer are written even when the model has disabled their lists; one without a
    // selection is written as an empty text.
    mini.SetPorta(cbPorta->currentText());
    mini.SetFabricante(CodigoModelo(cbFabricante->currentText()));
    mini.SetImpressora(ImpressoraEscolhida());
    mini.SetMensagem(edtMensagem->text());
    config.SetBaixaAutomatica(chkBaixaAutomatica->isChecked());
    config.SetImpComprovante(chkImpComprovante->isChecked());
    // Reached only when every write above succeeded. The session copy is refreshed afterwards,
    // when seguir runs on return.
    Close();
}
