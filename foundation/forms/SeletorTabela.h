#pragma once

#include "platform/db/MemTable.h"
#include "platform/db/Query.h"
#include "platform/ui/Form.h"

#include <QString>

#include <optional>

class QPushButton;
class QTimer;
class TDBGridEx;
class TDBMemoEx;
class TEditEx;
class TFDConnection;

// The base of the pickers of one table (price tables, stock locations): a fixed dialog without
// system buttons, in the screens' font, listing the table's active rows as ID and one text
// column. The operator types into the grid to search the rows (the list reloads a second after
// the last key, or at once with Enter; left and right scroll the columns), picks the current row
// with Enter, a double click or Ok, and leaves with Escape or Cancel; an error of the delayed
// search stops it and shows in the error box. Its controls are found by their object names
// (DBGrid1, DBMemo, edtConsulta, Timer1, BtnOk, BtnCancel).
//
// A derived picker gives its names and the query of a search.
class TSeletorTabela : public TForm {
    Q_OBJECT
public:
    ~TSeletorTabela() override;

    // Lists the active rows of `conexao`, puts the current row on the id `atual` and shows the
    // dialog: the id of the row the operator picks, nothing when cancelled or when none is listed.
    // Errors of the search reach the caller.
    std::optional<int> Escolher(TFDConnection &conexao, int atual);

protected:
    struct TDefinicao {
        QString Nome = {};        // the form's object name
        QString Titulo = {};
        QString NomeLista = {};   // the list's name
        QString CampoTexto = {};  // the list's column beside ID, named as the query names it
        // The row of id 0 listed above the table's rows, when the table has one ("Padrão": no
        // particular price table); without it, `atual` 0 asks for no row in particular.
        QString LinhaZero = {};
        // A search puts the current row on the list's first; otherwise it stays on the last row
        // listed.
        bool PrimeiraAposPesquisar = false;
        // Enter right after typing picks from the new list (TTeclasLista::EscolherAposPesquisar).
        bool EscolherAposPesquisar = false;
    };
    explicit TSeletorTabela(const TDefinicao &definicao);

    // Puts the statement of a search into `busca`, the rows whose id or description match the
    // LIKE pattern `padrao` (the typed words), ID and the text column.
    virtual void PrepararBusca(TFDQuery &busca, const QString &padrao) = 0;
    // Reloads the list with the search text; errors reach the caller.
    void Pesquisar();

    // The controls and the list are the derived pickers'.
    TDBGridEx *DBGrid1;
    TDBMemoEx *DBMemo;
    TEditEx *edtConsulta;
    QPushButton *BtnOk;
    QPushButton *BtnCancel;
    QTimer *Timer1;  // the delay of the search after typing (1 second)
    TFDMemTable Lista;
    TFDQuery zrqAuxiliar;

private:
    bool FormKeyDown(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;
    bool TeclaDaGrade(QKeyEvent *event);

    const TDefinicao fDefinicao;
    QString sFiltro;  // the search text of the last load
};
