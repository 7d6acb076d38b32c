#pragma once

#include "platform/dialogs/DialogService.h"
#include "platform/ui/Form.h"
#include "test_support/TestDatabase.h"

#include <QDateTime>
#include <QList>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>
#include <optional>

class QLineEdit;
class QPushButton;
class QTimer;
class TComboBoxEx2;
class TDateEditEx;
class TDM1;
class TEditEx;
class TGridTableView;
class TUserAccess;
class TfrmPrincipal;
class TlstVendas;

// The sales list as the tests see it: its controls, found once by their object names.
struct TPaginaLista {
    explicit TPaginaLista(TlstVendas *lista);

    TlstVendas *Lista;
    TEditEx *edtCodigo;
    TComboBoxEx2 *cbTipo;
    TComboBoxEx2 *cbSituacao;
    TDateEditEx *dpInicio;
    TDateEditEx *dpFim;
    TEditEx *edtCliente;
    QPushButton *btnCliente;
    QLineEdit *edtAberto;
    QLineEdit *edtConcluidas;
    QLineEdit *edtCanceladas;
    QLineEdit *edtTotal;
    TGridTableView *cxGrid1DBTableView1;
    QPushButton *BtnAdd;
    QPushButton *BtnEdit;
    QPushButton *BtnDelete;
    QPushButton *BtnPrint;
    QPushButton *BtnLocalizar;
    QPushButton *btnEnvioEmail;
    QPushButton *btnEnvioWhatsapp;
    QPushButton *BtnOk;
    QTimer *timeConsulta;  // a filter's change, until the list is built on it
};

// The order form as the list sees it in these tests: an MDI child that the registered opener
// creates, so that closing it activates the list again.
class TfmdPedidoTeste : public TForm {
    Q_OBJECT
};

// What the list asked of the order form or of the print dialog.
struct TPedidoAberto {
    qint64 IdVenda;
    qint32 IdVendedor;
    bool PV, NovaVenda, TrocarVendedor;
};

// The station as a shop starts it, on a fresh database, at a fixed moment (Agora): the main
// window with the sale screens registered, "demo" (every right) logged in through the login
// window, and the sales list the main window opened then. The order form's opener and the print
// dialog are recorders.
//
// People: customers 2 "Maria Souza" and 3 "Construtora Horizonte", seller 10 "Carlos Vendedor"
// (operator "ana", password "ana#2024"), seller 13 with operators "bia" and "caio", seller 14
// without operators, 11 an inactive seller, 12 a customer. Orders of seller 10: 101 today 09:00
// open (100,00), 102 today 09:30 reserved pre-sale (50,00), 103 yesterday 23:30 finished
// (200,00), 104 yesterday 08:00 cancelled (30,00), 105 two days ago open (70,00), 106 three years
// ago open (15,00) of customer 3; 201 today, seller 13 (999,00).
class ListaVendasTest : public DbTest {
protected:
    static const QDateTime Agora;

    void SetUp() override;
    void TearDown() override;

    TfrmPrincipal &Principal() { return *fPrincipal; }
    TDM1 &DM() { return *fDM; }
    // The main window's user component, found by its name as the screens find it.
    TUserAccess &Acesso() const;
    // The sales list open now; nullptr when none is.
    TlstVendas *Lista() const;
    // The controls of the sales list open now.
    TPaginaLista Tela() const;
    // Types the code into the seller box and presses Enter; the password box gets the password
    // (nothing: cancelled), and the refusal's message is answered when one is due.
    void Identificar(const QString &codigo, const std::optional<QString> &senha, bool recusada = false);
    // Whether a seller has identified himself: the list offers "Adicionar" (demo holds every right).
    bool VendedorIdentificado() const;
    // Another window takes the MDI area, then the list is active again, as when the operator
    // comes back to it.
    void ReativarLista();
    // Types into the seller box and presses Enter, answering nothing.
    void DigitarVendedor(const QString &codigo);
    // The ids of the rows the list holds, in their order.
    QList<qint64> Listadas() const;
    // The four totals as shown: em Aberto, Concluídas, Total, Canceladas.
    QStringList Totais() const;
    // The texts of the messages shown since the last call.
    QStringList Mensagens();
    // Closes the open list and opens it again through the main menu's "Pedidos".
    TlstVendas *Reabrir();
    // An operator of the user component linked to the seller; password login + "#2024".
    int Operador(const QString &login, int vendedor);
    // Lets queued calls and deferred deletions run.
    static void Assentar();
    // Types the login and password into the open login window and presses its OK button.
    void Entrar(const QString &login, const QString &senha);
    // Whether the login window is open.
    bool LoginAberto() const;

    ScopedScriptedDialogs fDialogos;
    QList<TPedidoAberto> fPedidos;
    QList<qint64> fImpressoes;
    int fAberturasLista = 0;  // the sales query opened

private:
    void CriarOperadorDemo();

    QTemporaryDir fHome;
    std::unique_ptr<TDM1> fDM;
    TfrmPrincipal *fPrincipal = nullptr;
};
