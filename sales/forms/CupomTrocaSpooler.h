#pragma once

#include <QString>
#include <QStringList>

// The exchange coupon of the receipt-printer models that print through the spooler: a 70 x 90 mm
// page with the company lines, the title "CUPOM DE TROCA" between dashed lines, the sale line,
// the exchange terms, the exchange deadline, the sale id as a Code 128 (set A) bar code and the
// cash-register line. The caller fills the texts and prints it.
class TCupomTrocaSpooler {
public:
    QStringList mEmpresa;  // the company lines
    QString lInfoVenda;    // sale number, date and time
    QString lDataHora;     // "Prazo máximo para a troca: " and the last exchange date
    QString bcVenda;       // the sale id the bar code carries
    QString lCaixa;        // cash register and operator

    // Prints the page at once, without preview or dialog, on the printer named in the receipt
    // printer's settings. A name no printer of the spooler has is an error; a text the bar code
    // cannot carry too.
    void Imprimir() const;
    // The same on the named printer.
    void Imprimir(const QString &impressora) const;

    // The three lines of the exchange terms.
    static const QStringList Texto;
};
