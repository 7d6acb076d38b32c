/*
 * Compares the two amounts with no tolerance: 100.00 against 99.99 gives 1.
 */
#include "finance/TelasCaixa.h"

int MarcaBatimento(Currency ValorSistema, Currency ValorInformado)
{
    if (ValorSistema == ValorInformado) return 0;
    return ValorSistema > ValorInformado ? 1 : 2;
}
