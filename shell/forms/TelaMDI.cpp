#include "shell/forms/TelaMDI.h"

#include "foundation/MotivoFalha.h"
#include "foundation/MsgBox.h"
#include "foundation/forms/MDI.h"
#include "platform/db/Connection.h"
#include "platform/ui/Application.h"
#include "platform/ui/MdiParentForm.h"
#include "platform/values/Exception.h"
#include "users/UAControls.h"
#include "users/UserAccess.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHash>
#include <QIcon>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QStyle>

#include <utility>

namespace {

// Ctrl+Tab and Ctrl+Shift+Tab held as hot keys of the screen ("Hotkey1") that nothing answers:
// the keys reach neither the MDI area, which would switch children, nor any control.
class THotkeyTrocaJanela : public QObject {
public:
    explicit THotkeyTrocaJanela(QObject *tela) : QObject(tela) { qApp->installEventFilter(this); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease || event->type() == QEvent::ShortcutOverride) {
            const auto *key = static_cast<QKeyEvent *>(event);
            if ((key->modifiers() & Qt::ControlModifier) && (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab))
                return true;
        }
        return QObject::eventFilter(watched, event);
    }
};

// The style's icon, made once for all screens: the style reads and decodes its images each time
// it is asked for one, which costs a screen of twenty buttons several milliseconds whenever it
// opens. An icon shares its images with its copies.
QIcon IconePadrao(const QStyle &estilo, QStyle::StandardPixmap icone)
{
    static QHash<std::pair<QString, int>, QIcon> feitos;
    const std::pair<QString, int> chave{estilo.name(), int(icone)};
    auto feito = feitos.constFind(chave);
    if (feito == feitos.constEnd()) feito = feitos.insert(chave, estilo.standardIcon(icone));
    return *feito;
}

}  // namespace

TUserAccess *UserAccessPrincipal()
{
    QWidget *principal = MainForm();
    return principal ? principal->findChild<TUserAccess *>(QStringLiteral("UserAccess1")) : nullptr;
}

TTelaMDI::TTelaMDI(QWidget *parent) : TForm(parent)
{
    SetKeyPreview(true);
    new THotkeyTrocaJanela(this);
    UAControls1 = new TUAControls(this);
    UAControls1->NotAllowed = TUANotAllowed::naDisabled;
    UAControls1->SetUserAccess(UserAccessPrincipal());
}

QString TTelaMDI::NomeForm() const { return UAControls1->ActiveForm(); }

QPushButton *TTelaMDI::Botao(const char *nome, const QString &texto, const QString &dica, QStyle::StandardPixmap icone)
{
    auto *b = new QPushButton(IconePadrao(*style(), icone), texto, this);
    b->setObjectName(QLatin1String(nome));
    b->setToolTip(dica);
    b->setMinimumWidth(100);
    return b;
}

bool TTelaMDI::Ativo(const QWidget *button) const { return button && button->isEnabled() && button->isVisibleTo(this); }

void TTelaMDI::Confirmar(TFDConnection &conexao)
{
    // The unit the screen's statements opened: a commit that fails is rolled back on the way out.
    TFDTransactionGuard unidade(conexao);
    unidade.Commit();
}

void TTelaMDI::MostrarErro(const std::exception &e)
{
    MsgBox(MotivoDaFalha(e), ApplicationTitle(), mbIconError, true);
}

void TTelaMDI::FormActivate()
{
    if (QMdiSubWindow *janela = SubWindow()) janela->showMaximized();
}

bool TTelaMDI::event(QEvent *event)
{
    const bool result = TForm::event(event);
    if (event->type() == QEvent::ParentChange) AcompanharJanela();
    if (event->type() == QEvent::LayoutRequest) AjustarJanelaMaximizada();
    return result;
}

// A maximised sub-window grows to what its form needs but never shrinks back by itself: sized
// before FormCreate hid what the record does not use, it kept the bottom of the form (the
// "Salvar" of a record form) below the area. It fills the area again, unless the form needs more.
void TTelaMDI::AjustarJanelaMaximizada()
{
    QMdiSubWindow *janela = SubWindow();
    if (!janela || !janela->isMaximized() || !janela->mdiArea()) return;
    const QSize tamanho = janela->mdiArea()->viewport()->size().expandedTo(janela->minimumSizeHint());
    if (janela->size() != tamanho) janela->resize(tamanho);
}

// The form becomes active when its sub-window does.
void TTelaMDI::AcompanharJanela()
{
    QMdiSubWindow *janela = SubWindow();
    if (janela == fJanela) return;
    if (fJanela) disconnect(fJanela, nullptr, this, nullptr);
    fJanela = janela;
    if (!janela) return;
    connect(janela, &QMdiSubWindow::windowStateChanged, this, [this](Qt::WindowStates antes, Qt::WindowStates agora) {
        if (!(antes & Qt::WindowActive) && (agora & Qt::WindowActive)) Protegido([this] { FormActivate(); });
    });
}

void TTelaMDI::showEvent(QShowEvent *event)
{
    TForm::showEvent(event);
    if (event->spontaneous()) return;
    if (!fCriado) {
        fCriado = true;
        try {
            UAControls1->Loaded();
            FormCreate();
        } catch (const std::exception &e) {
            // A screen whose rights or values could not be read would stay open with its controls
            // unlocked and its lists empty, for a "Salvar" to write over what is stored: it says
            // why and closes. The closing waits for the message, whose loop runs while the window
            // is still being shown.
            MostrarErro(e);
            QMetaObject::invokeMethod(this, &TForm::Close, Qt::QueuedConnection);
            return;
        }
    }
    Protegido([this] { FormShow(); });
}

void TTelaMDI::closeEvent(QCloseEvent *event)
{
    TForm::closeEvent(event);
    if (!event->isAccepted() || fFechado) return;
    fFechado = true;
    try {
        FormClose();
    } catch (const Exception &e) {
        if (!e.Message().contains(QLatin1String("CLOSE"), Qt::CaseInsensitive)) MostrarErro(e);
    }
    MDI().ApagaForm(this);
}
