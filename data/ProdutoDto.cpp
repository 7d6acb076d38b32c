/*
 * Holds one product in memory and works out its prices, its extended name, its extras and its
 * kind. Clear and Clone assign the whole TProdutoDtoValores part in one step and handle the price
 * tiers apart from it. The extended name calls the tier look-up to price the quantity before
 * working out the tax. GetOpcionais and GetControleLote ask the database by ID, through the
 * connection passed at construction, which has to outlive those calls.
 */
#include "data/ProdutoDto.h"

#include "data/TamanhoDto.h"
#include "platform/db/Query.h"
#include "platform/values/FormatBR.h"

#include <array>

TProdutoDto::TProdutoDto(TFDConnection *conector) : fConector(conector) {}

void TProdutoDto::Clear()
{
    // Assigns only the base part: fConector stays, and a field added to TProdutoDtoValores is
    // reset without a change here. The tiers are outside that part and need their own call.
    static_cast<TProdutoDtoValores &>(*this) = TProdutoDtoValores();
    ListaPrecos.Clear();
}

std::unique_ptr<TProdutoDto> TProdutoDto::Clone() const
{
    auto copia = std::make_unique<TProdutoDto>(fConector);
    static_cast<TProdutoDtoValores &>(*copia) = *this;
    // Has to follow the assignment above, which would otherwise bring the source's promotion mark
    // back.
    copia->promocional = QStringLiteral("N");
    copia->ListaPrecos = ListaPrecos.Clone();
    return copia;
}

TPrecoDto *TProdutoDto::GetValorVenda(Currency Quantidade) const
{
    // Going from the last tier down makes the first match the largest minimum. With minimums 1, 10
    // and 50, a quantity of 12 fails 50 and returns the tier of 10.
    for (int i = ListaPrecos.Count() - 1; i >= 0; --i) {
        TPrecoDto *preco = ListaPrecos[i];
        if (Currency::fromInt(preco->QtdeMinima) <= Quantidade) return preco;
    }
    return nullptr;
}

QString TProdutoDto::GetNomeEstendido(Currency qtde) const
{
    QString texto = nome;
    if (PercentIBPTax > Currency()) {
        // Without a tier for the quantity the product's own price stands in.
        const TPrecoDto *preco = GetValorVenda(qtde);
        const Currency total = (preco ? preco->Valor() : valVenda) * qtde;
        // At 10% and a price of 5,00 for 2 units, the total is 10,00 and the tax 10 x 10,00 / 100
        // = 1,00.
        const Currency imposto = MulDiv(PercentIBPTax, total, Currency::fromInt(100));
        texto += QStringLiteral(" Impostos: ") + FormatFloat(QStringLiteral("0.00"), PercentIBPTax) + QStringLiteral("% ") +
                 FormatFloat(QStringLiteral("0.00"), imposto) + QStringLiteral("$");
    }
    if (!cest.isEmpty()) texto = QStringLiteral("CEST") + cest + QStringLiteral(" ") + texto;
    return texto;
}

TListaOpcionaisDto TProdutoDto::GetOpcionais(const TTamanhoDto *tamanho) const
{
    TFDQuery query(fConector);
    query.SQL.Add(QStringLiteral("SELECT"));
    query.SQL.Add(QStringLiteral("  po.idOpcional"));
    query.SQL.Add(QStringLiteral("  ,p.nome"));
    if (tamanho) {
        // The extra's price for the size when it has one, its own price otherwise.
        for (const char *linha : {"  ,COALESCE(", "    (", "      SELECT pt.valor", "      FROM produtos_tamanho AS pt",
                                  "      WHERE", "        pt.idProduto = po.idOpcional", "        AND pt.idTamanho = :idTamanho",
                                  "    ),", "    p.valVenda", "  ) AS valor"})
            query.SQL.Add(QString::fromLatin1(linha));
    } else {
        // Keeps the alias of the other branch, so the reading loop finds valor either way.
        query.SQL.Add(QStringLiteral("  ,p.valVenda AS valor"));
    }
    for (const char *linha : {"FROM produtos_opcionais AS po", "  JOIN produtos AS p ON (p.idProduto = po.idOpcional)", "WHERE",
                              "  po.idProduto = :idProduto", "  AND p.Status = \"A\""})
        query.SQL.Add(QString::fromLatin1(linha));
    // The idTamanho parameter is in the SQL text only when a size was given, hence the same
    // condition again.
    if (tamanho) query.ParamByName(QStringLiteral("idTamanho")).AsInteger = tamanho->ID;
    query.ParamByName(QStringLiteral("idProduto")).AsInt64 = ID;
    query.Open();

    TListaOpcionaisDto opcionais;
    for (; !query.Eof(); query.Next()) {
        auto opcional = std::make_unique<TOpcionalDto>();
        opcional->IdProduto = query.FieldByName(QStringLiteral("idOpcional")).AsInt64();
        opcional->Nome = query.FieldByName(QStringLiteral("nome")).AsString();
        opcional->Valor = query.FieldByName(QStringLiteral("valor")).AsCurrency();
        opcional->Checked = true;
        opcionais.Add(std::move(opcional));
    }
    return opcionais;
}

bool TProdutoDto::GetControleLote()
{
    if (ID > 0) {
        TFDQuery query(fConector);
        for (const char *linha : {"SELECT", "  controleLote", "FROM produtos", "WHERE", "  idProduto = :idProduto"})
            query.SQL.Add(QString::fromLatin1(linha));
        query.ParamByName(QStringLiteral("idProduto")).AsInt64 = ID;
        query.Open();
        // The comparison is exact, so a lower-case "s" reads as false. The answer also replaces
        // the field in memory, which is why this method is not const.
        if (!query.IsEmpty()) controleLote = query.FieldByName(QStringLiteral("controleLote")).AsString() == QLatin1String("S");
    }
    return controleLote;
}

TTipoGrupo TProdutoDto::GetTipoToEnum() const
{
    static constexpr std::array<std::pair<char, TTipoGrupo>, 7> letras{{{'P', tgProduto},
                                                                       {'S', tgServico},
                                                                       {'V', tgVeiculo},
                                                                       {'M', tgMedicamento},
                                                                       {'C', tgCombustivel},
                                                                       {'G', tgGas},
                                                                       {'D', tgDiarias}}};
    // The whole text is compared with one letter: "s" matches as "S", while an empty or two-letter
    // Tipo falls through to tgProduto.
    const QString tipo = Tipo.toUpper();
    for (const auto &[letra, grupo] : letras)
        if (tipo == QLatin1Char(letra)) return grupo;
    return tgProduto;
}
