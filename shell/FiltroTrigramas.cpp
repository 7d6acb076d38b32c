/*
 * Narrows a substring search to the blocks of a text that may hold the key. The constructor hashes
 * each trigram into its block's map and counts how many blocks hold each bit; Chave hashes a key
 * the same way and orders its bits by those counts; Proxima skips blocks that lack a bit and runs
 * memmem on the others. A hash clash can only cause a needless read, never a missed occurrence.
 * Maps, key and text belong together: a key must come from this filter, and the text must be the
 * one it was built over.
 */
#include "shell/FiltroTrigramas.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <string>

namespace {

// Bit takes countr_zero as the base-2 logarithm, which holds only for a power of two: 4096 gives
// 12, and the shift by 52 leaves 0 to 4095.
static_assert(std::has_single_bit(TFiltroTrigramas::kBits));

// The bit of the trigram starting at p: the top bits of its 24 bits times the golden ratio, which
// spread trigrams that differ in one byte.
std::uint16_t Bit(const char *p)
{
    const std::uint64_t t = std::uint64_t(static_cast<unsigned char>(p[0])) | std::uint64_t(static_cast<unsigned char>(p[1])) << 8 |
                            std::uint64_t(static_cast<unsigned char>(p[2])) << 16;
    return std::uint16_t((t * 0x9E3779B97F4A7C15ull) >> (64 - std::countr_zero(TFiltroTrigramas::kBits)));
}

}  // namespace

TFiltroTrigramas::TFiltroTrigramas(std::string_view texto)
{
    // Rounded up, so 2049 bytes make two blocks and an empty text none.
    const std::size_t blocos = (texto.size() + kBloco - 1) / kBloco;
    fMapas.assign(blocos * kPalavras, 0);
    for (std::size_t p = 0; p + 3 <= texto.size(); ++p) {
        const std::size_t bit = Bit(texto.data() + p), bloco = p / kBloco;
        fMapas[bloco * kPalavras + bit / 64] |= std::uint64_t(1) << (bit % 64);
        // Within the overlap past the end of the block before.
        if (bloco > 0 && p % kBloco < kSobra) fMapas[(bloco - 1) * kPalavras + bit / 64] |= std::uint64_t(1) << (bit % 64);
    }
    // Each turn drops the lowest set bit. Word 65 is word 1 of block 1, so its bit 3 counts for
    // bit 67.
    for (std::size_t i = 0; i < fMapas.size(); ++i)
        for (std::uint64_t palavra = fMapas[i]; palavra; palavra &= palavra - 1)
            ++fBlocos[i % kPalavras * 64 + std::size_t(std::countr_zero(palavra))];
}

TFiltroTrigramas::TChave TFiltroTrigramas::Chave(std::string_view chave) const
{
    TChave c;
    c.fTexto = chave;
    // Stops at kSobra because the maps reach no further: from a block's last byte, the 64th
    // trigram starts 62 bytes past the end, still within the overlap.
    for (std::size_t j = 0; j + 3 <= chave.size() && j < kSobra; ++j) c.fBits.push_back(Bit(chave.data() + j));
    std::sort(c.fBits.begin(), c.fBits.end());
    c.fBits.erase(std::unique(c.fBits.begin(), c.fBits.end()), c.fBits.end());
    std::stable_sort(c.fBits.begin(), c.fBits.end(), [this](std::uint16_t a, std::uint16_t b) { return fBlocos[a] < fBlocos[b]; });
    return c;
}

std::size_t TFiltroTrigramas::Proxima(std::string_view texto, const TChave &chave, std::size_t pos) const
{
    const std::string_view k = chave.fTexto;
    // pos is tested first, as the unsigned subtraction would wrap if it lay past the end.
    if (pos > texto.size() || k.size() > texto.size() - pos) return std::string_view::npos;
    const auto achar = [&](std::size_t de, std::size_t ate) {
        const void *achado = memmem(texto.data() + de, ate - de, k.data(), k.size());
        return achado ? std::size_t(static_cast<const char *>(achado) - texto.data()) : std::string_view::npos;
    };
    if (chave.fBits.empty()) return achar(pos, texto.size());
    for (std::size_t bloco = pos / kBloco; bloco < fMapas.size() / kPalavras; ++bloco) {
        const std::uint64_t *mapa = fMapas.data() + bloco * kPalavras;
        if (!std::all_of(chave.fBits.begin(), chave.fBits.end(), [mapa](std::uint16_t b) { return (mapa[b / 64] >> (b % 64)) & 1; }))
            continue;
        // The occurrences that start in the block, however far past its end they run.
        const std::size_t de = std::max(pos, bloco * kBloco), ate = std::min(texto.size(), (bloco + 1) * kBloco + k.size() - 1);
        // Happens in a last block shorter than the key: of 2050 bytes, block 1 holds 2, too few
        // for a key of 5.
        if (ate < de + k.size()) continue;
        const std::size_t achado = achar(de, ate);
        // Blocks are taken in ascending order and each yields only starts of its own, so the first
        // hit is the earliest.
        if (achado != std::string_view::npos) return achado;
    }
    return std::string_view::npos;
}
