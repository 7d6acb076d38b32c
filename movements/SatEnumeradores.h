#pragma once

#include <QStringView>
#include <array>
#include <optional>

// The codes of a CF-e coupon line. Each enumeration has a code table indexed by its ordinal;
// several values may share the empty code.

// Origin of the goods (the ICMS origin digit).
enum class TOrigemMercadoria {
    omNacional, omEstrangeiraImportacaoDireta, omEstrangeiraAdquiridaBrasil, omNacionalConteudoImportacaoSuperior40,
    omNacionalProcessosBasicos, omNacionalConteudoImportacaoInferiorIgual40, omEstrangeiraImportacaoDiretaSemSimilar,
    omEstrangeiraAdquiridaBrasilSemSimilar, omNacionalConteudoImportacaoSuperior70
};

// ICMS situation: the CSTs (written with the origin digit 0 in front), the CSOSNs of the Simples
// Nacional, and values without a code.
enum class TCstCsosn {
    icmsVazio, icms00, icms10, icms20, icms30, icms40, icms41, icms45, icms50, icms51, icms60, icms70, icms80, icms81,
    icms90, cstPart10, cstPart90, cstRep41, csosn101, csosn102, csosn103, csosn201, csosn202, csosn203, csosn300,
    csosn400, csosn500, csosn900
};

inline constexpr std::array<QStringView, 28> CstCsosnCodigo = {
    u"",    u"000", u"010", u"020", u"030", u"040", u"041", u"045", u"050", u"051", u"060", u"070", u"080", u"081",
    u"090", u"",    u"",    u"",    u"101", u"102", u"103", u"201", u"202", u"203", u"300", u"400", u"500", u"900"};

// PIS and COFINS situations, in the same order, the empty code last.
enum class TCstPis {
    pis01, pis02, pis03, pis04, pis05, pis06, pis07, pis08, pis09, pis49, pis50, pis51, pis52, pis53, pis54, pis55,
    pis56, pis60, pis61, pis62, pis63, pis64, pis65, pis66, pis67, pis70, pis71, pis72, pis73, pis74, pis75, pis98,
    pis99, pisVazio
};
enum class TCstCofins {
    cof01, cof02, cof03, cof04, cof05, cof06, cof07, cof08, cof09, cof49, cof50, cof51, cof52, cof53, cof54, cof55,
    cof56, cof60, cof61, cof62, cof63, cof64, cof65, cof66, cof67, cof70, cof71, cof72, cof73, cof74, cof75, cof98,
    cof99, cofVazio
};

inline constexpr std::array<QStringView, 34> CstPisCofinsCodigo = {
    u"01", u"02", u"03", u"04", u"05", u"06", u"07", u"08", u"09", u"49", u"50", u"51", u"52", u"53", u"54", u"55", u"56",
    u"60", u"61", u"62", u"63", u"64", u"65", u"66", u"67", u"70", u"71", u"72", u"73", u"74", u"75", u"98", u"99", u""};

// How a product line brings its amounts to their places.
enum class TIndicadorRegra { irArredondamento, irTruncamento, irSem };

// The code text of a value.
template <class E, std::size_t N>
QStringView CodigoCst(const std::array<QStringView, N> &tabela, E valor)
{
    return tabela[std::size_t(valor)];
}

// The first value whose code equals the text exactly (case counts); none when no code does.
template <class E, std::size_t N>
std::optional<E> CstDoCodigo(const std::array<QStringView, N> &tabela, QStringView codigo)
{
    for (std::size_t i = 0; i < N; ++i)
        if (tabela[i] == codigo) return E(i);
    return std::nullopt;
}
