/*
 * Builds the surroundings in which sale tests save, pay, finalise and reload orders: the demo
 * database, a temporary home folder, a fixed clock, a filled session and scripted dialogs. A test
 * usually stores the sample pre-sale, loads it into a new sale object and runs the operation under
 * test. It then compares the database by row texts, counts or table checksums, and the object in
 * memory by a text of its state. The key bases taken at the end of SetUp separate the rows a test
 * writes from those of the demo.
 */
#pragma once

#include "data/ItemVendaDto.h"
#include "data/PlanoVendasDto.h"
#include "data/VendaDto.h"
#include "foundation/CifraConfig.h"
#include "foundation/ConfigIni.h"
#include "foundation/Sessao.h"
#include "movements/MovimentacaoBlo.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/dialogs/DialogService.h"
#include "platform/os/Clock.h"
#include "sales/ServicoBlo.h"
#include "sales/Venda.h"
#include "sales/VendaBlo.h"
#include "sales/tests/VendaTestes.h"
#include "test_support/Sucesso.h"
#include "test_support/TestDatabase.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdlib>
#include <map>

// The demo database, the clock at 10/05/2024 18:00, register 1 and operator 7 "Ana". Plan 4
// settles a cash entry of 20 % at once and leaves two boleto instalments at 30 and 60 days.
class FinalizacaoTest : public DbTest {
protected:
    TSessao fSessao;
    // The order matters: the home folder is set before the configuration is used, the demo is
    // loaded before plan 4 is added, and the key bases are read last so that they cover both.
    void SetUp() override
    {
        DbTest::SetUp();
        if (HasFatalFailure()) return;
        // The configuration is directed to a temporary folder, away from that of the machine
        // running the tests. The instance is dropped below so that none built for an earlier home
        // stays in use.
        setenv("NERP_HOME", QFile::encodeName(fHome.path()).constData(), 1);
        SetChaveConfig(GerarChaveConfig(QStringLiteral("NERP")));
        TConfigIni::DeleteInstance();
        QDir demo(TestDatabase::SchemaFolder() + QStringLiteral("/../demo"));
        // The scripts run in name order, so one that needs the rows of another must sort after it.
        for (const QString &script : demo.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name))
            Db().RunScript(demo.filePath(script));
        // The backslash is escaped twice, once for C++ and once for the SQL literal: the server
        // receives 30\\60 and stores 30\60, the same intervals that PlanoEntradaBoleto gives.
        Db().Exec(QStringLiteral("INSERT INTO plano_vendas (idPlanoVenda, nome, ativo, entradaMin, descontoMax, acrescimoMax, "
                                 "juros, comissao, intervalo, codTipoPgEnt, codTipoPgPar, baixarEntrada) VALUES "
                                 "(4, 'Entrada + 30/60 boleto', 'S', 20, 10, 10, 0, 0, '30\\\\60', '01', '15', 'S')"));
        Clock::SetFixed(QDateTime(QDate(2024, 5, 10), QTime(18, 0)));
        fSessao.IdCaixa = 1;
        fSessao.IdOperador = 7;
        fSessao.NomeOperador = QStringLiteral("Ana");
        fSessao.Empresa.CNPJ = QStringLiteral("11.222.333/0001-81");
        fSessao.Empresa.CodCidade = QStringLiteral("3550308");
        fSessao.Empresa.CRT = 1;
        fSessao.Empresa.Ambiente = 2;
        SetDialogService(&fDialogos);
        // For an empty table the base is 0, so Novas still covers all of its rows.
        for (const auto &[tabela, chave] : Chaves)
            fBase[QLatin1String(chave)] = Db().Value(QStringLiteral("SELECT COALESCE(MAX(%1), 0) FROM %2")
                                                        .arg(QLatin1String(chave), QLatin1String(tabela)))
                                              .toLongLong();
    }
    // Runs even when SetUp stopped early. The dialog service, the environment variable and the
    // clock outlive the test object, so each is put back; the dialog pointer in particular would
    // otherwise refer to a destroyed member.
    void TearDown() override
    {
        SetDialogService(nullptr);
        TConfigIni::DeleteInstance();
        unsetenv("NERP_HOME");
        Clock::Reset();
        DbTest::TearDown();
    }

    // The rows the test wrote, past those of the demo: "chave > the demo's last key".
    QString Novas(const char *chave) const
    {
        // The key must be one listed in Chaves: at() throws for any other name.
        return QStringLiteral("%1 > %2").arg(QLatin1String(chave)).arg(fBase.at(QLatin1String(chave)));
    }

    // The same plan as the row inserted in SetUp, as the object a sale receives. Change both
    // together, or the sale is settled on terms other than the stored ones.
    static TPlanoVendasDto PlanoEntradaBoleto()
    {
        TPlanoVendasDto plano = Plano(4, "20", "0", "30\\60");
        plano.CodTipoPgEnt = QStringLiteral("01");
        plano.CodTipoPgPar = QStringLiteral("15");
        plano.BaixarEntrada = QStringLiteral("S");
        plano.DescontoMax = plano.AcrescimoMax = Money("10");
        return plano;
    }

    // An empty tipo makes a line of goods and "S" a service. Names are read as UTF-8 because some
    // carry accents.
    static std::unique_ptr<TItemVendaDto> Item(qint64 produto, const char *nome, const char *valUn, const char *qtde,
                                               const char *tipo = "", qint32 estoque = 1)
    {
        auto item = Linha(valUn, qtde);
        item->IdProduto = produto;
        item->Nome = QString::fromUtf8(nome);
        item->Un = QStringLiteral("UN");
        item->Tipo = QLatin1String(tipo);
        item->IdEstoque = estoque;
        item->IdTabelaPreco = 1;
        return item;
    }

    // The pre-sale of customer 2 and seller 10 on plan 4, saved and committed: two hammers, a
    // white socket (a variant), the socket installation (a service) and a cancelled screwdriver.
    qint64 GravarPreVenda(bool comServico = true, bool comMercadorias = true)
    {
        // The sale object ends with this method; tests get the id and load the order again, so
        // they start from what was stored.
        TVenda venda(&Conexao(), fSessao, TModoVenda::Pedidos);
        MontarPreVenda(venda, comServico, comMercadorias);
        const TReturnBoolean r = venda.Gravar();
        EXPECT_FALSE(r.HasError) << r.Mensage.toStdString();
        // Committed so that a test which rolls back, or reads through another connection, still
        // finds the pre-sale.
        Conexao().Commit();
        const qint64 id = venda.GetDados()->IdVenda;
        // One without an active line is as another program may leave it, its line cancelled after
        // the save.
        if (!comServico && !comMercadorias)
            Db().Exec(QStringLiteral("UPDATE itens_vendas SET cancelado = 'S' WHERE idVenda = %1").arg(id));
        return id;
    }
    // That pre-sale in a new sale object, not saved.
    void MontarPreVenda(TVenda &venda, bool comServico = true, bool comMercadorias = true)
    {
        venda.Perguntas.DigitarMotivoCancelamento = DigitarTexto;  // as the sales list sets it
        venda.NewVenda();
        venda.SetCliente(2);
        venda.SetVendedor(10);
        Arranjo(venda).Tipo = QStringLiteral("PRE");
        const TPlanoVendasDto plano = PlanoEntradaBoleto();
        venda.SetPlanoVenda(&plano);
        if (comMercadorias) {
            // The active lines come to 2 × 39.90 + 12.90 + 45.00 = 137.70. A failed ASSERT leaves
            // this method only, and the caller goes on with the incomplete sale.
            ASSERT_TRUE(Sucesso(venda.AddItem(Item(1, "Martelo de unha 27mm", "39.90", "2"))));
            auto tomada = Item(6, "Tomada 2P+T 10A Branca", "12.90", "1");
            // The grid id is what makes this line a variant; the other lines have none.
            tomada->IdGrade = 1;
            ASSERT_TRUE(Sucesso(venda.AddItem(std::move(tomada))));
        }
        if (comServico) ASSERT_TRUE(Sucesso(venda.AddItem(Item(8, "Instalação de tomada", "45.00", "1", "S"))));
        // Added last on purpose: the cancellation below takes Itens.Last(), so a line added after
        // this one would be cancelled in its place.
        ASSERT_TRUE(Sucesso(venda.AddItem(Item(2, "Chave de fenda 1/4 x 6", "14.50", "1"))));
        const bool algumAtivo = comServico || comMercadorias;
        // The station stores no order without an active line.
        if (algumAtivo) {
            // Starts out as a failure, so a CancelItem that never reports its result does not pass
            // for a success.
            auto cancelado = TReturnBoolean::Falha(QString());
            venda.CancelItem(venda.GetDados()->Itens.Last(), cancelado);
            EXPECT_FALSE(cancelado.HasError) << cancelado.Mensage.toStdString();
        }
    }

    // A payment in cash taken at the counter before the sale is finalised: a receivable posted on
    // the sale itself. With the whole total, or with the customer's balance (Credito), the
    // counter finalises the sale.
    void PagamentoParcial(qint64 id, const char *valor = "20", TTipoFormaPgto tipo = TTipoFormaPgto::Entrada)
    {
        // A sale object of its own, in counter mode, receives the payment. An object that the test
        // loaded earlier does not take part, so load the sale again to work with the payment.
        TVenda balcao(&Conexao(), fSessao, TModoVenda::VendaBalcao);
        ASSERT_TRUE(balcao.SelectVenda(id, false));
        TFormaPgtoDto dinheiro;
        dinheiro.Tipo = tipo;
        dinheiro.CodTipoPg = dinheiro.CodTipoPgLanc = QStringLiteral("01");
        dinheiro.fTipoNFCe = TTipoNFCe::Dinheiro;
        dinheiro.Valor = Money(valor);
        TListaFormaPgto lista;
        lista.Add(&dinheiro);
        // Set before PreFinalizar, which would otherwise be asked to finalise with a payment
        // smaller than the total.
        balcao.PagamentoParcial = true;
        balcao.SetPagamento(&lista);
        const TReturnBoolean r = balcao.PreFinalizar(TTipoEmissaoDocumento::dNaoFiscal);
        ASSERT_FALSE(r.HasError) << r.Mensage.toStdString();
        Conexao().Commit();
    }

    // The sale works on the fixture's own connection and session, so it must not outlive the test.
    std::unique_ptr<TVenda> Carregar(qint64 id)
    {
        auto venda = std::make_unique<TVenda>(&Conexao(), fSessao, TModoVenda::Pedidos);
        venda->Perguntas.DigitarMotivoCancelamento = DigitarTexto;  // as the sales list sets it
        EXPECT_TRUE(venda->SelectVenda(id, false));
        return venda;
    }

    // Every table's checksum, as the server holds them committed.
    std::map<QString, QString> Somas()
    {
        TFDQuery tabelas(&Conexao());
        tabelas.SQL.Add(QStringLiteral("SELECT GROUP_CONCAT(table_name) AS t FROM information_schema.tables "
                                       "WHERE table_schema = DATABASE() AND table_type = 'BASE TABLE'"));
        tabelas.Open();
        const QString lista = tabelas.FieldByName(QStringLiteral("t")).AsString();
        tabelas.Close();
        TFDQuery q(&Conexao());
        q.SQL.Add(QStringLiteral("CHECKSUM TABLE ") + lista);
        std::map<QString, QString> somas;
        for (q.Open(); !q.Eof(); q.Next())
            somas[q.Fields()[0].AsString().section(QLatin1Char('.'), -1)] = q.Fields()[1].AsString();
        q.Close();
        // Ends the transaction opened by the reads, so a later call sees what others have
        // committed since. It also discards anything uncommitted on this connection, so commit
        // what the test needs before calling.
        Conexao().Rollback();
        return somas;
    }
    // The tables whose checksum differs.
    static std::string Mudaram(const std::map<QString, QString> &antes, const std::map<QString, QString> &depois)
    {
        QStringList mudaram;
        for (const auto &[tabela, soma] : depois)
            if (!antes.count(tabela) || antes.at(tabela) != soma) mudaram << tabela;
        return mudaram.join(QLatin1Char(',')).toStdString();
    }

    // Gives the rows as "a|b;c|d", or an empty text when none match. It reads through the test's
    // own connection, so its uncommitted writes show up too. CONCAT_WS skips NULL, so wrap a
    // nullable column in COALESCE to keep its place.
    std::string Linhas(const QString &colunas, const QString &tabela, const QString &onde = QStringLiteral("1"),
                   const QString &ordem = QStringLiteral("1"))
    {
        return Conexao()
            .ExecSQLScalar(QStringLiteral("SELECT COALESCE(GROUP_CONCAT(CONCAT_WS('|', %1) ORDER BY %4 SEPARATOR ';'), '') "
                                          "FROM %2 WHERE %3")
                               .arg(colunas, tabela, onde, ordem))
            .toString()
            .toStdString();
    }

    int Contar(const QString &tabela, const QString &onde = QStringLiteral("1"))
    {
        return Conexao().ExecSQLScalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2").arg(tabela, onde)).toInt();
    }

    // What the sale object holds that a failure must put back.
    static std::string Estado(TVenda &venda)
    {
        // Take this text before the operation and again after the failure; equal texts mean the
        // object was put back. It includes the keys that a save hands out and the changed mark,
        // since a leftover key would make a retry treat an unsaved order as stored.
        const TVendaDto &d = *venda.GetDados();
        QStringList partes{QString::number(d.IdVenda), d.NewVenda ? QStringLiteral("nova") : QStringLiteral("gravada"),
                           QString::number(int(d.Status)), d.Obs, d.DtVenda.toDate().toString(Qt::ISODate),
                           d.VTroco.toString(), d.Comissao.toString(), venda.GetTroco().toString(),
                           QString::number(venda.GetIdMovimentacao()), QString::number(venda.GetIdServico()),
                           QString::number(venda.GetMovimentancaoBlo()->Registro()->IdMovimentacao),
                           QString::number(venda.GetMovimentancaoBlo()->Registro()->Itens.Count()),
                           QString::number(venda.GetServicoBlo()->Registro()->IdServico),
                           venda.RegistroAlterado() ? QStringLiteral("alterada") : QStringLiteral("em dia")};
        // Each line adds its number, its sale's id and its interest, the last because finalising
        // may spread interest over the lines.
        for (const TItemVendaDto *l : d.Itens) partes << QStringLiteral("%1:%2:%3").arg(l->IdItem).arg(l->IdVenda).arg(l->VJuros.toString());
        // Before a payment is set there may be no list at all, and the text then ends with the
        // lines.
        if (const TListaFormaPgto *lista = venda.GetListaFormaPgto())
            for (const TFormaPgtoDto *p : *lista) partes << p->CodTipoPg + QLatin1Char(':') + p->Valor.toString() + QLatin1Char(':') + p->Comissao.toString();
        return partes.join(QLatin1Char('/')).toStdString();
    }

    // The tables whose last key SetUp records. fBase is indexed by the key's name alone, so each
    // name may appear here once.
    static constexpr std::pair<const char *, const char *> Chaves[] = {
        {"movimentacao", "idMovimentacao"}, {"itens", "idMovimentacaoItem"}, {"itens_grade", "idItensGrade"},
        {"contas", "idConta"},           {"livro_caixa", "idLivroCaixa"},  {"comissoes", "idComissao"}};

    QTemporaryDir fHome;
    ScriptedDialogs fDialogos;
    std::map<QString, qint64> fBase;
};
