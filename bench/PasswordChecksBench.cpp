// How long a supervisor release or a seller's identification takes to verify the typed password
// against the login passwords of 1, 4 and 16 operators (AnyPasswordMatches, which TSenha and the
// sales list's identification call on the hashes they read), and the check memory held at once.
// The password is a wrong one; then, with 16 operators, the first operator's and the last one's.
//
// Where the checks' time goes: the hash of the station's parameters, one alone and 16 as many at a
// time as the station runs side by side, in three kinds of memory: the pool's, kept between checks
// in pages of 2 MiB where the system gives them; kept too, but in pages of 4 KiB; and taken from
// the system for each hash and given back after it (as a library that allocates per hash does).
//
// Goals: 4 and 16 operators each within 1,5 x their cores' share (one hash's time for each round
// of as many checks as run side by side: with three at once, 4 operators are two rounds), 16
// within 1 s; the same time whatever the answer (a right password of the first or of the last
// operator within 10 % and a millisecond of the wrong one); the memory of the checks no more than
// that many hashes take, and the program's peak resident size within 256 MB.
// The cases alternate in one run, each the median of its runs.

#include "bench/Medicao.h"
#include "platform/os/ProcessMemory.h"
#include "users/PasswordCheckMemory.h"
#include "users/PasswordHash.h"

#include <QStringList>
#include <QThread>
#include <QtGlobal>

#include <argon2.h>
#include <sys/mman.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <thread>
#include <vector>

namespace {

constexpr int kRuns = 9;
constexpr long kMbKb = 1024;
constexpr size_t kMemoria = size_t(64) * 1024 * 1024;  // the station's hashes

struct Medida {
    double ms;
    long picoKb;  // the most check memory held at once (lent or kept), while the checks ran
};

// The check memory itself, not the resident size: this kernel's resident counters are per-CPU
// estimates that lag by tens of megabytes.
long MemoriaDasVerificacoesKb() { return long(TPasswordCheckMemory::Instance().Held() / 1024); }

Medida Medir(const QStringList &hashes, const QString &digitada = QStringLiteral("nenhum operador tem esta"), bool certa = false)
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
    const bool achou = AnyPasswordMatches(digitada, hashes);
    const double ms = Ms(Relogio::now() - antes);
    fim = true;
    amostras.join();
    if (achou != certa) qFatal(certa ? "a right password was refused" : "a wrong password was taken");
    return {ms, std::max(pico.load(), MemoriaDasVerificacoesKb())};
}

// The reference library's hash of the station's parameters, in the memory given (nullptr: taken
// from the system for the hash and given back after it).
thread_local uint8_t *tMemoria = nullptr;
void Hash(uint8_t *memoria)
{
    uint8_t salt[16] = {1}, tag[32];
    argon2_context c{};
    c.out = tag;
    c.outlen = sizeof tag;
    c.pwd = reinterpret_cast<uint8_t *>(const_cast<char *>("x"));
    c.pwdlen = 1;
    c.salt = salt;
    c.saltlen = sizeof salt;
    c.t_cost = 2;
    c.m_cost = kMemoria / 1024;
    c.lanes = c.threads = 1;
    c.version = ARGON2_VERSION_13;
    tMemoria = memoria;
    if (memoria) {
        c.allocate_cbk = [](uint8_t **m, size_t) -> int {
            *m = tMemoria;
            return ARGON2_OK;
        };
        c.free_cbk = [](uint8_t *, size_t) {};
    } else {
        c.allocate_cbk = [](uint8_t **m, size_t bytes) -> int {
            void *p = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
            *m = p == MAP_FAILED ? nullptr : static_cast<uint8_t *>(p);
            return *m ? ARGON2_OK : ARGON2_MEMORY_ALLOCATION_ERROR;
        };
        c.free_cbk = [](uint8_t *m, size_t bytes) { munmap(m, bytes); };
    }
    if (argon2_ctx(&c, Argon2_id) != ARGON2_OK) qFatal("argon2_ctx");
}

// 16 hashes, `juntas` at a time, each thread in its own memory (memorias[i], or taken per hash).
double Dezesseis(const std::vector<uint8_t *> &memorias)
{
    std::atomic<int> proxima{0};
    const auto antes = Relogio::now();
    std::vector<std::thread> threads;
    for (uint8_t *m : memorias)
        threads.emplace_back([&proxima, m] {
            while (proxima++ < 16) Hash(m);
        });
    for (std::thread &t : threads) t.join();
    return Ms(Relogio::now() - antes);
}

double Um(uint8_t *memoria)
{
    const auto antes = Relogio::now();
    Hash(memoria);
    return Ms(Relogio::now() - antes);
}

// A field of /proc/self/status or smaps_rollup, in kB; 0 when the system does not tell it.
long CampoKb(const char *arquivo, const char *formato)
{
    std::FILE *f = std::fopen(arquivo, "r");
    if (!f) return 0;
    char linha[256];
    long kb = 0;
    while (std::fgets(linha, sizeof linha, f))
        if (std::sscanf(linha, formato, &kb) == 1) break;
    std::fclose(f);
    return kb;
}

}  // namespace

int main()
{
    QStringList operadores;
    const auto senha = [](int i) { return QStringLiteral("Operador#%1").arg(i); };
    for (int i = 1; i <= 16; ++i) operadores << PasswordHash(senha(i));
    const std::vector<int> tamanhos{1, 4, 16};
    std::vector<std::vector<double>> tempos(tamanhos.size()), certas(2);
    std::vector<long> picos(tamanhos.size(), 0);
    // The first check of the station, before any check memory is kept, then a warm-up.
    const Medida primeira = Medir(operadores.mid(0, 1));
    Medir(operadores.mid(0, 1));
    for (int run = 0; run < kRuns; ++run) {
        for (size_t t = 0; t < tamanhos.size(); ++t) {
            const Medida m = Medir(operadores.mid(0, tamanhos[t]));
            tempos[t].push_back(m.ms);
            picos[t] = std::max(picos[t], m.picoKb);
        }
        certas[0].push_back(Medir(operadores, senha(1), true).ms);
        certas[1].push_back(Medir(operadores, senha(16), true).ms);
    }
    // Before the breakdown's own buffers.
    const long residenteKb = CampoKb("/proc/self/status", "VmHWM: %ld kB");
    const int juntas = PasswordChecksAtOnce(operadores);

    // The breakdown: the pool's buffers (lent here as to the checks), kept ones of 4 KiB pages,
    // and memory taken for each hash.
    std::vector<TPasswordCheckMemory::TLease> emprestadas;
    std::vector<uint8_t *> grandes, pequenas, porHash(size_t(juntas), nullptr);
    for (int i = 0; i < juntas; ++i) {
        emprestadas.push_back(TPasswordCheckMemory::Instance().Take(kMemoria));
        grandes.push_back(emprestadas.back().Data());
        auto *p = static_cast<uint8_t *>(std::aligned_alloc(4096, kMemoria));
        if (!p) qFatal("aligned_alloc");
#ifdef MADV_NOHUGEPAGE
        madvise(p, kMemoria, MADV_NOHUGEPAGE);
#endif
        std::memset(p, 0, kMemoria);
        pequenas.push_back(p);
    }
    const long paginasGrandesKb = CampoKb("/proc/self/smaps_rollup", "AnonHugePages: %ld kB");
    const std::vector<std::vector<uint8_t *>> memorias{grandes, pequenas, porHash};
    std::vector<std::vector<double>> um(3), todos(3);
    for (int run = 0; run < kRuns; ++run)
        for (size_t k = 0; k < memorias.size(); ++k) {
            um[k].push_back(Um(memorias[k].front()));
            todos[k].push_back(Dezesseis(memorias[k]));
        }
    for (uint8_t *p : pequenas) std::free(p);

    const int nucleos = QThread::idealThreadCount();
    const qint64 disponivel = AvailableMemoryBytes();
    const double umOperador = Mediana(tempos[0]);
    const double quatro = Mediana(tempos[1]);
    const double dezesseis = Mediana(tempos[2]);
    const int rodadas4 = (4 + juntas - 1) / juntas;
    const int rodadas = (16 + juntas - 1) / juntas;
    const double r4 = quatro / (rodadas4 * umOperador);
    const double r16 = dezesseis / (rodadas * umOperador);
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
    const char *quem[] = {"first", "last"};
    for (int c = 0; c < 2; ++c) {
        const double ms = Mediana(certas[c]);
        const bool igual = std::abs(ms - dezesseis) <= 0.1 * dezesseis + 1;
        std::printf("  16 operators, the %-5s one's password: %6.1f ms  (goal: within 10 %% of the wrong one) %s\n", quem[c], ms,
                    igual ? "met" : "NOT MET");
    }
    // MB of 10^6 bytes, as the goal is written.
    const double residenteMb = double(residenteKb) * 1024 / 1e6;
    std::printf("  peak resident size of the program:  %8.1f MB  (goal: at most 256 MB) %s\n", residenteMb,
                residenteMb <= 256 ? "met" : "NOT MET");
    std::printf("The hash alone (the reference library), one / 16 with %d side by side, in ms; %ld MB of the program in 2 MiB pages:\n",
                juntas, paginasGrandesKb / kMbKb);
    const char *tipos[] = {"the pool's memory, 2 MiB pages", "kept memory, 4 KiB pages", "memory taken for each hash"};
    for (size_t k = 0; k < memorias.size(); ++k)
        std::printf("  %-32s %8.1f / %8.1f\n", tipos[k], Mediana(um[k]), Mediana(todos[k]));
    return 0;
}
