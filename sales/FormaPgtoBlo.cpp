/*
 * Reads the payment types in one query and turns each row into a separate entry handed over to the
 * caller. The tPag text is converted once per row, and that number alone decides the NFC-e code
 * and the TEF and PIX marks.
 */
#include "sales/FormaPgtoBlo.h"

#include "platform/db/Query.h"

namespace {

// tPag as a number; -1 when it is none or lies outside the payment codes.
int CodigoTPag(const QString &tPag)
{
    bool numero = false;
    // "03" and " 3 " both read as 3; an empty text clears numero and so gives -1.
    const int codigo = tPag.trimmed().toInt(&numero);
    return numero && codigo >= 0 && codigo <= TipoNFCeMaximo ? codigo : -1;
}

}  // namespace

std::vector<std::unique_ptr<TFormaPgtoDto>> TFormaPgtoBlo::GetListaFormaPgto() const
{
    TFDQuery q(fConector);
    q.SQL.Add(QStringLiteral("SELECT codTipoPg, descricao, parcelado, tPag, tpPix, chavePix"));
    q.SQL.Add(QStringLiteral("FROM tipo_pg"));
    q.SQL.Add(QStringLiteral("ORDER BY codtipoPg"));
    q.Open();
    std::vector<std::unique_ptr<TFormaPgtoDto>> formas;
    for (; !q.Eof(); q.Next()) {
        auto forma = std::make_unique<TFormaPgtoDto>();
        forma->CodTipoPg = forma->CodTipoPgLanc = q.FieldByName(QStringLiteral("codTipoPg")).AsString();
        forma->Descricao = q.FieldByName(QStringLiteral("descricao")).AsString();
        forma->Parcelado = q.FieldByName(QStringLiteral("parcelado")).AsString() == QLatin1String("S");
        const int tPag = CodigoTPag(q.FieldByName(QStringLiteral("tPag")).AsString());
        // The -1 of an unreadable tPag becomes cash here and matches none of the codes tested
        // below, so such an entry has neither TEF nor PIX.
        forma->fTipoNFCe = tPag < 0 ? TTipoNFCe::Dinheiro : TTipoNFCe(tPag);
        // Cards and vouchers go through the card terminal.
        forma->TEF = tPag == 3 || tPag == 4 || (tPag >= 10 && tPag <= 13);
        forma->PIX = tPag == 17;
        forma->TipoPix = q.FieldByName(QStringLiteral("tpPix")).AsString();
        forma->ChavePix = q.FieldByName(QStringLiteral("chavePix")).AsString();
        formas.push_back(std::move(forma));
    }
    return formas;
}
