#pragma once

#include <QString>
#include <QStringList>
#include <memory>
#include <utility>

class PageReport;

// What the exchange coupon prints besides its fixed texts, as the sale fills it.
struct TTextosCupomTroca {
    QStringList Empresa;  // the company lines
    QString InfoVenda;    // sale number, date and time
    QString Prazo;        // "Prazo máximo para a troca: " and the last exchange date
    QString Venda;        // the sale id the bar code carries
    QString Caixa;        // cash register and operator
};

// The exchange coupon of the receipt-printer models that print through the spooler: on a
// 70 x 90 mm page, stacked from the top, the company lines, the title "CUPOM DE TROCA" between
// dashed lines, the sale line, the exchange terms, the exchange deadline, the sale id as a
// Code 128 bar code in set A, a dashed line and the cash-register line. The caller hands in the
// texts and prints it.
class TCupomTrocaSpooler {
public:
    explicit TCupomTrocaSpooler(TTextosCupomTroca textos) : fTextos(std::move(textos)) {}

    // Prints the page at once, without preview or dialog, on the printer named in the receipt
    // printer's settings. A name no printer of the spooler has is an error, and so is a text
    // the bar code cannot carry.
    void Imprimir() const;
    // The same on the named printer.
    void Imprimir(const QString &impressora) const;

    // The three lines of the exchange terms (the receipt printers print them too).
    static const QStringList &Texto();

private:
    // The page report with the texts in place, ready to prepare.
    std::unique_ptr<PageReport> rlCupomTroca() const;

    TTextosCupomTroca fTextos;
};
