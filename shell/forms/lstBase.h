#pragma once

#include "platform/values/Exception.h"
#include "shell/forms/TelaMDI.h"

#include <functional>
#include <optional>

class QHBoxLayout;
class QPushButton;
class QVBoxLayout;
class TFDQuery;
class TGridTableView;

// The base of the list screens: a grid over the master query with "Adicionar", "Editar",
// "Apagar", "Imprimir", "Buscar" and "Sair", their keys (Esc, Insert, Delete in the list's grid
// or a data grid TDBGridEx only, F2, F3), header sorting on the data set, the grid's print preview, and the
// operator's layout of the grid loaded when the form is first shown and again after another
// operator has logged in, saved whenever he moves or resizes a column, clicks a header or closes
// the form. Layouts are read and written on the data module's FDConnectionAux, which alone the
// saver commits or rolls back.
//
// A derived class sets FFicha (the record form "Adicionar" and "Editar" open), may set fFDMestre
// (otherwise the grid's data set when it is a query), gives "Imprimir" and "Buscar" their click
// handlers (OnBtnPrintClick, OnBtnLocalizarClick; a button without one is hidden), and puts its
// own panels into LayoutForm above or below the grid and its own buttons into LayoutBotoes.
// Other code drives the list as the operator does: its buttons, their keys and the grid.
class TlstBase : public TTelaMDI {
    Q_OBJECT
public:
    explicit TlstBase(QWidget *parent = nullptr);

protected:
    // The grid and the buttons are the derived lists'; other code and the tests find them by
    // their names.
    TGridTableView *cxGrid1DBTableView1;
    QPushButton *BtnAdd;
    QPushButton *BtnEdit;
    QPushButton *BtnDelete;
    QPushButton *BtnPrint;
    QPushButton *BtnLocalizar;
    QPushButton *BtnOk;

    QVBoxLayout *LayoutForm;
    QHBoxLayout *LayoutBotoes;

    TFDQuery *fFDMestre = nullptr;
    TFormClass FFicha;
    TFormClass FRelatorio;  // the report of derived classes that print
    std::function<void()> OnBtnPrintClick;
    std::function<void()> OnBtnLocalizarClick;

    // The buttons, also pressed by their keys. Each refuses with its message while its button is
    // disabled (by the operator's rights) or hidden; errors come back as "TlstBase.BtnAddClick\r"
    // and so on, followed by the error's message.
    virtual void BtnAddClick();
    virtual void BtnEditClick();
    // After the confirmation; commits the master's connection only when a row was deleted.
    virtual void BtnDeleteClick();
    // The grid's print preview, the form's caption as the centre of its page header: a click
    // handler for derived classes that print their list.
    virtual void BtnPrintClick();
    virtual void BtnOkClick();

    // Runs a handler, its errors raised again under the handler's name: "TlstBase.BtnAddClick\r"
    // followed by the error's message.
    template <class F>
    static void Nomeado(const char *metodo, F &&handler)
    {
        try {
            handler();
        } catch (const Exception &e) {
            throw Exception(QLatin1String(metodo) + QLatin1Char('\r') + e.Message());
        }
    }

    void FormCreate() override;
    void FormShow() override;
    void FormActivate() override;
    void FormClose() override;
    bool FormKeyDown(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void ChamaFicha();
    void cxGrid1DBTableView1CellDblClick();
    // Sorts the master by the field, ascending, or descending when it is sorted by it ascending
    // already; then saves the layout (which holds no sort).
    void cxGrid1DBTableView1ColumnHeaderClick(const QString &fieldName);
    void cxGrid1DBTableView1ColumnPosChanged();
    void cxGrid1DBTableView1ColumnSizeChanged();
    // Saves the grid's layout for the current operator and commits FDConnectionAux; a failure is
    // rolled back there and shown under the form's caption.
    void SalvarLayout();
    // Loads the current operator's layout of the grid; a failure is shown under the form's caption
    // and the grid keeps its layout.
    void CarregarLayout();
    bool Tecla(const QKeyEvent &event);
    // Loads the layout when none was loaded yet or another operator has logged in since.
    void CarregarLayoutDoOperador();
    std::optional<int> fOperadorLayout;  // whose layout the grid holds
    bool fItemDeletado = false;
};
