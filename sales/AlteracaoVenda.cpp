/*
 * Decides whether a sale may still be changed: the stored version is compared first, the stored
 * status is read only when that matched, and one exit reports either refusal.
 */
#include "sales/AlteracaoVenda.h"

#include "data/VendaDto.h"
#include "platform/db/Query.h"
#include "sales/Venda.h"
#include "sales/VendaBlo.h"
#include "sales/VersaoVenda.h"

bool VerificarAlteracaoVenda(const TVenda &venda, TFDConnection &conexao, bool ExigirAbertaOuReservada, const QString &caption,
                             const std::function<void(const TAviso &aviso)> &Avisar)
{
    const qint64 id = venda.GetDados()->IdVenda;
    bool igual = TVersaoVenda::Ler(conexao, id, false) == venda.GetVendaBlo()->Versao();
    if (igual && ExigirAbertaOuReservada && id > 0) {
        TFDQuery q(&conexao);
        q.SQL.Add(QStringLiteral("SELECT `status` FROM vendas WHERE idVenda = :idVenda"));
        q.ParamByName(QStringLiteral("idVenda")).AsInt64 = id;
        q.Open();
        // A row gone by this second read leaves the version's answer standing. The upper-casing
        // above lets a stored "a" or "r" pass too.
        if (!q.IsEmpty()) {
            const QString status = q.FieldByName(QStringLiteral("status")).AsString().toUpper();
            igual = status == QLatin1String("A") || status == QLatin1String("R");
        }
    }
    if (!igual && Avisar) Avisar({MensagemVendaAlterada(), caption, mbIconInformation});
    return igual;
}
