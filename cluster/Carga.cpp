/*
 * Drives a sales database with competing stations and then checks that the rows agree with what
 * those stations reported. Preparar fills the database and commits the orders that stations later
 * share or contest, so it has to run before any station. Estacao then draws random operations
 * until its time is up and prints one tab-separated line for each outcome. Those lines, read back
 * through TOperacao::DaLinha, go to Verificar together with one connection per node. Verificar
 * counts outcomes by kind and target and compares them with the rows, allowing a margin for
 * commits whose result is unknown.
 */
#include "cluster/Carga.h"

#include "data/PlanoVendasDto.h"
#include "finance/ControleCaixa.h"
#include "finance/TelasCaixa.h"
#include "foundation/MotivoFalha.h"
#include "foundation/Sessao.h"
#include "platform/db/Connection.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/Query.h"
#include "platform/os/Pause.h"
#include "sales/Venda.h"
#include "sales/tests/VendaTestes.h"
#include "test_support/TestDatabase.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTextStream>
#include <map>
#include <random>
#include <set>

namespace carga {

namespace {

constexpr unsigned ImpasseDeTravas = 1213;

// Only the register varies between sessions. Operator 7 has to agree with the acesso_operadores
// row that Preparar inserts and with the 7 passed to AbrirCaixa and FecharCaixa.
TSessao Sessao(int caixa)
{
    TSessao s;
    s.IdCaixa = caixa;
    s.IdOperador = 7;
    s.NomeOperador = QStringLiteral("Ana");
    s.Empresa.CNPJ = QStringLiteral("11.222.333/0001-81");
    s.Empresa.CodCidade = QStringLiteral("3550308");
    s.Empresa.CRT = 1;
    s.Empresa.Ambiente = 2;
    return s;
}

// The in-memory twin of plan 4, which Preparar inserts into plano_vendas. Change both together: 20
// of entry, no interest, limits of 10, types 01 and 15, and the interval 30\60.
TPlanoVendasDto PlanoEntradaBoleto()
{
    TPlanoVendasDto plano = Plano(4, "20", "0", "30\\60");
    plano.CodTipoPgEnt = QStringLiteral("01");
    plano.CodTipoPgPar = QStringLiteral("15");
    plano.BaixarEntrada = QStringLiteral("S");
    plano.DescontoMax = plano.AcrescimoMax = Money("10");
    return plano;
}

// The name is decoded as UTF-8, so accented literals work if the source is saved that way. Stock 1
// and price table 1 are fixed for every line.
std::unique_ptr<TItemVendaDto> Item(qint64 produto, const char *nome, const char *valUn, const char *qtde)
{
    auto item = Linha(valUn, qtde);
    item->IdProduto = produto;
    item->Nome = QString::fromUtf8(nome);
    item->Un = QStringLiteral("UN");
    item->IdEstoque = 1;
    item->IdTabelaPreco = 1;
    return item;
}

// Answers the sale's question for a reason in place of an operator, so that Disputar can cancel or
// reopen without anyone at the screen.
std::optional<QString> Motivo(const QString &, const QString &) { return QStringLiteral("carga de estações"); }

// A pre-sale of two lines, saved (not committed): its id, or the save's refusal.
TReturnInt64 NovoPedido(TFDConnection &conexao, const TSessao &sessao)
{
    // The transaction belongs to the caller: Unidade commits or rolls back for a station, Preparar
    // commits after each order. A refused line returns before Gravar is reached.
    TVenda venda(&conexao, sessao, TModoVenda::Pedidos);
    venda.NewVenda();
    venda.SetCliente(2);
    venda.SetVendedor(10);
    Arranjo(venda).Tipo = QStringLiteral("PRE");
    const TPlanoVendasDto plano = PlanoEntradaBoleto();
    venda.SetPlanoVenda(&plano);
    if (const TReturnInteger r = venda.AddItem(Item(1, "Martelo de unha 27mm", "39.90", "2")); r.HasError) return TReturnInt64::Falha(r.Mensage);
    if (const TReturnInteger r = venda.AddItem(Item(2, "Chave de fenda 1/4 x 6", "14.50", "1")); r.HasError) return TReturnInt64::Falha(r.Mensage);
    const TReturnBoolean r = venda.Gravar();
    if (r.HasError) return TReturnInt64::Falha(r.Mensage);
    // The id is read only after Gravar has succeeded.
    return TReturnInt64::Sucesso(venda.GetDados()->IdVenda);
}

qint64 AgoraMs() { return QDateTime::currentMSecsSinceEpoch(); }

// Keeps a message inside its field and its record on one line, because tabs separate the fields
// and a line break ends the record. Each character is replaced by itself, so a CR LF pair becomes
// two spaces.
QString Limpo(QString texto) { return texto.replace(QLatin1Char('\t'), QLatin1Char(' ')).replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' ')); }

}  // namespace

// The parameters are all in place before Open, and the caller owns the connection returned.
std::unique_ptr<TFDConnection> Conectar(const TestDbServer &servidor, unsigned Porta, const QString &Banco)
{
    auto conexao = std::make_unique<TFDConnection>();
    conexao->Params().Add(QStringLiteral("Database=") + Banco);
    conexao->Params().Add(QStringLiteral("Server=") + servidor.host);
    conexao->Params().Add(QStringLiteral("Port=") + QString::number(Porta));
    conexao->Params().Add(QStringLiteral("User_Name=") + servidor.user);
    conexao->Params().Add(QStringLiteral("Password=") + servidor.password);
    conexao->Open();
    return conexao;
}

// Expects a database that has the schema but no earlier load: carga_pedidos is created without IF
// NOT EXISTS, so a second run on the same database fails there.
void Preparar(TFDConnection &conexao, const QString &pastaDemo)
{
    QDir demo(pastaDemo);
    // Scripts run in name order, which is textual: 10_x.sql comes before 2_x.sql. A script that
    // depends on another needs a name that sorts after it.
    for (const QString &script : demo.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name)) {
        QFile f(demo.filePath(script));
        // Scripts already run stay in the database, since each file is committed on its own.
        if (!f.open(QIODevice::ReadOnly)) throw Exception(QStringLiteral("sem ") + f.fileName());
        for (const QString &sql : TestDatabase::SplitScript(QString::fromUtf8(f.readAll()))) conexao.ExecSQL(sql);
        conexao.Commit();
    }
    // The interval is escaped twice. Four backslashes in the C++ literal reach the server as two,
    // and the server stores one, giving the same 30\60 that PlanoEntradaBoleto holds.
    conexao.ExecSQL(QStringLiteral("INSERT INTO plano_vendas (idPlanoVenda, nome, ativo, entradaMin, descontoMax, acrescimoMax, "
                                   "juros, comissao, intervalo, codTipoPgEnt, codTipoPgPar, baixarEntrada) VALUES "
                                   "(4, 'Entrada + 30/60 boleto', 'S', 20, 10, 10, 0, 0, '30\\\\60', '01', '15', 'S')"));
    // IGNORE keeps a register the demo data already made. Both %1 in the text are filled by the
    // single arg, so register 3 is described as "Caixa 3".
    for (int c = 1; c <= Caixas; ++c)
        conexao.ExecSQL(QStringLiteral("INSERT IGNORE INTO caixas (idCaixa, descricao, tipo) VALUES (%1, 'Caixa %1', 'C')").arg(c));
    // The operators' table, which the user component makes at the station's start.
    conexao.ExecSQL(QStringLiteral("CREATE TABLE IF NOT EXISTS acesso_operadores (idOperador INT NOT NULL PRIMARY KEY, "
                                   "login VARCHAR(50) NULL, nome VARCHAR(100) NULL) ENGINE=InnoDB"));
    conexao.ExecSQL(QStringLiteral("INSERT IGNORE INTO acesso_operadores VALUES (7, 'ana', 'Ana')"));
    // The load's shifts are the only ones.
    conexao.ExecSQL(QStringLiteral("DELETE FROM entrada_operadores"));
    // Which orders the stations share (1) and contest (2).
    conexao.ExecSQL(QStringLiteral("CREATE TABLE carga_pedidos (idVenda BIGINT NOT NULL PRIMARY KEY, tipo INT NOT NULL) ENGINE=InnoDB"));
    conexao.Commit();
    const TSessao sessao = Sessao(1);
    // With 8 shared and 40 contested orders, i from 0 to 7 is tagged 1 and i from 8 to 47 is
    // tagged 2.
    for (int i = 0; i < PedidosCompartilhados + PedidosDisputados; ++i) {
        const TReturnInt64 id = NovoPedido(conexao, sessao);
        if (id.HasError) throw Exception(QStringLiteral("pedido da carga: ") + id.Mensage);
        conexao.ExecSQL(QStringLiteral("INSERT INTO carga_pedidos (idVenda, tipo) VALUES (%1, %2)")
                            .arg(id.Value)
                            .arg(i < PedidosCompartilhados ? 1 : 2));
        // One commit covers the order and its tag, so carga_pedidos never names an order that was
        // not saved.
        conexao.Commit();
    }
}

// Writes eight fields in the order DaLinha reads them. An empty mark is written as "-", and only
// the message is cleaned, being the one field with free text.
QString TOperacao::Linha() const
{
    return QStringList{QString::number(No), QString::number(Estacao), QString::number(Quando), Tipo, QString::number(Alvo), Fim,
                       Marca.isEmpty() ? QStringLiteral("-") : Marca, Limpo(Mensagem)}
        .join(QLatin1Char('\t'));
}

// The inverse of Linha. A line with fewer than eight fields is not dropped: it comes back with the
// kind "?" and the whole text as its message, which Verificar reports as a fault. An empty message
// still counts as the eighth field, because split keeps empty parts.
TOperacao TOperacao::DaLinha(const QString &linha)
{
    const QStringList c = linha.split(QLatin1Char('\t'));
    TOperacao o;
    if (c.size() < 8) {
        o.Tipo = QStringLiteral("?");
        o.Mensagem = linha;
        return o;
    }
    o.No = c[0].toInt();
    o.Estacao = c[1].toInt();
    o.Quando = c[2].toLongLong();
    o.Tipo = c[3];
    o.Alvo = c[4].toLongLong();
    o.Fim = c[5];
    o.Marca = c[6] == QLatin1String("-") ? QString() : c[6];
    // Everything from the eighth field on belongs to the message, so a tab inside it does not lose
    // text.
    o.Mensagem = c.mid(7).join(QLatin1Char('\t'));
    return o;
}

namespace {

// The station: one connection, one session, its own register among the shared ones.
class TEstacao {
public:
    // Stations are spread over the registers by remainder: with 4 registers, station 3 gets
    // register 4 and station 4 gets register 1. The same seed repeats the sequence of draws, but
    // not the timing between stations.
    TEstacao(TFDConnection &conexao, int no, int numero, unsigned semente)
        : fConexao(conexao), fNo(no), fNumero(numero), fSorte(semente), fSessao(Sessao(1 + numero % Caixas))
    {
    }

    // The deadline is looked at only between operations, so one already started runs to its end
    // and the loop can finish somewhat later than asked.
    void Rodar(int segundos)
    {
        const qint64 fim = AgoraMs() + qint64(segundos) * 1000;
        while (AgoraMs() < fim) {
            const int sorte = Sorte(100);
            try {
                // The draw from 0 to 99 sets the mix: 0 to 14 a new order (15%), 15 to 34 a save
                // of a shared order (20%), 35 to 84 a contested order (50%), 85 to 99 a shift
                // (15%).
                if (sorte < 15)
                    Novo();
                else if (sorte < 35)
                    Regravar();
                else if (sorte < 85)
                    Disputar();
                else
                    Turno();
            } catch (const Exception &e) {
                // A look before the unit failed: its node is down or joining. The station goes on,
                // connecting again at its next statement, as a station does after a lost server.
                TOperacao o;
                // This record has no target, and its kind is used by none of the row checks. It
                // still counts in the total and among the conflicts if its message carries 1213.
                o.Tipo = QStringLiteral("ler");
                o.Fim = QStringLiteral("falha");
                o.Mensagem = MotivoDaFalha(e);
                Desfazer();
                Escrever(o);
                // Without the pause, a node that refuses at once would make the loop print
                // failures as fast as it can turn.
                Pause::Sleep(100);
            }
        }
    }

private:
    // Answers 0 to n - 1, both included, so n must be at least 1. Sorte(5) == 0 is therefore true
    // one time in five.
    int Sorte(int n) { return int(std::uniform_int_distribution<int>(0, n - 1)(fSorte)); }

    // Stamps the record at the moment of writing, so after a unit that did not end "ok" the time
    // includes the pause in Unidade. The flush hands over each line whole, even if the process is
    // stopped later.
    void Escrever(TOperacao &o)
    {
        o.No = fNo;
        o.Estacao = fNumero;
        o.Quando = AgoraMs();
        QTextStream saida(stdout);
        saida << o.Linha() << "\n";
        saida.flush();
    }

    // Runs the operation's unit: the operation answers its message on a refusal (empty when
    // done); the commit follows. A failure rolls the unit back.
    void Unidade(TOperacao &o, const std::function<QString()> &operacao)
    {
        try {
            // The operation must leave the commit to this method; otherwise a refusal could no
            // longer be undone by the rollback below.
            fConexao.StartTransaction();
            const QString recusa = operacao();
            if (recusa.isEmpty()) {
                fConexao.Commit();
                // Set only once Commit has returned. If Commit throws, Falhou decides between
                // "falha" and "incerto".
                o.Fim = QStringLiteral("ok");
            } else {
                fConexao.Rollback();
                o.Fim = QStringLiteral("falha");
                o.Mensagem = recusa;
            }
        } catch (const Exception &e) {
            Falhou(o, e);
        }
        if (o.Fim != QLatin1String("ok")) Pause::Sleep(20);  // a node down or joining answers at once
        Escrever(o);
    }

    // Used on paths that are already handling a failure, so an error from the rollback itself must
    // not replace the one being reported.
    void Desfazer()
    {
        try {
            fConexao.Rollback();
        } catch (const Exception &) {
            // The connection is gone: the next unit connects again.
        }
    }

    void Novo()
    {
        TOperacao o;
        o.Tipo = QStringLiteral("novo");
        Unidade(o, [&] {
            const TReturnInt64 id = NovoPedido(fConexao, fSessao);
            // Stored before the commit, so that a record ending in "incerto" still names the order
            // that may exist.
            o.Alvo = id.Value;
            return id.HasError ? id.Mensage : QString();
        });
    }

    // Picks one order with the given tag at random. The list is sorted so that the same draw names
    // the same order on every station, and it has to fit in the server's group_concat_max_len if
    // the number of orders grows.
    qint64 Pedido(int tipo)
    {
        const auto ids = fConexao
                             .ExecSQLScalar(QStringLiteral("SELECT GROUP_CONCAT(idVenda ORDER BY idVenda) FROM carga_pedidos WHERE tipo = :tipo"),
                                            {Variant(tipo)})
                             .toString()
                             .split(QLatin1Char(','));
        // Ends the transaction the read may have opened, so the unit that follows does not work
        // from this older snapshot.
        fConexao.Rollback();
        // With no orders the text is empty, split gives one empty entry, and the answer is 0.
        return ids.value(Sorte(int(ids.size()))).toLongLong();
    }

    // Loads a shared order, appends a mark to its observation and saves it. Since every save
    // starts from the text it loaded, a save that overwrites another station's work makes that
    // station's mark vanish, which is what Verificar looks for.
    void Regravar()
    {
        TOperacao o;
        o.Tipo = QStringLiteral("regravar");
        o.Alvo = Pedido(1);
        // The fifth try of station 3 is marked e3.5. The counter also advances when a save is
        // refused, so a mark is not reused, provided station numbers differ across all nodes. The
        // mark must hold no space, because Verificar splits the observation on spaces.
        o.Marca = QStringLiteral("e%1.%2").arg(fNumero).arg(++fVezes);
        Unidade(o, [&] {
            TVenda venda(&fConexao, fSessao, TModoVenda::Pedidos);
            if (!venda.SelectVenda(o.Alvo, false)) return QStringLiteral("pedido não carregado");
            venda.InformarObservacao(venda.GetDados()->Obs + QLatin1Char(' ') + o.Marca);
            const TReturnBoolean r = venda.Gravar();
            return r.HasError ? r.Mensage : QString();
        });
    }

    // Chooses the operation from the status just read: a finalised order is cancelled or reopened,
    // a cancelled one is left alone, any other is finalised. For a cancelled order no line is
    // printed, so contested operations thin out as cancellations add up.
    void Disputar()
    {
        TOperacao o;
        o.Alvo = Pedido(2);
        const QString status = fConexao.ExecSQLScalar(QStringLiteral("SELECT `status` FROM vendas WHERE idVenda = :id"), {Variant(o.Alvo)}).toString();
        fConexao.Rollback();
        static const TTipoEmissaoDocumento tipos[] = {TTipoEmissaoDocumento::dNaoFiscal, TTipoEmissaoDocumento::NFCe,
                                                     TTipoEmissaoDocumento::NFe};
        // As a station sees it a moment before: the unit decides under the sale's lock.
        if (status == QLatin1String("F")) {
            // One in five of the attempts on a finalised order cancels it for good; the others
            // reopen it so that it can be contested again.
            const bool cancelar = Sorte(5) == 0;
            o.Tipo = cancelar ? QStringLiteral("cancelar") : QStringLiteral("reabrir");
            Unidade(o, [&] {
                TVenda venda(&fConexao, fSessao, TModoVenda::Pedidos);
                venda.Perguntas.DigitarMotivoCancelamento = Motivo;
                if (!venda.SelectVenda(o.Alvo, false)) return QStringLiteral("pedido não carregado");
                // The argument is true for a reopening and false for a definitive cancel, the
                // opposite of the local flag.
                const TReturnBoolean r = venda.CancelarVenda(!cancelar);
                return r.HasError ? r.Mensage : QString();
            });
        } else if (status != QLatin1String("C")) {
            o.Tipo = QStringLiteral("finalizar");
            const TTipoEmissaoDocumento tipo = tipos[Sorte(3)];
            // For this kind the mark holds the number of the document type drawn. Verificar reads
            // marks only for "regravar", so here it just informs.
            o.Marca = QString::number(int(tipo));
            Unidade(o, [&] {
                TVenda venda(&fConexao, fSessao, TModoVenda::Pedidos);
                if (!venda.SelectVenda(o.Alvo, false)) return QStringLiteral("pedido não carregado");
                const TReturnBoolean r = venda.PreFinalizar(tipo);
                return r.HasError ? r.Mensage : QString();
            });
        }
    }

    // Takes any of the registers, not the session's own, so stations collide on them. The count
    // read first only chooses between opening and closing; another station may change the shift in
    // between, and the call's answer decides the outcome.
    void Turno()
    {
        TOperacao o;
        o.Alvo = 1 + Sorte(Caixas);
        const QString aberto = fConexao
                                   .ExecSQLScalar(QStringLiteral("SELECT COUNT(*) FROM entrada_operadores WHERE idCaixa = :c AND dtHrSaida IS NULL"),
                                                  {Variant(o.Alvo)})
                                   .toString();
        fConexao.Rollback();
        TControleCaixa &caixa = TControleCaixa::GetInstance(&fConexao);
        // The register's notices are this station's: what the operator would have been shown.
        TTelasCaixa telas;
        telas.Aviso = [this](const TAviso &aviso) { fAviso = aviso.Texto; };
        caixa.SetTelas(std::move(telas));
        // Cleared before the call, or a notice from an earlier shift operation would be taken as
        // this one's message and make a good closing count as failed.
        fAviso.clear();
        try {
            if (aberto == QLatin1String("0")) {
                o.Tipo = QStringLiteral("abrir");
                const bool feito = caixa.AbrirCaixa(qint32(o.Alvo), 7, false);
                o.Fim = feito ? QStringLiteral("ok") : QStringLiteral("falha");
            } else {
                o.Tipo = QStringLiteral("fechar");
                // Closing counts as done only if the call answers true and gave no notice. Opening
                // looks at the answer alone.
                const bool feito = caixa.FecharCaixa(qint32(o.Alvo), 7, false, false) && fAviso.isEmpty();
                o.Fim = feito ? QStringLiteral("ok") : QStringLiteral("falha");
            }
            o.Mensagem = fAviso;
        } catch (const Exception &e) {
            Falhou(o, e);
        }
        Escrever(o);
    }

    // An operation the server refused or whose commit's answer was lost: undone here, and told as
    // failed or, where the commit may have gone through, as uncertain.
    void Falhou(TOperacao &o, const Exception &e)
    {
        // An exception of another type gives a null pointer here and is told as "falha"; only a
        // database error can be uncertain.
        const auto *banco = dynamic_cast<const EFDDBEngineException *>(&e);
        o.Fim = banco && banco->OutcomeUnknown() ? QStringLiteral("incerto") : QStringLiteral("falha");
        o.Mensagem = MotivoDaFalha(e);
        Desfazer();
    }

    // Borrowed from the caller, and must outlive the station.
    TFDConnection &fConexao;
    int fNo, fNumero;
    std::mt19937 fSorte;
    TSessao fSessao;
    // Text of the last notice the register gave, written by the callback set in Turno.
    QString fAviso;
    int fVezes = 0;
};

}  // namespace

void Estacao(TFDConnection &conexao, int No, int Numero, int Segundos, unsigned Semente)
{
    TEstacao(conexao, No, Numero, Semente).Rodar(Segundos);
    // Turno obtained the instance with this connection, so it is released here, before the caller
    // lets the connection go.
    TControleCaixa::DeleteInstance();
}

namespace {

// The sure and the uncertain outcomes of one kind on one target. Together they give a range: ok 3
// and incerto 1 mean that 3 or 4 took effect.
struct TContagem {
    int ok = 0, incerto = 0;
};

// Reads the whole result as text and then rolls back, so the next query starts from a fresh
// snapshot. Do not call it with uncommitted work on the connection, which would be lost.
QList<QStringList> Linhas(TFDConnection &c, const QString &sql)
{
    TFDQuery q(&c);
    q.SQL.SetText(sql);
    QList<QStringList> linhas;
    for (q.Open(); !q.Eof(); q.Next()) {
        QStringList l;
        for (int i = 0; i < q.FieldCount(); ++i) l << q.Fields()[i].AsString();
        linhas << l;
    }
    q.Close();
    c.Rollback();
    return linhas;
}

// Whether Valor lies within what the stations reported: done for sure, at most with those whose
// commit's answer was lost.
bool Cabe(qint64 valor, const TContagem &c) { return valor >= c.ok && valor <= c.ok + c.incerto; }

}  // namespace

TVerificacao Verificar(const QList<TFDConnection *> &nos, const QList<TOperacao> &operacoes)
{
    TVerificacao v;
    // The list must not be empty. Except for the checksums, every check reads through this first
    // connection, and position 0 stands for node 1 in the messages.
    TFDConnection &c = *nos.first();
    // Every node answers only once it has applied what the cluster committed before.
    for (TFDConnection *no : nos) {
        try {
            no->ExecSQL(QStringLiteral("SET SESSION wsrep_sync_wait = 1"));
        } catch (const EFDDBEngineException &) {
            // A single server has nothing to wait for.
        }
    }
    std::map<QString, std::map<int, std::pair<int, int>>> porNo;  // kind -> node -> ok, refused
    // Keyed by kind and target. Refused operations add nothing, and a key looked up later without
    // an entry starts at zero.
    std::map<std::pair<QString, qint64>, TContagem> feitas;
    std::map<qint64, std::map<QString, QString>> marcas;  // order -> mark -> how its save ended
    for (const TOperacao &o : operacoes) {
        ++v.Operacoes;
        if (o.Tipo == QLatin1String("?")) {
            v.Falhas << QStringLiteral("linha de estação ilegível: ") + o.Mensagem;
            continue;
        }
        auto &contagem = porNo[o.Tipo][o.No];
        (o.Fim == QLatin1String("ok") ? contagem.first : contagem.second)++;
        if (o.Fim == QLatin1String("ok")) ++feitas[{o.Tipo, o.Alvo}].ok;
        if (o.Fim == QLatin1String("incerto")) ++feitas[{o.Tipo, o.Alvo}].incerto;
        if (o.Fim == QLatin1String("falha") && o.Mensagem.contains(QStringLiteral("(1213)"))) ++v.Conflitos;
        // The marks are unique, so each entry keeps the ending of exactly one save.
        if (o.Tipo == QLatin1String("regravar")) marcas[o.Alvo][o.Marca] = o.Fim;
        // The cluster's refusals reach the operator with what happened and what to do.
        if (o.Mensagem.contains(QStringLiteral("(1213)")) && !o.Mensagem.contains(QStringLiteral("Outra estação gravava")))
            v.Falhas << QStringLiteral("conflito sem o que fazer: ") + o.Linha();
        if (o.Mensagem.contains(QStringLiteral("(1047)")) && !o.Mensagem.contains(QStringLiteral("ainda não está pronto")))
            v.Falhas << QStringLiteral("nó não preparado sem o que fazer: ") + o.Linha();
        if (o.Mensagem.contains(QStringLiteral("Duplicate entry")) || o.Mensagem.contains(QStringLiteral("Tabela em Processamento")))
            v.Falhas << QStringLiteral("chave repetida: ") + o.Linha();
    }
    // Shows that each node really carried load, otherwise the comparisons below would prove little
    // about it. Node numbers in the records must run from 1 to the number of connections.
    for (const char *tipo : {"novo", "finalizar", "abrir"})
        for (int no = 1; no <= nos.size(); ++no)
            if (porNo[QLatin1String(tipo)][no].first == 0)
                v.Falhas << QStringLiteral("o nó %1 não fez nenhuma operação \"%2\"").arg(no).arg(QLatin1String(tipo));

    // New orders: each reported one is there with its lines; none is there that was refused.
    std::set<qint64> novos;
    for (const auto &[chave, n] : feitas)
        if (chave.first == QLatin1String("novo")) {
            novos.insert(chave.second);
            if (n.ok) ++v.Novos;
        }
    // Brings every sale, not just the load's: id, status, number of lines and tag, the tag being 0
    // for a sale outside carga_pedidos. The contested check further down uses the same rows.
    const QList<QStringList> pedidos = Linhas(c, QStringLiteral("SELECT v.idVenda, v.`status`, (SELECT COUNT(*) FROM itens_vendas i WHERE i.idVenda = v.idVenda), "
                                                                "COALESCE(g.tipo, 0) FROM vendas v LEFT JOIN carga_pedidos g ON g.idVenda = v.idVenda"));
    std::set<qint64> gravados;
    for (const QStringList &p : pedidos) {
        const qint64 id = p[0].toLongLong();
        gravados.insert(id);
        if (p[2].toInt() == 0) v.Falhas << QStringLiteral("pedido %1 sem itens (unidade pela metade)").arg(id);
    }
    // Only sure commits are required to be present. An order whose commit is uncertain may be
    // there or not, and neither is a fault.
    for (const auto &[chave, n] : feitas)
        if (chave.first == QLatin1String("novo") && n.ok && !gravados.count(chave.second))
            v.Falhas << QStringLiteral("pedido novo %1 dado como gravado e ausente").arg(chave.second);

    // Shared orders: every save reported done left its mark; no mark of a refused save is there.
    for (const auto &[id, porMarca] : marcas) {
        const QString obs = c.ExecSQLScalar(QStringLiteral("SELECT obs FROM vendas WHERE idVenda = :id"), {Variant(id)}).toString();
        c.Rollback();
        // Compared as whole words, so that e1.1 is not found inside e1.12. Saves that ended
        // "incerto" pass either way.
        const QStringList presentes = obs.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        for (const auto &[marca, fim] : porMarca) {
            const bool esta = presentes.contains(marca);
            if (fim == QLatin1String("ok")) ++v.Regravados;
            if (fim == QLatin1String("ok") && !esta) v.Falhas << QStringLiteral("gravação perdida: pedido %1, marca %2").arg(id).arg(marca);
            if (fim == QLatin1String("falha") && esta)
                v.Falhas << QStringLiteral("gravação dada como recusada e feita: pedido %1, marca %2").arg(id).arg(marca);
        }
    }

    // Contested orders: their movements, receivables and status agree with each other and with
    // the operations reported done. From the status A a finalisation leads to F, from F a reopening
    // to A and a cancel to C, which ends the order's story.
    for (const QStringList &p : pedidos) {
        if (p[3] != QLatin1String("2")) continue;
        const qint64 id = p[0].toLongLong();
        const QString status = p[1];
        // Columns used below: 0 the movement, 1 its status, 2 all its receivables, 3 those not
        // cancelled.
        const QList<QStringList> movs = Linhas(c, QStringLiteral("SELECT m.idMovimentacao, m.stMov, (SELECT COUNT(*) FROM contas k WHERE k.tpOrigem = 'MOV' "
                                                                 "AND k.idOrigem = m.idMovimentacao), (SELECT COUNT(*) FROM contas k WHERE k.tpOrigem = 'MOV' "
                                                                 "AND k.idOrigem = m.idMovimentacao AND k.status <> 'C') FROM movimentacao m WHERE m.idVenda = %1")
                                                      .arg(id));
        int ativos = 0;
        for (const QStringList &m : movs) {
            const bool ativo = m[1] != QLatin1String("C");
            ativos += ativo;
            // An active movement needs at least one receivable, and a cancelled one may keep only
            // cancelled receivables. Anything else means that part of a unit was stored without
            // the rest.
            if (ativo && m[2].toInt() == 0) v.Falhas << QStringLiteral("movimentação %1 da venda %2 sem contas").arg(m[0]).arg(id);
            if (!ativo && m[3].toInt() != 0) v.Falhas << QStringLiteral("movimentação %1 cancelada com contas abertas").arg(m[0]);
        }
        const bool finalizada = status == QLatin1String("F");
        // Exactly one movement is active while the order is finalised, and none while it is open
        // or cancelled.
        if (ativos != (finalizada ? 1 : 0))
            v.Falhas << QStringLiteral("venda %1 com status %2 e %3 movimentações ativas (unidade pela metade)").arg(id).arg(status).arg(ativos);
        const TContagem fin = feitas[{QStringLiteral("finalizar"), id}], rea = feitas[{QStringLiteral("reabrir"), id}],
                        can = feitas[{QStringLiteral("cancelar"), id}];
        v.Finalizadas += fin.ok;
        v.Reabertas += rea.ok;
        v.Canceladas += can.ok;
        // Movements cancelled by a reopening stay as rows, so all rows count, not just the active
        // one. With 3 sure finalisations and 1 uncertain, 3 or 4 rows are accepted.
        if (!Cabe(qint64(movs.size()), fin))
            v.Falhas << QStringLiteral("venda %1: %2 movimentações para %3 finalizações dadas como feitas (+%4 incertas)")
                            .arg(id).arg(movs.size()).arg(fin.ok).arg(fin.incerto);
        const int cancelada = status == QLatin1String("C") ? 1 : 0;
        // An order can be cancelled once. Two cancels reported as done fail here, since the 1
        // found in the row is below 2.
        if (!Cabe(cancelada, can))
            v.Falhas << QStringLiteral("venda %1 com status %2 e %3 cancelamentos dados como feitos").arg(id).arg(status).arg(can.ok);
        // Finalisations = reopenings + (1 while finalised; 0 or 1 once cancelled, from open or
        // from finalised).
        const int resto = finalizada ? 1 : 0;
        // With 3 finalisations and 2 reopenings, all sure, status F balances (3 = 2 + 1). Status C
        // is accepted too, as cancelled from finalised, but status A is a fault because 3 exceeds
        // 2. Uncertain outcomes widen each side only in the direction that could explain the
        // difference.
        if (fin.ok > rea.ok + rea.incerto + resto + cancelada || fin.ok + fin.incerto < rea.ok + resto)
            v.Falhas << QStringLiteral("venda %1 (%2): %3 finalizações e %4 reaberturas dadas como feitas")
                            .arg(id).arg(status).arg(fin.ok).arg(rea.ok);
    }

    // Fiscal numbers: each on one movement row.
    for (const QStringList &r : Linhas(c, QStringLiteral("SELECT tpNota, serie, numNF, COUNT(*) FROM movimentacao WHERE numNF > 0 AND tpNota <> 'VB' "
                                                         "GROUP BY tpNota, serie, numNF HAVING COUNT(*) > 1")))
        v.Falhas << QStringLiteral("número fiscal %1 série %2 nº %3 em %4 movimentações").arg(r[0], r[1], r[2], r[3]);

    // Shifts: one at a time on each register, every shift the stations opened is there; those left
    // open are closed now, and none stays open.
    for (int caixa = 1; caixa <= Caixas; ++caixa) {
        // A shift still open has no closing time, which arrives here as an empty text and is
        // counted as open below.
        const QList<QStringList> turnos = Linhas(c, QStringLiteral("SELECT idEntradaOperador, COALESCE(CAST(dtHrSaida AS CHAR), '') "
                                                                   "FROM entrada_operadores WHERE idCaixa = %1")
                                                        .arg(caixa));
        int abertos = 0;
        for (const QStringList &t : turnos) abertos += t[1].isEmpty();
        // Comparing b only with a smaller id in a gives each pair once. An open shift is taken to
        // last until 9999-12-31. The comparisons are strict, so a shift starting at 10:05 does not
        // overlap one that ended at 10:05, while one starting at 10:04 does.
        for (const QStringList &par : Linhas(c, QStringLiteral("SELECT a.idEntradaOperador, b.idEntradaOperador FROM entrada_operadores a JOIN "
                                                               "entrada_operadores b ON b.idCaixa = a.idCaixa AND b.idEntradaOperador > a.idEntradaOperador "
                                                               "WHERE a.idCaixa = %1 AND a.dtHrEntrada < COALESCE(b.dtHrSaida, '9999-12-31') AND "
                                                               "b.dtHrEntrada < COALESCE(a.dtHrSaida, '9999-12-31')")
                                                    .arg(caixa)))
            v.Falhas << QStringLiteral("caixa %1: turnos %2 e %3 sobrepostos").arg(caixa).arg(par[0], par[1]);
        if (abertos > 1) v.Falhas << QStringLiteral("caixa %1 com %2 turnos abertos").arg(caixa).arg(abertos);
        const TContagem ab = feitas[{QStringLiteral("abrir"), caixa}];
        v.Turnos += ab.ok;
        const TContagem fe = feitas[{QStringLiteral("fechar"), caixa}];
        // Each closing needs an opening, and openings may lead by one at most. With 4 sure
        // closings, 5 openings pass and 6 do not. This relies on Preparar having emptied
        // entrada_operadores.
        if (ab.ok + ab.incerto < fe.ok || ab.ok > fe.ok + fe.incerto + 1)
            v.Falhas << QStringLiteral("caixa %1: %2 aberturas e %3 fechamentos dados como feitos").arg(caixa).arg(ab.ok).arg(fe.ok);
        // The least number of open shifts is sure openings minus all possible closings, never
        // below 0; every uncertain outcome adds one to the upper end. With 5 openings and 4
        // closings, all sure, exactly 1 must be open.
        if (!Cabe(qint64(abertos), {ab.ok - fe.ok - fe.incerto < 0 ? 0 : ab.ok - fe.ok - fe.incerto, ab.incerto + fe.incerto}))
            v.Falhas << QStringLiteral("caixa %1: %2 turnos abertos para %3 aberturas e %4 fechamentos").arg(caixa).arg(abertos).arg(ab.ok).arg(fe.ok);
    }
    {
        TControleCaixa &caixa = TControleCaixa::GetInstance(&c);
        // Runs over every register, open or not, and expects true from each. It comes after the
        // counts above, which need the shifts as the stations left them.
        for (int n = 1; n <= Caixas; ++n)
            if (!caixa.FecharCaixa(n, 7, false, false)) v.Falhas << QStringLiteral("caixa %1 não fechou").arg(n);
        TControleCaixa::DeleteInstance();
        const QString abertos = c.ExecSQLScalar(QStringLiteral("SELECT COUNT(*) FROM entrada_operadores WHERE dtHrSaida IS NULL")).toString();
        c.Rollback();
        if (abertos != QLatin1String("0")) v.Falhas << QStringLiteral("%1 turnos abertos depois de fechados os caixas").arg(abertos);
    }

    // Every node holds the same rows (but the key counters, each node's own, and the rows of the
    // units under way, the checking sessions' own among them).
    if (nos.size() > 1) {
        // The list is read once and used for every node, so position t means the same table in
        // each result. Views are left out by the BASE TABLE filter.
        const QString tabelas =
            c.ExecSQLScalar(QStringLiteral("SELECT GROUP_CONCAT(table_name ORDER BY table_name) FROM information_schema.tables WHERE "
                                           "table_schema = DATABASE() AND table_type = 'BASE TABLE' AND table_name NOT IN ('id_contador', 'nerp_unidades_vivas')"))
                .toString();
        c.Rollback();
        // Indexed by node, then table; each entry is the row CHECKSUM TABLE returns, the table's
        // name followed by its sum.
        QList<QList<QStringList>> somas;
        for (TFDConnection *no : nos) somas << Linhas(*no, QStringLiteral("CHECKSUM TABLE ") + tabelas);
        // Each node is compared with the first. Index n counts from 0, so the message adds 1 to
        // give the node's number.
        for (int n = 1; n < somas.size(); ++n)
            for (int t = 0; t < somas[0].size() && t < somas[n].size(); ++t)
                if (somas[0][t] != somas[n][t])
                    v.Falhas << QStringLiteral("o nó %1 difere do nó 1 em %2").arg(n + 1).arg(somas[0][t].value(0));
    }
    return v;
}

}  // namespace carga
