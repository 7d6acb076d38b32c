#pragma once

#include "platform/db/DataSet.h"
#include "shell/forms/TelaMDI.h"

#include <optional>
#include <vector>

class QHBoxLayout;
class QLabel;
class QPushButton;
class QVBoxLayout;
class QWidget;
class TDBEditEx;
class TFDQuery;

// The base of the record screens: edits the current record of the master query, the data set
// behind the read-only record-number editor DBENumReg (a derived class binds it), and saves it
// with a commit. Enter takes the edited value over and presses "Salvar", Esc "Cancelar", except in
// memos, combo boxes, button editors and grids.
//
// A derived class puts its editors into pnlCorpo, may add buttons to LayoutBotoes, sets
// FRelatorio when it prints (BtnPrint shows only then; the derived class handles its click) and
// may change the four switches in its constructor or its FormCreate after the base one. Other
// code drives the form as the operator does: its buttons (BtnOk, BtnCancel, BtnPrint), Enter and
// Esc.
class TfchBase : public TTelaMDI {
    Q_OBJECT
public:
    explicit TfchBase(QWidget *parent = nullptr);

protected:
    QLabel *lblRegistro;
    TDBEditEx *DBENumReg;
    QWidget *pnlCorpo;
    QPushButton *BtnPrint;
    QPushButton *BtnCancel;
    QPushButton *BtnOk;
    QHBoxLayout *LayoutBotoes;

    TFDQuery *fFDMestre = nullptr;
    TFormClass FRelatorio;
    bool fContinuarFicha = true;         // after saving a new record, offer another
    bool fAutoCommit = true;             // commit the master's connection after a save
    bool fFecharQuery = false;           // on closing, close the master and drop its added condition
    bool fAutoRefresh = false;           // refresh the master after a save

    // "Salvar": posts the master through the record saver (required fields first), commits and
    // closes, or, after a new record, offers another ("Deseja inserir outro registro?"). A commit
    // that fails, or whose answer is lost, puts the record back in insert or edit with what was
    // typed (the master read again) before its error goes on; a new record whose commit's answer
    // was lost counts as saved when the table holds its key. When even that cannot be done, the
    // next "Salvar" does it first. Nothing is reported as saved that was not committed.
    virtual void BtnOkClick();
    // Called by "Salvar" once the record is stored, before another is offered or the form closes.
    virtual void RegistroGravado() {}
    // "Cancelar": asks first unless a new record is being inserted, then drops the changes and
    // closes.
    virtual void BtnCancelClick();

    void FormCreate() override;
    // The focus goes to the first editor.
    void FormShow() override;
    void FormClose() override;
    bool FormKeyDown(QKeyEvent *event) override;

private:
    // A record posted by a save whose commit failed or whose answer was lost.
    struct TPostado {
        TDataSetState Estado;          // insert or edit, before the post
        std::vector<Variant> Digitado;  // the data fields as typed, before the post completed them
        std::vector<Variant> Gravado;   // the data fields as posted
        bool Desconhecido;             // the commit's answer was lost: it may have gone through
    };

    bool Tecla(const QKeyEvent &event);
    void SelecionarPrimeiro();

    TDataSetState fState = dsInactive;  // the master's state when the form was created
    // Posts and commits; false when the record stays to be corrected (a message said why).
    bool GravarRegistro();
    // The posted record back in insert or edit with what was typed; false when the database holds
    // it as posted, so that it counts as saved.
    bool Retomar();
    // Whether the table holds a row of the new record's key.
    bool Armazenado(const TPostado &postado) const;
    std::optional<TPostado> fPostado;
};
