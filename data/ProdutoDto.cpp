#include "data/ProdutoDto.h"

#include "platform/values/FormatBR.h"

#include <array>

TProdutoDto::TProdutoDto(TFDConnection *conector) : fConector(conector) {}

void TProdutoDto::Clear()
{
    static_cast<TProdutoDtoValores &>(*this) = TProdutoDtoValores();
    ListaPrecos.Clear();
}

std::unique_ptr<TProdutoDto> TProdutoDto::Clone() const
{
    auto copia = std::make_unique<TProdutoDto>(fConector);
    static_cast<TProdutoDtoValores &>(*copia) = *this;
    copia->promocional = QStringLiteral("N");
    copia->ListaPrecos = ListaPrecos.Clone();
    return copia;
}

TPrecoDto *TProdutoDto::GetValorVenda(Currency Quantidade) const
{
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
        const Currency imposto = MulDiv(PercentIBPTax, total, Currency::fromInt(100));
        texto += QStringLiteral(" Impostos: ") + FormatFloat(QStringLiteral("0.00"), PercentIBPTax) + QStringLiteral("% ") +
                 FormatFloat(QStringLiteral("0.00"), imposto) + QStringLiteral("$");
    }
    if (!cest.isEmpty()) texto = QStringLiteral("CEST") + cest + QStringLiteral(" ") + texto;
    return texto;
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
    const QString tipo = Tipo.toUpper();
    for (const auto &[letra, grupo] : letras)
        if (tipo == QLatin1Char(letra)) return grupo;
    return tgProduto;
}
