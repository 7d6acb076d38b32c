#pragma once

#include "platform/dialogs/DialogService.h"
#include "platform/values/Currency.h"
#include "sales/DesfechoVenda.h"
#include "test_support/TestDatabase.h"

#include <QStringList>
#include <QTemporaryDir>
#include <functional>
#include <memory>

class QWidget;
class TDM1;
class TEstoqueJanelasQt;
class TForm;
class TMdiParentForm;
class TUAFireDACConn;
class TUserAccess;
class TVenda;
class TfchVendas;
class TfmdVendas;

// Notices (a single button) are answered at once and kept; questions and input boxes take the
// queued answers, as ScriptedDialogs does.
class TDialogosVenda : public ScriptedDialogs {
public:
    int ShowMessage(const MessageRequest &request) override;
    QList<MessageRequest> shownQuestions;
};

inline Currency Moeda(const char *texto) { return *Currency::parse(QString::fromLatin1(texto), QLatin1Char('.')); }

// The supervisor's release of that kind for any amount the order will come to, given beforehand.
void LiberarSemLimite(TVenda &venda, TLimiteVenda limite);

// A fresh database with a small shop, the data module on it, a main window carrying the user
// component with the operator "caixa" logged in (seller 10 is his, his sector releases
// discounts), the stock service's real windows, the clock at Wednesday 15 May 2024 10:00 and the
// supervisor's discount release password "2468". The sales list's part is played by the
// fixture: it owns the sale object (an order on the shared connection) and opens the order form
// through the MDI form manager.
//
// Catalogue (own prices, stock location 1):
//   1 Martelo UN 10,00 stock 100     2 Areia KG 3,00 stock 2        3 Instalação (service) 80,00
//   4 Kit pintura: 1 x 5 and 2 x 6   5 Tinta UN 50,00 stock 10      6 Rolo UN 8,00 stock 20
//   7 Camiseta UN 30,00, variants 71 "P" and 72 "M"                 8 Vidro M2 40,00
//   9 Martelo de borracha UN 12,00
// People: 1 Consumidor Final, 2 Maria Cliente (plan 2, limit 1.000,00, accountant 20 with a
// pass-through of 12,00, open receivables of 100,00 overdue and 200,00 due), 3 Pedro Cliente
// (no plan), 10 Carlos Vendedor, 11 Bruna Vendedora, 20 Contador João, 30 Arquiteta Ana
// (beneficiary, 3 %).
// Plans: 1 "A vista" (entry 100 %, discount and surcharge 10 %), 2 "30/60" (entry 10 %,
// discount 5 %, surcharge 10 %, two instalments).
class TelasVendaTest : public DbTest {
public:
    TelasVendaTest();
    ~TelasVendaTest() override;

protected:
    void SetUp() override;
    void TearDown() override;
    // The catalogue, people, plans and accounts named above, on the fresh database; a fixture that
    // needs another shop writes its own.
    virtual void MontarLoja();

    TDM1 &DM() { return *fDM; }
    TVenda &Venda() { return *fVenda; }
    TUserAccess &UA() { return *fUA; }
    // The operator "caixa" again, holding only the rights named ("fmdVendas.BtnOk", ...; all of the
    // sale screens' when none are named), logged in.
    void EntrarSemDireitos(const QStringList &direitos);

    // The order form as the sales list opens it: a new order (NovaVenda) or the one loaded in the
    // sale object; with PV false, as a screen that finalises would open it.
    TfmdVendas *AbrirPedido(bool NovaVenda = true, bool TrocarVendedor = true, bool PV = true);
    // An order of customer 2, seller 10, plan 2 with a line of 2 Martelo and one of 1 Tinta,
    // saved and committed, then loaded into the sale object; its id.
    qint64 PedidoGravado(const QString &tipo = QStringLiteral("NOR"), const QString &status = QStringLiteral("A"));
    // The item form open now, nullptr when none.
    TfchVendas *Ficha() const;
    // Writes a setting as the settings screens do (committed).
    void Config(const char *grupo, const char *chave, const char *valor);

    // Runs the action on the next modal window (WhenModal) and waits up to a second for it.
    // Anterior: the modal window open now, which the next one stands on.
    static void NoModal(std::function<void(QWidget *)> acao, QWidget *anterior = nullptr);
    // Picks the row of the lookup list that shows on the next modal: types the search text
    // when given, moves down n rows and presses Enter; n < 0 presses Esc.
    static void EscolherNaLista(int linhas, const QString &busca = QString(), QWidget *anterior = nullptr);
    // Whether the action opened a modal window (closed at once with Esc).
    static bool AbreModal(const std::function<void()> &acao);
    // The texts of the notices (one button) and of the questions shown since the last call of
    // each.
    QStringList Mensagens();
    QStringList Perguntas();
    // The lines of the order as "product x quantity" ("1x3").
    QStringList Linhas() const;
    static void Assentar();
    QString Valor(const QString &sql) { return Db().Value(sql); }

    TDialogosVenda fDialogos;

private:
    QTemporaryDir fHome;
    std::unique_ptr<TDM1> fDM;
    std::unique_ptr<TMdiParentForm> fPrincipal;
    std::unique_ptr<TEstoqueJanelasQt> fJanelas;
    std::unique_ptr<TVenda> fVenda;
    TUserAccess *fUA = nullptr;
    TUAFireDACConn *fConector = nullptr;
};
