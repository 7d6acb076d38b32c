/*
 * Fills a fresh database from statements that the server expands itself: each seq_1_to_N table of
 * MariaDB's Sequence engine yields the numbers 1 to N, so a single INSERT ... SELECT makes N rows
 * without sending them. Values are computed from seq, so the same size gives the same data. The
 * tables are tied by these numbers and by the fixed ids 1 to 3.
 */
#include "bench/Catalogo.h"

#include "test_support/TestDatabase.h"

void Catalogo(TestDatabase &db, int produtos)
{
    // Put into the SQL as text because it is part of a table name, which cannot be a bound
    // parameter.
    const QString n = QString::number(produtos);
    db.Exec("INSERT INTO estoque (idEstoque, descricao, status) VALUES (1, 'Loja', 'A')");
    // EstoqueBench's direct query accepts only some subtypes, '00' among them.
    db.Exec("INSERT INTO grupo_produtos (idGrupoProduto, descricao, tipo, SubTipo, comissaoVenda, tpFracionado, tpRestaurante)"
            " SELECT seq, CONCAT('Grupo ', seq), 'P', '00', 1, 'N', 'N' FROM seq_1_to_10");
    db.Exec("INSERT INTO tabela_precos (idTabelaPreco, nome, descricao, status, comissaoVenda) VALUES"
            " (1, 'Varejo', 'Balcão', 'A', 1), (2, 'Atacado 10', 'A partir de 10', 'A', 2), (3, 'Atacado 50', 'A partir de 50', 'A', 3)");
    // Product 1234 gets group 1 + 4 = 5, bar code 7890000001234 and price 10 + 234 + 0.99 =
    // 244.99. EstoqueBench builds the same prefix and ten-digit padding, so both must change
    // together.
    db.Exec(QStringLiteral("INSERT INTO produtos (idProduto, nome, un, status, referencia, idGrupoProduto, codBarras, ncm,"
                           " valVenda, valCompra, custo, pesoLiquido, pesoBruto, tpManufatura, tipoProd, origem, cstICMS, pICMS,"
                           " cstPIS, pPIS, cstCOFINS, pCOFINS, controleLote, controleNumSerie, producaoMista)"
                           " SELECT seq, CONCAT('Produto ', seq), 'UN', 'A', CONCAT('REF', seq), 1 + seq MOD 10,"
                           " CONCAT('789', LPAD(seq, 10, '0')), '84719012', 10 + seq MOD 500 + 0.99, 5 + seq MOD 300, 6, 1, 1.1,"
                           " '-', 0, '0', '102', 18, '01', 1.65, '01', 7.6, 'N', 'N', 'N' FROM seq_1_to_%1").arg(n));
    // One table at a time: a union of a million rows each would go through a temporary table.
    for (const char *linha : {"1, 10 + seq MOD 500 + 0.49, 0", "2, 10 + seq MOD 500, 10", "3, 9 + seq MOD 500 + 0.5, 50"})
        db.Exec(QStringLiteral("INSERT INTO precos (idProduto, idTabelaPreco, valVenda, qtde) SELECT seq, %1 FROM seq_1_to_%2")
                    .arg(QLatin1String(linha), n));
    // Stock runs from 0 to 79 (product 80 has 0, product 159 has 79), so quantities of 1 to 60
    // meet both enough and too little.
    db.Exec(QStringLiteral("INSERT INTO produtos_estoque (idProduto, estoque) SELECT seq, seq MOD 80 FROM seq_1_to_%1").arg(n));
    // Only even ids get one; EstoqueBench moves an odd id up to the next even one before using
    // this prefix.
    db.Exec(QStringLiteral("INSERT INTO produtos_barras (idProduto, codBarras)"
                           " SELECT seq, CONCAT('200', LPAD(seq, 10, '0')) FROM seq_1_to_%1 WHERE seq MOD 2 = 0").arg(n));
    // Open on every weekday and at all hours, so prices don't depend on when a benchmark runs.
    db.Exec("INSERT INTO promocao (idPromocao, dtInicio, dtFIm, hrInicio, hrFim, domingo, segunda, terca, quarta, quinta,"
            " sexta, sabado) VALUES (1, '2000-01-01', '2099-12-31', '00:00:00', '23:59:59', 'S', 'S', 'S', 'S', 'S', 'S', 'S')");
    // The price of 8 is below the lowest tier price, 9 + 0 + 0.5 = 9.5.
    db.Exec(QStringLiteral("INSERT INTO promocao_itens (idPromocao, idProduto, valVenda)"
                           " SELECT 1, seq, 8 FROM seq_1_to_%1 WHERE seq MOD 50 = 0").arg(n));
    // Both default ids point to rows made above: location 1 and price table 1.
    for (const char *linha : {"('INFOGERAL', 'MODOVENDA', '2')", "('INFOGERAL', 'PRIORIZARPROMOCAO', 'S')",
                              "('INFOGERAL', 'IDESTOQUEPADRAOVENDA', '1')", "('INFOGERAL', 'IDPRECOPADRAOVENDA', '1')"})
        db.Exec(QStringLiteral("INSERT INTO configuracoes (grupo, chave, valor) VALUES ") + QLatin1String(linha));
    db.Exec("INSERT INTO marcas (idMarca, descricao) SELECT seq, CONCAT('Marca ', seq) FROM seq_1_to_20");
    // Product 19 gets brand 20 and product 20 gets brand 1, within the twenty just made.
    db.Exec("UPDATE produtos SET idMarca = 1 + idProduto MOD 20");
    // Comes last so that the optimizer's statistics describe the full tables.
    db.Exec("ANALYZE TABLE produtos, marcas, precos, produtos_estoque, produtos_barras, promocao_itens");
}
