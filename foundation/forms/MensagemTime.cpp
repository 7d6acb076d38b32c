/*
 * Shows a message or question whose buttons can be locked or pressed by a countdown. The setters
 * only store what to show; FormShow, run when the dialog appears, picks the picture, measures the
 * text, sizes the window and starts the timer, so they have to be called before that. Each tick
 * updates the captions until TimerFecharTimer presses a button or unlocks them all. The button
 * handlers set the modal result, and CloseQuery refuses to close without one.
 */
#include "foundation/forms/MensagemTime.h"

#include "foundation/forms/Tuca.h"
#include "foundation/forms/WinControlHelperEx.h"
#include "platform/dialogs/DialogService.h"
#include "platform/ui/Application.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTimer>

namespace {
int &duracaoSegundo()
{
    static int milissegundos = 1000;
    return milissegundos;
}

// Height of the button bars: a 29-pixel button with margins of 6 above and below.
constexpr int AlturaBarra = 41;

// Built hidden and sized to its pixmap, because FormShow decides which picture is seen and places
// the text by this geometry.
QLabel *Imagem(QWidget *parent, const QString &nome, const QPixmap &pixmap, QPoint posicao)
{
    auto *imagem = new QLabel(parent);
    imagem->setObjectName(nome);
    imagem->setPixmap(pixmap);
    imagem->setAttribute(Qt::WA_TranslucentBackground);
    imagem->setGeometry(QRect(posicao, pixmap.size()));
    imagem->hide();
    return imagem;
}

QPushButton *Botao(QWidget *bar, const QString &nome, const QString &caption, const QString &hint)
{
    auto *botao = new QPushButton(caption, bar);
    botao->setObjectName(nome);
    botao->setToolTip(hint);
    botao->setFixedSize(98, 29);
    // Enter is handled by FormKeyDown, so no button should claim it as the dialog's default.
    botao->setAutoDefault(false);
    bar->layout()->addWidget(botao);
    return botao;
}

QWidget *Barra(QWidget *parent, const QString &nome)
{
    auto *barra = new QWidget(parent);
    barra->setObjectName(nome);
    auto *layout = new QHBoxLayout(barra);
    layout->setContentsMargins(6, 6, 6, 6);
    // The stretch comes first and pushes the buttons to the right, in the order they are created.
    layout->addStretch();
    barra->hide();
    return barra;
}
}

// Read once in the constructor, so it affects only dialogs created afterwards.
void TfrmMensagemTime::SetDuracaoSegundo(int milissegundos) { duracaoSegundo() = milissegundos; }

TfrmMensagemTime::TfrmMensagemTime(QWidget *parent) : TForm(parent)
{
    setObjectName(QStringLiteral("frmMensagemTime"));
    // CustomizeWindowHint with only the title hint gives a title bar without a close button.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    QFont tahoma(QStringLiteral("Tahoma"));
    tahoma.setPixelSize(15);
    setFont(tahoma);
    SetKeyPreview(true);

    lMensagem = new QLabel(this);
    lMensagem->setObjectName(QStringLiteral("lMensagem"));
    // Plain text keeps Qt from reading a message that contains tags as rich text.
    lMensagem->setTextFormat(Qt::PlainText);

    // Both icons at the top-left corner, the poses a little inside.
    const int icone = 64;
    imgAviso = Imagem(this, QStringLiteral("imgAviso"), style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(icone, icone), {0, 0});
    imgPergunta = Imagem(this, QStringLiteral("imgPergunta"), style()->standardIcon(QStyle::SP_MessageBoxQuestion).pixmap(icone, icone), {0, 0});
    imgTucaCheck = Imagem(this, QStringLiteral("imgTucaCheck"), TucaPixmap(ttuCheck), {8, 8});
    imgTucaAlerta = Imagem(this, QStringLiteral("imgTucaAlerta"), TucaPixmap(ttuAlerta), {8, 8});
    imgTucaAnota = Imagem(this, QStringLiteral("imgTucaAnota"), TucaPixmap(ttuAnota), {8, 8});
    imgTucaBlock = Imagem(this, QStringLiteral("imgTucaBlock"), TucaPixmap(ttuBlock), {8, 8});
    imgTucaSurpresa = Imagem(this, QStringLiteral("imgTucaSurpresa"), TucaPixmap(ttuSurpresa), {8, 8});
    imgTucaConvida = Imagem(this, QStringLiteral("imgTucaConvida"), TucaPixmap(ttuConvida), {8, 8});
    imgTucaAnalisa = Imagem(this, QStringLiteral("imgTucaAnalisa"), TucaPixmap(ttuAnalisa), {8, 8});

    lcMensagem = Barra(this, QStringLiteral("lcMensagem"));
    BtnSair = Botao(lcMensagem, QStringLiteral("BtnSair"), QStringLiteral("Sair"), QStringLiteral("Sair"));
    lcPergunta = Barra(this, QStringLiteral("lcPergunta"));
    BtnCancel = Botao(lcPergunta, QStringLiteral("BtnCancel"), QStringLiteral("Cancelar"), QStringLiteral("Cancelar e Sair"));
    BtnOk = Botao(lcPergunta, QStringLiteral("BtnOk"), QStringLiteral("Ok"), QStringLiteral("Salvar e Sair"));

    TimerFechar = new QTimer(this);
    TimerFechar->setObjectName(QStringLiteral("TimerFechar"));
    TimerFechar->setInterval(duracaoSegundo());

    connect(BtnOk, &QPushButton::clicked, this, &TfrmMensagemTime::BtnOkClick);
    connect(BtnCancel, &QPushButton::clicked, this, &TfrmMensagemTime::BtnCancelClick);
    connect(BtnSair, &QPushButton::clicked, this, &TfrmMensagemTime::BtnSairClick);
    connect(TimerFechar, &QTimer::timeout, this, &TfrmMensagemTime::TimerFecharTimer);
}

void TfrmMensagemTime::SetMensagem(const QString &mensagem)
{
    fMensagem = mensagem;
    lMensagem->setText(mensagem);
}

void TfrmMensagemTime::SetFonteMensagem(const QFont &fonte) { lMensagem->setFont(fonte); }

void TfrmMensagemTime::SetCorMensagem(const QColor &cor)
{
    if (!cor.isValid())
        return;
    QPalette cores = lMensagem->palette();
    cores.setColor(QPalette::WindowText, cor);
    lMensagem->setPalette(cores);
}

QLabel *TfrmMensagemTime::Pose() const
{
    switch (fTuca) {
    case ttuCheck: return imgTucaCheck;
    case ttuAlerta: return imgTucaAlerta;
    case ttuAnota: return imgTucaAnota;
    case ttuBlock: return imgTucaBlock;
    case ttuSurpresa: return imgTucaSurpresa;
    case ttuConvida: return imgTucaConvida;
    case ttuAnalisa: return imgTucaAnalisa;
    case ttuNenhum: break;
    }
    return nullptr;
}

void TfrmMensagemTime::showEvent(QShowEvent *event)
{
    TForm::showEvent(event);
    // Spontaneous show events come from the window system, for example after the window was
    // minimised; running FormShow on them would restart the countdown.
    if (!event->spontaneous())
        FormShow();
}

void TfrmMensagemTime::FormShow()
{
    QLabel *pose = Pose();
    // Both standard icons are requested in the same size and sit at the same corner, so imgAviso
    // gives the measures for questions too.
    const QLabel *p = pose ? pose : imgAviso;

    // The font has to change before the label is measured below, or the window would be sized for
    // the old one.
    if (fMonoEspacado) {
        QFont mono(QStringLiteral("Courier New"));
        mono.setStyleHint(QFont::TypeWriter);
        mono.setPixelSize(lMensagem->font().pixelSize());
        lMensagem->setFont(mono);
    }
    lMensagem->move(p->width() + p->x() + 6, 5);
    // Beside a pose the text wraps in a fixed 219-pixel column and grows downwards; without one
    // the label takes its natural size and the window widens with it.
    if (pose) {
        lMensagem->setWordWrap(true);
        lMensagem->setFixedWidth(219);
        lMensagem->setFixedHeight(lMensagem->heightForWidth(219));
    } else {
        lMensagem->adjustSize();
    }

    imgAviso->setVisible(!pose && !EhPergunta());
    imgPergunta->setVisible(!pose && EhPergunta());
    for (QLabel *img : {imgTucaCheck, imgTucaAlerta, imgTucaAnota, imgTucaBlock, imgTucaSurpresa, imgTucaConvida, imgTucaAnalisa})
        img->setVisible(img == pose);
    lcMensagem->setVisible(!EhPergunta());
    lcPergunta->setVisible(EhPergunta());

    // The 50 extra pixels leave room for the 41-pixel button bar. With a 64-pixel icon and a text
    // 300 wide and 20 high, this gives 114 and the width 374; the minimums below then make the
    // window 374 by 140.
    const int altura = qMax(lMensagem->height() + 50, p->height() + 50);
    // The pose's text is centred only now because the height depends on both the text and the
    // picture.
    if (pose)
        lMensagem->move(lMensagem->x(), (altura - lMensagem->height()) / 2);
    const int largura = pose ? p->width() + lMensagem->width() + 74 : lMensagem->width() + 74;
    setFixedSize(qMax(largura, 200), qMax(altura, 140));
    // The bars follow the final window size, so this has to come after setFixedSize.
    for (QWidget *barra : {lcMensagem, lcPergunta})
        barra->setGeometry(0, height() - AlturaBarra, width(), AlturaBarra);
    CenterOnMainForm(this);

    fContador = 0;
    // With no interval the timer never starts: the buttons keep their plain captions and stay
    // enabled, and the automatic kinds wait for the operator.
    if (fIntervalo != 0) {
        TimerFechar->start();
        // Only the two non-automatic kinds lock their button. The automatic ones must leave it
        // enabled, since click() does nothing on a disabled button and the countdown ends with
        // one.
        if (fTipo == tmAviso)
            BtnSair->setEnabled(false);
        if (fTipo == tmPergunta)
            BtnOk->setEnabled(false);
        Legendas(fIntervalo);
        BtnCancel->setEnabled(!fBloquearTudo);
    }

    // A question starts on Cancelar, as Ok may still be locked. The plain notice gets no focus
    // here because its only button may be locked; TimerFecharTimer gives it when the countdown
    // ends.
    switch (fTipo) {
    case tmPergunta: TWinControlHelperEx::TrySetFocus(BtnCancel); break;
    case tmPerguntaAutomatico: TWinControlHelperEx::TrySetFocus(BtnOk); break;
    case tmAvisoAutomatico: TWinControlHelperEx::TrySetFocus(BtnSair); break;
    case tmAviso: break;
    }
}

void TfrmMensagemTime::Legendas(int restante)
{
    BtnOk->setText(QStringLiteral("Ok (%1s)").arg(restante));
    BtnSair->setText(QStringLiteral("Sair (%1s)").arg(restante));
}

// With an interval of 3 the captions read 3 at the start, 2 and 1 after the first two ticks, and
// the third tick ends the countdown.
void TfrmMensagemTime::TimerFecharTimer()
{
    ++fContador;
    if (fContador < fIntervalo) {
        Legendas(fIntervalo - fContador);
        return;
    }
    TimerFechar->stop();
    if (fTipo == tmPerguntaAutomatico) {
        BtnOk->click();
    } else if (fTipo == tmAvisoAutomatico) {
        BtnSair->click();
    } else {
        // Unlocks everything whatever the kind, so a Cancelar disabled by fBloquearTudo comes back
        // as well.
        BtnSair->setEnabled(true);
        BtnOk->setEnabled(true);
        BtnCancel->setEnabled(true);
        BtnSair->setText(QStringLiteral("Sair"));
        BtnOk->setText(QStringLiteral("Ok"));
        TWinControlHelperEx::TrySetFocus(lcPergunta->isVisible() ? BtnOk : BtnSair);
    }
}

void TfrmMensagemTime::BtnOkClick() { SetModalResult(mrOk); }

void TfrmMensagemTime::BtnCancelClick() { SetModalResult(mrCancel); }

void TfrmMensagemTime::BtnSairClick()
{
    TimerFechar->stop();
    SetModalResult(mrCancel);
}

bool TfrmMensagemTime::CloseQuery()
{
    // Only the buttons end the dialog: Alt+F4 and the frame do not.
    return ModalResult() != mrNone;
}

// Goes through click() rather than setting the result directly, so Enter and Escape have no effect
// while their button is locked by the countdown.
bool TfrmMensagemTime::FormKeyDown(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        (EhPergunta() ? BtnOk : BtnSair)->click();
        return true;
    case Qt::Key_Escape:
        (EhPergunta() ? BtnCancel : BtnSair)->click();
        return true;
    default:
        return false;
    }
}
