#pragma once

#include "foundation/BuscaEmSegundoPlano.h"
#include "foundation/forms/DBGridEx.h"
#include "platform/db/Query.h"
#include "platform/ui/Form.h"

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

    QString Texto;   // the last search text
    QString Campo;   // the sort field names restored with it
    int Posicao = 0; // the record number current when the lookup closed
};

// The generic lookup dialog over a query. The caller writes an SQL template into zrqAuxiliar
// (usually opening it), names the columns a typed search looks in, the fields to hide, whether
// the list stays empty until three characters are typed, and shows it modally; on mrOk it reads
// the chosen row from zrqAuxiliar.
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

    void SetCampoID(const QString &Value);
    void SetCampoNome(const QString &Value);
    void SetOcultarCampo(const QString &Value);
    // Keeps the list empty until more than two characters are typed.
    void SetEmBranco();
    // Puts the text into the search line (Bloquear: the operator cannot change it) and searches,
    // at most 10 rows.
    void SetFiltro(const QString &Value, bool Bloquear);
    // Takes the query's SQL as the template (when there is none yet) and searches, at most 10
    // rows.
    void Open();
    // Restores the remembered search, searches and shows the dialog; when it closes, the search is
    // kept for the next showing while the box is ticked. Errors of the search reach the caller.
    int ShowModal();

    // Row colours for grdAuxiliar->SetEstiloLinha: by the classification columns idClassificacao,
    // corLetra and corRealce (Windows colour numbers), or red text for an Estoque of zero or less.
    std::optional<TDBGridEx::TEstiloLinha> ListaClassificacao(int row) const;
    std::optional<TDBGridEx::TEstiloLinha> ListaEstoqueZero(int row) const;

    // The name under which the search is remembered: the calling form's name, the operator's
    // number and the caption (blanks as "_", no accents), joined by "_".
    QString NomeConsulta() const { return sNomeConsulta; }

    // From now on the searches run on a thread and a reading-only session of the lookup's own, with
    // its connection's parameters (zrqAuxiliar reads there): the dialog answers while the server
    // works, the grid is empty until the new rows come, the first of them show as soon as the server
    // sends them, a newer text stops the running statement (and waits for it to end), and closing
    // the dialog stops it too. OK waits for the rows; a remembered position is restored once they
    // have come.
    void SetEmSegundoPlano();
    // A search runs or waits for the running one (tests and benchmarks wait for it).
    bool Pesquisando() const;
    // The searches' thread and session; nullptr unless SetEmSegundoPlano.
    TBuscaEmSegundoPlano *SegundoPlano() const { return fSegundoPlano.get(); }

    // Where set, the statements a search reads instead of its filled template: their rows, one
    // after the other, are the template's rows in its order, found sooner (a product list kept to
    // the ids an index found, or read a part at a time through an index in the list's order);
    // nothing: the lines as filled. Several statements are read as a TListaEmPartes (with the
    // query's parameters), and only for a search that is not limited (a limited one takes the
    // lines as filled). It runs once the list is closed, so it may use the query's connection (on
    // the searches' thread, with SetEmSegundoPlano).
    std::function<std::optional<std::vector<QStringList>>(const TPedidoBusca &Pedido, const QStringList &Linhas)> Restringir;
    // Where set (with SetEmSegundoPlano), lines of a few of the search's rows in its order, found at
    // once, which show while Restringir works out the whole (nothing: the whole shows when it
    // comes); a limited search goes without. When Restringir gives one statement, it opens here
    // once it comes, keeping the current row (so it must be quick: kept to ids); otherwise the
    // statements (or the filled template) are read on the thread as any search. Meanwhile the
    // grid shows a busy cursor and OK takes the row chosen.
    std::function<std::optional<QStringList>(const TPedidoBusca &Pedido, const QStringList &Linhas)> Primeiras;
    // The first rows show while the rest of the search is worked out.
    bool MostrandoPrimeiras() const { return fMostrando; }
    // The rows shown, from which the opener reads the chosen one: the query or, when Restringir
    // gave several statements, the list of their parts.
    TDataSet &Lista();
    const TDataSet &Lista() const;
    // The statements the last search read, one after the other.
    std::vector<QStringList> Comandos() const;

    // The query the opener fills and reads the chosen row from, and its grid, whose row colours
    // the opener may set; the search line and its timer stay reachable while the product bench
    // types through them, and "Cancelar" while the sales list's test presses it as a member. The
    // other controls are found by their names.
    TFDQuery zrqAuxiliar;
    TDBGridEx *grdAuxiliar;
    TEditEx *edtConsulta;
    QTimer *Timer1;
    QPushButton *BtnCancel;

    QSize sizeHint() const override { return QSize(768, 426); }

protected:
    bool FormKeyDown(QKeyEvent *event) override;
    bool CloseQuery() override;
    void showEvent(QShowEvent *event) override;

private:
    void Pesquisar(bool limitado, bool porNomeF3);
    // The request of a search as the dialog stands (the timer stopped, the text taken).
    TPedidoBusca PedidoAtual(bool limitado, bool porNomeF3);
    // The statements the list reads for it: the filled template, restricted, limited.
    std::vector<QStringList> PartesDaBusca(const TPedidoBusca &pedido, QStringList linhas, bool limitado) const;
    // Closes the list, lets the grid and the memo go, and makes the list the one that reads those
    // statements (keeping the sort); opening it is the caller's.
    void Preparar(std::vector<QStringList> partes);
    void Ligar();
    void Soltar();
    // Once the query is open: hidden fields, widths, display formats, the remembered text.
    void BuscaAberta(bool limitado);
    // The work that reads the statements on the thread, and its end here.
    TBuscaEmSegundoPlano::TTrabalho AbrirNoSegundoPlano(std::vector<QStringList> partes, bool limitado);
    void BuscaChegou(bool limitado, std::exception_ptr erro);
    // The search's first rows came (Primeiras), then the rest of it.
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

    TDBMemoEx *DBMemo;
    TCheckBoxEx *cbConsulta;
    QPushButton *BtnOk;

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
    int fPosicaoPendente = 0;  // the remembered position, for the rows still to come
    bool fMostrando = false;
    // After the first rows: the statements of the whole, set on the thread, and whether they are
    // one kept by Restringir (quick to open here).
    struct TResto {
        std::vector<QStringList> Partes;
        bool Rapida = false;
    };
    std::optional<TResto> fResto;
};
