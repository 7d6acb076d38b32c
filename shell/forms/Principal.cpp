/*
 * Builds the station's main window and moves it between logged off and logged on. The constructor
 * creates the menu, side bar, status panels, stopped timers and user component; showing the window
 * starts TimerInicio, which opens the login window and starts Timer1. Timer1 polls until no login
 * window is open, then rebuilds the button bar, copies the operator into the shared session and
 * opens the sales list. EncerrarSessao closes the screens and returns to that wait. Menu and timer
 * handlers run through protegido, so an Exception raised in one ends in a message box.
 */
#include "shell/forms/Principal.h"

#include "foundation/CodigoSuporte.h"
#include "foundation/ConfigIni.h"
#include "foundation/DM1.h"
#include "foundation/InputBox.h"
#include "foundation/MotivoFalha.h"
#include "foundation/MsgBox.h"
#include "foundation/Sessao.h"
#include "foundation/Status.h"
#include "foundation/Versao.h"
#include "foundation/forms/AbrirLink.h"
#include "foundation/forms/ButtonCategoryEx.h"
#include "foundation/forms/CategoryButtonsEx.h"
#include "foundation/forms/MDI.h"
#include "foundation/forms/MainMenuEx.h"
#include "foundation/forms/MenuItemEx.h"
#include "foundation/forms/MsgBoxTime.h"
#include "platform/os/AppPaths.h"
#include "platform/ui/Calculadora.h"
#include "platform/values/Exception.h"
#include "shell/MenuPrincipal.h"
#include "shell/Sincronizacao.h"
#include "shell/Suporte.h"
#include "shell/Telas.h"
#include "shell/ValoresPrograma.h"
#include "shell/forms/PaineisStatus.h"
#include "users/FireDACConn.h"
#include "users/MailUserAccess.h"
#include "users/MainWindowValues.h"
#include "users/UserAccess.h"
#include "users/forms/UAEMailForm.h"
#include "users/forms/UAMdiForms.h"

#include <QApplication>
#include <algorithm>
#include <QCloseEvent>
#include <QDockWidget>
#include <QFile>
#include <QLabel>
#include <QLibraryInfo>
#include <QMdiArea>
#include <QPainter>
#include <QScreen>
#include <QShowEvent>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QTranslator>
#include <QVBoxLayout>

// One panel of the status bar: its designed width, widened to the text it holds, and either a
// text or the window's drawing.
class TPainelStatus : public QWidget {
public:
    static constexpr int Recuo = 4;  // where a plain panel's text starts

    // A panel with desenhado set ignores fTexto and calls back into the window to paint, so
    // principal must outlive it; the others paint the text given to SetTexto.
    TPainelStatus(int indice, int largura, QStatusBar *barra, TfrmPrincipal *principal, bool desenhado)
        : QWidget(barra), fIndice(indice), fLargura(largura), fPrincipal(principal), fDesenhado(desenhado)
    {
        setObjectName(QStringLiteral("Painel") + QString::number(indice));
        setFixedWidth(largura);
        setMinimumHeight(fontMetrics().height() + 4);
    }
    QString Texto() const { return fTexto; }
    void SetTexto(const QString &texto)
    {
        fTexto = texto;
        Caber(texto, false, Recuo);
        update();
    }
    // The widths were designed for a font that may not be installed: a text that needs more
    // room than the designed width gets it, measured in the font it is drawn with, starting at
    // the given distance from the left edge.
    void Caber(const QString &texto, bool negrito, int recuo)
    {
        QFont f = font();
        f.setBold(negrito);
        // The larger of the designed width and the indent, text and right margin together. With a
        // designed width of 150, an indent of 4 and a text of 200 pixels the panel becomes 4 + 200
        // + 8 = 212 wide; a text of 100 leaves it at 150.
        setFixedWidth(qMax(fLargura, recuo + QFontMetrics(f).horizontalAdvance(texto) + 2 * Recuo));
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        if (fDesenhado) {
            fPrincipal->StatusBar1DrawPanel(p, fIndice, rect());
            return;
        }
        p.drawText(rect().adjusted(Recuo, 0, -2, 0), Qt::AlignVCenter | Qt::AlignLeft, fTexto);
    }

private:
    int fIndice;
    // Kept apart from the widget's current width, so that a panel widened for a long text shrinks
    // back when a shorter one follows.
    int fLargura;
    TfrmPrincipal *fPrincipal;
    bool fDesenhado;
    QString fTexto;
};

namespace {

// Compared with ClassName() to tell the login window from the working screens: its presence means
// the login is still pending, and it does not count as a screen to close.
const QString ClasseLogin = QStringLiteral("TfrmLoginWindow");

// The pictures of the button bar, by the index the buttons name.
QIcon imagem(int indice)
{
    QStyle *s = QApplication::style();
    switch (indice) {
    case 7: return s->standardIcon(QStyle::SP_BrowserReload);
    case 10: return s->standardIcon(QStyle::SP_FileDialogContentsView);
    case 16: return s->standardIcon(QStyle::SP_DialogCloseButton);
    case 17: return s->standardIcon(QStyle::SP_DialogResetButton);
    case 21: return s->standardIcon(QStyle::SP_MessageBoxQuestion);
    // An index without a picture gives a null icon, which leaves the item with its caption alone.
    default: return QIcon();
    }
}

// The support picture: a green round badge with a speech balloon.
QPixmap imagemSuporte()
{
    QPixmap pm(48, 48);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x25, 0xD3, 0x66));
    p.drawEllipse(2, 2, 44, 44);
    p.setBrush(Qt::white);
    p.drawRoundedRect(12, 13, 24, 16, 5, 5);
    // The balloon's tail: a triangle that overlaps the lower edge of the rounded rectangle and
    // points down to the left.
    p.drawPolygon(QPolygon({QPoint(16, 27), QPoint(14, 35), QPoint(23, 28)}));
    return pm;
}

// The application's default handler: an error that leaves a handler is shown, never lost.
template <class F>
void protegido(F &&handler)
{
    // Only Exception and its descendants are caught; another type passes through to the caller.
    // The handler's remaining steps are skipped, so what it changed before the error stays
    // changed.
    try {
        handler();
    } catch (const Exception &e) {
        MsgBox(MotivoDaFalha(e), ApplicationTitle(), mbIconError, true);
    }
}

// Restarts the timer when the check ends, however it ends.
class TReligar {
public:
    explicit TReligar(QTimer *timer) : fTimer(timer) {}
    // Runs while an exception unwinds too, so a failed check does not end the periodic checking.
    // start() uses the interval the timer has at that moment.
    ~TReligar() { fTimer->start(); }
    TReligar(const TReligar &) = delete;
    TReligar &operator=(const TReligar &) = delete;

private:
    QTimer *fTimer;
};

}  // namespace

TfrmPrincipal::TfrmPrincipal(TDM1 &dm, QWidget *parent)
    : TMdiParentForm(parent), fDM(dm), fJanelasAcesso(std::make_unique<TUAMdiForms>(this))
{
    setObjectName(QStringLiteral("frmPrincipal"));
    CaberNaTela();
    // Only the family changes; the point size stays the one the platform chose, and the drawn
    // panels also use that size as their text indent.
    QFont fonte(QStringLiteral("Tahoma"));
    fonte.setPointSize(font().pointSize());
    setFont(fonte);

    CriarMenu();
    CriarBarraLateral();
    CriarStatusBar();
    CriarTimers();

    // The component before its connector: it deletes its session row when it goes.
    UserAccess1 = new TUserAccess(this);
    UserAccess1->setObjectName(QStringLiteral("UserAccess1"));
    UAFireDACConn1 = new TUAFireDACConn(this);
    UAFireDACConn1->setObjectName(QStringLiteral("UAFireDACConn1"));
    UAFireDACConn1->SetConnection(&fDM.FDConnection, QStringLiteral("DM1"));
    MailUserAccess1 = new TMailUserAccess(this);
    MailUserAccess1->setObjectName(QStringLiteral("MailUserAccess1"));
    ConfigureMainWindowMail(*MailUserAccess1);
    MailUserAccess1->CriarStatus = [] { return std::make_unique<TUAEMailForm>(); };
    ConfigureMainWindowUserAccess(*UserAccess1, this, UAFireDACConn1, TUAInstallationValues::Ler(fDM.FDConnection));
    UserAccess1->SetMailUserAccess(MailUserAccess1);
    UserAccess1->SetForms(fJanelasAcesso.get());

    // Title, translations and company values are set before Loaded() starts the user component,
    // which by then also has its connector, mail component and windows.
    FormCreate();
    UserAccess1->Loaded();
}

// Deleted by hand because the members and the remaining child objects are destroyed after this
// body: the component still finds its connector and fJanelasAcesso while it goes.
TfrmPrincipal::~TfrmPrincipal() { delete UserAccess1; }

void TfrmPrincipal::CriarMenu()
{
    MainMenu = new TMainMenuEx(this);
    MainMenu->setObjectName(QStringLiteral("MainMenu"));
    setMenuBar(MainMenu);
    for (const TItemMenu &i : ItensMenuPrincipal()) {
        // A parent is looked up by the object name given in an earlier pass, so the list must hold
        // each parent, with its name, before its children; otherwise Item returns null here.
        const QString caption = QString::fromUtf8(i.Caption);
        // Items belong to their top-level item, so that a right's full path is found upwards.
        TMenuItemEx *item = i.Pai ? Item(i.Pai)->AddItem(nullptr, caption, true) : MainMenu->AddItem(caption, true);
        if (i.Nome) item->setObjectName(QString::fromLatin1(i.Nome));
        if (i.Atalho) item->setShortcut(QKeySequence(QString::fromLatin1(i.Atalho)));
    }
    Item("TrocarSenha")->setIcon(imagem(17));
    Item("LoginLogout1")->setIcon(imagem(7));
    Item("Sair")->setIcon(imagem(16));
    Item("PesquisadeProdutos1")->setIcon(imagem(10));
    // Connects one item to one handler. The lambda copies the member pointer, since it runs long
    // after this function has returned, and the inner call goes through protegido so that an
    // Exception does not leave a Qt slot.
    const auto ligar = [this](const char *nome, void (TfrmPrincipal::*handler)()) {
        connect(Item(nome), &QAction::triggered, this, [this, handler] { protegido([&] { (this->*handler)(); }); });
    };
    ligar("LoginLogout1", &TfrmPrincipal::LoginLogout1Click);
    ligar("Sair", &TfrmPrincipal::SairClick);
    ligar("PesquisadeProdutos1", &TfrmPrincipal::PesquisadeProdutos1Click);
    ligar("Pedidos1", &TfrmPrincipal::Pedidos1Click);
    ligar("Calculadora1", &TfrmPrincipal::Calculadora1Click);
    ligar("ConfiguraesLivres1", &TfrmPrincipal::ConfiguraesLivres1Click);
    ligar("Configuraes1", &TfrmPrincipal::Configuraes1Click);
    ligar("Sobre1", &TfrmPrincipal::Sobre1Click);
}

void TfrmPrincipal::CriarBarraLateral()
{
    auto *lateral = new QWidget;
    lateral->setObjectName(QStringLiteral("pnlLateral"));
    lateral->setFixedWidth(90);
    auto *layout = new QVBoxLayout(lateral);
    layout->setContentsMargins(0, 0, 0, 0);
    CategoryButtonsEx = new TCategoryButtonsEx(lateral);
    CategoryButtonsEx->setObjectName(QStringLiteral("CategoryButtonsEx"));
    CategoryButtonsEx->setIconSize(QSize(32, 32));
    layout->addWidget(CategoryButtonsEx, 1);
    imgWhats = new QLabel(lateral);
    imgWhats->setObjectName(QStringLiteral("imgWhats"));
    imgWhats->setPixmap(imagemSuporte());
    imgWhats->setCursor(Qt::PointingHandCursor);
    imgWhats->setToolTip(QStringLiteral("Suporte"));
    // A QLabel has no click signal, so eventFilter takes the mouse release on it as the click.
    imgWhats->installEventFilter(this);
    layout->addWidget(imgWhats, 0, Qt::AlignLeft | Qt::AlignBottom);

    fLateral = new QDockWidget(this);
    fLateral->setObjectName(QStringLiteral("dckLateral"));
    // An empty widget in place of the title bar hides it; together with NoDockWidgetFeatures this
    // keeps the bar from being moved, floated or closed.
    fLateral->setTitleBarWidget(new QWidget(fLateral));
    fLateral->setFeatures(QDockWidget::NoDockWidgetFeatures);
    fLateral->setWidget(lateral);
    addDockWidget(Qt::LeftDockWidgetArea, fLateral);

    // Not part of the menu: the action exists so that MontaBotao can put it on the button bar, and
    // it does the same as a click on the picture.
    actSuporte = new QAction(QStringLiteral("Suporte"), this);
    actSuporte->setObjectName(QStringLiteral("actSuporte"));
    actSuporte->setIcon(imagem(21));
    connect(actSuporte, &QAction::triggered, this, [this] { protegido([this] { imgWhatsClick(); }); });

    // The background pixmap is made for one exact viewport size, so eventFilter has to hear of
    // each resize to have it made again.
    MdiArea()->viewport()->installEventFilter(this);
}

void TfrmPrincipal::CriarStatusBar()
{
    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setSizeGripEnabled(false);
    setStatusBar(StatusBar1);
    const int larguras[4] = {280, 150, 70, 330};
    for (int i = 0; i < 4; ++i) {
        // Panels 0 and 1 hold plain text; 2 and 3 are drawn by StatusBar1DrawPanel. Painel,
        // RepintarStatus and the drawing rely on these same indices.
        fPaineis[i] = new TPainelStatus(i, larguras[i], StatusBar1, this, i >= 2);
        StatusBar1->addWidget(fPaineis[i]);
    }
}

void TfrmPrincipal::CriarTimers()
{
    // The timers are made stopped. FormShow starts TimerInicio; TimerInicioTimer starts the other
    // two, the synchronisation check only where the settings ask for it.
    const auto timer = [this](const char *nome, int intervalo, void (TfrmPrincipal::*handler)()) {
        auto *t = new QTimer(this);
        t->setObjectName(QString::fromLatin1(nome));
        t->setInterval(intervalo);
        connect(t, &QTimer::timeout, this, [this, handler] { protegido([&] { (this->*handler)(); }); });
        return t;
    };
    TimerInicio = timer("TimerInicio", 1, &TfrmPrincipal::TimerInicioTimer);
    Timer1 = timer("Timer1", 1000, &TfrmPrincipal::Timer1Timer);
    TimerChkSincronizacao = timer("TimerChkSincronizacao", IntervaloSincronizado, &TfrmPrincipal::TimerChkSincronizacaoTimer);
}

TMenuItemEx *TfrmPrincipal::Item(const char *name) const
{
    // The search goes down through submenus as well. An unknown name gives null, and the callers
    // here use the result unchecked, so renaming an item in the menu list means changing the names
    // used in this window too.
    return MainMenu->findChild<TMenuItemEx *>(QString::fromLatin1(name));
}

QString TfrmPrincipal::Painel(int indice) const
{
    // The drawn panels store no text, so theirs is worked out again from the same values the
    // drawing uses. For the others the index must be 0 or 1.
    switch (indice) {
    case 2: return DesenhoEstagio(gEstagio).Texto;
    case 3: return DesenhoSincronizacao(nRegistrosPendentes).Texto;
    default: return fPaineis[indice]->Texto();
    }
}

QList<TForm *> TfrmPrincipal::TelasAbertas() const
{
    QList<TForm *> abertas;
    for (TForm *f : MDIChildren())
        if (!f->isHidden()) abertas << f;
    return abertas;
}

void TfrmPrincipal::FormCreate()
{
    const QString caption = QStringLiteral("Nuvora PV ") + GetVersaoArquivo(ExecutablePath()) + QStringLiteral(" - Beta");
    setWindowTitle(caption);
    // Must be set before the first painting or Painel(2), which both read the stage from this
    // shared value.
    gEstagio = esBeta;
    SetApplicationTitle(caption);

    // The platform's own texts in Portuguese (Brazil), where the translations are installed.
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    auto *traducao = new QTranslator(this);
    // QLocale() is the default locale, so setDefault has to come first for the Portuguese texts to
    // be looked up. When the load fails, nothing is installed and Qt keeps its built-in texts.
    if (traducao->load(QLocale(), QStringLiteral("qtbase"), QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(traducao);
    nRegistrosPendentes = 0;

    CarregarEmpresa(fDM.zqEmpresa);
    ExibirStatus(QStringLiteral("Criando: ") + caption);
}

// At least 1024 by 768, but never more than the screen's free area leaves once the window
// manager's frame is added: the minimum bounds only the inside, and a larger one pushes the
// bottom of a maximised window, with its status bar, off a 1366 by 768 screen. The frame is
// known once the window is on the screen, so this runs again whenever the window moves.
void TfrmPrincipal::CaberNaTela()
{
    const QScreen *tela = screen();
    if (!tela) return;
    const QRect livre = tela->availableGeometry();
    const QSize moldura = frameGeometry().size() - geometry().size();
    // With a free area of 1366 by 728 and a frame of 2 by 30, the minimum is min(1024, 1364) =
    // 1024 by min(768, 698) = 698.
    const QSize minimo(qMin(LarguraMinima, livre.width() - moldura.width()), qMin(AlturaMinima, livre.height() - moldura.height()));
    // Setting the minimum can resize the window, which sends a Resize event and leads back here
    // through event(); skipping an unchanged size ends that round.
    if (minimo != minimumSize()) setMinimumSize(minimo);
}

bool TfrmPrincipal::event(QEvent *event)
{
    const bool tratado = TMdiParentForm::event(event);
    if (event->type() == QEvent::Move || event->type() == QEvent::Resize || event->type() == QEvent::ScreenChangeInternal)
        CaberNaTela();
    return tratado;
}

void TfrmPrincipal::showEvent(QShowEvent *event)
{
    TMdiParentForm::showEvent(event);
    // A spontaneous show comes from the window system, as when a minimised window is restored. It
    // must not run FormShow, which would start the login sequence again.
    if (!event->spontaneous()) FormShow();
}

void TfrmPrincipal::changeEvent(QEvent *event)
{
    TMdiParentForm::changeEvent(event);
    // The event arrives both when the window gains and when it loses activation; only the gain
    // refreshes the operator.
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) FormActivate();
}

void TfrmPrincipal::closeEvent(QCloseEvent *event)
{
    // Starts as false so that an error inside FormCloseQuery, shown by protegido, leaves the
    // window open.
    bool fechar = false;
    protegido([&] { fechar = FormCloseQuery(); });
    if (fechar)
        TMdiParentForm::closeEvent(event);
    else
        event->ignore();
}

bool TfrmPrincipal::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == imgWhats && event->type() == QEvent::MouseButtonRelease) {
        protegido([this] { imgWhatsClick(); });
        // The release is consumed here, while the viewport's resize below is passed on so that the
        // MDI area still handles it.
        return true;
    }
    if (watched == MdiArea()->viewport() && event->type() == QEvent::Resize) AtualizarFundo();
    return TMdiParentForm::eventFilter(watched, event);
}

void TfrmPrincipal::FormShow()
{
    // The start work waits for the event loop instead of running inside the show event, so the
    // window can appear before the login window opens.
    TimerInicio->start();
    AtualizarOperador();
    ControleMenu();
}

void TfrmPrincipal::FormActivate() { AtualizarOperador(); }

void TfrmPrincipal::AtualizarOperador()
{
    // Copies the user component's current user into the program-wide session. It runs on show, on
    // activation and after a login, so an operator changed in the component reaches the session at
    // those moments.
    TSessao &sessao = SessaoPrograma();
    sessao.IdOperador = UserAccess1->CurrentUser().UserID;
    sessao.NomeOperador = UserAccess1->CurrentUser().UserName;
}

void TfrmPrincipal::AtualizarFundo()
{
    if (Image1.isNull()) {
        MdiArea()->setBackground(palette().brush(QPalette::Dark));
        return;
    }
    // Centred and stretched over the client area.
    const QSize area = MdiArea()->viewport()->size();
    // A brush repeats its pixmap, so the pixmap is made exactly as large as the viewport to appear
    // once. The picture is stretched to that size without keeping its proportions.
    QPixmap fundo(area);
    fundo.fill(palette().color(QPalette::Dark));
    QPainter p(&fundo);
    p.drawPixmap(fundo.rect(), Image1);
    MdiArea()->setBackground(fundo);
}

void TfrmPrincipal::RepintarStatus()
{
    const TDesenhoPainel estagio = DesenhoEstagio(gEstagio), sincronizacao = DesenhoSincronizacao(nRegistrosPendentes);
    // The indent must equal the one StatusBar1DrawPanel starts the text at, and the weight the one
    // it draws with, or a long warning would be cut off. An empty warning brings panel 3 back to
    // its designed width.
    fPaineis[2]->Caber(estagio.Texto, estagio.Negrito, font().pointSize());
    fPaineis[3]->Caber(sincronizacao.Texto, sincronizacao.Negrito, font().pointSize());
    for (TPainelStatus *p : fPaineis) p->update();
}

void TfrmPrincipal::TimerInicioTimer()
{
    // Makes the repeating timer fire once, and comes first so that a later failure or a nested
    // event loop does not run the start again.
    TimerInicio->stop();
    fPaineis[0]->SetTexto(SessaoPrograma().Empresa.RazaoSocial);
    RepintarStatus();
    const QString fundo = AppPath(QStringLiteral("Imagens/fundo.bmp"));
    if (QFile::exists(fundo)) Image1.load(fundo);
    AtualizarFundo();
    // Set before the login window and the other screens are opened, since they open as children of
    // this window.
    MDI().SetFormPai(this);
    // The mail settings first: the login window offers "Esqueci a senha" only when mail can go.
    Email();
    UserAccess1->Logoff();  // the login window opens as an MDI child
    // The buttons copy the enabled state of the menu items, so the bar is built after Logoff.
    MontaBotao();
    ControleMenu();
    // Started only after Logoff has opened the login window: Timer1Timer takes the absence of that
    // window as a finished login and would otherwise go on to the sales list.
    Timer1->start();
    CarregarMultiEstoque(fDM.zqEstoque);
    if (TConfigIni::GetInstance().Sincronizar()) TimerChkSincronizacao->start();
}

// The running timer is itself the waiting state; there is no separate flag to keep in step.
bool TfrmPrincipal::AguardandoLogin() const { return Timer1->isActive(); }

void TfrmPrincipal::Timer1Timer()
{
    for (const TForm *f : TelasAbertas())
        if (f->ClassName() == ClasseLogin) return;
    // Stopped before the work below, so that a step that fails, or shows a message with its own
    // event loop, is not repeated every second.
    Timer1->stop();
    MontaBotao();
    ControleMenu();
    // Has to precede the panel text, which takes the operator's name from the session.
    AtualizarOperador();
    fPaineis[1]->SetTexto(QStringLiteral(" Operador: ") + SessaoPrograma().NomeOperador);
    Item("Acesso1")->setVisible(false);
    Item("Calculadora1")->setEnabled(true);
    const QString vendas = ClasseTela(TTela::ListaVendas);
    // A sales list that is already open is kept instead of opening a second one.
    for (const TForm *f : TelasAbertas())
        if (f->ClassName() == vendas) return;
    AbrirTela(TTela::ListaVendas);
}

void TfrmPrincipal::MontaBotao()
{
    try {
        // The bar is rebuilt from nothing each time, so repeated calls do not pile up buttons. It
        // shows the rights as they stand now and must be called again after they change.
        CategoryButtonsEx->LimparCategorias();
        TButtonCategoryEx *acesso = CategoryButtonsEx->AddCategoria(QStringLiteral("Acesso"), true);
        TButtonCategoryEx *vendas = CategoryButtonsEx->AddCategoria(QStringLiteral("Vendas"), true);
        TButtonCategoryEx *calculadora = CategoryButtonsEx->AddCategoria(QStringLiteral("Calculadora"), 0xF0CAA6, true);
        CategoryButtonsEx->AddCategoria(QStringLiteral("Suporte"), 0x86FF80, true);
        const auto botao = [](TButtonCategoryEx *categoria, QAction *acao, bool incluir) {
            // The caption stays the button's hint: the picture fills the 43 by 40 button.
            if (QToolButton *b = categoria->AddItem(acao, incluir)) {
                b->setToolButtonStyle(Qt::ToolButtonIconOnly);
                b->setIconSize(QSize(32, 32));
                b->setFixedSize(43, 40);
            }
        };
        // The enabled state is passed as incluir, which is how an item the operator may not use is
        // kept off the bar.
        for (const char *nome : {"TrocarSenha", "LoginLogout1", "Sair"}) botao(acesso, Item(nome), Item(nome)->isEnabled());
        botao(vendas, Item("PesquisadeProdutos1"), Item("PesquisadeProdutos1")->isEnabled());
        botao(calculadora, actSuporte, true);
        CategoryButtonsEx->setEnabled(true);
    } catch (const Exception &e) {
        // Adds the name of the step to the reason and throws again; the protegido around the
        // calling handler shows the message.
        throw Exception(QStringLiteral("CriaBotoes") + MotivoDaFalha(e));
    }
}

void TfrmPrincipal::ControleMenu()
{
    // Sets these two items to fixed states after a login or logoff, whatever the operator's rights
    // made of them.
    Item("Manuteno1")->setEnabled(true);
    Item("Acesso1")->setVisible(false);
}

void TfrmPrincipal::Email()
{
    CarregarConfiguracoesEmail(*MailUserAccess1, fDM.FDConnection);
}

void TfrmPrincipal::TimerChkSincronizacaoTimer()
{
    // Stopped for the whole check, so a slow query or the warning's display does not let a second
    // check start on top of this one.
    TimerChkSincronizacao->stop();
    const TReligar religar(TimerChkSincronizacao);
    const TEstadoSincronizacao estado = VerificarSincronizacao(fDM.FDConnection);
    // Set before religar restarts the timer on leaving, so the next wait already has the new
    // length and counts from the end of this handler. If the check throws, the former interval and
    // count stay in force.
    TimerChkSincronizacao->setInterval(estado.Intervalo);
    nRegistrosPendentes = estado.Pendentes;
    RepintarStatus();
    if (estado.Parada)
        MsgBoxTime(MensagemSincronizacaoParada(estado.Pendentes), QStringLiteral("Sincronização parada"), 5, nullptr,
                   tmAvisoAutomatico);
}

void TfrmPrincipal::StatusBar1DrawPanel(QPainter &canvas, int panel, const QRect &rect)
{
    if (panel != 2 && panel != 3) return;
    const TDesenhoPainel d = panel == 2 ? DesenhoEstagio(gEstagio) : DesenhoSincronizacao(nRegistrosPendentes);
    const QColor fundo = ToQColor(d.Fundo);
    // A colour without a valid QColor falls back to the status bar's palette, for the background
    // here and for the text below. The whole panel is filled each time, so an earlier warning
    // leaves no trace.
    canvas.fillRect(rect, fundo.isValid() ? fundo : StatusBar1->palette().color(QPalette::Window));
    QFont f = canvas.font();
    f.setBold(d.Negrito);
    canvas.setFont(f);
    const QColor cor = ToQColor(d.Fonte);
    canvas.setPen(cor.isValid() ? cor : StatusBar1->palette().color(QPalette::WindowText));
    // The text starts one font point size from the left edge: at 9 points, 9 pixels in.
    // RepintarStatus measures the width with the same indent.
    const QRect texto(rect.left() + font().pointSize(), rect.top() + 1, rect.width(), rect.height() - 1);
    canvas.drawText(texto, Qt::AlignLeft | Qt::AlignVCenter, d.Texto);
}

void TfrmPrincipal::imgWhatsClick() { AbrirLink(LinkSuporte(fDM.FDConnection), windowTitle()); }

void TfrmPrincipal::LoginLogout1Click() { EncerrarSessao(); }

void TfrmPrincipal::EncerrarSessao()
{
    // A screen that refuses to close ends the logoff here, with the session, the bar and the
    // operator's name unchanged; screens closed before it stay closed.
    if (!FecharTelas()) return;
    // Every screen is closed, so no business object is left working for the operator who goes.
    TSessao &sessao = SessaoPrograma();
    // Cleared before Logoff, so the former operator is no longer in the session when the login
    // window opens.
    sessao.IdOperador = 0;
    sessao.NomeOperador.clear();
    UserAccess1->Logoff();  // the login window opens as an MDI child
    MontaBotao();
    ControleMenu();
    fPaineis[0]->SetTexto(SessaoPrograma().Empresa.RazaoSocial);
    fPaineis[1]->SetTexto(QString());  // nobody is logged in until the next login names him
    // As at the start, the wait begins after the login window has been opened.
    Timer1->start();
}

bool TfrmPrincipal::FecharTelas()
{
    // The newest first: an order goes before the list that lent it its sale object.
    QList<TForm *> abertas = TelasAbertas();
    // Relies on TelasAbertas giving the oldest first: a list opened before its order comes as
    // list, order and is closed as order, list.
    std::reverse(abertas.begin(), abertas.end());
    for (TForm *f : abertas) {
        if (f->ClassName() == ClasseLogin) continue;
        f->Close();
        // Looks for the pointer in a fresh list without reading through it, because the form may
        // be gone after Close. A form still visible has refused, and the older ones are then left
        // untouched.
        if (TelasAbertas().contains(f)) return false;
    }
    return true;
}

// Goes through closeEvent, so leaving by the menu asks the same question and meets the same
// refusal as closing the window.
void TfrmPrincipal::SairClick() { close(); }

void TfrmPrincipal::PesquisadeProdutos1Click() { AbrirTela(TTela::PesquisaProdutos); }

void TfrmPrincipal::Pedidos1Click() { AbrirPedidos(); }

void TfrmPrincipal::AbrirPedidos()
{
    for (const TForm *f : TelasAbertas()) {
        // An open order screen blocks the list: the operator gets a message and nothing is opened.
        if (f->ClassName() == QLatin1String("TfmdVendas")) {
            MsgBox(QStringLiteral("A lista de vendas não pode ser acessada no modo de venda."), windowTitle(), mbIconInformation, true);
            return;
        }
    }
    AbrirTela(TTela::ListaVendas);
}

void TfrmPrincipal::Calculadora1Click()
{
    TCalculadora calculadora;
    calculadora.SetTitulo(QStringLiteral("Calculadora"));
    calculadora.SetCorDisplay(clBlue);
    calculadora.Execute();
}

void TfrmPrincipal::ConfiguraesLivres1Click() { AbrirTela(TTela::ConfiguracoesLivres); }

void TfrmPrincipal::Configuraes1Click()
{
    // Without a registered settings screen nothing happens, not even the password question.
    if (!TelaRegistrada(TTela::Configuracoes)) return;
    const QString classe = ClasseTela(TTela::Configuracoes);
    for (TForm *f : TelasAbertas()) {
        if (f->ClassName() == classe) {
            // A settings screen that is already open is brought to the front without asking for
            // the password again.
            ActivateMDIChild(f);
            return;
        }
    }
    const QString senha = InputBoxSenha(QStringLiteral("Configurações"), QStringLiteral("Por favor digite a senha."), QString());
    // The answer must match the code computed at this moment with the data module's connection; a
    // different answer shows the message and opens nothing.
    if (senha != GerarCodigoSuporte(TDateTime(), fDM.FDConnection)) {
        MsgBox(QStringLiteral("Somente o suporte técnico tem acesso."), QStringLiteral("Acesso restrito"), mbIconError, true);
        return;
    }
    AbrirTela(TTela::Configuracoes);
}

void TfrmPrincipal::Sobre1Click() { AbrirTela(TTela::Sobre); }

bool TfrmPrincipal::FormCloseQuery()
{
    const QList<TForm *> abertas = TelasAbertas();
    // The question is asked with no screen open or with the login window alone. A sales list left
    // open, even by itself, leads to the warning below and false, so the operator closes his
    // screens first.
    if (abertas.isEmpty() || (abertas.size() == 1 && abertas.first()->ClassName() == ClasseLogin))
        return MsgBox(QStringLiteral("Deseja encerrar a aplicação?"), ApplicationTitle(), mbYesNo | mbIconQuestion, true) == mrYes;
    MsgBox(QStringLiteral("O sistema não pode ser encerrado.\rUma ou mais telas estão abertas."), windowTitle(), mbIconWarning, true);
    return false;
}
