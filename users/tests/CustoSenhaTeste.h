#pragma once

#include "users/PasswordHash.h"

// The cost the test programs hash passwords at: Argon2id's least (one pass over 64 KiB). They make
// operators and check their passwords thousands of times, and the station's cost was most of their
// work; what a check does is the same at any cost.
inline constexpr TCustoSenha CustoSenhaTeste{1, 64};

// For the length of a test about the hashes themselves: the station's own cost.
struct TCustoDaEstacao {
    TCustoDaEstacao() { DefinirCustoSenha(CustoSenhaEstacao); }
    ~TCustoDaEstacao() { DefinirCustoSenha(CustoSenhaTeste); }
    TCustoDaEstacao(const TCustoDaEstacao &) = delete;
    TCustoDaEstacao &operator=(const TCustoDaEstacao &) = delete;
};
