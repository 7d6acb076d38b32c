/*
 * Translates tax situation codes between enum and text through code tables, works out the
 * approximate tax burden of a line and resets the whole tax group. PIS and COFINS use the same
 * table, so a change to it reaches both.
 */
#include "movements/ImpostosSATDto.h"

#include "foundation/Calculo.h"

QString TICMSSATDto::CstToString() const { return CodigoCst(CstCsosnCodigo, CST).toString(); }

std::optional<TCstCsosn> TICMSSATDto::StringToCst(const QString &cst) { return CstDoCodigo<TCstCsosn>(CstCsosnCodigo, cst); }

QString TPISSATDto::CstToString() const { return CodigoCst(CstPisCofinsCodigo, CST).toString(); }

std::optional<TCstPis> TPISSATDto::StringToCst(const QString &cst) { return CstDoCodigo<TCstPis>(CstPisCofinsCodigo, cst); }

QString TCOFINSSATDto::CstToString() const { return CodigoCst(CstPisCofinsCodigo, CST).toString(); }

std::optional<TCstCofins> TCOFINSSATDto::StringToCst(const QString &cst)
{
    return CstDoCodigo<TCstCofins>(CstPisCofinsCodigo, cst);
}

void TLei12741::Clear()
{
    NacionalPer = EstadualPer = MunicipalPer = Currency();
}

void TLei12741::Calcular(Currency total)
{
    const Currency cem = Currency::fromInt(100);
    // For example, a total of 200.00 at 13.45 percent gives 26.90.
    NacionalVal = TCalculo::Proporcao(total, NacionalPer, cem, 4);
    EstadualVal = TCalculo::Proporcao(total, EstadualPer, cem, 4);
    MunicipalVal = TCalculo::Proporcao(total, MunicipalPer, cem, 4);
}

void TImpostosSATDto::Clear()
{
    // This keeps the burden amounts until the next Calcular, while the records below are reset
    // whole.
    Lei12741.Clear();
    ICMS.Clear();
    PIS.Clear();
    PISST.Clear();
    COFINS.Clear();
    COFINSST.Clear();
    ISSQN.Clear();
}
