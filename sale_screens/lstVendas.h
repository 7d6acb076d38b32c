#pragma once

#include "foundation/Aviso.h"
#include "foundation/MsgBox.h"
#include "platform/ui/GridTableView.h"
#include "sales/FiltroVendas.h"
#include "shell/forms/lstBase.h"

#include <QUrl>
#include <exception>
#include <functional>
#include <memory>
#include <optional>

class QLineEdit;
class QTimer;
class TComboBoxEx2;
class TDateEditEx;
class TEditEx;
class TVenda;
struct TConfigInfoGeral;

// The sales list ("Lista de Vendas"), the station's working screen: the orders of a period on the
// data module's sales query zqVendas, filtered by seller, customer, type and situation, with the
// four totals of what it lists. Unless the setting vendas/LiberarTodosVendedores frees every
// seller, it stays locked and empty until a seller identifies himself in the seller box with his
// code and the login password of an operator linked to him. From here an order is started
// ("Adicionar") or reopened ("Editar") in the order form on the list's one sale object, printed,
// looked up ("Buscar"), and sent to its customer as a PDF by e-mail ("Env. Email") or through a
// WhatsApp link ("WhatsApp").
//
// The list streams (first rows at once, in blocks of 200) on a read-only session of its own (the
// data module's FDConnectionVendas), so no statement of another screen waits on the rows it has
// not read; the identification, the totals, the settings and the customers' lookup run on the data
// module's FDConnectionAux. "Buscar" searches on a thread and a reading-only session of its own
// (the newest text wins, the running statement stopped on the server), finding names and
// documents through the people and their orders' indexes (sales/BuscaVendas); the list moves to
// the order chosen, reading the rows up to it off the window's thread when it has not read them
// yet. The order form's orders ("Adicionar", "Editar") close the list first, abandoning what it had
// not read, and build it again when the list is activated again, so that the list shows the order
// as it is then; printing and sending load the order on the shared connection and leave the list
// as it is, on its row.
//
// The buttons that the operator's rights lock stay locked whatever the list's state.
class TlstVendas : public TlstBase {
    Q_OBJECT
public:
    explicit TlstVendas(QWidget *parent = nullptr);
    ~TlstVendas() override;

    // The list's one sale object, which the order form opens on.
    TVenda &Venda() const { return *fVenda; }

    // Writes the order's document as a PDF to the path, replacing any file there; a failure
    // throws Exception. SalvarPdfVenda (the print dialog's PDF) unless another is set here.
    using TSalvarPdfVenda = std::function<void(TVenda &Venda, const QString &Arquivo)>;
    void UsarSalvarPdf(TSalvarPdfVenda salvar) { SalvarPdf = std::move(salvar); }

    // The list and its totals built again at once on the filters as they stand (what a change of
    // the type, the situation or the period does once timeConsulta has run out).
    void Atualizar();

protected:
    void FormCreate() override;
    void FormShow() override;
    void FormActivate() override;
    void FormClose() override;
    bool FormKeyDown(QKeyEvent *event) override;

private:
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
    QPushButton *btnEnvioEmail;
    QPushButton *btnEnvioWhatsapp;
    QTimer *timeConsulta;

    bool bAllVend = false;     // vendas/LiberarTodosVendedores, read at every showing
    bool bVendSelect = false;  // a seller has identified himself
    QString usuLogado;         // the seller box's text after the last identification: the list's seller
    bool bCalcular = false;    // the next activation builds the list and the totals again
    TSalvarPdfVenda SalvarPdf;

    // "Adicionar": a new order of the identified seller in the order form.
    void BtnAddClick() override;
    // "Editar" (F2, a double click): the current row's order in the order form.
    void BtnEditClick() override;
    // Refuses an order whose status is not "A"; the button is always locked.
    void BtnDeleteClick() override;
    // "Imprimir": the current row's order document.
    void BtnPrintClick() override;
    // "Buscar" (F3): a lookup of the period's orders, searched off the list's thread; the list
    // moves to the one chosen.
    void BtnLocalizarClick();
    // "Sair" (Esc): the seller is logged out and the list locked; the form stays open.
    void BtnOkClick() override;
    void btnClienteClick();
    // Enter in the seller box: the seller's identification.
    void edtCodigoKeyDown();
    void edtCodigoExit();
    // Enter in the customer box: a code looks the customer up, nothing resets the period.
    void edtClienteKeyDown();
    void edtClienteExit();
    // A change of the type, the situation or the period restarts timeConsulta.
    void cbSituacaoChange();
    // "Env. Email": the current row's order as "Proposta.pdf" to the row's e-mail address, over the
    // account of the settings group "Email" read now. The PDF is written to a folder of its own
    // under Temp/ (owner only), removed once the session has ended. The outcome is shown: "O envio
    // foi concluído." only when the server has taken the mail, else why not. With the setting
    // UsarThread the session runs on a worker while the list goes on, its two send buttons locked
    // until the outcome shows; without it the list waits under the hourglass.
    void btnEnvioEmailClick();
    // "WhatsApp": the current row's order as Temp/proposta_<id>.pdf uploaded (EnviarArquivo) to
    // the setting InfoGeral/UrlEnvioArquivo, the file deleted on every path, then the chat link
    // with the answer's link opened for the customer's mobile (asked for when the customer has
    // none; the register is not changed).
    void btnEnvioWhatsappClick();
    // Red text for cancelled orders, green for finished ones, blue for reserved ones.
    std::optional<TGridTableView::TContentStyle> cxGrid1DBTableView1StylesGetContentStyle(int row) const;

    void HabilitarLista(bool Liberar);
    // The state's buttons, never beyond the operator's rights.
    void HabilitarBotoes();
    void ReiniciarFiltros(bool ApenasCliente);
    void MontarFiltro();
    void AtualizarTotais();
    // Loads the order into the sale object as it is stored; false when it is not there.
    // Geral: the settings group InfoGeral, read once for the opening or the print.
    bool CarregarVendaSelecionada(qint64 idVenda, const TConfigInfoGeral &Geral);
    TFiltroVendas Filtro() const;
    // Closes the list without reading what the server has not sent yet.
    void FecharLista();
    // The list and the totals built again at once.
    void Reconstruir();
    // Closes the list, prepares the sale object on the shared connection and opens the order form
    // on it; unless the form opened (preparing answered false, or failed, or the form did not
    // open), the list is built again at once. The settings group InfoGeral is read once for the
    // opening, and both the preparing and the form take it.
    void AbrirPedidoOuReconstruir(const std::function<bool(const TConfigInfoGeral &)> &Preparar, bool NovaVenda, bool TrocarVendedor);
    void TomarCliente(qint64 id, const QString &nome);
    // Logs the operator off as the main window's logoff item does.
    void Desconectar();
    // The current row's idVenda; 0 when the list shows no row.
    qint64 IdVendaAtual() const;
    // Moves the list to the order. A row held already is taken at once; one still to come is
    // read off the window's thread (the list streams newest first) while the list answers, under
    // a busy cursor, and taken once it is in, unless the operator has moved to another row
    // meanwhile. An order the list does not hold leaves it where it is.
    void IrParaVenda(qint64 idVenda);
    // The list's rows read on, off the window's thread, up to the order awaited.
    void LerAteVenda();
    void VendaChegou(std::exception_ptr erro);
    // The row of the order among those held; -1 when none.
    int LinhaDaVenda(qint64 idVenda) const;
    // The sending of the loaded order and what it tells the operator (under the list's title);
    // WhatsApp gives the chat link to open afterwards.
    std::optional<TAviso> EnviarEmail(const QString &email);
    std::optional<TAviso> EnviarWhatsApp(std::optional<QUrl> &chat);
    // Loads the row's order and runs the sending on it; then the notice shows (a failure's
    // message with FlagsFalha).
    void EnviarVendaSelecionada(qint64 id, TMsgBoxFlags FlagsFalha, const std::function<std::optional<TAviso>()> &enviar);
    // The chat link of the mobile with the message that carries the link.
    QUrl AbrirWhatsApp(const QString &Link, const QString &Celular);
    // Locks the two send buttons while a mail goes out on its worker.
    void SetEnviando(bool enviando);

    std::unique_ptr<TVenda> fVenda;
    TIdentificacaoVendedor fIdentificacao;  // the sellers' refusals in a row, while the list is open
    bool fLiberada = false;  // HabilitarLista's Liberar
    bool fReiniciando = false;
    bool fMostrada = false;
    bool fEnviando = false;  // a mail on its worker
    qint64 fIrPara = 0;      // the order the list moves to once it holds its row
    int fLinhaAntes = -1;    // the current row when that move started
};
