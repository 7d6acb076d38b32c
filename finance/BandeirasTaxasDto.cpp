/*
 * Gives card brands their names, looks up the fee row of a machine and brand, and picks from a row
 * the rate that fits a payment. The rate depends on the kind of payment and, for credit cards
 * alone, on the number of instalments.
 */
#include "finance/BandeirasTaxasDto.h"

QString NomeBandeira(int aCodigo)
{
    // Codes 10 to 98 have no name; the empty text lets a loop up to BandeiraMaxima skip them.
    switch (aCodigo) {
    case 1: return QStringLiteral("Visa");
    case 2: return QStringLiteral("Mastercard");
    case 3: return QStringLiteral("American Express");
    case 4: return QStringLiteral("Sorocred");
    case 5: return QStringLiteral("Diners Club");
    case 6: return QStringLiteral("Elo");
    case 7: return QStringLiteral("Hipercard");
    case 8: return QStringLiteral("Aura");
    case 9: return QStringLiteral("Cabal");
    case 99: return QStringLiteral("Outros");
    default: return QString();
    }
}

Currency TBandeirasTaxasDto::GetTaxa(TTipoNFCe aTipo, qint32 aQtdePar)
{
    switch (aTipo) {
    case TTipoNFCe::CartaoCredito: {
        // The position is the instalment count less one, so 3 instalments read fCred03. Keep the
        // order.
        TCurrencyField *const porParcela[] = {&fCred01, &fCred02, &fCred03, &fCred04, &fCred05, &fCred06,
                                              &fCred07, &fCred08, &fCred09, &fCred10, &fCred11, &fCred12};
        return aQtdePar >= 1 && aQtdePar <= 12 ? porParcela[aQtdePar - 1]->Value() : fCred13.Value();
    }
    case TTipoNFCe::CartaoDebito: return fDebito.Value();
    case TTipoNFCe::ValeAlimentacao:
    case TTipoNFCe::ValeRefeicao:
    case TTipoNFCe::ValePresente:
    case TTipoNFCe::ValeCombustivel: return fVale.Value();
    default: return Currency();
    }
}

TBandeirasTaxasDto *TListaBanTax::Find(qint32 aIdMaquineta, qint32 aIdBandeira) const
{
    // A plain scan, so the rows may stand in any order.
    for (TBandeirasTaxasDto *taxa : *this)
        if (taxa->IdMaquinetaPOS().Value() == aIdMaquineta && taxa->IdBandeira().Value() == aIdBandeira) return taxa;
    return nullptr;
}
