// TEstoque: the lookup templates of the sale and entry views and the lookup that turns the
// chosen row into a product record.

#include "sales/Estoque.h"

#include "foundation/BuscaSQL.h"
#include "foundation/MsgBox.h"
#include "foundation/VariaveisGlobais.h"
#include "platform/db/Query.h"

#include <array>

namespace {

// One column of the templates: the sale view's expression, the entry view's (nullptr: the same)
// and the alias the lookup reads it by.
struct TColuna {
    const char *venda;
    const char *entrada;
    const char *alias;
};

// Expressions that depend on the lookup stand as markers here.
constexpr const char *kEstoque = "#estoque";
constexpr const char *kPreco = "#preco";

constexpr std::array<TColuna, 49> kColunas = {{
    {"p.idProduto", nullptr, "Id. Produto"},
    {"p.Nome", nullptr, "Nome"},
    {"p.un", nullptr, "Unid."},
    {kEstoque, nullptr, "Estoque"},
    {kPreco, "p.valCompra", "Preço"},
    {"p.referencia", nullptr, "Referência"},
    {"p.descricao", nullptr, "Descrição"},
    {"p.localizacao", nullptr, "Localização"},
    {"g.idGrupoProduto", nullptr, "Id. Grupo"},
    {"g.descricao", nullptr, "Grupo"},
    {"g.Tipo", nullptr, "Tipo"},
    {"tp.comissaoVenda", "0", "Comissao Tabela"},
    {"m.descricao", nullptr, "Marca"},
    {"g.tpFracionado", nullptr, "tpFracionado"},
    {"p.codBarras", nullptr, "Cod. Barras"},
    {"p.pesoLiquido", nullptr, "Peso Líquido"},
    {"p.pesoBruto", nullptr, "Peso Bruto"},
    {"e.descricao", nullptr, "Est. Origem"},
    {"g.comissaoVenda", nullptr, "Comissão"},
    {"p.ncm", nullptr, "NCM"},
    {"p.origem", "p.origemEnt", "Origem"},
    {"p.cstICMS", "p.cstICMSEnt", "CST ICMS"},
    {"p.pRedICMS", "p.pRedICMSEnt", "% Red. ICMS"},
    {"p.pICMS", "p.pICMSEnt", "% ICMS"},
    {"p.pAgrICMSST", "p.pAgrICMSSTEnt", "% Agr. ICMS ST"},
    {"p.pRedICMSST", "p.pRedICMSSTEnt", "% Red. ICMS ST"},
    {"p.pICMSST", "p.pICMSSTEnt", "% ICMS ST"},
    {"p.cstIPI", "p.cstIPIEnt", "CST IPI"},
    {"p.pIPI", "p.pIPIEnt", "% IPI"},
    {"p.cstPIS", "p.cstPISEnt", "CST PIS"},
    {"p.pPIS", "p.pPISEnt", "% PIS"},
    {"p.tpManufatura", nullptr, "Manufatura"},
    {"p.tipoProd", nullptr, "Tipo Prod."},
    {"p.cstCOFINS", "p.cstCOFINSEnt", "CST COFINS"},
    {"p.pCOFINS", "p.pCOFINSEnt", "% COFINS"},
    {"e.idEstoque", nullptr, "idEstoque"},
    {"p.iat", nullptr, "Arred/Trunc"},
    {"p.valAquisicao", nullptr, "valAquisicao"},
    {"p.valCompra", nullptr, "valCompra"},
    {"p.custo", nullptr, "custo"},
    {"p.comb_cProdANP", nullptr, "Cod. ANP"},
    {"p.comb_pGLP", nullptr, "% GLP"},
    {"p.comb_pGNn", nullptr, "% GNn"},
    {"p.comb_pGNi", nullptr, "% GNi"},
    {"p.comb_CODIF", nullptr, "Cod. CODIF"},
    {"p.controleNumSerie", nullptr, "Controle Num. Série"},
    {"p.controleLote", nullptr, "Controle Lote"},
    {"p.cargaBalanca", nullptr, "cargaBalanca"},
    {"p.producaoMista", nullptr, "producaoMista"},
}};

// The entry view shows the brand, the fraction flag and the bar code before the table
// commission, and the IPI pair after COFINS.
constexpr std::array<int, 49> kOrdemEntrada = {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 12, 13, 14, 11, 15, 16,
                                               17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 29, 30, 31, 32, 33, 34, 27,
                                               28, 35, 36, 37, 38, 39, 40, 41, 42, 43, 44, 45, 46, 47, 48};

// The typed text as the lookup reads it: digits only are an id and a bar code (leading zeros
// kept for the bar code), anything else a piece of the name.
struct TTextoDigitado {
    QString texto;
    bool codigo = false;
    std::optional<qint64> id;  // the digits as an id, when they fit one
};

TTextoDigitado LerTexto(const QString &digitado)
{
    TTextoDigitado t;
    t.texto = digitado.trimmed();
    if (t.texto.isEmpty()) return t;
    t.codigo = std::all_of(t.texto.begin(), t.texto.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
    if (t.codigo) {
        bool cabe = false;
        const qint64 id = t.texto.toLongLong(&cabe);
        if (cabe) t.id = id;
    }
    return t;
}

// The name test: the text as written, its LIKE wildcards taken literally.
QString PadraoNome(const QString &texto)
{
    QString padrao = texto;
    padrao.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    padrao.replace(QLatin1Char('%'), QLatin1String("\\%"));
    padrao.replace(QLatin1Char('_'), QLatin1String("\\_"));
    return QLatin1Char('%') + padrao + QLatin1Char('%');
}

}  // namespace

// Both views share their joins, filters and order. With an id or bar code typed, the product
// comes from a derived table of key lookups joined by UNION, so that the server reads the id,
// the bar code and the extra bar codes through their indexes; every typed value is bound.
TConsultaProduto TEstoque::Montar(bool Venda, qint32 IdEstoque, qint32 IdTabela, const QString &Texto) const
{
    TConsultaProduto consulta;
    consulta.Conector = fConector;
    QStringList &sql = consulta.SQL;
    const auto parametro = [&](const char *nome, const Variant &valor) {
        consulta.Parametros << qMakePair(QString::fromLatin1(nome), valor);
    };

    sql << QStringLiteral("SELECT");
    const QString preco = QStringLiteral("COALESCE(IF(pr.valVenda <= 0, p.valVenda, pr.valVenda), p.valVenda)");
    for (std::size_t i = 0; i < kColunas.size(); ++i) {
        const TColuna &coluna = kColunas[Venda ? i : std::size_t(kOrdemEntrada[i])];
        const char *fonte = Venda || !coluna.entrada ? coluna.venda : coluna.entrada;
        QString expressao = QString::fromLatin1(fonte);
        if (fonte == kEstoque) expressao = gMultiEstoque ? QStringLiteral("em.estoque") : QStringLiteral("pe.estoque");
        if (fonte == kPreco) expressao = Arredondar ? QStringLiteral("ROUND(%1, 2)").arg(preco) : preco;
        sql << QStringLiteral("  %1%2 AS `%3`").arg(i == 0 ? QString() : QStringLiteral(","), expressao, QString::fromUtf8(coluna.alias));
    }

    const TTextoDigitado digitado = LerTexto(Texto);
    if (digitado.codigo) {
        sql << QStringLiteral("FROM (");
        if (digitado.id) {
            sql << QStringLiteral("  SELECT idProduto FROM produtos WHERE idProduto = :idDigitado") << QStringLiteral("  UNION");
            parametro("idDigitado", Variant(*digitado.id));
        }
        sql << QStringLiteral("  SELECT idProduto FROM produtos WHERE codBarras = :codigoDigitado") << QStringLiteral("  UNION")
            << QStringLiteral("  SELECT idProduto FROM produtos_barras WHERE codBarras = :codigoDigitado")
            << QStringLiteral(") AS chave") << QStringLiteral("  JOIN produtos AS p ON (p.idProduto = chave.idProduto)");
        parametro("codigoDigitado", Variant(digitado.texto));
    } else {
        sql << QStringLiteral("FROM produtos AS p");
    }
    sql << QStringLiteral("  LEFT JOIN grupo_produtos AS g ON (g.idGrupoProduto = p.idGrupoProduto)")
        << QStringLiteral("  LEFT JOIN marcas AS m ON (m.idMarca = p.idMarca)")
        << QStringLiteral("  LEFT JOIN produtos_estoque AS pe ON (pe.idProduto = p.idProduto)");
    if (gMultiEstoque)
        sql << QStringLiteral("  LEFT JOIN estoque_multiplo AS em ON (em.idProduto = p.idProduto AND em.idEstoque = :idEstoque)")
            << QStringLiteral("  LEFT JOIN estoque AS e ON (e.idEstoque = em.idEstoque)");
    else
        sql << QStringLiteral("  LEFT JOIN estoque AS e ON (e.idEstoque = :idEstoque)");
    parametro("idEstoque", Variant(IdEstoque));
    if (Venda) {
        sql << QStringLiteral("  LEFT JOIN precos AS pr ON (pr.idProduto = p.idProduto AND pr.idTabelaPreco = :idTabelaPreco)")
            << QStringLiteral("  LEFT JOIN tabela_precos AS tp ON (tp.idTabelaPreco = :idTabelaPreco)");
        parametro("idTabelaPreco", Variant(IdTabela));
    }

    sql << QStringLiteral("WHERE") << QStringLiteral("  p.status = \"A\"");
    if (Venda) sql << QStringLiteral("  AND g.SubTipo IN (\"00\", \"04\", \"09\", \"99\")");
    if (!ExibirRestaurante) sql << QStringLiteral("  AND COALESCE(g.tpRestaurante, \"\") <> \"S\"");
    if (!ExibirFracionados) sql << QStringLiteral("  AND COALESCE(g.tpFracionado, \"\") <> \"S\"");
    if (fManufatura != tmTodos) {
        sql << QStringLiteral("  AND p.tpManufatura = :manufatura");
        parametro("manufatura", Variant(ManufaturaCodigo[fManufatura].toString()));
    }
    if (gMultiEstoque) sql << QStringLiteral("  AND em.idEstoque = :idEstoque");
    if (!digitado.texto.isEmpty() && !digitado.codigo) {
        sql << QStringLiteral("  AND p.nome LIKE :nomeDigitado");
        parametro("nomeDigitado", Variant(PadraoNome(digitado.texto)));
    }

    // The lookup list's search: each LIKE on a line of its own, with the list's placeholder.
    QStringList busca;
    if (Venda) {
        busca = {QStringLiteral("p.idProduto"), QStringLiteral("p.nome"), QStringLiteral("p.codBarras"),
                 QStringLiteral("p.referencia"), QStringLiteral("p.descricao")};
        if (!fConfig.ConsultaIDNome) busca << QStringLiteral("g.descricao");
    } else {
        busca = {QStringLiteral("p.idProduto"), QStringLiteral("g.tipo"), QStringLiteral("p.nome"), QStringLiteral("p.descricao"),
                 QStringLiteral("p.referencia")};
        if (!fConfig.ConsultaIDNome) busca << QStringLiteral("g.descricao") << QStringLiteral("m.descricao");
        for (const char *coluna : {"p.codBarras", "p.un", "p.valVenda", "pe.estoque", "p.cstICMS", "p.cstIPIEnt", "p.pRedICMS",
                                   "p.pICMS", "p.pAgrICMSST", "p.pRedICMSST", "p.pICMSST", "p.cstPIS", "p.pPIS", "p.cstCOFINS",
                                   "p.pCOFINS", "p.pIPIEnt", "p.comb_cProdANP", "p.comb_CODIF"})
            busca << QString::fromLatin1(coluna);
    }
    sql << QStringLiteral("  AND (");
    for (qsizetype i = 0; i < busca.size(); ++i)
        sql << QStringLiteral("    %1%2 LIKE \"%%\"%3")
                   .arg(i == 0 ? QString() : QStringLiteral("OR "), busca[i], i + 1 == busca.size() ? QStringLiteral(")") : QString());

    // Names without an asterisk first, then the others, each by name; or by id.
    sql << (fConfig.OrdemAlfabetica ? QStringLiteral("ORDER BY LOCATE(\"*\", p.nome) > 0, p.nome")
                                    : QStringLiteral("ORDER BY p.idProduto"));

    consulta.EmBranco = fConfig.OtimizarLista;
    if (fConfig.ConsultaIDNome) {
        consulta.CamposID = {QStringLiteral("idProduto")};
        consulta.CamposNome = {QStringLiteral("codBarras"), QStringLiteral("nome"), QStringLiteral("descricao"),
                               QStringLiteral("referencia")};
    }
    consulta.Ocultar = {QStringLiteral("valAquisicao"), QStringLiteral("valCompra"), QStringLiteral("custo"),
                        QStringLiteral("tpFracionado"), QStringLiteral("idEstoque"), QStringLiteral("cargaBalanca"),
                        QStringLiteral("producaoMista")};
    return consulta;
}

TConsultaProduto TEstoque::GetSQLSaida(qint32 IdEstoque, qint32 IdTabela, const QString &Texto) const
{
    return Montar(true, IdEstoque, IdTabela, Texto);
}

TConsultaProduto TEstoque::GetSQLEntrada(qint32 IdEstoque, const QString &Texto) const
{
    return Montar(false, IdEstoque, 0, Texto);
}

std::unique_ptr<TProdutoDto> TEstoque::GetProduto(const TConsultaProduto &Consulta, bool Preco, bool ComissaoTabela,
                                                  const QString &Texto) const
{
    auto produto = std::make_unique<TProdutoDto>(fConector);
    TConsultaProduto lista = Consulta;
    if (ComissaoTabela) lista.Ocultar << QStringLiteral("Comissao Tabela");
    const auto tomar = [&](const TDataSet &linha) { Preencher(*produto, linha, Preco, ComissaoTabela); };

    if (!Texto.trimmed().isEmpty()) {
        // What the list would open with: its search matching everything, at most two rows to
        // tell none, one and more apart.
        TFDQuery query(fConector);
        for (const QString &linha : Consulta.SQL)
            query.SQL.Add(TrocarMarcadores(linha, {{QStringLiteral("%%"), QStringLiteral("%%")}}));
        query.SQL.Add(QStringLiteral("LIMIT 2"));
        for (const auto &[nome, valor] : Consulta.Parametros) query.ParamByName(nome).Value = valor;
        query.Open();
        if (query.IsEmpty()) {
            if (MensagemProduto) MsgBox(QStringLiteral("ID ou código de barras inexistente!"), QStringLiteral("Aviso"), 16, true);
            return produto;
        }
        if (query.RecordCount() == 1) {
            tomar(query);
            return produto;
        }
    }
    if (EstoqueJanelas()) EstoqueJanelas()->EscolherProduto(fOwner, lista, tomar);
    return produto;
}

void TEstoque::Preencher(TProdutoDto &Produto, const TDataSet &Linha, bool Preco, bool ComissaoTabela) const
{
    const auto campo = [&](const char *alias) -> TField & { return Linha.FieldByName(QString::fromUtf8(alias)); };
    const auto texto = [&](const char *alias) { return campo(alias).AsString(); };
    const auto valor = [&](const char *alias) { return campo(alias).AsCurrency(); };
    Produto.ID = campo("Id. Produto").AsInt64();
    Produto.nome = texto("Nome");
    Produto.un = texto("Unid.");
    Produto.Estoque = valor("Estoque");
    Produto.referencia = texto("Referência");
    Produto.idgrupoProduto = campo("Id. Grupo").AsInteger();
    Produto.Tipo = texto("Tipo");
    Produto.Fracionado = texto("tpFracionado");
    Produto.pesoLiquido = valor("Peso Líquido");
    Produto.pesoBruto = valor("Peso Bruto");
    Produto.Comissao = valor("Comissão");
    Produto.ncm = texto("NCM");
    Produto.Origem = texto("Origem");
    Produto.cstICMS = texto("CST ICMS");
    Produto.PercentRedICMS = valor("% Red. ICMS");
    Produto.PercentICMS = valor("% ICMS");
    Produto.PercentAgrICMSST = valor("% Agr. ICMS ST");
    Produto.PercentRedICMSST = valor("% Red. ICMS ST");
    Produto.PercentICMSST = valor("% ICMS ST");
    Produto.cstIPI = texto("CST IPI");
    if (const TField *ipi = Linha.FindField(QStringLiteral("% IPI"))) Produto.PercentIPI = ipi->AsCurrency();
    Produto.cstPIS = texto("CST PIS");
    Produto.PercentPIS = valor("% PIS");
    Produto.Manufatura = texto("Manufatura");
    Produto.TipoProd = campo("Tipo Prod.").AsInteger();
    Produto.cstCOFINS = texto("CST COFINS");
    Produto.PercentCOFINS = valor("% COFINS");
    Produto.IAT = texto("Arred/Trunc");
    Produto.valorAquisicao = valor("valAquisicao");
    Produto.valorCompra = valor("valCompra");
    Produto.ValorCusto = valor("custo");
    Produto.CodigoANP = texto("Cod. ANP");
    Produto.pGLP = valor("% GLP");
    Produto.pGNn = valor("% GNn");
    Produto.pGNi = valor("% GNi");
    Produto.CODIF = texto("Cod. CODIF");
    Produto.controleNumSerie = texto("Controle Num. Série") == QLatin1String("S");
    Produto.controleLote = texto("Controle Lote") == QLatin1String("S");
    Produto.cargaBalanca = texto("cargaBalanca");
    Produto.ProducaoMista = texto("producaoMista");
    if (Preco) {
        auto preco = std::make_unique<TPrecoDto>();
        preco->SetValor(valor("Preço"));
        if (ComissaoTabela) preco->PComissao = valor("Comissao Tabela");
        preco->QtdeMinima = 0;
        Produto.ListaPrecos.Add(std::move(preco));
    }
}
