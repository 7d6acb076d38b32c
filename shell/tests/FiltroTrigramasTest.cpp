#include "shell/FiltroTrigramas.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>

namespace {

constexpr std::size_t kNenhuma = std::string_view::npos;

std::size_t PorMemmem(std::string_view texto, std::string_view chave, std::size_t pos)
{
    if (pos > texto.size()) return kNenhuma;
    const void *achado = memmem(texto.data() + pos, texto.size() - pos, chave.data(), chave.size());
    return achado ? std::size_t(static_cast<const char *>(achado) - texto.data()) : kNenhuma;
}

// Texts whose blocks differ (letters, digits, accented letters, characters of 3 and 4 bytes) with
// stretches of one letter, where occurrences overlap, and of the whole text's trigrams.
std::string Texto(std::mt19937 &sorte, std::size_t tamanho)
{
    static const char *const kPedacos[] = {"a", "b", "e", "o", "s", "x", "z", "0", "7", " ", "é", "ç", "Ã", "€", "😀", "ß"};
    std::string texto;
    while (texto.size() < tamanho) {
        if (sorte() % 50 == 0)
            texto.append(sorte() % 300, 'a');
        else if (sorte() % 4 == 0)
            texto += kPedacos[sorte() % std::size(kPedacos)];
        else
            texto += char('a' + sorte() % 26);
    }
    return texto;
}

}  // namespace

// The filter finds, from any position, the occurrence a search of the whole text finds: keys
// taken anywhere in the text, over a block's end, at the very end, longer than the overlap,
// repeated and overlapping, of 1 and 2 bytes, cut inside a character, and found nowhere.
TEST(FiltroTrigramas, FindsWhatTheWholeTextsSearchFinds)
{
    std::mt19937 sorte(20240611);
    const std::size_t bloco = TFiltroTrigramas::kBloco;
    for (const std::size_t tamanho : {std::size_t(0), std::size_t(2), std::size_t(100), bloco, bloco + 1, 3 * bloco + 70, 25 * bloco + 7}) {
        const std::string texto = Texto(sorte, tamanho);
        const TFiltroTrigramas filtro(texto);
        std::vector<std::string> chaves{"xyzq", "😀😀", "a", "ab", std::string(500, 'a')};
        for (int i = 0; i < 300 && !texto.empty(); ++i) {
            const std::size_t n = 1 + sorte() % (i % 3 == 0 ? 140 : 12);
            // Across a block's end, ending the text, or anywhere.
            std::size_t de = i % 3 == 1 ? (1 + sorte() % (texto.size() / bloco + 1)) * bloco - sorte() % (n + 1)
                             : i % 5 == 2 ? texto.size() - std::min(n, texto.size())
                                          : sorte() % texto.size();
            de = std::min(de, texto.size() - 1);
            std::string chave = texto.substr(de, n);
            // A key found nowhere but for its last byte.
            if (i % 7 == 0) chave.back() = char(0x01);
            chaves.push_back(chave);
        }
        // Starting at a block's last bytes or at the overlap's: their trigrams run just up to the
        // overlap's end or past it.
        const std::size_t sobra = TFiltroTrigramas::kSobra;
        for (std::size_t fim = bloco; fim < texto.size(); fim += bloco)
            for (const std::size_t antes : {std::size_t(1), std::size_t(2), std::size_t(3)})
                for (const std::size_t depois : {std::size_t(0), sobra - 1, sobra, sobra + 1})
                    for (const std::size_t n : {std::size_t(3), sobra + 2, sobra + 3, sobra + 4, std::size_t(150)})
                        chaves.push_back(texto.substr(std::min(fim - antes + depois, texto.size()), n));
        for (const std::string &chave : chaves) {
            SCOPED_TRACE(testing::Message() << "text of " << texto.size() << " bytes, key \"" << chave << "\"");
            const TFiltroTrigramas::TChave procurada = filtro.Chave(chave);
            // Every occurrence in turn, then from random positions.
            for (std::size_t pos = 0;;) {
                const std::size_t esperada = PorMemmem(texto, chave, pos);
                ASSERT_EQ(filtro.Proxima(texto, procurada, pos), esperada) << "from " << pos;
                if (esperada == kNenhuma) break;
                pos = esperada + 1;
            }
            for (int i = 0; i < 20; ++i) {
                const std::size_t pos = sorte() % (texto.size() + 2);
                ASSERT_EQ(filtro.Proxima(texto, procurada, pos), PorMemmem(texto, chave, pos)) << "from " << pos;
            }
        }
    }
}
