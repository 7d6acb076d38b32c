#pragma once

#include "platform/ui/Form.h"

#include <QPointer>
#include <memory>
#include <vector>

class QAction;
class QLabel;
class QPushButton;
class QToolButton;
class TDataSet;
class TMdiParentForm;
class TUserAccess;

// The users console: one page at a time (users, profiles, audit log, logged-in users) beside the
// buttons that choose it. It keeps the users and profiles lists its pages and dialogs share; its
// dialogs and editors open as MDI children of the main window and close with it.
class TFormUserPerf : public TForm {
    Q_OBJECT
public:
    enum class TPage { None, Users, Profiles, Log, UsersLogged };

    // main: the window whose MDI children the dialogs become (none: windows of their own).
    TFormUserPerf(TUserAccess &userAccess, TMdiParentForm *main, QWidget *parent = nullptr);
    ~TFormUserPerf() override;

    TUserAccess &UserAccess() const { return FUserAccess; }
    TDataSet &UsersList() const { return *FDataSetCadastroUsuario; }
    TDataSet &ProfilesList() const { return *FDataSetPerfilUsuario; }
    // Reads a list again and moves to the row of that id (IdUser) when it is there.
    void ReopenUsers(int idUser);
    void ReopenProfiles(int idUser);

    // Builds both lists, shows the page buttons the settings allow and opens the users page.
    void MontaListaUsuarios();
    void ShowPage(TPage page);
    TPage Page() const { return fPage; }
    QWidget *FrmFrame() const { return fFrame; }
    // Gives a page's close button the console's action "Sair".
    void TakeSair(QPushButton *button);
    // Shows a dialog or editor of the console (an MDI child when there is a main window).
    void ShowChild(TForm *form);

protected:
    bool FormKeyDown(QKeyEvent *event) override;

private:
    QLabel *LbDescricao;
    QToolButton *SpeedUser, *SpeedPerfil, *SpeedLog, *SpeedUserLog;
    QWidget *Panel3;
    QAction *actSair;
    TUserAccess &FUserAccess;
    QPointer<TMdiParentForm> fMain;
    std::unique_ptr<TDataSet> FDataSetCadastroUsuario;
    std::unique_ptr<TDataSet> FDataSetPerfilUsuario;
    QWidget *fFrame = nullptr;
    TPage fPage = TPage::None;
    std::vector<QPointer<TForm>> fChildren;
};

// Gives a close button the text of an action and triggers the action when it is clicked.
void CloseThrough(QPushButton *button, QAction *action);
