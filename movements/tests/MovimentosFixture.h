#pragma once

#include "data/PessoaDto.h"
#include "data/VendaDto.h"
#include "foundation/Sessao.h"
#include "movements/MovimentacaoBlo.h"
#include "test_support/TestDatabase.h"

#include <QTemporaryDir>

#include <atomic>
#include <memory>
#include <optional>

// A fresh database, a session of operator 7 for the company of São Paulo (CNPJ
// 11.222.333/0001-81, Simples Nacional), the clock fixed at 17/01/2024 14:05:09, instant retry pauses, two product groups
// (1 rounds, 2 cuts), product 1 with every tax code and a sale in memory for customer 3.
class MovimentosTest : public DbTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // A product of group 1 with its tax columns given as SQL assignments ("cstICMS = '000', ...").
    void Produto(qint64 id, const QString &colunas);
    void Serie(qint32 idAidf, const char *especie, const char *serie, std::optional<qint32> ultimo, qint32 numFinal);
    // A line of goods on the sale.
    TItemVendaDto &Linha(qint64 idProduto, const char *qtde, const char *valUn);
    QString Valor(const QString &sql) { return Db().Value(sql); }
    // A business object on that connection whose record is a movement of that type issued now,
    // for no sale and without items.
    std::unique_ptr<TMovimentacaoBlo> Nova(TTipoNota tipo, TFDConnection &conexao);

    TSessao fSessao;
    std::atomic<int> Pausas = 0;
    QTemporaryDir Home;  // NERP_HOME: the day's error log of a failure goes there
    std::unique_ptr<TPessoaDto> Cliente;
    std::unique_ptr<TVendaDto> Venda;
};
