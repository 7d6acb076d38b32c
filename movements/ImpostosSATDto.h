#pragma once

#include "movements/SatEnumeradores.h"
#include "platform/values/Currency.h"

#include <QString>
#include <optional>

// The taxes of one CF-e coupon line. The records only hold what the coupon declares: nothing
// here computes a tax.

class TICMSSATDto {
public:
    void Clear() { *this = TICMSSATDto(); }
    // The code text of CST ("060" for icms60).
    QString CstToString() const;
    // The value whose code text is exactly cst; none when no code is ("60" is none).
    static std::optional<TCstCsosn> StringToCst(const QString &cst);

    TOrigemMercadoria orig = TOrigemMercadoria::omNacional;
    TCstCsosn CST = TCstCsosn::icmsVazio;
    Currency Percentual;
    Currency Valor;
};

class TPISSATDto {
public:
    void Clear() { *this = TPISSATDto(); }
    QString CstToString() const;
    static std::optional<TCstPis> StringToCst(const QString &cst);

    TCstPis CST = TCstPis::pisVazio;
    Currency BaseCalculo;
    Currency Percentual;
    Currency Valor;
};

class TPISSTSATDto {
public:
    void Clear() { *this = TPISSTSATDto(); }

    Currency BaseCalculo;
    Currency Percentual;
    Currency Valor;
};

class TCOFINSSATDto {
public:
    void Clear() { *this = TCOFINSSATDto(); }
    QString CstToString() const;
    static std::optional<TCstCofins> StringToCst(const QString &cst);

    TCstCofins CST = TCstCofins::cofVazio;
    Currency BaseCalculo;
    Currency Percentual;
    Currency Valor;
};

class TCOFINSSTSATDto {
public:
    void Clear() { *this = TCOFINSSTSATDto(); }

    Currency BaseCalculo;
    Currency Percentual;
    Currency Valor;
};

class TISSQNSATDto {
public:
    void Clear() { *this = TISSQNSATDto(); }

    Currency vDeducISSQN;
    Currency BaseCalculo;
    Currency vAliq;
    Currency vISSQN;
    qint32 cMunFG = 0;
    qint32 cListServ = 0;
    QString cServTribMun;
    qint32 cNatOp = 0;
    bool IncentivoFisc = false;
};

// The approximate tax burden of a line (Lei 12.741): the federal, state and municipal
// percentages and the amounts worked out from them.
class TLei12741 {
public:
    // The percentages back to 0; the amounts stay until they are worked out again.
    void Clear();
    // The three amounts: the total times each percentage / 100, to four places.
    void Calcular(Currency total);

    Currency NacionalPer;
    Currency EstadualPer;
    Currency MunicipalPer;
    Currency NacionalVal;
    Currency EstadualVal;
    Currency MunicipalVal;
};

class TImpostosSATDto {
public:
    void Clear();

    TLei12741 Lei12741;
    TICMSSATDto ICMS;
    TPISSATDto PIS;
    TPISSTSATDto PISST;
    TCOFINSSATDto COFINS;
    TCOFINSSTSATDto COFINSST;
    TISSQNSATDto ISSQN;
};
