/*
 * Shows the start-up splash: a picture animated by a timer above a status label. Showing the
 * window runs FormShow, which starts the animation; each timer tick runs Avancar, which moves the
 * frame on and asks for a repaint, and paintEvent draws purely from the frame number. After the
 * last loop Stopped reaches ACBrGIF1Stop, which clears the flag the start-up waits on. All of it
 * depends on a running event loop, since ticks and repaints arrive as events.
 */
#include "shell/forms/Abertura.h"

#include "shell/ValoresPrograma.h"

#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QShowEvent>
#include <QTimer>
#include <QVBoxLayout>

namespace {
int &duracaoQuadro()
{
    // Shared by all animations and read when Start runs, so a change does not touch one already
    // playing.
    static int ms = 40;
    return ms;
}
// The colour the window shows as transparent (Windows colour 040202).
const QColor Transparente(0x02, 0x02, 0x04);
}  // namespace

TAnimacaoAbertura::TAnimacaoAbertura(QWidget *parent) : QWidget(parent), fTimer(new QTimer(this))
{
    setFixedSize(500, 500);
    // Leaves the area around the drawing unpainted, so that the parent's card shows through.
    setAttribute(Qt::WA_TranslucentBackground);
    connect(fTimer, &QTimer::timeout, this, &TAnimacaoAbertura::Avancar);
}

void TAnimacaoAbertura::SetDuracaoQuadro(int milissegundos) { duracaoQuadro() = milissegundos; }

void TAnimacaoAbertura::Start()
{
    // Starting again while playing goes back to the first frame of the first loop.
    fQuadro = 0;
    fTocadas = 0;
    fTimer->start(duracaoQuadro());
    update();
}

bool TAnimacaoAbertura::Playing() const { return fTimer->isActive(); }

void TAnimacaoAbertura::Avancar()
{
    // Frames run from 0 to 39. The first 39 ticks advance the picture and the 40th ends the loop,
    // so one loop at 40 ms a frame takes about 1600 ms.
    if (fQuadro < Quadros - 1) {
        ++fQuadro;
        update();
        return;
    }
    // With a loop count of 1 the first finished loop makes 1 < 1 false and playing ends; with 2 it
    // starts over once. The last frame stays on screen afterwards.
    if (++fTocadas < fVezes) {
        fQuadro = 0;
        update();
        return;
    }
    // Stopped before the signal, so a directly connected slot sees Playing() as false and may call
    // Start again.
    fTimer->stop();
    emit Stopped();
}

// A ring closing round the centre, the mark's letters growing inside it and the name fading in
// under it.
void TAnimacaoAbertura::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Progress from 0 at frame 0 to exactly 1 at frame 39; every moving part below is scaled by
    // it.
    const qreal t = qreal(fQuadro) / (Quadros - 1);
    const QPointF centro(width() / 2.0, 220);
    const qreal raio = 150;

    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x0B, 0x3C, 0x5D));
    p.drawEllipse(centro, raio, raio);

    QPen anel(QColor(0x32, 0xC7, 0x9A), 18, Qt::SolidLine, Qt::RoundCap);
    p.setPen(anel);
    p.setBrush(Qt::NoBrush);
    // Inset by 9, half the pen's width: the stroke is centred on radius 141 and covers 132 to 150,
    // ending flush with the disc's edge.
    const QRectF caixa(centro.x() - raio + 9, centro.y() - raio + 9, 2 * raio - 18, 2 * raio - 18);
    // Angles are in sixteenths of a degree. 90 * 16 starts at twelve o'clock and the negative span
    // runs clockwise, reaching -5760, the full circle, at t = 1.
    p.drawArc(caixa, 90 * 16, -int(360 * 16 * t));

    QFont marca(QStringLiteral("DejaVu Sans"));
    marca.setBold(true);
    // Grows from 48 to 120 pixels. The lower bound of 1 keeps the size valid, as setPixelSize
    // needs a positive value.
    marca.setPixelSize(qMax(1, int(120 * (0.4 + 0.6 * t))));
    p.setFont(marca);
    p.setPen(Qt::white);
    p.drawText(QRectF(centro.x() - raio, centro.y() - raio, 2 * raio, 2 * raio), Qt::AlignCenter, QStringLiteral("PV"));

    QFont nome(QStringLiteral("DejaVu Sans"));
    nome.setPixelSize(40);
    nome.setBold(true);
    p.setFont(nome);
    QColor corNome(0x0B, 0x3C, 0x5D);
    corNome.setAlphaF(t);
    p.setPen(corNome);
    p.drawText(QRectF(0, 400, width(), 60), Qt::AlignCenter, QStringLiteral("Nuvora PV"));
}

TfrmAbertura::TfrmAbertura(QWidget *parent)
    : TForm(parent), ACBrGIF1(new TAnimacaoAbertura(this)), lblStatus(new QLabel(this))
{
    setObjectName(QStringLiteral("frmAbertura"));
    FormCreate();
}

void TfrmAbertura::FormCreate()
{
    setWindowFlags(Qt::SplashScreen | Qt::FramelessWindowHint);
    // 500 for the picture plus 20 for the label; the layout has no margins or spacing, so the
    // three sizes must change together.
    setFixedSize(500, 520);
    setAttribute(Qt::WA_TranslucentBackground);
    QPalette fundo = palette();
    fundo.setColor(QPalette::Window, Transparente);
    setPalette(fundo);

    ACBrGIF1->setObjectName(QStringLiteral("ACBrGIF1"));
    connect(ACBrGIF1, &TAnimacaoAbertura::Stopped, this, &TfrmAbertura::ACBrGIF1Stop);
    lblStatus->setObjectName(QStringLiteral("lblStatus"));
    lblStatus->setAlignment(Qt::AlignCenter);
    lblStatus->setFixedHeight(20);
    QPalette texto = lblStatus->palette();
    texto.setColor(QPalette::WindowText, QColor(0x0B, 0x3C, 0x5D));
    lblStatus->setPalette(texto);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(ACBrGIF1);
    layout->addWidget(lblStatus);

    // Centres the window in the area left free by task bars; without a screen it stays where it
    // is.
    if (QScreen *tela = screen()) move(tela->availableGeometry().center() - rect().center());
}

void TfrmAbertura::showEvent(QShowEvent *event)
{
    TForm::showEvent(event);
    // Spontaneous show events come from the window system, for example after a restore, and must
    // not restart the animation.
    if (!event->spontaneous()) FormShow();
}

// A light card under the picture, its corners left transparent: on a desktop without transparency
// the window still reads well.
void TfrmAbertura::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xF4, 0xF7, 0xFA));
    p.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 28, 28);
}

void TfrmAbertura::FormShow()
{
    // Replaces whatever SetCaption wrote before the window was shown.
    lblStatus->setText(QStringLiteral("Inicializando..."));
    ACBrGIF1->SetLoopCount(1);
    ACBrGIF1->Start();
}

// Nothing in this window sets the flag, so it must be set before the show for a wait on it to
// work.
void TfrmAbertura::ACBrGIF1Stop() { gAguardandoAbertura = false; }

void TfrmAbertura::SetCaption(const QString &Texto) { lblStatus->setText(Texto); }

QString TfrmAbertura::Caption() const { return lblStatus->text(); }
