#pragma once

#include "platform/db/Connection.h"

#include <QString>
#include <optional>

// The check of the queue sql_sync that the synchronisation service drains towards the on-line
// server: while its oldest change waits more than an hour, synchronisation counts as stopped.

inline constexpr int IntervaloSincronizado = 3600000;  // ms: check again in an hour
inline constexpr int IntervaloParado = 600000;         // ms: every ten minutes while stopped

struct TEstadoSincronizacao {
    bool Parada = false;
    int Pendentes = 0;  // rows waiting, counted only when stopped
    int Intervalo = IntervaloSincronizado;
};

// Reads the oldest change and the row count of sql_sync and compares with Clock::Now(): stopped
// when the oldest is earlier than an hour ago (exactly an hour is not). Errors reach the caller.
TEstadoSincronizacao VerificarSincronizacao(TFDConnection &conexao);

// The timed notice of a stopped synchronisation.
QString MensagemSincronizacaoParada(int pendentes);

// The session variable the synchronisation triggers read: while it is 0 they queue nothing. It
// stays 0 for the writes of one unit of work only and is NULL again on every way out, since a
// session left at 0 would keep every later write of the station out of the queue. The unit
// starts first: a session found lost is replaced then, before the variable is set.
class TSemSincronizacao {
public:
    explicit TSemSincronizacao(TFDConnection &conexao);
    TSemSincronizacao(const TSemSincronizacao &) = delete;
    TSemSincronizacao &operator=(const TSemSincronizacao &) = delete;
    ~TSemSincronizacao();
    // NULL again, then the commit.
    void Confirmar();

private:
    // The unit is rolled back first: a unit the server ended takes no other statement before
    // that. The variable's statement then counts as a unit of its own, which holds nothing and
    // goes the same way.
    void Desfazer() noexcept;

    TFDConnection &fConexao;
    std::optional<TFDTransactionGuard> fUnidade;
};
