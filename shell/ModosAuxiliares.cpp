/*
 * Runs the program's command-line tasks without a window: connection settings, operators, release
 * and email passwords, the installation key and the support code. Tasks with input first read it
 * into a map by key and check what they can before connecting. Those that need the database pass
 * their work as a lambda to NaBase, which opens the data module, keeps dialogs on the console
 * meanwhile and turns an Exception into exit code 1. GravarConexao and GerarChaveDaInstalacao open
 * no database and catch for themselves.
 */
#include "shell/ModosAuxiliares.h"

#include "foundation/ChaveConfig.h"
#include "foundation/CifraConfig.h"
#include "foundation/CodigoSuporte.h"
#include "foundation/ConfigEmail.h"
#include "foundation/ConfigIni.h"
#include "foundation/Aviso.h"
#include "foundation/DM1.h"
#include "foundation/MotivoFalha.h"
#include "foundation/SegredoConfig.h"
#include "foundation/SqlQuote.h"
#include "foundation/Versao.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/dialogs/DialogService.h"
#include "platform/os/AppPaths.h"
#include "platform/values/Exception.h"
#include "sales/Senha.h"
#include "shell/MenuPrincipal.h"
#include "users/FireDACConn.h"
#include "users/MailUserAccess.h"
#include "users/MainWindowValues.h"
#include "users/UserAccess.h"

#include <QFile>
#include <QMap>
#include <QSaveFile>
#include <QTextStream>

#include <functional>
#include <optional>

namespace {

// Keys are trimmed and lower-cased, values are kept exactly as given, since spaces may belong to a
// password. A repeated key keeps its last value.
QMap<QString, QString> lerValores(QTextStream &entrada)
{
    QMap<QString, QString> v;
    for (QString linha; entrada.readLineInto(&linha);) {
        const qsizetype igual = linha.indexOf(QLatin1Char('='));
        // Only the first "=" splits the line, so "Senha=a=b" gives senha the value "a=b". A line
        // without "=", or starting with it, is skipped.
        if (igual > 0) v.insert(linha.left(igual).trimmed().toLower(), linha.mid(igual + 1));
    }
    return v;
}

// Messages of a helper mode go to the console; each is answered with its default button.
class TDialogosConsole : public DialogService {
public:
    explicit TDialogosConsole(QTextStream &saida) : fSaida(saida) {}
    int ShowMessage(const MessageRequest &r) override
    {
        fSaida << (r.caption.isEmpty() ? DialogKindCaption(r.kind) : r.caption) << ": "
               << QString(r.text).replace(QLatin1Char('\r'), QLatin1Char('\n')) << Qt::endl;
        // Without a default button the first one offered is the answer, and without any buttons
        // mrOk, so a caller gets a reply with nobody at the keyboard.
        if (r.defaultButton != mrNone) return r.defaultButton;
        return r.buttons.isEmpty() ? mrOk : r.buttons.first();
    }
    // Nothing is asked on the console: standard input carries the mode's values, so a request for
    // text gets no answer.
    std::optional<QString> Input(const InputRequest &) override { return std::nullopt; }

private:
    QTextStream &fSaida;
};

// The main window's menu items by name, for the user component without a window: the initial
// login's rights are written from the items (an item, then the item it stands under), as the
// window would.
class TItemSemJanela : public QObject {
    Q_OBJECT
public:
    // Q_OBJECT gives the class its own meta-object, so that findChild<TItemSemJanela *> matches
    // these items and no other kind of QObject.
    TItemSemJanela(const char *nome, QObject *pai) : QObject(pai) { setObjectName(QString::fromLatin1(nome)); }
};

// Builds the tree under janela, which owns all of it: Sair, for instance, ends up as janela >
// MainMenu > Acesso1 > Sair.
void montarMenuSemJanela(QObject &janela)
{
    auto *menu = new QObject(&janela);
    menu->setObjectName(QStringLiteral("MainMenu"));
    for (const TItemMenu &item : ItensMenuPrincipal()) {
        if (!item.Nome) continue;
        // findChild searches all levels below janela. It relies on the table giving a top-level
        // item before its own items; with nullptr here the new item would have no owner and stand
        // outside the tree.
        QObject *pai = item.Pai ? janela.findChild<TItemSemJanela *>(QString::fromLatin1(item.Pai)) : menu;
        new TItemSemJanela(item.Nome, pai);
    }
}

// Installs the service for the helper mode and puts the one before it back.
class TServicoDialogos {
public:
    // The current service is taken in the initializer list, before the body replaces it.
    explicit TServicoDialogos(DialogService &s) : fAnterior(&Dialogs()) { SetDialogService(&s); }
    ~TServicoDialogos() { SetDialogService(fAnterior); }
    TServicoDialogos(const TServicoDialogos &) = delete;
    TServicoDialogos &operator=(const TServicoDialogos &) = delete;

private:
    DialogService *fAnterior;
};

// Runs the mode's work on the station's connection (NERP.cfg, checked as at start-up), its
// messages on the console; an error is written there and ends the mode with 1.
int NaBase(QTextStream &saida, const std::function<int(TDM1 &)> &trabalho)
{
    TDialogosConsole dialogos(saida);
    // Declared after dialogos so that it is destroyed first: the former service is back before the
    // console one ceases to exist.
    TServicoDialogos servico(dialogos);
    try {
        TDM1 dm;
        dm.Inicio.Avisar = PerguntarOpcoes;  // on the console
        dm.ChkBanco();
        // Without a ready connection the work is not started.
        if (!dm.ConexaoPronta()) return 1;
        return trabalho(dm);
    } catch (const Exception &e) {
        saida << MotivoDaFalha(e) << Qt::endl;
        return 1;
    }
}

// The seller an operator sells as (setores_por_operador): without that link the sales list takes no
// seller with the operator's password. `liberar` holds what his own password releases there
// ("cliente", "desconto", separated by commas). Checked whole before anything is written.
struct TVinculoVendedor {
    int IdPessoa = 0;
    bool LiberaCliente = false;
    bool LiberaDesconto = false;

    // Empty `vendedor`: no link. Throws with the reason for a value the link cannot take.
    static std::optional<TVinculoVendedor> Ler(const QString &vendedor, const QString &liberar)
    {
        // A value of spaces alone counts as empty. Releases without a seller are refused rather
        // than ignored, because they are stored only in the link's row.
        if (vendedor.trimmed().isEmpty()) {
            if (!liberar.trimmed().isEmpty()) throw Exception(QStringLiteral("liberar= vale só com vendedor=."));
            return std::nullopt;
        }
        TVinculoVendedor v;
        bool ok = false;
        v.IdPessoa = vendedor.trimmed().toInt(&ok);
        // toInt fails for text such as "12a" and for numbers too large for an int; zero and
        // negatives are refused here as well.
        if (!ok || v.IdPessoa <= 0) throw Exception(QStringLiteral("Código de vendedor inválido: ") + vendedor);
        // "Cliente,,DESCONTO" sets both flags: case and empty parts do not matter. A part of
        // spaces alone is not empty to split, so it reaches the last branch and throws.
        for (const QString &item : liberar.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
            const QString nome = item.trimmed().toLower();
            if (nome == QLatin1String("cliente")) v.LiberaCliente = true;
            else if (nome == QLatin1String("desconto")) v.LiberaDesconto = true;
            else throw Exception(QStringLiteral("Informe em liberar= cliente, desconto ou os dois: ") + item.trimmed());
        }
        return v;
    }

    // The person must be an active seller: the sales list identifies no other.
    void Conferir(TFDConnection &conexao) const
    {
        TFDQuery q(&conexao);
        q.SQL.Add(QStringLiteral("SELECT COUNT(*) AS qtde FROM pessoas WHERE idPessoa = :idPessoa AND tpVendedor = 'S' AND status = 'A'"));
        q.ParamByName(QStringLiteral("idPessoa")).AsInteger = IdPessoa;
        q.Open();
        // COUNT(*) gives one row even when nothing matches, so an unknown person, an inactive one
        // and one who is no seller all arrive here as 0.
        if (q.FieldByName(QStringLiteral("qtde")).AsInteger == 0) throw Exception(QStringLiteral("A pessoa %1 não é um vendedor ativo.").arg(IdPessoa));
    }

    // Made, or its release flags set as given.
    void Gravar(TFDConnection &conexao, int idOperador) const
    {
        // On a duplicate key only the two flags change, and they are replaced, not added to:
        // linking again without liberar= turns both off.
        TFDQuery q(&conexao);
        q.SQL.Add(QStringLiteral("INSERT INTO setores_por_operador (idOperador, idPessoa, liberaCliente, liberaDesconto)"));
        q.SQL.Add(QStringLiteral("  VALUES (:idOperador, :idPessoa, :liberaCliente, :liberaDesconto)"));
        q.SQL.Add(QStringLiteral("  ON DUPLICATE KEY UPDATE liberaCliente = VALUES(liberaCliente), liberaDesconto = VALUES(liberaDesconto)"));
        q.ParamByName(QStringLiteral("idOperador")).AsInteger = idOperador;
        q.ParamByName(QStringLiteral("idPessoa")).AsInteger = IdPessoa;
        q.ParamByName(QStringLiteral("liberaCliente")).AsInteger = LiberaCliente ? 1 : 0;
        q.ParamByName(QStringLiteral("liberaDesconto")).AsInteger = LiberaDesconto ? 1 : 0;
        // Commit is reached only when ExecSQL has not thrown.
        TFDTransactionGuard unidade(conexao);
        q.ExecSQL();
        unidade.Commit();
    }
};

}  // namespace

int GravarConexao(QTextStream &entrada)
{
    const QMap<QString, QString> v = lerValores(entrada);
    try {
        // The settings key is set first, to be in place when SetConexao stores the values. It
        // stands inside the try so that a failure is reported like the others.
        SetChaveConfig(ChaveConfigInstalacao(GetCodigoSistema(ExecutablePath())));
        bool portaOk = false;
        // 3306 stands in only for a missing key; an empty "port=" fails the conversion and is
        // refused.
        const int porta = v.value(QStringLiteral("port"), QStringLiteral("3306")).trimmed().toInt(&portaOk);
        if (!portaOk || porta < 1 || porta > 65535)
            throw Exception(QStringLiteral("Porta inválida: ") + v.value(QStringLiteral("port")));
        // One write of the file: every value checked first, and all of them stored or none.
        TConfigIni::GetInstance().ConectorServidor().SetConexao(v.value(QStringLiteral("host")), porta,
                                                                v.value(QStringLiteral("database")),
                                                                v.value(QStringLiteral("user")), v.value(QStringLiteral("password")));
    } catch (const Exception &e) {
        // This mode is given no output stream, so its errors go to standard error.
        QTextStream(stderr) << MotivoDaFalha(e) << Qt::endl;
        return 1;
    }
    return 0;
}

int CriarOperador(QTextStream &entrada, QTextStream &saida)
{
    const QMap<QString, QString> v = lerValores(entrada);
    // The login is trimmed but the password is not, so its outer spaces count. The name falls back
    // to the login only when the key is missing.
    const QString login = v.value(QStringLiteral("login")).trimmed();
    const QString senha = v.value(QStringLiteral("senha"));
    const QString nome = v.value(QStringLiteral("nome"), login).trimmed();
    if (login.isEmpty() || senha.isEmpty()) {
        saida << "Informe login= e senha= na entrada." << Qt::endl;
        return 1;
    }
    // Read before connecting, so that a malformed seller or release ends the mode without touching
    // the database.
    std::optional<TVinculoVendedor> vinculo;
    try {
        vinculo = TVinculoVendedor::Ler(v.value(QStringLiteral("vendedor")), v.value(QStringLiteral("liberar")));
    } catch (const Exception &e) {
        saida << e.Message() << Qt::endl;
        return 1;
    }
    return NaBase(saida, [&](TDM1 &dm) {
        // Checked ahead of EnsureTables and AddUser, so that a person who cannot be linked stops
        // the mode before either of them runs.
        if (vinculo) vinculo->Conferir(dm.FDConnection);
        // Declared before ua, which is given its address, so that it outlives it. The menu must be
        // filled before EnsureTables, which may write the initial login's rights from these items.
        QObject janela;
        janela.setObjectName(QStringLiteral("frmPrincipal"));
        montarMenuSemJanela(janela);
        TUserAccess ua;
        TUAFireDACConn conector;
        conector.SetConnection(&dm.FDConnection, QStringLiteral("DM1"));
        ConfigureMainWindowUserAccess(ua, &janela, &conector, TUAInstallationValues::Ler(dm.FDConnection));
        ua.OnCustomInitialMsg = [&saida](const QStringList &linhas) {
            saida << linhas.join(QLatin1Char('\n')) << Qt::endl;
            return true;
        };
        ua.EnsureTables();

        const TUATableUsers &u = ua.TableUsers();
        TFDQuery existe(&dm.FDConnection);
        // Table and column names cannot be bound as parameters, so the text is composed. The
        // four-argument arg replaces all markers in one pass: a login holding "%1" stays as it is,
        // where chained calls would substitute inside it.
        existe.SQL.Add(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = %4")
                           .arg(u.FieldUserID, u.TableName, u.FieldLogin, QuotedSQL(login)));
        existe.Open();
        // An existing login is a success, not an error: the mode can be run again just to make or
        // change the seller's link.
        if (!existe.IsEmpty()) {
            saida << "O operador " << login << " já existe." << Qt::endl;
            if (vinculo) {
                vinculo->Gravar(dm.FDConnection, existe.FieldByName(u.FieldUserID).AsInteger);
                saida << "Operador " << login << " vinculado ao vendedor " << vinculo->IdPessoa << "." << Qt::endl;
            }
            return 0;
        }
        existe.Close();
        // The password never expires: the demo's operator keeps the one it was given.
        const int id = ua.AddUser(login, senha, nome, QString(), 0, -1, 30, false);
        // AddUser reports failure with id 0 rather than by throwing; the reason is then read from
        // the connector.
        if (id == 0) {
            saida << "Não foi possível gravar o operador: " << conector.LastError() << Qt::endl;
            return 1;
        }
        // Top-level items get a right too, separators do not: of the table's 15 rows, 13 have a
        // name.
        for (const TItemMenu &item : ItensMenuPrincipal())
            if (item.Nome) ua.AddRight(id, QString::fromLatin1(item.Nome));
        // An extra right is identified by the control's name together with its form's, under the
        // application's id.
        const TUAExtraRights &extras = ua.ExtraRights();
        for (int i = 0; i < extras.Count(); ++i)
            ua.AddRightEX(id, ua.ApplicationID, extras.Items(i).CompName, extras.Items(i).FormName);
        saida << "Operador " << login << " criado." << Qt::endl;
        // The link needs the new id, so it comes last. Should it fail, a later run that finds the
        // login takes the branch above and can still store it.
        if (vinculo) {
            vinculo->Gravar(dm.FDConnection, id);
            saida << "Operador " << login << " vinculado ao vendedor " << vinculo->IdPessoa << "." << Qt::endl;
        }
        return 0;
    });
}

int GravarSenhaDeLiberacao(QTextStream &entrada, QTextStream &saida)
{
    const QMap<QString, QString> v = lerValores(entrada);
    // A missing tipo means "desconto", but an empty "tipo=" is refused, before any connection is
    // made.
    const QString tipo = v.value(QStringLiteral("tipo"), QStringLiteral("desconto")).trimmed().toLower();
    if (tipo != QLatin1String("desconto") && tipo != QLatin1String("cliente")) {
        saida << "Informe tipo=desconto ou tipo=cliente na entrada." << Qt::endl;
        return 1;
    }
    return NaBase(saida, [&](TDM1 &dm) {
        // A missing senha line reaches this call as an empty password, just like "senha=", and so
        // removes the stored one.
        GravarSenhaLiberacao(dm.FDConnection, tipo == QLatin1String("cliente") ? TTipoSenha::Cliente : TTipoSenha::Desconto,
                             v.value(QStringLiteral("senha")), true);
        saida << "Senha de liberação (" << tipo << ") gravada." << Qt::endl;
        return 0;
    });
}

int GravarSenhaEmail(QTextStream &entrada, QTextStream &saida)
{
    const QMap<QString, QString> v = lerValores(entrada);
    return NaBase(saida, [&](TDM1 &dm) {
        // The member pointer selects the setting to store; the password is enciphered first, so
        // GravarConfig receives only the enciphered text.
        GravarConfig(&TConfigEmail::SenhaEmail, CifrarSenhaEmail(v.value(QStringLiteral("senha"))), true, dm.FDConnection);
        saida << "Senha do email gravada." << Qt::endl;
        return 0;
    });
}

int GerarChaveDaInstalacao(QTextStream &saida)
{
    try {
        // The key belongs to the system code taken from the executable's path, the same code
        // GravarConexao uses to find it.
        const QString caminho = GerarChavePropria(GetCodigoSistema(ExecutablePath()));
        saida << "Chave própria da instalação gravada em " << caminho
              << ". Leve o arquivo, só para o seu dono, a toda estação e programa que usa o mesmo banco e NERP.cfg." << Qt::endl;
        return 0;
    } catch (const Exception &e) {
        saida << MotivoDaFalha(e) << Qt::endl;
        return 1;
    }
}

int MostrarCodigoSuporte(QTextStream &saida)
{
    return NaBase(saida, [&](TDM1 &dm) {
        // Printed without a label, so the output can be used as it is. Failures go to the same
        // stream, so the exit code tells a code from an error text.
        saida << GerarCodigoSuporte(TDateTime(), dm.FDConnection) << Qt::endl;
        return 0;
    });
}

#include "ModosAuxiliares.moc"
