#pragma once

#include "foundation/BuscaSQL.h"
#include "foundation/Configuracoes.h"
#include "foundation/Sessao.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/dialogs/DialogService.h"
#include "platform/os/Clock.h"
#include "sales/Estoque.h"
#include "sales/tests/VendaTestes.h"
#include "test_support/TestDatabase.h"

#include <gtest/gtest.h>

// Windows that answer from queues and write down what they were asked. The product list runs the
// lookup's template as the real list opens it and takes the row asked for.
class TJanelasTeste : public TEstoqueJanelas {
public:
    QList<int> Estoques, Tabelas;  // the answers in turn; none left: cancelled
    QList<int> TabelasAtuais;      // the table each price picker started on
    int VezesEstoque = 0, VezesTabela = 0, VezesProduto = 0;
    int LinhaProduto = 0;  // the row the product list takes; -1 cancels
    QList<qint64> Listados;  // the ids the last product list showed
    TConsultaProduto Ultima;  // the last lookup shown

    int EscolherEstoque(QObject *, TFDConnection &) override
    {
        ++VezesEstoque;
        return Estoques.isEmpty() ? -1 : Estoques.takeFirst();
    }
    int EscolherTabelaPreco(QObject *, TFDConnection &, int Atual) override
    {
        ++VezesTabela;
        TabelasAtuais << Atual;
        return Tabelas.isEmpty() ? -1 : Tabelas.takeFirst();
    }
    bool EscolherProduto(QObject *, const TConsultaProduto &Consulta, const std::function<void(const TDataSet &)> &Tomar) override
    {
        ++VezesProduto;
        Ultima = Consulta;
        TFDQuery query(Consulta.Conector);
        for (const QString &linha : Consulta.SQL)
            query.SQL.Add(TrocarMarcadores(linha, {{QStringLiteral("%%"), QStringLiteral("%%")}}));
        for (const auto &[nome, valor] : Consulta.Parametros) query.ParamByName(nome).Value = valor;
        query.Open();
        query.FetchAll();
        Listados.clear();
        for (; !query.Eof(); query.Next()) Listados << query.FieldByName(QStringLiteral("Id. Produto")).AsInt64();
        if (LinhaProduto < 0 || LinhaProduto >= query.RecordCount()) return false;
        query.SetRecNo(LinhaProduto + 1);
        Tomar(query);
        return true;
    }
    // As the real windows show them, into the scripted dialogs.
    void Avisar(const TAviso &aviso) override { MostrarAviso(aviso); }
    std::optional<QString> Digitar(const QString &titulo, const QString &pedido) override
    {
        InputRequest pedidoCaixa;
        pedidoCaixa.caption = titulo;
        pedidoCaixa.prompt = pedido;
        return Dialogs().Input(pedidoCaixa);
    }
};

// A catalogue on a fresh database, with the test windows and dialogs installed and the clock at
// Wednesday 15 May 2024, 10:00.
class EstoqueBase : public DbTest {
protected:
    TSessao fSessao;
    void SetUp() override
    {
        DbTest::SetUp();
        SetDialogService(&Dialogos);
        Clock::SetFixed(QDateTime(QDate(2024, 5, 15), QTime(10, 0)));
        fSessao.MultiEstoque = false;
        Db().Exec("INSERT INTO grupo_produtos (idGrupoProduto, descricao, tipo, SubTipo, comissaoVenda, tpFracionado, tpRestaurante) VALUES"
                  " (1, 'Mercearia', 'P', '00', 1.5, 'N', 'N'), (2, 'Serviços', 'S', '99', 0, 'N', 'N'),"
                  " (3, 'Granel', 'P', '04', 0, 'S', 'N'), (4, 'Uso interno', 'P', '50', 0, 'N', 'N'),"
                  " (5, 'Cozinha', 'P', '09', 0, 'N', 'S')");
        Db().Exec("INSERT INTO produtos (idProduto, nome, status, valVenda, valCompra, un, idGrupoProduto, codBarras, controleLote,"
                  " tpManufatura, origem, origemEnt, cstICMS, cstICMSEnt, pIPI, pIPIEnt) VALUES"
                  " (1, 'Arroz 5kg', 'A', 10, 6, 'UN', 1, '7890000000017', 'S', '-', '0', '2', '102', '000', 5, 6),"
                  " (2, 'Feijão', 'A', 7.5, 4, 'KG', 1, '7890000000024', 'N', '-', '0', '2', '102', '000', 0, 0),"
                  " (3, 'Inativo', 'I', 1, 1, 'UN', 1, NULL, 'N', '-', '0', '0', '', '', 0, 0),"
                  " (4, 'Açúcar', 'A', 5, 3, 'KG', 3, NULL, 'N', 'T', '0', '0', '', '', 0, 0),"
                  " (5, 'Instalação', 'A', 80, 0, 'SV', 2, NULL, 'N', '-', '0', '0', '', '', 0, 0),"
                  " (6, 'Papel interno', 'A', 2, 1, 'UN', 4, NULL, 'N', '-', '0', '0', '', '', 0, 0),"
                  " (7, 'Marmita', 'A', 18, 9, 'UN', 5, NULL, 'N', 'P', '0', '0', '', '', 0, 0)");
        Db().Exec("INSERT INTO tabela_precos (idTabelaPreco, nome, descricao, status, comissaoVenda) VALUES"
                  " (1, 'Atacado 50', 'A partir de 50', 'I', 3), (2, 'Atacado 10', 'A partir de 10', 'A', 2),"
                  " (3, 'Varejo', 'Preço de balcão', 'A', 1)");
        // Keys in the opposite order of the minimum quantities: the tiers must come back by quantity.
        Db().Exec("INSERT INTO precos (idProduto, idTabelaPreco, valVenda, qtde) VALUES"
                  " (1, 1, 8.1234, 50), (1, 3, 9.9, 0), (1, 2, 9, 10), (2, 2, 0, 10)");
        Db().Exec("INSERT INTO estoque (idEstoque, descricao, status) VALUES (1, 'Loja', 'A')");
        Db().Exec("INSERT INTO produtos_estoque (idProduto, estoque) VALUES (1, 40), (2, 2), (4, 10), (7, 3)");
    }
    void TearDown() override
    {
        fEstoque.reset();
        SetDialogService(nullptr);
        Clock::Reset();
        DbTest::TearDown();
    }
    // Writes a setting as the settings screens do; nullptr: none.
    void Config(const char *grupo, const char *chave, const char *valor)
    {
        SetConfig(QString::fromLatin1(grupo), QString::fromLatin1(chave), valor ? Variant(QString::fromUtf8(valor)) : Variant(), true,
                  Conexao());
    }
    // What changes behind the program's back is seen by the lookups once the settings they read
    // are a minute old.
    void UmMinutoDepois() { Clock::SetFixed(Clock::Now().addSecs(60)); }
    // The service of the test's sale with the test windows, reset as a screen does before a lookup.
    TEstoque &Estoque()
    {
        if (fEstoque)
            fEstoque->Reiniciar(nullptr, Conexao(), fSessao);
        else
            fEstoque = TEstoque::GetInstance(nullptr, Conexao(), fSessao, &Janelas);
        return *fEstoque;
    }

    TJanelasTeste Janelas;
    ScriptedDialogs Dialogos;
    std::unique_ptr<TEstoque> fEstoque;
};
