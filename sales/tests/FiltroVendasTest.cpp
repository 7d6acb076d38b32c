/*
 * Checks the sales list's filter from the text of its boxes to the rows it finds. The first tests
 * need no database: they compare the generated SQL conditions line by line and the seller code
 * read from a box. The others store people, operators and sales in a fresh database, with the
 * clock fixed because the default periods are derived from it. They then run the seller and
 * customer lookups, the password identification with its count of refusals, the totals and the
 * period conditions against those rows.
 */
#include "sales/FiltroVendas.h"

#include "foundation/tests/QtPrinters.h"
#include "platform/db/Query.h"
#include "users/tests/UserAccessFixture.h"

namespace {

// With this moment the default period runs from 2024-06-14 00:00:00 to 2024-06-15 23:59:59. The
// dates stored in the tests are chosen around those two ends, so moving it changes the expected
// results.
const QDateTime Agora(QDate(2024, 6, 15), QTime(10, 0));

// Sets the two ends only; the customer, seller, type and situation keep the defaults of
// TFiltroVendas.
TFiltroVendas Periodo(const QDateTime &inicio, const QDateTime &fim)
{
    TFiltroVendas f;
    f.Inicio = inicio;
    f.Fim = fim;
    return f;
}

TEST(FiltroVendasCondicoes, TheBoxesReachTheConditionsOnlyAsNumbersAndTheCombosAsTheirLetters)
{
    struct Caso {
        const char *regra;
        const char *cliente;
        const char *vendedor;
        int tipo, situacao;
        QStringList depois;  // the lines after the period's
    };
    // The two boxes treat unusable text differently. A customer without a valid code in brackets
    // adds no condition, so "[0] X" leaves all customers in. A seller text without one becomes -1,
    // so "CARLOS" or a bare "10" finds no sale instead of the sales of all sellers. The uneven
    // spaces are part of the expected text, since the lines are compared exactly.
    const Caso casos[] = {
        {"nothing chosen: the period alone", "", "", -1, -1, {}},
        {"\"Todos\" adds nothing", "", "", 0, 0, {}},
        {"a picked customer and an identified seller", "[3] CONSTRUTORA", "[10] CARLOS", 1, 3,
         {"  AND v.idCliente = 3", " AND v.idVendedor= 10", "  AND v.tipo = 'NOR'", "  AND v.status = 'F'"}},
        {"customer 0 and a typed name filter nobody", "[0] X", "CARLOS", 2, 4,
         {" AND v.idVendedor= -1", "  AND v.tipo = 'PRE'", "  AND v.status = 'C'"}},
        {"a seller code without brackets matches nothing", "JOSE", "10", -1, 1, {" AND v.idVendedor= -1", "  AND v.status = 'A'"}},
        {"SQL between the brackets is no number", "[1 OR 1=1] X", "[10) OR (1=1] Y", -1, 2,
         {" AND v.idVendedor= -1", "  AND v.status = 'R'"}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.regra);
        TFiltroVendas f = Periodo(QDateTime(QDate(2024, 6, 14), QTime(0, 0)), QDateTime(QDate(2024, 6, 15), QTime(23, 59, 59)));
        f.Cliente = QString::fromUtf8(c.cliente);
        f.Vendedor = QString::fromUtf8(c.vendedor);
        f.Tipo = c.tipo;
        f.Situacao = c.situacao;
        // The first line compares date and time together; the second repeats the period in whole
        // days. For a period that starts at 12:00 the second keeps the whole first day, and the
        // first then cuts the morning off.
        EXPECT_EQ(f.Condicoes(), QStringList({"  ADDTIME(v.dtVenda, v.hrVenda) BETWEEN '2024-06-14 00:00:00' AND '2024-06-15 23:59:59'",
                                              "  AND v.dtVenda BETWEEN '2024-06-14' AND '2024-06-15'"}) +
                                     c.depois);
        // The lookup's expectation is derived from the same list by dropping the customer line, so
        // a new case needs only one set of expected lines.
        QStringList busca = c.depois;
        busca.removeIf([](const QString &l) { return l.contains(QLatin1String("idCliente")); });
        EXPECT_EQ(f.CondicoesBusca(), QStringList{"  v.dtVenda BETWEEN '2024-06-14' AND '2024-06-15'"} + busca)
            << "the lookup compares the sale date alone and has no customer";
    }
}

TEST(FiltroVendasCondicoes, TheSellerCodeIsTheOneInBracketsOrTheDigitsTyped)
{
    struct Caso { const char *caixa; qint32 codigo; };
    // Blanks are dropped, so " 1 0 " reads as 10. Brackets take precedence over the rest: "[10]
    // LOJA 2" gives 10, and "[X] 12" gives 0 instead of falling back to the 12. 99999999999 does
    // not fit a qint32 and gives 0 as well.
    for (const Caso &c : {Caso{"10", 10}, Caso{" 1 0 ", 10}, Caso{"[10] LOJA 2", 10}, Caso{"[7]", 7}, Caso{"ABC", 0},
                          Caso{"99999999999", 0}, Caso{"[X] 12", 0}}) {
        SCOPED_TRACE(c.caixa);
        EXPECT_EQ(CodigoVendedor(QString::fromUtf8(c.caixa)), c.codigo);
    }
}

// The station's user component on a fresh database, at a fixed moment.
class FiltroVendasTest : public UserAccessDbTest {
protected:
    void SetUp() override
    {
        UserAccessDbTest::SetUp();
        if (HasFatalFailure()) return;
        // The clock is fixed before Start(), so the user component starts at the same moment the
        // tests compute with.
        Clock::SetFixed(Agora);
        Start();
        // Person 11 is a seller but inactive, and 2 and 12 are customers only. Sellers 13 to 18
        // each serve one identification case: two operators, none, an inactive one, an expired
        // password, a copied one and an unreadable expiry date.
        Db().Exec(QStringLiteral(
            "INSERT INTO pessoas (idPessoa, status, razaoSocial, tpCliente, tpVendedor) VALUES"
            " (2, 'A', 'Maria Souza', 'S', 'N'), (10, 'A', 'Carlos Vendedor', 'N', 'S'), (11, 'I', 'Vendedor Afastado', 'N', 'S'),"
            " (12, 'A', 'Cliente Qualquer', 'S', 'N'), (13, 'A', 'Dupla Vendedora', 'N', 'S'), (14, 'A', 'Sem Operador', 'N', 'S'),"
            " (15, 'A', 'Operador Inativo', 'N', 'S'), (16, 'A', 'Senha Vencida', 'N', 'S'), (17, 'A', 'Chave Copiada', 'N', 'S'),"
            " (18, 'A', 'Validade Ilegível', 'N', 'S')"));
    }

    // An operator of the user component (password login + "#9"), linked to the seller.
    int Operador(const QString &login, int vendedor, int userExpired = -1)
    {
        // userExpired -1 marks a password that never expires, and 0 one whose expiry date counts.
        // The login also forms the password, so operator "ana" signs in with "ana#9".
        const int id = UA().AddUser(login, login + QStringLiteral("#9"), login, QString(), 0, userExpired, 30, false);
        EXPECT_GT(id, 0);
        // This row is what ties the operator to the seller. Without it the password is right for
        // the login but identifies no seller.
        Db().Exec(QStringLiteral("INSERT INTO setores_por_operador (idOperador, idPessoa) VALUES (%1, %2)").arg(id).arg(vendedor));
        return id;
    }
    // All calls go through the one fIdentificacao, so refusals add up from call to call until an
    // identification, the limit or a new object clears them.
    TIdentificacao Identificar(int vendedor, const QString &senha)
    {
        return fIdentificacao.Identificar(Conexao(), UA(), vendedor, senha);
    }
    void Venda(int id, const char *data, const char *hora, const char *status, const char *total, int vendedor = 10)
    {
        // The total goes into the statement unquoted, which lets a test pass "NULL" for a sale
        // without a total, as well as more decimals than a currency text shows.
        Db().Exec(QStringLiteral("INSERT INTO vendas (idVenda, dtVenda, hrVenda, tipo, status, idVendedor, vTotal) VALUES"
                                 " (%1, '%2', '%3', 'NOR', '%4', %5, %6)")
                      .arg(id)
                      .arg(QLatin1String(data), QLatin1String(hora), QLatin1String(status))
                      .arg(vendedor)
                      .arg(QLatin1String(total)));
    }

    TIdentificacaoVendedor fIdentificacao;  // as the sales list holds it
};

TEST_F(FiltroVendasTest, OnlyActiveSellersAreLookedUp)
{
    struct Caso { int id; bool vendedor; };
    // Besides the active seller, the codes stand for an inactive seller, a customer who is no
    // seller, zero, and a person who does not exist; each must come back empty.
    for (const Caso &c : {Caso{10, true}, Caso{11, false}, Caso{12, false}, Caso{0, false}, Caso{99, false}}) {
        SCOPED_TRACE(c.id);
        const std::optional<TVendedor> v = BuscarVendedor(Conexao(), c.id);
        ASSERT_EQ(v.has_value(), c.vendedor);
        if (v) {
            // The text has the code in brackets in front, the form from which the filter's seller
            // box reads it back.
            EXPECT_EQ(v->Texto(), QStringLiteral("[10] Carlos Vendedor"));
        }
    }
}

TEST_F(FiltroVendasTest, ALinkedOperatorsLoginPasswordIdentifiesTheSellerVerifiedInCode)
{
    // Seller 10 has one operator and seller 13 has two, so the cases can tell a password linked to
    // the seller from one that is merely valid for somebody.
    Operador(QStringLiteral("ana"), 10);
    Operador(QStringLiteral("bia"), 13);
    Operador(QStringLiteral("caio"), 13);
    const int inativo = Operador(QStringLiteral("duda"), 15);
    Db().Exec(QStringLiteral("UPDATE acesso_operadores SET status = 1 WHERE idOperador = %1").arg(inativo));
    // userExpired is 0 here so that the date counts; 14/06/2024 is the day before the fixed clock.
    const int vencido = Operador(QStringLiteral("edu"), 16, 0);
    Db().Exec(QStringLiteral("UPDATE acesso_operadores SET dataExpiracao = '14/06/2024' WHERE idOperador = %1").arg(vencido));
    // The update below reads the password through a derived table because MySQL does not let an
    // UPDATE select directly from the table it changes.
    const int copiado = Operador(QStringLiteral("fabi"), 17);
    // Another operator's stored password copied into this row: its key no longer holds.
    Db().Exec(QStringLiteral("UPDATE acesso_operadores SET senha = (SELECT s FROM (SELECT senha AS s FROM acesso_operadores"
                             " WHERE login = 'ana') AS a) WHERE idOperador = %1").arg(copiado));
    const int semData = Operador(QStringLiteral("gabi"), 18, 0);
    Db().Exec(QStringLiteral("UPDATE acesso_operadores SET dataExpiracao = '31/02/2024' WHERE idOperador = %1").arg(semData));
    // Expiry is checked only while this is on. Left off, the cases of edu and gabi would identify,
    // as the end of this test shows for edu.
    UA().Login().ActiveDateExpired = true;

    struct Caso {
        const char *regra;
        int vendedor;
        const char *senha;
        TIdentificacao esperado;
    };
    for (const Caso &c : {Caso{"the right pair", 10, "ana#9", TIdentificacao::Identificado},
                          Caso{"the password of an operator of another seller", 13, "ana#9", TIdentificacao::Recusado},
                          Caso{"either of two linked operators: one", 13, "bia#9", TIdentificacao::Identificado},
                          Caso{"either of two linked operators: the other", 13, "caio#9", TIdentificacao::Identificado},
                          Caso{"a wrong password", 10, "ana#8", TIdentificacao::Recusado},
                          Caso{"letter case counts (the columns would not tell)", 10, "ANA#9", TIdentificacao::Recusado},
                          Caso{"the stored hash typed in", 10, "", TIdentificacao::Recusado},
                          Caso{"a seller without operators", 14, "ana#9", TIdentificacao::Recusado},
                          Caso{"an inactive operator", 15, "duda#9", TIdentificacao::Recusado},
                          Caso{"an expired password", 16, "edu#9", TIdentificacao::Recusado},
                          Caso{"a password copied from another row", 17, "ana#9", TIdentificacao::Recusado},
                          Caso{"an expiry that is no date has expired", 18, "gabi#9", TIdentificacao::Recusado}}) {
        SCOPED_TRACE(c.regra);
        // A new object per case keeps the refusals from adding up. With a shared one, the wrong
        // password, the letter case, the typed hash and the seller without operators would be four
        // refusals in a row, and the last would return Limite instead of Recusado.
        fIdentificacao = TIdentificacaoVendedor();
        QString senha = QString::fromUtf8(c.senha);
        // The case without a password types in what is stored for ana, which is known only at run
        // time.
        if (senha.isEmpty()) senha = Db().Value(QStringLiteral("SELECT senha FROM acesso_operadores WHERE login = 'ana'"));
        EXPECT_EQ(Identificar(c.vendedor, senha), c.esperado);
    }
    // The expired operator who never expires, and expiry not in use, identify.
    Db().Exec(QStringLiteral("UPDATE acesso_operadores SET userExpired = -1 WHERE idOperador = %1").arg(vencido));
    // The expiry date is still in the past; only the never-expires mark changed. The next
    // statement puts the mark back, so the second identification depends on ActiveDateExpired
    // alone.
    EXPECT_EQ(Identificar(16, QStringLiteral("edu#9")), TIdentificacao::Identificado);
    Db().Exec(QStringLiteral("UPDATE acesso_operadores SET userExpired = 0 WHERE idOperador = %1").arg(vencido));
    UA().Login().ActiveDateExpired = false;
    EXPECT_EQ(Identificar(16, QStringLiteral("edu#9")), TIdentificacao::Identificado);
}

TEST_F(FiltroVendasTest, TheLimitComesAtMaxLoginAttemptsRefusalsInARowAndAnIdentificationStartsTheCountAgain)
{
    Operador(QStringLiteral("ana"), 10);
    // The loops below are built on a limit of 4: three refusals stay under it and the fourth
    // reaches it. A changed default stops the test here instead of failing in the loops.
    ASSERT_EQ(UA().Login().MaxLoginAttempts, 4);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Identificar(10, QStringLiteral("x")), TIdentificacao::Recusado);
    EXPECT_EQ(Identificar(10, QStringLiteral("ana#9")), TIdentificacao::Identificado);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Identificar(14, QStringLiteral("x")), TIdentificacao::Recusado) << "the count began again";
    // The fourth refusal in a row returns Limite in place of Recusado. That answer also clears the
    // count, so the next wrong password is a plain refusal again.
    EXPECT_EQ(Identificar(14, QStringLiteral("x")), TIdentificacao::Limite);
    EXPECT_EQ(Identificar(10, QStringLiteral("x")), TIdentificacao::Recusado) << "and again after the limit";
    // Zero switches the limit off. With the refusal just before, the loop makes six in a row, past
    // the former limit of 4.
    UA().Login().MaxLoginAttempts = 0;
    for (int i = 0; i < 5; ++i) EXPECT_EQ(Identificar(10, QStringLiteral("x")), TIdentificacao::Recusado) << "no limit";
}

TEST_F(FiltroVendasTest, TheTotalsSumEachSituationAndLeaveTheCancelledOutOfTheTotal)
{
    // Open sales are those of status A and R: 100.005 + 50.2475 = 150.2525. The total adds the
    // finished 200 and gives 350.2525, while the cancelled 30.10 is kept apart. Sale 5 has no
    // total and must not turn a sum into NULL.
    Venda(1, "2024-06-15", "09:00:00", "A", "100.005");
    Venda(2, "2024-06-15", "09:10:00", "R", "50.2475");
    Venda(3, "2024-06-14", "10:00:00", "F", "200");
    Venda(4, "2024-06-14", "11:00:00", "C", "30.10");
    Venda(5, "2024-06-15", "09:20:00", "a", "NULL");
    Venda(6, "2024-06-15", "09:30:00", "F", "999", 11);  // another seller
    TFiltroVendas f = Periodo(InicioPeriodoPadrao(), FimPeriodoPadrao());
    f.Vendedor = QStringLiteral("[10] CARLOS");
    const TTotaisVendas t = CalcularTotaisVendas(Conexao(), f.Condicoes());
    EXPECT_EQ(TextoTotal(t.Aberto), QStringLiteral("R$ 150,25"));
    EXPECT_EQ(TextoTotal(t.Concluidas), QStringLiteral("R$ 200,00"));
    EXPECT_EQ(TextoTotal(t.Total), QStringLiteral("R$ 350,25"));
    EXPECT_EQ(TextoTotal(t.Canceladas), QStringLiteral("R$ 30,10"));
    // The raw value counts ten-thousandths, so 350.2525 is 3502525. Rounding each sale to cents
    // before adding would lose the last two digits.
    EXPECT_EQ(t.Total, Currency::fromRaw(3502525)) << "summed exactly, rounded only for the text";

    // No sale matches this seller, and a sum over no rows must still read as zero.
    f.Vendedor = QStringLiteral("[77] NINGUEM");
    const TTotaisVendas nada = CalcularTotaisVendas(Conexao(), f.Condicoes());
    EXPECT_EQ(TextoTotal(nada.Total), QStringLiteral("R$ 0,00"));
}

TEST_F(FiltroVendasTest, ThePeriodComparesTheSalesDateAndTimeTogether)
{
    // The amounts 10, 20 and 40 give a different sum for each combination, so a wrong total tells
    // which sale was taken in or left out: 50 is sales 1 and 3.
    Venda(1, "2024-06-14", "23:30:00", "A", "10");
    Venda(2, "2024-06-13", "23:59:59", "A", "20");
    Venda(3, "2024-06-15", "23:59:59", "A", "40");
    const auto total = [this](const QDateTime &inicio) {
        return CalcularTotaisVendas(Conexao(), Periodo(inicio, FimPeriodoPadrao()).Condicoes()).Total;
    };
    EXPECT_EQ(total(InicioPeriodoPadrao()), Currency::fromInt(50)) << "yesterday 23:30 is within the default period";
    EXPECT_EQ(total(QDateTime(Agora.date(), QTime(0, 0))), Currency::fromInt(40)) << "and not from today 00:00:00 on";
    // The customer's period reaches back five years from the fixed clock and starts at midnight.
    EXPECT_EQ(InicioPeriodoCliente(), QDateTime(QDate(2019, 6, 15), QTime(0, 0)));
}

TEST_F(FiltroVendasTest, TheDaysOfThePeriodKeepExactlyTheOrdersOfItsDateAndTime)
{
    struct Pedido {
        int id;
        const char *data, *hora;
    };
    // The orders sit on both sides of each midnight and of the hours used below, so a bound that
    // is off by a second changes the list.
    for (const Pedido &p : {Pedido{1, "2024-06-12", "23:59:59"}, Pedido{2, "2024-06-13", "00:00:00"}, Pedido{3, "2024-06-13", "23:30:00"},
                            Pedido{4, "2024-06-14", "00:00:00"}, Pedido{5, "2024-06-14", "12:00:00"}, Pedido{6, "2024-06-14", "23:30:00"},
                            Pedido{7, "2024-06-15", "00:00:00"}, Pedido{8, "2024-06-15", "06:00:01"}, Pedido{9, "2024-06-15", "23:59:59"},
                            Pedido{10, "2024-06-16", "00:00:00"}})
        Venda(p.id, p.data, p.hora, "A", "1");
    // A missing date or time makes the combined moment NULL, and such a row matches no period.
    // Order 12 has a date inside several of the periods and must still stay out.
    Db().Exec(QStringLiteral("INSERT INTO vendas (idVenda, dtVenda, hrVenda, status) VALUES (11, NULL, '10:00:00', 'A'), (12, '2024-06-14', NULL, 'A')"));
    struct Caso {
        const char *regra;
        QDateTime inicio, fim;
        QList<qint64> pedidos;
    };
    const auto momento = [](const char *data, const char *hora) {
        return QDateTime(QDate::fromString(QLatin1String(data), Qt::ISODate), QTime::fromString(QLatin1String(hora)));
    };
    // Both ends belong to the period, so the one-second case finds order 9. From 12:00:01 to
    // 06:00:00 the next day, order 5 at 12:00:00 and order 8 at 06:00:01 fall just outside, which
    // leaves 6 and 7. With the end before the start, BETWEEN matches nothing.
    const Caso casos[] = {
        {"the default period: yesterday 23:30 in, the day before out", momento("2024-06-14", "00:00:00"), momento("2024-06-15", "23:59:59"),
         {4, 5, 6, 7, 8, 9}},
        {"from 23:30 of a day: that day's last half hour", momento("2024-06-13", "23:30:00"), momento("2024-06-14", "00:00:00"), {3, 4}},
        {"within one day", momento("2024-06-14", "12:00:00"), momento("2024-06-14", "23:30:00"), {5, 6}},
        {"both ends inside their days", momento("2024-06-14", "12:00:01"), momento("2024-06-15", "06:00:00"), {6, 7}},
        {"one second", momento("2024-06-15", "23:59:59"), momento("2024-06-15", "23:59:59"), {9}},
        {"an end before the start", momento("2024-06-15", "00:00:00"), momento("2024-06-14", "23:59:59"), {}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.regra);
        const QStringList condicoes = Periodo(c.inicio, c.fim).Condicoes();
        // The conditions name the table as v, so the query must use that alias. Ordering by id
        // makes the result comparable with the expected list.
        const auto pedidos = [this](const QString &condicao) {
            TFDQuery q(&Conexao());
            q.SQL.Add(QStringLiteral("SELECT v.idVenda FROM vendas AS v WHERE ") + condicao + QStringLiteral(" ORDER BY v.idVenda"));
            QList<qint64> ids;
            for (q.Open(); !q.Eof(); q.Next()) ids << q.Fields()[0].GetAsInt64();
            return ids;
        };
        EXPECT_EQ(pedidos(condicoes.join(QLatin1Char('\n'))), c.pedidos);
        // Running the first condition alone shows that the whole-day line removes no order which
        // the exact comparison keeps.
        EXPECT_EQ(pedidos(condicoes.first()), c.pedidos) << "the date and time alone find the same orders";
    }
}

TEST_F(FiltroVendasTest, TheCustomerLookedUpByCodeIsACustomer)
{
    // The lookup returns the bare name, without the code in brackets that the seller's text
    // carries.
    EXPECT_EQ(BuscarCliente(Conexao(), 2), std::optional<QString>(QStringLiteral("Maria Souza")));
    EXPECT_EQ(BuscarCliente(Conexao(), 10), std::nullopt) << "a seller is no customer";
    EXPECT_EQ(BuscarCliente(Conexao(), 0), std::nullopt);
}

}  // namespace
