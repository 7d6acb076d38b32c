#pragma once

#include "finance/ContaDto.h"
#include "platform/db/Query.h"
#include "platform/print/PageReport.h"

#include <QList>
#include <QString>

#include <memory>

class TFDConnection;
struct TEmpresa;

// The payment booklet of a sale without its window (reports/forms/rptCarneBloqueto.h): one ticket
// per receivable instalment, a stub for the shop and a part for the customer with the account's
// code in digits and as a bar code, on A4 portrait.
//
// fIdOrigem is the sale's id (ftpOrigem any kind but Sem: the receivables of the sale's movement
// that are not cancelled) or, with Sem, a comma-separated list of account ids. The ids are read
// as whole numbers and bound or written as numbers; any other text is refused before the query.
class TCarneBloqueto {
public:
    // The tickets name the company `empresa` as the payee.
    explicit TCarneBloqueto(const TEmpresa &empresa);
    virtual ~TCarneBloqueto();
    TCarneBloqueto(const TCarneBloqueto &) = delete;
    TCarneBloqueto &operator=(const TCarneBloqueto &) = delete;

    QString fIdOrigem;
    TTipoOrigem ftpOrigem = TTipoOrigem::Venda;

    TFDQuery zqMestre;
    QString fSQLBase;

    // Builds the query on the connection and opens it; false when it has no rows. Throws
    // Exception with the reason for an id text that is not one.
    bool AbrirConsulta(TFDConnection &conexao);
    // The tickets of the open query.
    const PreparedReport &PrepararBoletos(const QString &titulo);

    // The ids of fIdOrigem: one whole number, or with Sem a list of them. Throws Exception.
    static QList<qint64> IdsOrigem(const QString &texto, bool lista);

    // The ticket's fill for the query's current row (both halves get the same values).
    void DetailBand1BeforePrint(PageReport::BandEvent &e);

private:
    const QString fCedente;
    std::unique_ptr<PageReport> fQuickRep;
};

ReportLayout LayoutCarneBloqueto();
