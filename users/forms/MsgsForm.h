#pragma once

#include "platform/ui/Form.h"

#include <memory>

class QPlainTextEdit;
class QSplitter;
class QToolBar;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;
class TDataSet;
class TUAApplicationMessage;

// The logged-in user's received messages: sender, subject and date, the text of the selected one
// below; new, reply, forward and delete.
class TMsgsForm : public TForm {
    Q_OBJECT
public:
    // messages: IdMsg, UsrFrom, De, Subject, Msg, DtSend; users: the other users (idUser, Nome).
    TMsgsForm(TUAApplicationMessage &owner, std::unique_ptr<TDataSet> messages, std::unique_ptr<TDataSet> users,
              QWidget *parent = nullptr);
    ~TMsgsForm() override;

    // Fills the list from the messages, the first one selected.
    void CarregaMensagens();

    // The item's message id and text.
    static int IdMsg(const QTreeWidgetItem *item);
    static QString Msg(const QTreeWidgetItem *item);

protected:
    void showEvent(QShowEvent *event) override;

private:
    QTreeWidget *ListView1;
    QToolBar *ToolBar1;
    QToolButton *btnova, *btResponder, *btEncaminhar, *btExcluir, *btClose;
    QSplitter *Splitter1;
    QPlainTextEdit *MemoMsg;

    void ListView1SelectItem();
    void ListView1ColumnClick(int column);
    void ListView1DblClick();
    void btnovaClick();
    void btResponderClick();
    void btEncaminharClick();
    void btExcluirClick();
    bool NadaSelecionado();
    void Ordenar();

    TUAApplicationMessage &fOwner;
    std::unique_ptr<TDataSet> DSMsgs;
    std::unique_ptr<TDataSet> DSUsuarios;
    int FColuna = 0;
    bool FAsc = false;
};
