// How long a supervisor release or a seller's identification takes to verify the typed password
// against the login passwords of 1, 4 and 16 operators (AnyPasswordMatches, which TSenha and the
// sales list's identification call on the hashes they read). The password is a wrong one; then,
// with 16 operators, the first operator's and the last one's.
//
// Where one check's time goes: libsodium's verification of one hash, against the memory it takes
// from the system and gives back (64 MiB mapped with its pages filled, then unmapped) and against
// the reference library hashing in memory kept between checks (in pages of 2 MiB where the system
// gives them).
//
// Goals: 4 and 16 operators each within 1,5 x their cores' share (one hash's time for each round
// of as many checks as run side by side: with three at once, 4 operators are two rounds), 16
// within 1 s; the same time whatever the answer (a right password of the first or of the last
// operator within 10 % and a millisecond of the wrong one); the program's peak resident size
// within 256 MB.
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
#include <cmath>
#include <cstdio>
#include <vector>

namespace {

constexpr int kRuns = 9;
constexpr size_t kMemoria = size_t(64) * 1024 * 1024;  // the station's hashes

double Medir(const QStringList &hashes, const QString &digitada = QStringLiteral("nenhum operador tem esta"), bool certa = false)
{
    const auto antes = Relogio::now();
    const bool achou = AnyPasswordMatches(digitada, hashes);
    const double ms = Ms(Relogio::now() - antes);
    if (achou != certa) qFatal(certa ? "a right password was refused" : "a wrong password was taken");
    return ms;
}

// What libsodium does with its memory around each hash.
double MapearEDevolver()
{
    const auto antes = Relogio::now();
    void *p = mmap(nullptr, kMemoria, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_POPULATE, -1, 0);
    if (p == MAP_FAILED) qFatal("mmap");
    munmap(p, kMemoria);
    return Ms(Relogio::now() - antes);
}

// The reference library's hash of the station's parameters in kept memory.
thread_local uint8_t *tMemoria = nullptr;
double Referencia(uint8_t *memoria)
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
    c.allocate_cbk = [](uint8_t **m, size_t) -> int {
        *m = tMemoria;
        return ARGON2_OK;
    };
    c.free_cbk = [](uint8_t *, size_t) {};
    tMemoria = memoria;
    const auto antes = Relogio::now();
    if (argon2_ctx(&c, Argon2_id) != ARGON2_OK) qFatal("argon2_ctx");
    return Ms(Relogio::now() - antes);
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
    const auto senha = [](int i) { return QStringLiteral("Operador#%1").arg(i); };
    for (int i = 1; i <= 16; ++i) operadores << PasswordHash(senha(i));
    const std::vector<int> tamanhos{1, 4, 16};
    std::vector<std::vector<double>> tempos(tamanhos.size()), certas(2), partes(2);
    // The first check of the program, then a warm-up.
    const double primeira = Medir(operadores.mid(0, 1));
    Medir(operadores.mid(0, 1));
    for (int run = 0; run < kRuns; ++run) {
        for (size_t t = 0; t < tamanhos.size(); ++t) tempos[t].push_back(Medir(operadores.mid(0, tamanhos[t])));
        certas[0].push_back(Medir(operadores, senha(1), true));
        certas[1].push_back(Medir(operadores, senha(16), true));
        partes[0].push_back(MapearEDevolver());
    }
    // The reference library last, so that its kept memory weighs on nothing before.
    {
        TPasswordCheckMemory::TLease memoria = TPasswordCheckMemory::Instance().Take(kMemoria);
        for (int run = 0; run < kRuns; ++run) partes[1].push_back(Referencia(memoria.Data()));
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
    std::printf("Verifying a wrong password against the operators' Argon2id hashes, median of %d alternating runs\n", kRuns);
    std::printf("(%d cores, %lld MB available; %d checks side by side):\n", nucleos, static_cast<long long>(disponivel >> 20), juntas);
    std::printf("  first check of the program: %.1f ms\n", primeira);
    for (size_t t = 0; t < tamanhos.size(); ++t) std::printf("  %2d operators: %8.1f ms\n", tamanhos[t], Mediana(tempos[t]));
    std::printf("  one check: libsodium %.1f ms, of which its 64 MiB mapped and given back %.1f ms; the reference library in kept memory %.1f ms\n",
                um, Mediana(partes[0]), Mediana(partes[1]));
    std::printf("  4 operators / %d round(s) of one:   %5.2f x  (goal: at most 1.5 x) %s\n", rodadas4, r4,
                r4 <= 1.5 ? "met" : "NOT MET");
    std::printf("  16 operators / %d round(s) of one:  %5.2f x  (goal: at most 1.5 x) %s\n", rodadas, r16,
                r16 <= 1.5 ? "met" : "NOT MET");
    std::printf("  16 operators within 1 s:            %8.1f ms  %s\n", dezesseis, dezesseis <= 1000 ? "met" : "NOT MET");
    const char *quem[] = {"first", "last"};
    for (int c = 0; c < 2; ++c) {
        const double ms = Mediana(certas[c]);
        const bool igual = std::abs(ms - dezesseis) <= 0.1 * dezesseis + 1;
        std::printf("  16 operators, the %-5s one's password: %6.1f ms  (goal: within 10 %% of the wrong one) %s\n", quem[c], ms,
                    igual ? "met" : "NOT MET");
    }
    // MB of 10^6 bytes, as the goal is written.
    const double residenteMb = double(PicoResidenteKb()) * 1024 / 1e6;
    std::printf("  peak resident size of the program:  %8.1f MB  (goal: at most 256 MB) %s\n", residenteMb,
                residenteMb <= 256 ? "met" : "NOT MET");
    return 0;
}
