#include "finance/TelasCaixa.h"

namespace {

TTelasCaixa &registradas()
{
    static TTelasCaixa telas;
    return telas;
}

}  // namespace

int MarcaBatimento(Currency ValorSistema, Currency ValorInformado)
{
    if (ValorSistema == ValorInformado) return 0;
    return ValorSistema > ValorInformado ? 1 : 2;
}

void RegistrarTelasCaixa(TTelasCaixa telas) { registradas() = std::move(telas); }

const TTelasCaixa &TelasCaixa() { return registradas(); }

void AvisarCaixa(const QString &texto, const QString &titulo, TMsgBoxFlags flags)
{
    if (registradas().Aviso) registradas().Aviso(TAviso{texto, titulo, flags});
}
