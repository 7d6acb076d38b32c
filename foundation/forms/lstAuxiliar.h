#pragma once

#include "foundation/BuscaEmSegundoPlano.h"
#include "foundation/forms/DBGridEx.h"
#include "platform/db/Query.h"
#include "platform/ui/Form.h"

#include <QList>
#include <QPair>
#include <QPointer>
#include <QStringList>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QPushButton;
class QTimer;
class TCheckBoxEx;
class TDBMemoEx;
class TEditEx;
class TFDConnection;
class TListaEmPartes;
struct TPedidoBusca;

// A remembered search of a lookup: kept on the calling form, under the lookup's name, for the
// form's life while the operator keeps "Armazenar Consulta" ticked.
class TConsulta : public QObject {
    Q_OBJECT
public:
    TConsulta(QObject *owner, const QString &name);

    // The last search text.
    const QString &Texto() const { return fTexto; }
    void SetTexto(const QString &Texto) { fTexto = Texto; }
    // The sort field names restored with it; nothing fills them, so they stay empty.
    const QString &Campo() const { return fCampo; }
    // The record number current when the lookup closed.
    int Posicao() const { return fPosicao; }
    void SetPosicao(int Posicao) { fPosicao = Posicao; }

private:
    QString fTexto;
    QString fCampo;
    int fPosicao = 0;
};

// The generic lookup dialog over a query. The opener gives it an SQL template (SetModelo), names
// the columns a typed search looks in, the fields to hide, whether the list stays empty until
// three characters are typed, and asks Escolher for the row the operator picks. Its controls
// are found by their object names (grdAuxiliar, edtConsulta, Timer1, BtnOk, BtnCancel,
// cbConsulta).
//
// In the template each search condition stands on a line of its own and compares one column
// with LIKE against "%%" (the whole pattern) or "%*%" (the prefix), in double quotes:
//
//     SELECT idPessoa AS ID, nome AS Nome FROM pessoas
//     WHERE status = "A" AND (
//       idPessoa LIKE "%*%"
//       OR nome LIKE "%%")
//     ORDER BY nome
//
// The operator types into the grid; the text collects in the line under it and the search runs
// 1.5 seconds after the last key, or at once with Enter. A text of digits only looks in the code
// columns, any other text in the name columns (F3 asks for a text and looks in the name columns,
// blanks kept); the other conditions get a text that matches nothing. A blank in the text
// matches anything. Header clicks sort ascending, then descending.
class TlstAuxiliar : public TForm {
    Q_OBJECT
public:
    // AOwner is the calling form (nullptr: no remembered search); TelaCheia maximises the dialog.
    TlstAuxiliar(QWidget *AOwner, TFDConnection *aConector, bool TelaCheia);
    ~TlstAuxiliar() override;

    // The template of the searches, as above, and the values of its parameters.
    void SetModelo(const QStringList &SQL, const QList<QPair<QString, Variant>> &Parametros = {});
    void SetCampoID(const QString &Value);
    void SetCampoNome(const QString &Value);
    void SetOcultarCampo(const QString &Value);
    // Keeps the list empty until more than two characters are typed.
    void SetEmBranco();
    // Puts the text into the search line (Bloquear: the operator cannot change it) and searches,
    // at most 10 rows.
    void SetFiltro(const QString &Value, bool Bloquear);
    // Searches, at most 10 rows.
    void Open();
    // Restores the remembered search, searches and shows the dialog; when it closes, the search is
    // kept for the next showing while the box is ticked. Errors of the search reach the caller.
    int ShowModal();

    // Shows the dialog (ShowModal) and gives the row the operator picked, the list's current one,
    // to read while the dialog lives; nothing when cancelled or when the list shows none.
    const TDataSet *Escolher();

    // The rows' colours: by the classification columns idClassificacao, corLetra and corRealce
    // (Windows colour numbers); red text for an Estoque of zero or less.
    void SetCoresClassificacao();
    void SetCoresEstoqueZero();

    // The name under which the search is remembered: the calling form's name, the operator's
    // number and the caption (blanks as "_", no accents), joined by "_".
    QString NomeConsulta() const { return sNomeConsulta; }

    // From now on the searches run on a thread and a reading-only session of the lookup's own, with
    // its connection's parameters (the list reads there): the dialog answers while the server
    // works, the grid is empty until the new rows come, the first of them show as soon as the server
    // sends them, a newer text stops the running statement (and waits for it to end), and closing
    // the dialog stops it too. OK waits for the rows; a remembered position is restored once they
    // have come.
    void SetEmSegundoPlano();
    // A search runs or waits for the running one (tests and benchmarks wait for it).
    bool Pesquisando() const;
    // The searches' thread and session; nullptr unless SetEmSegundoPlano.
    TBuscaEmSegundoPlano *SegundoPlano() const { return fSegundoPlano.get(); }
    // The session the searches read on: the connection given or, with SetEmSegundoPlano, the
    // searches' own.
    TFDConnection &Sessao() const;

    // Where set, the statements a search reads instead of its filled template: their rows, one
    // after the other, are the template's rows in its order, found sooner (a product list kept to
    // the ids an index found, or read a part at a time through an index in the list's order);
    // nothing: the lines as filled. Several statements are read as a TListaEmPartes (with the
    // template's parameters), and only for a search that is not limited (a limited one takes the
    // lines as filled). It runs once the list is closed, so it may read on Sessao() (on the
    // searches' thread, with SetEmSegundoPlano).
    using TRestringir = std::function<std::optional<std::vector<QStringList>>(const TPedidoBusca &Pedido, const QStringList &Linhas)>;
    void SetRestringir(TRestringir Restringir) { fRestringir = std::move(Restringir); }
    // Where set (with SetEmSegundoPlano), lines of a few of the search's rows in its order, found at
    // once, which show while the restriction works out the whole (nothing: the whole shows when it
    // comes); a limited search goes without. When the restriction gives one statement, it is read
    // whole on the thread (so it must be quick: kept to ids) and its rows take the first rows'
    // place with the current row kept; otherwise the statements (or the filled template) are read
    // on the thread as any search, the first rows going. Meanwhile the grid shows a busy cursor
    // and OK takes the row chosen.
    using TPrimeiras = std::function<std::optional<QStringList>(const TPedidoBusca &Pedido, const QStringList &Linhas)>;
    void SetPrimeiras(TPrimeiras Primeiras) { fPrimeiras = std::move(Primeiras); }
    // The first rows show while the rest of the search is worked out.
    bool MostrandoPrimeiras() const { return fMostrando; }
    // The statements the last search read, one after the other.
    std::vector<QStringList> Comandos() const;

    QSize sizeHint() const override { return QSize(768, 426); }

protected:
    bool FormKeyDown(QKeyEvent *event) override;
    bool CloseQuery() override;
    void showEvent(QShowEvent *event) override;

private:
    // The rows shown: the query or, when the restriction gave several statements, the list of
    // their parts.
    TDataSet &Lista();
    const TDataSet &Lista() const;
    std::optional<TDBGridEx::TEstiloLinha> ListaClassificacao(int row) const;
    std::optional<TDBGridEx::TEstiloLinha> ListaEstoqueZero(int row) const;
    void Pesquisar(bool limitado, bool porNomeF3);
    // The request of a search as the dialog stands (the timer stopped, the text taken).
    TPedidoBusca PedidoAtual(bool limitado, bool porNomeF3);
    // The statements the list reads for it: the filled template, restricted, limited.
    std::vector<QStringList> PartesDaBusca(const TPedidoBusca &pedido, QStringList linhas, bool limitado) const;
    // Makes the list the one that reads those statements, sorted so; opening it is the caller's.
    void Preparar(std::vector<QStringList> partes, const QString &ordem);
    // A list of those statements with the template's parameters, sorted so.
    std::unique_ptr<TListaEmPartes> NovaLista(std::vector<QStringList> partes, const QString &ordem);
    // The grid and the memo show the list.
    void Ligar();
    // They let it go, the first rows are dropped and the list closes (stopped on the server).
    void Soltar();
    // They let it go; the list stays as it is.
    void Desligar();
    // Once the query is open: hidden fields, widths, display formats, the remembered text.
    void BuscaAberta(bool limitado);
    // The work that reads the statements on the thread, and its end here.
    TBuscaEmSegundoPlano::TTrabalho AbrirNoSegundoPlano(std::vector<QStringList> partes, bool limitado, const QString &ordem);
    // The search's rows are the list's: laid out, the remembered position or the row of that
    // first column taken (among the rows held).
    void BuscaChegou(bool limitado, std::exception_ptr erro, const Variant &atual = Variant());
    // On the thread (SetPrimeiras): the first rows, shown once read whole, then the statements of
    // the whole, and those read too when they are one kept by the restriction.
    void LerEmEtapas(const TPedidoBusca &pedido, const QStringList &linhas, bool limitado, const QString &ordem);
    // The search's first rows came (SetPrimeiras), then the rest of it.
    void PrimeirasChegaram(bool limitado);
    void RestoChegou(bool limitado, std::exception_ptr erro);
    // The rows held are the window's to read (no search fills the list now).
    bool Legivel() const { return !Pesquisando() || fMostrando; }
    bool TeclaNaGrade(QKeyEvent *event);
    void Fechar(int resultado);
    bool PodeFechar(int resultado) const;
    void LocalizarConsulta();
    void Ordenar(int coluna);
    void GravarMarcacao(bool marcado);
    void EsquecerConsulta();

    // The query the template fills; first, so that it outlives the searches' session.
    TFDQuery zrqAuxiliar;
    TDBGridEx *grdAuxiliar;
    TDBMemoEx *DBMemo;
    TEditEx *edtConsulta;
    QTimer *Timer1;
    TCheckBoxEx *cbConsulta;
    QPushButton *BtnOk;
    QPushButton *BtnCancel;
    TRestringir fRestringir;
    TPrimeiras fPrimeiras;

    QPointer<QWidget> fOwner;
    TFDConnection *fConector;
    QString sNomeConsulta;
    QString sConsulta;
    bool fFixo = false;
    bool bEmBranco = false;
    QStringList fSQL, fIDs, fNomes, fOcultar, fTamanhoCampo;
    QPointer<TConsulta> fConsulta;
    std::unique_ptr<TBuscaEmSegundoPlano> fSegundoPlano;
    // The list of the last search's parts, while it read several.
    std::unique_ptr<TListaEmPartes> fPartes;
    // The first rows of a search in two steps (SetPrimeiras), while they are the ones shown.
    std::unique_ptr<TListaEmPartes> fMostradas;
    int fPosicaoPendente = 0;  // the remembered position, for the rows still to come
    bool fMostrando = false;
    // After the first rows: the statements of the whole, set on the thread, and whether they are
    // one kept by the restriction, read whole there already.
    struct TResto {
        std::vector<QStringList> Partes;
        bool Lida = false;
    };
    std::optional<TResto> fResto;
};
