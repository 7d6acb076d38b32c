// Linked, as an object of its own, into every test program that makes or checks operators'
// passwords, so that it takes effect before the first test.
#include "users/tests/CustoSenhaTeste.h"

namespace {
[[maybe_unused]] const bool custoDeTeste = (DefinirCustoSenha(CustoSenhaTeste), true);
}  // namespace
