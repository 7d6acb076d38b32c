#pragma once

#include "platform/ui/Form.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QStatusBar;
class QWidget;
class TUserAccess;

// The login window: an MDI child of the main window that cannot be closed while nobody is logged
// in. Its OK button hands the typed texts to the user component, which checks them; Enter anywhere
// in the window presses it.
class TfrmLoginWindow : public TForm {
    Q_OBJECT
public:
    explicit TfrmLoginWindow(TUserAccess &userAccess, QWidget *parent = nullptr);

    // Writes the attempt counter into the status bar's second panel.
    void ShowAttempts(int attempts);

protected:
    bool CloseQuery() override;
    bool FormKeyDown(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void btOKClick();
    void BtCancelaClick();
    void EditUsuarioChange();
    void lbEsqueciClick();

    TUserAccess *FUserAccess;
    QWidget *PTop, *PLeft, *PBottom, *Panel1, *PLogin;
    QLabel *ImgTop, *imgLeft, *ImgBottom;
    QLabel *LbUsuario, *LbSenha, *lbEsqueci, *Label1;
    QLineEdit *EditUsuario, *EditSenha;
    QStatusBar *StatusBar;
    QLabel *fPanels[4];
    QPushButton *BtCancela, *btOK;
};
