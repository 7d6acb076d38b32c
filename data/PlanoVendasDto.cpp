#include "data/PlanoVendasDto.h"

#include "platform/values/Convert.h"

namespace {

const QChar Barra = QLatin1Char('\\');

}  // namespace

qint32 TPlanoVendasDto::GetQtdeParcelas() const
{
    if (Intervalo.isEmpty()) return 0;
    // Each step drops the separator and the character after it, so an empty part between two
    // separators ("30\\60") is not counted, while a trailing separator is.
    QString resto = Intervalo;
    qint32 qtde = 1;
    for (qsizetype pos = resto.indexOf(Barra); pos >= 0; pos = resto.indexOf(Barra)) {
        ++qtde;
        resto.remove(0, pos + 2);
    }
    return qtde;
}

std::vector<qint32> TPlanoVendasDto::GetIntervalo() const
{
    const qint32 qtde = GetQtdeParcelas();
    std::vector<qint32> dias;
    dias.reserve(size_t(qtde));
    QString resto = Intervalo + Barra;
    for (qint32 i = 0; i < qtde; ++i) {
        const qsizetype pos = resto.indexOf(Barra);
        dias.push_back(StrToIntDef(resto.left(pos), 30));
        resto.remove(0, pos + 1);
    }
    return dias;
}
