#include "printers/SpoolerPadrao.h"

#include "foundation/TextUtils.h"
#include "platform/print/Spooler.h"
#include "platform/values/Exception.h"

#include <QFontMetrics>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QScopeGuard>

#include <cstdlib>

namespace {
// Stands in for the fixed-width receipt font the system names ("MS Gothic"). That face's Latin
// letters are half as wide as its size, which is what makes 48 columns of 8 points (57 of 7, 24
// of 16) fit the 72 mm an 80 mm roll prints on; this face is drawn narrowed to the same pitch.
const QString familiaRecibo = QStringLiteral("Liberation Mono");
constexpr double passoPorTamanho = 0.5;
const QString tagTexto = QStringLiteral("<Texto><N,N,N,N,2,E>");
constexpr int tamanhoTag = 20;

const char *const nomesCodigoBarras[] = {"ean13", "ean8", "upc_a", "code93", "code39", "codabar", "msi",
                                         "code11", "pdf", "code128", "i2of5", "s2of5", "qrCode"};
}

TSpoolerPadrao::TSpoolerPadrao(const QString &Impressora) : fImpressora(Impressora)
{
    fSpooler = true;
    if (!SpoolerPrinterExists(Impressora))
        throw Exception(QStringLiteral("Impressora \"%1\" não encontrada.").arg(Impressora));
}

TSpoolerPadrao::~TSpoolerPadrao() { lTexto.clear(); }

void TSpoolerPadrao::VerificarRetorno(int16_t) {}

bool TSpoolerPadrao::Imprimir(bool LimparBuffer)
{
    const auto limpar = qScopeGuard([&] {
        if (LimparBuffer) lTexto.clear();
    });
    if (lTexto.isEmpty()) return false;
    auto printer = OpenPageJob(fImpressora, QStringLiteral("Cupom"));
    QPainter painter;
    if (!painter.begin(printer.get()))
        throw Exception(QStringLiteral("A impressora \"%1\" recusou o trabalho.").arg(fImpressora));
    // A printer's dots per inch are its resolution, the same both ways.
    const int altura = printer->pageLayout().paintRectPixels(printer->logicalDpiY()).height();
    Y = 0;
    painter.setFont(QFont(familiaRecibo, 8));
    for (const QString &linha : std::as_const(lTexto)) {
        // Bar-code and image lines draw nothing but take their line like any other. A text line
        // is known by its head alone: what follows the head is the caller's text, drawn as it is.
        if (linha.startsWith(QLatin1String("<Texto>"))) ImprimirTexto(painter, linha);
        // The line step: the current font's height (its size in printer pixels) and 5 pixels.
        Y += painter.fontInfo().pixelSize() + 5;
        if (Y > altura) {
            printer->newPage();
            Y = 0;
        }
    }
    if (!painter.end()) throw Exception(QStringLiteral("A impressora \"%1\" recusou o trabalho.").arg(fImpressora));
    CheckSpoolerPageJob(fImpressora);
    return true;
}

void TSpoolerPadrao::ImprimirTexto(QPainter &painter, const QString &linha)
{
    Fonte = QFont(familiaRecibo);
    Fonte.setStyleHint(QFont::Monospace);
    const QString tag = linha.mid(7, 13);
    QString texto = linha.mid(tamanhoTag);
    const auto sim = [&](int i) { return tag.size() > i && tag[i] == QLatin1Char('S'); };
    Fonte.setBold(sim(1));
    Fonte.setItalic(sim(3));
    Fonte.setUnderline(sim(5));
    int pontos = 8;
    int colunas = 48;
    const QChar largura = tag.size() > 9 ? tag[9] : QChar();
    if (largura == QLatin1Char('1')) {
        pontos = 7;
        colunas = 57;
    } else if (largura == QLatin1Char('3')) {
        pontos = 16;
        colunas = 24;
    }
    // The elite pitch is narrower than pica: one point smaller on the same columns.
    if (sim(7)) --pontos;
    Fonte.setPointSize(pontos);
    const QChar alinhamento = tag.size() > 11 ? tag[11] : QChar();
    if (alinhamento == QLatin1Char('C')) texto = Centralizar(texto, QStringLiteral(" "), colunas, false);
    else if (alinhamento == QLatin1Char('D')) texto = PreencherEsquerda(texto, QStringLiteral(" "), colunas);
    painter.setFont(Fonte);
    const double passo = passoPorTamanho * Fonte.pointSizeF() * painter.device()->logicalDpiX() / 72.0;
    const double avanco = painter.fontMetrics().horizontalAdvance(QLatin1Char('0'));
    painter.save();
    painter.scale(avanco > 0 ? passo / avanco : 1.0, 1.0);
    painter.drawText(0, Y + painter.fontMetrics().ascent(), texto);
    painter.restore();
}

std::optional<TAviso> TSpoolerPadrao::CarregarImagem(const QString &Arquivo)
{
    sImagem = Arquivo;
    return std::nullopt;
}

void TSpoolerPadrao::AddTexto(const QString &Texto, const TFonteMiniImpressora *Fonte)
{
    QString tag = tagTexto;
    if (Fonte) {
        const auto sn = [](bool v) { return v ? QLatin1Char('S') : QLatin1Char('N'); };
        tag[8] = sn(Fonte->Negrito);
        tag[10] = sn(Fonte->Italico);
        tag[12] = sn(Fonte->Sublinhado);
        tag[14] = sn(Fonte->FonteElite);
        tag[16] = QLatin1Char("123"[int(Fonte->Densidade)]);
        tag[18] = QLatin1Char("ECD"[int(Fonte->Alinhamento)]);
    }
    lTexto << tag + Texto;
}

void TSpoolerPadrao::AddCodigoBarras(const QString &CodigoBarras, TCodigoBarras Tipo)
{
    lTexto << QStringLiteral("<CodigoBarras><") + QLatin1String(nomesCodigoBarras[int(Tipo)]) + QLatin1Char('>') +
                  CodigoBarras;
}

void TSpoolerPadrao::AddCorte() {}

void TSpoolerPadrao::AddImagem() { lTexto << QStringLiteral("<Imagem>") + sImagem; }

void TSpoolerPadrao::LimparBuf() { lTexto.clear(); }

void TSpoolerPadrao::AbrirGaveta() {}
