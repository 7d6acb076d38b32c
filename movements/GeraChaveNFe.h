#pragma once

#include "platform/values/DateTime.h"

#include <QString>

// The 44-digit access key of an NF-e (model 55) or NFC-e (model 65), in the published layout:
// cUF (2), year and month of issue (4), CNPJ or CPF (14), model (2), series (3), number (9),
// emission type (1), numeric code (8) and the modulus-11 check digit of the 43 before it. Fill the
// fields, call GeraID, read getID.
class TGeraChaveNFe {
public:
    // Builds the key, the identifier and cDV. A part wider than its place, a cUF that is not two
    // digits, a missing issue date or a part with a character that is no digit (the CNPJ loses its
    // mask first, but keeps its blanks) throws EParamError naming the part: the key always has 44 digits.
    bool GeraID();
    // "NFe" followed by the key of the last GeraID.
    QString getID() const { return ID; }

    qint32 cUF = 0;        // the issuer's state code
    TDateTime dhEmi;       // only its year and month count
    QString CnpjCpf;       // with or without its mask
    QString modelo;        // "55" or "65"
    qint32 serie = 0;
    qint32 nNF = 0;
    qint32 tpEmis = 0;     // emission type
    QString cNF;           // the document's numeric code
    qint32 cDV = 0;        // the check digit, set by GeraID

private:
    QString ID;
};

// Whether the text is an access key: 44 digits, the last being the check digit of the others.
bool ChaveNFeValida(const QString &chave);

// The server numbers (setting MYSQL/IDSERV) an NF-e or NFC-e key can carry: its 8-digit numeric
// code is the server number followed by the six digits of the issue time.
inline constexpr qint64 NumeroServidorMaximo = 99;
// The refusal of a server number outside 0 to NumeroServidorMaximo, with the reason; empty when
// the key can carry it.
QString RecusaNumeroServidor(qint64 numero);
