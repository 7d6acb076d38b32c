// Stands in for the printer maker's library in the tests. Every call is appended to the file
// named by FAKE_DARUMA_LOG as one line: the function's name, a tab and its text argument in
// hexadecimal. FAKE_DARUMA_RC_<function> gives the code a function returns (1 by default).
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {
int registrar(const char *funcao, const char *argumento = "")
{
    if (const char *log = std::getenv("FAKE_DARUMA_LOG")) {
        if (FILE *f = std::fopen(log, "a")) {
            std::fprintf(f, "%s\t", funcao);
            for (const unsigned char *p = reinterpret_cast<const unsigned char *>(argumento); *p; ++p)
                std::fprintf(f, "%02x", *p);
            std::fprintf(f, "\n");
            std::fclose(f);
        }
    }
    const char *codigo = std::getenv((std::string("FAKE_DARUMA_RC_") + funcao).c_str());
    return codigo ? std::atoi(codigo) : 1;
}
}

extern "C" {
int eBuscarPortaVelocidade_DUAL_DarumaFramework() { return registrar(__func__); }

int iImprimirTexto_DUAL_DarumaFramework(const char *texto, int tamanho)
{
    return tamanho == 0 ? registrar(__func__, texto) : -99;
}

int iEnviarBMP_DUAL_DarumaFramework(const char *arquivo) { return registrar(__func__, arquivo); }

int iAcionarGaveta_DUAL_DarumaFramework() { return registrar(__func__); }

#ifndef FAKE_DARUMA_INCOMPLETA
int iLeituraX_ECF_Daruma() { return registrar(__func__); }
#endif
}
