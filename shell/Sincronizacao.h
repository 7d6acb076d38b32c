#pragma once

#include <QString>

class TFDConnection;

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
