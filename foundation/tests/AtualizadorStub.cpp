// Stands in for the external updater: writes its working folder and then its arguments, one a
// line, to the file that NERP_STUB_REGISTRO names. Written under another name and renamed, so a
// test waiting for the file never reads half of it.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <unistd.h>

int main(int argc, char **argv)
{
    const char *registro = std::getenv("NERP_STUB_REGISTRO");
    if (!registro) return 2;
    const std::string parcial = std::string(registro) + ".parcial";
    {
        std::ofstream f(parcial);
        char pasta[4096] = {};
        f << (getcwd(pasta, sizeof pasta) ? pasta : "") << '\n';
        for (int i = 0; i < argc; ++i) f << argv[i] << '\n';
    }
    return std::rename(parcial.c_str(), registro) == 0 ? 0 : 1;
}
