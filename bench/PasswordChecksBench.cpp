// How long a supervisor release or a seller's identification takes to verify the typed password
// against the login passwords of 1, 4 and 16 operators (AnyPasswordMatches, which TSenha and the
// sales list's identification call on the hashes they read), and the check memory held at once.
// The password is a wrong one, so every hash is verified: the refusal, the longest case.
//
// Goals: 4 and 16 operators each within 1,5 x their cores' share (one hash's time for each round
// of as many checks as run side by side: with three at once, 4 operators are two rounds), 16
// within 1 s; the memory of the checks no more than that many hashes take, and the program's peak
// resident size within 256 MB.
// The three sizes alternate in one run, each the median of its runs.

#include "bench/Medicao.h"
#include "platform/os/ProcessMemory.h"
#include "users/PasswordCheckMemory.h"
#include "users/PasswordHash.h"

#include <QStringList>
#include <QThread>
#include <QtGlobal>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <thread>
#include <vector>

namespace {

constexpr int kRuns = 9;
constexpr long kMbKb = 1024;

struct Medida {
    double ms;
    long picoKb;  // the most check memory held at once (lent or kept), while the checks ran
};

// The check memory itself, not the resident size: this kernel's resident counters are per-CPU
// estimates that lag by tens of megabytes.
long MemoriaDasVerificacoesKb() { return long(TPasswordCheckMemory::Instance().Held() / 1024); }

Medida Medir(const QStringList &hashes)
{
    std::atomic<bool> fim{false};
    std::atomic<long> pico{MemoriaDasVerificacoesKb()};
    std::thread amostras([&] {
        while (!fim) {
            pico = std::max(pico.load(), MemoriaDasVerificacoesKb());
            std::this_thread::sleep_for(std::chrono::microseconds(500));
        }
    });
    const auto antes = Relogio::now();
    const bool achou = AnyPasswordMatches(QStringLiteral("nenhum operador tem esta"), hashes);
    const double ms = Ms(Relogio::now() - antes);
    fim = true;
    amostras.join();
    if (achou) qFatal("a wrong password was taken");
    return {ms, std::max(pico.load(), MemoriaDasVerificacoesKb())};
}

// The program's peak resident size (VmHWM), in kB; 0 when the system does not tell it.
long PicoResidenteKb()
{
    std::FILE *f = std::fopen("/proc/self/status", "r");
    if (!f) return 0;
    char linha[256];
    long kb = 0;
    while (std::fgets(linha, sizeof linha, f))
        if (std::sscanf(linha, "VmHWM: %ld kB", &kb) == 1) break;
    std::fclose(f);
    return kb;
}

}  // namespace

int main()
{
    QStringList operadores;
    for (int i = 1; i <= 16; ++i) operadores << PasswordHash(QStringLiteral("Operador#%1").arg(i));
    const std::vector<int> tamanhos{1, 4, 16};
    std::vector<std::vector<double>> tempos(tamanhos.size());
    std::vector<long> picos(tamanhos.size(), 0);
    // The first check of the station, before any check memory is kept, then a warm-up.
    const Medida primeira = Medir(operadores.mid(0, 1));
    Medir(operadores.mid(0, 1));
    for (int run = 0; run < kRuns; ++run)
        for (size_t t = 0; t < tamanhos.size(); ++t) {
            const Medida m = Medir(operadores.mid(0, tamanhos[t]));
            tempos[t].push_back(m.ms);
            picos[t] = std::max(picos[t], m.picoKb);
        }

    const int nucleos = QThread::idealThreadCount();
    const qint64 disponivel = AvailableMemoryBytes();
    const int juntas = PasswordChecksAtOnce(operadores);
    const double um = Mediana(tempos[0]);
    const double quatro = Mediana(tempos[1]);
    const double dezesseis = Mediana(tempos[2]);
    const int rodadas4 = (4 + juntas - 1) / juntas;
    const int rodadas = (16 + juntas - 1) / juntas;
    const double r4 = quatro / (rodadas4 * um);
    const double r16 = dezesseis / (rodadas * um);
    const long limiteKb = long(juntas) * 64 * kMbKb;  // the interactive hashes' 64 MiB each
    std::printf("Verifying a wrong password against the operators' Argon2id hashes, median of %d alternating runs\n", kRuns);
    std::printf("(%d cores, %lld MB available; %d checks side by side):\n", nucleos, static_cast<long long>(disponivel >> 20), juntas);
    std::printf("  first check of the program (its memory taken from the system): %.1f ms\n", primeira.ms);
    for (size_t t = 0; t < tamanhos.size(); ++t)
        std::printf("  %2d operators: %8.1f ms   check memory held at most %5ld MB\n", tamanhos[t], Mediana(tempos[t]), picos[t] / kMbKb);
    std::printf("  4 operators / %d round(s) of one:   %5.2f x  (goal: at most 1.5 x) %s\n", rodadas4, r4,
                r4 <= 1.5 ? "met" : "NOT MET");
    std::printf("  16 operators / %d round(s) of one:  %5.2f x  (goal: at most 1.5 x) %s\n", rodadas, r16,
                r16 <= 1.5 ? "met" : "NOT MET");
    std::printf("  16 operators' peak / %d hashes:     %5ld of %ld MB  %s\n", juntas, picos[2] / kMbKb, limiteKb / kMbKb,
                 picos[2] <= limiteKb ? "bounded" : "NOT BOUNDED");
    std::printf("  16 operators within 1 s:            %8.1f ms  %s\n", dezesseis, dezesseis <= 1000 ? "met" : "NOT MET");
    // MB of 10^6 bytes, as the goal is written.
    const double residenteMb = double(PicoResidenteKb()) * 1024 / 1e6;
    std::printf("  peak resident size of the program:  %8.1f MB  (goal: at most 256 MB) %s\n", residenteMb,
                residenteMb <= 256 ? "met" : "NOT MET");
    return 0;
}
