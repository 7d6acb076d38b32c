#pragma once

#include "platform/print/PageReport.h"
#include "platform/values/Currency.h"
#include "platform/values/DateTime.h"

#include <QString>
#include <QStringList>

#include <memory>

class AMiniImpressora;

// One person of a promissory note: the debtor who signs it or the creditor.
struct TPessoa {
    QString Nome, CpfCnpj, Estado, Cidade, Bairro, Logradouro, Numero;
};

struct TNota {
    qint64 Numero = 0;
    TDateTime Emissao;
    TDateTime Vencimento;
    Currency Valor;
};

// The promissory note for the amount financed in a sale, without its window
// (reports/forms/rptNotaPromissoria.h): the band report on A4 or A5 paper, the 48-column
// dot-matrix text and the receipt-printer lines. The caller fills Nota, Emitente and Credor.
// Line breaks inside the values print as blanks.
class TNotaPromissoria {
public:
    TNotaPromissoria();
    virtual ~TNotaPromissoria();
    TNotaPromissoria(const TNotaPromissoria &) = delete;
    TNotaPromissoria &operator=(const TNotaPromissoria &) = delete;

    TNota Nota;
    TPessoa Emitente;  // the debtor who signs
    TPessoa Credor;

    // The band report laid out on A4 portrait or A5 landscape.
    const PreparedReport &PrepararNota(PageSetup::Paper papel, const QString &titulo);

    // The 48-column text for a dot-matrix roll, every line ending in CR LF; written in CP1252 by
    // the caller.
    QString TextoMatricialBobina() const;
    // Fills the receipt printer's buffer with the note.
    void MontarMiniImpressora(AMiniImpressora &impressora) const;

    // "15 de Março de 2024".
    static QString DataPorExtenso(TDateTime data);
    // Street, number, district, city and state, every separator kept.
    QString EnderecoEmitente() const;
    // The note's text up to the amount: the due day and year in words.
    QString TextoNota() const;

private:
    // The promise as the note and the text documents word it, the due day and year in words, up
    // to "A QUANTIA DE": `depoisDoDia` stands between the day and the month.
    QString Promessa(const QString &depoisDoDia) const;
    void TitleBand1BeforePrint(PageReport &r);
    // The body's lines as the dot-matrix and the receipt-printer texts have them; `semAcentos`
    // takes the accents away where the dot-matrix text does.
    QStringList LinhasTexto(bool semAcentos) const;
    QString LinhaNumeroVencimento(bool semAcentos) const;
    QString LinhaValor() const;
    QString LinhaEmissao() const;

    std::unique_ptr<PageReport> fQuickRep;
};

ReportLayout LayoutNotaPromissoria();
