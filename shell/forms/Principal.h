#pragma once

#include "platform/ui/MdiParentForm.h"

#include <QPixmap>
#include <memory>

class QAction;
class QDockWidget;
class QLabel;
class QPainter;
class QStatusBar;
class QTimer;
class TCategoryButtonsEx;
class TDM1;
class TForm;
class TMailUserAccess;
class TMainMenuEx;
class TMenuItemEx;
class TPainelStatus;
class TUAFireDACConn;
class TUAMdiForms;
class TUserAccess;

// The station's main window: the MDI parent of every screen, with the menu whose items the user
// component enables by the operator's rights, the button bar built from the items he may use, the
// status bar and the timers of the start, of the login and of the synchronisation check. It keeps
// the company and operator values of the program and decides whether the program may close.
class TfrmPrincipal : public TMdiParentForm {
    Q_OBJECT
public:
    // Works on the data module's connection, which must outlive the window. The user component
    // starts with it: it waits for the open connection, then checks its tables.
    explicit TfrmPrincipal(TDM1 &dm, QWidget *parent = nullptr);
    ~TfrmPrincipal() override;

    // The least size of the inside, where the screen has room for it.
    static constexpr int LarguraMinima = 1024;
    static constexpr int AlturaMinima = 768;

    // The menu item of that component name (see MenuPrincipal.h).
    TMenuItemEx *Item(const char *name) const;
    // The text a status panel shows (0 company, 1 operator, 2 release stage, 3 synchronisation).
    QString Painel(int indice) const;
    // The screens open now; a closed one may linger hidden and does not count.
    QList<TForm *> TelasAbertas() const;

    // Reads the mail settings again into the mail component (the login window's "Esqueci a senha"
    // and the user notices go by them).
    void Email();
    // Closes every screen, each as its own close does, then logs the operator off; a screen that
    // refuses to close (an order whose changes he keeps) keeps him logged in. As "Login / Logout".
    void EncerrarSessao();
    // Opens the sales list, unless an order is being edited. As "Pedidos".
    void AbrirPedidos();
    // Whether the window waits for a login to end, to give the operator his bar and his list.
    bool AguardandoLogin() const;

    // The background picture; null when there is none.
    const QPixmap &Fundo() const { return Image1; }

protected:
    bool event(QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The status bar's panels draw through the window.
    friend class TPainelStatus;

    // The timers' and the menu's handlers.
    void TimerInicioTimer();
    void Timer1Timer();
    void TimerChkSincronizacaoTimer();
    void StatusBar1DrawPanel(QPainter &canvas, int panel, const QRect &rect);
    void imgWhatsClick();
    void LoginLogout1Click();
    void SairClick();
    void PesquisadeProdutos1Click();
    void Pedidos1Click();
    void Calculadora1Click();
    void ConfiguraesLivres1Click();
    void Configuraes1Click();
    void Sobre1Click();
    bool FormCloseQuery();

    void MontaBotao();
    void ControleMenu();
    void FormCreate();
    void FormShow();
    void FormActivate();
    void CriarMenu();
    void CriarBarraLateral();
    void CriarStatusBar();
    void CriarTimers();
    void CaberNaTela();
    void AtualizarOperador();
    // Closes the open screens but the login window, the newest first; false at the first that
    // stays open.
    bool FecharTelas();
    void AtualizarFundo();
    void RepintarStatus();

    TUserAccess *UserAccess1;
    QTimer *TimerInicio;
    QTimer *Timer1;
    TMainMenuEx *MainMenu;
    TCategoryButtonsEx *CategoryButtonsEx;
    QAction *actSuporte;
    QLabel *imgWhats;
    QPixmap Image1;
    QStatusBar *StatusBar1;
    TMailUserAccess *MailUserAccess1;
    TUAFireDACConn *UAFireDACConn1;
    QTimer *TimerChkSincronizacao;
    int nRegistrosPendentes = 0;

    TDM1 &fDM;
    std::unique_ptr<TUAMdiForms> fJanelasAcesso;  // the user component's login and password windows
    TPainelStatus *fPaineis[4];
    QDockWidget *fLateral;
};
