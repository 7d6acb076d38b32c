// Stands in for the external updater: writes its working folder, the settings key it was handed
// in its environment ("NERP_CHAVE_CONFIG=" and the value), and then its command line as the
// system shows it to every local user (/proc/self/cmdline), one item a line, to the file that
// NERP_STUB_REGISTRO names. Written under another name and renamed, so a test waiting for the
// file never reads half of it.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>

int main()
{
    const char *registro = std::getenv("NERP_STUB_REGISTRO");
    if (!registro) return 2;
    const std::string parcial = std::string(registro) + ".parcial";
    {
        std::ofstream f(parcial);
        char pasta[4096] = {};
        f << (getcwd(pasta, sizeof pasta) ? pasta : "") << '\n';
        const char *chave = std::getenv("NERP_CHAVE_CONFIG");
        f << "NERP_CHAVE_CONFIG=" << (chave ? chave : "") << '\n';
        std::ifstream linha("/proc/self/cmdline", std::ios::binary);
        for (char c : std::string(std::istreambuf_iterator<char>(linha), {})) f << (c ? c : '\n');
    }
    return std::rename(parcial.c_str(), registro) == 0 ? 0 : 1;
}
