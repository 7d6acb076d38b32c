// TEstoque: the lookup templates of the sale and entry views and the lookup that turns the
// chosen row into a product record.

#include "sales/Estoque.h"

#include "foundation/Sessao.h"
#include "platform/db/Query.h"

#include <QHash>

#include <array>
#include <string_view>

namespace {

// One column of the templates: the sale view's expression, the entry view's (nullptr: the same),
// the alias the lookup reads it by, and whether only the operator reads it in the list.
struct TColuna {
    const char *venda;
    const char *entrada;
    const char *alias;
    bool soLista = false;
};

// Expressions that depend on the lookup stand as markers here.
constexpr const char *kEstoque = "#estoque";
constexpr const char *kPreco = "#preco";
constexpr const char *kComissaoTabela = "#comissaoTabela";

constexpr std::array<TColuna, 49> kColunas = {{
    {"p.idProduto", nullptr, "Id. Produto"},
    {"p.Nome", nullptr, "Nome"},
    {"p.un", nullptr, "Unid."},
    {kEstoque, nullptr, "Estoque"},
    {kPreco, "p.valCompra", "Preço"},
    {"p.referencia", nullptr, "Referência"},
    {"p.descricao", nullptr, "Descrição", true},
    {"p.localizacao", nullptr, "Localização", true},
    {"g.idGrupoProduto", nullptr, "Id. Grupo"},
    {"g.descricao", nullptr, "Grupo", true},
    {"g.Tipo", nullptr, "Tipo"},
    {kComissaoTabela, "0", "Comissao Tabela"},
    {"m.descricao", nullptr, "Marca", true},
    {"g.tpFracionado", nullptr, "tpFracionado"},
    {"p.codBarras", nullptr, "Cod. Barras", true},
    {"p.pesoLiquido", nullptr, "Peso Líquido"},
    {"p.pesoBruto", nullptr, "Peso Bruto"},
    {"e.descricao", nullptr, "Est. Origem", true},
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
    {"e.idEstoque", nullptr, "idEstoque", true},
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

// The place of an alias in kColunas, found while compiling.
consteval std::size_t Coluna(std::string_view alias)
{
    for (std::size_t i = 0; i < kColunas.size(); ++i)
        if (std::string_view(kColunas[i].alias) == alias) return i;
    throw "no such column";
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

// The select list of a view, built once for each form it takes; for a product taken at once
// without the list, only the columns its record takes. Price table 0 is no table: the price is
// the product's own and there is no table commission.
QStringList Colunas(bool Venda, bool Arredondar, bool ComTabela, bool SoRegistro, bool MultiEstoque)
{
    static QHash<int, QStringList> prontas;
    const int chave = (Venda ? 1 : 0) | (Arredondar ? 2 : 0) | (MultiEstoque ? 4 : 0) | (ComTabela ? 8 : 0) | (SoRegistro ? 16 : 0);
    if (const auto pronta = prontas.constFind(chave); pronta != prontas.cend()) return *pronta;
    QStringList sql{QStringLiteral("SELECT")};
    const QString preco = ComTabela ? QStringLiteral("COALESCE(IF(pr.valVenda <= 0, p.valVenda, pr.valVenda), p.valVenda)")
                                    : QStringLiteral("p.valVenda");
    for (std::size_t i = 0; i < kColunas.size(); ++i) {
        const TColuna &coluna = kColunas[Venda ? i : std::size_t(kOrdemEntrada[i])];
        if (SoRegistro && coluna.soLista) continue;
        const char *fonte = Venda || !coluna.entrada ? coluna.venda : coluna.entrada;
        QString expressao = QString::fromLatin1(fonte);
        if (fonte == kEstoque) expressao = MultiEstoque ? QStringLiteral("em.estoque") : QStringLiteral("pe.estoque");
        if (fonte == kPreco) expressao = Arredondar ? QStringLiteral("ROUND(%1, 2)").arg(preco) : preco;
        if (fonte == kComissaoTabela) expressao = ComTabela ? QStringLiteral("tp.comissaoVenda") : QStringLiteral("NULL");
        sql << QStringLiteral("  %1%2 AS `%3`").arg(sql.size() == 1 ? QString() : QStringLiteral(","), expressao,
                                                    QString::fromUtf8(coluna.alias));
    }
    return *prontas.insert(chave, sql);
}

}  // namespace

// Both views share their joins and filters. The numbers written into the statement (the stock
// location, the price table) come from the system; what the operator typed is bound.
// A text of digits only is an id and a bar code (leading zeros kept for the bar code): its
// products come from a derived table of key lookups joined by UNION, so that the server reads
// the id, the bar code and the extra bar codes each through its index. Any other text is a piece
// of the name.
TConsultaProduto TEstoque::Montar(bool Venda, qint32 IdEstoque, qint32 IdTabela, const QString &Texto,
                                  const TPromocao *Promocao) const
{
    TConsultaProduto consulta;
    consulta.Conector = fConector;
    QStringList &sql = consulta.SQL;
    const auto parametro = [&](const char *nome, const Variant &valor) {
        consulta.Parametros << qMakePair(QString::fromLatin1(nome), valor);
    };

    const bool comTabela = Venda && IdTabela != 0;
    const bool soRegistro = Promocao != nullptr;
    const bool multi = fSessao->MultiEstoque;
    sql << Colunas(Venda, Arredondar, comTabela, soRegistro, multi);
    if (Promocao) sql << QStringLiteral("  ,") + Promocao->PrecoSQL(QStringLiteral("p.idProduto")) + QStringLiteral(" AS precoPromocao");

    const QString texto = Texto.trimmed();
    const bool codigo = !texto.isEmpty() && std::all_of(texto.begin(), texto.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
    if (codigo) {
        sql << QStringLiteral("FROM (");
        bool cabe = false;
        const qint64 id = texto.toLongLong(&cabe);
        if (cabe) {
            sql << QStringLiteral("  SELECT idProduto FROM produtos WHERE idProduto = :idDigitado") << QStringLiteral("  UNION");
            parametro("idDigitado", Variant(id));
        }
        sql << QStringLiteral("  SELECT idProduto FROM produtos WHERE codBarras = :codigoDigitado") << QStringLiteral("  UNION")
            << QStringLiteral("  SELECT idProduto FROM produtos_barras WHERE codBarras = :codigoDigitado")
            << QStringLiteral(") AS chave") << QStringLiteral("  JOIN produtos AS p ON (p.idProduto = chave.idProduto)");
        parametro("codigoDigitado", Variant(texto));
    } else {
        sql << QStringLiteral("FROM produtos AS p");
    }
    sql << QStringLiteral("  LEFT JOIN grupo_produtos AS g ON (g.idGrupoProduto = p.idGrupoProduto)");
    if (!soRegistro) sql << QStringLiteral("  LEFT JOIN marcas AS m ON (m.idMarca = p.idMarca)");
    sql << QStringLiteral("  LEFT JOIN produtos_estoque AS pe ON (pe.idProduto = p.idProduto)");
    if (multi)
        sql << QStringLiteral("  LEFT JOIN estoque_multiplo AS em ON (em.idProduto = p.idProduto AND em.idEstoque = %1)").arg(IdEstoque);
    if (!soRegistro)
        sql << (multi ? QStringLiteral("  LEFT JOIN estoque AS e ON (e.idEstoque = em.idEstoque)")
                              : QStringLiteral("  LEFT JOIN estoque AS e ON (e.idEstoque = %1)").arg(IdEstoque));
    if (comTabela)
        sql << QStringLiteral("  LEFT JOIN precos AS pr ON (pr.idProduto = p.idProduto AND pr.idTabelaPreco = %1)").arg(IdTabela)
            << QStringLiteral("  LEFT JOIN tabela_precos AS tp ON (tp.idTabelaPreco = %1)").arg(IdTabela);

    sql << QStringLiteral("WHERE") << QStringLiteral("  p.status = \"A\"");
    if (Venda) sql << QStringLiteral("  AND g.SubTipo IN (\"00\", \"04\", \"09\", \"99\")");
    if (!ExibirRestaurante) sql << QStringLiteral("  AND COALESCE(g.tpRestaurante, \"\") <> \"S\"");
    if (!ExibirFracionados) sql << QStringLiteral("  AND COALESCE(g.tpFracionado, \"\") <> \"S\"");
    if (fManufatura != tmTodos)
        sql << QStringLiteral("  AND p.tpManufatura = \"%1\"").arg(ManufaturaCodigo[fManufatura].toString());
    if (multi) sql << QStringLiteral("  AND em.idEstoque = %1").arg(IdEstoque);
    if (!texto.isEmpty() && !codigo) {
        sql << QStringLiteral("  AND p.nome LIKE :nomeDigitado");
        parametro("nomeDigitado", Variant(PadraoNome(texto)));
    }
    return consulta;
}

// What the lookup list adds to a view: its search, each LIKE on a line of its own with the list's
// placeholder, the order of the rows, and how it searches and what it hides.
void TEstoque::AdicionarBusca(bool Venda, TConsultaProduto &Consulta) const
{
    QStringList &sql = Consulta.SQL;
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
    // Names without an asterisk first, then the others, each by name; or by id. Names the
    // collation takes as equal go by id, so that the list reads alike however the server finds
    // its rows (through the search's ids or not).
    sql << (fConfig.OrdemAlfabetica ? QStringLiteral("ORDER BY LOCATE(\"*\", p.nome) > 0, p.nome, p.idProduto")
                                    : QStringLiteral("ORDER BY p.idProduto"));

    Consulta.EmBranco = fConfig.OtimizarLista;
    if (fConfig.ConsultaIDNome) {
        Consulta.CamposID = {QStringLiteral("idProduto")};
        Consulta.CamposNome = {QStringLiteral("codBarras"), QStringLiteral("nome"), QStringLiteral("descricao"),
                               QStringLiteral("referencia")};
    }
    Consulta.Ocultar = {QStringLiteral("valAquisicao"), QStringLiteral("valCompra"), QStringLiteral("custo"),
                        QStringLiteral("tpFracionado"), QStringLiteral("idEstoque"), QStringLiteral("cargaBalanca"),
                        QStringLiteral("producaoMista")};
}

TConsultaProduto TEstoque::GetSQLSaida(qint32 IdEstoque, qint32 IdTabela, const QString &Texto) const
{
    TConsultaProduto consulta = Montar(true, IdEstoque, IdTabela, Texto, nullptr);
    AdicionarBusca(true, consulta);
    return consulta;
}

TConsultaProduto TEstoque::GetSQLEntrada(qint32 IdEstoque, const QString &Texto) const
{
    TConsultaProduto consulta = Montar(false, IdEstoque, 0, Texto, nullptr);
    AdicionarBusca(false, consulta);
    return consulta;
}

std::unique_ptr<TProdutoDto> TEstoque::GetProduto(bool Venda, qint32 IdEstoque, qint32 IdTabela, const QString &Texto,
                                                  bool Preco, bool ComissaoTabela)
{
    auto produto = std::make_unique<TProdutoDto>(fConector);
    const auto tomar = [&](const TDataSet &linha) { Preencher(*produto, linha, Preco, ComissaoTabela); };

    if (!Texto.trimmed().isEmpty()) {
        // The rows the list would open with (its search, still empty, matches every row): at most
        // two, in no particular order, tell none, one and more apart. The sale view brings the
        // product's promotion along, so that pricing it takes no statement of its own.
        const TConsultaProduto direta = Montar(Venda, IdEstoque, IdTabela, Texto, Venda ? &fPromocao : nullptr);
        TFDQuery query(fConector);
        query.SQL.Assign(direta.SQL);
        query.SQL.Add(QStringLiteral("LIMIT 2"));
        for (const auto &[nome, valor] : direta.Parametros) query.ParamByName(nome).Value = valor;
        if (Venda) fPromocao.Vincular(query);
        query.Open();
        if (query.IsEmpty()) {
            if (MensagemProduto && fJanelas)
                fJanelas->Avisar({QStringLiteral("ID ou código de barras inexistente!"), QStringLiteral("Aviso"), mbIconError});
            return produto;
        }
        if (query.RecordCount() == 1) {
            tomar(query);
            if (Venda) fPromocao.Conhecer(produto->ID, query.FieldByName(QStringLiteral("precoPromocao")).AsVariant());
            return produto;
        }
    }
    TConsultaProduto lista = Venda ? GetSQLSaida(IdEstoque, IdTabela, Texto) : GetSQLEntrada(IdEstoque, Texto);
    if (ComissaoTabela) lista.Ocultar << QStringLiteral("Comissao Tabela");
    if (fJanelas) fJanelas->EscolherProduto(fOwner, lista, tomar);
    return produto;
}

void TEstoque::Preencher(TProdutoDto &Produto, const TDataSet &Linha, bool Preco, bool ComissaoTabela) const
{
    // The row's fields by the place of their alias in kColunas (the views hold them in any order,
    // the list in all of them).
    static const QHash<QString, int> indices = [] {
        QHash<QString, int> h;
        for (std::size_t i = 0; i < kColunas.size(); ++i) h.insert(QString::fromUtf8(kColunas[i].alias), int(i));
        return h;
    }();
    std::array<const TField *, kColunas.size()> campos{};
    for (const TField *f : Linha.Fields())
        if (const auto i = indices.constFind(f->FieldName()); i != indices.cend()) campos[std::size_t(*i)] = f;
    const auto campo = [&](std::size_t i) -> const TField & {
        // A column the row lacks is named in the error of the data set.
        return campos[i] ? *campos[i] : Linha.FieldByName(QString::fromUtf8(kColunas[i].alias));
    };
    const auto texto = [&](std::size_t i) { return campo(i).AsString(); };
    const auto valor = [&](std::size_t i) { return campo(i).AsCurrency(); };
    Produto.ID = campo(Coluna("Id. Produto")).AsInt64();
    Produto.nome = texto(Coluna("Nome"));
    Produto.un = texto(Coluna("Unid."));
    Produto.Estoque = valor(Coluna("Estoque"));
    Produto.referencia = texto(Coluna("Referência"));
    Produto.idgrupoProduto = campo(Coluna("Id. Grupo")).AsInteger();
    Produto.Tipo = texto(Coluna("Tipo"));
    Produto.Fracionado = texto(Coluna("tpFracionado"));
    Produto.pesoLiquido = valor(Coluna("Peso Líquido"));
    Produto.pesoBruto = valor(Coluna("Peso Bruto"));
    Produto.Comissao = valor(Coluna("Comissão"));
    Produto.ncm = texto(Coluna("NCM"));
    Produto.Origem = texto(Coluna("Origem"));
    Produto.cstICMS = texto(Coluna("CST ICMS"));
    Produto.PercentRedICMS = valor(Coluna("% Red. ICMS"));
    Produto.PercentICMS = valor(Coluna("% ICMS"));
    Produto.PercentAgrICMSST = valor(Coluna("% Agr. ICMS ST"));
    Produto.PercentRedICMSST = valor(Coluna("% Red. ICMS ST"));
    Produto.PercentICMSST = valor(Coluna("% ICMS ST"));
    Produto.cstIPI = texto(Coluna("CST IPI"));
    if (const TField *ipi = campos[Coluna("% IPI")]) Produto.PercentIPI = ipi->AsCurrency();
    Produto.cstPIS = texto(Coluna("CST PIS"));
    Produto.PercentPIS = valor(Coluna("% PIS"));
    Produto.Manufatura = texto(Coluna("Manufatura"));
    Produto.TipoProd = campo(Coluna("Tipo Prod.")).AsInteger();
    Produto.cstCOFINS = texto(Coluna("CST COFINS"));
    Produto.PercentCOFINS = valor(Coluna("% COFINS"));
    Produto.IAT = texto(Coluna("Arred/Trunc"));
    Produto.valorAquisicao = valor(Coluna("valAquisicao"));
    Produto.valorCompra = valor(Coluna("valCompra"));
    Produto.ValorCusto = valor(Coluna("custo"));
    Produto.CodigoANP = texto(Coluna("Cod. ANP"));
    Produto.pGLP = valor(Coluna("% GLP"));
    Produto.pGNn = valor(Coluna("% GNn"));
    Produto.pGNi = valor(Coluna("% GNi"));
    Produto.CODIF = texto(Coluna("Cod. CODIF"));
    Produto.controleNumSerie = texto(Coluna("Controle Num. Série")) == QLatin1String("S");
    Produto.controleLote = texto(Coluna("Controle Lote")) == QLatin1String("S");
    Produto.cargaBalanca = texto(Coluna("cargaBalanca"));
    Produto.ProducaoMista = texto(Coluna("producaoMista"));
    if (Preco) {
        auto preco = std::make_unique<TPrecoDto>();
        preco->SetValor(valor(Coluna("Preço")));
        if (ComissaoTabela) preco->PComissao = valor(Coluna("Comissao Tabela"));
        preco->QtdeMinima = 0;
        Produto.ListaPrecos.Add(std::move(preco));
    }
}
