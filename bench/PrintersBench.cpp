// Our own work for one receipt on an ESC/POS printer: 40 lines and a QR code, tags translated,
// text converted to the code page and written to a file port. The pauses between blocks are
// the printer's time, not ours, and are left out.
#include "platform/os/Pause.h"
#include "printers/ConfigMiniImpressora.h"
#include "printers/MiniImpressoraFactory.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <cstdlib>

namespace {
void PreencherCupom(AMiniImpressora &p)
{
    TFonteMiniImpressora titulo;
    titulo.Negrito = true;
    titulo.Alinhamento = TAlinhamento::Centralizado;
    titulo.Densidade = TDensidade::Expandido;
    p.AddImagem();
    p.AddTexto(QStringLiteral("PADARIA PÃO DE OURO"), &titulo);
    for (int i = 1; i <= 38; ++i)
        p.AddTexto(QStringLiteral("%1 Pão de queijo tradicional   2 x 4,50    9,00").arg(i, 3, 10, QLatin1Char('0')));
    p.AddTexto(QStringLiteral("TOTAL R$ 342,00"), &titulo);
    p.AddCodigoBarras(QStringLiteral("https://www.fazenda.sp.gov.br/nfce/qrcode?p=35240112345678000190650010000012341000012345|2|1|1|"
                                     "A1B2C3D4E5F60718293A4B5C6D7E8F9012345678"),
                      TCodigoBarras::qrCode);
}

struct Ambiente {
    QTemporaryDir dir;
    QString porta;
    Ambiente()
    {
        setenv("NERP_HOME", QFile::encodeName(dir.path()).constData(), 1);
        porta = dir.filePath(QStringLiteral("cupom.prn"));
        Pause::SetHook([](int) {});
    }
};

Ambiente &ambiente()
{
    static Ambiente a;
    return a;
}

void EsvaziarDeTempoEmTempo(std::int64_t i)
{
    if ((i & 1023) == 0) QFile::resize(ambiente().porta, 0);
}

void BM_CupomNaPortaArquivo(benchmark::State &state)
{
    auto p = TMiniImpressoraFactory::GetAMiniImpressora(TConfigMiniImpressora(), 4, QString(), ambiente().porta);
    std::int64_t i = 0;
    for (auto _ : state) {
        PreencherCupom(*p);
        benchmark::DoNotOptimize(p->Imprimir(true));
        EsvaziarDeTempoEmTempo(++i);
    }
    state.SetLabel("40 lines and a QR code, printer kept open");
}
BENCHMARK(BM_CupomNaPortaArquivo)->Unit(benchmark::kMicrosecond);

// As the callers print: a printer object per job, from the factory to its destruction.
void BM_CupomComImpressoraNova(benchmark::State &state)
{
    std::int64_t i = 0;
    for (auto _ : state) {
        auto p = TMiniImpressoraFactory::GetAMiniImpressora(TConfigMiniImpressora(), 4, QString(), ambiente().porta);
        PreencherCupom(*p);
        benchmark::DoNotOptimize(p->Imprimir(true));
        EsvaziarDeTempoEmTempo(++i);
    }
    state.SetLabel("40 lines and a QR code, a printer object per receipt");
}
BENCHMARK(BM_CupomComImpressoraNova)->Unit(benchmark::kMicrosecond);
}

BENCHMARK_MAIN();
