/*
 * Checks how TEstoque finds a product from what the operator types. The text becomes an SQL
 * template with parameters; one matching row is taken directly, several open the lookup list, and
 * the chosen row fills a TProdutoDto. Janelas plays the list window, answering with a preset row
 * and recording what it was shown, while Dialogos records messages and supplies queued answers.
 * Settings and session values are written before Estoque() is called, and the expected lists
 * depend on them.
 */
#include "EstoqueTestes.h"

#include <QRegularExpression>

namespace {

// Adds products whose names and barcodes are easy to mistake for something else, with helpers to
// read a template's columns and count the "not found" message.
class EstoqueConsultaTest : public EstoqueBase {
protected:
    void SetUp() override
    {
        EstoqueBase::SetUp();
        // Each row serves a case: barcode 007 of product 20 collides with id 7, '-5mm' looks like
        // a negative number, '12a' starts with digits, 'd''água' holds a quote, and '*Brinde'
        // starts with a character that sorts before letters.
        Db().Exec("INSERT INTO produtos (idProduto, nome, status, valVenda, un, idGrupoProduto, codBarras) VALUES"
                  " (20, 'Parafuso -5mm', 'A', 1, 'UN', 1, '007'), (21, 'Cabo 12a', 'A', 2, 'M', 1, NULL),"
                  " (22, 'Copo d''água', 'A', 3, 'UN', 1, NULL), (23, 'Arroz integral', 'A', 12, 'UN', 1, NULL),"
                  " (24, '*Brinde', 'A', 0, 'UN', 1, NULL)");
        // This code sits in the table of additional barcodes, so finding product 2 by it shows
        // that the lookup reads that table too.
        Db().Exec("INSERT INTO produtos_barras (idProduto, codBarras) VALUES (2, '789999')");
        Config("InfoGeral", "ModoVenda", "2");
    }
    // The columns of a template, in order.
    QStringList Colunas(const TConsultaProduto &consulta)
    {
        TFDQuery query(&Conexao());
        for (const QString &linha : consulta.SQL)
            query.SQL.Add(TrocarMarcadores(linha, {{QStringLiteral("%%"), QStringLiteral("%%")}}));
        // No rows are needed: the server still describes the columns of an empty result.
        query.SQL.Add(QStringLiteral("LIMIT 0"));
        for (const auto &[nome, valor] : consulta.Parametros) query.ParamByName(nome).Value = valor;
        query.Open();
        QStringList nomes;
        for (const TField *f : query.Fields()) nomes << f->FieldName();
        return nomes;
    }
    // Counts over the whole life of the fixture, so callers take the number before and after a
    // lookup and compare.
    int Avisos() const
    {
        int n = 0;
        for (const MessageRequest &m : Dialogos.shownMessages)
            if (m.text == QStringLiteral("ID ou código de barras inexistente!")) ++n;
        return n;
    }
};

}  // namespace

TEST_F(EstoqueConsultaTest, WhatTheOperatorTyped)
{
    struct Caso {
        const char *regra;
        const char *texto;
        qint64 produto;       // 0: nothing found
        QList<qint64> lista;  // the rows of the lookup list, when it opens
    };
    // Digits are tried as id and as barcode, so "007" matches product 7 by id and product 20 by
    // barcode, and two matches open the list. "0020" matches id 20 alone and is taken without a
    // list. Text with any other character goes to the name, which is why "-5" finds 'Parafuso
    // -5mm'.
    const Caso casos[] = {
        {"dígitos com zeros: id 7 e código de barras 007, a lista", "007", 20, {7, 20}},
        {"zeros à esquerda contam no id", "0020", 20, {}},
        {"código de barras", "7890000000017", 1, {}},
        {"código de barras adicional", "789999", 2, {}},
        {"número negativo: pelo nome", "-5", 20, {}},
        {"dígitos e letra: pelo nome", "12a", 21, {}},
        {"aspas no nome", "d'água", 22, {}},
        {"o nome em qualquer caixa", "ARROZ INT", 23, {}},
        {"dois nomes: a lista", "arroz", 23, {1, 23}},
        {"um curinga é só um caractere", "%", 0, {}},
        {"inativo", "3", 0, {}},
        {"grupo fora da venda", "6", 0, {}},
        {"nenhum", "99", 0, {}},
    };
    TEstoque &estoque = Estoque();
    // The row is counted from zero: in the list {7, 20} row 1 is product 20, and in {1, 23} it is
    // product 23.
    Janelas.LinhaProduto = 1;
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.regra);
        // The counter and the list are cleared for each case, since a lookup that opens no window
        // would leave the previous case's values standing.
        Janelas.VezesProduto = 0;
        Janelas.Listados.clear();
        const int avisos = Avisos();
        // An answer is queued just where the message is expected, as it waits for the operator's
        // OK.
        if (c.produto == 0) Dialogos.QueueAnswer(mrOk);
        // A failed lookup still gives an object, with an ID of 0; callers test the ID, not the
        // pointer.
        const std::unique_ptr<TProdutoDto> produto = estoque.GetSaida(QString::fromUtf8(c.texto));
        EXPECT_EQ(produto->ID, c.produto);
        EXPECT_EQ(Janelas.VezesProduto, c.lista.isEmpty() ? 0 : 1);
        EXPECT_EQ(Janelas.Listados, c.lista);
        EXPECT_EQ(Avisos(), avisos + (c.produto == 0 ? 1 : 0));
        // What was typed reaches the server as a value: the statement is that of any text of its kind.
        const bool digitos = QString::fromLatin1(c.texto).contains(QRegularExpression(QStringLiteral("^[0-9]+$")));
        // There are two kinds of text, digits alone and everything else, so "-5", "12a" and
        // "d'água" must all give the same statement as "x".
        EXPECT_EQ(estoque.GetSQLSaida(1, 0, QString::fromUtf8(c.texto)).SQL,
                  estoque.GetSQLSaida(1, 0, digitos ? QStringLiteral("5") : QStringLiteral("x")).SQL);
    }
    // The last case, "99", finds nothing, so the last message shown is the warning.
    const MessageRequest &aviso = Dialogos.shownMessages.last();
    EXPECT_TRUE(aviso.caption.startsWith(QStringLiteral("Aviso")));
    EXPECT_EQ(aviso.kind, DialogKind::Error);

    // Without the message the lookup says nothing; a cancelled list gives nothing either.
    estoque.MensagemProduto = false;
    EXPECT_EQ(estoque.GetSaida(QStringLiteral("99"))->ID, 0);
    // A row of -1 stands for closing the list without a choice.
    Janelas.LinhaProduto = -1;
    EXPECT_EQ(estoque.GetSaida(QStringLiteral("arroz"))->ID, 0);
    EXPECT_TRUE(estoque.GetSaida(QStringLiteral("arroz"))->ListaPrecos.IsEmpty());
}

TEST_F(EstoqueConsultaTest, TheProductRecordTakesTheChosenRow)
{
    // Nearly every field gets a value of its own, so a column read into the wrong field shows up.
    // Expected values not written here, such as the stock of 40, come from rows already in the
    // database.
    Db().Exec("UPDATE produtos SET referencia = 'ARZ-5', pesoLiquido = 5, pesoBruto = 5.2, ncm = '10063021', cstPIS = '01',"
              " pPIS = 1.65, cstCOFINS = '01', pCOFINS = 7.6, tipoProd = 0, iat = 'A', valAquisicao = 5.5, custo = 6.1,"
              " comb_cProdANP = 'ANP1', comb_pGLP = 1, comb_CODIF = 'CD', controleNumSerie = 'S', cargaBalanca = 'N',"
              " producaoMista = 'N' WHERE idProduto = 1");
    Db().Exec("UPDATE grupo_produtos SET comissaoVenda = 1.5 WHERE idGrupoProduto = 1");
    Config("InfoGeral", "ModoVenda", "0");
    TEstoque &estoque = Estoque();
    estoque.IdTabelaPreco = 2;
    const std::unique_ptr<TProdutoDto> p = estoque.GetSaida(QString());  // browsing: the list's first row
    ASSERT_EQ(p->ID, 1);
    EXPECT_EQ(p->un, QStringLiteral("UN"));
    EXPECT_EQ(p->Estoque, Money("40"));
    EXPECT_EQ(p->referencia, QStringLiteral("ARZ-5"));
    EXPECT_EQ(p->idgrupoProduto, 1);
    EXPECT_EQ(p->Tipo, QStringLiteral("P"));
    EXPECT_EQ(p->Fracionado, QStringLiteral("N"));
    EXPECT_EQ(p->pesoBruto, Money("5.2"));
    // This is the group's commission of 1.5, set above; the price table's own commission of 2 goes
    // into the price entry below.
    EXPECT_EQ(p->Comissao, Money("1.5"));
    EXPECT_EQ(p->ncm, QStringLiteral("10063021"));
    EXPECT_EQ(p->Origem, QStringLiteral("0"));
    EXPECT_EQ(p->cstICMS, QStringLiteral("102"));
    EXPECT_EQ(p->PercentIPI, Money("5"));
    EXPECT_EQ(p->PercentCOFINS, Money("7.6"));
    EXPECT_EQ(p->Manufatura, QStringLiteral("-"));
    EXPECT_EQ(p->IAT, QStringLiteral("A"));
    EXPECT_EQ(p->valorAquisicao, Money("5.5"));
    EXPECT_EQ(p->valorCompra, Money("6"));
    EXPECT_EQ(p->ValorCusto, Money("6.1"));
    EXPECT_EQ(p->CodigoANP, QStringLiteral("ANP1"));
    EXPECT_EQ(p->CODIF, QStringLiteral("CD"));
    EXPECT_TRUE(p->controleNumSerie);
    EXPECT_TRUE(p->controleLote);
    EXPECT_EQ(p->ProducaoMista, QStringLiteral("N"));
    // With table 2 chosen there is a single price entry, and it carries that table's price,
    // commission and id.
    ASSERT_EQ(p->ListaPrecos.Count(), 1);
    EXPECT_EQ(p->ListaPrecos[0]->Valor(), Money("9"));
    EXPECT_EQ(p->ListaPrecos[0]->PComissao, Money("2"));
    EXPECT_EQ(p->ListaPrecos[0]->ID, 2);

    // The list hides the working columns and the table commission it already takes.
    EXPECT_EQ(Janelas.Ultima.Ocultar,
              (QStringList{"valAquisicao", "valCompra", "custo", "tpFracionado", "idEstoque", "cargaBalanca", "producaoMista",
                           "Comissao Tabela"}));
    // These two are the opposite of what the alphabetical test expects, where the settings that
    // change them are switched on.
    EXPECT_FALSE(Janelas.Ultima.EmBranco);
    EXPECT_TRUE(Janelas.Ultima.CamposID.isEmpty());

    // A table price of 0 falls back to the product's own price; so does a table without a row.
    EXPECT_EQ(estoque.GetSaida(QStringLiteral("2"))->ListaPrecos[0]->Valor(), Money("7.5"));
    // Product 20 was added with valVenda 1 and no row in the price table, so 1 is its own price.
    EXPECT_EQ(estoque.GetSaida(QStringLiteral("20"))->ListaPrecos[0]->Valor(), Money("1"));
}

TEST_F(EstoqueConsultaTest, FiltersAndOrderOfTheList)
{
    struct Caso {
        const char *regra;
        std::function<void(TEstoque &)> preparar;
        QList<qint64> lista;
    };
    // Products 3 and 6 are missing from every list: the first is inactive and the second belongs
    // to a group that is not for sale.
    const Caso casos[] = {
        {"todos os da venda, por id", [](TEstoque &) {}, {1, 2, 4, 5, 7, 20, 21, 22, 23, 24}},
        {"sem fracionados", [](TEstoque &e) { e.ExibirFracionados = false; }, {1, 2, 5, 7, 20, 21, 22, 23, 24}},
        {"sem restaurante", [](TEstoque &e) { e.ExibirRestaurante = false; }, {1, 2, 4, 5, 20, 21, 22, 23, 24}},
        {"feitos por terceiros", [](TEstoque &e) { e.SetManufatura(tmTerceiros); }, {4}},
        {"produção própria", [](TEstoque &e) { e.SetManufatura(tmPropria); }, {7}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.regra);
        // Taken anew for each case so that a filter does not carry over: product 4, hidden by the
        // second case, is expected again in the third.
        TEstoque &estoque = Estoque();
        c.preparar(estoque);
        // Empty text browses all the products on offer. Only what the window was shown matters
        // here, so the returned product is dropped.
        estoque.GetSaida(QString());
        EXPECT_EQ(Janelas.Listados, c.lista);
    }

    // Alphabetical: names with an asterisk after the others.
    Config("InfoGeral", "consultaOrdemAlfabetica", "S");
    Config("InfoGeral", "OtimizarListaProdutos", "S");
    Config("vendas", "consultaIDNomeProdutos", "S");
    Estoque().GetSaida(QString());
    // Products 4, 1 and 23 lead by name, and product 24 comes last because of its asterisk,
    // although its id would also put it there in the plain order.
    EXPECT_EQ(Janelas.Listados, (QList<qint64>{4, 1, 23, 21, 22, 2, 5, 7, 20, 24}));
    EXPECT_TRUE(Janelas.Ultima.EmBranco);
    EXPECT_EQ(Janelas.Ultima.CamposID, QStringList{"idProduto"});
    EXPECT_EQ(Janelas.Ultima.CamposNome, (QStringList{"codBarras", "nome", "descricao", "referencia"}));
}

TEST_F(EstoqueConsultaTest, TheColumnsOfTheTwoViews)
{
    TEstoque &estoque = Estoque();
    const QStringList venda = Colunas(estoque.GetSQLSaida(1, 2, QString()));
    ASSERT_EQ(venda.size(), 49);
    EXPECT_EQ(venda.mid(0, 5), (QStringList{"Id. Produto", "Nome", "Unid.", "Estoque", "Preço"}));
    // The table commission stands at position 11 in the sale view and at 14 in the entry view,
    // which moves the columns in between. Code that reads by position must know which view it has.
    EXPECT_EQ(venda.mid(11, 4), (QStringList{"Comissao Tabela", "Marca", "tpFracionado", "Cod. Barras"}));
    EXPECT_EQ(venda.mid(27, 2), (QStringList{"CST IPI", "% IPI"}));
    EXPECT_EQ(venda.last(), QStringLiteral("producaoMista"));

    const QStringList entrada = Colunas(estoque.GetSQLEntrada(1, QStringLiteral("arroz")));
    ASSERT_EQ(entrada.size(), 49);
    EXPECT_EQ(entrada.mid(11, 4), (QStringList{"Marca", "tpFracionado", "Cod. Barras", "Comissao Tabela"}));
    // The IPI pair sits at 33 and 34 here but at 27 and 28 in the sale view.
    EXPECT_EQ(entrada.mid(31, 4), (QStringList{"CST COFINS", "% COFINS", "CST IPI", "% IPI"}));
    QStringList a = venda, b = entrada;
    a.sort();
    b.sort();
    // Sorted, both lists must agree: the views differ in order, not in the names they offer.
    EXPECT_EQ(a, b);
}

TEST_F(EstoqueConsultaTest, SeveralStockLocationsReadTheChosenOne)
{
    fSessao.MultiEstoque = true;
    Db().Exec("INSERT INTO estoque (idEstoque, descricao, status) VALUES (2, 'Depósito', 'A')");
    // Product 1 has a different stock in each place, 30 and 5, so the expected 5 can come only
    // from location 2.
    Db().Exec("INSERT INTO estoque_multiplo (idProduto, idEstoque, estoque) VALUES (1, 1, 30), (1, 2, 5), (2, 2, 1)");
    TEstoque &estoque = Estoque();
    estoque.IdTabelaEstoque = 2;
    const std::unique_ptr<TProdutoDto> arroz = estoque.GetSaida(QStringLiteral("1"));
    EXPECT_EQ(arroz->Estoque, Money("5"));
    EXPECT_EQ(arroz->IdEstoque, 2);
    // A product without a row for the location is not offered there.
    Dialogos.QueueAnswer(mrOk);
    EXPECT_EQ(estoque.GetSaida(QStringLiteral("4"))->ID, 0);
    estoque.GetSaida(QString());
    // Only products 1 and 2 have a row for location 2, so browsing is limited to them as well.
    EXPECT_EQ(Janelas.Listados, (QList<qint64>{1, 2}));
    // The entry lookup follows the chosen location too: product 2 has 1 unit there.
    EXPECT_EQ(estoque.GetEntrada(QStringLiteral("2"))->Estoque, Money("1"));
}
