#pragma once

#include "platform/values/Currency.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>

class TFDConnection;
class TUserAccess;

// The sales list's filter, its four totals, its lookups and the identification of the seller,
// without the list's widgets. What the operator types reaches SQL only as the numbers read from
// the boxes, bound or written as numbers, and the period only as formatted date literals.

// The type combo's items ("Todos", "Orçamento", "Pré-Venda") and the situation combo's ("Todos",
// "Aberto", "Reservado", "Finalizado", "Cancelado"), in their order.
QStringList ItensTipoVenda();
QStringList ItensSituacaoVenda();

// The list's default period: yesterday at 00:00:00 to today at 23:59:59.
QDateTime InicioPeriodoPadrao();
QDateTime FimPeriodoPadrao();
// The period after a customer pick: 60 months before today at 00:00:00.
QDateTime InicioPeriodoCliente();

// The code between the brackets of a box that shows "[code] name" (-1 without brackets or when
// it is no whole number).
qint64 CodigoEntreColchetes(const QString &caixa);

// What the list's filter panel holds.
struct TFiltroVendas {
    QDateTime Inicio;
    QDateTime Fim;
    QString Cliente;   // the customer box: "[id] name" after a pick
    QString Vendedor;  // the identified seller as the seller box showed him: "[id] name"
    int Tipo = -1;     // index in ItensTipoVenda; -1 nothing chosen
    int Situacao = -1; // index in ItensSituacaoVenda; -1 nothing chosen

    // The list's and the totals' condition lines: the sale's date and time together within the
    // period, and the date within the period's days (implied by the first for every time of day,
    // and the test the date indexes serve), the customer (when the box names one above 0), the
    // seller (when the box is not empty; -1, which matches nothing, when it names none), the type
    // and the situation.
    QStringList Condicoes() const;
    // The "Buscar" lookup's: the sale date alone within the period's days, then the seller, type
    // and situation of Condicoes (no customer).
    QStringList CondicoesBusca() const;

private:
    // "v.dtVenda BETWEEN" the period's first and last day.
    QString Dias() const;
    QStringList CondicoesVendedorTipoSituacao() const;
};

// The sums of vTotal (a missing value counting 0) of the orders of those conditions: open ("A"
// and "R"), finished ("F"), open and finished together, and cancelled ("C"), which are no part
// of the total.
struct TTotaisVendas {
    Currency Aberto;
    Currency Concluidas;
    Currency Total;
    Currency Canceladas;
};
TTotaisVendas CalcularTotaisVendas(TFDConnection &conexao, const QStringList &condicoes);
// A total as the list shows it: currency text with two decimals ("R$ 1.234,50").
QString TextoTotal(Currency valor);

// The lookups' SQL templates (see TlstAuxiliar): the customers of the list's customer filter,
// and the orders of "Buscar" under those conditions.
QStringList ConsultaClientes();
QStringList ConsultaBuscaVendas(const QStringList &condicoes);
// The company name of the customer (tpCliente "S") of that id; nothing when there is none.
std::optional<QString> BuscarCliente(TFDConnection &conexao, qint64 id);

// The seller's code in the seller box: the code between the brackets when the box shows an
// identified seller, otherwise the box's digits; 0 when that is no number.
qint32 CodigoVendedor(const QString &caixa);

// An active seller: a person with status "A" and tpVendedor "S".
struct TVendedor {
    qint32 IdPessoa = 0;
    QString RazaoSocial;
    // "[id] name", as the seller box shows him.
    QString Texto() const;
};
// The active seller of that id; nothing for id 0 or when there is none.
std::optional<TVendedor> BuscarVendedor(TFDConnection &conexao, qint32 idPessoa);

// The identification of a seller by the login password of an operator linked to him through
// setores_por_operador. The operators' rows are read by the seller's id and the typed text is
// verified in code (TUserAccess::AnyUserPasswordHolds): an inactive operator, an expired password
// or a row whose key does not hold never identifies, and a seller without operators takes the
// same time to refuse. Refusals are counted by the object (the sales list holds one): at the user
// component's MaxLoginAttempts refusals in a row (0: no limit) the answer is Limite and the count
// starts again, as it does after an identification.
enum class TIdentificacao { Identificado, Recusado, Limite };
class TIdentificacaoVendedor {
public:
    TIdentificacao Identificar(TFDConnection &conexao, const TUserAccess &ua, qint32 idPessoa, const QString &senha);

private:
    int fRecusas = 0;  // refusals in a row
};
// The audit line of the refusal that reached the limit.
QString MensagemLimiteVendedor(qint32 idPessoa, int recusas);
